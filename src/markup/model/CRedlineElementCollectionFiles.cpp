// The element collection's file loops: markup XML in and out, records of the older text
// format in, and DXF out. Each markup a reader makes is framed by a "RedlineElement_Create"
// log event; ids stored in files move the collection's id counter past them.
#include <algorithm>
#include <cmath>

#include "foundation/WarningList.h"
#include "foundation/XMLElement.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

// A "CLOUD" narrower than this (in legacy units) in either direction was a polyline.
constexpr double kNarrowestLegacyCloud = 0.0358;
constexpr int kWarningUnreadableMarkup = 14;

// Files before 2.4 wrote arrow lines as lines with an arrow flag.
bool IsOldArrowLine(const CXMLElement& element) {
  const DLString& first = element.GetAttributeValue(u"hasarrow1");
  const DLString& second = element.GetAttributeValue(u"hasarrow2");
  if (first.EqualsNoCase(u"true") || second.EqualsNoCase(u"true")) return true;
  const CXMLElement* child = element.FindChild(u"HasArrow");
  return child != nullptr && child->GetValue().EqualsNoCase(u"true");
}

// The stored "id" of a markup, when the file gives a usable one.
void ReadStoredId(const CXMLElement& record, CRedlineElement& element) {
  DLString text;
  if (!record.QueryAttributeValue(u"id", text) || text.GetLength() == 0) return;
  const int id = text.ToInt();
  if (id >= 0) element.SetSequenceId(id);
}

// Warning 14 (markup page data unreadable) with the markup file's name.
void ReportUnreadableMarkup(const ZODRedlinePage* page) {
  const ZODRedlineDocument* document = page != nullptr ? page->GetRedlineDocument() : nullptr;
  GetWarningList().AddWarning(kWarningUnreadableMarkup, document != nullptr ? document->GetFileName() : DLString());
}

bool InFilter(const std::vector<GUID>& filter, const GUID& guid) {
  return std::any_of(filter.begin(), filter.end(), [&guid](const GUID& g) { return System::SameGuid(g, guid); });
}

}  // namespace

int32_t CRedlineElementCollection::ElementTypeFromXmlName(const ZODRedlinePage* page, const CXMLElement* element,
                                                          RedlineXml::Identity* identity) {
  if (element == nullptr) return 0;
  int32_t type = RedlineTypeFromXmlName(element->GetName());
  const ZODRedlineDocument* document = page != nullptr ? page->GetRedlineDocument() : nullptr;
  int major = 0, minor = 0, revision = 0;
  if (type == kRedlineLine && document != nullptr && document->GetVersion(major, minor, revision) &&
      (major < 2 || (major == 2 && minor <= 3)) && IsOldArrowLine(*element)) {
    type = kRedlineArrowLine;
  }
  if (type != 0 && identity != nullptr)
    *identity = RedlineXml::ReadIdentity(*element, document != nullptr && document->GetRegenerateGuids());
  return type;
}

bool CRedlineElementCollection::XmlReadElements(const CXMLElement& parent, ZODRedlinePage* page,
                                                std::vector<GUID>* guidsOut, bool keepGuids, bool asNew) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    const CXMLElement* child = parent.GetChild(i);
    // Embedded images belong to the document's image records, not to an author.
    if (child == nullptr || child->GetName().EqualsNoCase(u"Image")) continue;
    RedlineXml::Identity identity;
    const int32_t type = ElementTypeFromXmlName(page, child, &identity);
    if (type == 0) return false;
    CRedlineElement_Create_LogEvent event;
    CRedlineElement* element = CreateElement(type, nullptr, page, keepGuids ? &identity.guid : nullptr,
                                             asNew ? 0 : identity.creationTime, asNew ? 0 : identity.time, asNew);
    if (element == nullptr) return false;
    // A markup that cannot be read whole (a picture whose record the file lacks, say) keeps
    // what was read of it, and the markups after it are read: stopping here would lose them
    // all at the next save.
    if (!element->XmlRead(*child)) ReportUnreadableMarkup(page);
    element->BindMeasureCategory(page != nullptr ? page->GetRedlineDocument() : nullptr);
    ReadStoredId(*child, *element);
    NoteElementId(*element);
    LogCreatedElement(element);
    if (page != nullptr && page->GetTargetPageOffset() > 0)
      element->SetViewPage(element->GetViewPage() + page->GetTargetPageOffset());
    if (guidsOut != nullptr) guidsOut->push_back(element->GetGuid());
  }
  return true;
}

bool CRedlineElementCollection::ReadXmlElementList(const std::vector<const CXMLElement*>& records,
                                                   ZODRedlinePage* page, CRedlineElement* existing, const GUID* guid) {
  bool any = false;
  for (const CXMLElement* record : records) {
    if (record == nullptr || page == nullptr || page->GetRedlineDocument() == nullptr) continue;
    if (record->GetName().EqualsNoCase(u"Image")) continue;
    RedlineXml::Identity identity;
    const int32_t type = ElementTypeFromXmlName(page, record, &identity);
    if (type == 0) continue;
    CRedlineElement* element = existing;
    if (element != nullptr) {
      element->Reset();
      element->XmlRead(*record);
    } else {
      CRedlineElement_Create_LogEvent event;
      element = CreateElement(type, nullptr, page, &identity.guid, identity.creationTime, identity.time, false);
      if (element == nullptr) continue;
      element->XmlRead(*record);
      ReadStoredId(*record, *element);
      NoteElementId(*element);
      LogCreatedElement(element);
    }
    element->SetGuid(guid);
    any = true;
  }
  return any;
}

bool CRedlineElementCollection::ReadMrkElement(ILegacyMarkupRecord& record, int flavour, ZODRedlinePage* page,
                                               std::vector<GUID>* guidsOut) {
  int32_t type = RedlineTypeFromLegacyKeyword(record.GetKeyword());
  if (type == kRedlineCloud) {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (record.ReadReals(u"EXT", &x1, &y1, &x2, &y2, false) &&
        std::min(std::abs(x2 - x1), std::abs(y2 - y1)) < kNarrowestLegacyCloud) {
      type = kRedlinePolyline;
    }
  }
  if (type == 0) return false;
  CRedlineElement_Create_LogEvent event;
  CRedlineElement* element = CreateElement(type, nullptr, page, nullptr, 0, 0, false);
  if (element == nullptr) return false;
  const bool read = element->ReadMrk(record, flavour);
  NoteElementId(*element);
  LogCreatedElement(element);
  if (guidsOut != nullptr) guidsOut->push_back(element->GetGuid());
  return read;
}

void CRedlineElementCollection::XmlWriteElements(CXMLElement& parent, const std::vector<GUID>* guidFilter) const {
  CXMLElement& container = GetXmlContainer(parent);
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || element->IsHidden()) continue;
    if (guidFilter != nullptr && !InFilter(*guidFilter, element->GetGuid())) continue;
    element->XmlWrite(container);
  }
}

void CRedlineElementCollection::WriteDxf(OXU_FILE* file, const DLString& layerPrefix) const {
  DLString layer(layerPrefix);
  if (layer.GetLength() != 0) layer += u"-";
  layer += GetName();
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr && !element->IsDeleted()) element->WriteDxf(file, layer);
  }
}

}  // namespace OXU
