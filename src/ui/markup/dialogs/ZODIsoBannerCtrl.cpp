/*
 * Runs a modal tree editor for banner texts, in which the tree items hold the edited state until
 * it is applied. The constructor pairs each text's source with its target in `nodes_`; BuildTree
 * makes the line items and FillTree puts the source texts into them. Clicks and F2 start label
 * edits through a posted message, and an item's data decides whether the edit is allowed.
 * ApplyChanges reads the labels back and writes them to the target, after any clearing that Clear
 * All left pending. The font choice skips that path and goes into the target set at once.
 */
#include "ui/markup/dialogs/ZODIsoBannerCtrl.h"

#include <algorithm>
#include <iterator>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/mul_div.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODIsoBanners.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 28;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr int kImageBitmap = 374;
constexpr int kImageMask = 375;
constexpr int kTooltipWidth = 300;

// String-table texts.
constexpr unsigned kScreenWatermarkLabel = 144;
constexpr unsigned kScreenBannerLabel = 145;
constexpr unsigned kWatermarkLabel = 146;
// Position labels are consecutive strings starting here: position 0 takes 147 and position 11
// takes 158, just below the blank mark's 159.
constexpr unsigned kFirstPositionLabel = 147;
constexpr unsigned kBlankLine = 159;
constexpr unsigned kClearQuestion = 161;
constexpr unsigned kClearCaption = 162;
constexpr unsigned kFontFromContainer = 220;
constexpr unsigned kPoints = 221;
// The bold and italic flags are added to this number, so the four names must stay consecutive and
// in this order.
constexpr unsigned kFirstStyleName = 222;  // Regular, Bold, Italic, Bold Italic
constexpr unsigned kListButton = 731;
constexpr unsigned kEditButton = 732;
constexpr unsigned kTokenTooltip = 1037;
constexpr unsigned kPrintCaption = 3181;
constexpr unsigned kPublishCaption = 3182;

// The tokens of a banner line; the two signs insert their own menu text.
constexpr TokenCommand kBannerTokens[] = {
    {32790, u"%Date", -1},       {32791, u"%SysDatePlusDays()", -1}, {32792, u"%Time", -1},
    {32793, u"%MilTime", -1},    {32794, u"%Title", -1},             {32795, u"%Page", -1},
    {32796, u"%TotalPages", -1}, {32895, u"%BatesPgNo()", -1},       {32797, u"%Login", -1},
    {32798, u"%User", -1},       {42049, u"%Hostname", -1},          {42048, u"%IPAddress", -1},
    {32799, u"%", -1},           {32855, u"%dbstring()", -1},        {32970, nullptr, -1},
    {32969, nullptr, -1},
};
// A line that still shows the blank mark takes a token in its place.
const TokenMenu kBannerTokenMenu{335, kBannerTokens, std::size(kBannerTokens), true, u" <blank>"};

const ZODBannerSet& SetOf(const ZODIsoBanners& banners, bool print) { return print ? banners.printSet : banners.publishSet; }
ZODBannerSet& SetOf(ZODIsoBanners& banners, bool print) { return print ? banners.printSet : banners.publishSet; }

// Keeps a label within what ItemLabel's buffer can read back, so a line is not cut differently
// between being shown and being applied.
DLString Capped(const DLString& text) {
  return text.GetLength() > ZODIsoBannerCtrl::kMaxLabel ? text.Left(ZODIsoBannerCtrl::kMaxLabel) : text;
}

// At most ten lines, cut at line feeds; what follows the tenth line feed is dropped.
std::vector<DLString> SplitLines(const DLString& text) {
  // "A\n\nB" gives "A", "" and "B"; the empty middle entry keeps B on the third line. A text
  // ending in a line feed gives a last empty entry.
  std::vector<DLString> lines;
  int start = 0;
  for (int i = 0; i < text.GetLength() && static_cast<int>(lines.size()) < ZODIsoBannerCtrl::kLinesPerText; ++i) {
    if (text.GetAt(i) != u'\n') continue;
    lines.push_back(text.Mid(start, i - start));
    start = i + 1;
  }
  // Adds the piece after the last line feed. With ten lines already cut the list is full, and the
  // rest is left out here.
  if (static_cast<int>(lines.size()) < ZODIsoBannerCtrl::kLinesPerText) lines.push_back(text.Mid(start, text.GetLength() - start));
  return lines;
}

}  // namespace

