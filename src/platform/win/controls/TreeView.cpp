// SysTreeView32: items in a hierarchy, shown one a row with lines, buttons, icons and labels;
// expanded and collapsed by pointer and keys; one item is the caret (the selection), and the
// parent hears of each change (TVN_SELCHANGINGW may refuse it, TVN_SELCHANGEDW follows).
// A label is edited in place in an edit box over it: the parent may refuse the start
// (TVN_BEGINLABELEDITW) and decides whether the new text is taken (TVN_ENDLABELEDITW); Enter
// or losing the focus ends the editing, Escape cancels it.
//
// Handles are checked against the control's own items before use. Items leave the tree before
// the parent hears of their deletion, so a handler that destroys the control ends the
// operation without touching freed items.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

// One node of the tree, and what an HTREEITEM points at. It sits outside the namespace so that it
// is the same type the public handle names.
struct TREEITEM {
  // Null only for the hidden root. Top-level items have the root as parent, so loops over
  // ancestors stop at a node without a parent and thus skip the root.
  TREEITEM* parent = nullptr;
  // A parent owns its children. Each is its own allocation, so handles stay valid when the vector
  // grows or shifts.
  std::vector<std::unique_ptr<TREEITEM>> children;
  std::u16string text;
  // The text is not stored; Label asks the parent window whenever it is needed.
  bool textCallback = false;
  int image = 0;
  int selectedImage = 0;
  int childrenFlag = 0;  // cChildren as given: 1 promises children before they are inserted
  LPARAM param = 0;
  // TVIS_ flags together with the state image index in the bits of TVIS_STATEIMAGEMASK.
  UINT state = 0;
};

