// The automation members that count and list markups for the host: by type and page list, by a
// filter of types and states, and whether a markup file fits the open document's pages.
#include <list>
#include <vector>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "markup/model/RedlineXmlValues.h"

namespace OXU {

namespace {

constexpr const char16_t* kListSeparator = u"<|>";
// An option document of the host holds a handful of settings; a longer text is not read.
constexpr int kLargestOptionText = 1 << 20;
// The markup file's pages do not lie on the document's.
constexpr int kExtentsDiffer = 36;
// Markup type ids are small numbers; a list naming more numbers than this is not read.
constexpr int kLargestTypeId = 255;
constexpr int64_t kLargestListedNumbers = 1 << 16;

// The numbers of a list of ranges between the bounds, in the order given; none when the list
// would name more than a host's list can mean.
std::list<int> ListedNumbers(const DLString& text, int min, int max) {
  std::list<int> numbers;
  if (text.CountNumberRanges(min, max) <= kLargestListedNumbers)
    text.ParseNumberRanges(numbers, false, false, min, max, nullptr);
  return numbers;
}

// The options of a small XML document: each child of the root by name, without regard to case.
class HostOptions {
 public:
  explicit HostOptions(BSTR text) {
    if (SysStringLen(text) <= kLargestOptionText) read_ = tree_.ReadString(FromBstr(text));
  }
  // The option's text; null when the document has no such option.
  const DLString* Find(const char16_t* name) const {
    if (!read_) return nullptr;
    for (int i = 0; i < tree_.GetChildCount(); ++i) {
      const CXMLElement* child = tree_.GetChild(i);
      if (child != nullptr && child->GetName().EqualsNoCase(name)) return &child->GetValue();
    }
    return nullptr;
  }
  // "true" or "1" switches an option on, "false" or "0" off; anything else keeps the default.
  bool Flag(const char16_t* name, bool otherwise) const {
    const DLString* value = Find(name);
    if (value == nullptr) return otherwise;
    if (value->EqualsNoCase(u"true") || value->Compare(u"1") == 0) return true;
    if (value->EqualsNoCase(u"false") || value->Compare(u"0") == 0) return false;
    return otherwise;
  }

 private:
  CXMLTree tree_;
  bool read_ = false;
};

DLString JoinIds(const std::vector<GUID>& ids) {
  DLString list;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) list += kListSeparator;
    list += RedlineXml::GuidText(ids[i]);
  }
  return list;
}

}  // namespace

HRESULT COrlixXView::GetMarkupEntityCount(INT markupEntityType, LONG bCountEditableOnly, LONG bCountBurnedIntoCSFOnly,
                                          INT* pVal) {
  if (pVal == nullptr) return S_OK;
  *pVal = 0;
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr) return S_OK;
  *pVal = markupEntityType == 0
              ? document->CountAllMarkups(bCountEditableOnly != 0, bCountBurnedIntoCSFOnly != 0)
              : document->CountMarkups(markupEntityType, bCountEditableOnly != 0, bCountBurnedIntoCSFOnly != 0);
  return S_OK;
}

// The ids of every markup document's markups of the type, page by page in the order of the
// page list (bounded by the document's pages), or over all pages without one.
HRESULT COrlixXView::GetMarkupEntityList(INT markupEntityType, BSTR MetaDataString, BSTR* GuidList) {
  Answer(DLString(), GuidList);
  const HostOptions options(MetaDataString);
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr) return S_OK;
  const bool copyableOnly = options.Flag(u"CopyableOnly", false);
  const bool selectedOnly = options.Flag(u"SelectedOnly", false);
  const bool skipDeleted = options.Flag(u"SkipDeleted", true);
  const auto collect = [&](bool onePage, int page, std::vector<GUID>& ids) {
    for (const ZODRedlineDocument* layer : document->GetMarkupHost().GetRedlineDocuments())
      layer->CollectElementGuids(markupEntityType, ids, selectedOnly, copyableOnly, skipDeleted, onePage, page);
  };
  std::vector<GUID> ids;
  const DLString* pageList = options.Find(u"PageList");
  if (pageList != nullptr && pageList->GetLength() > 0 && pageList->Compare(u"-1") != 0) {
    for (int page : ListedNumbers(*pageList, 1, document->GetPageCount())) collect(true, page - 1, ids);
  } else {
    collect(false, -1, ids);
  }
  return Answer(JoinIds(ids), GuidList);
}

// The ids of the markups a filter of types and states accepts, in creation order or, asked
// for, in position order; deleted markups only when the filter includes them.
HRESULT COrlixXView::GetMarkupEntityListEx(BSTR Filter, BSTR* GuidList) {
  Answer(DLString(), GuidList);
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr) return S_OK;
  ZODRedlineMarkupHost& host = document->GetMarkupHost();
  if (host.GetCreationOrderManager()->CountLiveElements() == 0) return S_OK;
  ZODRedlineElementFilter filter;
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  const HostOptions options(Filter);
  if (const DLString* types = options.Find(u"ElementTypes")) {
    const std::list<int> listed = ListedNumbers(*types, 0, kLargestTypeId);
    filter.AddElementTypes(std::set<int32_t>(listed.begin(), listed.end()));
  }
  if (options.Find(u"Editable") != nullptr) {
    if (options.Flag(u"Editable", false)) filter.SelectableCondition = ZODRedlineElementFilter::kStateTrue;
    else if (!options.Flag(u"Editable", true)) filter.SelectableCondition = ZODRedlineElementFilter::kStateFalse;
  }
  if (options.Flag(u"IncludeDeleted", false)) filter.DeletedCondition = ZODRedlineElementFilter::kAnyState;
  const DLString* sort = options.Find(u"SortOrder");
  RedlineElementTour tour(sort != nullptr && sort->Compare(u"1") == 0 ? host.GetPositionOrderManager()
                                                           : host.GetCreationOrderManager(),
                          &filter);
  std::vector<GUID> ids;
  for (CRedlineElement* markup = tour.First(); markup != nullptr; markup = tour.Next()) ids.push_back(markup->GetGuid());
  return Answer(JoinIds(ids), GuidList);
}

HRESULT COrlixXView::GetMarkupExtentsMatchDocumentExtents(BSTR MrKName, LONG* Match) {
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  return AnswerFlag(ZODRedlineDocument::ReadVersionFromFile(FromBstr(MrKName), document) != kExtentsDiffer, Match);
}

}  // namespace OXU
