/*
 * Keeps the five marks in one array and signs signature markups with them. The marks are filled
 * from the host, the settings or the editor, and each use resolves them again, so a change takes
 * effect at the next signing. SignAll collects the unsigned markups and passes each to SignItem,
 * which asks the host, lets PrepareItem call for a missing mark, and then signs through the item.
 * The array order is shared by the host's texts, the settings keys and the editor.
 */
#include "ui/markup/SignatureStrings.h"

#include <vector>

#include "foundation/Guid.h"
#include "foundation/Settings.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/IMarkupManagerOwner.h"
#include "ui/markup/SignatureStringsEditorDlg.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/markup/dialogs/MarkupDialogMessage.h"
#include "view/IRedlineableController.h"

namespace OXU {

namespace {

// The signature markups of the document that are neither deleted nor signed, in its order.
std::vector<CRedlineSignatureElement*> CollectUnsigned(const ZODRedlineDocument& document) {
  ZODRedlineElementFilter filter;
  filter.ClearElementTypes();
  filter.ElementTypes = {kRedlineSignature};
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  std::vector<CRedlineSignatureElement*> found;
  document.VisitElementGuids(&filter, [&](const GUID& guid) {
    auto* signature = dynamic_cast<CRedlineSignatureElement*>(document.FindElementByGuid(guid));
    // Markups already signed are left out, so a repeated pass of SignAll takes up only what the
    // last one left.
    if (signature != nullptr && !signature->HasSignature()) found.push_back(signature);
  });
  return found;
}

}  // namespace

SignatureStrings::SignatureStrings(IMarkupManagerOwner* owner, IMarkupDialogOwner* dialogOwner)
    : owner_(owner),
      dialogOwner_(dialogOwner),
      items_{SignatureItem(owner, kItemTypes[0]), SignatureItem(owner, kItemTypes[1]), SignatureItem(owner, kItemTypes[2]),
             SignatureItem(owner, kItemTypes[3]), SignatureItem(owner, kItemTypes[4])} {}

SignatureItem* SignatureStrings::GetItem(int type) {
  // Searched by type because place and type differ: the seal is type 4 but stands at index 2.
  for (SignatureItem& item : items_)
    if (item.Type == type) return &item;
  return nullptr;
}

bool SignatureStrings::IsItemReady(int type) {
  if (type == SignatureItem::kDate) return true;
  SignatureItem* item = GetItem(type);
  return item != nullptr && item->Resolve();
}

std::array<DLString, 5> SignatureStrings::Serialize() const {
  std::array<DLString, 5> texts;
  for (size_t i = 0; i < items_.size(); ++i) texts[i] = items_[i].Serialize();
  return texts;
}

void SignatureStrings::ApplyHostItem(int type, const DLString& text) {
  SignatureItem* mark = GetItem(type);
  SignatureItem read(owner_, type);
  // Parsed into a separate item first, so a text for another type cannot overwrite the mark: type
  // 1 with "4<|>true<|>true<|>true<|>x" reads as type 4 and is dropped. The copy also clears
  // Resolved, so the mark has to be resolved again before it signs.
  if (mark != nullptr && read.ParseWithType(text) && read.Type == type) *mark = read;
}

void SignatureStrings::LoadFromSettings() {
  CSettings* settings = owner_ != nullptr ? owner_->GetMarkupSettings() : nullptr;
  if (settings == nullptr) return;
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i].Resolve()) items_[i].Text = settings->GetString(kSettingsSection, kSettingsKeys[i]);
}

void SignatureStrings::SaveToSettings() {
  CSettings* settings = owner_ != nullptr ? owner_->GetMarkupSettings() : nullptr;
  if (settings == nullptr) return;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].Remember) settings->SetString(kSettingsSection, kSettingsKeys[i], items_[i].Text.GetData());
}

