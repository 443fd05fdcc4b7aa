/*
 * Builds a dialog template in memory that holds the standard and common controls, and opens it as
 * a modeless dialog filled with sample content. ShowControlsGallery makes the template with
 * Gallery and passes it on with GalleryProc, which fills the controls by their identifiers when
 * WM_INITDIALOG arrives. The identifiers are thus the link between the template and the filling
 * code, and both must change together. The one resource that outlives the filling is the image
 * list of the extended combo box, which is released on WM_DESTROY.
 */
#include "hosts/controls/ControlsGallery.h"

#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::hosts {
namespace {

using win::DialogTemplateWriter;

// Class ordinals by which a dialog template names the predefined window classes; the other
// controls in the template are named by class string.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kList = 0x83, kScroll = 0x84, kCombo = 0x85;
constexpr DWORD kShown = WS_VISIBLE;
// For controls that the Tab key stops at; kShown is for those it passes over, such as labels,
// group boxes and the second radio button, which is reached with the arrow keys.
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// Values without a number continue from the one before, so kThreeState is 111 and kComboEx 160.
// The two radio buttons must stay consecutive, since they are checked as a range of identifiers.
enum : DWORD {
  kCheck = 110, kThreeState, kRadioOne, kRadioTwo, kEditField = 120, kPassword, kReadOnly, kMultiline, kListBox = 130,
  kDropList, kDropDown, kSimple, kHorizontal = 140, kVertical, kTrackbar = 150, kProgress, kSpinEdit, kSpin, kTabs, kTree, kListView, kCalendar,
  kBusy, kRich, kComboEx
};

// The order of the items carries meaning. WS_GROUP on the first radio button opens the group and
// WS_GROUP on the "Texts" box closes it, which confines the automatic unchecking to the two. The
// up-down control takes the item before it as its buddy, so it must directly follow kSpinEdit.
// Positions are dialog units, and the height of 80 of the two drop-down combo boxes is that of the
// opened list, so the one at 104 does not cover the one at 126 while closed.
std::vector<uint8_t> Gallery() {
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 20, 20, 330, 440,
                              u"Controls")
      .Font(8, u"MS Shell Dlg")
      .Item(kButton, 100, u"Buttons", kShown | BS_GROUPBOX, 7, 7, 150, 90)
      .Item(kButton, 101, u"&Push", kTab | BS_PUSHBUTTON, 14, 20, 60, 14)
      .Item(kButton, 102, u"&Default", kTab | BS_DEFPUSHBUTTON, 82, 20, 60, 14)
      .Item(kButton, kCheck, u"&Check box", kTab | BS_AUTOCHECKBOX, 14, 40, 64, 10)
      .Item(kButton, kThreeState, u"&Three state", kTab | BS_AUTO3STATE, 82, 40, 66, 10)
      .Item(kButton, kRadioOne, u"Radio &one", kTab | WS_GROUP | BS_AUTORADIOBUTTON, 14, 56, 60, 10)
      .Item(kButton, kRadioTwo, u"Radio t&wo", kShown | BS_AUTORADIOBUTTON, 14, 70, 60, 10)
      .Item(kButton, 103, u"Disabled", kShown | WS_DISABLED | BS_PUSHBUTTON, 82, 58, 60, 14)
      .Item(kButton, 104, u"Texts", kShown | BS_GROUPBOX | WS_GROUP, 165, 7, 158, 90)
      .Item(kStatic, 105, u"Left text", kShown | SS_LEFT, 172, 20, 64, 8)
      .Item(kStatic, 106, u"Centred", kShown | SS_CENTER, 240, 20, 76, 8)
      .Item(kStatic, 107, u"", kShown | SS_ETCHEDHORZ, 172, 32, 144, 2)
      .Item(kEdit, kEditField, u"Edit text", kTab | WS_BORDER | ES_AUTOHSCROLL, 172, 38, 144, 14)
      .Item(kEdit, kPassword, u"secret", kTab | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 172, 58, 70, 14)
      .Item(kEdit, kReadOnly, u"Read only", kTab | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 246, 58, 70, 14)
      .Item(kStatic, 108, u"", kShown | SS_BLACKFRAME, 172, 78, 144, 12)
      .Item(kList, kListBox, u"", kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 7, 104, 80, 60)
      .Item(kCombo, kDropList, u"", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 94, 104, 80, 80)
      .Item(kCombo, kDropDown, u"", kTab | CBS_DROPDOWN | WS_VSCROLL, 94, 126, 80, 80)
      .Item(kCombo, kSimple, u"", kTab | CBS_SIMPLE, 181, 104, 70, 60)
      .Item(kEdit, kMultiline, u"", kTab | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 257, 104, 66, 60)
      .Item(kScroll, kHorizontal, u"", kShown | SBS_HORZ, 7, 172, 160, 10)
      .Item(kScroll, kVertical, u"", kShown | SBS_VERT, 175, 170, 10, 42)
      .Item(TRACKBAR_CLASSW, kTrackbar, u"", kTab | TBS_AUTOTICKS, 195, 168, 128, 22)
      .Item(PROGRESS_CLASSW, kProgress, u"", kShown, 195, 194, 128, 10)
      .Item(kEdit, kSpinEdit, u"", kTab | WS_BORDER | ES_NUMBER, 7, 188, 50, 14)
      .Item(UPDOWN_CLASSW, kSpin, u"", kShown | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 10, 14)
      .Item(WC_TABCONTROLW, kTabs, u"", kTab, 7, 210, 150, 64)
      .Item(WC_TREEVIEWW, kTree, u"", kTab | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 165,
            210, 76, 64)
      .Item(WC_LISTVIEWW, kListView, u"", kTab | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 247, 210, 76, 64)
      .Item(MONTHCAL_CLASSW, kCalendar, u"", kTab | WS_BORDER, 7, 282, 150, 112)
      .Item(RICHEDIT_CLASSW, kRich, u"", kTab | WS_BORDER | ES_MULTILINE, 165, 282, 158, 40)
      .Item(WC_COMBOBOXEXW, kComboEx, u"", kTab | CBS_DROPDOWN, 165, 328, 158, 14)
      .Item(ANIMATE_CLASSW, kBusy, u"", kShown | ACS_CENTER | ACS_TRANSPARENT, 165, 350, 20, 14)
      .Item(kButton, IDOK, u"OK", kTab | WS_GROUP | BS_PUSHBUTTON, 213, 420, 50, 14)
      .Item(kButton, IDCANCEL, u"Cancel", kTab | BS_PUSHBUTTON, 273, 420, 50, 14)
      .Bytes();
}

