/*
 * Shows the hits of a text search in a modal, resizable dialog and takes the user to the one
 * double-clicked. The hits stay in the owner's result store: the list control is given only their
 * number, and each cell is drawn from the store through custom draw. Start prepares the window,
 * SetProgress refreshes caption and list as the search advances, and ChooseHit highlights a hit in
 * the view and ends the dialog. The window's placement is written to the settings on each move or
 * resize once Start has finished.
 */
#include "ui/tasks/CSearchResultsDlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/TextSearchResults.h"
#include "ui/tasks/IFindBarOwner.h"
#include "ui/tasks/ResultsPlacement.h"
#include "ui/tasks/SearchResultCells.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr int32_t kPageColumn = 3827, kLineColumn = 3828, kFound = 3829, kSearching = 3830;
constexpr int kMargin = 11;
constexpr int kPageColumnWidth = 60;
// The list writes a little larger than the dialog.
constexpr double kListFontGrowth = 1.05;

// A placement is used only when its rectangle lies at least partly on the screen.
bool IsOnScreen(const RECT& place) {
  // The virtual screen spans all monitors, and its origin is negative when a monitor stands left
  // of or above the primary one.
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  // An empty rectangle fails, and so does one that merely touches an edge: on a screen from 0 to
  // 1920, a left of 1920 is outside and 1919 is inside.
  return place.right > place.left && place.bottom > place.top && place.left < screen.right &&
         place.right > screen.left && place.top < screen.bottom && place.bottom > screen.top;
}

void AddColumn(HWND list, int index, unsigned title, int width) {
  const DLString text = ShellString(title);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // The structure wants a writable pointer even though inserting only reads the text. The string
  // outlives the call because SendMessageW returns after the column is inserted.
  column.pszText = const_cast<char16_t*>(text.GetData());
  column.cx = width;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

}  // namespace

intptr_t CSearchResultsDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

int32_t CSearchResultsDlg::HitCount() const {
  const TextSearchResults* store = owner_.GetSearchResultStore();
  return store != nullptr ? store->GetHitCount() : 0;
}

// With 12 hits at 40 percent this gives the prefix, 12, the found text, three spaces, "40% " and
// the searching text. At 100 percent the part after the found text is dropped.
DLString CSearchResultsDlg::Caption() const {
  DLString caption = prefix_;
  caption += DLString(hitCount_);
  caption += ShellString(kFound);
  if (percent_ < 100) {
    caption += u"   ";
    caption += DLString(percent_);
    caption += u"% ";
    caption += ShellString(kSearching);
  }
  return caption;
}

void CSearchResultsDlg::SetProgress(int32_t percent) {
  if (owner_.GetSearchResultStore() == nullptr) return;
  percent_ = percent;
  UpdateList();
}

void CSearchResultsDlg::UpdateList() {
  // The count is taken before the window is checked, so it stays current even while no window
  // exists.
  hitCount_ = HitCount();
  if (window_ == nullptr) return;
  SetWindowTextW(window_, Caption().GetData());
  if (list_ == nullptr) return;
  SendMessageW(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(hitCount_), 0);
  InvalidateRect(list_, nullptr, TRUE);
  const TextSearchResults* store = owner_.GetSearchResultStore();
  // A negative cursor index selects the first hit instead. With no hits, SelectItem rejects index
  // 0 because it isn't below the count.
  SelectItem(store != nullptr ? std::max(store->GetCursorIndex(), 0) : 0);
}

void CSearchResultsDlg::SelectItem(int index) {
  if (list_ == nullptr || index < 0 || index >= hitCount_) return;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
  SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

void CSearchResultsDlg::Start() {
  list_ = GetDlgItem(window_, kList);
  // The caption must be read before UpdateList first replaces it, or the count would become part
  // of the prefix.
  prefix_ = WindowText(window_);
  ApplyPlacement();
  if (list_ != nullptr) {
    EnlargeListFont();
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddColumn(list_, 0, kPageColumn, kPageColumnWidth);
    // The second column takes the rest of the list's width, but at least 60: a list 400 wide gives
    // 340, one 100 wide gives 60.
    AddColumn(list_, 1, kLineColumn, std::max(ClientSize(list_).cx - kPageColumnWidth, kPageColumnWidth));
  }
  Layout();
  UpdateList();
  // Set last, because placing the window already sends WM_MOVE and WM_SIZE. Until then those
  // messages neither lay out the controls nor save a half-prepared placement.
  started_ = true;
}

void CSearchResultsDlg::EnlargeListFont() {
  LOGFONTW font{};
  const HGDIOBJ current = reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0));
  // WM_GETFONT answers null when the control uses the system font, so a stock font is measured
  // instead.
  if (GetObjectW(current != nullptr ? current : GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font) == 0) return;
  // A height of -12 becomes -12.6 and rounds to -13; the sign, which selects character height over
  // cell height, is kept. A width of 0, meaning the default width, stays 0.
  font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * kListFontGrowth));
  font.lfWidth = static_cast<LONG>(std::lround(font.lfWidth * kListFontGrowth));
  // The dialog owns this font and deletes it on WM_DESTROY. If it can't be created, the list keeps
  // its old font.
  listFont_ = CreateFontIndirectW(&font);
  if (listFont_ != nullptr) SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), FALSE);
}

