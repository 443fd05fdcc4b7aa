// The side panels along the control's right edge: a strip of six tabs over the one panel that
// shows (thumbnails, changemarks, redaction verification, bookmarks, takeoff, checkviews). A
// panel that this control lacks keeps its tab and is simply absent.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IBookmarkPanelOwner.h"
#include "ui/shell/IPanelOwner.h"
#include "ui/shell/IThumbnailPanelOwner.h"
#include "ui/shell/IVerifyPanelOwner.h"

namespace OXU {

class CBookmarkPanel;
class COXTab;
class CThumbnailPanel;
class CVerifyPanel;

class CPanelContainerCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 1011;
  static constexpr int32_t kTabStripItem = 2352;
  static constexpr int kTabStripHeight = 34;
  static constexpr int kPanelCount = 6;
  static constexpr int kDefaultWidth = 212;
  enum Panel : int { kThumbnails = 0, kChangemarks = 1, kVerify = 2, kBookmarks = 3, kTakeoff = 4, kCheckviews = 5 };

  // The command whose state shows or hides a panel, and the panel's customisation id; 0 and -1
  // for an index outside the six.
  static int32_t PanelCommand(int panel);
  static int32_t PanelCustomisationId(int panel);

  CPanelContainerCtrl(HWND parent, IContainerOwner* containerOwner, IPanelOwner* owner,
                      IThumbnailPanelOwner* thumbnailOwner, IBookmarkPanelOwner* bookmarkOwner,
                      IVerifyPanelOwner* verifyOwner);
  ~CPanelContainerCtrl() override;

  // The container is as wide as the panels are.
  int32_t GetThickness() const override { return width_; }
  void SetWidth(int width) { width_ = width; }
  int32_t GetCtrlId() const override { return 201; }
  int32_t GetContainerId() const override { return 15; }
  int32_t GetRegionType() const override { return 8; }

  int GetCurrentPanel() const { return currentPanel_; }
  // A panel of 0 to 5 becomes current and the panels open; any other index closes them.
  void SelectPanel(int panel);
  void Refresh() override;
  void OnControlClicked(int32_t controlId) override;
  void UpdateToolButtons() override {}
  void DestroyControls() override;
  void DestroyChildContainers() override;

  COXTab* GetTabStrip() const { return tabs_; }
  // The panel of that index; null for one this control lacks.
  COXDialogBar* GetPanel(int panel) const;
  CThumbnailPanel* GetThumbnailPanel() const;
  CBookmarkPanel* GetBookmarkPanel() const;
  CVerifyPanel* GetVerifyPanel() const;
  // Passed on to every panel; a closing document resets each panel's view.
  void OnDocumentLoaded() override;
  void OnDocumentClosed();
  void OnMarkupClosed() override;

 protected:
  void CreateControls() override;
  void LayoutBar() override { LayoutPanels(); }
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  void CreateTabs();
  void CreatePanels();
  void Adopt(int panel, std::unique_ptr<COXDialogBar> created);
  void LayoutPanels();
  void ShowActivePanel();
  bool MayShow(int panel) const;

  IContainerOwner* containerOwner_;
  IPanelOwner* owner_;
  IThumbnailPanelOwner* thumbnailOwner_;
  IBookmarkPanelOwner* bookmarkOwner_;
  IVerifyPanelOwner* verifyOwner_;
  COXTab* tabs_ = nullptr;
  std::array<std::unique_ptr<COXDialogBar>, kPanelCount> panels_;  // by panel index
  int currentPanel_ = 0;
  int width_ = kDefaultWidth;
};

}  // namespace OXU
