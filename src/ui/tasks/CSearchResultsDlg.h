// The modal list of every hit the find bar has collected for its search, with the page and the
// line each stands in, while the collection may still be running; a double click shows the hit
// in the document and closes the list. Its size, place and maximized state are kept in the
// settings and given back the next time it opens.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/controls/CommonControls.h"

namespace OXU {

class IFindBarOwner;

class CSearchResultsDlg {
 public:
  static constexpr int kTemplate = 3824;
  static constexpr int kList = 3826;
  static constexpr int kClose = 3825;
  // The colour a chosen hit is shown in (red, green, blue).
  static constexpr uint8_t kChosenRed = 128, kChosenGreen = 192, kChosenBlue = 255;

  CSearchResultsDlg(IFindBarOwner& owner, int32_t percent) : owner_(owner), percent_(percent) {}

  intptr_t DoModal(HWND parent);
  // The collection's progress: the count and caption follow, and the list grows.
  void SetProgress(int32_t percent);
  // "Search Results: 12 found", and while collecting "   40% searched..." after it.
  DLString Caption() const;
  HWND GetWindow() const { return window_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnNotify(const NMHDR& header, LRESULT& result);
  LRESULT OnCustomDraw(const NMLVCUSTOMDRAW& draw);
  void EnlargeListFont();
  void Start();
  void ApplyPlacement();
  void SavePlacement() const;
  void Layout();
  void UpdateList();
  void SelectItem(int index);
  void ChooseHit(int index);
  int32_t HitCount() const;

  IFindBarOwner& owner_;
  int32_t percent_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  HFONT listFont_ = nullptr;
  DLString prefix_;
  int32_t hitCount_ = 0;
  bool started_ = false;
};

}  // namespace OXU