// The list asks before each hit's cells and leaves their drawing to the dialog.
LRESULT CSearchResultsDlg::OnCustomDraw(const NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const TextSearchResults* store = owner_.GetSearchResultStore();
      const int index = static_cast<int>(draw.nmcd.dwItemSpec);
      // The index is checked against the store's present count, not hitCount_, as the store may
      // have changed since the list was last told its size.
      const TextSearchHit* hit = store != nullptr && index < store->GetHitCount() ? store->GetHitAt(index) : nullptr;
      if (hit != nullptr)
        DrawResultCell(draw.nmcd.hdc, draw.nmcd.rc, draw.iSubItem, *hit, (draw.nmcd.uItemState & CDIS_SELECTED) != 0);
      // The default drawing is skipped even when no hit is found, since the control was given no
      // text for its rows.
      return CDRF_SKIPDEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

void CSearchResultsDlg::ApplyPlacement() {
  const CPersistedSettings* settings = owner_.GetSearchSettingsStore();
  ResultsPlacement placement;
  if (settings != nullptr && ResultsPlacement::Parse(settings->GetResultsWindowPosition(), placement) &&
      IsOnScreen(placement.normal)) {
    const RECT& r = placement.normal;
    MoveWindow(window_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // The normal rectangle is applied before maximizing, so restoring the window brings it back to
    // that place.
    if (placement.maximized) ShowWindow(window_, SW_MAXIMIZE);
    return;
  }
  CentreOverWindow(window_, GetParent(window_));
}

void CSearchResultsDlg::SavePlacement() const {
  CPersistedSettings* settings = owner_.GetSearchSettingsStore();
  WINDOWPLACEMENT window{};
  window.length = sizeof(window);
  if (!started_ || settings == nullptr || !GetWindowPlacement(window_, &window)) return;
  ResultsPlacement placement;
  // Windows reports the restored rectangle even while the window is maximized, so the size and the
  // maximized state are kept separately.
  placement.normal = window.rcNormalPosition;
  placement.maximized = window.showCmd == SW_SHOWMAXIMIZED;
  settings->SetResultsWindowPosition(placement.Format());
}

// Close keeps its size, centred above the bottom edge; the list fills the rest.
void CSearchResultsDlg::Layout() {
  HWND close = GetDlgItem(window_, kClose);
  const SIZE client = ClientSize(window_);
  const SIZE button = close != nullptr ? WindowSize(close) : SIZE{0, 0};
  // For a client area 300 high and a button 23 high, the button starts at 266 and the list gets
  // 244, running from 11 to 255 with a margin of 11 below it. In a very small window the list's
  // size stops at 0.
  const int buttonTop = client.cy - kMargin - button.cy;
  if (close != nullptr) MoveWindow(close, (client.cx - button.cx) / 2, buttonTop, button.cx, button.cy, TRUE);
  if (list_ != nullptr)
    MoveWindow(list_, kMargin, kMargin, std::max(client.cx - 2 * kMargin, 0), std::max(buttonTop - 2 * kMargin, 0),
               TRUE);
}

// The chosen hit is shown in the view, highlighted, on its page.
void CSearchResultsDlg::ChooseHit(int index) {
  TextSearchResults* store = owner_.GetSearchResultStore();
  ZODRedlineableController* controller = owner_.GetSearchController();
  if (store == nullptr || controller == nullptr || index < 0 || index >= store->GetHitCount()) return;
  const TextSearchHit* hit = store->GetHitAt(index);
  if (hit == nullptr) return;
  // The store's cursor moves to this hit, and UpdateList selects the row from that cursor.
  store->SetCursor(hit);
  std::vector<ZODTextHighlight> ranges;
  // A hit may consist of several runs, each with its own page and character range, so each one
  // gets its own highlight.
  for (const HitRecord& run : hit->GetRuns()) {
    ZODTextHighlight range;
    range.Set(run.page, run.start, run.end, DLColor(kChosenRed, kChosenGreen, kChosenBlue));
    ranges.push_back(range);
  }
  controller->GotoPage(hit->GetPage());
  if (ZODView* view = controller->GetView()) view->SetHighlights(ranges, false, true);
  controller->RedrawView(true);
  owner_.ShowSelectionInTextCompare();
  EndDialog(window_, 0);
}

bool CSearchResultsDlg::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != list_) return false;
  switch (header.code) {
    case NM_CUSTOMDRAW:
      result = OnCustomDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      return true;
    case NM_DBLCLK:
      // A double-click beside the rows gives item -1, which ChooseHit ignores, leaving the dialog
      // open.
      ChooseHit(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      result = 0;
      return true;
    case NM_RETURN:
      EndDialog(window_, 0);
      return true;
    default:
      return false;
  }
}

INT_PTR CSearchResultsDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CSearchResultsDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->Start();
      return TRUE;
    case WM_SIZE:
      if (self->started_) self->Layout();
      self->SavePlacement();
      return FALSE;
    case WM_MOVE:
      self->SavePlacement();
      return FALSE;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (!self->OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return FALSE;
      // A dialog procedure's return value says only whether a message was handled, so the custom
      // draw answer has to be passed on separately.
      return HandledDialogMessage(dialog, message, result);
    }
    case WM_COMMAND:
      // Escape and the title bar's close box arrive as IDCANCEL and end the dialog just as the
      // Close button does.
      if (LOWORD(wParam) == kClose || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // With the handles cleared, a later SetProgress updates only the numbers and sends nothing
      // to a destroyed window.
      self->window_ = nullptr;
      self->list_ = nullptr;
      if (self->listFont_ != nullptr) DeleteObject(self->listFont_);
      self->listFont_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace OXU