// The nodes and the two set references point into `source` and `target`, so both must outlive this
// object. Print mode makes two more nodes than publish mode, and their order here is the order in
// the tree and in the list text.
ZODIsoBannerCtrl::ZODIsoBannerCtrl(HWND parent, IMarkupDialogOwner* owner, const ZODIsoBanners& source,
                                   bool printMode, ZODIsoBanners& target)
    : COX2DControlContainer(parent, owner),
      owner_(owner),
      source_(source),
      target_(target),
      printMode_(printMode),
      sourceSet_(SetOf(source, printMode)),
      targetSet_(SetOf(target, printMode)),
      parent_(parent),
      lineEditor_(kBannerTokenMenu) {
  if (printMode_) {
    nodes_.push_back({kScreenWatermarkLabel, &source_.screenWatermark, &target_.screenWatermark, true, kLinesPerText});
    nodes_.push_back({kScreenBannerLabel, &source_.screenBanner, &target_.screenBanner, true, 1});
  }
  nodes_.push_back({kWatermarkLabel, &sourceSet_.GetWatermark(), &targetSet_.GetWatermark(), false, kLinesPerText});
  for (int position = 0; position < kBannerPositionCount; ++position) {
    nodes_.push_back({kFirstPositionLabel + static_cast<unsigned>(position), &sourceSet_.GetLine(position),
                      &targetSet_.GetLine(position), false, kLinesPerText});
  }
}

// DoModal clears `images_` once it has destroyed the list, so the two places never free the same
// list.
ZODIsoBannerCtrl::~ZODIsoBannerCtrl() {
  if (images_ != nullptr) ImageList_Destroy(images_);
}

INT_PTR ZODIsoBannerCtrl::DoModal() {
  const INT_PTR result =
      DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent_, &Procedure, reinterpret_cast<LPARAM>(this));
  // The dialog is destroyed by now, so GetHwnd must not go on returning its handle. The image list
  // goes only after the tree that used it, since a tree view does not free its list.
  window_ = tree_ = nullptr;
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = nullptr;
  return result;
}

INT_PTR ZODIsoBannerCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODIsoBannerCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->tree_ = GetDlgItem(dialog, kTree);
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      // BN_CLICKED is zero, so the IDCANCEL that the Escape key sends passes this test as well as
      // button clicks.
      return HIWORD(wParam) == BN_CLICKED && self->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kTree)) return FALSE;
      // A dialog procedure's return value only says that the message was handled. The answer for
      // the tree travels in DWLP_MSGRESULT; without it the refusal of a label edit would not reach
      // the tree.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, self->OnNotify(*header));
      return TRUE;
    }
    case kMessageEditLine:
      if (self->remembered_ != nullptr) SendMessageW(self->tree_, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(self->remembered_));
      return TRUE;
    default: return FALSE;
  }
}

void ZODIsoBannerCtrl::OnInitDialog() {
  SetWindowTextW(window_, ShellString(printMode_ ? kPrintCaption : kPublishCaption).GetData());
  // The three pictures are indexed by item kind: 0 for a node, 1 for an editable line, 2 for a
  // locked one.
  images_ = ImageList_Create(kImageWidth, kImageHeight, ILC_COLOR24 | ILC_MASK, 3, 0);
  HBITMAP pictures = LoadShellBitmap(kImageBitmap);
  HBITMAP mask = LoadShellBitmap(kImageMask);
  if (images_ != nullptr && pictures != nullptr) ImageList_Add(images_, pictures, mask);
  // ImageList_Add copies the pictures, so both bitmaps are still ours to delete.
  if (pictures != nullptr) DeleteObject(pictures);
  if (mask != nullptr) DeleteObject(mask);
  SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  BuildTree();
  FillTree();
  if (owner_ != nullptr) CentreOverWindow(window_, owner_->GetOwnerWindow());
  clearPending_ = listMode_ = false;
  SetDlgItemTextW(window_, kList, ShellString(kListButton).GetData());
  tooltip_ = ShellString(kTokenTooltip);
  // `locked_` is set by FillTree, so this must follow it. One locked text is enough to keep the
  // font from being changed.
  EnableWindow(GetDlgItem(window_, kFont), !locked_);
}

