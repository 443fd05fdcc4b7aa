// The font dialog: a face from the installed fonts, a style, a size in points and, where asked,
// effects and a colour; the choice goes back as a logical font for the screen's resolution.
#include <algorithm>
#include <cwctype>

#include "platform/crt16/wide_string.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/mul_div.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/commdlg/CommonDialog.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

// Runs a modal font picker over a caller's CHOOSEFONTW and writes the choice back only once OK has
// passed its checks. ChooseFontW keeps a FontDialog on its stack and passes its address to
// FontProc, which stores it as a window property at WM_INITDIALOG for the later messages. Fill
// enumerates the faces, loads the combo boxes and sets the initial choice. Later changes post
// WM_APP, on which ShowSample rebuilds the preview font and has the owner-drawn sample repainted.
// The preview and Accept both get their logical font from Chosen, so what is shown is what is
// returned.
constexpr int kSample = 1092;
constexpr int kEffectsGroup = 1072;
constexpr int kColorLabel = 1093;

// Only suggestions: the size field can be edited, so another size can be typed, such as 10.5,
// within the caller's limits when CF_LIMITSIZE is set.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Point sizes are kept in tenths, as the record's iPointSize holds them.
constexpr int kMaxTenths = 16384 * 10;

struct NamedColor {
  const char16_t* name;
  COLORREF color;
};
// Fill adds these in order to a combo box without CBS_SORT, so an index here is also the position
// there. Sorting the box would make the initial selection land on another colour.
constexpr NamedColor kColors[] = {
    {u"Black", RGB(0, 0, 0)},       {u"Maroon", RGB(128, 0, 0)},    {u"Green", RGB(0, 128, 0)},
    {u"Olive", RGB(128, 128, 0)},   {u"Navy", RGB(0, 0, 128)},      {u"Purple", RGB(128, 0, 128)},
    {u"Teal", RGB(0, 128, 128)},    {u"Gray", RGB(128, 128, 128)},  {u"Silver", RGB(192, 192, 192)},
    {u"Red", RGB(255, 0, 0)},       {u"Lime", RGB(0, 255, 0)},      {u"Yellow", RGB(255, 255, 0)},
    {u"Blue", RGB(0, 0, 255)},      {u"Fuchsia", RGB(255, 0, 255)}, {u"Aqua", RGB(0, 255, 255)},
    {u"White", RGB(255, 255, 255)}};

// The styles offered for every face; the drawing layer makes up bold and italic a face lacks.
constexpr const char16_t* kStyles[] = {u"Regular", u"Italic", u"Bold", u"Bold Italic"};

// The pitch and family are kept from the enumeration so that Chosen can fill them in without
// asking for the font again.
struct ListedFace {
  std::u16string name;
  BYTE pitchAndFamily = 0;
};

// The state of one run of the dialog. It owns the sample font; the record stays the caller's and
// is written only by Accept.
struct FontDialog {
  CHOOSEFONTW* record = nullptr;
  std::vector<ListedFace> faces;
  int dpi = 96;
  HFONT sample = nullptr;
};

// Callback for EnumFontFamiliesExW. Returning 1 goes on with the enumeration, so a face that a
// flag rules out is passed over without ending the list.
int ListFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
  auto& d = *reinterpret_cast<FontDialog*>(data);
  const DWORD flags = d.record->Flags;
  if ((flags & CF_TTONLY) && !(type & TRUETYPE_FONTTYPE)) return 1;
  // The low two bits hold the pitch and the higher ones the family, so they are masked before the
  // comparison.
  if ((flags & CF_FIXEDPITCHONLY) && (font->lfPitchAndFamily & 3) != FIXED_PITCH) return 1;
  // Windows marks the vertical variant of a face with a leading @.
  if ((flags & CF_NOVERTFONTS) && font->lfFaceName[0] == u'@') return 1;
  std::u16string name(font->lfFaceName);
  // One face can be reported several times, once for each character set, and must appear once in
  // the list. Names are compared without regard to case, as in Chosen.
  auto known = std::find_if(d.faces.begin(), d.faces.end(), [&](const ListedFace& f) { return _wcsicmp(f.name.c_str(), name.c_str()) == 0; });
  if (known == d.faces.end()) d.faces.push_back(ListedFace{std::move(name), font->lfPitchAndFamily});
  return 1;
}

