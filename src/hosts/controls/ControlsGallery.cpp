#include "hosts/controls/ControlsGallery.h"

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::hosts {
namespace {

using win::DialogTemplateWriter;

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kList = 0x83, kScroll = 0x84, kCombo = 0x85;
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

enum : DWORD {
  kCheck = 110, kThreeState, kRadioOne, kRadioTwo, kEditField = 120, kPassword, kReadOnly, kMultiline, kListBox = 130,
  kDropList, kDropDown, kSimple, kHorizontal = 140, kVertical, kTrackbar = 150, kProgress, kSpinEdit, kSpin, kTabs
};

std::vector<uint8_t> Gallery() {
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 20, 20, 330, 300,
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
      .Item(kButton, IDOK, u"OK", kTab | WS_GROUP | BS_PUSHBUTTON, 213, 280, 50, 14)
      .Item(kButton, IDCANCEL, u"Cancel", kTab | BS_PUSHBUTTON, 273, 280, 50, 14)
      .Bytes();
}

void AddTabs(HWND tabs, std::initializer_list<const char16_t*> labels) {
  for (const char16_t* label : labels) {
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(label), 0, -1, 0};
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)),
                 reinterpret_cast<LPARAM>(&item));
  }
}

// A tip over the push button, which shows when the pointer rests on it.
void AddTip(HWND dialog, int id, const char16_t* text) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                             dialog, nullptr, nullptr, nullptr);
  TOOLINFOW info{sizeof info, TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT, dialog,
                 reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id)), {}, nullptr, const_cast<LPWSTR>(text), 0, nullptr};
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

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
      SendDlgItemMessageW(dialog, kListBox, LB_SETCURSEL, 1, 0);
      for (int combo : {kDropList, kDropDown, kSimple}) AddItems(dialog, combo, CB_ADDSTRING, {u"Red", u"Green", u"Blue"});
      SendDlgItemMessageW(dialog, kDropList, CB_SETCURSEL, 1, 0);
      SendDlgItemMessageW(dialog, kDropDown, CB_SETCURSEL, 2, 0);
      SendDlgItemMessageW(dialog, kSimple, CB_SETCURSEL, 0, 0);
      SetDlgItemTextW(dialog, kMultiline, u"First line\r\nSecond line\r\nThird line\r\nFourth line\r\nFifth line");
      for (int bar : {kHorizontal, kVertical}) {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
        SetScrollInfo(GetDlgItem(dialog, bar), SB_CTL, &info, TRUE);
      }
      SendDlgItemMessageW(dialog, kTrackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
      SendDlgItemMessageW(dialog, kTrackbar, TBM_SETPOS, TRUE, 8);
      SendDlgItemMessageW(dialog, kProgress, PBM_SETPOS, 65, 0);
      SendDlgItemMessageW(dialog, kSpin, UDM_SETRANGE32, 0, 99);
      SendDlgItemMessageW(dialog, kSpin, UDM_SETPOS32, 0, 42);
      AddTabs(GetDlgItem(dialog, kTabs), {u"General", u"Scale", u"Colours"});
      AddTip(dialog, 101, u"A push button");
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

HWND ShowControlsGallery() {
  const std::vector<uint8_t> bytes = Gallery();
  return win::CreateDialogFromTemplate(nullptr, bytes.data(), bytes.size(), 0, nullptr, GalleryProc, 0);
}

}  // namespace oxu::hosts
