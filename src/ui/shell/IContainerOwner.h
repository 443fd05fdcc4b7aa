// What an owned container asks of the control that owns it, without knowing the control.
#pragma once

#include <cstdint>

#include "platform/win/Win.h"

namespace OXU {

class COX2DControlContainer;
class CUICustomizationManager;

class IContainerOwner {
 public:
  virtual ~IContainerOwner() = default;
  virtual HWND GetOwnerWindow() const = 0;
  virtual CUICustomizationManager* GetCustomizationManager() const = 0;
  virtual int32_t GetCurrentMouseTool() const = 0;
  // False until the host has given the control a parameter text that is not empty.
  virtual bool IsReady() const = 0;
  virtual void SetFocusWindow(HWND window) = 0;
  // Whether the control has its parameter object, and its flags "allowpageloadstatusdialog"
  // and "allowpageloadstatuscancel".
  virtual bool HasParameters() const = 0;
  virtual bool AllowsStatusDialog() const = 0;
  virtual bool AllowsStatusCancel() const = 0;
  // The container whose operation runs now (none afterwards); its progress calls ask it
  // whether to stop. A plain operation starts its progress value afresh.
  virtual void SetOperationContainer(COX2DControlContainer* container, bool cancellable) = 0;
};

}  // namespace OXU
