// Files a page depends on: referenced drawings read into the page under the reference's
// rectangle, pending references of the page's raster list, files measured and inserted as a
// raster fitted to the page, and documents appended to the document.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "displaylist/document/IDocLoadingInterface.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/AutoRecognize.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "generator/TemporaryPaths.h"
#include "generator/ZODGenerator.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kWarningReferenceFile = 17;
constexpr int kWarningLoadFailed = 23;
constexpr double kAngleTolerance = 1e-6;
// The raster-reference fields an inserted file carries: white, opacity 1, copy. The file was just
// measured and is there: the reference is not deferred (a deferred one would never be drawn).
constexpr uint8_t kInsertedRasterColor[3] = {0xFF, 0xFF, 0xFF};
constexpr float kInsertedRasterOpacity = 1.0f;
constexpr uint32_t kCopyRasterOperation = 0xCC0020;

void WarnReference(const DLString& path) {
  DLString message;
  message.Format(u"Could not load external reference file: %s", path.GetData());
  GetWarningList().AddWarning(kWarningReferenceFile, message);
}

// One spelling per file, so that a file reached again under another name is known.
DLString SameFileKey(const DLString& path) {
  std::error_code error;
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::path(kernel::NativePath(path.GetData())), error);
  return error ? path : DLString(kernel::FromUtf8(resolved.string()).c_str());
}

DLRect Rotated(const DLRect& rect, double angle) {
  DLMatrix turn;
  DLMatrix::BuildTransform(turn, 1.0, 1.0, angle, 0.0, 0.0);
  DLRect out = rect;
  out.Transform(turn);
  return out;
}

bool NearAngle(double angle, double target) { return std::fabs(angle - target) <= kAngleTolerance; }

}  // namespace

bool ZODGenerator::ReadFirstPage(const DLString& path, const DLString& type, int& status, bool* opened) {
  ZODLoaderManagerInterface lock(registry_);
  DLString key;
  int32_t pageCount = 0;
  status = kOpenNoLoader;
  if (opened) *opened = false;
  registry_.OpenFile(key, nullptr, path, type, this, &pageCount, document_, &status);
  if (key.GetLength() == 0) return false;
  void* instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader = registry_.GetContext(key, document_, instance);
  if (!loader || !instance) return false;
  if (opened) *opened = true;
  bool read = false;
  {
    LoaderCallScope busy(registry_, key);
    filesBeingRead_.push_back(path);
    read = loader->ReadPage(instance, 0);
    filesBeingRead_.pop_back();
  }
  registry_.CloseDocument(key);
  return read;
}

bool ZODGenerator::IsBeingRead(const DLString& path) const {
  if (filesBeingRead_.size() >= static_cast<size_t>(kMaxReferenceDepth)) return true;
  const DLString key = SameFileKey(path);
  return std::any_of(filesBeingRead_.begin(), filesBeingRead_.end(),
                     [&key](const DLString& reading) { return SameFileKey(reading).Compare(key.GetData()) == 0; });
}

bool ZODGenerator::InsertExternalReference(const DLExternalReferenceRecord& record) {
  if (!currentPage_) return false;
  const DLString path(record.path ? record.path : u"");
  // A file that references itself, directly or through others, would be read without end.
  if (IsBeingRead(path)) {
    WarnReference(path);
    return false;
  }
  const DLMatrix& transform = currentPage_->GetCurrentMatrix();
  const DLReferenceRect& r = record.rect;
  DLRect rectangle(transform.TransformPoint(DLPoint(r.x0, r.y0)));
  rectangle.AddPoint(transform.TransformPoint(DLPoint(r.x1, r.y0)));
  rectangle.AddPoint(transform.TransformPoint(DLPoint(r.x1, r.y1)));
  rectangle.AddPoint(transform.TransformPoint(DLPoint(r.x0, r.y1)));
  currentPage_->PushMatrix();
  currentPage_->BeginReference(rectangle);

  const DLString type = RecogniseType(path, true);
  InsertComment(Concat(u"Starting Ref Load: ", path));
  int status = kOpenNoLoader;
  const bool read = ReadFirstPage(path, type, status);
  InsertComment(Concat(u"Finish Ref Load: ", path));
  if (record.deleteFile) RemoveTemporaryPath(path);
  currentPage_->PopMatrix();
  if (!read && status == kOpenNoLoader) WarnReference(path);
  return read;
}

bool ZODGenerator::ResolveExternalReferences() {
  if (!currentPage_) return true;
  ZODRasterManager& rasters = currentPage_->GetRasterManager();
  bool answer = true;
  for (OXUSmartPtr<ZODRasterData> entry = rasters.GetNextPendingReference(DLString()); answer && entry;) {
    currentPage_->PushMatrix();
    currentPage_->BeginReference(currentPage_->GetExtents());
    currentPage_->SetResolvingReferences(true);
    const DLString path = entry->GetPath();
    bool read = false;
    if (!IsBeingRead(path)) {
      int status = kOpenNoLoader;
      read = ReadFirstPage(path, RecogniseType(path, false), status);
      if (status == kOpenNoLoader) answer = false;
    }
    if (!read) {
      entry->ClearLoaderBinding();
      WarnReference(entry->GetFileName());
    }
    currentPage_->PopMatrix();
    entry->SetPendingReference(false);
    entry = rasters.GetNextPendingReference(entry->GetFileName());
  }
  currentPage_->SetResolvingReferences(false);
  return answer;
}