bool Effects(const FontDialog& d) { return (d.record->Flags & CF_EFFECTS) != 0; }

// The text of a control without the spaces around it; text of spaces alone comes back empty. The
// buffer cuts long text at 63 characters, which is still over the 31 a face name may have, so a
// cut name is refused and not taken for a shorter one.
std::u16string ItemText(HWND dialog, int id) {
  char16_t text[LF_FACESIZE * 2] = {};
  GetDlgItemTextW(dialog, id, text, LF_FACESIZE * 2);
  std::u16string s(text);
  s.erase(0, s.find_first_not_of(u' '));
  s.erase(s.find_last_not_of(u' ') + 1);
  return s;
}

// Tenths of a point from "12" or "10.5"; 0 when the text is not a size.
int TenthsOf(const std::u16string& text) {
  // Holds whole points while the digits before the dot are read, and tenths from the
  // multiplication after the loop on.
  int tenths = 0;
  size_t at = 0;
  for (; at < text.size() && iswdigit(text[at]); ++at) {
    tenths = tenths * 10 + (text[at] - u'0');
    // Tested after each digit, so the value is at most 16384 before the next multiplication and
    // cannot overflow, however many digits are typed.
    if (tenths * 10 > kMaxTenths) return 0;
  }
  if (at == 0) return 0;
  tenths *= 10;
  if (at < text.size() && text[at] == u'.') {
    ++at;
    // Only one digit after the dot is taken. For "10.5", 10 becomes 100 and then 105.
    if (at < text.size() && iswdigit(text[at])) tenths += text[at++] - u'0';
  }
  // Anything left over makes the text no size: "10.55" and "12pt" give 0, while "12." gives 120.
  return at == text.size() ? tenths : 0;
}

std::u16string SizeText(int tenths) {
  std::u16string s;
  // Digits come out lowest first, so each goes in at the front. The test for an empty string gives
  // sizes under one point their zero: 5 becomes "0.5", 120 becomes "12".
  for (int whole = tenths / 10; whole > 0 || s.empty(); whole /= 10) s.insert(s.begin(), static_cast<char16_t>(u'0' + whole % 10));
  if (tenths % 10) s += {u'.', static_cast<char16_t>(u'0' + tenths % 10)};
  return s;
}

// Gives the position in kStyles: bold adds 2 and italic adds 1, so bold italic is 3. Chosen undoes
// this with style >= 2 and style % 2, so the order of kStyles must not change alone.
int StyleIndex(LONG weight, bool italic) { return (weight >= FW_SEMIBOLD ? 2 : 0) + (italic ? 1 : 0); }

// The size a logical font asks for, in tenths of a whole point at the dialog's resolution (pixel
// heights seldom make whole points: -13 at 96 dpi is 9.75, shown as the 10 it was made from).
int TenthsOfLogical(const LOGFONTW& font, int dpi) {
  if (font.lfHeight < 0) return MulDiv(-font.lfHeight, 72, dpi) * 10;
  // Zero asks for a default height and names no size; Fill then leaves the size field as it is.
  if (font.lfHeight == 0) return 0;
  // A positive height is the cell: the size is the cell less its internal leading.
  HDC hdc = GetDC(nullptr);
  const TEXTMETRICW metrics = gdi::MetricsOfLogicalFont(hdc, font);
  ReleaseDC(nullptr, hdc);
  return MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, dpi) * 10;
}

