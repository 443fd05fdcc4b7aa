#include "displaylist/document/ZODRedlineableDocument.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

#include "displaylist/document/BurntWords.h"
#include "displaylist/document/PageTextSpool.h"
#include "displaylist/document/ZODPageContentPasses.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/ZODRasterData.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

constexpr int kWarningReferenceFile = 17;
constexpr size_t kNoLinks = SIZE_MAX;
constexpr char16_t kTextIndexName[] = u"Text.idx";

enum PackageResult : int {
  kPackageOk = 0,
  kPackageNotStarted = 1,
  kPackageNoPages = 2,
  kPackageNoFolder = 3,
  kPackagePageFailed = 4,
  kPackageIndexFailed = 5,
};

std::filesystem::path NativePath(const DLString& path) {
  return std::filesystem::path(std::u16string(path.GetData(), path.GetLength()));
}

DLString NameKey(const DLString& name) {
  DLString key(name);
  key.MakeLower();
  return key;
}

// The extension of a raster file's name ("." and up to eight letters or digits), or none.
DLString SafeExtension(const DLString& name) {
  DLString extension(DLString(name).GetExtension());
  const int length = extension.GetLength();
  if (length < 2 || length > 9 || extension.GetAt(0) != u'.') return DLString();
  for (int i = 1; i < length; ++i) {
    const char16_t c = extension.GetAt(i);
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return DLString();
  }
  return extension;
}

// The files the page's raster references name, each once.
std::vector<DLString> RasterFileNames(ZODPage& page) {
  std::vector<DLString> names;
  auto collect = [&names](ZODElementGroup& group) {
    for (auto it = group.GetBeginNode(); it != group.GetEndNode(); ++it) {
      const ZODElement* element = *it;
      if (!element || element->GetTypeCode() != TypeCode::kRasterReference) continue;
      const DLString& name = static_cast<const ZODDrawRasterReference*>(element)->GetFileName();
      const bool known = std::any_of(names.begin(), names.end(), [&](const DLString& n) { return n.EqualsNoCase(name); });
      if (name.GetLength() > 0 && !known) names.push_back(name);
    }
  };
  collect(page.GetDisplayList());
  for (const auto& block : page.GetBlockDefinitions()) collect(*block);
  return names;
}

}  // namespace

struct ZODRedlineableDocument::PackageWriter {
  DLString indexPath;
  std::vector<int> pages;          // document pages in package order
  std::map<int, int> pageNumbers;  // document page -> package page
  std::vector<bool> written;       // by document page
  // By document page: how many burnt words its links were rid of when it was written, or
  // kNoLinks for a page without links.
  std::vector<size_t> linksBurntTo;
  ZODWriteOptions options;
  CDocumentSummary summary;
  PageTextSpool text;  // for the text index, written last
  std::map<DLString, DLString> rasterNames;  // source file -> its name in the package
  int rasterCount = 0;
  // The index and the text index (lower case). Page files are "Page<n>": a "Raster<n>" never
  // takes one's name, so that they need no entry each.
  std::set<DLString> reservedNames;
  bool releaseWrittenPages = false;
  bool failed = false;
};

ZODRedlineableDocument::ZODRedlineableDocument() = default;
ZODRedlineableDocument::~ZODRedlineableDocument() = default;

int ZODRedlineableDocument::BeginPackage(const DLString& indexPath, DLString& scratch, int pageCount, int singlePage,
                                         bool packageFlag, const std::vector<int>* pageList,
                                         const ZODLayerVisibilityTable* layerTable, int layeringMode,
                                         float fixedWidth, float fixedHeight, bool fixedSize, int packageOption) {
  writer_ = std::make_unique<PackageWriter>();
  PackageWriter& w = *writer_;
  w.indexPath = indexPath;
  if (singlePage >= 0) {
    if (IsValidPage(singlePage)) w.pages.push_back(singlePage);
  } else if (pageList && !pageList->empty()) {
    for (int page : *pageList) {
      if (IsValidPage(page) && !w.pageNumbers.count(page)) {
        w.pageNumbers[page] = static_cast<int>(w.pages.size());
        w.pages.push_back(page);
      }
    }
  } else {
    for (int page = 0; page < std::min(pageCount, GetPageCount()); ++page) w.pages.push_back(page);
  }
  if (w.pages.empty()) {
    writer_.reset();
    scratch = indexPath;
    return kPackageNoPages;
  }
  const bool delivery = singlePage >= 0 && packageFlag;
  w.pageNumbers.clear();
  for (size_t i = 0; i < w.pages.size(); ++i) w.pageNumbers[w.pages[i]] = delivery ? w.pages[i] : static_cast<int>(i);
  w.summary.Reset((packageOption & kPackagePlainPageFiles) == 0, w.pages.size());
  w.releaseWrittenPages = (packageOption & kPackageReleaseWrittenPages) != 0;
  if (delivery) {
    w.summary.SetSinglePage(singlePage);
    w.summary.GetIndex().pageCount = GetPageCount();
  }
  w.options.pageNumberMap = &w.pageNumbers;
  w.options.layerTable = layerTable;
  w.options.mode = layeringMode;
  w.options.width = fixedWidth;
  w.options.height = fixedHeight;
  w.options.fit = fixedSize;
  w.written.assign(static_cast<size_t>(GetPageCount()), false);
  w.linksBurntTo.assign(static_cast<size_t>(GetPageCount()), kNoLinks);
  w.reservedNames.insert(NameKey(u"Index.xdl"));
  w.reservedNames.insert(NameKey(kTextIndexName));

  std::error_code error;
  const std::filesystem::path folder = NativePath(indexPath).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) {
    writer_.reset();
    scratch = indexPath;
    return kPackageNoFolder;
  }
  return kPackageOk;
}