bool ZODIsoBannerCtrl::OnCommand(int id) {
  switch (id) {
    case kOk:
      // The labels are read from the tree, so this has to happen before the dialog ends.
      ApplyChanges();
      EndDialog(window_, kResultOk);
      return true;
    case kApply: ApplyChanges(); return true;
    // Writes nothing, but also takes nothing back: texts already applied and a font already chosen
    // stay in the target.
    case IDCANCEL: EndDialog(window_, kResultCancel); return true;
    case kHelp:
      if (owner_ != nullptr) owner_->DisplayHelpTopic(kHelpTopic);
      return true;
    case kList: OnToggleList(); return true;
    case kClearAll: OnClearAll(); return true;
    case kFont: OnFont(); return true;
    default: return false;
  }
}

LRESULT ZODIsoBannerCtrl::OnNotify(const NMHDR& header) {
  switch (header.code) {
    case NM_CLICK:
      RememberAndEdit(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)), true);
      return 0;
    case TVN_KEYDOWN:
      // F2 asks for an edit on whatever item is selected; for a node or a locked line the
      // begin-edit notification then refuses it.
      if (reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_F2)
        RememberAndEdit(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)), false);
      return 0;
    case TVN_BEGINLABELEDITW: {
      // Nodes and locked lines are not edited.
      const auto& info = reinterpret_cast<const NMTVDISPINFOW&>(header);
      // TRUE cancels the edit here, whichever way it was started. A failed lookup gives -1 and is
      // refused too.
      if (ItemData(info.item.hItem) != kEditableLine) return TRUE;
      const HWND edit = reinterpret_cast<HWND>(SendMessageW(tree_, TVM_GETEDITCONTROL, 0, 0));
      // The tree creates a fresh edit control for each label edit, so the token editor and the
      // tooltip are attached anew each time.
      lineEditor_.Attach(edit, this);
      AddTooltip(edit, tooltip_, kTooltipWidth);
      return FALSE;
    }
    case TVN_ENDLABELEDITW: {
      // Comes before any return because a cancelled edit ends here too, and the edit control is
      // about to go away.
      lineEditor_.Detach();
      const auto& info = reinterpret_cast<const NMTVDISPINFOW&>(header);
      // A null text means the edit was cancelled, and the old label stays.
      if (info.item.pszText == nullptr) return FALSE;
      const DLString text(info.item.pszText);
      if (text.GetLength() <= kMaxLabel) return TRUE;
      // TRUE above lets the tree store the typed text itself. For a text of 256 characters the
      // first 255 are stored here instead, and FALSE keeps the tree from putting the long one over
      // them.
      SetItem(info.item.hItem, Capped(text), kEditableLine);
      return FALSE;
    }
    default: return 0;
  }
}

void ZODIsoBannerCtrl::RememberAndEdit(HTREEITEM item, bool onlyEditable) {
  remembered_ = item;
  // Posted rather than sent, so the tree finishes handling the click or key before the edit
  // begins.
  if (item != nullptr && (!onlyEditable || ItemData(item) == kEditableLine)) PostMessageW(window_, kMessageEditLine, 0, 0);
}

HTREEITEM ZODIsoBannerCtrl::InsertItem(HTREEITEM parent, const DLString& label, int kind) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<char16_t*>(label.GetData());
  // The kind serves as picture and as item data, so what a line looks like and whether it can be
  // edited agree.
  insert.item.iImage = insert.item.iSelectedImage = kind;
  insert.item.lParam = kind;
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void ZODIsoBannerCtrl::SetItem(HTREEITEM item, const DLString& label, int kind) {
  TVITEMW change{};
  change.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  change.hItem = item;
  change.pszText = const_cast<char16_t*>(label.GetData());
  change.iImage = change.iSelectedImage = kind;
  change.lParam = kind;
  SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
}

LPARAM ZODIsoBannerCtrl::ItemData(HTREEITEM item) const {
  TVITEMW read{};
  read.mask = TVIF_HANDLE | TVIF_PARAM;
  read.hItem = item;
  // -1 matches none of the item kinds, so callers need no separate check for a null item.
  return item != nullptr && SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)) ? read.lParam : -1;
}

DLString ZODIsoBannerCtrl::ItemLabel(HTREEITEM item) const {
  char16_t label[kMaxLabel + 1] = {};
  TVITEMW read{};
  read.mask = TVIF_HANDLE | TVIF_TEXT;
  read.hItem = item;
  read.pszText = label;
  read.cchTextMax = kMaxLabel + 1;
  SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
  return DLString(label);
}