// The logical font the dialog's fields say, or nothing while they do not say one.
std::optional<LOGFONTW> Chosen(HWND dialog, const FontDialog& d, int tenths) {
  const std::u16string face = ItemText(dialog, kFontFaceControl);
  if (face.empty() || face.size() >= LF_FACESIZE || tenths <= 0) return std::nullopt;
  LOGFONTW font{};
  // CB_GETCURSEL gives -1 with nothing selected, which is taken as Regular.
  const LRESULT style = std::max<LRESULT>(0, SendDlgItemMessageW(dialog, kFontStyleControl, CB_GETCURSEL, 0, 0));
  // A negative height asks for the character height without internal leading. The 720 is 72 points
  // to the inch times the ten tenths of a point: 105 at 96 dpi gives 14, so lfHeight is -14.
  font.lfHeight = -MulDiv(tenths, d.dpi, 720);
  font.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
  font.lfItalic = style % 2;
  if (Effects(d)) {
    font.lfUnderline = IsDlgButtonChecked(dialog, kUnderlineControl) == BST_CHECKED;
    font.lfStrikeOut = IsDlgButtonChecked(dialog, kStrikeOutControl) == BST_CHECKED;
  }
  font.lfCharSet = (d.record->Flags & CF_NOSCRIPTSEL) ? DEFAULT_CHARSET : ANSI_CHARSET;
  font.lfOutPrecision = OUT_TT_PRECIS;
  // The face box sorts its items, so its positions do not match d.faces and the face is looked up
  // by name. A listed face goes back in the spelling of the system; an unlisted one goes back as
  // typed.
  auto listed = std::find_if(d.faces.begin(), d.faces.end(), [&](const ListedFace& f) { return _wcsicmp(f.name.c_str(), face.c_str()) == 0; });
  const std::u16string& name = listed == d.faces.end() ? face : listed->name;
  if (listed != d.faces.end()) font.lfPitchAndFamily = listed->pitchAndFamily;
  // Writes no terminator: the structure was zeroed and the name is shorter than LF_FACESIZE, so a
  // zero follows it.
  std::copy(name.begin(), name.end(), font.lfFaceName);
  return font;
}

