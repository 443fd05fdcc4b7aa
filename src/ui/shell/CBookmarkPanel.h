// The side panel of the document's bookmarks: a tree of them that jumps to the one picked,
// buttons that step to the previous and next one (wrapping round), and a search of the names
// for a typed text, which finds the next match after the selected bookmark whatever its case.
#pragma once

#include <cstdint>
#include <map>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ImageList.h"
#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IBookmarkPanelOwner.h"

namespace OXU {

class COXTBButton;
class ZODBookMark;

class CBookmarkPanel : public COXDialogBar {
 public:
  static constexpr int kTemplate = 482;
  static constexpr int32_t kTree = 2345, kSearchCombo = 2350;
  static constexpr int32_t kPrevious = 2347, kNext = 2346, kHelp = 2348, kSearch = 2349;
  // Posted to the panel with the key of the bookmark to go to, once the tree's notice returned.
  static constexpr UINT kMessageGoToBookmark = WM_USER + 100;
  // The characters of a name the tree is given; a longer name shows its beginning.
  static constexpr int kMaxNameLength = 1024;

  CBookmarkPanel(HWND parent, IContainerOwner* containerOwner, IBookmarkPanelOwner* owner);
  ~CBookmarkPanel() override;

  int32_t GetThickness() const override { return 0; }
  int32_t GetCtrlId() const override { return 500; }
  int32_t GetContainerId() const override { return 14; }
  int32_t GetRegionType() const override { return 7; }
  void OnControlClicked(int32_t controlId) override;
  void Refresh() override;
  void DestroyControls() override;
  void OnDocumentLoaded() override;
  void OnDocumentClosed();

  void NextBookmark();
  void PreviousBookmark();
  void FindNext();
  // The key (from 1, in tree order) of the selected bookmark; 0 for none.
  int GetSelectedKey() const;
  int GetBookmarkCount() const { return static_cast<int>(entries_.size()); }
  HWND GetTree() const { return GetDlgItem(GetHwnd(), kTree); }

 protected:
  void CreateControls() override;
  void LayoutBar() override { Layout(); }
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  struct Entry {
    GUID guid;
    HTREEITEM item;
  };

  void Layout();
  void LoadTreeImages();
  // Fills the tree from the bookmarks, a bookmark before its children, without recursing.
  void InsertBookmarks(const ZODBookMark& first, HTREEITEM parent);
  HTREEITEM InsertBookmark(const ZODBookMark& bookmark, HTREEITEM parent);
  // The bookmark of the key in the document's tree; null when it is no longer there.
  const ZODBookMark* BookmarkOf(int key) const;
  void SelectKey(int key);
  void GoToBookmark(int key);
  bool OnTreeNotice(const NMHDR& notice);
  void SubclassSearchEdit();
  static LRESULT SearchEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  IBookmarkPanelOwner* owner_;
  COXTBButton* previous_ = nullptr;
  COXTBButton* next_ = nullptr;
  COXTBButton* help_ = nullptr;
  COXTBButton* search_ = nullptr;
  HIMAGELIST images_ = nullptr;
  std::map<int, Entry> entries_;
  bool clicked_ = false;
  bool visible_ = false;
  HWND searchEdit_ = nullptr;
  WNDPROC searchEditPrevious_ = nullptr;
};

}  // namespace OXU
