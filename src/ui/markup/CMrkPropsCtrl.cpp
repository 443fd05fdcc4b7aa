// The bar's boxes: made from the template, filled with their lists, shown and hidden by the
// property bits that apply, and showing the values of the default markup properties.
#include "ui/markup/CMrkPropsCtrl.h"

#include <algorithm>
#include <memory>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/markup/CMrkPropsCtrlValues.h"
#include "ui/markup/ComboItems.h"
#include "ui/markup/IMrkPropsBarOwner.h"
#include "ui/markup/MarkupTools.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/COXColorButton.h"
#include "ui/shell/COXComboEX.h"
#include "ui/shell/COXSimpleControl.h"
#include "ui/shell/COXTBButton.h"
#include "view/IRedlineableController.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

namespace Bit = RedlineMask;

// The measurement category of measurement markups: their own bar shows them.
constexpr uint32_t kMeasureCategoryBit = 0x800000;
// Compared with the owner's current markup tool when GetCtrlCustomizationState decides what to
// hide.
constexpr int kPictureTool = 28, kStampTool = 38, kCopyToolExcluded = 54;
constexpr int kTextElement = 10;
// Given to the widgets in CreateControls and asked for their state in GetCtrlCustomizationState,
// so a box disappears together with its command.
constexpr int kHyperlinkCommand = 181, kImageCommand = 146, kStampCommand = 218, kCopyToPagesCommand = 145;
constexpr int kHyperlinkUIState = 38;
// Row positions, which depend on the order in which FillLists adds the rows: styles 0 to 3 come
// first, so row 4 is the title or mixed row; arrow types -1 to 5 take rows 0 to 6, so the mixed
// row is 7.
constexpr int kTitleFillStyle = 4, kIndeterminateLineStyle = 4, kIndeterminateArrow = 7;
constexpr int32_t kStringFillTitle = 107, kStringFontTitle = 169;
// The row ShowNumber selects when the width or size has no single known value.
constexpr const char16_t* kPlaceholder = u"*.*";
// The longest redaction reason the reason boxes show.
constexpr int kMaxShownReason = 255;

// Customisation ids, tooltips, property bits and gaps of the boxes, in the order of the row.
struct BoxSpec {
  int controlId;
  int32_t oxid;
  int32_t tooltip;
  // One matching bit is enough to show the box. Boxes with 0 here have a case of their own in
  // GetCtrlCustomizationState; without one, the default case would hide them for good.
  uint32_t bits;
  int before, after;
};
// CreateControls adopts the boxes in this order. The two reason boxes share id 1720 and must keep
// equal bits, because a search by that id finds the first of them.
constexpr BoxSpec kBoxes[] = {
    {CMrkPropsCtrl::kColor, 1701, 2891, Bit::kColor | Bit::kBlockoutColor, 1, 8},
    {CMrkPropsCtrl::kReasonLabel, 1721, 1331, Bit::kBlockoutColor, 4, 1},
    {CMrkPropsCtrl::kReasonEdit, 1720, 1331, Bit::kBlockoutColor, 1, 1},
    {CMrkPropsCtrl::kReasonList, 1720, 1331, Bit::kBlockoutColor, 1, 1},
    {CMrkPropsCtrl::kFillStyle, 1702, 107, Bit::kDrawStyle, 1, 1},
    {CMrkPropsCtrl::kLineWidth, 1703, 105, Bit::kLineWidth, 1, 1},
    {CMrkPropsCtrl::kLineStyle, 1704, 131, Bit::kLineStyle, 1, 1},
    {CMrkPropsCtrl::kArrowStart, 1705, 2892, Bit::kArrow1Type, 1, 1},
    {CMrkPropsCtrl::kArrowEnd, 1706, 2892, Bit::kArrow2Type, 1, 1},
    {CMrkPropsCtrl::kFontName, 1707, 169, Bit::kFontName, 1, 1},
    {CMrkPropsCtrl::kFontSize, 1708, 106, Bit::kFontSize, 1, 1},
    {CMrkPropsCtrl::kRecentImages, 1711, 893, 0, 5, 1},
    {CMrkPropsCtrl::kSignatureType, 1722, 3720, Bit::kSignatureType, 5, 1},
    {CMrkPropsCtrl::kBrowseImage, 1712, 888, 0, 4, 1},
    {CMrkPropsCtrl::kEditSignatureItems, 1723, 3680, Bit::kSignatureType, 4, 1},
    {CMrkPropsCtrl::kRecentStamps, 1709, 1161, 0, 5, 1},
    {CMrkPropsCtrl::kBrowseStamp, 1710, 1163, 0, 4, 1},
    {CMrkPropsCtrl::kTextBackground, 1713, 101, Bit::kOpaque, 4, 1},
    {CMrkPropsCtrl::kUnderline, 1714, 102, Bit::kUnderline, 4, 1},
    {CMrkPropsCtrl::kItalic, 1715, 103, Bit::kItalic, 4, 1},
    {CMrkPropsCtrl::kBold, 1716, 104, Bit::kBold, 4, 1},
    {CMrkPropsCtrl::kVariableText, 1717, 2406, 0, 4, 1},
    {CMrkPropsCtrl::kHyperlink, 1718, 614, 0, 1, 3},
    {CMrkPropsCtrl::kCopyToPages, 1719, 3162, 0, 2, 1},
};

