/*
 * Drives a dialog bar that steps through a document's redactions or its image pages, whichever
 * kind the target box holds. Navigation, filter changes and showing the panel lead to Refresh,
 * which rebuilds the filter, recounts the matches or reports the image page, and then updates
 * control states and the description. Redaction steps go through tour_, which is built on the
 * address of filter_; image steps move imagePageIndex_ over imagePages_, filled by one scan per
 * loaded document. Refresh does nothing while the panel is hidden, so visible_ has to be set
 * before it.
 */
#include "ui/shell/CVerifyPanel.h"

#include <set>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXColorButton.h"
#include "ui/shell/COXRadioControl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/GdiPlusHandles.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/ShownText.h"
#include "ui/shell/WaitCursor.h"

namespace OXU {
namespace {

struct PanelButton {
  int32_t item;
  int32_t oxid;
  int32_t light;
  int32_t dark;
  int32_t tooltip;
  COXTBButton* CVerifyPanel::*member;
};
struct PanelRadio {
  int32_t item;
  int32_t oxid;
  int32_t tooltip;
};
struct PlainItem {
  int32_t item;
  int32_t oxid;
};
constexpr int32_t kTargetOxid = 411, kReasonOxid = 408, kResultOxid = 413, kHiddenTextNoteOxid = 414;
constexpr int32_t kColourButtonOxid = 410;
constexpr int32_t kPanelWidgetCommand = 106;
// Image pages are scanned and stepped only while this command's state is 0.
constexpr int32_t kImageAreaCommand = 234;
constexpr int32_t kUncheckedRadio = 2840, kCheckedRadio = 2841;
constexpr int32_t kSeparator = 3592;
constexpr int kHelpTopic = 170;
constexpr int kScanOperation = 0;
// The mouse tools whose redactions take the reason of new redactions, and markup selection.
constexpr int32_t kRedactionTools[] = {54, 33};
constexpr int32_t kSelectionTool = 10;

enum StringId : unsigned {
  kRedactionsItem = 1321, kImageAreasItem = 1322, kRedactionCount = 1335, kNoRedactions = 1342,
  kAllImages = 1348, kProcessingPage = 2243, kPageCount = 2244, kBlankReason = 2504, kFilterApplied = 2506,
  kNoImageAreas = 2521, kNoDescription = 3559,
};
// Both tooltip tables keep the order first, previous, next, last, because SetButtonTooltips uses
// one index for the button and its text.
constexpr unsigned kRedactionTooltips[] = {2890, 2889, 2888, 3274};
constexpr unsigned kPageTooltips[] = {2398, 2397, 2396, 2399};

constexpr PanelRadio kRadios[] = {{CVerifyPanel::kAllRadio, 406, 2899},
                                  {CVerifyPanel::kReasonRadio, 407, 2900},
                                  {CVerifyPanel::kColourRadio, 409, 2901}};
// Registered in this order after the buttons and the radio controls.
constexpr PlainItem kPlainItems[] = {
    {CVerifyPanel::kDescription, 417}, {CVerifyPanel::kDescriptionLabel, 418}, {CVerifyPanel::kTargetCombo, kTargetOxid},
    {1334, 412}, {CVerifyPanel::kResultText, kResultOxid}, {CVerifyPanel::kHiddenTextNote, kHiddenTextNoteOxid},
    {CVerifyPanel::kReasonCombo, kReasonOxid}, {2881, 416}, {kSeparator, 417},
};

bool IsNavigation(int32_t oxid) { return oxid >= 401 && oxid <= 404; }

}  // namespace

CVerifyPanel::CVerifyPanel(HWND parent, IContainerOwner* containerOwner, IVerifyPanelOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  // Called here and not from the base constructor, because virtual calls made during that
  // constructor would not reach this class's overrides.
  CreateBarWindow(parent);
}

CVerifyPanel::~CVerifyPanel() { OnBarDestroyed(); }

void CVerifyPanel::DestroyControls() {
  COXDialogBar::DestroyControls();
  // These members only point at controls handed over to AdoptControl, so they are cleared along
  // with the controls; PaintOverlay, LayoutDescription and SetButtonTooltips test them for null.
  firstButton_ = previousButton_ = nextButton_ = lastButton_ = helpButton_ = nullptr;
  colorButton_ = nullptr;
  tour_.reset();
}

void CVerifyPanel::OnBarDestroyed() { DestroyControls(); }

void CVerifyPanel::CreateControls() {
  const PanelButton buttons[] = {
      {kFirst, 401, 2860, 2859, 2890, &CVerifyPanel::firstButton_},
      {kPrevious, 402, 2856, 2855, 2889, &CVerifyPanel::previousButton_},
      {kNext, 403, 2852, 2851, 2888, &CVerifyPanel::nextButton_},
      {kLast, 404, 2850, 2849, 3274, &CVerifyPanel::lastButton_},
      {kHelp, 405, 2703, 2702, 2887, &CVerifyPanel::helpButton_},
  };
  for (const PanelButton& spec : buttons) {
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
    button->showLabel = false;
    button->commandId = kPanelWidgetCommand;
    button->SetImages(spec.light, spec.dark, DLString(u"png"));
    button->SetTooltipFromResource(spec.tooltip, true, -1);
    this->*spec.member = button.get();
    AdoptControl(std::move(button));
  }
  if (HWND item = GetDlgItem(GetHwnd(), kColourButton)) {
    auto colour = std::make_unique<COXColorButton>(this, item, kColourButton, kColourButtonOxid);
    colour->showLabel = false;
    colour->commandId = kPanelWidgetCommand;
    colour->SetColor(RGB(0, 0, 0));
    colour->SetTooltipFromResource(COXColorButton::kColorLabelString, true, -1);
    colorButton_ = colour.get();
    AdoptControl(std::move(colour));
  }
  for (const PanelRadio& spec : kRadios) {
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    if (item == nullptr) continue;
    auto radio = std::make_unique<COXRadioControl>(this, item, spec.item, spec.oxid, kUncheckedRadio, kCheckedRadio);
    radio->commandId = kPanelWidgetCommand;
    // A radio control draws its window text as its label: the tooltip must not replace it.
    radio->SetTooltipFromResource(spec.tooltip, false, -1);
    AdoptControl(std::move(radio));
  }
  for (const PlainItem& spec : kPlainItems)
    if (COXControl* control = AddControl(spec.item, spec.oxid)) control->commandId = kPanelWidgetCommand;
  ApplyColors();
  ApplyTheme();
  HWND target = GetDlgItem(GetHwnd(), kTargetCombo);
  for (const auto& [text, kind] : {std::pair{kRedactionsItem, kRedactions}, std::pair{kImageAreasItem, kImageAreas}}) {
    const DLString item = ShellString(text);
    // Each row carries its kind as item data, so GetTarget and SetTarget work with kinds and not
    // with row numbers.
    const LRESULT index = SendMessageW(target, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetData()));
    if (index >= 0) SendMessageW(target, CB_SETITEMDATA, static_cast<WPARAM>(index), kind);
  }
  SendMessageW(target, CB_SETCURSEL, 0, 0);
  Check(kAllRadio);
  LayoutDescription();
}