namespace oxu::win::controls {
namespace {

constexpr size_t kMaxItems = 1'000'000;
constexpr size_t kMaxText = 4096;
constexpr int kCallbackText = 260;
constexpr int kDefaultIndent = 19;
constexpr int kButton = 9;

// The tree hangs from root, and live mirrors it as a flat set. Insert and Forget keep the two in
// step; the other item pointers here are borrowed and have to be cleared or checked again when
// items go.
struct TreeState {
  TREEITEM root;
  // Each item in the tree except the root. It validates handles from callers and gives the item
  // count.
  std::unordered_set<TREEITEM*> live;
  TREEITEM* caret = nullptr;
  TREEITEM* dropHighlight = nullptr;
  HIMAGELIST images = nullptr;
  HIMAGELIST stateImages = nullptr;
  HFONT font = nullptr;
  int indent = kDefaultIndent;
  int top = 0;  // index of the first visible row shown
  bool focused = false;
  // Set while the parent is being asked about the start too, so TVM_GETEDITCONTROL works from that
  // handler.
  HWND editor = nullptr;  // the label edit box while a label is being edited
  TREEITEM* editing = nullptr;
};

TreeState& State(HWND hwnd) { return *StateOf<TreeState>(hwnd); }

// Turns a caller's handle into an item, or null. The pointer is only looked up, not followed, so a
// stale handle does no damage. TVI_ROOT is not in the set and gives null as well.
TREEITEM* Checked(HWND hwnd, HTREEITEM item) {
  return item && State(hwnd).live.count(item) ? item : nullptr;
}

// A positive childrenFlag counts, so an item can show a button and be expanded before its children
// are inserted.
bool HasChildren(const TREEITEM* item) { return !item->children.empty() || item->childrenFlag > 0; }
bool Expanded(const TREEITEM* item) { return item->state & TVIS_EXPANDED; }

// Counts the ancestors below the root: 0 for a top-level item, 1 for its child.
int Depth(const TREEITEM* item) {
  int depth = 0;
  for (const TREEITEM* p = item->parent; p && p->parent; p = p->parent) ++depth;
  return depth;
}

// The rows on show: items whose ancestors are all expanded, in order.
void CollectRows(TREEITEM* item, std::vector<TREEITEM*>& rows) {
  // Each child comes just before its own open subtree, which is the order of the rows on screen. A
  // collapsed item hides its descendants even if they are marked expanded themselves.
  for (auto& child : item->children) {
    rows.push_back(child.get());
    if (Expanded(child.get())) CollectRows(child.get(), rows);
  }
}

// Built anew at each call, at a cost that grows with the rows on show. The pointers are good until
// an item is deleted, so a list should not be kept across a notification that may do that.
std::vector<TREEITEM*> Rows(HWND hwnd) {
  std::vector<TREEITEM*> rows;
  CollectRows(&State(hwnd).root, rows);
  return rows;
}

int RowHeight(HWND hwnd) {
  int height = FontHeight(State(hwnd).font) + 3;
  int w = 0, h = 0;
  if (State(hwnd).images && ImageList_GetIconSize(State(hwnd).images, &w, &h)) height = std::max(height, h + 1);
  // The lower limit also protects the divisions by the row height in PageRows and HitTest.
  return std::max(height, 16);
}

// Counts whole rows: a client height of 100 with rows of 16 gives 6. It is at least one, so paging
// moves even in a tiny window.
int PageRows(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, static_cast<int>(client.bottom) / RowHeight(hwnd));
}

int IndexOf(const std::vector<TREEITEM*>& rows, const TREEITEM* item) {
  auto it = std::find(rows.begin(), rows.end(), item);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// Brings top back into range and passes the numbers to the scroll bar. Needed whenever the number
// of rows or the size of the window changes.
void UpdateScrollBar(HWND hwnd) {
  TreeState& s = State(hwnd);
  const int count = static_cast<int>(Rows(hwnd).size());
  // The last page stays full: with 50 rows and 6 to a page, top goes up to 44. A list shorter than
  // the page stays at 0.
  s.top = std::clamp(s.top, 0, std::max(0, count - PageRows(hwnd)));
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1), static_cast<UINT>(PageRows(hwnd)), s.top, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// The common ending for changes to items, layout or top: first the scroll range, which may move
// top, then a repaint.
void Changed(HWND hwnd) {
  UpdateScrollBar(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- geometry ----

int LevelX(HWND hwnd, const TREEITEM* item) {
  // The left edge of the item's own content. With TVS_LINESATROOT top-level items move in one
  // level, which makes room for their lines and buttons.
  const int level = Depth(item) + ((StyleOf(hwnd) & TVS_LINESATROOT) ? 1 : 0);
  return level * State(hwnd).indent;
}

int ImageWidth(HIMAGELIST list) {
  int w = 0, h = 0;
  return list && ImageList_GetIconSize(list, &w, &h) ? w : 0;
}

std::u16string Label(HWND hwnd, TREEITEM* item);

// The rectangles of one row in client coordinates. Painting, hit testing and label editing all
// take them from PartsOf, so what is drawn and what is clicked agree.
struct RowParts {
  RECT row{};
  RECT button{};
  RECT icon{};
  RECT label{};
};

RowParts PartsOf(HWND hwnd, TREEITEM* item, int index) {
  TreeState& s = State(hwnd);
  const int height = RowHeight(hwnd);
  RowParts parts;
  RECT client;
  GetClientRect(hwnd, &client);
  // Rows above top get a negative y, so the result is also usable for a row scrolled out of view.
  const int y = (index - s.top) * height;
  parts.row = RECT{0, y, client.right, y + height};
  const int x = LevelX(hwnd, item);
  // The button sits in the middle of the indent before the content. With an indent of 19 and
  // content at 19, the centre is 10 and the button runs from 6 to 15.
  const int centre = x - s.indent / 2;
  parts.button = RECT{centre - kButton / 2, y + (height - kButton) / 2, centre - kButton / 2 + kButton,
                      y + (height - kButton) / 2 + kButton};
  int left = x + 2;
  const int stateWidth = ImageWidth(s.stateImages);
  // Only an item with a state image index gives up room for one, so labels of other items start
  // further left.
  if (stateWidth && (item->state & TVIS_STATEIMAGEMASK)) left += stateWidth;
  const int iconWidth = ImageWidth(s.images);
  parts.icon = RECT{left, y, left + iconWidth, y + height};
  left += iconWidth ? iconWidth + 2 : 0;
  HDC hdc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(s.font));
  // This may ask the parent for the text, so working out a row's parts can run the parent's
  // handler.
  const std::u16string text = Label(hwnd, item);
  SIZE extent{};
  GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  // Two pixels on each side of the text; PaintRow starts drawing at the second.
  parts.label = RECT{left, y, left + extent.cx + 4, y + height};
  return parts;
}

// ---- notifications ----

TVITEMW Describe(const TREEITEM* item) {
  TVITEMW out{};
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  // Without an item, as when there is no old or no new selection, the handle and the state stay
  // zero.
  if (!item) return out;
  out.hItem = const_cast<TREEITEM*>(item);
  out.state = item->state;
  out.stateMask = 0xFFFF;
  out.lParam = item->param;
  return out;
}

std::u16string Label(HWND hwnd, TREEITEM* item) {
  if (!item->textCallback) return item->text;
  NMTVDISPINFOW info{};
  // The parent may write into this buffer or point pszText at a string of its own. Either way the
  // text is copied before returning.
  std::u16string buffer(kCallbackText, u'\0');
  info.item = Describe(item);
  info.item.mask = TVIF_TEXT;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = kCallbackText;
  NotifyParent(hwnd, info.hdr, TVN_GETDISPINFOW);
  if (!info.item.pszText) return {};
  const char16_t* text = info.item.pszText;
  size_t length = 0;
  while (length < kMaxText && text[length]) ++length;
  return std::u16string(text, length);
}

// Moves the caret as the user or a caller does; false when refused or when the control went.
bool Select(HWND hwnd, TREEITEM* item, UINT action) {
  TreeState& s = State(hwnd);
  // Selecting the caret again succeeds without telling the parent anything.
  if (item == s.caret) return true;
  NMTREEVIEWW change{};
  change.action = action;
  change.itemOld = Describe(s.caret);
  change.itemNew = Describe(item);
  // The parent is asked before anything changes, so a refusal needs no undoing.
  if (NotifyParent(hwnd, change.hdr, TVN_SELCHANGINGW) || !IsWindow(hwnd)) return false;
  if (Checked(hwnd, item) != item || (s.caret && !Checked(hwnd, s.caret))) return false;  // changed meanwhile
  // The flag and the caret pointer change together here, and this keeps TVIS_SELECTED on one item
  // at most. Assign masks the flag out for that reason.
  if (s.caret) s.caret->state &= ~TVIS_SELECTED;
  s.caret = item;
  if (item) {
    item->state |= TVIS_SELECTED;
    // The ancestors are opened so that the selected item has a row. No expansion notices are sent
    // for this.
    for (TREEITEM* p = item->parent; p && p->parent; p = p->parent) p->state |= TVIS_EXPANDED;
  }
  Changed(hwnd);
  change.itemOld.state &= ~TVIS_SELECTED;
  // Described again, so the parent sees the new item with its selected flag set; the old one has
  // just lost its flag in the same way.
  change.itemNew = Describe(item);
  NotifyParent(hwnd, change.hdr, TVN_SELCHANGEDW);
  return IsWindow(hwnd);
}

void EnsureVisible(HWND hwnd, TREEITEM* item) {
  // Open the ancestors first, or the item has no row and no index.
  for (TREEITEM* p = item->parent; p && p->parent; p = p->parent) p->state |= TVIS_EXPANDED;
  TreeState& s = State(hwnd);
  const int index = IndexOf(Rows(hwnd), item);
  // Scrolls as little as it can. With top 0 and 6 rows to a page, row 9 makes top 4, so that rows
  // 4 to 9 show; a row already in view moves nothing.
  if (index < s.top) s.top = index;
  else if (index >= s.top + PageRows(hwnd)) s.top = index - PageRows(hwnd) + 1;
  Changed(hwnd);
}

// Expands or collapses; the user's way (notify) asks the parent first and tells it after.
bool Expand(HWND hwnd, TREEITEM* item, WPARAM how, bool notify) {
  const bool open = Expanded(item);
  // The low two bits hold the action. A toggle wants the opposite of the present state, and
  // anything other than expand counts as a collapse.
  const bool wanted = (how & 3) == TVE_TOGGLE ? !open : (how & 3) == TVE_EXPAND;
  // No action, or a state that is already as wanted, answers false and sends nothing.
  if ((how & 3) == 0 || wanted == open) return false;
  if (wanted && !HasChildren(item)) return false;
  NMTREEVIEWW change{};
  change.action = static_cast<UINT>(wanted ? TVE_EXPAND : TVE_COLLAPSE);
  change.itemNew = Describe(item);
  // The parent may refuse here, or use the moment to insert children it had only promised. Its
  // handler may also delete the item or the control, so both are checked before the item is
  // touched.
  if (notify && (NotifyParent(hwnd, change.hdr, TVN_ITEMEXPANDINGW) || !IsWindow(hwnd) || !Checked(hwnd, item))) return false;
  if (wanted) item->state |= TVIS_EXPANDED;
  else item->state &= ~TVIS_EXPANDED;
  // A caret hidden in a collapsed branch moves up to the branch.
  TreeState& s = State(hwnd);
  Changed(hwnd);
  // Taken again, so the second notice carries the changed state.
  change.itemNew = Describe(item);
  if (notify) {
    NotifyParent(hwnd, change.hdr, TVN_ITEMEXPANDEDW);
    if (!IsWindow(hwnd)) return true;
  }
  if (!wanted && s.caret) {
    // The handler above may have deleted the item, so here it is just compared as an address. A
    // match on the way up from the caret shows that it is still in the tree.
    for (TREEITEM* p = s.caret->parent; p; p = p->parent) {
      if (p == item) {
        Select(hwnd, item, notify ? TVC_BYKEYBOARD : TVC_UNKNOWN);
        break;
      }
    }
  }
  return true;
}

// ---- inserting, deleting, reading ----

void Assign(TREEITEM& item, const TVITEMW& from) {
  // Copies only the fields named in the mask, so one function serves both inserting and changing
  // an item. New text replaces a callback, and a callback drops the stored text.
  if (from.mask & TVIF_TEXT) {
    item.textCallback = from.pszText == LPSTR_TEXTCALLBACKW;
    item.text.clear();
    if (!item.textCallback && from.pszText) {
      std::u16string_view text(from.pszText);
      item.text = text.substr(0, std::min(text.size(), kMaxText));
    }
  }
  if (from.mask & TVIF_IMAGE) item.image = from.iImage;
  if (from.mask & TVIF_SELECTEDIMAGE) item.selectedImage = from.iSelectedImage;
  if (from.mask & TVIF_CHILDREN) item.childrenFlag = from.cChildren;
  if (from.mask & TVIF_PARAM) item.param = from.lParam;
  if (from.mask & TVIF_STATE) {
    const UINT mask = from.stateMask & ~TVIS_SELECTED;  // the caret moves only by selection
    // Bits outside the mask keep their value, bits inside it are taken from the caller.
    item.state = (item.state & ~mask) | (from.state & mask);
  }
}

HTREEITEM Insert(HWND hwnd, const TVINSERTSTRUCTW* insert) {
  TreeState& s = State(hwnd);
  if (!insert || s.live.size() >= kMaxItems) return nullptr;
  // Null and TVI_ROOT both mean the top level. Another handle has to be a live item, or the
  // insertion fails.
  TREEITEM* parent = insert->hParent == TVI_ROOT || !insert->hParent ? &s.root : Checked(hwnd, insert->hParent);
  if (!parent) return nullptr;
  auto item = std::make_unique<TREEITEM>();
  item->parent = parent;
  Assign(*item, insert->item);
  auto& siblings = parent->children;
  auto at = siblings.end();
  if (insert->hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (insert->hInsertAfter == TVI_SORT) {
    // Goes before the first sibling with a greater text: "b" lands between "a" and "c", and an
    // equal text goes after its equals. This compares character codes and presumes the siblings
    // are already in order.
    at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& other) { return other->text > item->text; });
  } else if (insert->hInsertAfter != TVI_LAST) {
    // Any other value is the handle of the sibling to follow. If this parent has no such child
    // nothing is inserted, and the new item is freed on return.
    at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& other) { return other.get() == insert->hInsertAfter; });
    if (at == siblings.end()) return nullptr;
    ++at;
  }
  // The address has to be taken before ownership moves into the vector.
  TREEITEM* made = item.get();
  siblings.insert(at, std::move(item));
  s.live.insert(made);
  Changed(hwnd);
  return made;
}

