// The tree view and the list view as callers and users meet them.
#include <cstring>

#include "WinTest.h"
#include "platform/win/controls/CommonControls.h"

namespace oxu::win::test {
namespace {

using TreeAndList = WinTest;

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(hwnd, message, wParam, lParam); }

// Tree item handles are pointers too, so this packs both record addresses and items into an
// LPARAM.
template <class T>
LPARAM Ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}

// Appends the item behind its siblings, so insertion order is the order the arrow keys walk.
// `children` only tells the control whether to show a button; the real children are inserted by
// later calls.
HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, const char16_t* text, LPARAM param, int children = 0) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;  // 0x67
  insert.item.pszText = const_cast<LPWSTR>(text);
  insert.item.iImage = 0;
  insert.item.iSelectedImage = 1;
  insert.item.cChildren = children;
  insert.item.lParam = param;
  return reinterpret_cast<HTREEITEM>(Send(tree, TVM_INSERTITEMW, 0, Ptr(&insert)));
}

// Asks for all the state bits at once, so callers mask out the one they need. The record starts
// zeroed, so a query that fills nothing reads as no state.
UINT TreeState(HWND tree, HTREEITEM item) {
  TVITEMW read{};
  read.mask = TVIF_STATE | TVIF_HANDLE;
  read.hItem = item;
  read.stateMask = 0xFFFF;
  Send(tree, TVM_GETITEMW, 0, Ptr(&read));
  return read.state;
}

// TVM_GETITEMRECT takes the item in the rectangle it fills.
RECT ItemRectQuery(HTREEITEM item) {
  RECT r{};
  // The handle lies over the first bytes of the rectangle, which is left and top where pointers
  // have 64 bits. Copying the bytes avoids writing through a pointer of another type.
  std::memcpy(&r, &item, sizeof item);
  return r;
}