// Returns the first row with that id: for 1720 the row of kReasonEdit, which answers for
// kReasonList as well.
const BoxSpec* SpecByOxid(int32_t oxid) {
  for (const BoxSpec& spec : kBoxes)
    if (spec.oxid == oxid) return &spec;
  return nullptr;
}

// Callback of EnumFontFamiliesExW; data is the address of the vector to fill. A family can be
// reported more than once, so names already held are passed over whatever their letter case. Names
// starting with @ are the variants for vertical writing and are left out. Returning 1 keeps the
// enumeration going.
int AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto& names = *reinterpret_cast<std::vector<DLString>*>(data);
  const DLString name(font->lfFaceName);
  const bool known = std::any_of(names.begin(), names.end(), [&](const DLString& n) { return n.EqualsNoCase(name); });
  if (!known && name.GetLength() > 0 && name.GetAt(0) != u'@') names.push_back(name);
  return 1;
}

// The file part of a path with either separator.
DLString FilePart(const DLString& path) {
  // Ends as the index of the last separator, or -1 without one. In C:\img\a.png it is 6 of 12
  // characters, so Mid(7, 5) gives a.png.
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i)
    if (path.GetAt(i) == u'/' || path.GetAt(i) == u'\\') cut = i;
  return cut < 0 ? path : path.Mid(cut + 1, path.GetLength() - cut - 1);
}

}  // namespace

CMrkPropsCtrl::CMrkPropsCtrl(HWND parent, IContainerOwner* containerOwner, IMrkPropsBarOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  // Called from the body rather than left to the base constructor: by now owner_ is set, and
  // virtual calls made while the window is created reach this class.
  CreateBarWindow(parent);
}

// Done here, while the members of this class still exist.
CMrkPropsCtrl::~CMrkPropsCtrl() { DestroyControls(); }