// Reads the colour kept as item data with each entry; black when nothing is selected.
COLORREF ChosenColor(HWND dialog) {
  const LRESULT at = SendDlgItemMessageW(dialog, kFontColorControl, CB_GETCURSEL, 0, 0);
  return at < 0 ? RGB(0, 0, 0) : static_cast<COLORREF>(SendDlgItemMessageW(dialog, kFontColorControl, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

void ShowSample(HWND dialog, FontDialog& d) {
  // DrawSample puts the old font back into the DC after drawing, so the sample is not selected
  // anywhere when it is deleted here.
  if (d.sample) DeleteObject(d.sample);
  d.sample = nullptr;
  // While the fields name no usable font, for instance with a half-typed size, the sample stays
  // null and DrawSample paints just the empty frame.
  if (auto font = Chosen(dialog, d, TenthsOf(ItemText(dialog, kFontSizeControl)))) d.sample = CreateFontIndirectW(&*font);
  InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
}

void DrawSample(const DRAWITEMSTRUCT& item, const FontDialog& d, COLORREF color) {
  RECT r = item.rcItem;
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &r, EDGE_SUNKEN, BF_RECT);
  if (!d.sample) return;
  HGDIOBJ old = SelectObject(item.hDC, d.sample);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, color);
  DrawTextW(item.hDC, u"AaBbYyZz", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, old);
}

void Fill(HWND dialog, FontDialog& d) {
  const CHOOSEFONTW& r = *d.record;
  HDC hdc = (r.Flags & CF_PRINTERFONTS) && r.hDC ? r.hDC : GetDC(nullptr);
  // The dpi is the divisor in TenthsOfLogical, so it is kept at 1 or more. It has to be set before
  // the initial size is worked out below.
  d.dpi = std::max(1, GetDeviceCaps(hdc, LOGPIXELSY));
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(hdc, &all, ListFace, reinterpret_cast<LPARAM>(&d), 0);
  // Only a DC obtained here is released; the one in the record belongs to the caller.
  if (hdc != r.hDC) ReleaseDC(nullptr, hdc);

  HWND faces = GetDlgItem(dialog, kFontFaceControl);
  for (const ListedFace& f : d.faces) SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
  for (const char16_t* style : kStyles) SendDlgItemMessageW(dialog, kFontStyleControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
  for (int size : kSizes) {
    if ((r.Flags & CF_LIMITSIZE) && (size < r.nSizeMin || size > r.nSizeMax)) continue;
    SendDlgItemMessageW(dialog, kFontSizeControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SizeText(size * 10).c_str()));
  }
  for (const NamedColor& c : kColors) {
    LRESULT at = SendDlgItemMessageW(dialog, kFontColorControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    // The colour goes in under the position the box returned, so ChosenColor needs no lookup in
    // kColors.
    SendDlgItemMessageW(dialog, kFontColorControl, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(c.color));
  }
  if (!Effects(d)) {
    // The controls are hidden and not left out, so the code below can set them in either case;
    // Chosen and Accept read them only when effects are on.
    for (int id : {kEffectsGroup, kStrikeOutControl, kUnderlineControl, kColorLabel, kFontColorControl}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  }

  const LOGFONTW* initial = (r.Flags & CF_INITTOLOGFONTSTRUCT) ? r.lpLogFont : nullptr;
  SendDlgItemMessageW(dialog, kFontStyleControl, CB_SETCURSEL, initial ? StyleIndex(initial->lfWeight, initial->lfItalic) : 0, 0);
  if (initial) {
    // A name that fills the whole array has no terminator, so the search stops at LF_FACESIZE.
    std::u16string face(initial->lfFaceName, std::find(initial->lfFaceName, initial->lfFaceName + LF_FACESIZE, u'\0'));
    // Starting at -1 searches the whole list from the top.
    const LRESULT listed = SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face.c_str()));
    if (listed >= 0) SendMessageW(faces, CB_SETCURSEL, static_cast<WPARAM>(listed), 0);
    else SetWindowTextW(faces, face.c_str());
    if (int tenths = TenthsOfLogical(*initial, d.dpi); tenths > 0) SetDlgItemTextW(dialog, kFontSizeControl, SizeText(tenths).c_str());
    CheckDlgButton(dialog, kUnderlineControl, initial->lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kStrikeOutControl, initial->lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  } else if (!d.faces.empty()) {
    SendMessageW(faces, CB_SETCURSEL, 0, 0);
  }
  // A colour that is not among the sixteen leaves the selection on entry 0, black.
  int color = 0;
  for (int i = 0; i < static_cast<int>(std::size(kColors)); ++i) {
    if (kColors[i].color == r.rgbColors) color = i;
  }
  SendDlgItemMessageW(dialog, kFontColorControl, CB_SETCURSEL, static_cast<WPARAM>(color), 0);
  ShowSample(dialog, d);
}

int Warn(HWND dialog, const std::u16string& text) { return MessageBoxW(dialog, text.c_str(), u"Font", MB_OK | MB_ICONEXCLAMATION); }

// Checks face, size and limits in that order. The first failure shows a message, moves the focus
// to the field at fault and leaves the dialog open with the record untouched.
void Accept(HWND dialog, FontDialog& d) {
  CHOOSEFONTW& r = *d.record;
  const std::u16string face = ItemText(dialog, kFontFaceControl);
  const bool listed = SendDlgItemMessageW(dialog, kFontFaceControl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face.c_str())) >= 0;
  if (face.empty() || face.size() >= LF_FACESIZE || ((r.Flags & CF_FORCEFONTEXIST) && !listed)) {
    Warn(dialog, u"There is no font with that name.\nChoose a font from the list of fonts.");
    SetFocus(GetDlgItem(dialog, kFontFaceControl));
    return;
  }
  const int tenths = TenthsOf(ItemText(dialog, kFontSizeControl));
  if (tenths <= 0) {
    Warn(dialog, u"Size must be a number.");
    SetFocus(GetDlgItem(dialog, kFontSizeControl));
    return;
  }
  // Compared in tenths, so fractions count: with a maximum of 12, a typed 12.5 is 125 against 120
  // and is refused.
  if ((r.Flags & CF_LIMITSIZE) && (tenths < r.nSizeMin * 10 || tenths > r.nSizeMax * 10)) {
    Warn(dialog, u"Size must be between " + SizeText(r.nSizeMin * 10) + u" and " + SizeText(r.nSizeMax * 10) + u" points.");
    SetFocus(GetDlgItem(dialog, kFontSizeControl));
    return;
  }
  // Chosen returns nothing only for an empty or overlong face or a size of 0, and all three were
  // turned away above, so the dereference holds. Loosening those checks would break it.
  const LOGFONTW font = *Chosen(dialog, d, tenths);
  *r.lpLogFont = font;
  r.iPointSize = tenths;
  if (Effects(d)) r.rgbColors = ChosenColor(dialog);
  r.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (font.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                  (font.lfItalic ? ITALIC_FONTTYPE : 0));
  EndDialog(dialog, IDOK);
}

INT_PTR FontProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the property. Messages can arrive before that, so the
  // cases below test d.
  auto* d = reinterpret_cast<FontDialog*>(GetPropW(dialog, u"OxuFontDialog"));
  switch (message) {
    case WM_INITDIALOG:
      d = reinterpret_cast<FontDialog*>(lParam);
      SetPropW(dialog, u"OxuFontDialog", d);
      Fill(dialog, *d);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!d || item->CtlID != kSample) return FALSE;
      DrawSample(*item, *d, Effects(*d) ? ChosenColor(dialog) : RGB(0, 0, 0));
      return TRUE;
    }
    case WM_COMMAND: {
      if (!d) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK && code == BN_CLICKED) {
        Accept(dialog, *d);
      } else if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dialog, IDCANCEL);
      } else if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == BN_CLICKED) {
        // A combo box's selection reaches its edit field only after it tells its parent.
        PostMessageW(dialog, WM_APP, 0, 0);
      }
      return TRUE;
    }
    case WM_APP:
      if (d) ShowSample(dialog, *d);
      return TRUE;
    case WM_NCDESTROY:
      // The sample is the one resource the dialog owns at this point; the FontDialog itself lives
      // on the stack of ChooseFontW.
      if (d && d->sample) DeleteObject(d->sample);
      RemovePropW(dialog, u"OxuFontDialog");
      return FALSE;
    default: return FALSE;
  }
}