TEST_F(TreeAndList, TreeView) {
  Hosted tree(WC_TREEVIEWW, 0x37 | WS_BORDER, RECT{10, 10, 210, 210});
  // Ties the raw style to its names: 1 + 2 + 4 + 0x10 + 0x20 = 0x37.
  ASSERT_EQ(0x37u, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS);
  HTREEITEM root = InsertTreeItem(tree.control, TVI_ROOT, u"Bookmarks", 100, 1);
  HTREEITEM first = InsertTreeItem(tree.control, root, u"Page one", 101);
  HTREEITEM second = InsertTreeItem(tree.control, root, u"Page two", 102);
  ASSERT_TRUE(root && first && second);
  EXPECT_EQ(Send(tree.control, TVM_GETCOUNT), 3);

  struct Change {
    HTREEITEM oldItem, newItem;
    LPARAM newParam;
  };
  std::vector<Change> changes;
  bool destroyOnDelete = false;
  // Returning false leaves each notification to the default procedure, so this handler only
  // watches. It is set after the inserts and captures by reference, which lets the test switch on
  // `destroyOnDelete` much later.
  tree.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m != WM_NOTIFY) return false;
    const auto* note = reinterpret_cast<const NMTREEVIEWW*>(l);
    if (note->hdr.code == TVN_SELCHANGEDW) changes.push_back({note->itemOld.hItem, note->itemNew.hItem, note->itemNew.lParam});
    if (note->hdr.code == TVN_DELETEITEMW && destroyOnDelete) DestroyWindow(tree.control);
    return false;
  };
  // Nothing was selected before, so the first change reports a null old item. The caret lands on a
  // child of a closed root, which is what forces the branch open.
  EXPECT_TRUE(Send(tree.control, TVM_SELECTITEM, TVGN_CARET, Ptr(first)));
  EXPECT_TRUE(Send(tree.control, TVM_SELECTITEM, TVGN_CARET, Ptr(second)));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(static_cast<int>(TVN_SELCHANGEDW), -451);
  EXPECT_EQ(changes[0].oldItem, nullptr);
  EXPECT_EQ(changes[0].newItem, first);
  EXPECT_EQ(changes[0].newParam, 101);
  EXPECT_EQ(changes[1].oldItem, first);
  EXPECT_EQ(changes[1].newItem, second);
  EXPECT_TRUE(TreeState(tree.control, root) & TVIS_EXPANDED) << "the caret's branch opens";

  RECT label = ItemRectQuery(root);
  // TRUE asks for the rectangle of the text alone, so a point 3 pixels inside its left edge must
  // hit the label and not the button or the icon.
  ASSERT_TRUE(Send(tree.control, TVM_GETITEMRECT, TRUE, Ptr(&label)));
  TVHITTESTINFO hit{{label.left + 3, (label.top + label.bottom) / 2}, 0, nullptr};
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(Send(tree.control, TVM_HITTEST, 0, Ptr(&hit))), root);
  EXPECT_EQ(hit.flags, TVHT_ONITEMLABEL);

  // Keys: Left climbs to the parent, Left again collapses it, Right opens it, Down enters it.
  SetFocus(tree.control);
  // Each step starts where the one before ended, so their order matters. The caret begins on the
  // second page; the first Left moves to the root and leaves it open, and only the next one closes
  // it. Right opens it without moving the caret.
  struct Step {
    UINT vk;
    HTREEITEM caret;
    bool rootOpen;
  } steps[] = {{VK_LEFT, root, true}, {VK_LEFT, root, false}, {VK_RIGHT, root, true}, {VK_DOWN, first, true}, {VK_END, second, true}};
  for (const Step& step : steps) {
    driver.Key(step.vk);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(Send(tree.control, TVM_GETNEXTITEM, TVGN_CARET)), step.caret) << step.vk;
    EXPECT_EQ(static_cast<bool>(TreeState(tree.control, root) & TVIS_EXPANDED), step.rootOpen) << step.vk;
  }
  // The button beside the root collapses it by pointer.
  RECT row = ItemRectQuery(root);
  // FALSE asks for the whole row, of which only the vertical middle is used. With lines at the
  // root, the root's button sits in the first indent, so half an indent is its centre.
  Send(tree.control, TVM_GETITEMRECT, FALSE, Ptr(&row));
  TVHITTESTINFO onButton{{static_cast<LONG>(Send(tree.control, TVM_GETINDENT) / 2), (row.top + row.bottom) / 2}, 0, nullptr};
  Send(tree.control, TVM_HITTEST, 0, Ptr(&onButton));
  EXPECT_EQ(onButton.flags, TVHT_ONITEMBUTTON);
  // The End key left the caret on the second page, which this click hides; the caret must then
  // move to the root.
  driver.Click(tree.control, onButton.pt);
  EXPECT_FALSE(TreeState(tree.control, root) & TVIS_EXPANDED);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(Send(tree.control, TVM_GETNEXTITEM, TVGN_CARET)), root) << "a hidden caret moves up";

  char16_t small[5] = {};
  TVITEMW read{};
  read.mask = TVIF_TEXT;
  read.hItem = root;
  read.pszText = small;
  // The size counts the terminator, so 5 leaves room for four characters of "Bookmarks".
  read.cchTextMax = 5;
  ASSERT_TRUE(Send(tree.control, TVM_GETITEMW, 0, Ptr(&read)));
  EXPECT_EQ(std::u16string(small), u"Book") << "cut to the caller's buffer";
  // The address of a local record stands in for a stale handle: the control has to look the handle
  // up among its items before it reads anything through it.
  read.hItem = reinterpret_cast<HTREEITEM>(&read);
  EXPECT_FALSE(Send(tree.control, TVM_GETITEMW, 0, Ptr(&read))) << "a handle that is no item of it";

  EXPECT_TRUE(Send(tree.control, TVM_DELETEITEM, 0, Ptr(TVI_ROOT)));
  EXPECT_EQ(Send(tree.control, TVM_GETCOUNT), 0);
  EXPECT_EQ(Send(tree.control, TVM_GETNEXTITEM, TVGN_ROOT), 0);
  const auto notes = tree.Notes();
  // One notification for each item, the root and its two children, although a single message
  // deleted them all.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), TVN_DELETEITEMW), 3);

  // A handler that destroys the tree while it empties ends the deletion cleanly.
  root = InsertTreeItem(tree.control, TVI_ROOT, u"Again", 1, 1);
  InsertTreeItem(tree.control, root, u"Child", 2);
  // Set only after the inserts. The first delete notification then destroys the control while its
  // own TVM_DELETEITEM is still running, so the control must not use its state once the handler
  // returns.
  destroyOnDelete = true;
  Send(tree.control, TVM_DELETEITEM, 0, Ptr(TVI_ROOT));
  EXPECT_FALSE(IsWindow(tree.control));
}

