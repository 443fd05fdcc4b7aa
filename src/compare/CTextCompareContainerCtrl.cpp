/*
 * Hosts the text comparison window: two panes with legends, the align area between them, a header
 * with buttons and a position label, and a horizontal scroll bar. Compare builds the manager,
 * whose user interface object does the scrolling and navigation; the handlers here pass commands
 * to it and copy its state back into the controls. Before a comparison succeeds, and after
 * CloseCompare, manager_ is null, so these handlers test it first. The jump to the first
 * difference waits for a paint, because the bands exist only after the panes are laid out.
 */
#include "compare/CTextCompareContainerCtrl.h"

#include "compare/CTCUserInterface.h"
#include "compare/CompareViewSelection.h"
#include "compare/ITextCompareHost.h"
#include "compare/TextComparePaneLayout.h"
#include "compare/ZODTextCompareManager.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/shell/COXSimpleControl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "view/ZODCompareView.h"

namespace OXU {

namespace {

// Customisation ids of the widgets.
constexpr int32_t kLabelId = 903;
constexpr int32_t kNextId = 904;
constexpr int32_t kPreviousId = 905;
constexpr int32_t kDividerId = 915;
constexpr int32_t kSpareId = 916;
constexpr int32_t kScrollBarId = 917;
// Pictures (light, dark) and texts of the buttons.
constexpr int32_t kNextPicture = 3088, kNextPictureDark = 3087;
constexpr int32_t kPreviousPicture = 3090, kPreviousPictureDark = 3089;
constexpr unsigned kNextText = 252;
constexpr unsigned kPreviousText = 253;
// Texts.
constexpr unsigned kNoDifferencesText = 248;
constexpr unsigned kOpenFileText = 1009;
constexpr unsigned kCompareFileText = 1010;
constexpr unsigned kGroupLabelText = 3052;
constexpr unsigned kGroupPositionText = 3053;
constexpr const char16_t* kNoticeCaption = u"Orlix! Client 1";

// The rectangles come from the layout functions with width and height in right and bottom, not
// edges, and are handed to MoveWindow as such.
void Place(HWND window, const RECT& r) {
  if (window != nullptr) MoveWindow(window, r.left, r.top, r.right, r.bottom, TRUE);
}

}  // namespace

CTextCompareContainerCtrl::CTextCompareContainerCtrl(HWND parent, IContainerOwner* containerOwner,
                                                     ITextCompareHost* host)
    : COX2DControlContainer(parent, containerOwner), host_(host) {
  // WM_INITDIALOG arrives during this call, so CreateControls and the first layout run before the
  // constructor's body has finished. Members they use must already have their initial values.
  CreateShellChildDialog(kTemplate, parent, &Procedure, reinterpret_cast<LPARAM>(this), window_);
  if (window_ != nullptr) SetWindowTextW(window_, u"TextCompareContainer");
}

CTextCompareContainerCtrl::~CTextCompareContainerCtrl() {
  CloseCompare();
  DestroyWidgets();
  // The window may already be gone with its parent; WM_DESTROY has then set window_ to null.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  if (labelBrush_ != nullptr) DeleteObject(labelBrush_);
}

INT_PTR CTextCompareContainerCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CTextCompareContainerCtrl*>(BindDialogObject(dialog, message, lParam));
  // Messages sent before WM_INITDIALOG find no bound object and go to the default handling.
  if (self == nullptr) return FALSE;
  // Set here because the handler looks up its child controls through window_ before the creating
  // call has returned.
  if (message == WM_INITDIALOG) self->window_ = dialog;
  LRESULT result = 0;
  return self->HandleMessage(message, wParam, lParam, result) ? HandledDialogMessage(dialog, message, result) : FALSE;
}

