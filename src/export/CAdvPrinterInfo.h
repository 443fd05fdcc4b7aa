// One installed printer as the control's printer methods see it: its settings (a DEVMODEW as
// the driver gives it), its papers, paper sources and resolutions, and the handles that make it
// the application's selected printer. Everything is read when the record is made.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/DLString.h"
#include "platform/print/Spooler.h"

namespace OXU {

class CDisplayListApp;

// How capabilities are asked for: DeviceCapabilitiesW unless a test scripts a driver.
using DeviceCapabilitiesFunction = int (*)(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output,
                                           const DEVMODEW* devMode);

class CAdvPrinterInfo {
 public:
  explicit CAdvPrinterInfo(const DLString& name, DeviceCapabilitiesFunction capabilities = DeviceCapabilitiesW);
  virtual ~CAdvPrinterInfo();
  CAdvPrinterInfo(const CAdvPrinterInfo&) = delete;
  CAdvPrinterInfo& operator=(const CAdvPrinterInfo&) = delete;

  // Reads everything again; nonzero when the printer's details could be read.
  int Load();
  // Hands the settings, as a caller changed them, to the driver and takes back its version.
  bool UpdateDevMode();
  int IsPaperSupported(int16_t paper) const;
  int IsBinSupported(int16_t bin) const;
  // "Printer" and a number no other record alive has.
  DLString GetPrinterID() const;
  bool BuildDialogHandles();
  // Makes this printer the selected printer of the application's printer wrapper, and puts it
  // on or takes it off the raster-band list as its raster-banding flag says.
  void SelectPrinter(CDisplayListApp* app);

  DLString GetPrinterName() const { return printerName_; }
  DLString GetPortName() const { return portName_; }
  DLString GetDriverName() const { return driverName_; }
  void SetPrinterName(const DLString& name) { printerName_ = name; }
  void SetPortName(const DLString& name) { portName_ = name; }
  void SetDriverName(const DLString& name) { driverName_ = name; }
  // Null when the printer could not be opened.
  DEVMODEW* GetDevMode() { return devMode_.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(devMode_.data()); }
  const DEVMODEW* GetDevMode() const {
    return devMode_.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(devMode_.data());
  }
  int IsLoaded() const { return loaded_; }
  int GetRasterBanding() const { return rasterBanding_; }
  void SetRasterBanding(int banding) { rasterBanding_ = banding; }

  const std::vector<DLString>& GetPaperNames() const { return paperNames_; }
  const std::vector<std::pair<int32_t, int32_t>>& GetPaperSizes() const { return paperSizes_; }
  const std::vector<int16_t>& GetPaperIds() const { return paperIds_; }
  const std::vector<DLString>& GetBinNames() const { return binNames_; }
  const std::vector<int16_t>& GetBinIds() const { return binIds_; }
  const std::vector<std::pair<int32_t, int32_t>>& GetResolutions() const { return resolutions_; }

 private:
  void FreeDialogHandles();
  // The level-2 details (port and driver); true when they were read.
  bool ReadDetails(HPRINTER printer);
  void ReadCapabilities();
  // The count of entries of a capability, or 0 when there are none or more than `limit`.
  int CountOf(WORD capability, int limit) const;
  std::vector<DLString> ReadNames(WORD capability, int limit, size_t slot) const;
  std::vector<int16_t> ReadIds(WORD capability, int limit) const;
  std::vector<std::pair<int32_t, int32_t>> ReadPairs(WORD capability, int limit) const;

  DeviceCapabilitiesFunction capabilities_;
  int32_t identity_;
  std::vector<uint8_t> devMode_;
  std::vector<DLString> paperNames_;
  std::vector<std::pair<int32_t, int32_t>> paperSizes_;
  std::vector<int16_t> paperIds_;
  std::vector<DLString> binNames_;
  std::vector<int16_t> binIds_;
  std::vector<std::pair<int32_t, int32_t>> resolutions_;
  DLString printerName_;
  DLString portName_;
  DLString driverName_;
  int loaded_ = 0;
  HGLOBAL dialogDevNames_ = nullptr;
  HGLOBAL dialogDevMode_ = nullptr;
  int rasterBanding_ = 0;
};

}  // namespace OXU
