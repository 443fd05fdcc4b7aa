#include "export/ZODBaseExporter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "export/IExportController.h"
#include "export/ReasonReportBuilder.h"
#include "export/RedactedOutput.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/MarkupLayerStates.h"
#include "platform/kernel/clock.h"
#include "render/ZODRenderer.h"

namespace OXU {
namespace {

// The rights an export of a secure document needs, and the two it must not carry.
constexpr uint32_t kRequiredRights[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80, 0x1000, 0x2000};
constexpr uint32_t kRightExpires = 0x400;
constexpr uint32_t kRightPassword = 0x800;

// Whether the file can be written: an existing file is opened for appending and left as it
// is (the export replaces it only once the new one is whole); a new one is created, and removed
// again when asked. False when it cannot be opened or created.
bool TryCreateFile(const DLString& path, bool removeAgain) {
  DLString name(path);
  const char* narrow = name.ToMultiByte(true, DLString::EncUTF8, false);
  std::error_code error;
  const bool existed = std::filesystem::exists(std::filesystem::path(narrow), error);
  FILE* file = std::fopen(narrow, existed ? "ab" : "wb");
  if (file == nullptr) return false;
  std::fclose(file);
  if (removeAgain && !existed) std::remove(narrow);
  return true;
}

ZODColorRule RuleOf(const ExportColourSetting& setting) {
  ZODColorRule rule;
  rule.kind = setting.mode;
  rule.color = setting.colour;
  return rule;
}

}  // namespace

ZODBaseExporter::ZODBaseExporter(IExportController* controller, uint32_t options)
    : controller_(controller),
      options_(options),
      markupExportMode_(((options & kExportMarkupModeBit0) != 0 ? 1 : 0) +
                        ((options & kExportMarkupModeBit1) != 0 ? 2 : 0)),
      reasonReport_(std::make_unique<ReasonReportBuilder>()) {
  if (controller_ != nullptr && controller_->HasView()) useBackground_ = controller_->GetBackground(background_);
}

ZODBaseExporter::~ZODBaseExporter() {
  // An export that ended early gives the document back as it found it.
  if (layerMode_ != nullptr) RestoreDocument(outputPath_);
}

void ZODBaseExporter::SetBackground(bool use, const DLColor& colour) {
  useBackground_ = use;
  background_ = colour;
}

void ZODBaseExporter::SetColourModes(const ExportColourSetting& vector, const ExportColourSetting& raster,
                                     const ExportColourSetting& markup) {
  vectorColour_ = vector;
  rasterColour_ = raster;
  markupColour_ = markup;
}

CRedlineableDisplayListApp* ZODBaseExporter::GetApp() {
  return controller_ != nullptr ? controller_->GetOwner() : nullptr;
}

void ZODBaseExporter::BeginExport(int) { PrepareDocument(outputPath_); }

int ZODBaseExporter::EndExport(int) { return RestoreDocument(outputPath_); }

int ZODBaseExporter::ExportPage(int page) {
  const bool timing = traceSink_ != nullptr && traceSink_->WantsTiming();
  const DWORD start = timing ? GetTickCount() : 0;
  const int result = WritePage(outputPath_, page);
  if (timing) {
    // Unsigned, so that a tick count that wrapped during the page still gives its time.
    const DWORD elapsed = GetTickCount() - start;
    char line[64];
    std::snprintf(line, sizeof line, "Write page time page  %d:   %.5f", page, elapsed / 1000.0);
    traceSink_->Trace(line);
  }
  return result;
}

bool ZODBaseExporter::ValidateExport(const DLString& path) {
  if (outputRefused_ || controller_ == nullptr || controller_->GetOwner() == nullptr || !controller_->HasView() ||
      controller_->GetMarkupSide() == nullptr || controller_->GetDocument() == nullptr)
    return false;
  ZODRedlineableDocument& document = *controller_->GetDocument();
  if (document.IsSecure()) {
    for (uint32_t right : kRequiredRights)
      if (!document.IsRightGranted(right)) return false;
    if (document.IsRightGranted(kRightExpires) || document.IsRightGranted(kRightPassword) ||
        !document.IsSecurityCleared())
      return false;
  }
  if (path.GetLength() == 0) throw kEmptyOutputPath;
  ValidateOptions();
  if (!TryCreateFile(path, true)) throw kOutputNotCreatable;
  return true;
}

bool ZODBaseExporter::ValidateOptions() {
  if ((options_ & kExportReasonReport) != 0 && extraPagesTextFile_.GetLength() > 0 &&
      !TryCreateFile(extraPagesTextFile_, false))
    throw kTextFileNotCreatable;
  const int count = controller_ != nullptr ? controller_->GetPageCount() : 0;
  for (int page : pages_)
    if (page < 0 || page >= count) throw kPageOutOfRange;
  return true;
}

void ZODBaseExporter::PrepareDocument(const DLString&) {
  ZODRedlineableDocument* document = controller_ != nullptr ? controller_->GetDocument() : nullptr;
  if (document == nullptr) return;
  IRedlineableDocument* markups = controller_->GetMarkupSide();
  layerMode_ = std::make_unique<ScopedMarkupLayerMode>(markups, markupExportMode_);
  document->SetExporting(true);
  if (markups != nullptr && GetApp() != nullptr) FillDefaultPages();
  // A PDF or a TIFF shows the blockouts over the pages with the markups beside them (their
  // texts drawn, or written as notes pages): it is made from the burned pages and the burned
  // markup texts. A package carries pages and no markups: the pages as the document has them,
  // burned where its layers' redactions are applied.
  outputRefused_ = !BurnRedactionsForOutput(*document, markups, BlockoutsBurnt());
  if (markups != nullptr && GetApp() != nullptr)
    reasonReport_->Collect(markups, GetApp(), redactionReportName_, pages_, (markupExportMode_ & 2) != 0);
}

BlockoutsToBurn ZODBaseExporter::BlockoutsBurnt() const {
  const bool showsMarkups = exporterKind_ == kExporterPdf || exporterKind_ == kExporterTiff;
  return showsMarkups ? BlockoutsToBurn::kShown : BlockoutsToBurn::kApplied;
}

int ZODBaseExporter::RestoreDocument(const DLString&) {
  layerMode_.reset();
  ZODRedlineableDocument* document = controller_ != nullptr ? controller_->GetDocument() : nullptr;
  if (document != nullptr) document->SetExporting(false);
  return 0;
}

bool ZODBaseExporter::IsPageQuarterTurned(int page) {
  constexpr double pi = std::numbers::pi;
  const double angle = (options_ & kExportKeepRotation) != 0 && controller_ != nullptr
                           ? controller_->GetPageRotation(page)
                           : 0.0;
  return (angle >= pi / 4 && angle < 3 * pi / 4) || (angle >= 5 * pi / 4 && angle < 7 * pi / 4);
}

void ZODBaseExporter::GetPageSizeInches(int page, float& width, float& height) {
  if (fixedWidth_ > 0.0f && fixedHeight_ > 0.0f) {
    width = fixedWidth_;
    height = fixedHeight_;
  } else {
    ZODRedlineableDocument* document = controller_ != nullptr ? controller_->GetDocument() : nullptr;
    if (document == nullptr || !document->IsPageLoaded(page)) return;
    const ZODPage* loaded = document->GetPage(page);
    if (loaded == nullptr) return;
    const float scale = loaded->GetUnitScale();
    const DLRect extents = loaded->GetExtents();
    float w = extents.GetWidth(), h = extents.GetHeight();
    if (IsPageQuarterTurned(page)) std::swap(w, h);
    width = w * scale;
    height = h * scale;
    // The host may change the size (the viewer control keeps TIFF pages within 60 inches).
    CRedlineableDisplayListApp* app = GetApp();
    CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
    float adjustedWidth = width, adjustedHeight = height;
    if (callback != nullptr && callback->FitImageSize(exporterKind_, page, static_cast<int>(1.0f / scale),
                                                      adjustedWidth, adjustedHeight)) {
      width = adjustedWidth;
      height = adjustedHeight;
    }
  }
  const float limit = maximumPageSize_;
  if (width > limit) {
    height = limit / width * height;
    width = limit;
  }
  if (height > limit) {
    width = limit / height * width;
    height = limit;
  }
}

void ZODBaseExporter::FillDefaultPages() {
  if (!pages_.empty() || controller_ == nullptr) return;
  for (int page = 0; page < controller_->GetPageCount(); ++page) pages_.push_back(page);
}

const ZODBannerSet& ZODBaseExporter::GetBannerManager() {
  const ZODBannerSet* set = controller_ != nullptr ? controller_->GetBannerSet() : nullptr;
  if (set == nullptr) throw std::runtime_error("Invalid Banner manager");
  return *set;
}

void ZODBaseExporter::ApplyColourModes(ZODRenderer& renderer) const {
  renderer.SetColorRule(ZODRenderer::kVectorRule, RuleOf(vectorColour_));
  renderer.SetColorRule(ZODRenderer::kRasterRule, RuleOf(rasterColour_));
  renderer.SetColorRule(ZODRenderer::kSharedRule, RuleOf(markupColour_));
}

int RunExport(ZODBaseExporter& exporter, const DLString& path) {
  struct Restore {
    ZODBaseExporter& exporter;
    const DLString& path;
    ~Restore() { exporter.RestoreDocument(path); }
  } restore{exporter, path};
  exporter.PrepareDocument(path);
  return exporter.ExportDocument(path);
}

}  // namespace OXU