void CMrkPropsCtrl::CreateControls() {
  for (const BoxSpec& spec : kBoxes) {
    HWND item = Item(spec.controlId);
    // A box the template lacks is skipped, so Item and FindControlByDlgId may find nothing for its
    // id later.
    if (item == nullptr) continue;
    std::unique_ptr<COXControl> widget;
    char16_t className[16] = {};
    GetClassNameW(item, className, 16);
    const DLString kind(className);
    // The colour box is chosen by its id, ahead of the tests on the window class; the others get
    // the widget that fits their class, with COXSimpleControl for the rest.
    if (spec.controlId == kColor) {
      widget = std::make_unique<COXColorButton>(this, item, spec.controlId, spec.oxid);
    } else if (kind.EqualsNoCase(u"ComboBox")) {
      widget = std::make_unique<COXComboEX>(this, item, spec.controlId, spec.oxid);
    } else if (kind.EqualsNoCase(u"Button")) {
      auto button = std::make_unique<COXTBButton>(this, item, spec.controlId, spec.oxid);
      button->SetLabel(DialogItemText(GetHwnd(), spec.controlId, 32));
      widget = std::move(button);
    } else {
      widget = std::make_unique<COXSimpleControl>(this, item, spec.controlId, spec.oxid);
    }
    if (!widget) continue;
    widget->zone = 0;
    widget->leadingMargin = spec.before;
    widget->trailingMargin = spec.after;
    widget->SetTooltipFromResource(spec.tooltip, false, -1);
    if (spec.controlId == kHyperlink) widget->commandId = kHyperlinkCommand;
    if (spec.controlId == kCopyToPages) widget->commandId = kCopyToPagesCommand;
    if (spec.controlId == kRecentImages || spec.controlId == kBrowseImage) widget->commandId = kImageCommand;
    if (spec.controlId == kRecentStamps || spec.controlId == kBrowseStamp) widget->commandId = kStampCommand;
    // Ownership passes to the container and widget is empty afterwards, so margins, tooltip and
    // command must be set before this.
    AdoptControl(std::move(widget));
  }
  SendMessageW(Item(kLineWidth), CB_LIMITTEXT, kNumberTextLimit, 0);
  SendMessageW(Item(kFontSize), CB_LIMITTEXT, kNumberTextLimit, 0);
  FillLists();
  ApplyColors();
  ApplyTheme();
}

void CMrkPropsCtrl::LayoutBar() {
  LayoutControls();
  CenterControlsHorizontally(0);
}

COXComboEX* CMrkPropsCtrl::Combo(int controlId) const {
  // Null when the id has no widget or its widget is not a combo box.
  return dynamic_cast<COXComboEX*>(FindControlByDlgId(controlId));
}

// Null without a manager or a controller, which callers treat differently: QualifiesForDisplay
// still shows the bar, UpdateControl leaves the boxes alone, and GetCtrlCustomizationState takes
// it that no property applies. The pointer leads into the manager's own data, so fetch it anew
// rather than keep it.
const ZODMarkupProperties* CMrkPropsCtrl::Current() const {
  ZODMarkupManager* manager = owner_ != nullptr ? owner_->GetMarkupManager() : nullptr;
  if (manager == nullptr || owner_->GetMarkupController() == nullptr) return nullptr;
  return &manager->GetMarkupProperties().GetCurrent();
}

// --- Lists ---

void CMrkPropsCtrl::FillLists() {
  FillReasons();
  HWND fill = Item(kFillStyle);
  // Styles 0 to 3 use strings 108 to 111. The title added next, with data -1, must stay last, as
  // UpdateControl selects it by its position.
  for (int style = 0; style < 4; ++style) ComboItems::Add(fill, ShellString(108 + style), style);
  ComboItems::Add(fill, ShellString(kStringFillTitle), -1);
  HWND lineStyle = Item(kLineStyle);
  // The loop includes the mixed row: style 4 gets string 3566, the same one the arrow lists use
  // for their mixed row.
  for (int style = 0; style <= kIndeterminateLineStyle; ++style) ComboItems::Add(lineStyle, ShellString(3562 + style), style);
  HWND width = Item(kLineWidth);
  for (int value = 0; value <= 10; ++value) ComboItems::Add(width, FormatBarNumber(value, 1, false), value);
  ComboItems::Add(width, kPlaceholder, -1);
  FillFontNames();
  FillFontSizes();
  for (int controlId : {kArrowStart, kArrowEnd}) {
    HWND arrow = Item(controlId);
    // Starts at -1 for no arrow, with string 3567, so a type stands in the row of its number plus
    // one. ShowArrow counts on this.
    for (int type = -1; type <= 5; ++type) ComboItems::Add(arrow, ShellString(3568 + type), type);
    ComboItems::Add(arrow, ShellString(3566), kIndeterminateArrow);
  }
  FillSignatureTypes();
}

