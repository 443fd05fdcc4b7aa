// The markup document in markup XML: the document file ("OXUMarkupDocument") and the stamp file
// ("OXUMarkupStamp") at the document level (version, library and driver information, images,
// pages); the pages and markups write and read their own elements.
#include <algorithm>
#include <functional>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/FileIO.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODMarkupBudget.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "markup/model/ZODRedlineRasterRecord.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/RedlineXmlValues.h"

namespace OXU {

namespace {

// Written as the xmlns of both file kinds. The reading code here does not compare it; acceptance
// rests on the version attributes alone.
constexpr const char16_t* kNamespace = u"http://www.oxu.example/markup/2.9";
// These three numbers have two roles: WriteVersion stamps them on each file, and IsAbove290 takes
// them as the newest version that ReadXml accepts. Raising one changes both at once.
constexpr int kFormatMajor = 2;
constexpr int kFormatMinor = 9;
constexpr int kFormatRevision = 0;
// The version of the library that writes the file.
constexpr int kLibraryVersion[4] = {4, 5, 0, 125};
// A file without "QIVInfo" was written by this one.
constexpr int kOldestLibraryVersion[4] = {1, 6, 0, 0};

// Warnings of markup files.
constexpr int kWarningBadPageList = 12;
constexpr int kWarningDocumentTooNew = 14;
constexpr int kWarningCannotWrite = 15;
constexpr int kWarningStampTooNew = 19;
constexpr int kWarningBadStamp = 20;
constexpr int kWarningAlreadyLoaded = 30;
// Engine event: a markup or an embedded image was added or changed.
constexpr int kMarkupChangedEvent = 29;

// Page indexes in a file are bounded by the base document's page count, or by this without one.
constexpr int kMaxPagesWithoutBase = 100000;

bool IsAbove290(int major, int minor, int revision) {
  if (major != kFormatMajor) return major > kFormatMajor;
  if (minor != kFormatMinor) return minor > kFormatMinor;
  return revision > kFormatRevision;
}

DLString RealText(double value) {
  DLString text;
  text.AppendRealInvariant(value);
  return text;
}

// A null text leaves the element's value alone: "QIVInfo" carries only the four numbers, while the
// driver elements hold the driver's name as their value.
void SetVersionAttributes(CXMLElement& element, const char16_t* text, const int version[4]) {
  if (text != nullptr) element.SetValue(text);
  const char16_t* names[4] = {u"v1", u"v2", u"v3", u"v4"};
  for (int i = 0; i < 4; ++i) element.SetAttribute(names[i], DLString(version[i]).GetData());
}

// All four parts are overwritten, whatever the caller had put in them.
void ReadVersionAttributes(const CXMLElement& element, int version[4]) {
  const char16_t* names[4] = {u"v1", u"v2", u"v3", u"v4"};
  for (int i = 0; i < 4; ++i) version[i] = element.GetAttributeValue(names[i]).ToInt();
}

// ReadLegacyUnitFix and ReadStamp look these attributes up by the same names, so a renamed one
// must change there too.
void SetRectAttributes(CXMLElement& element, double left, double bottom, double right, double top) {
  element.SetAttribute(u"left", RealText(left).GetData());
  element.SetAttribute(u"bottom", RealText(bottom).GetData());
  element.SetAttribute(u"right", RealText(right).GetData());
  element.SetAttribute(u"top", RealText(top).GetData());
}

bool WriteTreeFile(const CXMLTree& tree, const DLString& fileName) {
  System::FileIOStandard io;
  return tree.WriteFile(fileName.GetData(), CXMLFileAccess{&io, false, true});
}

// The version parts of "2.12.0.x": true when x is below the limit (at most, with `inclusive`).
bool IsVersion(const int version[4], int a, int b, int c, int limit, bool inclusive) {
  return version[0] == a && version[1] == b && version[2] == c &&
         (inclusive ? version[3] <= limit : version[3] < limit);
}

}  // namespace

void ZODRedlineDocument::WriteVersion(CXMLElement* root) {
  if (root == nullptr) return;
  root->SetAttribute(u"majorversion", DLString(kFormatMajor).GetData());
  root->SetAttribute(u"minorversion", DLString(kFormatMinor).GetData());
  root->SetAttribute(u"revision", DLString(kFormatRevision).GetData());
}

void ZODRedlineDocument::ReadVersion(const CXMLElement* root) {
  if (root == nullptr) return;
  SetVersion(root->GetAttributeValue(u"majorversion").ToInt(), root->GetAttributeValue(u"minorversion").ToInt(),
             root->GetAttributeValue(u"revision").ToInt(), true);
}

// --- Writing ---

void ZODRedlineDocument::WriteLibraryInfo(CXMLElement& root) const {
  CXMLElement& info = *root.AddChild(u"QIVInfo");
  SetVersionAttributes(info, nullptr, kLibraryVersion);
  // Without a base document there is no driver to describe, so the element ends with the library
  // version and ReadQIVInfo finds neither a driver nor a format version in it.
  if (baseDocument_ == nullptr) return;
  DLString driver, subDriver;
  int driverVersion[4] = {0, 0, 0, 0}, subDriverVersion[4] = {0, 0, 0, 0};
  baseDocument_->GetDriverInfo(driver, driverVersion, subDriver, subDriverVersion);
  // A driver without a name gets no element at all, so that a reader does not take four zeros for
  // its version.
  if (driver.GetLength() != 0) SetVersionAttributes(*info.AddChild(u"DriverInfo"), driver.GetData(), driverVersion);
  if (subDriver.GetLength() != 0)
    SetVersionAttributes(*info.AddChild(u"SubDriverInfo"), subDriver.GetData(), subDriverVersion);
  // The base document's format version wins. A negative answer falls back to driverFormatVersion_,
  // which reading a file sets, so a value that was read survives the next save. If both are
  // negative, the element is left out.
  const int basePageVersion = GetPageDriverFormatVersion(-1);
  const int version = basePageVersion >= 0 ? basePageVersion : driverFormatVersion_;
  if (version >= 0) info.AddChild(u"DriverFormatVersion", DLString(version).GetData());
}

void ZODRedlineDocument::WriteImageList(CXMLElement& root) const {
  // Only records that CollectUsedImageRecords reports are written, and no empty "ImageList" is
  // left behind when there are none.
  std::vector<ZODRedlineRasterRecord*> used;
  CollectUsedImageRecords(used);
  if (used.empty()) return;
  CXMLElement& list = *root.AddChild(u"ImageList");
  for (const ZODRedlineRasterRecord* record : used) record->WriteXml(list);
}

// The page map goes from the page number in the file to the page index in this document: an entry
// 0 -> 3 writes page 3 as page 0. A null map writes every page under its own index.
void ZODRedlineDocument::WriteXml(CXMLTree& tree, bool normalise, const PageMap* pageMap) {
  tree.SetName(u"OXUMarkupDocument");
  tree.SetAttribute(u"xmlns", kNamespace);
  WriteVersion(&tree);
  if (redactAllRasters_) tree.SetAttribute(u"redactallrasters", u"true");
  WriteLibraryInfo(tree);
  WriteImageList(tree);
  if (ownCategories_->GetCount() > 0) ownCategories_->WriteXml(*tree.AddChild(u"MeasureCategories"));
  const std::vector<GUID>* filter = GetExportGuidFilter();
  // With nothing to write the tree ends here without a "PageList". ReadPageList takes an absent
  // list as success, so such a file still loads.
  if (CountMatchingElements(0, false, false) <= 0) return;
  CXMLElement& list = *tree.AddChild(u"PageList");
  // Declared outside the branch because pageMap points to it during the whole loop below.
  PageMap identity;
  if (pageMap == nullptr) {
    for (int index = 0; index < GetPageCount(); ++index) identity[index] = index;
    pageMap = &identity;
  }
  for (const auto& [output, index] : *pageMap) {
    // A map from the caller may name pages that this document does not have; those entries are
    // skipped, as are pages without markups.
    if (!IsPageInRange(index)) continue;
    ZODRedlinePage& page = *pages_[index];
    if (page.CountElements(false) == 0) continue;
    CXMLElement& element = *list.AddChild(u"Page");
    element.SetAttribute(u"index", DLString(output).GetData());
    DLRect base;
    const RedlinePageExtents own = page.GetExtents();
    // The base document's rectangle is preferred and is asked for by the index in this document,
    // not by the output number. The page's own extents serve when that rectangle is unavailable or
    // has no area. If neither has an area, the page gets no rectangle.
    if (baseDocument_ != nullptr && baseDocument_->GetPageExtentsCopy(base, index) && base.GetWidth() > 0.0f &&
        base.GetHeight() > 0.0f) {
      SetRectAttributes(element, base.minX, base.minY, base.maxX, base.maxY);
    } else if (own.width > 0.0f && own.height > 0.0f) {
      SetRectAttributes(element, own.x, own.y, own.x + own.width, own.y + own.height);
    }
    const auto retarget = [&page](int target) {
      for (const std::unique_ptr<ZODRedlineAuthor>& author : page.GetAuthors()) author->SetChangemarkTargetPage(target);
    };
    // Page 3 written as page 0 has its changemark targets set to 0 while its elements are written
    // and to 3 again afterwards, so that the file holds the new number and the document in memory
    // its own.
    if (output != index) retarget(output);
    page.WriteXml(element, filter, normalise);
    if (output != index) retarget(index);
  }
}

// The tree is filled completely before the file is written, so an exception thrown by the callback
// comes before any output. Standard exceptions from either step count as a failed write and do not
// leave this method.
bool ZODRedlineDocument::WriteFileFrom(const DLString& fileName, const std::function<void(CXMLTree&)>& fill) {
  bool written = false;
  try {
    CXMLTree tree;
    fill(tree);
    written = WriteTreeFile(tree, fileName);
  } catch (const std::exception&) {
    written = false;
  }
  // A failed write warns and returns before modified_ is cleared, so the changes still count as
  // unsaved.
  if (!written) {
    DLString message;
    message.Format(u"Could not write to file: %s", fileName.GetData());
    GetWarningList().AddWarning(kWarningCannotWrite, message);
    return false;
  }
  modified_ = false;
  return true;
}

bool ZODRedlineDocument::Save(const DLString& fileName, bool normalise, const PageMap* pageMap) {
  // The comparison needs the old name, so it must run before fileName_ is assigned. Names that
  // differ only in case count as the same file. A first save, with no old name, and a save under
  // savingCopy_ do not reset the document.
  if (fileName_.GetLength() != 0 && !fileName_.EqualsNoCase(fileName.GetData()) && !savingCopy_) ResetForNewFile();
  CRedline_Save_LogEvent event(fileName.GetData());
  fileName_ = fileName;
  return WriteFileFrom(fileName, [&](CXMLTree& tree) { WriteXml(tree, normalise, pageMap); });
}

void ZODRedlineDocument::WriteStamp(CXMLElement& root) {
  root.SetName(u"OXUMarkupStamp");
  root.SetAttribute(u"xmlns", kNamespace);
  WriteVersion(&root);
  WriteLibraryInfo(root);
  WriteImageList(root);
  // Without a page the root ends here and holds no "Stamp" element.
  if (GetPageCount() == 0) return;
  // A stamp is made from the first page only, and from the markups of the current author that are
  // not hidden. Other pages and other authors do not reach the file.
  ZODRedlinePage& page = *pages_[0];
  const float scale = page.GetScaleToInches();
  CXMLElement& stamp = *root.AddChild(u"Stamp");
  stamp.SetAttribute(u"stamptoinches", RealText(scale).GetData());
  // The height in page units times the scale: 1100 units at 0.01 inches each give 11.
  stamp.SetAttribute(u"pageheightinches", RealText(page.GetExtents().height * scale).GetData());
  // The identity matrix: the elements' place is carried by the rectangle below and not by a
  // transform.
  stamp.AddChild(u"Matrix", u"1|0|0|1|0|0");
  // The elements are stored from the origin; where they stood is the stamp's rectangle.
  CStampElementCollection elements;
  std::vector<CRedlineElement*> visible;
  for (const std::unique_ptr<CRedlineElement>& element : page.FindOrAddAuthor(authorName_)->GetElements()) {
    if (element != nullptr && !element->IsHidden()) visible.push_back(element.get());
  }
  elements.CopyElementsFrom(visible, &page, false);
  DLRect bounds;
  bool started = false;
  elements.AccumulatePointBounds(bounds, started);
  // With no point to measure, the bounds become a zero rectangle, so the shift below is by 0 and
  // the attributes have defined values.
  if (!started) bounds = DLRect::FromBounds(0.0f, 0.0f, 0.0f, 0.0f);
  // Bounds of 100, 50 to 300, 150 shift the elements by -100 and -50, while the attributes written
  // below keep 100, 50, 300, 150. ReadStamp adds left and bottom again, which restores the place.
  // The bounds must therefore be taken before the move and not measured again after it.
  elements.MoveAll(-bounds.minX, -bounds.minY);
  elements.XmlWriteElements(stamp, nullptr);
  SetRectAttributes(stamp, bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
}

bool ZODRedlineDocument::WriteStampXml(const DLString& fileName) {
  return WriteFileFrom(fileName, [this](CXMLTree& tree) { WriteStamp(tree); });
}

// --- Reading ---

bool ZODRedlineDocument::IsAboveFormatVersion(int major, int minor, int revision) {
  return IsAbove290(major, minor, revision);
}

// Takes over the library and driver information and nothing else. The raster flag is a local that
// only satisfies the signature; its result is dropped.
void ZODRedlineDocument::ReadTemplateInfo(const CXMLElement& root) {
  bool rasterLoader = false;
  ReadQIVInfo(root, rasterLoader);
}

// rasterLoader goes both ways: the caller sets it, and this method can clear it but never turn it
// on.
void ZODRedlineDocument::ReadQIVInfo(const CXMLElement& root, bool& rasterLoader) {
  const CXMLElement* info = root.FindChild(u"QIVInfo");
  if (info == nullptr) {
    // The early return leaves the driver name and format version as they were; only the library
    // version gets a default.
    std::copy(kOldestLibraryVersion, kOldestLibraryVersion + 4, qivInfo_);
    return;
  }
  ReadVersionAttributes(*info, qivInfo_);
  if (const CXMLElement* driver = info->FindChild(u"DriverInfo")) {
    int version[4] = {0, 0, 0, 0};
    ReadVersionAttributes(*driver, version);
    SetDriverInfo(driver->GetValue(), version);
    // For files made with either of these two drivers the flag is cleared. ReadPageList later
    // hands it to each page through SetFitAllowed, so this must run before the pages are read.
    if (rasterLoader && (driver->GetValue().Find(u"VORLEN2DL") >= 0 || driver->GetValue().Find(u"EBBRIN2DL") >= 0))
      rasterLoader = false;
  }
  if (const CXMLElement* format = info->FindChild(u"DriverFormatVersion"))
    driverFormatVersion_ = format->GetValue().ToInt();
}

// Scales a page's markups by 2540 when the file comes from certain early Fennick2DL versions and
// its page width is below 1000. A file page 34 wide then measures 86360, and a markup at x = 10
// moves to 25400. Returns true only if the page was scaled. With `force`, used for the pages after
// a scaled first one, the base page's width is not asked and an absent rectangle is accepted.
bool ZODRedlineDocument::ReadLegacyUnitFix(ZODRedlinePage& page, const CXMLElement& pageElement, bool force) {
  if (baseDocument_ == nullptr || qivInfo_[0] != 2 || qivInfo_[1] > 13) return false;
  DLString baseDriver, subDriver;
  int baseVersion[4] = {0, 0, 0, 0}, subVersion[4] = {0, 0, 0, 0};
  baseDocument_->GetDriverInfo(baseDriver, baseVersion, subDriver, subVersion);
  if (baseDriver.Find(u"Fennick2DL") >= 0 && IsVersion(baseVersion, 2, 12, 0, 7, false)) return false;
  if (driverName_.Find(u"Fennick2DL") < 0) return false;
  if (!force) {
    float scale = 0.0f, width = 0.0f, height = 0.0f, cx = 0.0f, cy = 0.0f;
    baseDocument_->GetPageInfo(page.GetPageIndex(), scale, width, height, cx, cy);
    // A base page less than 1000 wide is in the same range as the file's small numbers, so there
    // is nothing to convert.
    if (width > 0.0f && width < 1000.0f) return false;
  }
  if (!IsVersion(driverVersion_, 2, 12, 0, 7, false) && !IsVersion(driverVersion_, 3, 0, 0, 2, true)) return false;
  const DLString& left = pageElement.GetAttributeValue(u"left");
  const DLString& bottom = pageElement.GetAttributeValue(u"bottom");
  const DLString& right = pageElement.GetAttributeValue(u"right");
  const DLString& top = pageElement.GetAttributeValue(u"top");
  if (!force && (left.GetLength() == 0 || bottom.GetLength() == 0 || right.GetLength() == 0 || top.GetLength() == 0))
    return false;
  const double width = std::abs(right.ToDouble() - left.ToDouble());
  // Force relaxes the test for a width of exactly 0 only: a forced page 5000 wide is still left as
  // it is.
  if (!((force && width == 0.0) || (width > 0.0 && width < 1000.0))) return false;
  DLMatrix scale;
  DLMatrix::BuildTransform(scale, 2540.0, 2540.0, 0.0, 0.0, 0.0);
  // The scale is set, baked into the markups and then replaced by a default matrix. Without the
  // last step the page would keep the factor in addition to the already scaled markups.
  page.SetMatrix(scale);
  page.BakeTransform(true);
  page.SetMatrix(DLMatrix());
  return true;
}

// Looks for content of the file that is already loaded. There are two kinds of true: a known
// measure category returns at once with `found` still empty, while known markups are all collected
// in `found`. ReadXml tells the two apart by that emptiness.
bool ZODRedlineDocument::FindAlreadyLoadedContent(const CXMLElement& root, std::vector<GUID>& found) const {
  if (host_ == nullptr) return false;
  if (const CXMLElement* categories = root.FindChild(u"MeasureCategories")) {
    for (int c = 0; c < categories->GetChildCount(); ++c) {
      GUID guid{};
      if (!RedlineXml::ReadGuid(categories->GetChild(c)->GetAttributeValue(u"guid"), guid)) continue;
      for (const ZODRedlineDocument* document : host_->GetRedlineDocuments())
        if (document->ownCategories_->Find(guid) != nullptr) return true;
    }
  }
  // A document that is not active is checked for categories only.
  if (!active_) return false;
  ZODRedlineElementManager* manager = host_->GetCreationOrderManager();
  const CXMLElement* pages = root.FindChild(u"PageList");
  bool any = false;
  for (int p = 0; manager != nullptr && pages != nullptr && p < pages->GetChildCount(); ++p) {
    const CXMLElement* authors = pages->GetChild(p)->FindChild(u"AuthorList");
    for (int a = 0; authors != nullptr && a < authors->GetChildCount(); ++a) {
      const CXMLElement* author = authors->GetChild(a);
      for (int m = 0; m < author->GetChildCount(); ++m) {
        const DLString& text = author->GetChild(m)->GetAttributeValue(u"guid");
        // A GUID has 32 hexadecimal digits, so a shorter text cannot be one and is not parsed.
        if (text.GetLength() < 32) continue;
        GUID guid{};
        if (!RedlineXml::ReadGuid(text, guid) || manager->FindByGuid(&guid) == nullptr) continue;
        found.push_back(guid);
        any = true;
      }
    }
  }
  return any;
}

bool ZODRedlineDocument::ReadImageList(const CXMLElement& list, const DLString& fileName) {
  // One budget serves the whole list, so each picture is charged to the same account.
  ZODMarkupBudget budget;
  for (int i = 0; i < list.GetChildCount(); ++i) {
    const CXMLElement* child = list.GetChild(i);
    if (child == nullptr || !child->GetName().EqualsNoCase(u"Image")) continue;
    // What the picture's text can hold once decoded, charged before it is decoded.
    if (!budget.ChargeImageBytes(static_cast<int64_t>(child->GetValue().GetLength()) * 3 / 4)) {
      // Four characters of encoded text hold three bytes: 4000 characters are charged as 3000. The
      // length is widened to 64 bits before the multiplication, so a huge text cannot overflow it.
      // A refusal ends the load, as ReadXml then returns before the categories and pages.
      budget.WarnRefused(fileName);
      return false;
    }
    ReadImage(*child);
  }
  return true;
}

void ZODRedlineDocument::ReadImage(const CXMLElement& image) {
  auto record = std::make_unique<ZODRedlineRasterRecord>();
  record->ReadXml(&image);
  // A non-null answer means the GUID already has a record; the one just read is dropped when the
  // method returns.
  if (AddRasterRecord(record->GetGuid(), false) != nullptr) return;
  images_.push_back(std::move(record));
  // The event carries the address of the GUID inside the stored record, so the record must be in
  // images_ first. The record is held by pointer, and later additions do not move it.
  if (CDLUICallback* callback = GetUICallback())
    callback->NotifyEvent(kMarkupChangedEvent, reinterpret_cast<intptr_t>(&images_.back()->GetGuid()));
}

bool ZODRedlineDocument::ReadStamp(const CXMLElement& root, const DLString& fileName, std::vector<GUID>* guids) {
  const CXMLElement* stamp = root.FindChild(u"Stamp");
  const CXMLElement* elements = stamp != nullptr ? stamp->FindChild(u"Elements") : nullptr;
  // Covers both an absent "Stamp" and a "Stamp" without "Elements".
  if (elements == nullptr) {
    GetWarningList().AddWarning(kWarningBadStamp, fileName);
    return false;
  }
  if (GetPageCount() < 1) SetPageCount(1);
  ZODRedlinePage* page = GetPage(0);
  ZODRedlineAuthor* author = page->FindOrAddAuthor(authorName_);
  if (author->XmlReadElements(*elements, page, guids, true, false)) {
    // Undoes the shift to the origin made by WriteStamp: elements stored from 0, 0 with left 100
    // and bottom 50 return to 100, 50.
    author->MoveAll(static_cast<float>(stamp->GetAttributeValue(u"left").ToDouble()),
                    static_cast<float>(stamp->GetAttributeValue(u"bottom").ToDouble()));
  }
  return true;
}

bool ZODRedlineDocument::ReadPageList(const CXMLElement& root, const DLString& fileName, bool rasterLoader,
                                      std::vector<GUID>* guids) {
  const CXMLElement* list = root.FindChild(u"PageList");
  if (list == nullptr || list->GetChildCount() == 0) return true;
  // The bound is checked before GetPage is called, so that an index from the file cannot ask for
  // an arbitrary number of pages.
  const int pageLimit = baseDocument_ != nullptr ? baseDocument_->GetPageCount() : kMaxPagesWithoutBase;
  bool unitFix = false;
  bool first = true;
  for (int i = 0; i < list->GetChildCount(); ++i) {
    const CXMLElement& element = *list->GetChild(i);
    // A foreign element ends the whole read, whereas a page with an index out of range is only
    // skipped with a warning.
    if (!element.GetName().EqualsNoCase(u"Page")) {
      GetWarningList().AddWarning(kWarningBadPageList, fileName);
      return false;
    }
    // An index outside the base document (or beyond any sane count) is no page of it.
    const int64_t index = static_cast<int64_t>(element.GetAttributeValue(u"index").ToInt()) + pageOffset_;
    // The sum is made in 64 bits, so a large index plus the offset cannot wrap into the valid
    // range. Index 5 with offset 10 is page 15, which a base document of 12 pages rejects.
    if (index < 0 || index >= pageLimit) {
      GetWarningList().AddWarning(kWarningBadPageList, fileName);
      continue;
    }
    ZODRedlinePage* page = GetPage(static_cast<int>(index));
    page->SetFitAllowed(rasterLoader);
    page->SetTargetPageOffset(pageOffset_);
    const bool read = page->ReadXml(element, guids);
    // The offset applies only while this page's markups are read. It is reset before the result is
    // looked at, so a failed read does not leave it set.
    page->SetTargetPageOffset(0);
    // The first page within range decides for the file: if it was scaled, the later ones are
    // scaled with force, as their own rectangles may be absent.
    if (first) {
      unitFix = ReadLegacyUnitFix(*page, element, false);
      first = false;
    } else if (unitFix) {
      ReadLegacyUnitFix(*page, element, true);
    }
    if (!read) return false;
  }
  return true;
}

bool ZODRedlineDocument::ReadXml(const CXMLElement& root, const DLString& fileName, bool rasterLoader, bool stamp,
                                 std::vector<GUID>* guids) {
  // The value for a file that names no driver format version; ReadQIVInfo overwrites it when the
  // element is there.
  driverFormatVersion_ = 1;
  ReadVersion(&root);
  // Tested before images, categories or pages are read, so a file that is too new adds none of
  // them.
  if (IsAbove290(majorVersion_, minorVersion_, revision_)) {
    GetWarningList().AddWarning(stamp ? kWarningStampTooNew : kWarningDocumentTooNew, fileName);
    return false;
  }
  std::vector<GUID> loaded;
  if (FindAlreadyLoadedContent(root, loaded)) {
    // Markups that are already loaded do not by themselves stop an active document. It is a clash
    // when `loaded` is empty (a known measure category), when the document is not active, or when
    // one of the markups belongs to an embedded document.
    bool clash = !active_ || loaded.empty() || host_ == nullptr;
    for (const GUID& guid : loaded) {
      CRedlineElement* element = host_ != nullptr ? host_->FindElementByGuid(&guid) : nullptr;
      const ZODRedlineDocument* owner = element != nullptr ? element->GetRedlineDocument() : nullptr;
      if (owner != nullptr && owner->IsEmbedded()) clash = true;
    }
    if (clash) {
      GetWarningList().AddWarning(kWarningAlreadyLoaded, fileName);
      return false;
    }
  }
  redactAllRasters_ = root.GetAttributeValue(u"redactallrasters").ToBool();
  // Must come before the page list: ReadLegacyUnitFix relies on the library and driver versions
  // read here, and the raster flag may be cleared.
  ReadQIVInfo(root, rasterLoader);
  if (const CXMLElement* images = root.FindChild(u"ImageList")) {
    if (!ReadImageList(*images, fileName)) return false;
  }
  if (const CXMLElement* categories = root.FindChild(u"MeasureCategories"))
    ownCategories_->ReadXml(*categories, active_, fileName);
  if (stamp) return ReadStamp(root, fileName, guids);
  const bool result = ReadPageList(root, fileName, rasterLoader, guids);
  if (result && active_) {
    for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
      // The author is found or added before the loop starts, because adding one while walking the
      // page's authors could invalidate the iteration.
      ZODRedlineAuthor* own = page->FindOrAddAuthor(authorName_);
      for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) own->TakeMeasurementsFrom(*author);
    }
  }
  return result;
}

}  // namespace OXU
