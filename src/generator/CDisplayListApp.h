// The application object of the display-list engine: the owner of every document, view and
// controller of a triad, and the one place where they find what is not theirs: the typed
// settings, the host's callback, the banner configuration, the texts shown to the user, the
// active view, the cancel flag of long operations, a set of colours, the pen mappings of the
// output devices, the printer, the search macro files and the markup importer libraries.
//
// The class is abstract; the object that exists at run time is the redlineable application
// (CRedlineableDisplayListApp). Renderers reach it through CDisplayListAppServices.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/Settings.h"
#include "generator/ZODPenMapping.h"
#include "generator/ZODPrinterWrapper.h"
#include "geometry/DLColor.h"
#include "geometry/DLRect.h"
#include "platform/wintypes.h"
#include "render/DisplayListAppServices.h"
#include "render/ZODIsoBanners.h"

namespace OXU {

class CDLUICallback;
class CRedlineableDisplayListApp;
class ZODView;

// The page rectangles handed to the VO importer, one per page in page order.
struct VOPageRectangles {
  int32_t count = 0;
  const DLRect* rectangles = nullptr;
};

class CDisplayListApp : public CDisplayListAppServices {
 public:
  // Settings sections.
  enum Section : int32_t {
    kDisplayOptions = 1,
    kRedlineOptions = 2,
    kPrintOptions = 3,
    kLoadOptions = 4,
    kApproveOptions = 5,
    kMeasurementOptions = 6,
    kOfflineOptions = 7,
    kPublishOptions = 8,
    kMruListing = 9,
    kGeneralOptions = 10,
  };
  static constexpr int kPaletteSize = 5;

  CDisplayListApp();
  CDisplayListApp(const CDisplayListApp&) = delete;
  CDisplayListApp& operator=(const CDisplayListApp&) = delete;

  // Keeps the callback (and gives it to the banners), reads the printer map and, with
  // loadMacros, finds the search macro files.
  virtual void Attach(CDLUICallback* callback, bool loadMacros);
  // Drops the clipboard image file, then detaches.
  virtual void Shutdown();
  // With a callback: saves the defaults and forgets the callback.
  virtual void Detach();
  virtual void SaveDefaults() {}
  virtual void LoadDefaults() {}
  virtual CDLUICallback* GetUICallback() const { return callback_; }
  CSettings* GetSettings() override { return &settings_; }
  virtual ZODIsoBanners& GetIsoBanners() { return banners_; }
  virtual void SetIsoBanners(const ZODIsoBanners& banners) { banners_.Assign(banners); }
  // The search macro files found (readable), in the order they were added.
  virtual const std::vector<DLString>& GetSearchMacros() const { return searchMacros_; }
  // The same list for the viewer's persisted settings, which replace it after a read.
  std::vector<DLString>& GetSearchMacroFiles() { return searchMacros_; }
  virtual CRedlineableDisplayListApp* GetRedlineableApp() = 0;

  // Typed settings: a missing key is created with its default; a setter writes only a value
  // that differs (texts compared without regard to case).
  virtual const DLString& GetStringSetting(int32_t section, int32_t key);
  virtual int GetIntSetting(int32_t section, int32_t key);
  virtual float GetRealSetting(int32_t section, int32_t key);
  virtual bool GetBoolSetting(int32_t section, int32_t key);
  virtual bool SetStringSetting(int32_t section, int32_t key, const char16_t* text);
  virtual void SetIntSetting(int32_t section, int32_t key, int value);
  virtual void SetRealSetting(int32_t section, int32_t key, float value);
  virtual void SetBoolSetting(int32_t section, int32_t key, bool value);
  virtual void SetMarkupEditState(bool, int32_t) {}

  // Texts shown to the user, by number; the host may translate any of them.
  virtual void SetText(int32_t id, const DLString& text) { texts_[id] = text; }
  // Never null: an unknown id gets an empty entry.
  virtual const char16_t* GetText(int32_t id) { return texts_[id].GetData(); }
  virtual void LoadDefaultTexts();

  // While set, views report every change of their view state to the host.
  virtual void SetViewChangeReporting(bool on) { viewChangeReporting_ = on; }
  virtual bool GetViewChangeReporting() const { return viewChangeReporting_; }
  virtual void SetActiveView(ZODView* view) { activeView_ = view; }
  virtual ZODView* GetActiveView() const { return activeView_; }
  // The view being printed or exported; a view that goes clears it.
  void SetOutputView(ZODView* view) { outputView_ = view; }
  ZODView* GetOutputView() const { return outputView_; }
  // Appends the count and " Note )" or " Notes )" (texts 4 and 3); never clears the text.
  virtual void FormatNoteCount(int32_t count, DLString& text);
  // Appends the count and " redaction )" or " redactions )" (texts 35 and 34).
  virtual void FormatRedactionCount(int32_t count, DLString& text);