void CMrkPropsCtrl::FillFontNames() {
  fontNames_.clear();
  HDC screen = GetDC(nullptr);
  LOGFONTW all{};
  // The face name stays empty, which asks for the families of all names; the character set limits
  // them to fonts that support ANSI.
  all.lfCharSet = ANSI_CHARSET;
  EnumFontFamiliesExW(screen, &all, AddFamily, reinterpret_cast<LPARAM>(&fontNames_), 0);
  ReleaseDC(nullptr, screen);
  HWND names = Item(kFontName);
  ComboItems::Clear(names);
  for (const DLString& name : fontNames_) ComboItems::Add(names, name, 0);
  // Selected by UpdateControl when the font is unknown or not in the list.
  ComboItems::Add(names, ShellString(kStringFontTitle), -1);
}

void CMrkPropsCtrl::FillFontSizes() {
  // Heights set by the host's parameter take the place of the default ones, 0.1 to 1.0 in tenths.
  fontSizes_ = ParseTextHeights(owner_ != nullptr ? owner_->GetParameterText(u"customtextheights") : DLString());
  if (fontSizes_.empty())
    for (int tenth = 1; tenth <= 10; ++tenth) fontSizes_.push_back(tenth / 10.0);
  HWND sizes = Item(kFontSize);
  ComboItems::Clear(sizes);
  // 1.0 is written out because trimming would take its decimal away. The exact comparison holds
  // for the default height, as 10 / 10.0 is exactly 1.
  for (double size : fontSizes_) ComboItems::Add(sizes, size == 1.0 ? DLString(u"1.0") : FormatBarNumber(size, 3, true), 0);
  ComboItems::Add(sizes, kPlaceholder, -1);
}

// Run again whenever the box is updated, because the types that are ready can change meanwhile.
void CMrkPropsCtrl::FillSignatureTypes() {
  HWND types = Item(kSignatureType);
  ComboItems::Clear(types);
  ZODMarkupManager* manager = owner_ != nullptr ? owner_->GetMarkupManager() : nullptr;
  constexpr int kDate = 3;
  for (int type = 0; type <= 5; ++type) {
    // A date needs no prepared item, so it is offered even without a manager. As other types may
    // be missing, a row number does not tell the type: with only 0 and 3 usable, type 3 stands in
    // row 1. Look at the item data instead.
    const bool usable = type == kDate || (manager != nullptr && manager->GetSignatureStrings().IsItemReady(type));
    if (usable) ComboItems::Add(types, ShellString(3709 + type), type);
  }
}

void CMrkPropsCtrl::FillRecentFiles(int controlId) {
  ZODMarkupManager* manager = owner_ != nullptr ? owner_->GetMarkupManager() : nullptr;
  std::vector<DLString>& paths = controlId == kRecentImages ? recentImages_ : recentStamps_;
  paths.clear();
  if (manager != nullptr) {
    if (controlId == kRecentImages) manager->GetRecentRasterMarkupFiles(paths);
    else manager->GetRecentStampEntityFiles(paths);
  }
  HWND list = Item(controlId);
  ComboItems::Clear(list);
  // The list shows bare file names, and two folders may hold files of the same name. The item data
  // is the index into paths, so list and vector must be refilled together.
  for (size_t i = 0; i < paths.size(); ++i) ComboItems::Add(list, FilePart(paths[i]), static_cast<LPARAM>(i));
  if (!paths.empty()) ComboItems::Select(list, 0);
}

// --- Showing ---

bool CMrkPropsCtrl::QualifiesForDisplay() const {
  if (owner_ == nullptr || !IsMarkupTool(owner_->GetMarkupTool())) return false;
  const ZODMarkupProperties* current = Current();
  // Without current properties the tool alone decides, and the bar is shown.
  return current == nullptr || (current->applicableMask & kMeasureCategoryBit) == 0;
}

