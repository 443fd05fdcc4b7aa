/*
 * Shows the document's bookmarks as a tree whose items carry keys numbered from 1 in the order
 * they are inserted, with entries_ mapping each key to the bookmark's GUID and its tree item. The
 * step buttons and the search only move the tree's selection; the selection notice that follows
 * posts kMessageGoToBookmark, and handling that message asks the owner to make the jump. A click
 * on a label posts the same message itself. Loading a document empties the tree and the map first,
 * so the keys begin at 1 again. Enter in the search box reaches FindNext through a subclassed edit
 * control.
 */
#include "ui/shell/CBookmarkPanel.h"

#include <memory>
#include <vector>

#include "displaylist/document/ZODBookMark.h"
#include "displaylist/document/ZODBookMarkTree.h"
#include "displaylist/document/ZODDocument.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShownText.h"

namespace OXU {
namespace {

enum class Action { kPrevious, kNext, kHelp, kSearch };
// A row ties a button of the dialog template to its images, its tooltip and its action.
// CreateControls builds the buttons from the rows and OnControlClicked finds the action by item,
// so both stay in step through this table.
struct PanelButton {
  int32_t item;
  int32_t oxid;
  int32_t light;
  int32_t dark;
  int32_t tooltip;
  Action action;
};
constexpr PanelButton kButtons[] = {
    {CBookmarkPanel::kPrevious, 501, 2856, 2855, 189, Action::kPrevious},
    {CBookmarkPanel::kNext, 502, 2852, 2851, 188, Action::kNext},
    {CBookmarkPanel::kHelp, 503, 2703, 2702, 190, Action::kHelp},
    {CBookmarkPanel::kSearch, 504, 2886, 2885, 191, Action::kSearch},
};
constexpr int32_t kTreeOxid = 507, kSearchComboOxid = 505;
constexpr int32_t kTreeImages = 2335, kTreeImageMask = 2337;
constexpr int kHelpTopic = 111;
constexpr const char16_t* kSearchEditProperty = u"OxuBookmarkSearch";

DLString LowerCase(const DLString& text) {
  DLString lower = text;
  lower.MakeLower();
  return lower;
}

// Returns 0 for no item and for a failed query alike; 0 is free for that because InsertBookmark
// numbers from 1.
LPARAM ItemKey(HWND tree, HTREEITEM item) {
  if (item == nullptr) return 0;
  TVITEMW query{};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)) != 0 ? query.lParam : 0;
}

}  // namespace

