// What the bar does with a choice: a list's close-up, Enter or leaving an editable box, a
// button, a menu command. Every choice goes to the defaults and the selection together; a
// typed number is read exactly and bounded before it goes anywhere, and a text that does not
// read puts the box back to the value it showed.
#include <algorithm>
#include <optional>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/RedlineTextElement.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/menus/Menus.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/markup/CMrkPropsCtrlValues.h"
#include "ui/markup/ComboItems.h"
#include "ui/markup/IMrkPropsBarOwner.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CVariableTextDlg.h"
#include "ui/shell/COXColorButton.h"
#include "ui/shell/COXComboEX.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {
namespace {

namespace Bit = RedlineMask;

// The type id RunVariableTextDialog requires of the selected markup before it casts it to a text
// element.
constexpr int kTextElement = 10;
// Shell string id of a text that ApplyReason refuses to store as a reason; the comparison ignores
// case.
constexpr int32_t kMultipleReasons = 1339;
constexpr int kSelectColorCommand = 210;
// The entry of the two number lists, line width and font size. ApplyLineWidth and ApplyFontSize
// test for it before parsing, so it counts as no number typed.
constexpr const char16_t* kPlaceholder = u"*.*";
// Indexed by signature type, so the order is fixed: 3 is date and 4 is seal. It has to agree with
// the values in kSignatureTypes, which maps the same words back to numbers.
constexpr const char16_t* kSignatureTypeTexts[] = {u"sign", u"initial", u"name", u"date", u"seal", u"title"};

// The placeholder entry of a list, which is not to be chosen: its text, or null for a list
// without one.
const char16_t* PlaceholderText(int controlId, DLString& storage) {
  // A text from the shell strings is held by the caller's storage and the returned pointer points
  // into it, so storage must stay alive and unchanged while the pointer is in use. The number
  // lists return a constant and leave storage alone.
  switch (controlId) {
    case CMrkPropsCtrl::kLineWidth:
    case CMrkPropsCtrl::kFontSize: return kPlaceholder;
    case CMrkPropsCtrl::kFillStyle: storage = ShellString(107); return storage.GetData();
    case CMrkPropsCtrl::kLineStyle:
    case CMrkPropsCtrl::kArrowStart:
    case CMrkPropsCtrl::kArrowEnd: storage = ShellString(3566); return storage.GetData();
    case CMrkPropsCtrl::kFontName: storage = ShellString(169); return storage.GetData();
    default: return nullptr;
  }
}

}  // namespace

// True with result set means the bar has dealt with the message. Measuring and drawing are taken
// for the current background item alone, which UpdateMenuItem makes owner drawn; WM_COMMAND is
// taken whatever its id.
bool CMrkPropsCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure == nullptr || measure->CtlType != ODT_MENU || measure->itemID != kCurrentBackground) return false;
      measure->itemWidth = kSwatchWidth;
      measure->itemHeight = kSwatchHeight;
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw == nullptr || draw->CtlType != ODT_MENU || draw->itemID != kCurrentBackground) return false;
      DrawBackgroundSwatch(*draw);
      result = TRUE;
      return true;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD notification = HIWORD(wParam);
      // Menu commands and list notifications share this message, so the id decides: 32965 to 32968
      // belong to the text background menu. Other ids go to OnComboCommand, which drops those
      // without a control on the bar.
      if (id >= kSelectBackgroundColor && id <= kCurrentBackground) OnMenuCommand(id);
      else OnComboCommand(id, notification);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