void CMrkPropsCtrl::Refresh() {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  if (!QualifiesForDisplay()) {
    if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
    return;
  }
  if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
  // Comes before the choice of the reason box: both boxes get the same state from
  // GetCtrlCustomizationState, so the unused one has to be hidden afterwards.
  UpdateControlStates();
  // Both reason boxes answer to one customisation id: the options pick the one shown, the
  // editable box when users may type reasons of their own.
  const CRedactionOptions* options = owner_->GetRedactionOptions();
  // Without redaction options this is false, and the box with the fixed reasons is the one kept.
  const bool userReasons = options != nullptr && options->GetAllowUserReasons();
  if (COXControl* unused = FindControlByDlgId(userReasons ? kReasonList : kReasonEdit)) unused->SetVisible(0);
  // Laid out after the last change of visibility, so that the hidden reason box is taken into
  // account.
  LayoutControls();
  CenterControlsHorizontally(0);
  InvalidateRect(window, nullptr, TRUE);
  // Paints at once instead of waiting for the next paint message.
  UpdateWindow(window);
}

// Only ever adds the hidden bit to what the base class reports, so a box hidden by customisation
// stays hidden even when its property applies.
void CMrkPropsCtrl::GetCtrlCustomizationState(int32_t oxid, int32_t& bits) const {
  COX2DControlContainer::GetCtrlCustomizationState(oxid, bits);
  const BoxSpec* spec = SpecByOxid(oxid);
  if (spec == nullptr || owner_ == nullptr) return;
  const ZODMarkupProperties* current = Current();
  // Without current properties no bit is set, and the boxes decided by the default case are
  // hidden.
  const uint32_t applicable = current != nullptr ? current->applicableMask : 0;
  ZODMarkupManager* manager = owner_->GetMarkupManager();
  const bool stampTemplate = manager != nullptr && manager->IsStampTemplateLoaded();
  const int tool = owner_->GetMarkupTool();
  const auto commandRemoved = [this](int command) {
    int32_t state = 0;
    GetCommandState(command, state);
    // State 2 is what counts as removed here; a command in another state keeps its box.
    // kCopyToPages is stricter and asks for state 0.
    return state == 2;
  };
  bool hide = false;
  switch (spec->controlId) {
    case kRecentImages:
      hide = tool != kPictureTool || commandRemoved(kImageCommand);
      break;
    case kRecentStamps:
      hide = tool != kStampTool || commandRemoved(kStampCommand);
      break;
    case kSignatureType: {
      const int selected = manager != nullptr && manager->GetEditMarkup() != nullptr
                               ? manager->GetEditMarkup()->CountSelected()
                               : 0;
      // Hidden from two selected markups on. With none selected, the box stays as long as the
      // property applies.
      hide = (applicable & Bit::kSignatureType) == 0 || selected >= 2;
      break;
    }
    case kEditSignatureItems: {
      IRedlineableController* controller = owner_->GetMarkupController();
      bool configured = false;
      // One item type that is ready is enough for the button to have something to edit.
      if (manager != nullptr)
        for (int type : SignatureStrings::kItemTypes) configured = configured || manager->GetSignatureStrings().IsItemReady(type);
      hide = (applicable & Bit::kSignatureType) == 0 || controller == nullptr || !controller->GetAdHocSignatureCreation() ||
             !configured;
      break;
    }
    case kVariableText: {
      const CRedlineElement* sole = manager != nullptr ? manager->GetSoleMarkup() : nullptr;
      // Shown only while a stamp template is loaded and its sole markup is a text.
      hide = !stampTemplate || sole == nullptr || sole->GetTypeId() != kTextElement;
      break;
    }
    case kHyperlink:
      hide = !owner_->IsUIStateEnabled(kHyperlinkUIState) || stampTemplate || commandRemoved(kHyperlinkCommand);
      break;
    // The command's state holds the rest: a document of two pages or more, a selection, no
    // stamp template, and the host's switch.
    case kCopyToPages: {
      int32_t state = 0;
      GetCommandState(kCopyToPagesCommand, state);
      hide = state != 0 || tool == kCopyToolExcluded || owner_->GetMarkupController() == nullptr;
      break;
    }
    // Browsing for files is not part of this bar yet: its buttons stay away rather than take
    // clicks they would drop.
    case kBrowseImage:
    case kBrowseStamp:
      hide = true;
      break;
    default:
      // One common bit is enough: the colour box appears for a markup with a plain colour as well
      // as for a redaction with a blockout colour.
      hide = (applicable & spec->bits) == 0;
      break;
  }
  if (hide) bits |= kCtrlHiddenBit;
}

