// The side panel of page thumbnails: six page buttons over a scrolling grid of the pages. A
// press and release on one thumbnail shows its page; the wheel and the scroll bar scroll the
// grid; the keys move the selection and size the thumbnails; a timer renders one thumbnail a
// tick, and pauses while the grid scrolls.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IThumbnailPanelOwner.h"

namespace OXU {

class COXTBButton;
class COXThumbnailArea;
class CThumbnailManager;

class CThumbnailPanel : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2842;
  static constexpr int32_t kScrollBar = 3596;
  static constexpr UINT_PTR kLoadingTimer = 1001;
  static constexpr int kMinSize = 20;
  static constexpr int kMaxSize = 700;
  static constexpr int kDefaultSize = 100;
  static constexpr int32_t kSizeMenu = 1013;
  enum SizeCommand : UINT { kReduceSize = 32872, kIncreaseSize = 32873, kDefaultSizeCommand = 32874 };

  CThumbnailPanel(HWND parent, IContainerOwner* containerOwner, IThumbnailPanelOwner* owner);
  ~CThumbnailPanel() override;

  // The panel has no row of its own: its container places it.
  int32_t GetThickness() const override { return 0; }
  int32_t GetCtrlId() const override { return 300; }
  int32_t GetContainerId() const override { return 11; }
  int32_t GetRegionType() const override { return 7; }
  void OnControlClicked(int32_t controlId) override;
  void OnControlKey(int32_t controlId, UINT key) override;
  void Refresh() override;
  void UpdateControl(int32_t controlId) override;
  void ApplyColors() override;
  void PaintOverlay() override;
  void DestroyControls() override;
  void OnDocumentLoaded() override;
  void OnDocumentClosed();

  // Sizes below 20 are ignored; others are stored and given to the grid.
  void SetThumbnailSize(int size);
  int GetThumbnailSize() const { return size_; }
  void MarkAllThumbnailsDirty();
  void MarkThumbnailDirty(int page, bool repaint);
  void StartLoadingTimer();
  void StopLoadingTimer();
  bool IsLoading() const { return timer_ != 0; }

  // The grid that fits the view's compare mode; null without a document.
  CThumbnailManager* GetActiveGrid() const;
  bool ShowsComparedDocuments() const;
  bool IsOwnerBusy() const { return owner_ == nullptr || owner_->IsBusy(); }
  bool IsAnimationEnabled() const { return owner_ != nullptr && owner_->IsAnimationEnabled(); }
  bool IsShowing() const { return visible_; }
  COXThumbnailArea* GetArea() const { return area_; }
  HWND GetAreaWindow() const { return areaWindow_; }
  // The grid's place in the panel: below the buttons, left of the scroll bar.
  RECT GetThumbnailAreaRect() const;

 protected:
  void CreateControls() override;
  void LayoutBar() override { PositionChildren(); }
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  int AreaTop() const;
  int ViewHeight() const;
  void PositionChildren();
  void SyncWithControl();
  void OnShowWindow(bool shown);
  void OnVScroll(int code);
  void UpdateScrollBar();
  // The thumbnail under a point of the area; -1 for none or a point of the band over the grid.
  int ThumbnailAt(LPARAM point) const;
  void OnLButtonDown(LPARAM point);
  void OnLButtonUp(LPARAM point);
  void OnContextMenu(LPARAM point);
  void Repaint();

  IThumbnailPanelOwner* owner_;
  COXTBButton* buttons_[6] = {};
  HWND areaWindow_ = nullptr;
  COXThumbnailArea* area_ = nullptr;
  int size_ = kDefaultSize;
  bool visible_ = false;
  UINT_PTR timer_ = 0;
  // The thumbnail under the last press, plus one; -1 for none.
  int pressed_ = -1;
};

}  // namespace OXU