void CVerifyPanel::LayoutBar() {
  if (!IsWindowVisible(GetHwnd())) return;
  LayoutDescription();
  LayoutControls();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CVerifyPanel::LayoutDescription() {
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  if (helpButton_ != nullptr && client.right - client.left > 145) {
    const SIZE help = ClientSize(helpButton_->GetWindow());
    MoveWindow(helpButton_->GetWindow(), client.right - help.cx - 3, 3, help.cx, help.cy, TRUE);
  }
  HWND separator = GetDlgItem(GetHwnd(), kSeparator);
  if (separator == nullptr) return;
  RECT line{};
  GetWindowRect(separator, &line);
  MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&line), 2);
  // Leaves 4 pixels at either side and 8 at the bottom. In a client area of 208 by 400 with the
  // separator ending at 200, the label sits at 208 and the description starts at 228, 200 wide and
  // 164 high, ending at 392.
  const int width = client.right - client.left - 8;
  const int y0 = line.bottom;
  if (HWND label = GetDlgItem(GetHwnd(), kDescriptionLabel)) MoveWindow(label, client.left + 4, y0 + 8, width, 16, TRUE);
  if (HWND description = GetDlgItem(GetHwnd(), kDescription))
    MoveWindow(description, client.left + 4, y0 + 28, width, client.bottom - y0 - 36, TRUE);
}