  // Markup importer libraries, loaded from this module's folder on first use. Each answers
  // whether the importer wrote its markup XML to the output path.
  virtual bool ImportAVMarkup(const char16_t* sourcePath, const char16_t* markupPath, int32_t pageCount,
                              const double* pageExtents, const char16_t* outputPath);
  virtual bool IsCancelRequested() const { return cancelRequested_; }
  virtual void SetCancelRequested(bool on) { cancelRequested_ = on; }
  virtual bool ImportXFDFMarkup(const char16_t* markupPath, const char16_t* outputPath);
  virtual bool ImportVOMarkup(const char16_t* markupPath, const char16_t* outputPath, int32_t drawingFlag,
                              const VOPageRectangles* pages);

  virtual void SetColorA(DLColor color) { colorA_ = color; }
  virtual DLColor GetColorA() const { return colorA_; }
  // Indexes 0 to 4; others are ignored (the getter answers black).
  virtual void SetPaletteColor(int index, DLColor color);
  virtual DLColor GetPaletteColor(int index) const;
  // The colour at the cursor; the cursor moves on, from 4 back to 0.
  virtual DLColor NextPaletteColor(int& cursor) const;
  virtual void ReloadSearchMacros();

  // Through the current pen mapping.
  virtual float MapLineWeight(DLColor penColor, float millimetres) const;
  virtual void MapPenColor(DLColor& color) const { currentMapping_.MapPenColor(color); }
  virtual void MapFillColor(DLColor& color) const { currentMapping_.MapFillColor(color); }
  virtual void GetMonoRasterForegroundColor(DLColor& color) const {
    currentMapping_.GetMonoRasterForegroundColor(color);
  }
  // The mapping of that printer (compared in lower case) becomes current; an unknown name
  // resets the current mapping.
  virtual void SelectPenMapping(const DLString& printer);
  virtual bool GetPrinterName(DLString& name) { return printer_.GetDeviceName(name); }
  virtual ZODPrinterWrapper& GetPrinterWrapper() { return printer_; }
  virtual DLColor GetColorB() const { return colorB_; }
  virtual DLColor GetColorC() const { return colorC_; }
  virtual DLColor GetColorD() const { return colorD_; }
  virtual void SetColorB(DLColor color) { colorB_ = color; }
  virtual void SetColorC(DLColor color) { colorC_ = color; }
  virtual void SetColorD(DLColor color) { colorD_ = color; }
  virtual ~CDisplayListApp();
  // Only the callback changes: nothing of Attach runs.
  virtual void SetUICallback(CDLUICallback* callback);

  // Reads "PrinterMap.xml" from the host's settings folder and the mapping files it names.
  void ReadPrinterMap();
  // Attach was told to load the macros (and with them the markup defaults).
  bool LoadsMacros() const { return loadMacros_; }
  // The mapping stored for a printer (lower-case name); null when there is none.
  const ZODPenMapping* FindPenMapping(const DLString& printer) const;

 private:
  // CDisplayListAppServices, for the renderers.
  void SelectPenMapping(const DLString* name) final;
  float MapPenWidth(const DLColor* color, float millimetres) final { return MapLineWeight(*color, millimetres); }
  void MapPenColor(DLColor* color) final { MapPenColor(*color); }
  void MapBrushColor(DLColor* color) final { MapFillColor(*color); }
  void MapMonochromeRasterColor(DLColor* color) final { GetMonoRasterForegroundColor(*color); }
  bool GetDefaultPrinterName(DLString* out) final { return GetPrinterName(*out); }
  DLString GetLabel(int id) final { return DLString(GetText(id)); }

  void AddMacroFile(const char16_t* name);
  // The importer library loaded from this module's folder, or null.
  static HMODULE LoadImporter(const char16_t* fileName);

  std::vector<DLString> searchMacros_;
  CSettings settings_;
  ZODIsoBanners banners_;
  CDLUICallback* callback_ = nullptr;
  bool loadMacros_ = false;
  std::map<int32_t, DLString> texts_;
  bool viewChangeReporting_ = false;
  ZODView* activeView_ = nullptr;
  ZODView* outputView_ = nullptr;
  HMODULE avImporter_ = nullptr;
  bool cancelRequested_ = false;
  HMODULE xfdfImporter_ = nullptr;
  HMODULE voImporter_ = nullptr;
  DLColor colorA_{128, 192, 255};
  DLColor palette_[kPaletteSize] = {{255, 255, 0}, {89, 221, 255}, {245, 148, 255}, {255, 184, 0}, {51, 255, 40}};
  DLColor colorB_{0, 255, 128};
  DLColor colorC_{255, 0, 0};
  DLColor colorD_{255, 224, 0};
  std::map<DLString, ZODPenMapping> penMappings_;
  ZODPenMapping currentMapping_;
  ZODPrinterWrapper printer_;
};

}  // namespace OXU