// A label edited in place: the parent may refuse the start and decides whether the text is
// taken; Enter and losing the focus end the editing with the typed text, Escape without.
TEST_F(TreeAndList, TreeLabelsAreEditedInPlace) {
  Hosted tree(WC_TREEVIEWW, TVS_EDITLABELS | WS_BORDER, RECT{10, 10, 210, 210});
  HTREEITEM item = InsertTreeItem(tree.control, TVI_ROOT, u"old", 7);
  // Reads the stored label back from the control, so the test sees what was really kept and not
  // what the editor offered.
  const auto label = [&] {
    char16_t text[32] = {};
    TVITEMW read{};
    read.mask = TVIF_TEXT | TVIF_HANDLE;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = 32;
    Send(tree.control, TVM_GETITEMW, 0, Ptr(&read));
    return std::u16string(text);
  };
  bool refuseStart = false;
  BOOL take = TRUE;
  std::vector<std::u16string> ended;  // the text each end offered, "(none)" for a cancel
  tree.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
    if (m != WM_NOTIFY) return false;
    const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(l);
    // A nonzero result to the begin notification refuses the edit, while a nonzero result to the
    // end notification accepts the text.
    if (info->hdr.code == TVN_BEGINLABELEDITW) result = refuseStart;
    else if (info->hdr.code == TVN_ENDLABELEDITW) {
      // A null text pointer is how the control reports a cancelled edit. The text is copied
      // because the record lasts only as long as the notification.
      ended.push_back(info->item.pszText != nullptr ? std::u16string(info->item.pszText) : u"(none)");
      result = take;
    } else {
      return false;
    }
    // True makes `result` the reply; otherwise the default procedure's value would go back to the
    // control.
    return true;
  };
  const auto edit = [&] { return reinterpret_cast<HWND>(Send(tree.control, TVM_EDITLABELW, 0, Ptr(item))); };

  refuseStart = true;
  EXPECT_EQ(edit(), nullptr);
  EXPECT_EQ(Send(tree.control, TVM_GETEDITCONTROL), 0);
  refuseStart = false;

  // The label carries over from case to case. Escape and the refused "kept" both leave the "new"
  // of the first case, and only the last case changes it to "focus".
  struct Case {
    UINT endKey;  // 0: the focus goes back to the tree
    BOOL take;
    const char16_t* offered;
    const char16_t* label;
  } const cases[] = {
      {VK_RETURN, TRUE, u"new", u"new"},
      {VK_ESCAPE, TRUE, u"(none)", u"new"},
      {VK_RETURN, FALSE, u"kept", u"new"},
      {0, TRUE, u"focus", u"focus"},
  };
  for (const Case& c : cases) {
    take = c.take;
    const HWND editor = edit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(Send(tree.control, TVM_GETEDITCONTROL)), editor);
    EXPECT_EQ(GetFocus(), editor);
    // The cancelled case types a text of its own, which must appear neither in the notification
    // nor in the label. The typed text replaces the old label whole, so "new" typed over "old"
    // gives "new" and not "oldnew".
    driver.Type(c.offered == std::u16string(u"(none)") ? u"typed" : c.offered);
    if (c.endKey != 0) driver.Key(c.endKey);
    else SetFocus(tree.control);
    EXPECT_FALSE(IsWindow(editor));
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back(), c.offered);
    EXPECT_EQ(label(), c.label);
  }
  // One end for each of the four cases: the refused start at the top must not have produced one.
  EXPECT_EQ(ended.size(), 4u);
}