// A choice takes two notifications. Opening the list removes its placeholder so that it cannot be
// picked; closing it reads the choice, puts the placeholder back and applies the choice. Other
// notifications are ignored, so moving through an open list applies nothing yet.
void CMrkPropsCtrl::OnComboCommand(int controlId, WORD notification) {
  HWND combo = Item(controlId);
  if (combo == nullptr || FindControlByDlgId(controlId) == nullptr) return;
  DLString storage;
  const char16_t* placeholder = PlaceholderText(controlId, storage);
  if (notification == CBN_DROPDOWN) {
    if (placeholder != nullptr) {
      const int index = ComboItems::FindExact(combo, DLString(placeholder));
      if (index >= 0) SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    }
    // A reason shown without being listed leaves the list when it opens.
    if (controlId == kReasonList)
      for (int i = ComboItems::Count(combo) - 1; i >= 0; --i)
        if (ComboItems::Data(combo, i) == -1) SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
    return;
  }
  if (notification != CBN_CLOSEUP) return;
  COXComboEX* widget = Combo(controlId);
  // The flag is cleared once read, so that one cancelled list does not make the next close-up
  // count as cancelled too.
  const bool cancelled = widget != nullptr && widget->cancelled;
  if (widget != nullptr) widget->cancelled = false;
  // The choice is read before the placeholder goes back, which may move it.
  const int chosen = ComboItems::Selection(combo);
  const DLString chosenText = chosen >= 0 ? ComboItems::Text(combo, chosen) : DLString();
  const int chosenData = chosen >= 0 ? ComboItems::Data(combo, chosen) : -1;
  if (placeholder != nullptr && ComboItems::FindExact(combo, DLString(placeholder)) < 0) {
    // CB_ADDSTRING returns where the entry landed, which in a sorted list need not be the end. A
    // negative result means it was not added, and there is no entry to give data to.
    const int back = static_cast<int>(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(placeholder)));
    // The arrow lists need a value of their own, because ApplyArrow takes a negative one as no
    // arrow: 7 lies above the highest type, 5, and changes nothing. For fill style, line style and
    // font -1 will do, as their cases below reject it.
    if (back >= 0)
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(back), controlId == kArrowStart || controlId == kArrowEnd ? 7 : -1);
  }
  // The box is refreshed even though nothing is applied, since opening the list may have deleted
  // the very placeholder it was showing.
  if (cancelled || chosen < 0 || owner_ == nullptr || owner_->GetMarkupController() == nullptr) {
    UpdateControl(controlId);
    return;
  }
  switch (controlId) {
    case kFillStyle:
      if (chosenData >= 0) ApplyProperty(0, Bit::kDrawStyle, chosenData, DLString());
      break;
    case kLineStyle:
      if (chosenData >= 0 && chosenData <= 3) ApplyProperty(0, Bit::kLineStyle, chosenData, DLString());
      break;
    // The cases that return leave the refresh to the method they call; those that break share the
    // UpdateControl after the switch.
    case kLineWidth: ApplyLineWidth(chosenText); return;
    case kFontSize: ApplyFontSize(chosenText); return;
    case kFontName:
      if (chosenData != -1) {
        ApplyProperty(0, Bit::kFontName, 0, chosenText);
        if (owner_->IsEditingMarkupText()) owner_->FocusDocumentWindow();
      }
      break;
    case kArrowStart:
    case kArrowEnd: ApplyArrow(controlId, chosenData); break;
    case kSignatureType: ApplySignatureType(chosenData); break;
    case kRecentImages:
    case kRecentStamps: ApplyRecentFile(controlId); return;
    case kReasonEdit:
    case kReasonList: ApplyReason(chosenText); return;
    default: break;
  }
  UpdateControl(controlId);
}

// ApplyChoice reads combo->text and not the window, so the window's text is copied there first.
// Unlike OnControlEditDone, Enter applies the text even when it has not changed.
void CMrkPropsCtrl::OnControlEnter(int32_t oxid) {
  for (int controlId : {kLineWidth, kFontSize, kReasonEdit}) {
    COXComboEX* combo = Combo(controlId);
    if (combo == nullptr || combo->GetOxid() != oxid) continue;
    combo->text = DialogItemTextOf(controlId);
    ApplyChoice(controlId);
  }
}

// Compares the text at focus loss with the text at focus, so passing through a box without editing
// it does not write its value to the selection.
void CMrkPropsCtrl::OnControlEditDone(int32_t oxid) {
  for (int controlId : {kLineWidth, kFontSize, kReasonEdit}) {
    COXComboEX* combo = Combo(controlId);
    if (combo == nullptr || combo->GetOxid() != oxid) continue;
    if (combo->textAtFocusLoss.Compare(combo->textAtFocus.GetData()) != 0) ApplyChoice(controlId);
  }
}

DLString CMrkPropsCtrl::DialogItemTextOf(int controlId) const {
  HWND item = Item(controlId);
  const int length = GetWindowTextLengthW(item);
  if (length <= 0) return DLString();
  // The length leaves out the terminator, but the size given to GetWindowTextW includes it: a text
  // of 5 characters needs a buffer of 6.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(item, text.data(), length + 1);
  return DLString(text.c_str());
}

// The typed text of an editable box.
void CMrkPropsCtrl::ApplyChoice(int controlId) {
  COXComboEX* combo = Combo(controlId);
  if (combo == nullptr || owner_ == nullptr || owner_->GetMarkupController() == nullptr) return;
  if (controlId == kLineWidth) ApplyLineWidth(combo->text);
  else if (controlId == kFontSize) ApplyFontSize(combo->text);
  else ApplyReason(combo->text);
}