// Removes a branch from the live set and from the caret and drop highlight, and notes what the
// parent will be told. Children come before their parent, and that is also the order of the
// notices.
void Forget(TreeState& s, TREEITEM* item, std::vector<std::pair<HTREEITEM, LPARAM>>& gone) {
  for (auto& child : item->children) Forget(s, child.get(), gone);
  s.live.erase(item);
  if (s.caret == item) s.caret = nullptr;
  if (s.dropHighlight == item) s.dropHighlight = nullptr;
  gone.emplace_back(item, item->param);
}

// Takes the item (TVI_ROOT: every item) out of the tree, then tells the parent of each one.
BOOL Delete(HWND hwnd, HTREEITEM handle) {
  TreeState& s = State(hwnd);
  // Holds the removed branches until this function returns, so they outlast the notices. Their
  // handles are no longer live by then, so a handler that passes one back is turned away.
  std::vector<std::unique_ptr<TREEITEM>> detached;
  if (handle == TVI_ROOT || !handle) {
    detached = std::move(s.root.children);
    s.root.children.clear();
  } else {
    TREEITEM* item = Checked(hwnd, handle);
    if (!item) return FALSE;
    auto& siblings = item->parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == item; });
    detached.push_back(std::move(*it));
    siblings.erase(it);
  }
  // The notices are sent from this list of plain values, so a handler that alters the tree cannot
  // disturb the loop.
  std::vector<std::pair<HTREEITEM, LPARAM>> gone;
  for (auto& item : detached) Forget(s, item.get(), gone);
  // The scroll bar and the rows are correct again before any handler runs.
  Changed(hwnd);
  for (const auto& [item, param] : gone) {
    NMTREEVIEWW note{};
    note.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    note.itemOld.hItem = item;
    note.itemOld.lParam = param;
    NotifyParent(hwnd, note.hdr, TVN_DELETEITEMW);
    // The control is gone, so the remaining notices have no sender.
    if (!IsWindow(hwnd)) break;
  }
  return TRUE;
}