void AddTabs(HWND tabs, std::initializer_list<const char16_t*> labels) {
  for (const char16_t* label : labels) {
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(label), 0, -1, 0};
    // The current count is the index of the new tab, so the labels keep their order.
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)),
                 reinterpret_cast<LPARAM>(&item));
  }
}

// A tip over the push button, which shows when the pointer rests on it.
void AddTip(HWND dialog, int id, const char16_t* text) {
  // The dialog owns the tip window, so it is destroyed with the dialog and its handle need not be
  // kept.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                             dialog, nullptr, nullptr, nullptr);
  // The tool is identified by its window handle rather than a rectangle, and TTF_SUBCLASS lets the
  // tip watch the button's mouse messages itself, so the dialog procedure has none to relay.
  TOOLINFOW info{sizeof info, TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT, dialog,
                 reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id)), {}, nullptr, const_cast<LPWSTR>(text), 0, nullptr};
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Appends after the last child of the parent and returns the new item's handle, which serves as
// the parent for a deeper level; TVI_ROOT makes a top-level item.
HTREEITEM AddTreeItem(HWND tree, HTREEITEM parent, const char16_t* text) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<LPWSTR>(text);
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void FillTree(HWND tree) {
  HTREEITEM bookmarks = AddTreeItem(tree, TVI_ROOT, u"Bookmarks");
  AddTreeItem(tree, bookmarks, u"Cover");
  HTREEITEM plans = AddTreeItem(tree, bookmarks, u"Plans");
  AddTreeItem(tree, plans, u"Ground floor");
  AddTreeItem(tree, TVI_ROOT, u"Markups");
  // Expanding comes after the children are added, because an item without children has nothing to
  // expand. "Plans" is then visible when it is selected, while its own child stays folded away.
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(bookmarks));
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(plans));
}

