// The colour dialog: a grid of basic colours, the caller's custom colours, and red, green and
// blue fields that say the colour chosen.
#include <algorithm>

#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/commdlg/CommonDialog.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

constexpr int kBasicGrid = 720;
constexpr int kCustomGrid = 721;
constexpr int kPreview = 709;
constexpr int kColumns = 8;

// Laid out on screen in rows of eight, while the source has six to a line, so the lines here are
// not the rows the user sees. The count 48 is repeated in PickFromGrid and ColorProc and has to
// change with the table.
const COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255), RGB(0, 128, 255),
    RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),
    RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),    RGB(0, 0, 0),       RGB(128, 128, 0),
    RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255)};

// Lives on the stack of ChooseColorW during the modal run; ColorProc finds it again through a
// window property.
struct ColorDialog {
  CHOOSECOLORW* record = nullptr;
  // True while Show writes the number fields, so that the EN_CHANGE they send is not taken for
  // typing.
  bool updating = false;
};

// The three fields are the only store of the chosen colour, so it is read back from them each
// time. A field that holds no number counts as 0, and larger numbers stop at 255: 300 gives 255,
// where the bare cast to BYTE would give 44.
COLORREF Current(HWND dialog) {
  auto value = [&](int id) {
    BOOL ok = FALSE;
    UINT v = GetDlgItemInt(dialog, id, &ok, FALSE);
    return static_cast<BYTE>(ok ? std::min<UINT>(v, 255) : 0);
  };
  return RGB(value(kRedControl), value(kGreenControl), value(kBlueControl));
}

// Sets the fields under the updating flag, then repaints the preview once instead of once per
// field.
void Show(HWND dialog, ColorDialog& d, COLORREF colour) {
  d.updating = true;
  SetDlgItemInt(dialog, kRedControl, GetRValue(colour), FALSE);
  SetDlgItemInt(dialog, kGreenControl, GetGValue(colour), FALSE);
  SetDlgItemInt(dialog, kBlueControl, GetBValue(colour), FALSE);
  d.updating = false;
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void DrawGrid(const DRAWITEMSTRUCT& item, const COLORREF* colours, int count) {
  // Rounds up, so a part-filled last row still gets its height: 48 colours make 6 rows, 16 make 2.
  const int rows = (count + kColumns - 1) / kColumns;
  const int w = (item.rcItem.right - item.rcItem.left) / kColumns;
  const int h = (item.rcItem.bottom - item.rcItem.top) / std::max(1, rows);
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  for (int i = 0; i < count; ++i) {
    // Two pixels are left free on each side, so neighbouring cells stand four apart with the face
    // colour between them.
    RECT cell{item.rcItem.left + (i % kColumns) * w + 2, item.rcItem.top + (i / kColumns) * h + 2,
              item.rcItem.left + (i % kColumns + 1) * w - 2, item.rcItem.top + (i / kColumns + 1) * h - 2};
    HBRUSH brush = CreateSolidBrush(colours[i]);
    FillRect(item.hDC, &cell, brush);
    // A brush is made for each cell; without this, every repaint would leak as many brushes as
    // there are colours.
    DeleteObject(brush);
    DrawEdge(item.hDC, &cell, EDGE_SUNKEN, BF_RECT);
  }
}

// The reverse of DrawGrid: turns a screen point into a colour index. In a basic grid of 200 by 120
// pixels, a click at (60, 50) gives column 60 * 8 / 200 = 2 and row 50 * 6 / 120 = 2, so index 18,
// pure green.
void PickFromGrid(HWND dialog, ColorDialog& d, int id, POINT screen) {
  HWND grid = GetDlgItem(dialog, id);
  RECT r;
  GetClientRect(grid, &r);
  ScreenToClient(grid, &screen);
  const int count = id == kBasicGrid ? 48 : 16;
  const int rows = (count + kColumns - 1) / kColumns;
  const int column = screen.x * kColumns / std::max<LONG>(1, r.right);
  const int row = screen.y * rows / std::max<LONG>(1, r.bottom);
  const int index = row * kColumns + column;
  // Keeps a point beyond the last row from reading past the colour table.
  if (index < 0 || index >= count) return;
  const COLORREF* colours = id == kBasicGrid ? kBasic : d.record->lpCustColors;
  // Without custom colours from the caller, a click on that grid changes nothing.
  if (colours) Show(dialog, d, colours[index]);
}

INT_PTR ColorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the property, hence the checks on d in the messages that
  // use it.
  auto* d = reinterpret_cast<ColorDialog*>(GetPropW(dialog, u"OxuColorDialog"));
  switch (message) {
    case WM_INITDIALOG:
      d = reinterpret_cast<ColorDialog*>(lParam);
      SetPropW(dialog, u"OxuColorDialog", d);
      // Three digits still allow 999; Current brings that down to 255.
      for (int id : {kRedControl, kGreenControl, kBlueControl}) SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, 3, 0);
      Show(dialog, *d, (d->record->Flags & CC_RGBINIT) ? d->record->rgbResult : RGB(0, 0, 0));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!d) return FALSE;
      if (item->CtlID == kBasicGrid) DrawGrid(*item, kBasic, 48);
      if (item->CtlID == kCustomGrid && d->record->lpCustColors) DrawGrid(*item, d->record->lpCustColors, 16);
      if (item->CtlID == kPreview) {
        HBRUSH brush = CreateSolidBrush(Current(dialog));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      if (!d) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if ((id == kBasicGrid || id == kCustomGrid) && code == STN_CLICKED) {
        // WM_COMMAND carries no mouse position, so it is taken from the message being handled, in
        // screen coordinates. The GET_X_LPARAM and GET_Y_LPARAM macros keep the sign, which
        // matters on a monitor left of or above the primary one.
        const DWORD pos = GetMessagePos();
        PickFromGrid(dialog, *d, id, POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)});
      } else if ((id == kRedControl || id == kGreenControl || id == kBlueControl) && code == EN_CHANGE && !d->updating) {
        // The repaint comes back as WM_DRAWITEM, which reads the fields anew.
        InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
      } else if (id == IDOK && code == BN_CLICKED) {
        // The record is written only here, so cancelling leaves the caller's colour as it was.
        d->record->rgbResult = Current(dialog);
        EndDialog(dialog, IDOK);
      } else if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    }
    case WM_NCDESTROY: RemovePropW(dialog, u"OxuColorDialog"); return FALSE;
    default: return FALSE;
  }
}