BOOL Read(HWND hwnd, TVITEMW* out) {
  if (!out) return FALSE;
  TREEITEM* item = Checked(hwnd, out->hItem);
  if (!item) return FALSE;
  if ((out->mask & TVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
    const std::u16string text = Label(hwnd, item);
    // Fetching the label may have run the parent's handler, so the control and the item are
    // checked again before more fields are read.
    if (!IsWindow(hwnd) || !Checked(hwnd, out->hItem)) return FALSE;
    // One place is kept for the terminator: a buffer of 10 takes 9 characters, and longer text is
    // cut.
    const size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::copy_n(text.data(), n, out->pszText);
    out->pszText[n] = 0;
  }
  if (out->mask & TVIF_IMAGE) out->iImage = item->image;
  if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selectedImage;
  // Real children answer 1 whatever was promised. Without any, the caller's own figure comes back,
  // with a negative one given as 0.
  if (out->mask & TVIF_CHILDREN) out->cChildren = item->children.empty() ? std::max(0, item->childrenFlag) : 1;
  if (out->mask & TVIF_PARAM) out->lParam = item->param;
  if (out->mask & TVIF_STATE) out->state = item->state & out->stateMask;
  return TRUE;
}

// The neighbour under the same parent, or null past either end. The item must not be the root,
// which has no parent to look in.
TREEITEM* Sibling(TREEITEM* item, int step) {
  auto& siblings = item->parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == item; });
  const auto index = (it - siblings.begin()) + step;
  return index >= 0 && index < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[index].get() : nullptr;
}

// Moves by rows on screen, regardless of level. Null at either end, or when the item has no row
// because an ancestor is collapsed.
TREEITEM* VisibleStep(HWND hwnd, TREEITEM* item, int step) {
  const auto rows = Rows(hwnd);
  const int index = IndexOf(rows, item);
  if (index < 0 || index + step < 0 || index + step >= static_cast<int>(rows.size())) return nullptr;
  return rows[index + step];
}

HTREEITEM Next(HWND hwnd, WPARAM how, HTREEITEM from) {
  TreeState& s = State(hwnd);
  // These questions concern the whole control and ignore the starting item, so they are answered
  // before the handle is checked.
  switch (how) {
    case TVGN_ROOT: return s.root.children.empty() ? nullptr : s.root.children.front().get();
    case TVGN_CARET: return s.caret;
    case TVGN_DROPHILITE: return s.dropHighlight;
    case TVGN_FIRSTVISIBLE: {
      const auto rows = Rows(hwnd);
      return s.top < static_cast<int>(rows.size()) ? rows[s.top] : nullptr;
    }
    default: break;
  }
  TREEITEM* item = from == TVI_ROOT ? &s.root : Checked(hwnd, from);
  if (!item) return nullptr;
  switch (how) {
    case TVGN_CHILD: return item->children.empty() ? nullptr : item->children.front().get();
    // The root is excluded because Sibling follows the parent pointer, which is null there.
    case TVGN_NEXT: return item == &s.root ? nullptr : Sibling(item, 1);
    case TVGN_PREVIOUS: return item == &s.root ? nullptr : Sibling(item, -1);
    // The root is hidden from callers, so a top-level item has no parent to report.
    case TVGN_PARENT: return item->parent == &s.root ? nullptr : item->parent;
    case TVGN_NEXTVISIBLE: return VisibleStep(hwnd, item, 1);
    case TVGN_PREVIOUSVISIBLE: return VisibleStep(hwnd, item, -1);
    default: return nullptr;
  }
}