// A raster file goes into the package once, as "Raster<n>" with its own extension: names from
// different sources may clash ("image.png" of two folders) and may tell where the files were
// kept; each source file keeps its number for every page that draws it.
DLString ZODRedlineableDocument::PlaceRasterFile(ZODPage& page, const DLString& name) {
  PackageWriter& w = *writer_;
  const OXUSmartPtr<ZODRasterData> data = page.GetRasterManager().FindRaster(name);
  const DLString source = data ? data->GetPath() : page.GetRasterManager().ResolvePath(name);
  if (auto placed = w.rasterNames.find(source); placed != w.rasterNames.end()) return placed->second;
  DLString packageName;
  do {
    packageName.Format(u"Raster%d%s", w.rasterCount++, SafeExtension(name).GetData());
  } while (w.reservedNames.count(NameKey(packageName)));
  const DLString target = PackagePartPath(w.indexPath, packageName);
  // A private copy made by burning lives only in the temporary folder: it moves into the package.
  const bool placed = data && data->IsPrivateCopy() ? data->MoveFileTo(packageName, target)
                                                    : VFileCopy(source.GetData(), target.GetData());
  if (!placed) {
    DLString message;
    message.Format(u"Cannot access reference file: %s", name.GetData());
    GetWarningList().AddWarning(kWarningReferenceFile, message);
    return DLString();
  }
  if (data && data->IsPrivateCopy()) data->SetPrivateCopy(false);
  w.rasterNames[source] = packageName;
  w.summary.AddFile(packageName);
  return packageName;
}

int ZODRedlineableDocument::WritePackagePage(int page) {
  if (!writer_) return kPackageNotStarted;
  PackageWriter& w = *writer_;
  const auto number = w.pageNumbers.find(page);
  if (number == w.pageNumbers.end()) return kPackageNoPages;
  const bool wasLoaded = IsPageLoaded(page);
  ZODPage* content = GetPage(page);
  const DLString file = MakePackagePageFileName(number->second, w.summary.GetIndex().compressed);
  if (content) FinishPageContent(*content);
  std::vector<DLString> rasterIds;
  std::map<DLString, DLString> rasterNames;  // as the page names them (lower case) -> in the package
  if (content) {
    for (const DLString& name : RasterFileNames(*content)) {
      const DLString placed = PlaceRasterFile(*content, name);
      if (placed.GetLength() == 0) continue;
      rasterNames[NameKey(name)] = placed;
      rasterIds.push_back(placed);
    }
  }
  ZODWriteOptions options = w.options;
  options.rasterNames = &rasterNames;
  if (!content || !SavePageFile(*content, PackagePartPath(w.indexPath, file), options, GetFontManager())) {
    w.failed = true;
    return kPackagePageFailed;
  }
  // A loader's page written as it is numbered in the document can be read again from there, and
  // so can every page when the writer releases them.
  PageSlot& slot = slots_[page];
  if (slot.file.GetLength() == 0 && (w.releaseWrittenPages || (slot.sourcePage >= 0 && number->second == page)))
    slot.file = PackagePartPath(w.indexPath, file);
  PackagePageEntry& entry = w.summary.AddPage(content->GetExtents(), number->second, GetPageUnitScale(page));
  entry.name = GetPageName(page);
  entry.rasterIds = std::move(rasterIds);
  DLString text;
  content->GetText(text);
  w.text.SetPageText(number->second, text);
  w.written[static_cast<size_t>(page)] = true;
  bool hasLinks = false;
  content->GetDisplayList().RewriteLinkTexts([&](DLString&) { return !(hasLinks = true); });
  if (hasLinks) w.linksBurntTo[static_cast<size_t>(page)] = GetBurntWords().Count();
  // A page loaded only to be written goes again: long documents are written page by page.
  if (!wasLoaded || w.releaseWrittenPages) UnloadPage(page);
  // Its text goes too when the page is read again from a file, which gives that text back.
  if (w.releaseWrittenPages && slot.file.GetLength() > 0) TextIndex().ForgetPageText(page);
  GetFontManager()->ReleaseUnusedFonts();
  return kPackageOk;
}

