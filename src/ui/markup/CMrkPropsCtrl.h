// The markup properties bar: the row in the information bar where the user reads and changes
// the properties of the selected markups, or of the current tool's next markup when none is
// selected. Each box is bound to one markup property; it shows what the control's default
// markup properties hold and applies a choice to the defaults and the selection at once. Only
// the boxes whose property applies are shown, and the bar itself only while a markup tool is
// current. It keeps no markup state: every refresh reads the values again.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "ui/shell/COXDialogBar.h"

namespace OXU {

class COXColorButton;
class COXComboEX;
class IMrkPropsBarOwner;
class ZODMarkupProperties;

class CMrkPropsCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2868;
  static constexpr int32_t kOxid = 1700;
  static constexpr int32_t kContainerId = 3;
  static constexpr int32_t kRegion = 2;
  // The boxes, by dialog id.
  static constexpr int kColor = 578, kReasonLabel = 3421, kReasonEdit = 3259, kReasonList = 3262, kFillStyle = 621,
                       kLineWidth = 623, kLineStyle = 622, kArrowStart = 2355, kArrowEnd = 2356, kFontName = 624,
                       kFontSize = 625, kRecentImages = 890, kSignatureType = 3678, kBrowseImage = 883,
                       kEditSignatureItems = 3679, kRecentStamps = 1160, kBrowseStamp = 1162,
                       kTextBackground = 626, kUnderline = 627, kItalic = 629, kBold = 628, kVariableText = 2412,
                       kHyperlink = 2727, kCopyToPages = 889;
  // The text background menu and its commands.
  static constexpr int kTextBackgroundMenu = 1125;
  static constexpr int kSelectBackgroundColor = 32965, kTransparentBackground = 32966, kMatchBackground = 32967,
                       kCurrentBackground = 32968;
  // Line widths are shown ten times the stored width and typed the same way.
  static constexpr double kLineWidthScale = 10.0;
  static constexpr double kMaxShownLineWidth = 50.0;
  static constexpr double kMinFontSize = 0.01, kMaxFontSize = 10.0;
  static constexpr int kNumberTextLimit = 5;

  CMrkPropsCtrl(HWND parent, IContainerOwner* containerOwner, IMrkPropsBarOwner* owner);
  ~CMrkPropsCtrl() override;

  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }
  DLString GetWindowName() const override { return u"MarkupPropsBar"; }

  // Shown while a markup tool is current (and its markups are no measurements), then the
  // customisation pass, the row and a repaint; hidden otherwise.
  void Refresh() override;
  void GetCtrlCustomizationState(int32_t oxid, int32_t& bits) const override;
  void UpdateControl(int32_t controlId) override;
  void OnControlClicked(int32_t controlId) override;
  void OnControlEnter(int32_t oxid) override;
  void OnControlEditDone(int32_t oxid) override;
  int32_t GetMenuItemOxid(int32_t command) const override;
  int32_t GetMenuItemCommand(int32_t item) const override;
  // The radio mark of the text background menu on the current mode.
  void UpdateMenuItem(int32_t item, HMENU menu, int position) override;
  // The host's markup parameters: font sizes, colours, text background, font, signature type,
  // redaction border; then the child containers.
  void UpdateChildren() override;
  // A colour parameter for the property bit; an empty or unreadable text does nothing.
  void ApplyColorParameter(uint32_t propertyBit, const DLString& text);
  // The first face name that begins with the text becomes the font; none, nothing.
  void ApplyFontParameter(const DLString& text);

  const std::vector<DLString>& FontNames() const { return fontNames_; }
  // The font sizes listed, as the host's `customtextheights` gave them (or the defaults).
  const std::vector<double>& FontSizes() const { return fontSizes_; }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // The record the boxes show; null without a controller.
  const ZODMarkupProperties* Current() const;
  bool QualifiesForDisplay() const;
  void AddCombo(int controlId, int32_t oxid, int32_t tooltip);
  void AddButton(int controlId, int32_t oxid, int32_t tooltip, const char16_t* label);
  HWND Item(int controlId) const { return GetDlgItem(GetHwnd(), controlId); }
  COXComboEX* Combo(int controlId) const;
  DLString DialogItemTextOf(int controlId) const;

  // Filling the lists.
  void FillLists();
  void FillFontNames();
  void FillFontSizes();
  void FillSignatureTypes();
  void FillRecentFiles(int controlId);
  void FillReasons();

  // Showing values.
  void ShowNumber(int controlId, bool known, double shown, int decimals, bool trim);
  void ShowArrow(int controlId, bool present, int type, bool mixed, bool applies);
  void ShowReasons();

  // Applying choices.
  void OnComboCommand(int controlId, WORD notification);
  void ApplyChoice(int controlId);
  void ApplyLineWidth(const DLString& text);
  void ApplyFontSize(const DLString& text);
  void KeepShownInList(int controlId);
  void ApplyArrow(int controlId, int data);
  void ApplySignatureType(int type);
  void ApplyReason(const DLString& text);
  void ApplyRecentFile(int controlId);
  void ApplyProperty(float number, uint32_t bit, int value, const DLString& text);
  void RunVariableTextDialog();
  void ShowTextBackgroundMenu();
  void DrawBackgroundSwatch(const DRAWITEMSTRUCT& draw);
  // The swatch of the current text background in its menu.
  static constexpr UINT kSwatchWidth = 120, kSwatchHeight = 18;
  static constexpr int kSwatchInset = 2;
  static constexpr COLORREF kGreyedSwatch = RGB(111, 111, 111);
  void OnMenuCommand(int command);

  IMrkPropsBarOwner* owner_;
  std::vector<DLString> fontNames_;
  std::vector<double> fontSizes_;
  // The full paths behind the recent image and stamp lists, in list order.
  std::vector<DLString> recentImages_;
  std::vector<DLString> recentStamps_;
  // The colour dialog's sixteen custom colours, kept for the bar's life.
  COLORREF customColors_[16] = {};
};

}  // namespace OXU