// The way to the markup for nearly all the bar's choices. The property's bit tells which argument
// carries the value: number for widths and sizes, value for flags, types and colours, text for a
// font name. Callers must have checked owner_, which is used here without a test.
void CMrkPropsCtrl::ApplyProperty(float number, uint32_t bit, int value, const DLString& text) {
  ZODMarkupManager* manager = owner_->GetMarkupManager();
  if (manager == nullptr) return;
  manager->GetMarkupProperties().ApplyProperty(number, bit, value, text, true);
  owner_->OnMarkupPropertiesApplied();
}

void CMrkPropsCtrl::ApplyLineWidth(const DLString& text) {
  const std::optional<double> typed = text.Compare(kPlaceholder) == 0 ? std::nullopt : ParseTypedNumber(text);
  if (typed) {
    // The bounds hold for the shown width, ten times the stored one: typing 25 stores 2.5, typing
    // 80 is cut to 50 and stores 5.0, and a negative number stores 0.
    const double shown = std::clamp(*typed, 0.0, kMaxShownLineWidth);
    ApplyProperty(static_cast<float>(shown / kLineWidthScale), Bit::kLineWidth, 0, DLString());
  }
  // The refresh comes before KeepShownInList, which reads the box: the list then gains the value
  // as the bar shows it after bounding, not the raw typing. An unreadable text just gets the old
  // value back.
  UpdateControl(kLineWidth);
  if (typed) KeepShownInList(kLineWidth);
}

void CMrkPropsCtrl::ApplyFontSize(const DLString& text) {
  const std::optional<double> typed = text.Compare(kPlaceholder) == 0 ? std::nullopt : ParseTypedNumber(text);
  const ZODMarkupProperties* current = Current();
  if (typed && current != nullptr) {
    // Zero and below become 0.01 and anything above 10 becomes 10, so 12 gives 10. The result is
    // narrowed to float before the comparison with the record, and an unchanged size is not
    // applied again.
    const float size = static_cast<float>(*typed <= 0 ? kMinFontSize : std::min(*typed, kMaxFontSize));
    if (size != current->fontSize) {
      ApplyProperty(size, Bit::kFontSize, 0, DLString());
      if (owner_->IsEditingMarkupText()) owner_->FocusDocumentWindow();
    }
  }
  UpdateControl(kFontSize);
  if (typed) KeepShownInList(kFontSize);
}

// A value the list does not hold yet joins it, before its placeholder.
void CMrkPropsCtrl::KeepShownInList(int controlId) {
  HWND combo = Item(controlId);
  const DLString shown = DialogItemTextOf(controlId);
  if (shown.GetLength() == 0 || ComboItems::FindExact(combo, shown) >= 0) return;
  const int placeholder = ComboItems::FindExact(combo, DLString(kPlaceholder));
  // CB_INSERTSTRING does not sort, so the new value lands directly before the placeholder; an
  // index of -1 would append it.
  SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(placeholder), reinterpret_cast<LPARAM>(shown.GetData()));
  SetWindowTextW(combo, shown.GetData());
}

void CMrkPropsCtrl::ApplyArrow(int controlId, int data) {
  // The indeterminate entry is no arrow type: choosing it changes nothing.
  if (data > 5) return;
  // From here data is an arrow type from 0 to 5, or negative for no arrow.
  const bool start = controlId == kArrowStart;
  const bool present = data >= 0;
  // Presence and type are separate properties. With data 2 the arrow is switched on and then given
  // type 2; with -1 it is switched off and its type stays as it was.
  ApplyProperty(0, start ? Bit::kHasArrow1 : Bit::kHasArrow2, present ? 1 : 0, DLString());
  if (present) ApplyProperty(0, start ? Bit::kArrow1Type : Bit::kArrow2Type, data, DLString());
}

void CMrkPropsCtrl::ApplySignatureType(int type) {
  // Also guards the index into kSignatureTypeTexts, which has six entries.
  if (type < 0 || type > 5) return;
  owner_->SetSignatureTypeSetting(kSignatureTypeTexts[type]);
  ZODMarkupManager* manager = owner_->GetMarkupManager();
  // A type whose item is not ready is not applied to the markup; the host's parameter is set to
  // date instead.
  if (manager != nullptr && manager->GetSignatureStrings().IsItemReady(type))
    ApplyProperty(0, Bit::kSignatureType, type, DLString());
  else
    owner_->SetControlParameter(u"signatureitemtype", u"date");
}