bool CTextCompareContainerCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  bool handled = true;
  switch (message) {
    case WM_INITDIALOG:
      CreateControls();
      LayoutPanes();
      LayoutHeader();
      InvalidateRect(window_, nullptr, FALSE);
      result = TRUE;
      return true;
    case WM_SIZE:
      // Tests the window's own style bit, so a hidden parent does not count. A size skipped here
      // is made up for when WM_SHOWWINDOW arrives.
      if ((GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE) == 0) return true;
      LayoutPanes();
      LayoutHeader();
      PrepareBackBuffer();
      InvalidateRect(window_, nullptr, FALSE);
      return true;
    case WM_SHOWWINDOW:
      // Sizes given while the area was hidden were not laid out.
      if (wParam != 0) {
        LayoutPanes();
        LayoutHeader();
      }
      // Not claimed as handled, so the default processing still follows.
      return false;
    case WM_ERASEBKGND:
      result = OnEraseBkgnd(message, wParam, lParam, handled);
      return true;
    case WM_PAINT:
      result = OnPaint(message, wParam, lParam, handled);
      GoToFirstGroup();
      return true;
    case WM_CTLCOLORSTATIC: {
      // Other static controls keep their default colours.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(window_, kLabelItem)) return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, textColor);
      SetBkMode(dc, TRANSPARENT);
      result = reinterpret_cast<LRESULT>(LabelBrush(reinterpret_cast<HWND>(lParam)));
      return true;
    }
    case WM_HSCROLL:
      OnHorizontalScroll(LOWORD(wParam));
      return true;
    case WM_DESTROY:
      DestroyWidgets();
      // With window_ null, Refresh, RepaintPanes and the layout functions return early.
      window_ = nullptr;
      return true;
    default:
      return false;
  }
}

void CTextCompareContainerCtrl::CreateControls() {
  auto button = [this](int item, int32_t id, int32_t light, int32_t dark, unsigned text) -> COXTBButton* {
    HWND window = GetDlgItem(window_, item);
    // A missing dialog item gives a null button, which UpdateControl tests for.
    if (window == nullptr) return nullptr;
    auto made = std::make_unique<COXTBButton>(this, window, item, id);
    made->showLabel = false;
    made->SetImages(light, dark, u"png");
    made->SetTooltipFromResource(static_cast<int32_t>(text), false, -1);
    // The container owns the button after AdoptControl; next_ and previous_ merely refer to it,
    // and DestroyWidgets sets them to null.
    COXTBButton* kept = made.get();
    AdoptControl(std::move(made));
    return kept;
  };
  next_ = button(kNextItem, kNextId, kNextPicture, kNextPictureDark, kNextText);
  previous_ = button(kPreviousItem, kPreviousId, kPreviousPicture, kPreviousPictureDark, kPreviousText);
  if (HWND window = GetDlgItem(window_, kLabelItem)) {
    auto label = std::make_unique<COXSimpleControl>(this, window, kLabelItem, kLabelId);
    const DLString text = GroupText(kGroupPositionText, currentGroup_, groupCount_);
    label->SetTooltip(text, false, -1);
    label->SetAccName(text);
    label_ = label.get();
    AdoptControl(std::move(label));
  }
  // Each draw window is created first and then handed to the widget that serves it; the legends
  // create theirs under the container.
  pane1_ = CreateTextCompareDrawArea(window_, u"Text Compare Open Area", 908);
  paneWidget1_ = std::make_unique<COXTextCompareDocArea>(this, pane1_, 1);
  legend1_ = std::make_unique<CTextCompareLegendArea>(this, window_, 1);
  pane2_ = CreateTextCompareDrawArea(window_, u"Text Compare Compare Area", 910);
  paneWidget2_ = std::make_unique<COXTextCompareDocArea>(this, pane2_, 2);
  legend2_ = std::make_unique<CTextCompareLegendArea>(this, window_, 2);
  align_ = CreateTextCompareDrawArea(window_, u"Text Compare Align Area", 909);
  alignWidget_ = std::make_unique<COXTextCompareAlignArea>(this, align_);
  AddControl(kDividerItem, kDividerId);
  AddControl(kSpareItem, kSpareId);
  AddControl(kScrollBarItem, kScrollBarId);
  ApplyColors();
  ApplyTheme();
}

void CTextCompareContainerCtrl::DestroyWidgets() {
  // Reached from both WM_DESTROY and the destructor, so it has to stand being run twice.
  paneWidget1_.reset();
  paneWidget2_.reset();
  alignWidget_.reset();
  legend1_.reset();
  legend2_.reset();
  DestroyControls();
  next_ = previous_ = nullptr;
  label_ = nullptr;
}

