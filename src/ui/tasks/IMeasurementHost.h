// What the measurement manager asks of the control that owns it, without knowing the control.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CPersistedSettings;

class IMeasurementHost {
 public:
  virtual ~IMeasurementHost() = default;
  // A document is open with a controller.
  virtual bool HasMeasuredDocument() const = 0;
  virtual int GetMeasuredPageCount() const = 0;
  // The current page number from 1.
  virtual int GetMeasuredCurrentPage() const = 0;
  // The document names the page (an index from 0) "Model".
  virtual bool IsModelPage(int index) const = 0;
  // The viewer's persisted settings; null without them.
  virtual CPersistedSettings* GetMeasurementSettingsStore() const = 0;
  // The control parameter "measurementsettings": four numbers separated by "|".
  virtual DLString GetMeasurementSettingsParameter() const = 0;
};

}  // namespace OXU
