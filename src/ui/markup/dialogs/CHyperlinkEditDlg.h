// The question for the hyperlink of the selected markups: a box to type the address in, with
// the links used before to pick from.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;

class CHyperlinkEditDlg {
 public:
  static constexpr int kTemplate = 271;
  static constexpr int kLink = 620;
  static constexpr int kMaxLink = 1023;
  // What the box shows for a markup without a link; confirmed unchanged it means no link.
  static constexpr const char16_t* kLinkPrefix = u"http://";

  explicit CHyperlinkEditDlg(IMarkupDialogOwner* owner) : owner_(owner) {}

  void SetRecentLinks(std::vector<DLString> links) { recentLinks_ = std::move(links); }
  void SetLink(const DLString& link) { link_ = link; }
  // After the run: the typed link; empty after Cancel or for the bare prefix.
  const DLString& GetLink() const { return link_; }
  bool IsInitialised() const { return initialised_; }
  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  IMarkupDialogOwner* owner_;
  bool initialised_ = false;
  std::vector<DLString> recentLinks_;
  DLString link_;
};

}  // namespace OXU