// Each label comes right before its control, because the & letter of a static moves the focus to
// the next control that can take it. The heights of the combo boxes include the dropped list.
std::vector<uint8_t> Template() {
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  constexpr DWORD kList = kTab | WS_VSCROLL | CBS_DISABLENOSCROLL;
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 264, 180, u"Font")
      .Font(8, u"MS Shell Dlg")
      .Item(0x82, static_cast<DWORD>(-1), u"&Font:", WS_VISIBLE | SS_LEFT, 7, 7, 98, 9)
      .Item(0x85, kFontFaceControl, u"", kList | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL, 7, 17, 98, 90)
      .Item(0x82, static_cast<DWORD>(-1), u"Font st&yle:", WS_VISIBLE | SS_LEFT, 112, 7, 74, 9)
      .Item(0x85, kFontStyleControl, u"", kList | CBS_DROPDOWNLIST, 112, 17, 74, 60)
      .Item(0x82, static_cast<DWORD>(-1), u"&Size:", WS_VISIBLE | SS_LEFT, 193, 7, 30, 9)
      .Item(0x85, kFontSizeControl, u"", kList | CBS_DROPDOWN | CBS_AUTOHSCROLL, 193, 17, 30, 90)
      .Item(0x80, IDOK, u"OK", kTab | BS_DEFPUSHBUTTON, 207, 122, 50, 14)
      .Item(0x80, IDCANCEL, u"Cancel", kTab | BS_PUSHBUTTON, 207, 140, 50, 14)
      .Item(0x80, kEffectsGroup, u"Effects", WS_VISIBLE | BS_GROUPBOX, 7, 40, 98, 72)
      .Item(0x80, kStrikeOutControl, u"Stri&keout", kTab | BS_AUTOCHECKBOX, 13, 52, 80, 10)
      .Item(0x80, kUnderlineControl, u"&Underline", kTab | BS_AUTOCHECKBOX, 13, 66, 80, 10)
      .Item(0x82, kColorLabel, u"&Color:", WS_VISIBLE | SS_LEFT, 13, 81, 80, 9)
      .Item(0x85, kFontColorControl, u"", kList | CBS_DROPDOWNLIST, 13, 91, 86, 100)
      .Item(0x82, kSample, u"", WS_VISIBLE | SS_OWNERDRAW, 112, 40, 145, 72)
      .Bytes();
}

}  // namespace
}  // namespace oxu::win

BOOL ChooseFontW(CHOOSEFONTW* record) {
  using namespace oxu::win;
  if (!record || !record->lpLogFont) {
    SetCommonDialogError(CDERR_INITIALIZATION);
    return FALSE;
  }
  // Limits are checked before anything is shown, as an empty range would leave no size that Accept
  // could take.
  if ((record->Flags & CF_LIMITSIZE) && (record->nSizeMin <= 0 || record->nSizeMax < record->nSizeMin)) {
    SetCommonDialogError(CFERR_MAXLESSTHANMIN);
    return FALSE;
  }
  // The dialog keeps only the address of d, which stays valid because RunCommonDialog returns
  // after the dialog has ended.
  FontDialog d;
  d.record = record;
  return RunCommonDialog(Template(), record->hwndOwner, FontProc, reinterpret_cast<LPARAM>(&d), ModalKind::FontDialog) == IDOK;
}
