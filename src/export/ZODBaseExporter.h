// The base of every exporter: the output path, the page selection, the option word and the
// export options, the checks that run before anything is written, the preparation of the
// document's markup layers, the size of an output page and the page loop's per-page call.
// An exporter is built for one export and destroyed after it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "export/RedactedOutput.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "render/ZODViewState.h"

namespace OXU {

class CRedlineableDisplayListApp;
class IExportController;
class IExportQIV;
class ReasonReportBuilder;
class ScopedMarkupLayerMode;
class ZODBannerSet;
class ZODRenderer;

// Option word bits.
constexpr uint32_t kExportKeepRotation = 0x1;
constexpr uint32_t kExportFitInsideBanners = 0x2;
constexpr uint32_t kExportChangemarkReport = 0x4;
constexpr uint32_t kExportReasonReport = 0x8;
constexpr uint32_t kExportAttributeButtons = 0x10;
constexpr uint32_t kExportHyperlinks = 0x20;
constexpr uint32_t kExportBookmarks = 0x40;
constexpr uint32_t kExportMarkupModeBit0 = 0x80;
constexpr uint32_t kExportMarkupModeBit1 = 0x100;
constexpr uint32_t kExportContentOnly = 0x200;

// Exporter kinds.
enum ExporterKind : int { kExporterXdl = 0, kExporterCsf = 1, kExporterPdf = 2, kExporterTiff = 3 };
// Export results.
enum ExportResult : int { kExportDone = 0, kExportFailed = 1, kExportCancelled = 2 };
// Colour modes of vector content, rasters and markups.
enum ExportColourMode : int { kOneColour = 0, kGreyscale = 1, kFullColour = 2 };

struct ExportColourSetting {
  int mode = kFullColour;
  DLColor colour{0, 0, 0};  // of the one-colour mode
};

// Where the page loop's timing goes: a sink that wants it gets one line per exported page.
class IExportTraceSink {
 public:
  virtual ~IExportTraceSink() = default;
  virtual bool WantsTiming() const = 0;
  virtual void Trace(const char* line) = 0;
};

class ZODBaseExporter {
 public:
  // Thrown by value before anything is written.
  enum ExportExceptionCode : int {
    kEmptyOutputPath = 0,
    kOutputNotCreatable = 1,
    kTextFileNotCreatable = 4,
    kPageOutOfRange = 5,
  };

  ZODBaseExporter(IExportController* controller, uint32_t options);
  virtual ~ZODBaseExporter();
  ZODBaseExporter(const ZODBaseExporter&) = delete;
  ZODBaseExporter& operator=(const ZODBaseExporter&) = delete;

  virtual void SetOutputPath(const DLString& path) { outputPath_ = path; }
  virtual const DLString& GetOutputPath() const { return outputPath_; }
  // Step-wise export: start and end (0 done).
  virtual void BeginExport(int pageCount);
  virtual int EndExport(int pageCount);
  virtual void SetPages(const std::vector<int>& pages) { pages_ = pages; }
  virtual void SetBackground(bool use, const DLColor& colour);
  virtual void SetPackageOption(bool on) { packageOption_ = on; }
  virtual bool GetPackageOption() const { return packageOption_; }
  // Not owned; null for none.
  virtual void SetTraceSink(IExportTraceSink* sink) { traceSink_ = sink; }
  virtual bool IsPagePairing() const { return false; }
  virtual void SetPagePair(int, int) {}
  // The whole export in one call: 0 done, 1 failed, 2 cancelled.
  virtual int ExportDocument(const DLString& path) = 0;
  // Sets the markup layers to the markup export mode until RestoreDocument (or the exporter's
  // end), marks the document as being exported, burns the blockouts an output shows into the
  // pages (RedactedOutput.h), and collects the reason report.
  virtual void PrepareDocument(const DLString& path);
  // The redactions cannot be kept in this output (the reason is on the warning list): nothing
  // may be written.
  bool IsOutputRefused() const { return outputRefused_; }
  virtual int RestoreDocument(const DLString& path);
  // One page of a step-wise export: 0 done, otherwise failed or cancelled.
  virtual int WritePage(const DLString& path, int page) = 0;