void FillList(HWND list) {
  // A mask of 0 makes the message set all extended styles from the last argument.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  const char16_t* headings[] = {u"Layer", u"Pages"};
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNW column{LVCF_TEXT | LVCF_WIDTH, 0, c == 0 ? 70 : 40, const_cast<LPWSTR>(headings[c]), 0, c};
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  const char16_t* rows[][2] = {{u"Walls", u"4"}, {u"Doors", u"2"}, {u"Notes", u"7"}};
  for (int r = 0; r < 3; ++r) {
    // The row has to exist before the text of its second column can be set, so the item is
    // inserted with column 0 first and column 1 follows as a subitem.
    LVITEMW item{LVIF_TEXT, r, 0, 0, 0, const_cast<LPWSTR>(rows[r][0]), 0, 0, 0, 0};
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    LVITEMW pages{LVIF_TEXT, r, 1, 0, 0, const_cast<LPWSTR>(rows[r][1]), 0, 0, 0, 0};
    SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&pages));
  }
  // Check boxes are state images, 1 for clear and 2 for checked, kept in bits 12 to 15, so index 2
  // becomes 0x2000. The state mask limits the change to the check and the selection of the first
  // row.
  LVITEMW check{LVIF_STATE, 0, 0, INDEXTOSTATEIMAGEMASK(2) | LVIS_SELECTED, LVIS_STATEIMAGEMASK | LVIS_SELECTED, nullptr, 0, 0, 0, 0};
  SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&check));
}

void FillRichEdit(HWND rich) {
  // Link detection is switched on before the text is set, so that the address in it is recognised
  // as it arrives.
  SendMessageW(rich, EM_AUTOURLDETECT, TRUE, 0);
  SetWindowTextW(rich, u"Plain, bold and a link: https://example.org");
  // "Plain, " takes positions 0 to 6, so 7 to 11 selects "bold", the end being exclusive. The
  // format mask below names only the bold attribute and leaves the others as they are.
  SendMessageW(rich, EM_SETSEL, 7, 11);
  CHARFORMAT2W bold{};
  bold.cbSize = sizeof bold;
  bold.dwMask = CFM_BOLD;
  bold.dwEffects = CFE_BOLD;
  SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold));
  // Puts the caret at the start, so the word does not stay highlighted.
  SendMessageW(rich, EM_SETSEL, 0, 0);
}

// Two coloured squares for the extended combo box's items.
HIMAGELIST Squares() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 32;
  // A negative height stores the rows from the top down, so row y starts at pixel y * 32; at 32
  // bits a pixel the rows need no padding.
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!strip) return nullptr;
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Leaves a border of two pixels around a 12 by 12 square in each half. For example x = 17
      // gives 1 and is border, while x = 18 gives 2 and takes the second colour if y lies from 2
      // to 13.
      const bool edge = x % 16 < 2 || x % 16 > 13 || y < 2 || y > 13;
      pixels[y * 32 + x] = edge ? 0xFFFFFF : x < 16 ? 0x2060C0 : 0xC04020;  // white is the mask colour
    }
  }
  HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1);
  // The strip is 32 wide and the images 16, so this one call adds two images, with the white
  // border transparent. The list keeps its own copy of the pixels, and the bitmap can be deleted.
  ImageList_AddMasked(list, strip, RGB(255, 255, 255));
  DeleteObject(strip);
  return list;
}

