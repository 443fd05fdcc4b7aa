/*
 * Runs the modal list from which markups or stamp templates are picked. The constructor takes
 * parallel vectors of names, authors and dates, and DoModal hands `this` to the window procedure,
 * which calls Open to build the columns and rows. Sorting reorders `rows_` and refills the list,
 * while `dates_` keeps the caller's order and each row remembers its original position. Collect
 * therefore reports positions in the caller's vectors, and has to run before the dialog ends.
 */
#include "integration/MarkupOpenDialog.h"

#include <algorithm>
#include <ctime>

#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "http/Util.h"
#include "integration/DialogPlacement.h"
#include "integration/PluginStrings.h"
#include "platform/crt16/wide_time.h"
#include "platform/res/ResourceWindows.h"
#include "platform/shell/shell.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"

namespace integration {
namespace {

constexpr int kTemplate = 103;
constexpr int kList = 203;
constexpr int kHelp = 9;
constexpr int kMargin = 10;
constexpr int kColumnWidth = 120;
constexpr size_t kMaxDateLength = 512;
// The help topic of each mode.
constexpr int kHelpTopics[] = {190, 46, 116, 115};
// Indexed by `mode_`, like the help topics above, so both tables have to follow the order of Mode.
constexpr unsigned kCaptions[] = {kOpenCaption, kOpenForReviewCaption, kOpenStampCaption, kSelectStampCaption};

std::u16string FormatDate(int64_t date, const std::u16string& format) {
  const time_t when = static_cast<time_t>(date);
  struct tm local {};
  if (localtime_r(&when, &local) == nullptr) return std::u16string();
  std::u16string text(kMaxDateLength, u'\0');
  // wcsftime returns the units written, so the buffer shrinks from 512 to, say, 4 for "%Y"; it
  // returns 0 when the text does not fit, which leaves the cell empty.
  text.resize(wcsftime(text.data(), text.size(), format.c_str(), &local));
  return text;
}

void AddColumn(HWND list, int index, unsigned title) {
  std::u16string text = LoadPluginString(title);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = kColumnWidth;
  column.pszText = text.data();
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// The RECT is mapped from screen to parent coordinates as two points, its corners.
RECT WindowRectIn(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

CMarkupOpenDialog::CMarkupOpenDialog(HWND owner, Mode mode, std::vector<std::u16string> names,
                                     std::vector<std::u16string> authors, std::vector<int64_t> dates,
                                     std::u16string dateFormat, std::u16string helpFile)
    : owner_(owner),
      mode_(mode),
      names_(std::move(names)),
      authors_(std::move(authors)),
      dates_(std::move(dates)),
      dateFormat_(dateFormat.empty() ? u"%c" : std::move(dateFormat)),
      helpFile_(std::move(helpFile)) {}

INT_PTR CMarkupOpenDialog::DoModal(HWND parent) {
  return DialogBoxParamW(http::OwnModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

// Maps a column on screen to its kind, since a missing author column moves the date from 2 to 1.
// Without authors, index 1 falls through to kDate.
CMarkupOpenDialog::Column CMarkupOpenDialog::ColumnAt(int index) const {
  if (index == 1 && !authors_.empty()) return kAuthor;
  return index == 0 ? kName : kDate;
}

void CMarkupOpenDialog::Open() {
  list_ = GetDlgItem(window_, kList);
  SetWindowTextW(window_, LoadPluginString(kCaptions[mode_]).c_str());
  LONG_PTR style = GetWindowLongPtrW(list_, GWL_STYLE);
  // Several rows can be selected only when opening for review; the other modes force a single
  // selection.
  style = mode_ == kOpenForReview ? (style & ~static_cast<LONG_PTR>(LVS_SINGLESEL)) : (style | LVS_SINGLESEL);
  SetWindowLongPtrW(list_, GWL_STYLE, style);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  int columns = 0;
  AddColumn(list_, columns++, kNameColumn);
  if (!authors_.empty()) AddColumn(list_, columns++, kAuthorColumn);
  if (!dates_.empty()) {
    http::Logger::GetInstance().Log(http::kTrace, u"populating dates");
    AddColumn(list_, columns++, kDateColumn);
  }
  rows_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    // The position is fixed here, before any sorting, and the cells are filled by kind, not by
    // column on screen.
    Row row{static_cast<int>(i), {names_[i], std::u16string(), std::u16string()}};
    if (!authors_.empty()) row.cells[kAuthor] = authors_[i];
    if (!dates_.empty()) row.cells[kDate] = FormatDate(dates_[i], dateFormat_);
    rows_.push_back(std::move(row));
  }
  FillRows();
  CenterOnOwner(window_, owner_);
  Layout();
}

// Rebuilds the list so that list row i shows `rows_[i]`; Collect relies on that match.
void CMarkupOpenDialog::FillRows() {
  SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
  const int columns = 1 + (authors_.empty() ? 0 : 1) + (dates_.empty() ? 0 : 1);
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = row.cells[kName].data();
    item.lParam = row.position;
    SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < columns; ++column) {
      LVITEMW cell{};
      cell.iSubItem = column;
      cell.pszText = row.cells[ColumnAt(column)].data();
      SendMessageW(list_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&cell));
    }
  }
  // The first row is selected after each fill, so OK right after opening picks it, and a sort
  // discards the earlier selection.
  if (!rows_.empty()) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  }
}

// Names and authors compare as exact text; dates by their numbers, the newest first on the
// first click.
void CMarkupOpenDialog::SortBy(int index) {
  const Column column = ColumnAt(index);
  const bool ascending = ascending_[column];
  // Dates compare through the row's position, as their texts need not sort by time: in the format
  // "%d.%m.%Y", "02.01.2024" comes before "31.12.2023". Descending order swaps the operands, so
  // equal entries still compare as equal and stable_sort keeps their order.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    if (column == kDate) {
      const int64_t left = dates_[static_cast<size_t>(a.position)], right = dates_[static_cast<size_t>(b.position)];
      return ascending ? left < right : left > right;
    }
    return ascending ? a.cells[column] < b.cells[column] : b.cells[column] < a.cells[column];
  });
  // Kept per column, so the next click on the same column reverses it.
  ascending_[column] = !ascending;
  FillRows();
}