void CMrkPropsCtrl::ApplyReason(const DLString& text) {
  CRedactionOptions* options = owner_->GetRedactionOptions();
  IRedlineableController* controller = owner_->GetMarkupController();
  // The text shown for several differing reasons is no reason itself, and storing it would
  // overwrite them all. Here, as without options or a controller, the box just goes back.
  if (text.EqualsNoCase(ShellString(kMultipleReasons)) || options == nullptr || controller == nullptr) {
    UpdateControl(kReasonEdit);
    return;
  }
  const auto& reasons = options->GetReasons();
  const bool listed = std::any_of(reasons.begin(), reasons.end(), [&](const DLString& r) { return r.EqualsNoCase(text); });
  // A reason of the user's own passes if the options allow it; otherwise the text must match a
  // listed reason, whatever its case. A refused text falls through to the refresh.
  if (options->GetAllowUserReasons() || listed) {
    controller->SetComment(text, true);
    options->AddReason(text, true);
    owner_->OnMarkupPropertiesApplied();
  }
  UpdateControl(kReasonEdit);
}

void CMrkPropsCtrl::ApplyRecentFile(int controlId) {
  // The selection is read again from the list, which works because the recent lists have no
  // placeholder to shift it. Its index is also the index into the stored paths, so list and vector
  // must keep the same order.
  const int index = ComboItems::Selection(Item(controlId));
  const std::vector<DLString>& paths = controlId == kRecentImages ? recentImages_ : recentStamps_;
  if (index < 0 || static_cast<size_t>(index) >= paths.size()) return;
  // A copy and not a reference, so the path does not hang on the vector while the host works with
  // it.
  const DLString path = paths[static_cast<size_t>(index)];
  if (controlId == kRecentImages) owner_->PutRasterMarkupFile(path);
  else owner_->PutStampEntityFile(path);
  FillRecentFiles(controlId);
}

// --- Buttons ---

