// Checkviews in the markup manager: the replies that answer a checkview and the status they
// give it, the reply a reviewer adds (with its text asked in the checkview dialog when wanted),
// the instructions of a checkview typed when it is drawn or edited later, its deletion, the
// checkview the user selected last, and whether the user may edit a checkview.
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CheckviewEditCtrl.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

// Ties checkviews to their replies through a shared conversation GUID instead of pointers, and
// derives a checkview's status on demand from the latest live reply in creation order. Methods
// that open a dialog first copy the GUID they need, since the modal loop can end the document's or
// the element's life, and then fetch the controller or look the element up again before acting.
// Adding, editing and deleting end by telling the owner that the checkviews changed. The selected
// checkview is likewise held as a GUID and resolved when asked for.
constexpr unsigned kOkString = 3667, kNotOkString = 3668, kUncheckedString = 3669, kReplyPrompt = 3670;

// The type id is compared before the cast because static_cast checks nothing at run time. Null and
// markups of another type both give null, so callers need one test for both.
const CRedlineCheckviewElement* AsCheckview(const CRedlineElement* markup) {
  return markup != nullptr && markup->GetTypeId() == kRedlineCheckview
             ? static_cast<const CRedlineCheckviewElement*>(markup)
             : nullptr;
}

}  // namespace

// Walks the host's markups in creation order, with a filter that passes checkview replies that are
// not deleted. GetCheckviewReplies and GetCheckviewStatuses both rely on that order: the last
// reply visited for a conversation is the newest. The filter is what makes the static_cast in the
// loop valid, so widening its element types would break the cast.
void ZODMarkupManager::VisitCheckviewReplies(
    const std::function<void(const CRedlineCheckviewReplyElement&)>& visit) const {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetMarkupHost() : nullptr;
  ZODRedlineElementManager* markups = host != nullptr ? host->GetCreationOrderManager() : nullptr;
  if (markups == nullptr) return;
  ZODRedlineElementFilter filter;
  filter.AddElementTypes({kRedlineCheckviewReply});
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  RedlineElementTour tour(markups, &filter);
  for (CRedlineElement* markup = tour.First(); markup != nullptr; markup = tour.Next())
    visit(static_cast<const CRedlineCheckviewReplyElement&>(*markup));
}

std::vector<const CRedlineCheckviewReplyElement*> ZODMarkupManager::GetCheckviewReplies(
    const CRedlineElement* checkview) const {
  std::vector<const CRedlineCheckviewReplyElement*> replies;
  const CRedlineCheckviewElement* asked = AsCheckview(checkview);
  if (asked == nullptr) return replies;
  VisitCheckviewReplies([&](const CRedlineCheckviewReplyElement& reply) {
    // All 16 bytes of the GUIDs are compared. The pushed pointers refer to elements of the
    // document, so the returned list must not be kept across a dialog or a deletion.
    if (std::memcmp(&reply.ConversationGuid, &asked->ConversationGuid, sizeof(GUID)) == 0) replies.push_back(&reply);
  });
  return replies;
}

// Gives the statuses of all conversations in one walk, where calling GetCheckviewStatus for each
// checkview would repeat the walk each time. A conversation without a live reply has no entry,
// which corresponds to status 0 there.
std::map<std::string, int> ZODMarkupManager::GetCheckviewStatuses() const {
  std::map<std::string, int> statuses;
  VisitCheckviewReplies([&](const CRedlineCheckviewReplyElement& reply) {
    // Later replies overwrite earlier ones: replies with status 2 and then 1 in the same
    // conversation leave 1, the same answer as replies.back() in GetCheckviewStatus.
    statuses[ConversationKey(reply.ConversationGuid)] = reply.CheckViewStatus;
  });
  return statuses;
}

std::string ZODMarkupManager::ConversationKey(const GUID& conversation) {
  // The length is passed explicitly because a GUID may contain zero bytes, which would end a C
  // string early. The raw bytes serve as a map key, not as text to show.
  return std::string(reinterpret_cast<const char*>(&conversation), sizeof(GUID));
}

int ZODMarkupManager::GetCheckviewStatus(const CRedlineElement* checkview) const {
  const auto replies = GetCheckviewReplies(checkview);
  return replies.empty() ? 0 : replies.back()->CheckViewStatus;
}

DLString ZODMarkupManager::CheckviewStatusText(int status) {
  // Any status other than 1 or 2 reads as unchecked, including the 0 that stands for no reply.
  return ShellString(status == 1 ? kOkString : status == 2 ? kNotOkString : kUncheckedString);
}

// Without replies the author is left as the caller passed it and the text is the unchecked one.
// Otherwise both come from the newest reply, but the text is written just for status 1 or 2, so
// callers should initialise both arguments.
bool ZODMarkupManager::GetCheckviewStatusText(const CRedlineElement* checkview, DLString& statusText,
                                              DLString& author) const {
  if (AsCheckview(checkview) == nullptr || !HasDocumentAndControl()) return false;
  const auto replies = GetCheckviewReplies(checkview);
  if (replies.empty()) {
    statusText = CheckviewStatusText(0);
    return true;
  }
  author = replies.back()->ReplyAuthor;
  const int status = replies.back()->CheckViewStatus;
  if (status == 1 || status == 2) statusText = CheckviewStatusText(status);
  return true;
}