CBookmarkPanel::CBookmarkPanel(HWND parent, IContainerOwner* containerOwner, IBookmarkPanelOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

// In a destructor the call resolves to this class's own version. If the teardown already ran,
// searchEdit_ and images_ are null and their cleanup is skipped.
CBookmarkPanel::~CBookmarkPanel() {
  OnBarDestroyed();
}

void CBookmarkPanel::DestroyControls() {
  COXDialogBar::DestroyControls();
  // These pointers do not own the buttons, which were handed to AdoptControl. Once they are null,
  // Layout returns at its first check.
  previous_ = next_ = help_ = search_ = nullptr;
}

void CBookmarkPanel::OnBarDestroyed() {
  DestroyControls();
  // The edit control may already be gone together with its combo box. The old procedure goes back
  // before the property is removed, because SearchEditProcedure without the property can only fall
  // back to DefWindowProcW, which knows nothing of editing.
  if (searchEdit_ != nullptr && IsWindow(searchEdit_)) {
    SetWindowLongPtrW(searchEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(searchEditPrevious_));
    RemovePropW(searchEdit_, kSearchEditProperty);
  }
  searchEdit_ = nullptr;
  // A tree view does not destroy its normal image list, so the panel has to.
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = nullptr;
}

void CBookmarkPanel::CreateControls() {
  for (const PanelButton& spec : kButtons) {
    HWND item = GetDlgItem(GetHwnd(), spec.item);
    // A button the template lacks is skipped and its member stays null, which Layout checks for.
    if (item == nullptr) continue;
    auto button = std::make_unique<COXTBButton>(this, item, spec.item, spec.oxid);
    button->showLabel = false;
    button->SetImages(spec.light, spec.dark, DLString(u"png"));
    button->SetTooltipFromResource(spec.tooltip, true, -1);
    // The last branch takes whatever the others do not name, so a new Action needs its own branch
    // here or it would overwrite search_.
    COXTBButton*& member = spec.action == Action::kPrevious ? previous_
                           : spec.action == Action::kNext   ? next_
                           : spec.action == Action::kHelp   ? help_
                                                            : search_;
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    member = button.get();
    AdoptControl(std::move(button));
  }
  AddControl(kTree, kTreeOxid);
  AddControl(kSearchCombo, kSearchComboOxid);
  ApplyColors();
  ApplyTheme();
  SubclassSearchEdit();
  LoadTreeImages();
}

void CBookmarkPanel::LoadTreeImages() {
  HBITMAP strip = LoadShellBitmap(kTreeImages);
  HBITMAP mask = LoadShellBitmap(kTreeImageMask);
  BITMAP size{};
  if (strip != nullptr && GetObjectW(strip, sizeof(size), &size) != 0) {
    // The strip holds two images side by side, so one image is half its width: a strip 32 pixels
    // wide gives two of 16. InsertBookmark picks between them by index.
    images_ = ImageList_Create(size.bmWidth / 2, size.bmHeight, ILC_MASK | ILC_COLOR16, 2, 1);
    if (images_ != nullptr) {
      ImageList_Add(images_, strip, mask);
      SendMessageW(GetTree(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
    }
  }
  // ImageList_Add copies the pixels, so both bitmaps can be freed whether or not the list was
  // made.
  if (strip != nullptr) DeleteObject(strip);
  if (mask != nullptr) DeleteObject(mask);
}

void CBookmarkPanel::SubclassSearchEdit() {
  HWND combo = GetDlgItem(GetHwnd(), kSearchCombo);
  searchEdit_ = combo != nullptr ? reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETEDITCONTROL, 0, 0)) : nullptr;
  if (searchEdit_ == nullptr) return;
  // The property is set before the procedure is swapped, so that SearchEditProcedure finds its
  // panel from the first message on.
  SetPropW(searchEdit_, kSearchEditProperty, this);
  searchEditPrevious_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(searchEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SearchEditProcedure)));
}

LRESULT CBookmarkPanel::SearchEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* panel = static_cast<CBookmarkPanel*>(GetPropW(edit, kSearchEditProperty));
  if (panel == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  // Claiming the key keeps the dialog manager from spending Enter on the default button; it then
  // arrives below as a character.
  if (message == WM_GETDLGCODE && wParam == VK_RETURN) return DLGC_WANTALLKEYS;
  if (message == WM_CHAR && wParam == VK_RETURN) {
    panel->FindNext();
    // Enter is not passed on, since a single-line edit control answers it with a beep.
    return 0;
  }
  if (message == WM_SETFOCUS) panel->NotifyOwner(edit);
  return CallWindowProcW(panel->searchEditPrevious_, edit, message, wParam, lParam);
}

// Places the controls by fixed margins. In a client area of 200 by 400 the tree covers y 28 to
// 373, the combo box starts at y 375 and spans x 4 to 170, and the search button spans x 174 to
// 196. The previous button is not moved; its size serves for the next button too.
void CBookmarkPanel::Layout() {
  if (previous_ == nullptr || previous_->GetWindow() == nullptr) return;
  const SIZE client = ClientSize(GetHwnd());
  const SIZE button = ClientSize(previous_->GetWindow());
  const int W = client.cx, H = client.cy;
  if (next_ != nullptr) MoveWindow(next_->GetWindow(), 34, 3, button.cx, button.cy, TRUE);
  if (HWND tree = GetTree()) MoveWindow(tree, 3, 28, W - 6, H - 55, TRUE);
  if (HWND combo = GetDlgItem(GetHwnd(), kSearchCombo)) MoveWindow(combo, 4, H - 25, W - 34, 22, TRUE);
  if (search_ != nullptr) MoveWindow(search_->GetWindow(), W - 26, H - 25, 22, 22, TRUE);
  // In a narrow panel the help button stays where it is, as aligning it to the right edge would
  // push it towards the step buttons.
  if (W > 100 && help_ != nullptr) {
    const SIZE help = ClientSize(help_->GetWindow());
    MoveWindow(help_->GetWindow(), W - help.cx - 3, 3, help.cx, help.cy, TRUE);
  }
}