bool ZODGenerator::MeasureFile(const DLString& path) {
  measuring_ = true;
  measuredExtents_ = DLRect();
  measuredRasterWidth_ = 1;
  measuredRasterHeight_ = 1;
  measuredRotation_ = 0.0f;
  measuredRasterFile_.Empty();
  int status = kOpenNoLoader;
  bool opened = false;
  // What the page read answers does not matter: what arrived while measuring does.
  ReadFirstPage(path, RecogniseType(path, false), status, &opened);
  if (measuredRasterFile_.GetLength() > 0) RemoveTemporaryPath(measuredRasterFile_);
  measuredRasterFile_.Empty();
  measuring_ = false;
  return opened;
}

bool ZODGenerator::GetFileExtents(const DLString& path, float extents[4]) {
  if (VFileAccess(path.GetData(), kAccessRead) != 0 || !MeasureFile(path)) return false;
  extents[0] = measuredExtents_.minX;
  extents[1] = measuredExtents_.minY;
  extents[2] = measuredExtents_.maxX;
  extents[3] = measuredExtents_.maxY;
  return true;
}

bool ZODGenerator::InsertFileAsRaster(const DLString& path, bool byTransform) {
  if (!MeasureFile(path)) return false;
  DLRect placed = measuredExtents_;
  const double measuredWidth = placed.maxX - placed.minX;
  const double measuredHeight = placed.maxY - placed.minY;
  // A file without height would divide by zero below: it cannot be placed.
  if (measuredWidth <= 0 || measuredHeight <= 0) return false;
  if (!currentPage_) return true;

  DLRect page = currentPage_->GetExtents();
  const double pageWidth = std::fabs(page.maxX - page.minX);
  const double pageHeight = std::fabs(page.maxY - page.minY);
  double width = measuredWidth;
  double height = measuredHeight;
  if (pageWidth * 0.2 > measuredWidth) {
    const double factor = std::max(pageWidth / measuredWidth, pageHeight / measuredHeight);
    placed.minX = static_cast<float>(placed.minX * factor);
    placed.minY = static_cast<float>(placed.minY * factor);
    placed.maxX = static_cast<float>(placed.maxX * factor);
    placed.maxY = static_cast<float>(placed.maxY * factor);
    width *= factor;
    height *= factor;
  }
  const bool landscape = width > height;
  const bool portrait = height > width;
  if ((landscape && measuredRasterWidth_ < measuredRasterHeight_) ||
      (portrait && measuredRasterWidth_ > measuredRasterHeight_)) {
    placed = Rotated(placed, std::numbers::pi / 2.0);
    std::swap(width, height);
  }
  placed = Rotated(placed, measuredRotation_);
  const float placedWidth = placed.maxX - placed.minX;
  const float placedHeight = placed.maxY - placed.minY;

  bool grown = false;
  if (placedWidth > page.maxX) page.maxX = placedWidth, grown = true;
  if (placedHeight > page.maxY) page.maxY = placedHeight, grown = true;
  if (page.minX > 0) page.minX = 0, grown = true;
  if (page.minY > 0) page.minY = 0, grown = true;
  if (grown) currentPage_->SetExtents(page);

  DLInsertRasterReference reference{};
  if (byTransform && measuredRasterWidth_ > 1 && measuredRasterHeight_ > 1) {
    const double angle = measuredRotation_;
    double tx = 0;
    double ty = 0;
    if (NearAngle(angle, std::numbers::pi / 2.0)) {
      tx = height;
    } else if (NearAngle(angle, std::numbers::pi)) {
      tx = width;
      ty = height;
    } else if (NearAngle(angle, 3.0 * std::numbers::pi / 2.0)) {
      ty = width;
    }
    DLMatrix matrix;
    DLMatrix::BuildTransform(matrix, width / measuredRasterWidth_, height / measuredRasterHeight_, angle, tx, ty);
    reference.matrixGiven = 1;
    const double coefficients[6] = {matrix.m00(), matrix.m01(), matrix.m10(), matrix.m11(), matrix.m20(), matrix.m21()};
    for (int i = 0; i < 6; ++i) reference.matrix[i] = static_cast<float>(coefficients[i]);
  } else {
    reference.xAxis[0] = placedWidth;
    reference.yAxis[1] = placedHeight;
  }
  std::copy(std::begin(kInsertedRasterColor), std::end(kInsertedRasterColor), reference.color);
  reference.deferred = 0;
  reference.fileName = path.GetData();
  reference.opacity = kInsertedRasterOpacity;
  reference.rop = kCopyRasterOperation;
  reference.deleteFile = 0;
  currentPage_->InsertRecord(TypeCode::kRasterReference, &reference);
  return true;
}

int ZODGenerator::AppendDocumentFile(const DLString& path) {
  // A source that appends itself, directly or through the sources it appends, would grow the
  // document without end: a file being read, or appended once already, is not appended again.
  const DLString key = SameFileKey(path);
  const bool appended = std::any_of(appendedFiles_.begin(), appendedFiles_.end(),
                                    [&key](const DLString& known) { return known.Compare(key.GetData()) == 0; });
  if (appended || IsBeingRead(path) || VFileAccess(path.GetData(), kAccessRead) != 0) {
    DLString message;
    message.Format(u"Failed to load: %s", path.GetData());
    GetWarningList().AddWarning(kWarningLoadFailed, message);
    return 0;
  }
  if (!document_) return 0;
  appendedFiles_.push_back(key);
  DLString type = LowerCased(DLString(DLString(path).GetExtension()));
  if (type.GetAt(0) == u'.') type.Delete(0);
  if (type.Compare(u"emf") != 0) {
    type.Empty();
    if (GetReportCallback()) {
      CAutoRecognize recognizer(GetHostModule());
      DLString recognised;
      if (recognizer.RecognizeFile(path.GetData(), recognised)) type = recognised;
    }
  }
  return document_->AppendSourceDocument(path, type, -1, -1, false);
}

}  // namespace OXU
