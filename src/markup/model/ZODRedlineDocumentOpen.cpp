// Opening markup files of every kind into a markup document: the dispatch by detected kind, the
// XML opener, the importers of foreign formats, the merge of another file, and the test the
// control runs before it opens a file.
#include <cmath>
#include <new>
#include <string>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/FileIO.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/SystemFiles.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/MarkupFileFormat.h"
#include "markup/model/ZODMarkupBudget.h"
#include "markup/model/ZODMarkupXmlGuard.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineRasterRecord.h"

namespace OXU {

namespace {

constexpr int kWarningUnknownFormat = 11;
constexpr int kWarningBadDocument = 12;
constexpr int kWarningBadStamp = 20;
constexpr int kWarningNothingMerged = 30;
// Engine event: the set or content of markup documents changed.
constexpr int kMarkupDocumentsChangedEvent = 32;

// The "type" the open event logs for a kind; null for kinds that log none.
const char16_t* LogTypeOf(int kind) {
  switch (kind) {
    case kMarkupFileXmlDocument: return u"modern";
    case kMarkupFileLegacy: return u"mrk33";
    case kMarkupFileXmlStamp: return u"stamp";
    case kMarkupFileAV: return u"cimmetry";
    case kMarkupFileLegacy31: return u"mrk31";
    default: return nullptr;
  }
}

// Parses the file within the markup budget: a file past it ends its reading at the element that
// passed a limit, and is refused with the budget's warning.
bool ReadTree(CXMLTree& tree, const DLString& fileName, ZODMarkupBudget& budget) {
  // The guard works on the caller's budget, so the caller can still ask it after a failure whether
  // a limit was the cause.
  ZODMarkupXmlGuard guard(budget);
  bool read = false;
  if (IsVirtualFileName(fileName.GetData())) {
    System::FileIOBuffered io;
    read = tree.ReadFile(fileName.GetData(), CXMLFileAccess{&io, false, true, &guard});
  } else {
    System::FileIOStandard io;
    read = tree.ReadFile(fileName.GetData(), CXMLFileAccess{&io, false, true, &guard});
  }
  // The budget outranks the parser's result: a refused file returns false whatever ReadFile said.
  // The tree keeps the part read so far, which ReadVersionFromFile relies on.
  if (!budget.IsRefused()) return read;
  budget.WarnRefused(fileName);
  return false;
}

// A new temporary file name for an importer's output; empty when none can be made.
DLString NewConvertedFileName() {
  char16_t buffer[1024] = {};
  return System::CreateTempFile(u"xrl", buffer, 1024) ? DLString(buffer) : DLString();
}

// Beside the foreign file, so that a save does not overwrite it: "<folder><title>_Converted.xrl".
DLString ConvertedName(const DLString& foreign) {
  DLString path(foreign);
  DLString name(path.GetFolder());
  name += path.GetFileTitle();
  name += u"_Converted.xrl";
  return name;
}

bool EndsWithNoCase(const DLString& text, const char16_t* tail) {
  // fake
  const int length = static_cast<int>(std::char_traits<char16_t>::length(tail));
  return text.GetLength() >= length && DLString(text.GetData() + text.GetLength() - length).EqualsNoCase(tail);
}

}  // namespace

// The name goes in and out: the importers replace it with the name of the converted file. The page
// offset is in force only during the reading and returns to zero afterwards.
bool ZODRedlineDocument::Open(DLString& fileName, int pageOffset) {
  pageOffset_ = pageOffset;
  CRedline_Open_LogEvent event(fileName.GetData());
  // Set before the reading, so that it is known meanwhile, and set again on success because an
  // importer may have changed the name.
  fileName_ = fileName;
  const int kind = DetectMarkupFileFormat(fileName.GetData());
  if (const char16_t* type = LogTypeOf(kind)) LogType(type);
  bool opened = false;
  try {
    switch (kind) {
      case kMarkupFileXmlDocument: opened = OpenXmlFile(fileName, false); break;
      // Both older text formats share one reader. The flavour, 2 here and 1 for the mrk31 kind, is
      // handed on to each page's ReadLegacy.
      case kMarkupFileLegacy: opened = OpenLegacyFile(fileName, 2); break;
      case kMarkupFileXmlStamp: opened = OpenXmlFile(fileName, true); break;
      case kMarkupFileAV: opened = ImportAVMarkupFile(fileName); break;
      case kMarkupFileLegacy31: opened = OpenLegacyFile(fileName, 1); break;
      case kMarkupFileXfdf: opened = ImportXFDFMarkupFile(fileName); break;
      case kMarkupFileVO: opened = ImportVOMarkupFile(fileName); break;
      default: GetWarningList().AddWarning(kWarningUnknownFormat, fileName); break;
    }
  } catch (const std::bad_alloc&) {
    // A file within the budget may still need more memory than there is: it is not read.
    DLString message;
    message.Format(u"Not enough memory to read the markup file: %s", fileName.GetData());
    GetWarningList().AddWarning(kWarningBadDocument, message);
    opened = false;
  }
  if (opened) fileName_ = fileName;
  pageOffset_ = 0;
  // Asked only after the reading, since the redactions are applied to pages that are already
  // loaded.
  if (GetRedactionsApplied()) {
    LogImplementRedactionsOnOpen();
    ApplyRedactionsToLoadedPages();
  }
  // Sent last, when the file name, the offset and the redactions are settled, and only for a file
  // that was opened.
  if (opened) {
    if (CDLUICallback* callback = GetUICallback()) callback->NotifyEvent(kMarkupDocumentsChangedEvent, 0);
  }
  return opened;
}

// Each call starts a fresh budget, so limits count per file. The caller sees only true or false;
// the warning for a refused file has then already been added.
bool ZODRedlineDocument::ReadXmlFileTree(CXMLTree& tree, const DLString& fileName) {
  ZODMarkupBudget budget;
  return ReadTree(tree, fileName, budget);
}

bool ZODRedlineDocument::OpenXmlFile(const DLString& fileName, bool stamp) {
  bool rasterLoader = false;
  if (baseDocument_ != nullptr) {
    // The text of page 0 names the loader that read the base document. Either of the two loaders
    // sets the flag, which is passed to ReadXml; without a base document it stays false.
    const DLString info = baseDocument_->GetPageInfoText(0);
    rasterLoader = info.Find(u"Loader Version Info:VORLEN2DL") >= 0 || info.Find(u"Loader Version Info:EBBRIN2DL") >= 0;
  }
  CXMLTree tree;
  ZODMarkupBudget budget;
  if (!ReadTree(tree, fileName, budget)) {
    // ReadTree has already warned about a refused file, so a second warning is added only for
    // other failures.
    if (!budget.IsRefused()) GetWarningList().AddWarning(stamp ? kWarningBadStamp : kWarningBadDocument, fileName);
    return false;
  }
  return ReadXml(tree, fileName, rasterLoader, stamp, nullptr);
}

// The temporary file is removed whether the reading succeeded or not, so it can be read only once.
// ReadXml gets the temporary name, which is why the importers set the lasting name themselves
// afterwards.
bool ZODRedlineDocument::ReadConvertedFile(const DLString& convertedName) {
  CXMLTree tree;
  ZODMarkupBudget budget;
  const bool read = ReadTree(tree, convertedName, budget) && ReadXml(tree, convertedName, false, false, nullptr);
  VFileRemove(convertedName.GetData());
  return read;
}

bool ZODRedlineDocument::ImportAVMarkupFile(DLString& fileName) {
  // A base document is required here, unlike in the other two importers, because the converter is
  // given its source name, page count and page extents.
  if (owner_ == nullptr || baseDocument_ == nullptr) return false;
  const int count = baseDocument_->GetPageCount();
  DLString source = baseDocument_->GetSourceFileName();
  const bool designWeb = EndsWithNoCase(source, u".dwf");
  const bool drawing = EndsWithNoCase(source, u".dwg");
  // Four values per page, in the order minX, minY, maxX, maxY: page 2 fills places 8 to 11. A page
  // without extents keeps its zeros, so later pages do not shift.
  std::vector<double> extents(static_cast<size_t>(count) * 4, 0.0);
  for (int page = 0; page < count; ++page) {
    DLRect rect;
    // The page is loaded before its extents are asked for.
    baseDocument_->LoadPage(page);
    if (!baseDocument_->GetPageExtentsCopy(rect, page)) continue;
    // For DWF sources each page, and for DWG sources the first page only, is measured by its
    // content instead of its page extents.
    if (designWeb || (drawing && page == 0)) baseDocument_->GetPageContentExtents(page, rect);
    const double values[4] = {rect.minX, rect.minY, rect.maxX, rect.maxY};
    std::copy(values, values + 4, extents.begin() + page * 4);
  }
  const DLString converted = NewConvertedFileName();
  if (converted.GetLength() == 0) return false;
  if (!owner_->ImportAVMarkup(source.GetData(), fileName.GetData(), count, extents.data(), converted.GetData())) {
    // ReadConvertedFile, which otherwise removes the temporary file, is not reached on this path,
    // so it is removed here.
    VFileRemove(converted.GetData());
    return false;
  }
  if (!ReadConvertedFile(converted)) return false;
  // Changed only after the converted file was read, so a failed import leaves the caller's name
  // alone. Open then stores the new name as the document's own.
  fileName = ConvertedName(fileName);
  return true;
}

bool ZODRedlineDocument::ImportVOMarkupFile(DLString& fileName) {
  if (owner_ == nullptr) return false;
  const DLString converted = NewConvertedFileName();
  if (converted.GetLength() == 0) return false;
  bool isDrawing = false;
  std::vector<DLRect> pages;
  if (baseDocument_ != nullptr) {
    DLString source = baseDocument_->GetSourceFileName();
    source.MakeLower();
    isDrawing = source.Find(u"dwg") >= 0 || source.Find(u"dxf") >= 0;
    // Page sizes are collected for drawings only. For other sources, or without a base document,
    // the converter gets an empty list and isDrawing false. Each page adds exactly one entry, so
    // list positions match page indexes.
    for (int page = 0; isDrawing && page < baseDocument_->GetPageCount(); ++page) {
      baseDocument_->LoadPage(page);
      DLRect rect;
      // A page of unknown size is the default letter page, in inches.
      if (!baseDocument_->GetPageExtentsCopy(rect, page)) rect = DLRect::FromBounds(0.0f, 0.0f, 8.5f, 11.0f);
      pages.push_back(rect);
    }
  }
  if (!owner_->ImportVOMarkup(fileName.GetData(), converted.GetData(), isDrawing, pages)) {
    VFileRemove(converted.GetData());
    return false;
  }
  if (!ReadConvertedFile(converted)) return false;
  fileName = ConvertedName(fileName);
  return true;
}

bool ZODRedlineDocument::ImportXFDFMarkupFile(DLString& fileName) {
  // Only the owner is needed, as it does the conversion; no page data of the base document goes
  // into it.
  if (owner_ == nullptr) return false;
  const DLString converted = NewConvertedFileName();
  if (converted.GetLength() == 0) return false;
  if (!owner_->ImportXFDFMarkup(fileName.GetData(), converted.GetData())) {
    VFileRemove(converted.GetData());
    return false;
  }
  if (!ReadConvertedFile(converted)) return false;
  fileName = ConvertedName(fileName);
  return true;
}

// The file is opened in a scratch document on the stack, and its images, measure categories and
// pages are then merged into this one. The result is true if at least one page received something.
bool ZODRedlineDocument::MergeMarkupFile(const DLString& fileName, int firstPage) {
  if (!active_ || host_ == nullptr) return false;
  SetPageCount(firstPage);
  ZODRedlineDocument scratch;
  // Owner, base document and host must be set before Open: the importers fail without an owner,
  // and one of them also without a base document.
  scratch.SetOwner(owner_);
  scratch.SetBaseDocument(baseDocument_);
  scratch.SetMarkupHost(host_);
  // The host now knows a document that lives on this stack, so each way out from here must detach
  // it before returning.
  host_->AttachReviewDocument(&scratch);
  scratch.SetAuthorName(authorName_);
  DLString name(fileName);
  if (!scratch.Open(name, firstPage)) {
    host_->DetachRedlineDocument(&scratch);
    return false;
  }
  for (int index = 0; index < scratch.GetImageRecordCount(); ++index) AppendImageRecord(scratch.DetachImageRecord(index));
  scratch.DeleteImageRecords();
  ownCategories_->TakeOver(*scratch.ownCategories_);
  bool merged = false;
  bool onlyReplies = false;
  // A negative first page starts at page 0. Otherwise the file's pages sit at their offset: with a
  // first page of 5 and a scratch count of 8, pages 5, 6 and 7 are merged into the same indexes
  // here.
  for (int index = firstPage < 0 ? 0 : firstPage; index < scratch.GetPageCount(); ++index) {
    ZODRedlinePage* page = scratch.GetPage(index);
    if (scratch.PageHasVisibleMarkups(index)) {
      scratch.CheckCompatibility(index, true);
      // MergeFrom stands first in the expression on purpose of order: the other way round, the
      // short circuit would skip each page after the first one merged.
      merged = GetPage(index)->MergeFrom(*page, false, DLString()) || merged;
    } else if (page->CountElements(true) > 0) {
      onlyReplies = true;
    }
  }
  // Pages that have elements but no visible markups are worth a warning only when nothing at all
  // was merged; beside a merged page they pass silently.
  if (!merged && onlyReplies) GetWarningList().AddWarning(kWarningNothingMerged, fileName);
  host_->DetachRedlineDocument(&scratch);
  return merged;
}

// The first page of the source among the host's pages serves as the offset at which the file's
// pages are placed.
bool ZODRedlineDocument::MergeMarkupFileForSource(const DLString& fileName, const DLString& sourceName) {
  if (!active_ || host_ == nullptr) return false;
  return MergeMarkupFile(fileName, host_->FindSourceFirstPage(sourceName));
}

// Tests a file without reading its markups into the document and returns one code. The checks run
// in order, so a file that is too new is reported as such before its page sizes are compared.
int ZODRedlineDocument::ReadVersionFromFile(const DLString& fileName, ZODRedlineableDocument* base) {
  constexpr int kOk = 1, kXmlOfNoKind = 11, kUnreadable = 12, kTooNew = 14, kPagesDiffer = 36;
  if (fileName.GetLength() == 0) return kUnreadable;
  const int kind = DetectMarkupFileFormat(fileName.GetData());
  CXMLTree tree;
  // A file past the budget keeps what was read before the limit, its root and version; the
  // opening that follows tells of the limit.
  bool parsed = false;
  {
    // Warnings are muted within this block only, since this is just a test. The tree is declared
    // outside, because its root attributes are needed afterwards.
    DLDiscardedWarnings quiet;
    ZODMarkupBudget budget;
    parsed = ReadTree(tree, fileName, budget);
  }
  if (kind == kMarkupFileUnknown) return parsed ? kXmlOfNoKind : kUnreadable;
  if (kind == kMarkupFileXmlDocument || kind == kMarkupFileXmlStamp) {
    const int major = tree.GetAttributeValue(u"majorversion").ToInt();
    const int minor = tree.GetAttributeValue(u"minorversion").ToInt();
    const int revision = tree.GetAttributeValue(u"revision").ToInt();
    // The newest version accepted is 2.9 revision 0. So 1.12 and 2.9.0 pass, while 2.9.1, 2.10.0
    // and 3.0.0 are too new.
    if (major > 2 || (major == 2 && (minor > 9 || (minor == 9 && revision > 0)))) return kTooNew;
  }
  // A tree that was not read whole (damaged, or past the budget) has no page to compare: the
  // opening that follows tells what is wrong with the file.
  if (kind == kMarkupFileXmlDocument && parsed && !PageExtentsMatch(&tree, base)) return kPagesDiffer;
  // Files of the older text formats and foreign formats arrive here with neither version nor page
  // size checked, and stamps with only the version checked.
  return kOk;
}

// Compares the first page in the list only, against the base page named by its index attribute.
// Without a base document the answer is false, which ReadVersionFromFile reports as differing
// pages.
bool ZODRedlineDocument::PageExtentsMatch(const CXMLElement* root, ZODRedlineableDocument* base) {
  if (root == nullptr || base == nullptr || !root->GetName().EqualsNoCase(u"OXUMarkupDocument")) return false;
  const CXMLElement* list = root->FindChild(u"PageList");
  const CXMLElement* page = list != nullptr && list->GetChildCount() > 0 ? list->GetChild(0) : nullptr;
  // A document that lists no page has nothing to contradict the base document, so it counts as
  // matching.
  if (page == nullptr || !page->GetName().EqualsNoCase(u"Page")) return true;
  const DLRect* extents = base->GetPageExtentsRef(page->GetAttributeValue(u"index").ToInt());
  if (extents == nullptr) return false;
  // One percent of the page width serves for all four edges, heights included. On a page 8.5 wide
  // the tolerance is 0.085: an edge off by 0.08 passes, one off by 0.09 does not.
  const double tolerance = 0.01 * extents->GetWidth();
  const auto near = [tolerance](double a, double b) { return std::abs(a - b) < tolerance; };
  // The y axis points up, so the top edge is compared with maxY and the bottom edge with minY.
  return near(page->GetAttributeValue(u"left").ToDouble(), extents->minX) &&
         near(page->GetAttributeValue(u"right").ToDouble(), extents->maxX) &&
         near(page->GetAttributeValue(u"top").ToDouble(), extents->maxY) &&
         near(page->GetAttributeValue(u"bottom").ToDouble(), extents->minY);
}

}  // namespace OXU