void CTextCompareContainerCtrl::LayoutPanes() {
  RECT client{};
  if (window_ == nullptr || !GetClientRect(window_, &client)) return;
  const TextComparePaneLayout layout = LayOutTextComparePanes(client.right, client.bottom, splitHeight_, wrapLines_);
  if (legend1_) {
    Place(legend1_->GetWindow(), layout.legend1);
    legend1_->Layout();
  }
  Place(pane1_, layout.pane1);
  Place(align_, layout.align);
  Place(pane2_, layout.pane2);
  if (legend2_) {
    Place(legend2_->GetWindow(), layout.legend2);
    legend2_->Layout();
  }
  // Kept for PaintOverlay, which puts each caption above the left edge of its pane.
  pane1X_ = layout.pane1.left;
  pane2X_ = layout.pane2.left;
  HWND bar = GetDlgItem(window_, kScrollBarItem);
  Place(bar, layout.scrollBar);
  if (bar != nullptr) ShowWindow(bar, layout.scrollBarShown ? SW_SHOW : SW_HIDE);
  // Comes after the bar is shown or hidden, since UpdateScrollBar skips an invisible bar.
  UpdateScrollBar();
}

void CTextCompareContainerCtrl::LayoutHeader() {
  RECT client{};
  if (window_ == nullptr || !GetClientRect(window_, &client)) return;
  int labelWidth = 0;
  // Measured with the count in both places, such as 12 / 12, so the room depends on the count
  // alone and the header does not shift while the user steps through the groups.
  if (label_ != nullptr) labelWidth = label_->MeasureText(GroupText(kGroupLabelText, groupCount_, groupCount_)).cx;
  const TextCompareHeaderLayout header =
      LayOutTextCompareHeader(client.left, client.top, client.right - client.left, labelWidth);
  Place(GetDlgItem(window_, kDividerItem), header.divider);
  Place(GetDlgItem(window_, kNextItem), header.next);
  Place(GetDlgItem(window_, kPreviousItem), header.previous);
  Place(GetDlgItem(window_, kLabelItem), header.label);
}

DLString CTextCompareContainerCtrl::GroupText(unsigned id, int a, int b) {
  DLString text = ShellString(id);
  DLString numbers;
  numbers.Format(u"%d / %d", a, b);
  text += numbers;
  return text;
}

HBRUSH CTextCompareContainerCtrl::LabelBrush(HWND label) {
  // The header's background under the label, picture or colour, as the back buffer holds it.
  RECT place{};
  GetWindowRect(label, &place);
  // Two points are mapped, which turns the whole rectangle from screen to client coordinates.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
  HDC background = GetImageDC();
  // One pixel at the label's top left corner stands for the whole background, so over a picture
  // the label gets a flat colour.
  const COLORREF colour = background != nullptr ? GetPixel(background, place.left, place.top)
                                                : GetSysColor(COLOR_BTNFACE);
  // The brush is kept between calls, because the system goes on using it after the message
  // returns. It is replaced when the colour changes and deleted at the latest by the destructor.
  if (labelBrush_ == nullptr || colour != labelColour_) {
    if (labelBrush_ != nullptr) DeleteObject(labelBrush_);
    labelBrush_ = CreateSolidBrush(colour);
    labelColour_ = colour;
  }
  return labelBrush_;
}

