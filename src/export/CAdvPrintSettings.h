// The installed printers, for the control's printer methods: enumerated once into the list,
// found by name or by the IDs of this list (IDs of an earlier list find nothing here, or
// another printer), with the system's default printer named. Names and IDs a host passes are
// only ever compared with the list's records.
#pragma once

#include <memory>
#include <vector>

#include "export/CAdvPrinterInfo.h"

namespace OXU {

class CAdvPrintSettings {
 public:
  CAdvPrintSettings();
  virtual ~CAdvPrintSettings();
  CAdvPrintSettings(const CAdvPrintSettings&) = delete;
  CAdvPrintSettings& operator=(const CAdvPrintSettings&) = delete;

  void SetApp(CDisplayListApp* app) { app_ = app; }
  // The number of printers found and added; 0 when there are none or the spooler fails.
  int Enumerate();
  CAdvPrinterInfo* FindPrinterByName(const DLString& name) const;
  // "current" (in any case) names the application's selected printer.
  CAdvPrinterInfo* FindPrinterByID(const DLString& id) const;
  int GetPrinterNames(std::vector<DLString>& names) const;
  int GetPrinterIDs(std::vector<DLString>& ids) const;
  DLString GetDefaultPrinterName() const { return defaultName_; }

 private:
  std::vector<BYTE> enumeration_;
  int count_ = 0;
  std::vector<std::unique_ptr<CAdvPrinterInfo>> printers_;
  DLString defaultName_;
  CDisplayListApp* app_ = nullptr;
};

}  // namespace OXU
