// The open dialog for markups and stamp templates: a list of display names with, when every
// entry has them, authors and dates; a click on a header sorts by that column and turns its
// direction for the next click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace integration {

class CMarkupOpenDialog {
 public:
  enum Mode { kOpen = 0, kOpenForReview = 1, kOpenStampTemplate = 2, kSelectStampFile = 3 };

  // Empty author or date lists mean no such column.
  CMarkupOpenDialog(HWND owner, Mode mode, std::vector<std::u16string> names, std::vector<std::u16string> authors,
                    std::vector<int64_t> dates, std::u16string dateFormat, std::u16string helpFile);

  // IDOK or IDCANCEL (or -1 when the dialog could not be shown).
  INT_PTR DoModal(HWND parent);
  // The positions in the given lists of the rows chosen, from the top row down.
  const std::vector<int>& Selected() const { return selected_; }

 private:
  enum Column { kName, kAuthor, kDate };
  struct Row {
    int position;
    std::u16string cells[3];
  };

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Open();
  void FillRows();
  void SortBy(int column);
  void ShowHelp();
  void Layout();
  void Collect();
  Column ColumnAt(int index) const;

  HWND owner_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  Mode mode_;
  std::vector<std::u16string> names_;
  std::vector<std::u16string> authors_;
  std::vector<int64_t> dates_;
  std::u16string dateFormat_;
  std::u16string helpFile_;
  std::vector<Row> rows_;
  // Whether the next click on each column sorts ascending (for the date: oldest first).
  bool ascending_[3] = {false, true, false};
  std::vector<int> selected_;
};

}  // namespace integration