void CVerifyPanel::PaintOverlay() {
  HDC dc = GetBackBufferDC();
  RECT client{};
  if (dc == nullptr || firstButton_ == nullptr || !GetClientRect(GetHwnd(), &client)) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  PenHandle pen = MakePen(ArgbOf(textColor, 130), 1);
  const int y = firstButton_->standardHeight + 6;
  if (graphics && pen) GdipDrawLineI(graphics.get(), pen.get(), client.left, y, client.right, y);
}

bool CVerifyPanel::HasDocument() const { return owner_ != nullptr && owner_->HasVerifyDocument(); }

int CVerifyPanel::GetTarget() const {
  HWND target = GetDlgItem(GetHwnd(), kTargetCombo);
  if (target == nullptr) return kRedactions;
  const LRESULT selected = SendMessageW(target, CB_GETCURSEL, 0, 0);
  return selected < 0 ? kRedactions : static_cast<int>(SendMessageW(target, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

void CVerifyPanel::SetTarget(int kind) {
  HWND target = GetDlgItem(GetHwnd(), kTargetCombo);
  const LRESULT count = SendMessageW(target, CB_GETCOUNT, 0, 0);
  LRESULT chosen = 0;
  for (LRESULT index = 0; index < count; ++index)
    if (SendMessageW(target, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) == kind) {
      chosen = index;
      break;
    }
  SendMessageW(target, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so OnTargetChanged does not run and the panel is
  // refreshed here.
  Refresh();
}

// Only recolours the button. The filter picks the colour up at the next RebuildReasonsAndFilter,
// and only while the colour radio is checked.
void CVerifyPanel::SetFilterColour(COLORREF colour) {
  if (colorButton_ != nullptr) colorButton_->SetColor(colour);
}

bool CVerifyPanel::IsChecked(int32_t radio) const {
  HWND item = GetDlgItem(GetHwnd(), radio);
  return item != nullptr && (SendMessageW(item, BM_GETCHECK, 0, 0) & BST_CHECKED) != 0;
}

// Sets all three radios one by one, because BM_SETCHECK on one leaves its siblings as they are.
void CVerifyPanel::Check(int32_t radio) {
  for (const PanelRadio& spec : kRadios) {
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    if (item == nullptr) continue;
    SendMessageW(item, BM_SETCHECK, spec.item == radio ? BST_CHECKED : BST_UNCHECKED, 0);
    InvalidateRect(item, nullptr, TRUE);
  }
}

void CVerifyPanel::OnDocumentLoaded() {
  SendMessageW(GetDlgItem(GetHwnd(), kTargetCombo), CB_SETCURSEL, 0, 0);
  // Clearing initialized_ makes the next OnShown go to the first item; clearing imageScanDone_
  // lets the new document's image pages be scanned.
  initialized_ = imageScanDone_ = noImageAreas_ = false;
  imagePages_.clear();
  imagePageIndex_ = -1;
  // The box and listedReasons_ are emptied together, because each row's item data is an index into
  // that vector.
  SendMessageW(GetDlgItem(GetHwnd(), kReasonCombo), CB_RESETCONTENT, 0, 0);
  listedReasons_.clear();
  Refresh();
}

void CVerifyPanel::OnDocumentClosed() {
  // Dropped first, so that Refresh cannot count or step with a tour made for the document that
  // closed.
  tour_.reset();
  Refresh();
}

void CVerifyPanel::OnMarkupClosed() { tour_.reset(); }

// Answers for one control at a time by adding bits to state, never clearing those the caller set.
// Although const, it also renews the tooltips of the stepping buttons and the accessible name of
// the target box, since both depend on the same mode.
void CVerifyPanel::GetCtrlCustomizationState(int32_t oxid, int32_t& state) const {
  const bool document = HasDocument();
  const bool pages = GetTarget() == kImageAreas;
  if (IsNavigation(oxid)) {
    if (!document) {
      state |= kCtrlDisabledBit;
      return;
    }
    const_cast<CVerifyPanel*>(this)->SetButtonTooltips(pages);
    const int n = pages ? static_cast<int>(imagePages_.size()) : matchCount_;
    // A single redaction keeps the buttons enabled, but image pages need at least two, because
    // stepping over one page would only show it again. A count of 0 disables the buttons in both
    // modes.
    if (!(n > 1 || (n == 1 && !pages))) state |= kCtrlDisabledBit;
    return;
  }
  switch (oxid) {
    case 406: case 407: case 409: case kColourButtonOxid:
      if (!document) state |= kCtrlDisabledBit;
      if (pages) state |= kCtrlHiddenBit;
      if (oxid == kColourButtonOxid && !IsChecked(kColourRadio)) state |= kCtrlDisabledBit;
      break;
    case kReasonOxid:
      if (pages) state |= kCtrlHiddenBit;
      if (!IsChecked(kReasonRadio)) state |= kCtrlDisabledBit;
      break;
    case kTargetOxid:
      if (!document) state |= kCtrlDisabledBit;
      break;
    case kResultOxid:
      if (!document) state |= kCtrlHiddenBit;
      break;
    case kHiddenTextNoteOxid:
      if (!pages || !document) state |= kCtrlHiddenBit;
      if (imagePages_.empty()) state |= kCtrlDisabledBit;
      const_cast<CVerifyPanel*>(this)->UpdateTargetAccName(pages);
      break;
    default: break;
  }
}

void CVerifyPanel::SetButtonTooltips(bool pages) {
  COXTBButton* buttons[] = {firstButton_, previousButton_, nextButton_, lastButton_};
  for (int i = 0; i < 4; ++i)
    if (buttons[i] != nullptr)
      buttons[i]->SetTooltipFromResource(static_cast<int32_t>(pages ? kPageTooltips[i] : kRedactionTooltips[i]), true, -1);
}

// A screen reader names the target box from the hidden label and, while image pages are
// reviewed with the text hidden, also reads out why the text is gone.
void CVerifyPanel::UpdateTargetAccName(bool pages) {
  COXControl* target = FindControlByDlgId(kTargetCombo);
  if (target == nullptr) return;
  DLString name = DialogItemText(GetHwnd(), kTargetName);
  if (pages) name += DialogItemText(GetHwnd(), kHiddenTextNote);
  target->SetAccName(name);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, target->GetWindow(), OBJID_WINDOW, CHILDID_SELF);
}

void CVerifyPanel::DrawTextAgain() {
  if (owner_ != nullptr && !owner_->IsTextDrawn()) owner_->SetTextDrawn(true);
}

void CVerifyPanel::Refresh() {
  // A closed panel waits until it shows: the host is asked for descriptions nobody would see.
  if (!visible_) return;
  // Without a document only the control states change. The code below uses owner_ unchecked, which
  // HasDocument has shown to be non-null.
  if (!HasDocument()) return UpdateControlStates();
  // The text comes back before the mode is looked at; RefreshImageAreas hides it again if there
  // are image pages.
  DrawTextAgain();
  // The filter first, so that the count follows a reason or colour just chosen.
  RebuildReasonsAndFilter();
  if (GetTarget() == kImageAreas) RefreshImageAreas();
  else CountRedactions();
  UpdateControlStates();
  // Moves on when the redaction under the tour has been deleted. GoNext leads to another Refresh,
  // so the test runs again after the step, and a matchCount_ of 0 ends it when no match is left.
  if (tour_ != nullptr && matchCount_ > 0 && owner_->IsTourMarkupDeleted(tour_.get())) GoNext();
  DLString unused;
  const bool described = owner_->GetReasonDescriptions(DLString(), unused, unused);
  for (int32_t item : {kDescriptionLabel, kDescription})
    if (!described) ShowWindow(GetDlgItem(GetHwnd(), item), SW_HIDE);
  UpdateDescription();
  LayoutDescription();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CVerifyPanel::SetResult(const DLString& text) {
  SetWindowTextW(GetDlgItem(GetHwnd(), kResultText), text.GetData());
}

void CVerifyPanel::RebuildReasonsAndFilter() {
  if (GetTarget() == kRedactions) FillReasonList();
  // The tour was given the address of this filter, so the same object is refilled in place on
  // every call. The base filter takes blockouts that are not deleted, whatever their selection or
  // visibility; the radios below narrow it by reason or by colour.
  filter_.ElementTypes = {kRedlineBlockout};
  filter_.SelectableCondition = ZODRedlineElementFilter::kAnyState;
  filter_.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  filter_.VisibleCondition = ZODRedlineElementFilter::kAnyState;
  filter_.PropertyConditionMask = 0;
  // The tour is made once and kept over later refreshes, so that its position survives them.
  // Without a markup manager it stays null, which callers have to check.
  if (tour_ == nullptr)
    if (ZODRedlineElementManager* markups = owner_ != nullptr ? owner_->GetPositionOrderedMarkups() : nullptr)
      tour_ = std::make_unique<RedlineElementTour>(markups, &filter_);
  if (IsChecked(kReasonRadio)) {
    HWND list = GetDlgItem(GetHwnd(), kReasonCombo);
    const LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
    // The item data leads to the full reason in listedReasons_, because the row's text may be
    // shortened or replaced by the label for a blank reason. With no selection or an index out of
    // range, the filter looks for an empty reason.
    const LRESULT data = selected < 0 ? -1 : SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    filter_.PropertyConditionMask |= RedlineMask::kComment;
    filter_.PropertyValues.Comment =
        data >= 0 && static_cast<size_t>(data) < listedReasons_.size() ? listedReasons_[static_cast<size_t>(data)] : DLString();
  }
  if (IsChecked(kColourRadio)) {
    filter_.PropertyConditionMask |= RedlineMask::kBlockoutColor;
    filter_.PropertyValues.BlockoutColor = DLColor::FromColorRef(colorButton_ != nullptr ? colorButton_->GetColor() : 0);
  }
}

// Rows are only added here: a reason that vanishes from the document stays listed until the next
// one is loaded.
void CVerifyPanel::FillReasonList() {
  std::set<DLString> reasons;
  if (owner_ != nullptr) owner_->CollectRedactionReasons(reasons);
  if (reasons.count(DLString()) != 0) AddReason(DLString());
  for (const DLString& reason : reasons)
    if (!(reason.GetLength() == 0)) AddReason(reason);
}

void CVerifyPanel::AddReason(const DLString& reason) {
  HWND list = GetDlgItem(GetHwnd(), kReasonCombo);
  const DLString shown = (reason.GetLength() == 0) ? ShellString(kBlankReason) : ShownText(reason, kMaxReasonLength);
  // Compares the shown texts, so repeated refreshes add no row twice, and two reasons that are
  // shown alike share one row, which filters by the reason listed first.
  if (SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(shown.GetData())) != CB_ERR)
    return;
  const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.GetData()));
  if (index < 0) return;
  SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(listedReasons_.size()));
  listedReasons_.push_back(reason);
  if (SendMessageW(list, CB_GETCURSEL, 0, 0) < 0) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CVerifyPanel::CountRedactions() {
  ZODRedlineElementManager* markups = owner_->GetPositionOrderedMarkups();
  matchCount_ = markups != nullptr && tour_ != nullptr ? markups->CountMatching(&filter_) : 0;
  const CRedlineElement* current = tour_ != nullptr ? tour_->GetPosition().element : nullptr;
  // Without a match the tour may still stand on a blockout the new filter rejects: that reads
  // as none found, never as "1 of 0".
  DLString text;
  if (matchCount_ == 0) {
    text = ShellString(kNoRedactions);
  } else if (current == nullptr || current->GetTypeId() == kRedlineBlockout) {
    // IndexOf counts from 0, so index 2 among 5 matches reads as 3 of 5. A position outside 1 to
    // matchCount_, such as the 0 that an index of -1 gives, is shown as 1.
    int position = markups->IndexOf(&filter_, current) + 1;
    if (position > matchCount_ || position < 1) position = 1;
    text.Format(ShellString(kRedactionCount).GetData(), position, matchCount_);
  }
  if (IsChecked(kReasonRadio) || IsChecked(kColourRadio)) {
    text += u"\r\n";
    text += ShellString(kFilterApplied);
  }
  SetResult(text);
}

void CVerifyPanel::VisitRedaction(IVerifyPanelOwner::TourStep step) {
  if (!HasDocument()) return;
  // A panel first shown after the document opened has no tour yet.
  if (tour_ == nullptr) RebuildReasonsAndFilter();
  if (tour_ == nullptr) return;
  using Step = IVerifyPanelOwner::TourStep;
  // Stepping wraps round: a failed step forwards goes to the first redaction and a failed step
  // back to the last. A failed jump to the first or last is not retried.
  if (!owner_->VisitMarkup(tour_.get(), step)) {
    if (step == Step::kNext) owner_->VisitMarkup(tour_.get(), Step::kFirst);
    else if (step == Step::kPrevious) owner_->VisitMarkup(tour_.get(), Step::kLast);
  }
  Refresh();
}

void CVerifyPanel::GoFirst() {
  if (GetTarget() == kImageAreas) {
    // The forward step from -1 lands on index 0.
    imagePageIndex_ = -1;
    StepImagePage(true);
  } else {
    VisitRedaction(IVerifyPanelOwner::TourStep::kFirst);
  }
}

void CVerifyPanel::GoLast() {
  if (GetTarget() == kImageAreas) {
    // One before the last, so that the forward step lands on the last: 5 pages give 3, then 4. A
    // single page gives -1, then 0.
    imagePageIndex_ = static_cast<int>(imagePages_.size()) - 2;
    StepImagePage(true);
  } else {
    VisitRedaction(IVerifyPanelOwner::TourStep::kLast);
  }
}

void CVerifyPanel::GoNext() {
  if (GetTarget() == kImageAreas) StepImagePage(true);
  else VisitRedaction(IVerifyPanelOwner::TourStep::kNext);
}

void CVerifyPanel::GoPrevious() {
  if (GetTarget() == kImageAreas) StepImagePage(false);
  else VisitRedaction(IVerifyPanelOwner::TourStep::kPrevious);
}

void CVerifyPanel::RefreshImageAreas() {
  // Zero also keeps Refresh from calling GoNext for a deleted redaction while image pages are
  // under review.
  matchCount_ = 0;
  int32_t command = 0;
  GetCommandState(kImageAreaCommand, command);
  if (visible_ && !imageScanDone_ && command == 0) {
    // Set before the scan, because StepImagePage below calls Refresh, which comes back here; with
    // the flag still clear the scan would start again.
    imageScanDone_ = true;
    {
      WaitCursor wait;
      // The scan runs directly or as a modal operation, whose id RunOperation answers with the
      // same ScanImagePages. Either way OnPageScanned collects the pages, and they have to be in
      // imagePages_ by the time of the empty test below.
      if (owner_->AreAllPagesLoaded()) ScanImagePages();
      else RunModalNoCancel(kScanOperation, true, false);
    }
    // Tells a finished scan that found nothing from one that has not run: both leave imagePages_
    // empty, but the panel shows a different text for each.
    if (imagePages_.empty()) noImageAreas_ = true;
    else StepImagePage(true);
  }
  DLString text;
  if (noImageAreas_) text = ShellString(kNoImageAreas);
  else if (imagePages_.empty()) text = ShellString(kAllImages);
  else text.Format(ShellString(kPageCount).GetData(), imagePageIndex_ + 1, static_cast<int>(imagePages_.size()));
  SetResult(text);
  if (!imagePages_.empty()) owner_->SetTextDrawn(false);
}

void CVerifyPanel::RunOperation(int32_t operation) {
  if (operation == kScanOperation) ScanImagePages();
}

void CVerifyPanel::ScanImagePages() {
  if (owner_ != nullptr) owner_->ScanImagePages(GetHwnd());
}

void CVerifyPanel::OnPageScanned(int page) {
  DLString text;
  text.Format(ShellString(kProcessingPage).GetData(), page + 1, owner_->GetPageCount());
  SetResult(text);
  if (owner_->IsImagePage(page)) imagePages_.push_back(page);
}

void CVerifyPanel::StepImagePage(bool forwards) {
  int32_t command = 0;
  GetCommandState(kImageAreaCommand, command);
  const int count = static_cast<int>(imagePages_.size());
  if (!HasDocument() || command != 0 || count == 0) return;
  // Wraps at both ends: with 3 pages, forwards from index 2 gives 0, and backwards from 0 gives 2.
  imagePageIndex_ = forwards ? (imagePageIndex_ + 1 >= count ? 0 : imagePageIndex_ + 1)
                             : (imagePageIndex_ - 1 < 0 ? count - 1 : imagePageIndex_ - 1);
  // The stored pages count from 0 and ShowPage from 1, so a stored 4 is shown as page 5.
  owner_->ShowPage(imagePages_[static_cast<size_t>(imagePageIndex_)] + 1);
  Refresh();
}

void CVerifyPanel::OnTargetChanged() {
  if (GetTarget() == kRedactions) return Refresh();
  int32_t command = 0;
  GetCommandState(kImageAreaCommand, command);
  if (command == 0 && imageScanDone_ && !imagePages_.empty()) {
    // Stepping back by one cancels the forward step, so the page last viewed is shown again: index
    // 2 becomes 1, then 2. An index of -1 means no page was viewed yet, and the step then shows
    // the first.
    if (imagePageIndex_ >= 0) --imagePageIndex_;
    StepImagePage(true);
  } else {
    Refresh();
  }
}

void CVerifyPanel::OnFilterChanged() {
  // Has to come first: it rebuilds the filter from the radios and boxes, while GoFirst does so
  // only when there is no tour yet and would otherwise visit by the earlier filter.
  Refresh();
  GoFirst();
}

void CVerifyPanel::UpdateDescription() {
  HWND box = GetDlgItem(GetHwnd(), kDescription);
  DLString reason;
  bool hasReason = false;
  const int32_t tool = owner_->GetCurrentMouseTool();
  if (tool == kRedactionTools[0] || tool == kRedactionTools[1]) {
    reason = owner_->GetNewRedactionReason();
    hasReason = true;
  } else if (tool == kSelectionTool) {
    const std::vector<DLString> selected = owner_->GetSelectedRedactionReasons();
    hasReason = !selected.empty();
    // The selection has a reason only if all its redactions share it: A and A give A, while A and
    // B give none, which empties the box.
    for (const DLString& other : selected) hasReason = hasReason && other.Compare(selected.front().GetData()) == 0;
    if (hasReason) reason = selected.front();
  }
  DLString text;
  DLString shortDescription, longDescription;
  if (hasReason && owner_->GetReasonDescriptions(reason, shortDescription, longDescription)) {
    // A reason found with two empty descriptions gets a fixed text, unlike a failed lookup, which
    // leaves the box empty.
    if ((shortDescription.GetLength() == 0) && (longDescription.GetLength() == 0)) {
      text = ShellString(kNoDescription);
    } else {
      text = shortDescription;
      if (!(shortDescription.GetLength() == 0) && !(longDescription.GetLength() == 0)) text += u"\n\n";
      text += longDescription;
      text = ShownText(text, kMaxDescriptionLength, true);
    }
  }
  SetWindowTextW(box, text.GetData());
}

void CVerifyPanel::OnShown(bool shown) {
  visible_ = shown;
  if (!shown) {
    // The text may be hidden for the review of image pages, and a closed panel must not leave the
    // view that way.
    DrawTextAgain();
    return;
  }
  if (!initialized_ && HasDocument()) {
    initialized_ = true;
    GoFirst();
  }
  // Needed even after GoFirst, which returns without a refresh in image mode while imagePages_ is
  // empty; this call can then start the scan.
  Refresh();
}

void CVerifyPanel::OnControlClicked(int32_t controlId) {
  if (!HasDocument()) return;
  RebuildReasonsAndFilter();
  switch (controlId) {
    case kFirst:
      SetFocus(firstButton_->GetWindow());
      GoFirst();
      Refresh();
      break;
    case kPrevious:
      SetFocus(previousButton_->GetWindow());
      GoPrevious();
      break;
    case kNext:
      SetFocus(nextButton_->GetWindow());
      GoNext();
      break;
    case kLast:
      SetFocus(lastButton_->GetWindow());
      GoLast();
      Refresh();
      break;
    case kHelp: owner_->DisplayHelpTopic(kHelpTopic); break;
    case kColourButton: OnFilterChanged(); break;
    case kAllRadio:
    case kReasonRadio:
    case kColourRadio:
      // Comes before OnFilterChanged, because the filter is built from the check state of the
      // radios.
      Check(controlId);
      OnFilterChanged();
      break;
    default: break;
  }
}

// Returning true means the message is used up and result holds the answer. Command notices other
// than the selection changes of the two boxes get false.
bool CVerifyPanel::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_SHOWWINDOW:
      OnShown(wParam != 0);
      result = 0;
      return true;
    case WM_COMMAND: {
      const int item = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (item == kTargetCombo && code == CBN_SELCHANGE) OnTargetChanged();
      else if (item == kReasonCombo && code == CBN_SELCHANGE) OnFilterChanged();
      else return false;
      result = 0;
      return true;
    }
    case kMessagePageScanned:
      OnPageScanned(static_cast<int>(wParam));
      result = 0;
      return true;
    default: return false;
  }
}

}  // namespace OXU