void ZODIsoBannerCtrl::BuildTree() {
  const DLString blank = ShellString(kBlankLine);
  for (Node& node : nodes_) {
    // Replaces the handle of an earlier tree, so after a rebuild the node points at its new item.
    node.item = InsertItem(TVI_ROOT, ShellString(node.label), kNodeItem);
    for (int line = 0; line < node.lines; ++line) InsertItem(node.item, blank, kEditableLine);
    // Expanding works only once the children exist, hence after the loop.
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node.item));
  }
}

void ZODIsoBannerCtrl::FillTree() {
  for (const Node& node : nodes_) SetNodeLines(node, node.source->text, node.source->editable);
  // The screen texts count in both modes, though only the print mode shows them.
  locked_ = !source_.screenWatermark.editable || !source_.screenBanner.editable ||
            std::any_of(nodes_.begin(), nodes_.end(), [](const Node& node) { return !node.source->editable; });
}

void ZODIsoBannerCtrl::SetNodeLines(const Node& node, const DLString& text, bool editable) {
  if (text.GetLength() == 0) return;
  const std::vector<DLString> lines = SplitLines(text);
  size_t index = 0;
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(node.item)));
       item != nullptr;
       item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))), ++index) {
    if (editable) {
      if (index >= lines.size()) break;
      // An empty line keeps its blank mark. For "A\n\nB" the first and third items change, while
      // the second and those after the third still show the mark.
      if (lines[index].GetLength() > 0) SetItem(item, Capped(lines[index]), kEditableLine);
    } else {
      // A locked text claims every line of its node: those beyond its end lose the blank mark and
      // are locked as well.
      SetItem(item, index < lines.size() ? Capped(lines[index]) : DLString(), kLockedLine);
    }
  }
}

// Reverses SetNodeLines: items "A", blank, "B" and seven more blanks join to "A\n\nB" plus
// trailing line feeds, which are trimmed. A line whose label was emptied differs from the blank
// mark and counts as filled, so a node with only such a line yields true and an empty text.
bool ZODIsoBannerCtrl::GetNodeText(const Node& node, bool allLines, DLString& text) const {
  const DLString blank = ShellString(kBlankLine);
  text = DLString();
  bool filled = false;
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(node.item)));
       item != nullptr;
       item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    // Without `allLines` a locked node yields nothing, which keeps ApplyChanges from writing over
    // its text.
    if (!allLines && ItemData(item) != kEditableLine) continue;
    const DLString label = ItemLabel(item);
    if (label.Compare(blank.GetData()) != 0) {
      text += label;
      filled = true;
    }
    text += u"\n";
  }
  // Blank lines inside a text stay as empty lines; those after its last line go.
  int end = text.GetLength();
  while (end > 0 && text.GetAt(end - 1) == u'\n') --end;
  text = filled ? text.Left(end) : DLString();
  return filled;
}

void ZODIsoBannerCtrl::ApplyChanges() {
  // Clearing comes before the nodes are written, so lines typed after Clear All survive it. The
  // flag is then dropped, and a later Apply does not clear again.
  if (clearPending_) {
    if (printMode_) {
      for (BannerLine* screen : {&target_.screenBanner, &target_.screenWatermark})
        if (screen->editable) screen->text = DLString();
      target_.changed = true;
    }
    targetSet_.ClearEditableTexts();
    targetSet_.changed = true;
    clearPending_ = false;
  }
  for (const Node& node : nodes_) {
    DLString text;
    // A node showing only blank marks is skipped, so its target text is left as it is, or as the
    // clearing left it.
    if (!GetNodeText(node, false, text)) continue;
    node.target->text = text;
    node.target->editable = true;
    (node.screen ? target_.changed : targetSet_.changed) = true;
  }
  if (owner_ != nullptr) InvalidateRect(owner_->GetOwnerWindow(), nullptr, TRUE);
}

void ZODIsoBannerCtrl::OnClearAll() {
  if (MessageBoxW(window_, ShellString(kClearQuestion).GetData(), ShellString(kClearCaption).GetData(), MB_YESNO) != IDYES)
    return;
  // Deleting a root item takes its line items with it; BuildTree then starts from an empty tree.
  for (Node& node : nodes_) SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node.item));
  BuildTree();
  SetDlgItemTextW(window_, kListText, BuildListText().GetData());
  RefillLockedTexts();
  // Only the tree is emptied so far; the target changes at the next Apply or OK, and Cancel drops
  // the clearing.
  clearPending_ = true;
}

