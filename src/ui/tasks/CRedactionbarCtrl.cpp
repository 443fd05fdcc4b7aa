#include "ui/tasks/CRedactionbarCtrl.h"

#include <optional>
#include <string>

#include "platform/res/Resources.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

// A button of the column: its customisation id, the mouse tool it selects (none for -1), the
// dialog it opens instead, the command whose state shows or greys it, its tooltip string and its
// pictures for light and dark themes.
struct RedactionButton {
  int32_t item;
  int32_t oxid;
  int32_t tool;
  std::optional<IRedactionBarOwner::RedactionDialog> dialog;
  int32_t command;
  int32_t tooltip;
  int32_t lightPicture;
  int32_t darkPicture;
};

namespace {

using C = CRedactionbarCtrl;
using Dialog = IRedactionBarOwner::RedactionDialog;
constexpr int32_t kNoTool = -1;

const RedactionButton kButtons[] = {
    {C::kSelectTool, 2001, 10, std::nullopt, 142, 610, 2740, 2741},
    {C::kAreaTool, 2002, C::kAreaToolNumber, std::nullopt, 179, 176, 2801, 2801},
    {C::kTextTool, 2010, 54, std::nullopt, 290, 3180, 3178, 3178},
    {C::kAllowAreaTool, 2003, 40, std::nullopt, 223, 1196, 2805, 2805},
    {C::kPrivacyInfo, 2004, kNoTool, Dialog::kPrivacyInfo, 227, 1283, 2800, 2800},
    {C::kFindAndRedact, 2005, kNoTool, Dialog::kFindAndRedact, 228, 784, 2803, 2803},
    {C::kFindAndRedactFromTo, 2006, kNoTool, Dialog::kFindAndRedactFromTo, 228, 218, 3163, 3163},
    {C::kScripts, 2007, kNoTool, Dialog::kScripts, 226, 796, 2802, 2802},
    {C::kPages, 2008, kNoTool, Dialog::kPages, 253, 205, 2804, 2804},
};

const RedactionButton* FindButton(int32_t item) {
  for (const RedactionButton& spec : kButtons)
    if (spec.item == item) return &spec;
  return nullptr;
}

// The string table writes a shown '&' doubled, as menus need it and as the tooltip control
// shows it; the button's tooltip text, which names it, is the text as shown.
DLString ShownText(const std::u16string& text) {
  std::u16string shown = text;
  for (size_t at = shown.find(u"&&"); at != std::u16string::npos; at = shown.find(u"&&", at + 1)) shown.erase(at, 1);
  return DLString(shown.c_str());
}

}  // namespace

CRedactionbarCtrl::CRedactionbarCtrl(HWND parent, IContainerOwner* containerOwner, IRedactionBarOwner* owner)
    : CLeftColumnBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

CRedactionbarCtrl::~CRedactionbarCtrl() { DestroyControls(); }

void CRedactionbarCtrl::AddButton(const RedactionButton& spec) {
  COXTBButton* button =
      AddToolButton(spec.item, spec.oxid, spec.tool, spec.command, spec.lightPicture, spec.darkPicture);
  if (button == nullptr) return;
  const std::u16string text = res::LoadString(ShellModule(), static_cast<UINT>(spec.tooltip));
  if (text.empty()) return;
  button->SetTooltip(ShownText(text), false, -1);
  AddTooltip(button->GetWindow(), DLString(text.c_str()), -1);
}

void CRedactionbarCtrl::CreateControls() {
  for (const RedactionButton& spec : kButtons) AddButton(spec);
  ResetControls();
  ApplyColors();
  ApplyTheme();
}

void CRedactionbarCtrl::OnControlClicked(int32_t controlId) {
  const RedactionButton* spec = FindButton(controlId);
  COXControl* button = FindControlByDlgId(controlId);
  if (spec == nullptr || button == nullptr || owner_ == nullptr) return;
  if (button->GetWindow() != nullptr) SetFocus(button->GetWindow());
  if (!spec->dialog) {
    owner_->SetMouseTool(spec->tool);
    return;
  }
  owner_->SetMouseTool(kAreaToolNumber);
  owner_->ShowRedactionDialog(*spec->dialog);
}

// A clicked button keeps the keyboard, and takes Escape from the dialog manager. In a dialog (the
// focused review) Escape goes on to the dialog as its Cancel, as it would without the bar; on the
// control's own window there is nothing to cancel.
void CRedactionbarCtrl::OnControlKey(int32_t, UINT key) {
  HWND holder = GetHwnd() != nullptr ? GetParent(GetHwnd()) : nullptr;
  if (key != VK_ESCAPE || holder == nullptr) return;
  char16_t holderClass[8] = {};
  GetClassNameW(holder, holderClass, 8);
  if (std::u16string_view(holderClass) != u"#32770") return;
  SendMessageW(holder, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool CRedactionbarCtrl::IsChosen() const {
  return owner_ != nullptr && (owner_->IsMarkupEditLoaded() || owner_->IsStampTemplateLoaded()) &&
         owner_->GetToolBarType() == kToolBarType;
}

// Only hides: the control's visibility pass shows the bar.
void CRedactionbarCtrl::Refresh() {
  if (GetHwnd() == nullptr) return;
  if (!IsChosen()) ShowWindow(GetHwnd(), SW_HIDE);
  RepaintColumn();
}

}  // namespace OXU