void FillComboEx(HWND combo) {
  // Without the images the items are still added with their texts.
  if (HIMAGELIST images = Squares()) SendMessageW(combo, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  const char16_t* names[] = {u"Blue note", u"Red note"};
  for (int i = 0; i < 2; ++i) {
    // The same index is used for the normal and the selected image, so item 0 shows the first
    // square in both states.
    COMBOBOXEXITEMW item{CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE, i, const_cast<LPWSTR>(names[i]), 0, i, i, 0, 0, 0};
    SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

// The message must be one that takes a string in its last parameter, such as LB_ADDSTRING or
// CB_ADDSTRING, and it must suit the class of the control.
void AddItems(HWND dialog, int id, UINT message, std::initializer_list<const char16_t*> items) {
  for (const char16_t* item : items) SendDlgItemMessageW(dialog, id, message, 0, reinterpret_cast<LPARAM>(item));
}

INT_PTR GalleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckDlgButton(dialog, kCheck, BST_CHECKED);
      CheckDlgButton(dialog, kThreeState, BST_INDETERMINATE);
      CheckRadioButton(dialog, kRadioOne, kRadioTwo, kRadioOne);
      AddItems(dialog, kListBox, LB_ADDSTRING, {u"Apple", u"Banana", u"Cherry", u"Damson", u"Elder", u"Fig", u"Grape"});
      // Selections count from 0, so this picks "Banana"; the combo boxes below start at "Green",
      // "Blue" and "Red".
      SendDlgItemMessageW(dialog, kListBox, LB_SETCURSEL, 1, 0);
      for (int combo : {kDropList, kDropDown, kSimple}) AddItems(dialog, combo, CB_ADDSTRING, {u"Red", u"Green", u"Blue"});
      SendDlgItemMessageW(dialog, kDropList, CB_SETCURSEL, 1, 0);
      SendDlgItemMessageW(dialog, kDropDown, CB_SETCURSEL, 2, 0);
      SendDlgItemMessageW(dialog, kSimple, CB_SETCURSEL, 0, 0);
      SetDlgItemTextW(dialog, kMultiline, u"First line\r\nSecond line\r\nThird line\r\nFourth line\r\nFifth line");
      for (int bar : {kHorizontal, kVertical}) {
        // Range 0 to 100, page 20, position 30. The page takes part of the range, so the thumb can
        // be moved no further than 100 - 20 + 1 = 81.
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
        SetScrollInfo(GetDlgItem(dialog, bar), SB_CTL, &info, TRUE);
      }
      SendDlgItemMessageW(dialog, kTrackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
      SendDlgItemMessageW(dialog, kTrackbar, TBM_SETPOS, TRUE, 8);
      // The range is left at the control's default of 0 to 100, so the bar is 65 percent full.
      SendDlgItemMessageW(dialog, kProgress, PBM_SETPOS, 65, 0);
      SendDlgItemMessageW(dialog, kSpin, UDM_SETRANGE32, 0, 99);
      // With UDS_SETBUDDYINT this also writes 42 into the edit field beside it; the range is set
      // first so that the position lies inside it.
      SendDlgItemMessageW(dialog, kSpin, UDM_SETPOS32, 0, 42);
      AddTabs(GetDlgItem(dialog, kTabs), {u"General", u"Scale", u"Colours"});
      AddTip(dialog, 101, u"A push button");
      FillTree(GetDlgItem(dialog, kTree));
      FillList(GetDlgItem(dialog, kListView));
      FillRichEdit(GetDlgItem(dialog, kRich));
      FillComboEx(GetDlgItem(dialog, kComboEx));
      // The busy clip of this program's own resources.
      if (SendDlgItemMessageW(dialog, kBusy, ACM_OPENW, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(95)))) {
        // A repeat count of -1 plays the clip until it is stopped, and 0 to 0xFFFF covers it from
        // the first frame to the last.
        SendDlgItemMessageW(dialog, kBusy, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
      }
      // TRUE lets the dialog manager give the focus to the first control that can take it.
      return TRUE;
    case WM_COMMAND:
      // The dialog is modeless, so it is closed with DestroyWindow; EndDialog is for modal ones.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return TRUE;
    // The child windows still exist when the dialog receives this message, so the combo box can be
    // asked for its list here.
    case WM_DESTROY:
      // The extended combo box does not own its image list.
      ImageList_Destroy(reinterpret_cast<HIMAGELIST>(SendDlgItemMessageW(dialog, kComboEx, CBEM_GETIMAGELIST, 0, 0)));
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

// Returns the window handle as soon as the dialog is created; the caller's message loop keeps it
// running. The template bytes are needed only during the creation and go away with this function.
HWND ShowControlsGallery() {
  const std::vector<uint8_t> bytes = Gallery();
  return win::CreateDialogFromTemplate(nullptr, bytes.data(), bytes.size(), 0, nullptr, GalleryProc, 0);
}

}  // namespace oxu::hosts