bool SignatureStrings::EditSignatureStrings(int type) {
  if (owner_ == nullptr) return false;
  std::array<DLString, 5> texts = Serialize();
  const bool done = owner_->AskSignatureStrings(texts);
  // The texts are read back whatever the host answered, so its changes also reach the editor below
  // and survive a cancel there. A text that does not parse leaves its item alone.
  for (size_t i = 0; i < items_.size(); ++i) items_[i].Parse(items_[i].Type, texts[i]);
  if (done) return true;
  // The editor works on the items themselves and writes to them on OK, so the Serialize after it
  // already gives the new texts.
  SignatureStringsEditorDlg editor(dialogOwner_, owner_, {&items_[0], &items_[1], &items_[2], &items_[3], &items_[4]},
                                   type);
  if (editor.DoModal(GetActiveWindow()) != IDOK) return false;
  owner_->ReportSignatureStringsUpdate(Serialize());
  return true;
}

// True does not promise a usable item. With marks not made on demand, a signing whose item stays
// unresolved after the editor still gets true and no warning, so SignItem resolves the item once
// more.
bool SignatureStrings::PrepareItem(int type, bool forSigning) {
  constexpr unsigned kUnableToCreateItem = 3702;
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetMarkupController() : nullptr;
  if (controller == nullptr) return true;
  const bool onDemand = controller->GetAdHocSignatureCreation();
  if ((!forSigning && !onDemand) || IsItemReady(type)) return true;
  EditSignatureStrings(type);
  // The editor's own answer is not used: it can be accepted with a picture that does not load, so
  // readiness is tested afresh.
  if (!onDemand || IsItemReady(type)) return true;
  ShowMarkupDialogMessage(dialogOwner_ != nullptr ? dialogOwner_->GetOwnerWindow() : nullptr, kUnableToCreateItem,
                          MB_ICONWARNING);
  return false;
}

void SignatureStrings::SignItem(CRedlineElement* element, int option, bool signingAll) {
  auto* signature = dynamic_cast<CRedlineSignatureElement*>(element);
  if (owner_ == nullptr || signature == nullptr || owner_->GetMarkupController() == nullptr) return;
  // The host is asked before PrepareItem, so a refusal brings up no editor.
  if (!owner_->AllowSignatureItemSign(System::GuidToHexString(signature->GetGuid()), signingAll)) return;
  const int type = signature->GetSignatureType();
  PrepareItem(type, true);
  if (type == SignatureItem::kDate) {
    // The date has no place among the five items; a temporary one is enough, since its text is
    // made while signing.
    SignatureItem(owner_, type).SignElement(signature, option);
  } else if (SignatureItem* item = GetItem(type); item != nullptr && item->Resolve()) {
    item->SignElement(signature, option);
  }
}

void SignatureStrings::SignAll() {
  if (owner_ == nullptr) return;
  for (;;) {
    // Fetched anew on each pass, because the editor or the host may have changed the active
    // document in between.
    IRedlineableController* controller = owner_->GetMarkupController();
    ZODRedlineDocument* document = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
    if (owner_->GetMarkupApplication() == nullptr || document == nullptr) return;
    const std::vector<CRedlineSignatureElement*> placeholders = CollectUnsigned(*document);
    int signedCount = 0;
    if (!placeholders.empty()) {
      owner_->BeginBatchMarkupProcess();
      controller->BeginUndoGroup();
      for (CRedlineSignatureElement* placeholder : placeholders) {
        SignItem(placeholder, 0, true);
        // SignItem returns nothing, so the markup itself shows whether it was signed; the host may
        // have refused or the mark be missing.
        if (placeholder->HasSignature()) ++signedCount;
      }
      // A pass that signed nothing leaves no empty step for undo to take.
      if (signedCount > 0) controller->EndUndoGroup();
      else document->DiscardOpenUndoGroup();
      owner_->EndBatchMarkupProcess();
    }
    const int count = static_cast<int>(placeholders.size());
    // With 5 markups and 4 signed, the host is told 5 and 4 and may then let the user edit the
    // marks; the next pass collects the one left, as an undo step of its own. An empty document
    // reports 0 and 0 and ends here, as the counts are equal.
    if (!owner_->ReportAllSigned(count, signedCount) || signedCount == count || !owner_->AskToShowUnsignedItems())
      return;
    EditSignatureStrings(0);
  }
}

}  // namespace OXU