bool ZODMarkupManager::AddCheckviewReply(CRedlineElement* checkview, int status, bool showDialog) {
  // This comes before the controller is fetched and IsAttached is tested, so both see the state
  // after the command has run.
  if (!IsMarkupEditLoaded()) owner_->RunNewMarkupCommand();
  const CRedlineCheckviewElement* asked = AsCheckview(checkview);
  IRedlineableController* controller = owner_->GetMarkupController();
  if (!IsAttached() || asked == nullptr || asked->IsDeleted() || controller == nullptr) return false;
  // Copied by value because the checkview itself may be gone once the dialog returns; the reply
  // needs nothing but its conversation.
  const GUID conversation = asked->ConversationGuid;
  DLString text;
  if (showDialog) {
    CheckviewEditCtrl dialog(dialogOwner_, true);
    dialog.SetLabel(ShellString(kReplyPrompt));
    if (dialog.DoModal(DialogParent()) != IDOK) return false;
    text = dialog.GetText();
    // The dialog's modal loop may have closed the document.
    controller = owner_->GetMarkupController();
    if (controller == nullptr || !IsAttached()) return false;
  }
  // Without the dialog the text is empty and the reply carries just the status.
  const bool made = controller->CreateCheckviewReply(conversation, text, status) != nullptr;
  owner_->OnCheckviewsChanged();
  return made;
}

CRedlineCheckviewElement* ZODMarkupManager::SoleCheckview() const {
  CRedlineElement* sole = GetSoleMarkup();
  return sole != nullptr && sole->GetTypeId() == kRedlineCheckview && !sole->IsDeleted()
             ? static_cast<CRedlineCheckviewElement*>(sole)
             : nullptr;
}

// Asks for the instructions of the selected checkview, starting with an empty text. Cancelling
// deletes the checkview, unlike in EditCheckviewTitle, where cancelling leaves it as it was.
void ZODMarkupManager::EditCheckview() {
  CRedlineCheckviewElement* checkview = SoleCheckview();
  if (checkview == nullptr || owner_->GetMarkupController() == nullptr) return;
  const GUID guid = checkview->GetGuid();
  CheckviewEditCtrl dialog(dialogOwner_, false);
  const bool confirmed = dialog.DoModal(DialogParent()) == IDOK;
  // The dialog's modal loop may have closed the document or undone the drawing.
  IRedlineableController* controller = owner_->GetMarkupController();
  IRedlineableDocument* host = owner_->GetMarkupHost();
  // The pointer taken before the dialog may dangle by now, so the element is looked up again by
  // GUID and its type is tested anew before the cast.
  CRedlineElement* drawn = host != nullptr ? host->FindElementByGuid(&guid) : nullptr;
  if (controller == nullptr || drawn == nullptr || drawn->GetTypeId() != kRedlineCheckview) return;
  if (confirmed) {
    static_cast<CRedlineCheckviewElement*>(drawn)->SetText(dialog.GetText());
  } else {
    // A checkview asks its reviewers something: one left without instructions is not kept.
    controller->DeleteCheckview(guid);
  }
  owner_->OnCheckviewsChanged();
}

void ZODMarkupManager::EditCheckviewTitle() {
  CRedlineCheckviewElement* checkview = SoleCheckview();
  if (checkview == nullptr || owner_->GetMarkupController() == nullptr) return;
  const GUID guid = checkview->GetGuid();
  CheckviewEditCtrl dialog(dialogOwner_, false);
  // The dialog starts with the present text, so confirming without typing hands the same text
  // back.
  dialog.SetText(checkview->GetText());
  if (dialog.DoModal(DialogParent()) != IDOK) return;
  if (IRedlineableController* controller = owner_->GetMarkupController()) controller->SetCheckviewTitle(guid, dialog.GetText());
  owner_->OnCheckviewsChanged();
}

void ZODMarkupManager::DeleteCheckview() {
  if (SoleCheckview() == nullptr) return;
  owner_->DeleteSelectedMarkups();
  owner_->OnCheckviewsChanged();
}

void ZODMarkupManager::SelectCheckview(const GUID& guid) {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetMarkupHost() : nullptr;
  if (host == nullptr || owner_->GetMarkupController() == nullptr) return;
  // Just the GUID is stored, so no pointer can go stale; GetSelectedCheckview gives null when it
  // no longer leads to a checkview.
  selectedCheckview_ = guid;
}

CRedlineElement* ZODMarkupManager::GetSelectedCheckview() const {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetMarkupHost() : nullptr;
  CRedlineElement* markup = host != nullptr ? host->FindElementByGuid(&selectedCheckview_) : nullptr;
  return AsCheckview(markup) != nullptr ? markup : nullptr;
}

// Three things must hold: the checkview has an author, it is editable, and the author's name
// equals the current user's, ignoring case. A null checkview or a missing author gives false.
bool ZODMarkupManager::MayEditCheckview(const CRedlineElement* checkview) const {
  const ZODRedlineAuthor* author = checkview != nullptr ? checkview->GetAuthor() : nullptr;
  return author != nullptr && checkview->IsEditable() && author->GetName().EqualsNoCase(owner_->GetUserName().GetData());
}

}  // namespace OXU