void ZODIsoBannerCtrl::RefillLockedTexts() {
  for (const Node& node : nodes_)
    if (!node.source->editable) SetNodeLines(node, node.source->text, false);
}

void ZODIsoBannerCtrl::OnToggleList() {
  listMode_ = !listMode_;
  // Built from the tree's current labels, so edits not yet applied show in the list too.
  if (listMode_) SetDlgItemTextW(window_, kListText, BuildListText().GetData());
  ShowWindow(tree_, listMode_ ? SW_HIDE : SW_SHOW);
  ShowWindow(GetDlgItem(window_, kListText), listMode_ ? SW_SHOW : SW_HIDE);
  SetDlgItemTextW(window_, kList, ShellString(listMode_ ? kEditButton : kListButton).GetData());
  EnableWindow(GetDlgItem(window_, kClearAll), !listMode_);
  EnableWindow(GetDlgItem(window_, kFont), !listMode_ && !locked_);
}

DLString ZODIsoBannerCtrl::BuildListText() const {
  DLString list;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (i > 0) list += u"\r\n";
    list += ShellString(nodes_[i].label);
    DLString lines;
    if (!GetNodeText(nodes_[i], true, lines)) continue;
    // Indents every line by four spaces: "A\nB" becomes A and B on separate indented rows under
    // the node's label.
    lines.Replace(u"\n", u"\r\n    ");
    list += u"\r\n    ";
    list += lines;
  }
  if (!locked_) return list;
  list += u"\r\n\r\n";
  list += ShellString(kFontFromContainer);
  list += u"\r\n    ";
  list += sourceSet_.fontName.GetLength() > 0 ? sourceSet_.fontName : DLString(u"Arial");
  list += u", ";
  // The height is in inches, 72 points each, rounded to the nearest point: 0.125 gives 9.
  list += static_cast<int>(sourceSet_.fontHeight * 72.0f + 0.5f);
  list += ShellString(kPoints);
  list += u", ";
  // The mask drops other style bits, which would move the number past the four style names.
  list += ShellString(kFirstStyleName + static_cast<unsigned>(sourceSet_.fontStyle & (kBannerBold | kBannerItalic)));
  return list;
}

void ZODIsoBannerCtrl::OnFont() {
  LOGFONTW font{};
  const DLString face = targetSet_.fontName.GetLength() > 0 ? targetSet_.fontName : DLString(u"Arial");
  // Copies at most one character less than the array holds; the zeroed structure supplies the
  // terminator.
  std::copy_n(face.GetData(), std::min(face.GetLength(), static_cast<int>(std::size(font.lfFaceName)) - 1), font.lfFaceName);
  const int points = static_cast<int>(targetSet_.fontHeight * 72.0f + 0.5f);
  HDC screen = GetDC(nullptr);
  // A negative height asks for character height rather than cell height. At 96 dots per inch 12
  // points become -16.
  font.lfHeight = -MulDiv(points, screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  font.lfWeight = (targetSet_.fontStyle & kBannerBold) != 0 ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (targetSet_.fontStyle & kBannerItalic) != 0 ? 1 : 0;
  CHOOSEFONTW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = window_;
  choose.lpLogFont = &font;
  choose.Flags = CF_SCREENFONTS | CF_TTONLY | CF_NOSCRIPTSEL | CF_EFFECTS | CF_LIMITSIZE | CF_INITTOLOGFONTSTRUCT;
  choose.nSizeMin = 4;
  choose.nSizeMax = 72;
  if (!ChooseFontW(&choose)) return;
  // Weights above 500 count as bold, so semibold (600) does and medium (500) does not.
  const int style = (font.lfItalic != 0 ? kBannerItalic : 0) + (font.lfWeight > 500 ? kBannerBold : 0);
  targetSet_.fontName = DLString(font.lfFaceName);
  // The font dialog reports tenths of a point: 120 is 12 points, stored as about 0.167 inch.
  targetSet_.fontHeight = static_cast<float>(choose.iPointSize) / 10.0f / 72.0f;
  targetSet_.fontStyle = style;
  targetSet_.changed = true;
  if (printMode_ && source_.screenWatermark.editable) {
    target_.fontName = targetSet_.fontName;
    target_.fontStyle = style;
    target_.changed = true;
  }
}

}  // namespace OXU