TREEITEM* HitTest(HWND hwnd, TVHITTESTINFO& hit) {
  RECT client;
  GetClientRect(hwnd, &client);
  hit.hItem = nullptr;
  hit.flags = 0;
  // Outside the client area the flags can combine, for example above and to the left, and no item
  // is reported.
  if (hit.pt.y < 0) hit.flags |= TVHT_ABOVE;
  if (hit.pt.y >= client.bottom) hit.flags |= TVHT_BELOW;
  if (hit.pt.x < 0) hit.flags |= TVHT_TOLEFT;
  if (hit.pt.x >= client.right) hit.flags |= TVHT_TORIGHT;
  if (hit.flags) return nullptr;
  const auto rows = Rows(hwnd);
  // top is a row index, so the pointer's row on screen is just added: with top 10 and rows of 16,
  // y = 40 is row 12.
  const int index = State(hwnd).top + hit.pt.y / RowHeight(hwnd);
  if (index >= static_cast<int>(rows.size())) {
    hit.flags = TVHT_NOWHERE;
    return nullptr;
  }
  TREEITEM* item = rows[index];
  const RowParts parts = PartsOf(hwnd, item, index);
  hit.hItem = item;
  // A button counts only where PaintRow draws one: the item has children, the style asks for
  // buttons, and a top-level item also needs TVS_LINESATROOT.
  if (HasChildren(item) && (StyleOf(hwnd) & TVS_HASBUTTONS) && (item->parent->parent || (StyleOf(hwnd) & TVS_LINESATROOT)) &&
      PtInRect(&parts.button, hit.pt)) {
    hit.flags = TVHT_ONITEMBUTTON;
  } else if (PtInRect(&parts.label, hit.pt)) {
    hit.flags = TVHT_ONITEMLABEL;
  } else if (hit.pt.x >= parts.icon.left && hit.pt.x < parts.icon.right) {
    // Without an image list the icon has no width, so this cannot match.
    hit.flags = TVHT_ONITEMICON;
  } else if (hit.pt.x < parts.icon.left) {
    hit.flags = TVHT_ONITEMINDENT;
  } else {
    hit.flags = TVHT_ONITEMRIGHT;
  }
  return item;
}

// ---- painting ----

void DottedLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF colour) {
  // Draws every second pixel of a horizontal or vertical line, both ends included. The first point
  // must not lie right of or below the second, or nothing is drawn.
  for (int x = x1, y = y1; x <= x2 && y <= y2; x += (x2 > x1 ? 2 : 0), y += (y2 > y1 ? 2 : 0)) {
    SetPixel(hdc, x, y, colour);
    // A line of one point advances in neither direction, so without this the loop would not end.
    if (x1 == x2 && y1 == y2) break;
  }
}

void PaintRow(HWND hwnd, HDC hdc, TREEITEM* item, int index) {
  TreeState& s = State(hwnd);
  const DWORD style = StyleOf(hwnd);
  const RowParts parts = PartsOf(hwnd, item, index);
  const int mid = (parts.row.top + parts.row.bottom) / 2;
  const int centre = (parts.button.left + parts.button.right) / 2;
  const bool atRoot = !item->parent->parent;
  const bool drawsRootLines = style & TVS_LINESATROOT;
  const COLORREF lines = GetSysColor(COLOR_GRAYTEXT);
  if ((style & TVS_HASLINES) && (!atRoot || drawsRootLines)) {
    // The short arm from the middle of the button column to the item's content.
    DottedLine(hdc, centre, mid, LevelX(hwnd, item), mid, lines);
    // With a further sibling the line runs on to the next row; for the last one it stops at the
    // arm and forms a corner.
    DottedLine(hdc, centre, parts.row.top, centre, Sibling(item, 1) ? parts.row.bottom : mid, lines);
    // The ancestors' lines that pass this row.
    int x = centre;
    for (TREEITEM* p = item->parent; p && p->parent; p = p->parent) {
      x -= s.indent;
      // Each step up is one indent to the left. An ancestor's line passes this row only if another
      // sibling of that ancestor follows further down.
      if (Sibling(p, 1) && (p->parent->parent || drawsRootLines)) DottedLine(hdc, x, parts.row.top, x, parts.row.bottom, lines);
    }
  }
  if ((style & TVS_HASBUTTONS) && HasChildren(item) && (!atRoot || drawsRootLines)) {
    RECT box = parts.button;
    FillRect(hdc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    // The horizontal stroke alone is a minus; a collapsed item gets the vertical one too and shows
    // a plus.
    MoveToEx(hdc, box.left + 2, mid, nullptr);
    LineTo(hdc, box.right - 2, mid);
    if (!Expanded(item)) {
      MoveToEx(hdc, centre, box.top + 2, nullptr);
      LineTo(hdc, centre, box.bottom - 2);
    }
    SelectObject(hdc, oldPen);
  }
  // The index is stored from bit 12 up, so a state of 0x2000 means image 2. Zero means no state
  // image, and image 0 of that list is thus not used.
  const UINT stateIndex = (item->state & TVIS_STATEIMAGEMASK) >> 12;
  if (s.stateImages && stateIndex) {
    ImageList_Draw(s.stateImages, static_cast<int>(stateIndex), hdc, parts.icon.left - ImageWidth(s.stateImages), parts.row.top,
                   ILD_TRANSPARENT);
  }
  if (s.images) {
    // The selected image follows the caret even while the control lacks the focus; a drop
    // highlight does not change the image.
    const int image = item == s.caret ? item->selectedImage : item->image;
    int w = 0, h = 0;
    ImageList_GetIconSize(s.images, &w, &h);
    ImageList_Draw(s.images, image, hdc, parts.icon.left, parts.row.top + (parts.row.bottom - parts.row.top - h) / 2, ILD_TRANSPARENT);
  }
  const bool selected = item == s.caret || item == s.dropHighlight;
  // Without the focus the caret's highlight disappears unless TVS_SHOWSELALWAYS keeps it, and then
  // it is drawn in the grey face colour. A drop target shows in full colour either way.
  const bool showSelection = selected && (s.focused || (style & TVS_SHOWSELALWAYS) || item == s.dropHighlight);
  RECT label = parts.label;
  if (showSelection) {
    FillRect(hdc, &label, GetSysColorBrush(s.focused || item == s.dropHighlight ? COLOR_HIGHLIGHT : COLOR_3DFACE));
  }
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(showSelection && (s.focused || item == s.dropHighlight) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::u16string text = Label(hwnd, item);
  RECT textRect = label;
  textRect.left += 2;
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item == s.caret && s.focused) DrawFocusRect(hdc, &label);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(State(hwnd).font));
  const auto rows = Rows(hwnd);
  // One row more than a full page, so a partly visible row at the bottom is painted too.
  const int last = std::min(static_cast<int>(rows.size()), State(hwnd).top + PageRows(hwnd) + 1);
  // Painting a row may ask the parent for its text, and that handler can destroy the control,
  // hence the test before each row.
  for (int i = State(hwnd).top; i < last && IsWindow(hwnd); ++i) PaintRow(hwnd, hdc, rows[i], i);
  SelectObject(hdc, old);
  EndPaint(hwnd, &paint);
}

