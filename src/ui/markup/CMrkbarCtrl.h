// The markup tools bar: the column at the control's left edge from which the user picks the tool
// that makes markups. Four tools have a button of their own; the others sit in seven trays, each
// shown by one member, its split button opening the pop-out with all of them. The checked button
// and each tray's member follow the control's mouse tool. The bar shows only while a markup or a
// stamp template is open for editing and the host chose it for the left edge.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/markup/IMarkupToolsBarOwner.h"
#include "ui/shell/CLeftColumnBar.h"

namespace OXU {

class COXTBButton;
class CTrayCtrl;

// A tray: its members in order, of which the bar shows the current one.
class CToolTrayPos {
 public:
  virtual ~CToolTrayPos() = default;
  // A member the tray holds already is not added again.
  void Add(COXControl* member);
  // That member current, every other member hidden.
  void Select(int32_t dialogId);
  bool Contains(int32_t dialogId) const;
  // After the customisation pass showed or hid members: the current member when shown, else the
  // last shown member, becomes current and the others hide again; with none shown, nothing moves.
  void Revalidate();
  COXControl* Current() const { return current_; }
  const std::vector<COXControl*>& Members() const { return members_; }

 private:
  COXControl* current_ = nullptr;
  std::vector<COXControl*> members_;
};

class CMrkbarCtrl : public CLeftColumnBar {
 public:
  static constexpr int kTemplate = 2715;
  static constexpr int32_t kOxid = 1900;
  static constexpr int32_t kContainerId = 17;
  static constexpr int32_t kRegion = 10;
  // Dialog items the bar's rules name.
  static constexpr int32_t kSelect = 2716, kArrowPointer = 2717, kText = 2718, kPicture = 2720, kStamp = 2721,
                           kSignature = 3675, kChangemark = 2719, kChangemarkStrikethroughText = 3855,
                           kChangemarkHighlightText = 2741, kLine = 2724, kByzantineArrow = 2737, kCloud = 2722,
                           kStrikeout = 2726, kStrikethrough = 2809, kHighlightText = 2738, kUnderlineText = 2739;
  // The tools the picture, stamp and signature buttons select, and the one they fall back to.
  static constexpr int kSelectTool = 10, kPictureTool = 28, kStampTool = 38, kSignatureTool = 55;

  CMrkbarCtrl(HWND parent, IContainerOwner* containerOwner, IMarkupToolsBarOwner* owner);
  ~CMrkbarCtrl() override;

  DLString GetWindowName() const override { return u"MarkupToolsBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  // The pointer entered a button: the pop-out is loaded with that button's tray.
  void OnControlHover(int32_t controlId) override;
  void OnControlClicked(int32_t controlId) override;
  // The arrow part of a split button, or its Right arrow: opens or closes the pop-out.
  void OnControlDropDown(int32_t controlId) override;
  // Escape closes the pop-out.
  void OnControlKey(int32_t controlId, UINT key) override;
  // Closes the pop-out, the focus back on the button it was opened for.
  void HidePopup();
  void Refresh() override;
  // Whether the bar belongs on the screen: a markup or stamp template is open for editing and the
  // host chose the markup tools for the left column.
  bool IsChosen() const override;
  void UpdateToolButtons() override;
  void UpdateControl(int32_t controlId) override;
  void OnDocumentLoaded() override;
  void DestroyControls() override;

  CTrayCtrl* PopOut() const { return popOut_.get(); }
  // The tray holding the button, or none.
  const CToolTrayPos* TrayOf(int32_t dialogId) const;
  COXTBButton* Button(int32_t dialogId) const;

 protected:
  void CreateControls() override;
  void OnBarDestroyed() override;

 private:
  enum TrayIndex { kCloudTray, kSketchTray, kLineTray, kShapeTray, kChangemarkTray, kTextMarkupTray, kStampTray, kTrays };

  void CreateToolButtons();
  void ShowTray(int32_t dialogId);
  CToolTrayPos* FindTray(int32_t dialogId);
  // The pop-out's neighbour: where the pointer or the keys last opened a tray or chose a tool.
  void Activate(COXControl* button);
  void StartSignatureTool();
  int CurrentTool() const;
  void DisableTextMarkupTools();
  void UpdateSignatureButtonImage();

  IContainerOwner* containerOwner_;
  IMarkupToolsBarOwner* owner_;
  std::array<CToolTrayPos, kTrays> trays_;
  std::unique_ptr<CTrayCtrl> popOut_;
  COXControl* lastActivated_ = nullptr;
};

}  // namespace OXU
