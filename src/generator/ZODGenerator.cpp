// The insert protocol: what the generator does with each record a loader sends.
#include "generator/ZODGenerator.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "displaylist/document/IDocLoadingInterface.h"
#include "displaylist/document/ZODBookMarkTree.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODFont.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "generator/CLoaderConfiguration.h"
#include "generator/GeneratorNumbers.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "generator/TemporaryPaths.h"

namespace OXU {

namespace {

// The version of the insert protocol's host that code 0x8016 reports.
constexpr const char16_t* kHostLibraryVersion = u"4.5.0.125";
constexpr int32_t kMessageSupportFile = 27;
constexpr int32_t kReferenceMessageBit = 0x8000;
// Bounds on what a record may make the host copy or allocate.
constexpr int32_t kMaxEmbeddedFileBytes = 512 * 1024 * 1024;
constexpr int32_t kMaxGlyphDataBytes = 1024 * 1024;
constexpr uint32_t kMaxGlyphPoints = 1u << 20;
constexpr uint32_t kMaxBookmarkLayerWords = 1u << 16;
constexpr uint32_t kBookmarkFilterBits = 1;

DLString TextOf(const char16_t* text) { return DLString(text ? text : u""); }

ZODBookMark* FindBookMarkIn(ZODBookMark& bookmark, const GUID& guid) {
  if (std::memcmp(&bookmark.guid, &guid, sizeof guid) == 0) return &bookmark;
  for (const auto& child : bookmark.GetChildren()) {
    if (ZODBookMark* found = FindBookMarkIn(*child, guid)) return found;
  }
  return nullptr;
}

}  // namespace

ZODGenerator::ZODGenerator(DLLoaderManager& registry) : registry_(registry) {}

ZODGenerator::~ZODGenerator() {
  for (size_t i = 0; i < temporaryPaths_.size(); ++i) RemoveTemporaryPath(temporaryPaths_[i]);
}

IGeneratorReport_Callback* ZODGenerator::GetReportCallback() const {
  return document_ ? document_->GetReportCallback() : nullptr;
}

HMODULE ZODGenerator::GetHostModule() const {
  IGeneratorReport_Callback* callback = GetReportCallback();
  return callback ? callback->GetHostModule() : nullptr;
}

void ZODGenerator::AddLogo(const DLString& name, const DLString& secondName, int32_t position) {
  logoNames_.push_back(name);
  logoSecondNames_.push_back(secondName);
  logoPositions_.push_back(position);
}

void ZODGenerator::AddTemporaryPath(const DLString& path) {
  if (path.GetLength() > 0) temporaryPaths_.push_back(path);
}

int ZODGenerator::DLInsert(int code, void* record) {
  bool handled = false;
  const int answer = AnswerAlways(code, record, handled);
  if (handled) return answer;
  return measuring_ ? Measure(code, record) : Build(code, record);
}

int ZODGenerator::AnswerAlways(int code, void* record, bool& handled) {
  handled = true;
  switch (code) {
    case InsertCode::kElementIndex:
      return currentPage_ ? currentPage_->TakeElementIndex() : 0;
    case InsertCode::kMessage:
      return ReportMessage(static_cast<const DLMessageRecord*>(record));
    case InsertCode::kPassword: {
      const auto* request = static_cast<const DLPasswordRequest*>(record);
      IGeneratorReport_Callback* callback = GetReportCallback();
      if (!request || !request->buffer || request->capacity < 1 || !callback) return 0;
      request->buffer[0] = u'\0';
      const bool given = callback->GetPassword(request->buffer, request->capacity);
      request->buffer[request->capacity - 1] = u'\0';
      return given ? 1 : 0;
    }
    case InsertCode::kTemporaryPath: {
      const auto* temporary = static_cast<const DLTemporaryPathRecord*>(record);
      if (!temporary || !temporary->path || !temporary->path[0]) return 0;
      AddTemporaryPath(temporary->path);
      return 1;
    }
    case InsertCode::kHostFlags:
      return kHostFlagsAnswer;
    case InsertCode::kLoaderRequest: {
      const auto* request = static_cast<const DLLoaderRequestRecord*>(record);
      IGeneratorReport_Callback* callback = GetReportCallback();
      if (!request || !callback) return 0;
      return callback->LoaderRequest(request->values[0], request->values[1], request->values[2]) ? 1 : 0;
    }
    case InsertCode::kSetting:
      return LookUpSetting(static_cast<const DLSettingRequest*>(record));
    case InsertCode::kHostVersion: {
      auto* version = static_cast<DLHostVersionRecord*>(record);
      if (!version) return 0;
      int32_t parts[4] = {};
      ParseVersionParts(kHostLibraryVersion, parts);
      *version = DLHostVersionRecord{parts[0], parts[1], parts[2], parts[3]};
      return 1;
    }
    case InsertCode::kLoaderPath:
      return LookUpLoaderPath(static_cast<const DLLoaderPathRequest*>(record));
    default:
      handled = false;
      return 0;
  }
}

int ZODGenerator::ReportMessage(const DLMessageRecord* message) {
  if (!message) return 0;
  IGeneratorReport_Callback* callback = GetReportCallback();
  const bool inReference = currentPage_ && currentPage_->IsReadingReference();
  if (message->code >= kMessageContentFirst && message->code <= kMessageContentLast) {
    if (inReference) return 0;
    const int type = message->code - kMessageContentFirst + 1;
    if (document_) document_->SetContentType(type);
    if (callback) callback->ReportFileContent(type);
    return 0;
  }
  if (!callback) return 0;
  if ((message->code & kReferenceMessageBit) && inReference)
    return ReportMessageText(callback, kMessageSupportFile,
                             Concat(u"Can't load support file: ", TextOf(message->text)))
               ? 1
               : 0;
  const DLMessageRecord copy{message->code, message->text ? message->text : u""};
  return callback->ReportMessage(&copy) ? 1 : 0;
}

int ZODGenerator::LookUpSetting(const DLSettingRequest* request) {
  if (!request) return 0;
  CLoaderConfiguration parameters(registry_);
  return parameters.GetParameterString(TextOf(request->section), TextOf(request->key), request->buffer,
                                       request->capacity)
             ? 1
             : 0;
}

int ZODGenerator::LookUpLoaderPath(const DLLoaderPathRequest* request) {
  if (!request || !request->buffer || request->capacity < 1) return 0;
  request->buffer[0] = u'\0';
  DLString path;
  {
    ZODLoaderManagerInterface lock(registry_);
    registry_.GetLoaderPathForFile(LowerCased(TextOf(request->extension)), GetReportCallback(), path);
  }
  return path.GetLength() > 0 && CopyToCapacity(path, request->buffer, request->capacity) ? 1 : 0;
}

int ZODGenerator::Measure(int code, const void* record) {
  if (!record) return 0;
  switch (code) {
    case TypeCode::kHeader: {
      const auto& header = *static_cast<const DLInsertHeader*>(record);
      if (!header.corners) return 0;
      measuredExtents_.minX = header.corners[0] * header.scale;
      measuredExtents_.minY = header.corners[1] * header.scale;
      measuredExtents_.maxX = header.corners[2] * header.scale;
      measuredExtents_.maxY = header.corners[3] * header.scale;
      return 0;
    }
    case TypeCode::kDefineRasterImage: {
      const auto& raster = *static_cast<const DLInsertDefineRasterImage*>(record);
      measuredRasterWidth_ = raster.width;
      measuredRasterHeight_ = raster.height;
      if (raster.deleteFile) measuredRasterFile_ = TextOf(raster.fileName);
      return 0;
    }
    case TypeCode::kRasterReference: {
      const auto& reference = *static_cast<const DLInsertRasterReference*>(record);
      const double a = reference.matrixGiven ? reference.matrix[0] : reference.xAxis[0];
      const double b = reference.matrixGiven ? reference.matrix[1] : reference.xAxis[1];
      measuredRotation_ = static_cast<float>(2.0 * std::numbers::pi - std::atan2(b, a));
      return 0;
    }
    default:
      return 0;
  }
}

int ZODGenerator::Build(int code, void* record) {
  switch (code) {
    case InsertCode::kProgress:
      return ReportLoaderProgress(static_cast<const DLProgressRecord*>(record));
    case InsertCode::kFontSelection:
      return SelectFont(static_cast<const DLFontSelectionRecord*>(record));
    case InsertCode::kGlyphFromData:
    case InsertCode::kGlyphQuery:
    case InsertCode::kGlyphFromPath:
      return AddGlyph(code, record);
    case InsertCode::kEmbeddedRasterFile:
      return RegisterRasterFile(static_cast<DLEmbeddedRasterFileRecord*>(record));
    case InsertCode::kExternalReference: {
      const auto* reference = static_cast<const DLExternalReferenceRecord*>(record);
      return reference && InsertExternalReference(*reference) ? 1 : 0;
    }
    case InsertCode::kCompactReference: {
      const auto* compact = static_cast<const DLCompactReferenceRecord*>(record);
      if (!compact) return 0;
      DLExternalReferenceRecord full{};
      full.path = compact->path;
      full.value = compact->value;
      full.rect = DLReferenceRect{1, 0, 0, compact->x0, compact->x1, compact->y0, compact->y1};
      full.deleteFile = compact->deleteFile;
      return InsertExternalReference(full) ? 1 : 0;
    }
    case TypeCode::kHyperLink:
      InsertHyperLink(record);
      return 0;
    case InsertCode::kInsertRaster:
    case InsertCode::kInsertRasterByTransform: {
      const auto* file = static_cast<const DLFilePathRecord*>(record);
      return file && InsertFileAsRaster(TextOf(file->path), code == InsertCode::kInsertRasterByTransform) ? 1 : 0;
    }
    case InsertCode::kAppendDocument:
    case InsertCode::kAppendDocumentQuietly:
      return AppendDocument(static_cast<const DLAppendDocumentRecord*>(record),
                            code == InsertCode::kAppendDocumentQuietly);
    case TypeCode::kEndcapStyle:
      InsertEndcaps(static_cast<const int32_t*>(record));
      return 0;
    case TypeCode::kCCR:
      if (!suppressColorReplacement_ && currentPage_) currentPage_->InsertRecord(code, record);
      return 0;
    case TypeCode::kLoaderComment: {
      const auto* comment = static_cast<const char16_t* const*>(record);
      if (!comment) return 0;
      const DLString text = TextOf(*comment);
      if (document_) document_->AddLoaderInfo(text);
      if (IGeneratorReport_Callback* callback = GetReportCallback()) callback->ReportLoaderComment(text.GetData());
      InsertComment(text);
      return 0;
    }
    case InsertCode::kBookmark:
      return AddBookmark(static_cast<const DLBookmarkRecord*>(record));
    case InsertCode::kLinkArea:
    case InsertCode::kSourceLinkArea: {
      const auto* area = static_cast<const DLLinkAreaRecord*>(record);
      if (!area) return 0;
      if (code == InsertCode::kLinkArea)
        AddLinkArea(area->page, area->kind, TextOf(area->text), TextOf(area->target), TextOf(area->third),
                    area->left, area->top, area->width, area->height);
      else
        AddSourceLinkArea(TextOf(area->file), area->page, area->kind, TextOf(area->text), TextOf(area->target),
                          TextOf(area->third), area->left, area->top, area->width, area->height);
      return 0;
    }
    case InsertCode::kFileExtents: {
      const auto* request = static_cast<const DLFileExtentsRequest*>(record);
      return request && request->extents && GetFileExtents(TextOf(request->path), request->extents) ? 1 : 0;
    }
    case InsertCode::kColorReplacementSwitch:
      if (record) suppressColorReplacement_ = *static_cast<const uint8_t*>(record) != 0;
      return 0;
    case InsertCode::kMemoryNotice:
      if (record && currentPage_ && document_)
        document_->SavePageFiles(documentPageIndex_, static_cast<const DLMemoryNoticeRecord*>(record)->amount);
      return 0;
    default:
      if (currentPage_ && record) currentPage_->InsertRecord(static_cast<uint32_t>(code), record);
      return 0;
  }
}

int ZODGenerator::ReportLoaderProgress(const DLProgressRecord* progress) {
  IGeneratorReport_Callback* callback = GetReportCallback();
  if (!progress || !callback) return 0;
  if (currentPage_ && currentPage_->IsReadingReference()) return 0;
  const int page = currentPage_ ? currentPage_->GetPageIndex() : progress->page;
  const int count = document_ ? document_->GetPageCount() : 0;
  return callback->ReportProgress(progress->percent, page, count) ? 1 : 0;
}

int ZODGenerator::SelectFont(const DLFontSelectionRecord* font) {
  ZODFontManager* fonts = document_ ? document_->GetFontManager() : nullptr;
  if (!font || !fonts) return 0;
  ZODFontDescription description;
  description.name = TextOf(font->name);
  description.charsetIndex = font->charset;
  description.pitchAndFamily = font->pitchAndFamily;
  description.weight = font->weight;
  description.italic = font->style[0] != 0;
  description.underline = font->style[1] != 0;
  description.strikeOut = font->style[2] != 0;
  description.glyphIndexFont = font->style[3] != 0;
  fonts->SetCurrentFont(description);
  return 0;
}

int ZODGenerator::AddGlyph(int code, const void* record) {
  ZODFontManager* fonts = document_ ? document_->GetFontManager() : nullptr;
  if (!record || !fonts) return 0;
  const ZODFontRef current = fonts->GetCurrentFont();
  auto* font = static_cast<ZODFont*>(current.Get());
  if (!font) return 0;
  if (code == InsertCode::kGlyphQuery)
    return font->FindGlyph(static_cast<const DLGlyphQueryRecord*>(record)->character) ? 1 : 0;
  if (code == InsertCode::kGlyphFromData) {
    const auto& glyph = *static_cast<const DLGlyphDataRecord*>(record);
    if (glyph.data && glyph.byteCount > 0 && glyph.byteCount <= kMaxGlyphDataBytes)
      font->AddGlyphFromLoopData(glyph.character, static_cast<float>(glyph.value), glyph.data, glyph.byteCount);
    return 0;
  }
  const auto& glyph = *static_cast<const DLGlyphPathRecord*>(record);
  // A glyph without points draws nothing: a space, or the second letter of a ligature.
  if ((glyph.count != 0 && (!glyph.points || !glyph.types)) || glyph.count > kMaxGlyphPoints) return 0;
  std::vector<DLPoint> points(glyph.count);
  for (uint32_t i = 0; i < glyph.count; ++i) points[i] = DLPoint(glyph.points[2 * i], glyph.points[2 * i + 1]);
  font->AddGlyphFromPoints(glyph.character, points.data(), glyph.types, glyph.count, glyph.value);
  return 0;
}

int ZODGenerator::RegisterRasterFile(DLEmbeddedRasterFileRecord* record) {
  if (!record || !currentPage_ || !record->bytes || record->byteCount < 0 ||
      record->byteCount > kMaxEmbeddedFileBytes)
    return 0;
  char16_t name[kVFileNameSize] = {};
  VFileMakeTempMemoryName(name, kVFileNameSize, record->extension);
  OXU_FILE* file = VFileOpen(name, u"wb");
  if (!file) return 0;
  const size_t count = static_cast<size_t>(record->byteCount);
  const size_t written = VFileWrite(file, record->bytes, count);
  VFileClose(file);
  if (written < count) {
    // Nothing refers to a file that was cut short: it goes at once.
    VFileRemove(name);
    return 0;
  }
  // The file is complete: nothing about it is still to come.
  const OXUSmartPtr<ZODRasterData> raster = currentPage_->GetRasterManager().GetOrAddRaster(
      DLString(name), record->width, record->height, true, record->colorKind, false);
  CopyToCapacity(raster->GetFileName(), record->nameBuffer, record->nameCapacity);
  return 0;
}

void ZODGenerator::InsertHyperLink(void* record) {
  if (!currentPage_ || !record) return;
  auto* link = static_cast<DLInsertHyperLink*>(record);
  const int32_t sourcePage = link->linkType == 2 ? static_cast<int32_t>(ParseLinkNumber(TextOf(link->link))) : 0;
  if (link->linkType != 2 || (!pageNumberMap_ && pageNumberOffset_ <= 0) ||
      DocumentPageNumber(sourcePage) == sourcePage) {
    currentPage_->InsertRecord(TypeCode::kHyperLink, record);
    return;
  }
  // The page number is given in the source's numbering: the record carries the document's for
  // as long as the page takes it, and the loader gets its own text back.
  DLString target;
  target.Format(u"%d", static_cast<int>(DocumentPageNumber(sourcePage)));
  const char16_t* own = link->link;
  link->link = target.GetData();
  currentPage_->InsertRecord(TypeCode::kHyperLink, record);
  link->link = own;
}

void ZODGenerator::InsertEndcaps(const int32_t* style) {
  if (!currentPage_ || !style) return;
  int32_t cap = 2;
  if (*style == 1) cap = 0;
  if (*style == 2) cap = 1;
  currentPage_->InsertRecord(TypeCode::kEndcapStyleStart, &cap);
  currentPage_->InsertRecord(TypeCode::kEndcapStyleEnd, &cap);
}

void ZODGenerator::InsertComment(const DLString& text) {
  if (!currentPage_) return;
  const char16_t* comment = text.GetData();
  currentPage_->InsertRecord(TypeCode::kLoaderComment, &comment);
}

ZODBookMark* ZODGenerator::FindBookmark(int32_t handle) const {
  for (const auto& [known, guid] : bookmarkHandles_) {
    if (known != handle) continue;
    ZODBookMarkTree* tree = document_ ? document_->GetBookmarkTree() : nullptr;
    if (ZODBookMark* found = tree ? tree->FindByGuid(guid) : nullptr) return found;
    for (const auto& detached : detachedBookmarks_) {
      if (ZODBookMark* found = FindBookMarkIn(*detached, guid)) return found;
    }
  }
  return nullptr;
}

int ZODGenerator::AddBookmark(const DLBookmarkRecord* record) {
  if (!record) return 0;
  std::vector<int32_t> mask;
  if (record->layerMask && record->layerMaskCount <= kMaxBookmarkLayerWords)
    mask.assign(record->layerMask, record->layerMask + record->layerMaskCount);
  auto bookmark = std::make_unique<ZODBookMark>();
  bookmark->SetProperties(TextOf(record->name), TextOf(record->metadata), TextOf(record->link),
                          TextOf(record->author), record->time, DocumentPageNumber(record->page), mask,
                          record->layerCount, record->centreX, record->centreY, record->rotation, record->width,
                          record->height, kBookmarkFilterBits, record->action);
  const GUID guid = bookmark->guid;
  const int32_t handle = nextBookmarkHandle_++;
  bookmarkHandles_.emplace_back(handle, guid);
  ZODBookMarkTree* tree = document_ ? document_->GetBookmarkTree() : nullptr;
  ZODBookMark* parent = record->parent != 0 ? FindBookmark(record->parent) : nullptr;
  if (tree && !tree->IsReadOnly() && (record->parent == 0 || parent)) {
    tree->AddChild(parent, std::move(bookmark));
  } else if (parent) {
    parent->AddChild(std::move(bookmark));
  } else {
    // No tree takes it: it stays here, so that later records can still name it as parent.
    detachedBookmarks_.push_back(std::move(bookmark));
  }
  return handle;
}

int ZODGenerator::AppendDocument(const DLAppendDocumentRecord* record, bool quietAllowed) {
  if (!record) return 0;
  const DLString path = TextOf(record->path);
  if (record->deleteFile) AddTemporaryPath(path);
  if (!(quietAllowed && record->quiet)) return AppendDocumentFile(path);
  // Quiet drops only this generation's warnings: other threads go on reporting theirs.
  const DLDiscardedWarnings quiet;
  return AppendDocumentFile(path);
}

}  // namespace OXU