// ---- input ----

void Key(HWND hwnd, WPARAM vk) {
  NMTVKEYDOWN key{};
  key.wVKey = static_cast<WORD>(vk);
  // The parent hears of the key before the control acts on it. The state and the rows are read
  // afterwards, as the handler may have changed them.
  NotifyParent(hwnd, key.hdr, TVN_KEYDOWN);
  if (!IsWindow(hwnd)) return;
  TreeState& s = State(hwnd);
  const auto rows = Rows(hwnd);
  if (rows.empty()) return;
  TREEITEM* caret = s.caret;
  TREEITEM* target = nullptr;
  switch (vk) {
    // Without a caret the first arrow press selects the top row.
    case VK_UP: target = caret ? VisibleStep(hwnd, caret, -1) : rows.front(); break;
    case VK_DOWN: target = caret ? VisibleStep(hwnd, caret, 1) : rows.front(); break;
    case VK_HOME: target = rows.front(); break;
    case VK_END: target = rows.back(); break;
    case VK_PRIOR:
    case VK_NEXT: {
      const int index = caret ? IndexOf(rows, caret) : 0;
      // A page step is one row less than the page, so one row stays in view as a guide: 6 rows to
      // a page move the caret by 5. The result is clamped to the first or last row.
      const int step = (vk == VK_NEXT ? 1 : -1) * std::max(1, PageRows(hwnd) - 1);
      target = rows[std::clamp(index + step, 0, static_cast<int>(rows.size()) - 1)];
      break;
    }
    case VK_LEFT:
      if (!caret) break;
      // Left first closes an open item; pressed again, it moves to the parent. At the top level it
      // then does nothing.
      if (Expanded(caret)) Expand(hwnd, caret, TVE_COLLAPSE, true);
      else if (caret->parent != &s.root) target = caret->parent;
      break;
    case VK_RIGHT:
      if (!caret || !HasChildren(caret)) break;
      // Right is the mirror of it: open first, then go to the first child. An item whose promised
      // children have not arrived has no child to go to.
      if (!Expanded(caret)) Expand(hwnd, caret, TVE_EXPAND, true);
      else if (!caret->children.empty()) target = caret->children.front().get();
      break;
    case VK_ADD:
    case VK_SUBTRACT:
      if (caret) Expand(hwnd, caret, vk == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE, true);
      break;
    case VK_RETURN: {
      NMHDR header{};
      NotifyParent(hwnd, header, NM_RETURN);
      return;
    }
    default: return;
  }
  // A case that expanded or collapsed leaves target null, so the caret does not move as well. Its
  // notices may also have destroyed the control.
  if (!IsWindow(hwnd) || !target) return;
  if (Select(hwnd, target, TVC_BYKEYBOARD)) EnsureVisible(hwnd, target);
}

void Press(HWND hwnd, LPARAM lParam, bool twice) {
  // If a label is being edited, taking the focus ends that first, and the parent's handlers run.
  // Hence the check that follows, and the hit test only after it.
  SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  TVHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, nullptr};
  TREEITEM* item = HitTest(hwnd, hit);
  if (!item) return;
  if (hit.flags == TVHT_ONITEMBUTTON) {
    // A click on the button opens or closes the item without selecting it.
    Expand(hwnd, item, TVE_TOGGLE, true);
    return;
  }
  if (!(hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))) return;
  if (!Select(hwnd, item, TVC_BYMOUSE)) return;
  NMHDR header{};
  // A nonzero answer to the double click means the parent dealt with it, and the item is then not
  // toggled.
  const bool handled = NotifyParent(hwnd, header, twice ? NM_DBLCLK : NM_CLICK);
  if (twice && !handled && IsWindow(hwnd) && Checked(hwnd, item)) Expand(hwnd, item, TVE_TOGGLE, true);
}