// The class numbers are the standard ones of dialog templates: 0x80 button, 0x81 edit, 0x82
// static. SS_OWNERDRAW brings the grids their WM_DRAWITEM and SS_NOTIFY their clicks. Each label
// stands right before its field, so that its access key leads there.
std::vector<uint8_t> Template() {
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  constexpr DWORD kNumber = kTab | WS_BORDER | ES_NUMBER;
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 220, 190, u"Color")
      .Font(8, u"MS Shell Dlg")
      .Item(0x82, static_cast<DWORD>(-1), u"&Basic colors:", WS_VISIBLE | SS_LEFT, 7, 7, 100, 8)
      .Item(0x82, kBasicGrid, u"", WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, 7, 17, 136, 84)
      .Item(0x82, static_cast<DWORD>(-1), u"&Custom colors:", WS_VISIBLE | SS_LEFT, 7, 106, 100, 8)
      .Item(0x82, kCustomGrid, u"", WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, 7, 116, 136, 28)
      .Item(0x82, kPreview, u"", WS_VISIBLE | SS_OWNERDRAW | WS_BORDER, 152, 17, 60, 40)
      .Item(0x82, static_cast<DWORD>(-1), u"&Red:", WS_VISIBLE | SS_LEFT, 152, 66, 25, 8)
      .Item(0x81, kRedControl, u"", kNumber, 180, 64, 32, 13)
      .Item(0x82, static_cast<DWORD>(-1), u"&Green:", WS_VISIBLE | SS_LEFT, 152, 84, 25, 8)
      .Item(0x81, kGreenControl, u"", kNumber, 180, 82, 32, 13)
      .Item(0x82, static_cast<DWORD>(-1), u"Bl&ue:", WS_VISIBLE | SS_LEFT, 152, 102, 25, 8)
      .Item(0x81, kBlueControl, u"", kNumber, 180, 100, 32, 13)
      .Item(0x80, IDOK, u"OK", kTab | BS_DEFPUSHBUTTON, 106, 168, 50, 14)
      .Item(0x80, IDCANCEL, u"Cancel", kTab | BS_PUSHBUTTON, 162, 168, 50, 14)
      .Bytes();
}

}  // namespace
}  // namespace oxu::win

// TRUE only for OK. Cancel and failure both give FALSE, and CommDlgExtendedError tells them apart.
BOOL ChooseColorW(CHOOSECOLORW* record) {
  using namespace oxu::win;
  if (!record) {
    SetCommonDialogError(CDERR_INITIALIZATION);
    return FALSE;
  }
  ColorDialog d{record};
  return RunCommonDialog(Template(), record->hwndOwner, ColorProc, reinterpret_cast<LPARAM>(&d), ModalKind::ColorDialog) == IDOK;
}
