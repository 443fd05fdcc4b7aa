// The markup property requests: the hyperlink of the selected markups and the reason of a new
// redaction, each offered to the host first; the reasons of the selected redactions; and the
// host's member that selects, deselects or signs markups by id. Host answers are cleaned and
// bounded before they reach a markup, and a hyperlink is only ever stored as text here, never
// followed.
#include <vector>

#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/HostAnswerText.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CHyperlinkEditDlg.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

// The ids and links sent to the host are joined with this text and the host's lists are split at
// it, so both directions must keep the same separator.
const DLString kListSeparator(u"<|>");
// The values of the action in ModifyMarkupEntities; another number changes nothing there and
// returns false.
constexpr int kSelectAction = 0;
constexpr int kDeselectAction = 1;
constexpr int kSignAction = 2;

// The null test comes first, so pointers from a document's collection or from GetSoleMarkup can be
// passed as they are.
bool IsLiveSelected(const CRedlineElement* markup) {
  return markup != nullptr && markup->IsSelected() && !markup->IsDeleted();
}

}  // namespace

// Null when the owner, its markup host or the active document is absent, so callers test only the
// result.
ZODRedlineDocument* ZODMarkupManager::AttachedDocument() const {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetMarkupHost() : nullptr;
  return host != nullptr ? host->GetActiveRedlineDocument() : nullptr;
}

// The document's own selection is filtered again, since a markup can count as selected there and
// yet be deleted. The result is empty, never an error, when no document is attached.
std::vector<CRedlineElement*> ZODMarkupManager::SelectedMarkups() const {
  std::vector<CRedlineElement*> selected, live;
  if (ZODRedlineDocument* document = AttachedDocument()) document->CollectSelected(selected);
  for (CRedlineElement* markup : selected)
    if (IsLiveSelected(markup)) live.push_back(markup);
  return live;
}

// The edit markup is asked before the stamp template. A document with no selection or with several
// markups selected is passed over, not taken as the answer: with three selected in the edit markup
// and one in the stamp template, the latter's markup is returned. Deletion is not tested here, so
// callers that care must test it.
CRedlineElement* ZODMarkupManager::GetSoleMarkup() const {
  for (const std::unique_ptr<ZODRedlineDocument>* held : {&editMarkup_, &stampTemplate_}) {
    if (!IsHeldAndAttached(*held)) continue;
    ZODRedlineDocument* document = held->get();
    if (document->CountSelected() == 1) return document->GetFirstSelected();
  }
  return nullptr;
}

// A link already listed in another letter case keeps its first spelling and its place; new links
// go to the end.
void ZODMarkupManager::AddRecentHyperlink(const DLString& link) {
  if (link.GetLength() == 0) return;
  for (const DLString& listed : recentHyperlinks_)
    if (listed.EqualsNoCase(link)) return;
  recentHyperlinks_.push_back(link);
}

// The host sees the joined ids and links first and decides between two paths: the dialog, which
// gives one link to all the markups, or its own answer, which gives each markup its own piece.
// True means that the dialog was confirmed; a host answer returns false even when it was stored.
bool ZODMarkupManager::EditHyperlinks() {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetMarkupController() : nullptr;
  if (controller == nullptr) return false;
  // The three lists run in parallel: entry i of each belongs to the same markup. Guids are kept
  // instead of pointers because the markups may be gone once the dialog has run.
  std::vector<DLString> links, ids;
  std::vector<GUID> guids;
  if (IsAttached()) {
    for (const CRedlineElement* markup : SelectedMarkups()) {
      links.push_back(markup->GetHyperlink());
      ids.push_back(System::GuidToHexString(markup->GetGuid()));
      guids.push_back(markup->GetGuid());
    }
  }
  const DLString joinedIds = JoinStrings(ids, kListSeparator);
  const DLString joinedLinks = JoinStrings(links, kListSeparator);
  DLString property = joinedLinks;
  // The property goes in as the current links and may come back as the host's replacement; the
  // returned flag asks for the dialog instead.
  const bool display = owner_->AskHostForMarkupProperty(kHyperlinkProperty, joinedIds, property);
  if (display) {
    properties_.LoadFromController();
    CHyperlinkEditDlg dialog(dialogOwner_);
    dialog.SetRecentLinks(recentHyperlinks_);
    // The bit is set only when the controller supplied a link, which for a selection means that
    // the markups agree on it. Otherwise the dialog opens without one.
    if ((properties_.GetCurrent().propertyMask & RedlineMask::kHyperlink) != 0)
      dialog.SetLink(properties_.GetCurrent().hyperlink);
    if (dialog.DoModal(DialogParent()) != IDOK) return false;
    const DLString link = CleanHostAnswer(dialog.GetLink(), CHyperlinkEditDlg::kMaxLink);
    AddRecentHyperlink(link);
    // The dialog's modal loop may have closed the document: the controller is asked again.
    controller = owner_->GetMarkupController();
    if (controller == nullptr) return true;
    controller->BeginUndoGroup();
    // An empty link is left out of the recent list but is still stored here, replacing the links
    // the markups had.
    for (const GUID& guid : guids) controller->SetMarkupHyperlink(guid, link);
    controller->EndUndoGroup();
    owner_->OnMarkupPropertiesChanged();
    return true;
  }
  if (property.EqualsNoCase(joinedLinks) || guids.empty()) return false;
  // Each piece at most as long as the dialog allows, with its separator.
  const int most = static_cast<int>(guids.size()) * (CHyperlinkEditDlg::kMaxLink + kListSeparator.GetLength());
  if (property.GetLength() > most) return false;
  std::vector<DLString> pieces;
  // Pieces are matched to markups by position alone, so a wrong count refuses the whole answer:
  // "a<|>b" for three markups changes none of them.
  if (SplitString(property, kListSeparator, true, pieces) != static_cast<int>(guids.size())) return false;
  controller->BeginUndoGroup();
  for (size_t i = 0; i < guids.size(); ++i)
    controller->SetMarkupHyperlink(guids[i], CleanHostAnswer(pieces[i], CHyperlinkEditDlg::kMaxLink));
  controller->EndUndoGroup();
  owner_->OnMarkupPropertiesChanged();
  return false;
}