// Takes any row number: Changed brings it back into range before the repaint.
void Scroll(HWND hwnd, int top) {
  State(hwnd).top = top;
  Changed(hwnd);
}

// ---- label editing ----

constexpr const char16_t* kEditorPrevious = u"OxuTreeLabelEditorPrevious";

// The edit notices share this form. A null text tells the parent that the editing was cancelled.
NMTVDISPINFOW LabelInfo(const TREEITEM* item, char16_t* text) {
  NMTVDISPINFOW info{};
  info.item = Describe(item);
  info.item.mask |= TVIF_TEXT;
  info.item.pszText = text;
  info.item.cchTextMax = static_cast<int>(kMaxText);
  return info;
}

// The parent hears the new text, or none when cancelled, and a TRUE answer takes it.
void EndLabelEdit(HWND hwnd, bool cancel) {
  TreeState* s = StateOf<TreeState>(hwnd);
  // Nothing to do when no label is being edited. This also ends the nested call that comes when
  // destroying the edit box takes its focus away.
  if (s == nullptr || s->editor == nullptr) return;
  // Both fields are emptied before the parent is told or the box destroyed, so each edit is ended
  // and reported once.
  const HWND editor = std::exchange(s->editor, nullptr);
  TREEITEM* item = Checked(hwnd, std::exchange(s->editing, nullptr));
  // Read while the edit box still exists, since the parent's handler could destroy it.
  std::u16string text = TextOf(editor).substr(0, kMaxText);
  // The item may have been deleted during the edit. Then there is nothing to report, but the box
  // still has to go.
  if (item != nullptr) {
    NMTVDISPINFOW info = LabelInfo(item, cancel ? nullptr : text.data());
    const bool taken = NotifyParent(hwnd, info.hdr, TVN_ENDLABELEDITW) != 0;
    if (!cancel && taken && IsWindow(hwnd) && Checked(hwnd, item)) {
      // An accepted text is stored with the item, so a callback item keeps its own text from here
      // on.
      item->text = text;
      item->textCallback = false;
    }
  }
  if (IsWindow(editor)) DestroyWindow(editor);
  if (IsWindow(hwnd)) Changed(hwnd);
}

// Replaces the edit box's own procedure, which is kept in a window property, and hands it whatever
// does not end the editing.
LRESULT EditorProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(edit, kEditorPrevious));
  const HWND tree = GetParent(edit);
  switch (message) {
    // In a dialog Enter and Escape would otherwise go to the default and cancel buttons.
    case WM_GETDLGCODE: return CallWindowProcW(previous, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam != VK_RETURN && wParam != VK_ESCAPE) break;
      // This destroys the edit box, so the message ends here and is not passed on.
      EndLabelEdit(tree, wParam == VK_ESCAPE);
      return 0;
    case WM_CHAR:
      if (wParam == u'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The box finishes its own handling first, because EndLabelEdit may destroy it.
      const LRESULT result = CallWindowProcW(previous, edit, message, wParam, lParam);
      EndLabelEdit(tree, false);
      return result;
    }
    case WM_NCDESTROY:
      // The former procedure was read on entry, so it can still be called after the property is
      // removed.
      RemovePropW(edit, kEditorPrevious);
      return CallWindowProcW(previous, edit, message, wParam, lParam);
    default: break;
  }
  return CallWindowProcW(previous, edit, message, wParam, lParam);
}