void CTextCompareContainerCtrl::PaintOverlay() {
  HDC dc = GetBackBufferDC();
  RECT client{};
  // A negative pane1X_ means the panes have no place yet, so there is nowhere to put the captions.
  if (dc == nullptr || window_ == nullptr || !GetClientRect(window_, &client) || pane1X_ < 0) return;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  // A window without a font of its own returns null, and the font already in the device context is
  // used.
  HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColor);
  for (auto [x, id] : {std::pair{pane1X_, kOpenFileText}, std::pair{pane2X_, kCompareFileText}}) {
    RECT place{x, client.top, client.right, client.top + TextComparePaneLayout::kHeaderHeight};
    const DLString text = ShellString(id);
    DrawTextW(dc, text.GetData(), text.GetLength(), &place, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  // The back buffer outlives this call, so its former font is put back.
  if (previous != nullptr) SelectObject(dc, previous);
}

void CTextCompareContainerCtrl::Refresh() {
  if (window_ == nullptr) return;
  // The window shows itself in text compare mode alone; in other modes a refresh hides it.
  if (host_ == nullptr || host_->GetRecordedCompareViewMode() != ZODCompareView::kTextCompare) {
    ShowWindow(window_, SW_HIDE);
    return;
  }
  if (noDifferencesPending_) {
    // Cleared before the message box opens, because the box runs a message loop that may bring
    // another Refresh and, with it, a second box.
    noDifferencesPending_ = false;
    MessageBoxW(window_, ShellString(kNoDifferencesText).GetData(), kNoticeCaption, MB_OK);
  }
  UpdateControlStates();
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
  // Without groups the label is emptied rather than showing 0 / 0.
  const DLString label = groupCount_ < 1 ? DLString() : GroupText(kGroupLabelText, currentGroup_, groupCount_);
  SetDlgItemTextW(window_, kLabelItem, label.GetData());
}

void CTextCompareContainerCtrl::UpdateControl(int32_t item) {
  CTCUserInterface* panes = manager_ ? manager_->GetUserInterface() : nullptr;
  if (panes == nullptr) return;
  if (item == kNextItem && next_ != nullptr) next_->Enable(panes->HasNextDifference() ? 1 : 0);
  if (item == kPreviousItem && previous_ != nullptr) previous_->Enable(panes->HasPreviousDifference() ? 1 : 0);
}

void CTextCompareContainerCtrl::OnControlClicked(int32_t item) {
  CTCUserInterface* panes = manager_ ? manager_->GetUserInterface() : nullptr;
  if (panes == nullptr || FindControlByDlgId(item) == nullptr) return;
  if (item == kNextItem) panes->NextDifference();
  else if (item == kPreviousItem) panes->PreviousDifference();
  else return;
  // A step changes which neighbours exist, so the buttons and the label are brought up to date.
  Refresh();
}

bool CTextCompareContainerCtrl::EnsureCompared() {
  if (compared_) return true;
  RunModal(kCompareOperation, true, true, false);
  // The answer comes from compared_, which Compare sets on success, so a cancelled or failed run
  // gives false.
  return compared_;
}

void CTextCompareContainerCtrl::RunOperation(int32_t operation) {
  if (operation == kCompareOperation) {
    Compare();
  } else if (operation == kReportOperation) {
    // Returns at once if a comparison exists, so the report reuses it. If the comparison fails,
    // WriteReport finds no manager and writes nothing.
    Compare();
    WriteReport();
  }
}

void CTextCompareContainerCtrl::WriteReport() {
  if (!manager_ || !compared_) return;
  const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  reportWritten_ = manager_->CreateReport(reportData_);
  SetCursor(previous);
  // A close asked for while the report was written happens now.
  if (manager_->IsClosePending()) CloseCompare();
}

void CTextCompareContainerCtrl::SetReportNames(const DLString& description) {
  // Without a description the host supplies both names.
  if (description.GetLength() == 0) {
    if (host_) host_->GetReportDocumentNames(reportData_.firstDocumentName, reportData_.secondDocumentName);
    return;
  }
  // A description that is no XML, or not a report description, names nothing.
  const DLDiscardedWarnings quiet;
  CXMLTree tree;
  if (!tree.ReadString(description) || !tree.GetName().EqualsNoCase(u"TextCompareReportData")) return;
  const CXMLElement* first = tree.FindChild(u"Document1");
  const CXMLElement* second = tree.FindChild(u"Document2");
  // A valid description replaces both names, so one that lacks Document2 leaves the second name
  // empty.
  reportData_.firstDocumentName = first != nullptr ? first->GetValue() : DLString();
  reportData_.secondDocumentName = second != nullptr ? second->GetValue() : DLString();
}

bool CTextCompareContainerCtrl::ExportReport(const DLString& path, const DLString& description) {
  if (!host_) return false;
  reportData_.application = host_->GetApplication();
  reportData_.SetExportDefaults(path, host_->FormatNow());
  SetReportNames(description);
  // Cleared first, so that a run ending before WriteReport is not taken for a success.
  reportWritten_ = false;
  RunModalNoCancel(kReportOperation, true, false);
  // Copied before the reset, so the result of one export does not linger into the next.
  const bool written = reportWritten_;
  reportWritten_ = false;
  return written;
}

void CTextCompareContainerCtrl::ExportReportCommand() {
  DLString path;
  // The order matters: the file prompt appears only if the command is available, and a declined
  // prompt exports nothing.
  if (host_ && host_->IsCommandAvailable(kReportCommand) && host_->PromptReportFile(path))
    host_->ExportTextCompareReport(path);
}

void CTextCompareContainerCtrl::Compare() {
  // manager_ is set before the comparison runs, so a second call made from the message loop of its
  // progress ends here.
  if (manager_) return;
  ZODCompareView* view = host_ ? host_->GetCompareView() : nullptr;
  ZODCompareController* controller = host_ ? host_->GetCompareController() : nullptr;
  manager_ = std::make_unique<ZODTextCompareManager>();
  // Evaluated left to right: a failed Attach skips the comparison, and a stop request discards
  // even a finished one.
  const bool ok = manager_->Attach(view, controller) && manager_->Compare() == 0 && !ShouldStopOperation();
  if (ok && manager_->GetUserInterface() != nullptr) {
    // The view and controller are dereferenced only once Attach has accepted them.
    selection_ = std::make_unique<CompareViewSelection>(*view, *controller, *manager_);
    manager_->GetUserInterface()->SetDocumentSides(selection_.get());
    ApplyCompareOptions();
    manager_->LoadMarkerImages();
    LayoutPanes();
    LayoutHeader();
    compared_ = true;
    // These flags belong to one comparison: the first lets its first group report decide on the
    // notice of no differences, the second allows one jump to the first group.
    groupReportSeen_ = false;
    goToFirstGroup_ = true;
    SetActiveSide(1);
  } else {
    manager_.reset();
  }
  Refresh();
}

void CTextCompareContainerCtrl::CloseCompare() {
  if (!manager_) return;
  // The comparison or its report still runs beneath the message loop of its progress: it
  // ends first, and its caller closes.
  if (!manager_->RequestClose()) return;
  // The manager goes before selection_, because its user interface holds the pointer given to
  // SetDocumentSides.
  manager_.reset();
  selection_.reset();
  compared_ = false;
}

void CTextCompareContainerCtrl::SetGroupPosition(int count, int current, bool relayout) {
  groupCount_ = count;
  currentGroup_ = current;
  if (label_ != nullptr) {
    const DLString text = GroupText(kGroupPositionText, current, count);
    label_->SetTooltip(text, false, -1);
    label_->SetAccName(text);
  }
  // Without relayout only the tooltip and the accessible name change. A relayout follows a new
  // count, whose digits may need a wider label.
  if (!relayout) return;
  LayoutHeader();
  if (groupReportSeen_) return;
  groupReportSeen_ = true;
  // The notice is merely noted here; the next Refresh shows it.
  if (count == 0) noDifferencesPending_ = true;
}

void CTextCompareContainerCtrl::ApplyCompareOptions() {
  const CCompareOptions* options = host_ ? host_->GetCompareOptions() : nullptr;
  CTCUserInterface* panes = manager_ ? manager_->GetUserInterface() : nullptr;
  if (options == nullptr || panes == nullptr) return;
  const CCompareOptions copy = *options;
  // The layout is thrown away only when this option really changes.
  if (copy.GetHideUnchangedText() != manager_->GetHideUnchanged()) {
    manager_->SetHideUnchanged(copy.GetHideUnchangedText());
    panes->InvalidateLayout();
  }
  // LayOutTextComparePanes reads this value, so LayoutPanes has to follow at the end.
  wrapLines_ = copy.GetWrapLines();
  panes->SetLineForm(wrapLines_);
  panes->SetSmoothScroll(copy.GetSmoothScroll());
  panes->SetFontSize(copy.GetFontSize());
  panes->SetFontName(copy.GetFontName().GetData());
  panes->SetColors(copy.GetAddColor(), copy.GetDeleteColor(), copy.GetChangeColor());
  Refresh();
  LayoutPanes();
}

bool CTextCompareContainerCtrl::HasFocus() const {
  HWND focus = GetFocus();
  if (focus == nullptr) return false;
  // The focus window must be one of these exactly; a child of one does not count.
  for (HWND window : {window_, pane1_, pane2_, legend1_ ? legend1_->GetWindow() : nullptr,
                      legend2_ ? legend2_->GetWindow() : nullptr})
    if (window != nullptr && focus == window) return true;
  return false;
}

void CTextCompareContainerCtrl::SetActiveSide(int side) {
  if (side == activeSide_) return;
  // Stored before the host is told, so a call coming back with the same side returns at once.
  activeSide_ = side;
  if (host_ == nullptr) return;
  host_->SetActiveDocument(side);
  host_->OnActiveSideChanged();
}

void CTextCompareContainerCtrl::HandleKeystroke(UINT message, WPARAM key) {
  if (host_ != nullptr) host_->HandleKeystroke(message, key);
}

HCURSOR CTextCompareContainerCtrl::GetToolCursor() {
  return host_ != nullptr ? host_->GetToolCursor() : LoadCursorW(nullptr, IDC_ARROW);
}

void CTextCompareContainerCtrl::GoToFirstGroup() {
  CTCUserInterface* panes = manager_ ? manager_->GetUserInterface() : nullptr;
  // The groups exist once the panes were laid out by their first paint.
  if (!goToFirstGroup_ || panes == nullptr || panes->GetBandCount() == 0) return;
  // Cleared before the jump: the scrolling asks for repaints, and RepaintPanes would otherwise
  // call for another container paint and another jump.
  goToFirstGroup_ = false;
  panes->NextDifference();
  Refresh();
}

void CTextCompareContainerCtrl::ShowDocumentSelection() {
  if (!manager_ || !compared_) return;
  manager_->ShowSelectionInReport();
  RepaintPanes();
}

void CTextCompareContainerCtrl::RepaintPanes() {
  if (window_ == nullptr) return;
  // The first group is gone to by the container's next paint, after the panes' layout.
  if (goToFirstGroup_) InvalidateRect(window_, nullptr, FALSE);
  for (HWND area : {pane1_, pane2_, align_, legend1_ ? legend1_->GetLegendWindow() : nullptr,
                    legend2_ ? legend2_->GetLegendWindow() : nullptr})
    if (area != nullptr) InvalidateRect(area, nullptr, FALSE);
  // The contents may have scrolled, so the scroll bars follow each repaint.
  if (legend1_) legend1_->UpdateScrollBar();
  if (legend2_) legend2_->UpdateScrollBar();
  UpdateScrollBar();
}

void CTextCompareContainerCtrl::UpdateScrollBar() {
  HWND bar = window_ != nullptr ? GetDlgItem(window_, kScrollBarItem) : nullptr;
  CTCUserInterface* panes = manager_ ? manager_->GetUserInterface() : nullptr;
  double start = 0.0, end = 1.0;
  if (bar == nullptr || !IsWindowVisible(bar) || panes == nullptr || !panes->GetHorizontalScrollRange(start, end))
    return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // SIF_DISABLENOSCROLL greys the bar instead of removing it when everything fits, and
  // OnHorizontalScroll then ignores it as disabled.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = kScrollRange;
  int page = 0, position = 0;
  ScrollBarPageAndPosition(start, end, kScrollRange, page, position);
  // The page size is unsigned, so a negative value would turn into a huge one.
  info.nPage = static_cast<UINT>(page < 0 ? 0 : page);
  info.nPos = position;
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
}

void CTextCompareContainerCtrl::OnHorizontalScroll(int code) {
  HWND bar = GetDlgItem(window_, kScrollBarItem);
  CTCUserInterface* panes = manager_ ? manager_->GetUserInterface() : nullptr;
  if (bar == nullptr || !IsWindowEnabled(bar) || panes == nullptr || host_ == nullptr ||
      host_->GetCompareController() == nullptr)
    return;
  switch (code) {
    case SB_LINELEFT: panes->ScrollLeft(); break;
    case SB_LINERIGHT: panes->ScrollRight(); break;
    case SB_PAGELEFT: panes->PageLeft(); break;
    case SB_PAGERIGHT: panes->PageRight(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      // The thumb position is asked of the bar, since the scroll message carries just 16 bits of
      // it. A thumb halfway along kScrollRange gives the fraction 0.5.
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(bar, SB_CTL, &info);
      panes->ScrollHorizontalToFraction(info.nTrackPos / static_cast<double>(kScrollRange));
      break;
    }
    case SB_LEFT: panes->ScrollHorizontalToFraction(0.0); break;
    // Aims at the full width and relies on clamping: with content 3000 wide and a pane of 800, the
    // request for 3000 ends at 2200.
    case SB_RIGHT: panes->ScrollHorizontalToFraction(1.0); break;
    default: break;
  }
}

}  // namespace OXU