void ZODRedlineableDocument::RewriteLinksBurntSince() {
  PackageWriter& w = *writer_;
  for (int page : w.pages) {
    const size_t burntTo = w.linksBurntTo[static_cast<size_t>(page)];
    if (burntTo == kNoLinks || burntTo >= GetBurntWords().Count()) continue;
    // Only a page let go is read again from what was written; its links lose every burnt word
    // as it is read, and nothing else of it changes: its page links name package pages already.
    const DLString file =
        PackagePartPath(w.indexPath, MakePackagePageFileName(w.pageNumbers[page], w.summary.GetIndex().compressed));
    if (IsPageLoaded(page) || slots_[page].file.Compare(file.GetData()) != 0) continue;
    ZODPage* content = GetPage(page);
    if (!content || !SavePageFile(*content, file, ZODWriteOptions(), GetFontManager())) w.failed = true;
    UnloadPage(page);
    TextIndex().ForgetPageText(page);
  }
}

std::vector<int> ZODRedlineableDocument::GetPackagePages() const { return writer_ ? writer_->pages : std::vector<int>(); }

int ZODRedlineableDocument::EndPackage() {
  if (!writer_) return kPackageNotStarted;
  PackageWriter& w = *writer_;
  for (int page : w.pages) {
    if (!w.written[static_cast<size_t>(page)] && WritePackagePage(page) != kPackageOk) break;
  }
  if (!w.failed) RewriteLinksBurntSince();
  int result = w.failed ? kPackagePageFailed : kPackageOk;
  PackageIndex& index = w.summary.GetIndex();
  index.title = title_;
  index.sourceDocument = HoldsBurntFileName() ? burntFileName_ : GetFileName();
  index.sourceApplication = sourceApplication_;
  int pageSlots = 0;
  for (const auto& [page, number] : w.pageNumbers) pageSlots = std::max(pageSlots, number + 1);
  w.text.SetPageCount(pageSlots);
  if (result == kPackageOk) {
    const int options = index.compressed ? ZODTextIndex::kWriteCompressed : 0;
    if (w.text.Write(PackagePartPath(w.indexPath, kTextIndexName), options)) {
      index.textIndex = kTextIndexName;
      w.summary.AddFile(kTextIndexName);
    }
    if (!w.summary.WriteIndex(w.indexPath, &GetBookMarkTree(), &w.pageNumbers)) result = kPackageIndexFailed;
  }
  writer_.reset();
  return result;
}

bool ZODRedlineableDocument::HoldsBurntFileName() const {
  return burntFileNameOf_.GetLength() > 0 && burntFileNameOf_.Compare(GetFileName().GetData()) == 0;
}

void ZODRedlineableDocument::BurnIndexTexts() {
  const BurntWordSet& words = GetBurntWords();
  words.RemoveFrom(title_);
  words.RemoveFrom(sourceApplication_);
  if (!HoldsBurntFileName()) {
    burntFileNameOf_ = GetFileName();
    burntFileName_ = GetFileName();
  }
  words.RemoveFrom(burntFileName_);
}

void ZODRedlineableDocument::MarkBurnCheckpoint() {
  ZODDocument::MarkBurnCheckpoint();
  namesAtCheckpoint_ = {title_, sourceApplication_, burntFileName_, burntFileNameOf_};
}

void ZODRedlineableDocument::ReturnToBurnCheckpoint() {
  if (!HasBurnCheckpoint()) return;
  title_ = namesAtCheckpoint_.title;
  sourceApplication_ = namesAtCheckpoint_.sourceApplication;
  burntFileName_ = namesAtCheckpoint_.burntFileName;
  burntFileNameOf_ = namesAtCheckpoint_.burntFileNameOf;
  namesAtCheckpoint_ = {};
  ZODDocument::ReturnToBurnCheckpoint();
}

int ZODRedlineableDocument::ExportPackage(const DLString& indexPath, DLString& scratch,
                                          const std::vector<int>* pageList, const ZODLayerVisibilityTable* layerTable,
                                          int layeringMode, float fixedWidth, float fixedHeight, bool fixedSize,
                                          int packageOption) {
  const int begun = BeginPackage(indexPath, scratch, GetPageCount(), -1, false, pageList, layerTable, layeringMode,
                                 fixedWidth, fixedHeight, fixedSize, packageOption);
  return begun != kPackageOk ? begun : EndPackage();
}

}  // namespace OXU