void CMrkPropsCtrl::OnControlClicked(int32_t controlId) {
  if (FindControlByDlgId(controlId) == nullptr || owner_ == nullptr) return;
  const ZODMarkupProperties* current = Current();
  if (current != nullptr) {
    switch (controlId) {
      case kColor:
        if (auto* button = dynamic_cast<COXColorButton*>(FindControlByDlgId(kColor))) {
          // One button serves two properties: where the blockout colour applies it is the one
          // compared and changed, otherwise the ordinary colour is.
          const bool redaction = (current->applicableMask & Bit::kBlockoutColor) != 0;
          const COLORREF shown = (redaction ? current->blockoutColor : current->color).AsColorRef();
          // Without a real change of colour nothing is applied, so a click that picks none leaves
          // the markups alone.
          if (button->GetColor() != COXColorButton::kNoColor && button->GetColor() != shown)
            ApplyProperty(0, redaction ? Bit::kBlockoutColor : Bit::kColor, static_cast<int>(button->GetColor()), DLString());
        }
        break;
      case kTextBackground: ShowTextBackgroundMenu(); break;
      // The three text style buttons toggle: any nonzero value goes to 0, and 0 goes to 1.
      case kUnderline: ApplyProperty(0, Bit::kUnderline, current->underline != 0 ? 0 : 1, DLString()); break;
      case kBold: ApplyProperty(0, Bit::kBold, current->bold != 0 ? 0 : 1, DLString()); break;
      case kItalic: ApplyProperty(0, Bit::kItalic, current->italic != 0 ? 0 : 1, DLString()); break;
      case kVariableText: RunVariableTextDialog(); break;
      case kHyperlink:
        if (ZODMarkupManager* manager = owner_->GetMarkupManager()) manager->EditHyperlinks();
        break;
      case kCopyToPages:
        if (ZODMarkupManager* manager = owner_->GetMarkupManager()) manager->CopySelectionToChosenPages();
        break;
      case kEditSignatureItems:
        if (ZODMarkupManager* manager = owner_->GetMarkupManager()) {
          HWND types = Item(kSignatureType);
          const int index = ComboItems::Selection(types);
          // With nothing selected in the list the date strings, type 3, are edited.
          const int type = index >= 0 ? ComboItems::Data(types, index) : 3;
          manager->GetSignatureStrings().EditSignatureStrings(type);
          if (!manager->GetSignatureStrings().IsItemReady(type)) owner_->SetControlParameter(u"signatureitemtype", u"date");
        }
        break;
      default: break;
    }
  }
  UpdateControl(controlId);
  if (GetHwnd() != nullptr) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

void CMrkPropsCtrl::RunVariableTextDialog() {
  ZODMarkupManager* manager = owner_->GetMarkupManager();
  CRedlineElement* sole = manager != nullptr ? manager->GetSoleMarkup() : nullptr;
  // The dialog needs exactly one selected markup, and that a text element; with anything else the
  // click does nothing.
  auto* text = sole != nullptr && sole->GetTypeId() == kTextElement ? dynamic_cast<CRedlineTextElement*>(sole) : nullptr;
  if (text == nullptr) return;
  CVariableTextDlg dialog(GetHwnd(), owner_->GetDialogOwner(), text->GetTokenText(), text->GetText());
  if (dialog.DoModal(GetActiveWindow()) == IDOK) owner_->ReplaceSelectedTextWithVariableText(dialog.GetVariableText());
}

// --- The text background menu ---

void CMrkPropsCtrl::ShowTextBackgroundMenu() { TrackMenuUnder(kTextBackgroundMenu, FindControlByDlgId(kTextBackground)); }

int32_t CMrkPropsCtrl::GetMenuItemOxid(int32_t command) const {
  switch (command) {
    case kSelectBackgroundColor: return 100103;
    case kTransparentBackground: return 100100;
    case kMatchBackground: return 100101;
    case kCurrentBackground: return 100102;
    default: return -1;
  }
}

int32_t CMrkPropsCtrl::GetMenuItemCommand(int32_t item) const {
  // Picking a colour is the one item with a command id of its own; the others report 0.
  return item == kSelectBackgroundColor ? kSelectColorCommand : 0;
}

void CMrkPropsCtrl::UpdateMenuItem(int32_t item, HMENU menu, int) {
  const ZODMarkupProperties* current = Current();
  // The colour picking item is skipped: it is an action and not a mode, so it takes no radio mark.
  if (current == nullptr || item < kTransparentBackground || item > kCurrentBackground) return;
  // The current colour is shown, not named: its item becomes a swatch the bar draws.
  if (item == kCurrentBackground)
    ModifyMenuW(menu, static_cast<UINT>(item), MF_BYCOMMAND | MF_OWNERDRAW, static_cast<UINT_PTR>(item), nullptr);
  // Must follow ModifyMenuW, which replaces the item's state and would wipe the mark. The mode is
  // the distance from the first item: mode 1 marks 32967.
  if (current->opaque == item - kTransparentBackground)
    CheckMenuRadioItem(menu, kTransparentBackground, kCurrentBackground, static_cast<UINT>(item), MF_BYCOMMAND);
}

// The text background colour inset inside a frame, white while the item is hot; grey while it
// cannot be chosen.
void CMrkPropsCtrl::DrawBackgroundSwatch(const DRAWITEMSTRUCT& draw) {
  const ZODMarkupProperties* current = Current();
  const bool greyed = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const COLORREF fill = greyed || current == nullptr ? kGreyedSwatch : current->secondaryColor.AsColorRef();
  const COLORREF frame = (draw.itemState & ODS_SELECTED) != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  RECT box = draw.rcItem;
  HBRUSH frameBrush = CreateSolidBrush(frame);
  FillRect(draw.hDC, &box, frameBrush);
  DeleteObject(frameBrush);
  // The frame is what stays visible of the first fill: a box of 120 by 18 leaves 116 by 14 for the
  // colour.
  InflateRect(&box, -kSwatchInset, -kSwatchInset);
  HBRUSH fillBrush = CreateSolidBrush(fill);
  FillRect(draw.hDC, &box, fillBrush);
  DeleteObject(fillBrush);
}

void CMrkPropsCtrl::OnMenuCommand(int command) {
  const ZODMarkupProperties* current = Current();
  if (current == nullptr || owner_ == nullptr) return;
  if (command != kSelectBackgroundColor) {
    // The three mode items are consecutive, so subtraction gives the mode: 32966 is 0, 32967 is 1,
    // 32968 is 2.
    ApplyProperty(0, Bit::kOpaque, command - kTransparentBackground, DLString());
    return;
  }
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = GetHwnd();
  choice.rgbResult = (current->secondaryColor).AsColorRef();
  choice.lpCustColors = customColors_;
  choice.Flags = CC_FULLOPEN | CC_RGBINIT;
  // Cancelling the dialog leaves both the colour and the mode as they were.
  if (!ChooseColorW(&choice)) return;
  ApplyProperty(0, Bit::kSecondaryColor, static_cast<int>(choice.rgbResult), DLString());
  // Mode 2 uses the current background colour, so a picked colour shows even if the background was
  // transparent before.
  ApplyProperty(0, Bit::kOpaque, 2, DLString());
}

}  // namespace OXU