  void SetPagesByValue(std::vector<int> pages) { pages_ = std::move(pages); }
  void SetChangemarkReportName(const DLString& name) { changemarkReportName_ = name; }
  void SetRedactionReportName(const DLString& name) { redactionReportName_ = name; }
  void SetExtraPagesTextFile(const DLString& path) { extraPagesTextFile_ = path; }
  void SetFixedPageSize(float width, float height) {
    fixedWidth_ = width;
    fixedHeight_ = height;
  }
  void SetReportSheetSize(float width, float height) {
    reportWidth_ = width;
    reportHeight_ = height;
  }
  void SetColourModes(const ExportColourSetting& vector, const ExportColourSetting& raster,
                      const ExportColourSetting& markup);
  void SetMaximumPageSize(float inches) { maximumPageSize_ = inches; }
  const std::vector<int>& GetPages() const { return pages_; }
  int GetExporterKind() const { return exporterKind_; }
  IExportController* GetController() const { return controller_; }

  // False when the output is refused, the controller lacks a part or a secure document lacks a
  // right; throws
  // ExportExceptionCode for an empty path, an output or text file that cannot be created, or
  // a page out of range. The test file made for the output is removed again.
  bool ValidateExport(const DLString& path);
  bool ValidateOptions();
  // WritePage for the output path; with a trace sink that wants timing, the page's time goes
  // to it as "Write page time page  N:   S.SSSSS".
  int ExportPage(int page);
  // The output page size in inches: the fixed size when both sides exceed 0, else the page's
  // own (turned with the view when kept), as the host adjusts it, within the maximum size.
  // Without a loaded page the outputs keep the values they came with.
  void GetPageSizeInches(int page, float& width, float& height);
  bool IsPageQuarterTurned(int page);
  void FillDefaultPages();
  // The view's banner set; throws std::runtime_error("Invalid Banner manager") without one.
  const ZODBannerSet& GetBannerManager();
  void ApplyColourModes(ZODRenderer& renderer) const;

  // Report pages after the last document page: kind 1 the redaction reason report, kind 0 the
  // changemark notes.
  void DrawReportPages(ZODRenderer& renderer, IExportQIV& target, int kind, float resolution);
  // The reason report as plain text into the extra-pages text file.
  void WriteReasonReportText();

 protected:
  // The face name of the reports.
  DLString ReportFace();
  // Which blockouts PrepareDocument burns into the pages: every shown one for an output that
  // shows the markups, the applied ones for a package that carries the pages alone.
  virtual BlockoutsToBurn BlockoutsBurnt() const;
  CRedlineableDisplayListApp* GetApp();
  void DrawNotesReport(ZODRenderer& renderer, IExportQIV& target, float resolution);

  bool useBackground_ = false;
  DLColor background_{255, 255, 255};
  DLString outputPath_;
  IExportController* controller_;  // not owned
  uint32_t options_;
  ExportColourSetting vectorColour_;
  ExportColourSetting rasterColour_;
  ExportColourSetting markupColour_;
  int layeringMode_ = 2;
  float fixedWidth_ = -1.0f;
  float fixedHeight_ = -1.0f;
  DLString changemarkReportName_;
  DLString redactionReportName_;
  DLString extraPagesTextFile_;
  std::vector<int> pages_;
  float reportWidth_ = 8.5f;
  float reportHeight_ = 11.0f;
  int markupExportMode_;
  ZODViewState pageView_;
  int exporterKind_ = kExporterXdl;
  std::unique_ptr<ReasonReportBuilder> reasonReport_;
  float maximumPageSize_ = 9999999.0f;
  bool packageOption_ = false;
  IExportTraceSink* traceSink_ = nullptr;

 private:
  std::unique_ptr<ScopedMarkupLayerMode> layerMode_;
  bool outputRefused_ = false;
};

// The one-call protocol: PrepareDocument, ExportDocument, RestoreDocument, with the document
// restored on every way out, a thrown ExportExceptionCode included.
int RunExport(ZODBaseExporter& exporter, const DLString& path);

}  // namespace OXU