HWND BeginLabelEdit(HWND hwnd, TREEITEM* item) {
  // One label at a time: a running edit is finished and offered to the parent first. That may
  // delete this item or the control, hence the next check.
  if (State(hwnd).editor != nullptr) EndLabelEdit(hwnd, false);
  if (!IsWindow(hwnd) || !Checked(hwnd, item)) return nullptr;
  // The item needs a row in view, since the box is placed over its label.
  EnsureVisible(hwnd, item);
  const int index = IndexOf(Rows(hwnd), item);
  if (index < 0) return nullptr;
  const RowParts parts = PartsOf(hwnd, item, index);
  RECT client{};
  GetClientRect(hwnd, &client);
  // The box reaches to the right edge of the client area to leave room for typing, with 40 pixels
  // as the least.
  const int width = std::max(static_cast<int>(client.right - parts.label.left), 40);
  // Created without WS_VISIBLE, so nothing appears if the parent refuses.
  const HWND edit = CreateWindowExW(0, u"EDIT", Label(hwnd, item).c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                                    parts.label.left, parts.label.top, width, parts.label.bottom - parts.label.top, hwnd,
                                    nullptr, nullptr, nullptr);
  if (edit == nullptr) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(State(hwnd).font), FALSE);
  // SetWindowLongPtrW returns the former procedure as it installs ours, and the property keeps it
  // for EditorProc, which calls it for nearly every message.
  SetPropW(edit, kEditorPrevious,
           reinterpret_cast<HANDLE>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProc))));
  // Stored before the parent is asked, so its handler can reach the edit box and, for example,
  // limit its text.
  State(hwnd).editor = edit;
  State(hwnd).editing = item;
  std::u16string text = Label(hwnd, item);
  NMTVDISPINFOW info = LabelInfo(item, text.data());
  const bool refused = NotifyParent(hwnd, info.hdr, TVN_BEGINLABELEDITW) != 0;
  if (refused || !IsWindow(hwnd) || !IsWindow(edit)) {
    if (IsWindow(hwnd)) {
      // Cleared before the box is destroyed, so its last messages find no edit to end and send no
      // TVN_ENDLABELEDITW.
      State(hwnd).editor = nullptr;
      State(hwnd).editing = nullptr;
    }
    if (IsWindow(edit)) DestroyWindow(edit);
    return nullptr;
  }
  SendMessageW(edit, EM_SETSEL, 0, -1);
  ShowWindow(edit, SW_SHOW);
  SetFocus(edit);
  return edit;
}

}  // namespace

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<TreeState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<TreeState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area itself; erasing first would make it flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScrollBar(hwnd); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      // The handle is kept but not owned: it is not deleted here and has to last as long as it is
      // set.
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (lParam) Changed(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      State(hwnd).focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR header{};
      NotifyParent(hwnd, header, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    case WM_LBUTTONDOWN: Press(hwnd, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: Press(hwnd, lParam, true); return 0;
    case WM_RBUTTONDOWN: {
      NMHDR header{};
      NotifyParent(hwnd, header, NM_RCLICK);
      return 0;
    }
    case WM_KEYDOWN: Key(hwnd, wParam); return 0;
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: Scroll(hwnd, ScrolledRow(hwnd, message, wParam, State(hwnd).top, PageRows(hwnd))); return 0;
    case TVM_INSERTITEMW: return reinterpret_cast<LRESULT>(Insert(hwnd, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM: return Delete(hwnd, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND: {
      TREEITEM* item = Checked(hwnd, reinterpret_cast<HTREEITEM>(lParam));
      // Expansion asked for by a caller sends no expansion notices. Moving the caret out of a
      // collapsed branch still sends the selection ones.
      return item && Expand(hwnd, item, wParam, false);
    }
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return FALSE;
      // The caller passes the item handle in the first bytes of the rectangle, so it has to be
      // read before the result overwrites it.
      TREEITEM* item = Checked(hwnd, *reinterpret_cast<HTREEITEM*>(rect));
      const int index = item ? IndexOf(Rows(hwnd), item) : -1;
      // An item under a collapsed ancestor has no row and so no rectangle.
      if (index < 0) return FALSE;
      const RowParts parts = PartsOf(hwnd, item, index);
      *rect = wParam ? parts.label : parts.row;
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(State(hwnd).live.size());
    case TVM_GETINDENT: return State(hwnd).indent;
    case TVM_SETINDENT:
      // Kept between 4 and 200, so levels stay apart and a wild value cannot push the labels far
      // out of sight.
      State(hwnd).indent = std::clamp(static_cast<int>(wParam), 4, 200);
      Changed(hwnd);
      return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? State(hwnd).stateImages : State(hwnd).images);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == TVSIL_STATE ? State(hwnd).stateImages : State(hwnd).images;
      // The former list goes back to the caller; the control does not destroy it.
      HIMAGELIST old = std::exchange(slot, reinterpret_cast<HIMAGELIST>(lParam));
      Changed(hwnd);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(Next(hwnd, wParam, reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM: {
      auto* handle = reinterpret_cast<HTREEITEM>(lParam);
      TREEITEM* item = Checked(hwnd, handle);
      // A null handle is allowed and clears the caret or the drop highlight. One that is not null
      // but unknown is an error.
      if (handle && !item) return FALSE;
      switch (wParam & 0xFF) {
        case TVGN_CARET:
          if (!Select(hwnd, item, TVC_UNKNOWN)) return FALSE;
          if (item) EnsureVisible(hwnd, item);
          return TRUE;
        case TVGN_DROPHILITE:
          State(hwnd).dropHighlight = item;
          InvalidateRect(hwnd, nullptr, TRUE);
          return TRUE;
        case TVGN_FIRSTVISIBLE:
          if (!item) return FALSE;
          EnsureVisible(hwnd, item);
          // Opening the ancestors has given the item a row, and that row is now asked for as top.
          // Near the end of the list it ends up lower, since the last page stays full.
          Scroll(hwnd, IndexOf(Rows(hwnd), item));
          return TRUE;
        default: return FALSE;
      }
    }
    case TVM_GETITEMW: return Read(hwnd, reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW: {
      auto* from = reinterpret_cast<const TVITEMW*>(lParam);
      TREEITEM* item = from ? Checked(hwnd, from->hItem) : nullptr;
      if (!item) return FALSE;
      Assign(*item, *from);
      Changed(hwnd);
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* hit = reinterpret_cast<TVHITTESTINFO*>(lParam);
      return hit ? reinterpret_cast<LRESULT>(HitTest(hwnd, *hit)) : 0;
    }
    case TVM_ENSUREVISIBLE: {
      TREEITEM* item = Checked(hwnd, reinterpret_cast<HTREEITEM>(lParam));
      if (item) EnsureVisible(hwnd, item);
      return item != nullptr;
    }
    // A bad handle arrives as null. A running edit is still ended before the null answer is given.
    case TVM_EDITLABELW: return reinterpret_cast<LRESULT>(BeginLabelEdit(hwnd, Checked(hwnd, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(State(hwnd).editor);
    case TVM_ENDEDITLABELNOW:
      // A nonzero wParam cancels; zero offers the text to the parent as Enter does.
      EndLabelEdit(hwnd, wParam != 0);
      return TRUE;
    case TVM_GETITEMHEIGHT: return RowHeight(hwnd);
    case TVM_GETVISIBLECOUNT: return PageRows(hwnd);
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