void CMrkPropsCtrl::ShowNumber(int controlId, bool known, double shown, int decimals, bool trim) {
  HWND combo = Item(controlId);
  if (!known) {
    ComboItems::Select(combo, ComboItems::FindExact(combo, kPlaceholder));
    return;
  }
  // The row is deselected first and the text set last, because selecting changes the text too.
  // This way a value without a row, such as a width of 2.5, can be shown.
  ComboItems::Select(combo, -1);
  SetWindowTextW(combo, FormatBarNumber(shown, decimals, trim).GetData());
}

// A mixed selection wins over the rest. Otherwise type 2 selects row 3, while a missing arrow, a
// property that does not apply or a type outside 0 to 5 selects row 0, no arrow.
void CMrkPropsCtrl::ShowArrow(int controlId, bool present, int type, bool mixed, bool applies) {
  int index = 0;
  if (mixed) index = kIndeterminateArrow;
  else if (applies && present && type >= 0 && type <= 5) index = type + 1;
  ComboItems::Select(Item(controlId), index);
}

void CMrkPropsCtrl::UpdateControl(int32_t controlId) {
  const ZODMarkupProperties* p = Current();
  // The boxes keep what they last showed.
  if (p == nullptr) return;
  // Two masks are at work: applicableMask says which properties the markups have, propertyMask
  // which of them have a value to show. A style, width, size or font without its bit here gets its
  // title, mixed or placeholder row.
  const uint32_t known = p->propertyMask;
  HWND item = Item(controlId);
  switch (controlId) {
    case kColor:
      if (auto* button = dynamic_cast<COXColorButton*>(FindControlByDlgId(kColor))) {
        // Where a blockout colour applies it goes before the plain colour.
        button->SetColor(((p->applicableMask & Bit::kBlockoutColor) != 0 ? p->blockoutColor : p->color).AsColorRef());
        if (!owner_->GetParameterFlag(u"enablemarkupcolorpalette")) button->Enable(0);
      }
      break;
    case kFillStyle:
      // Rows 0 to 3 equal the style numbers; the range check sends other values to the title row
      // instead of a row that does not exist.
      ComboItems::Select(item, (known & Bit::kDrawStyle) != 0 && p->drawStyle >= 0 && p->drawStyle < 4 ? p->drawStyle : kTitleFillStyle);
      break;
    case kLineStyle:
      ComboItems::Select(item, (known & Bit::kLineStyle) != 0 && p->lineStyle >= 0 && p->lineStyle <= 3 ? p->lineStyle
                                                                                         : kIndeterminateLineStyle);
      break;
    case kLineWidth:
      // The stored width is scaled to the unit the user sees, with one decimal as in the list.
      ShowNumber(kLineWidth, (known & Bit::kLineWidth) != 0, p->lineWidth * kLineWidthScale, 1, false);
      break;
    case kFontName: {
      int index = -1;
      if ((known & Bit::kFontName) != 0 && p->font.GetLength() > 0)
        index = static_cast<int>(SendMessageW(item, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(p->font.GetData())));
      // A failed search gives -1, as does a font that is empty or unknown; the title row then
      // stands for it.
      ComboItems::Select(item, index >= 0 ? index : ComboItems::FindExact(item, ShellString(kStringFontTitle)));
      break;
    }
    case kFontSize:
      ShowNumber(kFontSize, (known & Bit::kFontSize) != 0, p->fontSize, 3, true);
      break;
    case kUnderline:
    case kBold:
    case kItalic:
      if (COXControl* toggle = FindControlByDlgId(controlId)) {
        const int on = controlId == kUnderline ? p->underline : controlId == kBold ? p->bold : p->italic;
        toggle->SetChecked(on != 0 ? 1 : 0);
        toggle->Redraw();
      }
      break;
    case kArrowStart:
    case kArrowEnd: {
      // Both stay false without a manager, so the arrow is then shown from the properties alone.
      bool mixedStart = false, mixedEnd = false;
      if (ZODMarkupManager* manager = owner_->GetMarkupManager()) manager->GetArrowMixedState(mixedStart, mixedEnd);
      if (controlId == kArrowStart)
        ShowArrow(kArrowStart, p->hasArrow1 != 0, p->arrowType1, mixedStart, (p->applicableMask & Bit::kArrow1Type) != 0);
      else
        ShowArrow(kArrowEnd, p->hasArrow2 != 0, p->arrowType2, mixedEnd, (p->applicableMask & Bit::kArrow2Type) != 0);
      break;
    }
    case kSignatureType: {
      // Refilled before the search, which goes by item data because the rows depend on the types
      // that are ready.
      FillSignatureTypes();
      for (int i = 0; i < ComboItems::Count(item); ++i)
        if (ComboItems::Data(item, i) == p->signatureType) ComboItems::Select(item, i);
      break;
    }
    case kRecentImages:
    case kRecentStamps:
      FillRecentFiles(controlId);
      break;
    case kReasonEdit:
    case kReasonList:
      ShowReasons();
      break;
    default:
      break;
  }
}