// The reason is both the text offered to the host and the cleaned answer handed back to the
// caller. False means that there was no controller, before or after the host was asked.
bool ZODMarkupManager::RequestRedactionReason(DLString& reason) {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetMarkupController() : nullptr;
  if (controller == nullptr) return false;
  DLString id;
  // The host gets an id only when the sole selected markup is a live redaction; in other cases the
  // id stays empty.
  const CRedlineElement* sole = GetSoleMarkup();
  if (sole != nullptr && sole->GetTypeId() == kRedlineBlockout && IsLiveSelected(sole))
    id = System::GuidToHexString(sole->GetGuid());
  owner_->AskHostForRedactionReason(id, reason);
  reason = CleanHostAnswer(reason, kMaxRedactionReason);
  // The host's code has run in between and may have closed the document, so the earlier pointer is
  // not used again.
  controller = owner_->GetMarkupController();
  if (controller == nullptr) return false;
  controller->SetComment(reason, true);
  owner_->AddRecentRedactionReason(reason);
  return true;
}

// Reasons are added after what the vector already holds, and the result counts only those added by
// this call. A redaction without a reason adds an empty text, so the count equals the number of
// selected redactions.
int ZODMarkupManager::GetSelectedRedactionReasons(std::vector<DLString>& reasons) const {
  if (!IsAttached()) return 0;
  int appended = 0;
  for (const CRedlineElement* markup : SelectedMarkups()) {
    if (markup->GetTypeId() != kRedlineBlockout) continue;
    reasons.push_back(markup->GetComment());
    ++appended;
  }
  return appended;
}

// Only the arrow with two ends of its own choice has arrow properties; the plain arrow's head
// is fixed.
void ZODMarkupManager::GetArrowMixedState(bool& start, bool& end) const {
  start = end = false;
  if (!IsAttached()) return;
  // The first such arrow is the reference for the later ones. Comparing with it alone is enough:
  // if all equal the first, they equal each other. Start types 1, 1, 2 make the start mixed, while
  // a single arrow leaves both flags false.
  const CRedlineElement* first = nullptr;
  for (const CRedlineElement* markup : SelectedMarkups()) {
    if (markup->GetTypeId() != kRedlineByzantineArrowLine) continue;
    if (first == nullptr) {
      first = markup;
      continue;
    }
    start = start || markup->GetHasArrow1() != first->GetHasArrow1() || markup->GetArrow1Type() != first->GetArrow1Type();
    end = end || markup->GetHasArrow2() != first->GetHasArrow2() || markup->GetArrow2Type() != first->GetArrow2Type();
    if (start && end) return;
  }
}

bool ZODMarkupManager::ModifyMarkupEntities(const DLString& ids, int action, CMrkEntityManager& entities) {
  std::vector<DLString> list;
  SplitString(ids, kListSeparator, false, list);
  // The whole list joins the selection as one change.
  if (action == kSelectAction) {
    const bool selected = entities.SelectMarkupsById(list);
    if (selected) owner_->OnMarkupPropertiesChanged();
    return selected;
  }
  bool result = false, changed = false;
  for (const DLString& id : list) {
    if (action == kDeselectAction) {
      result = entities.DeselectMarkupById(id);
      changed = changed || result;
    } else if (action == kSignAction) {
      CRedlineElement* markup = owner_->FindMarkupById(id);
      // An id that finds no markup, or one of another type, is skipped and the rest of the list
      // still runs.
      if (markup != nullptr && markup->GetTypeId() == kRedlineSignature) signatures_.SignItem(markup, 0, false);
    }
  }
  // The owner is told once after the loop, however many markups were deselected.
  if (changed) owner_->OnMarkupPropertiesChanged();
  return result;
}

}  // namespace OXU