void CMarkupOpenDialog::ShowHelp() {
  unsigned problem = 0;
  if (helpFile_.empty()) {
    problem = kNoHelpFile;
  } else if (!http::Util::FileExists(helpFile_)) {
    problem = kHelpMissing;
  } else {
    oxu::shell::ShowHelp(helpFile_, kHelpTopics[mode_]);
  }
  if (problem != 0)
    MessageBoxW(nullptr, LoadPluginString(problem).c_str(), LoadPluginString(kHelpErrorCaption).c_str(),
                MB_OK | MB_ICONERROR);
}

// The buttons keep their sizes, each centred in a third of the width along the bottom; the list
// takes the rest.
void CMarkupOpenDialog::Layout() {
  // WM_DESTROY clears `window_`, so a later size message does nothing.
  if (window_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  // With a client width of 330 and buttons 60 wide, a third is 110 and the buttons start at 25,
  // 135 and 245.
  const int third = (client.right - client.left) / 3;
  int buttonTop = client.bottom;
  const int ids[] = {IDOK, IDCANCEL, kHelp};
  for (int i = 0; i < 3; ++i) {
    HWND button = GetDlgItem(window_, ids[i]);
    const RECT rect = WindowRectIn(window_, button);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int top = client.bottom - kMargin - height;
    buttonTop = std::min(buttonTop, top);
    MoveWindow(button, third * i + (third - width) / 2, top, width, height, TRUE);
  }
  // A client height of 300 and buttons 24 high give a button top of 266; the list is then 246 high
  // and ends at 256, one margin above the buttons. The lower bound of 0 covers windows too small
  // for it.
  MoveWindow(list_, kMargin, kMargin, std::max(0, static_cast<int>(client.right) - 2 * kMargin),
             std::max(0, buttonTop - 2 * kMargin), TRUE);
}

void CMarkupOpenDialog::Collect() {
  selected_.clear();
  // -1 starts the search before the first row, and the answer -1 ends it. If sorting left
  // positions {2, 0, 1} and rows 0 and 2 are selected, the result is {2, 1}.
  int index = -1;
  while ((index = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(index),
                                                LVNI_SELECTED))) != -1) {
    selected_.push_back(rows_[static_cast<size_t>(index)].position);
  }
}

INT_PTR CMarkupOpenDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The pointer and `window_` are set before Open, which needs the window; earlier messages find
    // null below and go unhandled.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<CMarkupOpenDialog*>(lParam);
    self->window_ = dialog;
    self->Open();
    return TRUE;
  }
  auto* self = reinterpret_cast<CMarkupOpenDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_SIZE:
      self->Layout();
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != kList) return FALSE;
      if (header->code == LVN_COLUMNCLICK) {
        self->SortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        return TRUE;
      }
      // Acts as OK with whatever rows are selected.
      if (header->code == NM_DBLCLK) {
        self->Collect();
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          self->Collect();
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          self->selected_.clear();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kHelp:
          self->ShowHelp();
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace integration