// The fields of a change notification, copied out because the record is gone once the handler
// returns.
struct ListChange {
  int item;
  UINT oldState, newState, changed;
};

TEST_F(TreeAndList, ListView) {
  Hosted list(WC_LISTVIEWW, 0x480D | WS_BORDER, RECT{10, 10, 210, 160});
  // The raw style adds up as 1 + 4 + 8 + 0x800 + 0x4000 = 0x480D.
  EXPECT_EQ(0x480Du, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | 0x800 | LVS_NOCOLUMNHEADER);
  Send(list.control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  LVCOLUMNW column{LVCF_WIDTH, 0, 50, nullptr, 0, 0};
  ASSERT_EQ(Send(list.control, LVM_INSERTCOLUMNW, 0, Ptr(&column)), 0);
  // For the last column this width means whatever room is left, and with a single column that is
  // the whole client width.
  Send(list.control, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
  RECT client;
  GetClientRect(list.control, &client);
  EXPECT_EQ(Send(list.control, LVM_GETCOLUMNWIDTH, 0), client.right) << "one column sized to the client";
  for (const char16_t* text : {u"Alpha", u"Beta", u"Gamma"}) {
    // The current count serves as the index, so each item goes in at the end: Alpha 0, Beta 1,
    // Gamma 2. The 7 is the item's lParam.
    LVITEMW item{LVIF_TEXT | LVIF_PARAM, static_cast<int>(Send(list.control, LVM_GETITEMCOUNT)), 0, 0, 0, const_cast<LPWSTR>(text), 0, 0, 7, 0};
    Send(list.control, LVM_INSERTITEMW, 0, Ptr(&item));
  }
  // Bits 12 to 15 hold the number of the state image, counted from one: 0x1000 is the empty box
  // and 0x2000 the ticked one.
  EXPECT_EQ(Send(list.control, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), 0x1000) << "each item starts with an empty box";

  std::vector<ListChange> changes;
  bool destroyOnDelete = false;
  // Set after the inserts, so `changes` starts empty and the single entry expected below comes
  // from the click alone.
  list.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m != WM_NOTIFY) return false;
    const auto* note = reinterpret_cast<const NMLISTVIEW*>(l);
    if (note->hdr.code == LVN_ITEMCHANGED) changes.push_back({note->iItem, note->uOldState, note->uNewState, note->uChanged});
    if (note->hdr.code == LVN_DELETEITEM && destroyOnDelete) DestroyWindow(list.control);
    return false;
  };
  RECT box{1, 0, 0, 0};  // LVIR_ICON: the box lies just left of it
  Send(list.control, LVM_GETITEMRECT, 1, Ptr(&box));
  // Six pixels left of the icon falls inside the box. Exactly one change is expected, so ticking a
  // box must not select or focus the row as well.
  driver.Click(list.control, POINT{box.left - 6, (box.top + box.bottom) / 2});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(static_cast<int>(LVN_ITEMCHANGED), -101);
  EXPECT_EQ(changes[0].item, 1);
  EXPECT_EQ(changes[0].oldState & 0xF000, 0x1000u);
  EXPECT_EQ(changes[0].newState & 0xF000, 0x2000u);
  EXPECT_EQ(changes[0].changed, LVIF_STATE);

  // A full-row list selects from anywhere in the row.
  RECT row{0, 0, 0, 0};
  // A zero in `left` asks for the bounds of the whole row. The click lands 5 pixels from its right
  // edge, far from the short text, so it selects only because of the full-row style.
  Send(list.control, LVM_GETITEMRECT, 2, Ptr(&row));
  driver.Click(list.control, POINT{row.right - 5, (row.top + row.bottom) / 2});
  // Starting from -1 makes the search include item 0.
  EXPECT_EQ(Send(list.control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  driver.Key(VK_UP);
  EXPECT_EQ(Send(list.control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  EXPECT_EQ(Send(list.control, LVM_GETSELECTEDCOUNT), 1) << "single selection";
  // Up moved the focus to item 1, whose box the first click ticked, so the key takes it from
  // 0x2000 back to 0x1000.
  driver.Key(VK_SPACE);
  EXPECT_EQ(Send(list.control, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), 0x1000) << "Space unticks it again";

  char16_t small[4] = {};
  LVITEMW read{};
  read.pszText = small;
  read.cchTextMax = 4;
  // The result counts the copied characters without the terminator, so a buffer of 4 gives 3. The
  // record's zero subitem means the item's own text.
  EXPECT_EQ(Send(list.control, LVM_GETITEMTEXTW, 2, Ptr(&read)), 3);
  EXPECT_EQ(std::u16string(small), u"Gam") << "cut to the caller's buffer";

  EXPECT_TRUE(Send(list.control, LVM_DELETEALLITEMS));
  EXPECT_EQ(Send(list.control, LVM_GETITEMCOUNT), 0);
  const auto notes = list.Notes();
  // The handler leaves this notification to the default procedure. A TRUE reply would tell the
  // list to skip the notification for each item, and the count of 3 below would fail.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), LVN_DELETEALLITEMS), 1);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), LVN_DELETEITEM), 3);

  for (int i = 0; i < 3; ++i) {
    LVITEMW item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPWSTR>(u"x"), 0, 0, 0, 0};
    Send(list.control, LVM_INSERTITEMW, 0, Ptr(&item));
  }
  // As with the tree, the control is destroyed from inside its own deletion, here with three new
  // items to remove.
  destroyOnDelete = true;
  Send(list.control, LVM_DELETEALLITEMS);
  EXPECT_FALSE(IsWindow(list.control)) << "a handler that destroys the list ends the deletion cleanly";
}

TEST_F(TreeAndList, OwnerDataListAsksForTheTextsItShows) {
  // An owner-data list keeps a count but no texts, so each text it needs comes from the parent
  // through LVN_GETDISPINFOW.
  Hosted list(WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | WS_BORDER, RECT{10, 10, 210, 160});
  LVCOLUMNW column{LVCF_WIDTH | LVCF_TEXT, 0, 150, const_cast<LPWSTR>(u"Name"), 0, 0};
  Send(list.control, LVM_INSERTCOLUMNW, 0, Ptr(&column));
  int asked = 0;
  list.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m != WM_NOTIFY || reinterpret_cast<NMHDR*>(l)->code != LVN_GETDISPINFOW) return false;
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(l);
    ++asked;
    // The mask says what the list wants, and the text buffer is only to be written when the text
    // is asked for.
    if (info->item.mask & LVIF_TEXT) {
      const std::string text = "Row " + std::to_string(info->item.iItem);
      // The terminator is written after every character, so the text is complete wherever the loop
      // stops. With a buffer of 4 it stops after "Row" and the zero lands in the last place.
      for (int i = 0; i < static_cast<int>(text.size()) && i + 1 < info->item.cchTextMax; ++i) {
        info->item.pszText[i] = static_cast<char16_t>(text[i]);
        info->item.pszText[i + 1] = 0;
      }
    }
    return true;
  };
  Send(list.control, LVM_SETITEMCOUNT, 100000);
  EXPECT_EQ(Send(list.control, LVM_GETITEMCOUNT), 100000);
  // The rows are drawn while the queue is pumped, and drawing is what asks for texts. The count is
  // checked before the direct query below, which asks once more.
  driver.PumpUntilIdle();
  EXPECT_GT(asked, 0);
  EXPECT_LT(asked, 40) << "only the rows on show are asked for";
  char16_t text[16] = {};
  LVITEMW read{};
  read.pszText = text;
  read.cchTextMax = 16;
  // This row is far out of view, so its text can only come from the same handler, called on
  // demand.
  Send(list.control, LVM_GETITEMTEXTW, 54321, Ptr(&read));
  EXPECT_EQ(std::u16string(text), u"Row 54321");
  // Valid indexes run from 0 to 99999, so the count itself is the first one refused.
  EXPECT_EQ(Send(list.control, LVM_GETITEMTEXTW, 100000, Ptr(&read)), 0) << "past the end";
}

}  // namespace
}  // namespace oxu::win::test