// --- Reasons ---

void CMrkPropsCtrl::FillReasons() {
  const CRedactionOptions* options = owner_ != nullptr ? owner_->GetRedactionOptions() : nullptr;
  // Both boxes get the same rows, whichever of them is visible. Without options they are left
  // empty.
  for (int controlId : {kReasonEdit, kReasonList}) {
    HWND list = Item(controlId);
    ComboItems::Clear(list);
    if (options == nullptr) continue;
    for (const DLString& reason : options->GetReasons()) ComboItems::Add(list, reason, 0);
  }
}

void CMrkPropsCtrl::ShowReasons() {
  // Refilling also drops the extra row a former call may have added for a reason outside the
  // options.
  FillReasons();
  const CRedactionOptions* options = owner_->GetRedactionOptions();
  if (options == nullptr) return;
  const bool user = options->GetAllowUserReasons();
  HWND edit = Item(kReasonEdit), list = Item(kReasonList);
  // The last used reason is the starting value; it stays in the box when no redaction is selected.
  const DLString& last = options->GetLastUsedReason();
  const int lastIndex = ComboItems::FindExact(edit, last);
  ComboItems::Select(edit, lastIndex >= 0 ? lastIndex : 0);
  // Set after the selection, which would overwrite it. A last reason that is not among the rows
  // still shows as typed.
  if (user) SetWindowTextW(edit, last.GetData());
  std::vector<DLString> reasons;
  ZODMarkupManager* manager = owner_->GetMarkupManager();
  if (manager != nullptr) manager->GetSelectedRedactionReasons(reasons);
  if (reasons.empty()) return;
  // Compared with the first one; a single reason is the same as itself and passes.
  const bool same = std::all_of(reasons.begin(), reasons.end(), [&](const DLString& r) { return r.Compare(reasons[0].GetData()) == 0; });
  if (!same) {
    // Differing reasons show string 1339 in the editable box. The fixed list cannot show free
    // text, so it is left without a selection.
    if (user) SetWindowTextW(edit, ShellString(1339).GetData());
    else ComboItems::Select(list, -1);
    return;
  }
  // A reason comes from a markup file: the boxes show its start only.
  const DLString common = reasons[0].Left(std::min(reasons[0].GetLength(), kMaxShownReason));
  if (user) {
    const int index = ComboItems::FindExact(edit, common);
    ComboItems::Select(edit, index >= 0 ? index : 0);
    // Replaces the text of row 0 when the reason has no row of its own.
    SetWindowTextW(edit, common.GetData());
    return;
  }
  int index = ComboItems::FindExact(list, common);
  // A reason the list does not hold is shown until the list opens.
  if (index < 0) index = ComboItems::Add(list, common, -1);
  ComboItems::Select(list, index);
}

}  // namespace OXU
