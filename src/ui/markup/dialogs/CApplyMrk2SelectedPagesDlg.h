// The "Copy to Designated Pages" dialog: the pages that the selected markups of the current page
// are copied to, every page or a typed list of pages and ranges. The current page is never a
// target, so a list naming only it is refused like one naming a page past the last.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;

class CApplyMrk2SelectedPagesDlg {
 public:
  static constexpr int kTemplate = 1045;
  static constexpr int kAllPages = 1047;
  static constexpr int kDesignatedPages = 1048;
  static constexpr int kPageList = 1049;
  static constexpr int kHint = 1050;
  static constexpr int kCurrentPage = 1051;
  static constexpr int kPageCount = 1052;
  static constexpr int kHelp = 1046;

  explicit CApplyMrk2SelectedPagesDlg(IMarkupDialogOwner* owner) : owner_(owner) {}

  // Both from 1; set before the run.
  void SetCurrentPage(int page) { currentPage_ = page; }
  void SetPageCount(int count) { pageCount_ = count; }
  void SetPageRange(const DLString& text) { pageRange_ = text; }
  const DLString& GetPageRange() const { return pageRange_; }
  bool IsAllPages() const { return allPages_; }
  // The pages the list names as indices from 0, in its order, without the current page; false
  // (the vector left empty) for all pages, a list that is not well formed, names a page outside
  // the document, or names no page but the current one.
  bool GetDesignatedPages(std::vector<int>& pages) const;

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowChoice(HWND dialog) const;
  void OnTyped(HWND dialog) const;
  bool OnOk(HWND dialog);

  IMarkupDialogOwner* owner_;
  int currentPage_ = 1;
  int pageCount_ = 1;
  bool allPages_ = true;
  DLString pageRange_;
};

}  // namespace OXU