void CBookmarkPanel::Refresh() {
  // A hidden panel skips the work; WM_SHOWWINDOW sets visible_ and refreshes, which makes up for
  // it.
  if (!visible_) return;
  UpdateToolButtons();
  UpdateControlStates();
  LayoutControls();
  Layout();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CBookmarkPanel::OnDocumentClosed() {
  HWND tree = GetTree();
  // Clearing the selection first keeps the tree from moving it from item to item during the
  // deletion. The notice for an empty selection carries key 0, for which OnTreeNotice posts
  // nothing.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, 0);
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  // The item handles in the map died with the tree's items.
  entries_.clear();
  Refresh();
}

void CBookmarkPanel::OnDocumentLoaded() {
  OnDocumentClosed();
  ZODDocument* document = owner_ != nullptr ? owner_->GetBookmarkDocument() : nullptr;
  if (document == nullptr) return;
  for (const auto& bookmark : document->GetBookMarkTree().GetTopLevel())
    if (bookmark != nullptr) InsertBookmarks(*bookmark, TVI_ROOT);
  // The top level opens on its children, as a table of contents shows its chapters' sections.
  HWND tree = GetTree();
  for (auto* item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item != nullptr;
       item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

HTREEITEM CBookmarkPanel::InsertBookmark(const ZODBookMark& bookmark, HTREEITEM parent) {
  DLString name = ShownText(bookmark.name, kMaxNameLength);
  // Entries are added only for items the tree accepted, so the keys run from 1 to the count
  // without a gap. NextBookmark, PreviousBookmark and FindNext rely on this when they wrap.
  const int key = static_cast<int>(entries_.size()) + 1;
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  insert.item.pszText = name.GetData();
  insert.item.iImage = insert.item.iSelectedImage = bookmark.navigable != 0 ? 0 : 1;
  // The count makes the tree draw an expand button although the children are inserted later.
  insert.item.cChildren = bookmark.GetChildren().empty() ? 0 : 1;
  insert.item.lParam = key;
  auto* item = reinterpret_cast<HTREEITEM>(SendMessageW(GetTree(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (item != nullptr) entries_[key] = Entry{bookmark.guid, item};
  return item;
}

void CBookmarkPanel::InsertBookmarks(const ZODBookMark& first, HTREEITEM parent) {
  // An explicit stack: a tree thousands of levels deep must not exhaust the thread's stack.
  std::vector<std::pair<const ZODBookMark*, HTREEITEM>> pending{{&first, parent}};
  while (!pending.empty()) {
    // The pair is copied out, because pop_back destroys it and emplace_back may move the vector's
    // storage.
    const auto [bookmark, under] = pending.back();
    pending.pop_back();
    HTREEITEM item = InsertBookmark(*bookmark, under);
    // Without an item there is nothing to hang the children under, so the whole branch is left
    // out.
    if (item == nullptr) continue;
    const auto& children = bookmark->GetChildren();
    // Children are pushed last to first so that the first is popped next. For A with children B
    // and C, and D under B, the order is A, B, D, C, with keys 1 to 4, as the open tree reads from
    // top to bottom.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (*child != nullptr) pending.emplace_back(child->get(), item);
  }
}

// The lookup goes by GUID at each call instead of keeping a pointer, so a bookmark that left the
// document yields null, not a dangling pointer.
const ZODBookMark* CBookmarkPanel::BookmarkOf(int key) const {
  const auto entry = entries_.find(key);
  ZODDocument* document = owner_ != nullptr ? owner_->GetBookmarkDocument() : nullptr;
  if (entry == entries_.end() || document == nullptr) return nullptr;
  return document->GetBookMarkTree().FindByGuid(entry->second.guid);
}

int CBookmarkPanel::GetSelectedKey() const {
  HWND tree = GetTree();
  auto* selected = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  return static_cast<int>(ItemKey(tree, selected));
}

void CBookmarkPanel::SelectKey(int key) {
  const auto entry = entries_.find(key);
  if (entry != entries_.end())
    SendMessageW(GetTree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(entry->second.item));
}

void CBookmarkPanel::NextBookmark() {
  // With nothing selected the key is 0, so this gives 1, the first bookmark. In an empty tree key
  // 1 has no entry and SelectKey does nothing.
  const int key = GetSelectedKey() + 1;
  SelectKey(key > GetBookmarkCount() ? 1 : key);
}

void CBookmarkPanel::PreviousBookmark() {
  const int selected = GetSelectedKey();
  // Both the first bookmark and no selection lead to the last one.
  SelectKey(selected > 1 ? selected - 1 : GetBookmarkCount());
}

void CBookmarkPanel::GoToBookmark(int key) {
  const ZODBookMark* bookmark = BookmarkOf(key);
  if (bookmark != nullptr && bookmark->navigable != 0 && owner_ != nullptr) owner_->GoToBookmark(*bookmark);
  InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CBookmarkPanel::FindNext() {
  HWND combo = GetDlgItem(GetHwnd(), kSearchCombo);
  const int length = combo != nullptr ? GetWindowTextLengthW(combo) : 0;
  if (length <= 0 || entries_.empty()) return;
  DLString text;
  // The extra character in the count is the terminating null that GetWindowTextW writes.
  GetWindowTextW(combo, text.SetLength(length), length + 1);
  const DLString needle = LowerCase(text);
  const int count = GetBookmarkCount();
  const int selected = GetSelectedKey();
  int key = selected;
  for (int visited = 0; visited < count; ++visited) {
    // With 3 of 5 selected the keys tried are 4, 5, 1 and 2, and the loop ends on reaching 3
    // again. With none selected it tries 1 to 5.
    key = key >= count ? 1 : key + 1;
    if (key == selected) break;
    const ZODBookMark* bookmark = BookmarkOf(key);
    // The full name is searched, so a match may lie beyond the part the tree shows.
    if (bookmark == nullptr || LowerCase(bookmark->name).Find(needle.GetData()) < 0) continue;
    SelectKey(key);
    // Only a text that found something joins the drop-down list, and only once; index -1 appends
    // it at the end.
    if (SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetData())) ==
        CB_ERR) {
      COMBOBOXEXITEMW item{};
      item.mask = CBEIF_TEXT;
      item.iItem = -1;
      item.pszText = text.GetData();
      SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return;
  }
}

bool CBookmarkPanel::OnTreeNotice(const NMHDR& notice) {
  HWND tree = GetTree();
  if (notice.code == NM_CLICK) {
    TVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(tree, &hit.pt);
    auto* item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (item != nullptr && (hit.flags & TVHT_ONITEMLABEL) != 0) {
      // The jump is posted so that the tree finishes handling the click first. The flag keeps the
      // selection change that follows the click from posting the same jump again.
      PostMessageW(GetHwnd(), kMessageGoToBookmark, 0, ItemKey(tree, item));
      clicked_ = true;
    }
    return true;
  }
  if (notice.code == TVN_SELCHANGEDW) {
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(notice);
    // This path serves the keyboard, the step buttons and the search, which change the selection
    // without a click.
    if (!clicked_ && change.itemNew.lParam != 0) PostMessageW(GetHwnd(), kMessageGoToBookmark, 0, change.itemNew.lParam);
    clicked_ = false;
    return true;
  }
  return false;
}

void CBookmarkPanel::OnControlClicked(int32_t controlId) {
  for (const PanelButton& button : kButtons) {
    if (button.item != controlId) continue;
    switch (button.action) {
      case Action::kPrevious: PreviousBookmark(); break;
      case Action::kNext: NextBookmark(); break;
      case Action::kHelp:
        if (owner_ != nullptr) owner_->DisplayHelpTopic(kHelpTopic);
        break;
      case Action::kSearch: FindNext(); break;
    }
  }
}

bool CBookmarkPanel::HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SHOWWINDOW:
      visible_ = wParam != 0;
      if (visible_) Refresh();
      result = 0;
      return true;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
      // Notices of other controls are left unhandled, since OnTreeNotice reads the tree's own
      // structures from them.
      if (notice == nullptr || notice->idFrom != static_cast<UINT_PTR>(kTree)) return false;
      result = 0;
      return OnTreeNotice(*notice);
    }
    case kMessageGoToBookmark:
      GoToBookmark(static_cast<int>(lParam));
      return true;
    default:
      return false;
  }
}

}  // namespace OXU
