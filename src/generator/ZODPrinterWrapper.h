// The printer of the application object: the selected printer as the print dialog's data (the
// system's default printer until another is installed), its device contexts and what they
// measure, and the settings list of printers that are printed as raster bands. The dialog runs
// once, lazily, in its return-default mode; without a printer every answer is empty (an empty
// name, false, resolution 1, no device context) and the dialog is not run again.
#pragma once

#include "foundation/DLString.h"
#include "platform/print/Spooler.h"

namespace OXU {

class CDisplayListApp;

class ZODPrinterWrapper {
 public:
  ZODPrinterWrapper();
  virtual ~ZODPrinterWrapper();
  ZODPrinterWrapper(const ZODPrinterWrapper&) = delete;
  ZODPrinterWrapper& operator=(const ZODPrinterWrapper&) = delete;

  void SetOwner(CDisplayListApp* owner) { owner_ = owner; }
  CDisplayListApp* GetOwner() const { return owner_; }

  // Runs the dialog in return-default mode once, whatever it answers.
  void EnsurePrinterLoaded();
  // Makes the printer of these settings and names the selected one. The wrapper takes the two
  // blocks and frees them when they are replaced or it goes.
  void InstallPrinter(HGLOBAL devMode, HGLOBAL devNames);
  // Back to the system's default printer, found again at the next use.
  void ResetToDefault();
  // The dialog's data, for the system's print-setup dialog on the selection.
  PRINTDLGW& GetDialogData() { return dialog_; }

  // The settings ask for colour printing on a device that could print otherwise.
  bool IsMonochromePrinter();
  // A context of the selected printer, or null; `page` is the paper and `printable` the area
  // the printer reaches, in device pixels. The caller deletes it.
  HDC CreatePrinterDC(RECT* page, RECT* printable);
  // (LOGPIXELSX + LOGPIXELSY) / 2 of the selected printer; 1 without one.
  int GetPrinterResolution();
  // The device name into `name` (1024 characters), and the paper and printable sizes in
  // inches; the buffer is left empty when there is no printer.
  void GetPrinterInfo(char16_t* name, void* reserved, float* paperWidth, float* paperHeight, float* printableWidth,
                      float* printableHeight, bool* monochrome);
  bool GetDeviceName(DLString& name);

  // The list of raster-band printers ("CompatibilityPrinters" of the print options: names,
  // each followed by ";"), for the selected printer.
  bool IsCompatibilityPrinter();
  void AddCompatibilityPrinter();
  void RemoveCompatibilityPrinter();

  // What the last context created measured, in device pixels.
  int GetPrintableWidth() const { return printableWidth_; }
  int GetPrintableHeight() const { return printableHeight_; }
  int GetOffsetX() const { return offsetX_; }
  int GetOffsetY() const { return offsetY_; }

 private:
  void FreeHandles();

  CDisplayListApp* owner_ = nullptr;
  PRINTDLGW dialog_{};
  bool loaded_ = false;
  int printableHeight_ = 0;
  int printableWidth_ = 0;
  int offsetX_ = 0;
  int offsetY_ = 0;
};

}  // namespace OXU
