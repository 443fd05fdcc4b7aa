#include "ui/tasks/CCompareSettingsDlg.h"

#include <cctype>
#include <set>
#include <string>

#include "platform/crt16/wide_numbers.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr unsigned kFontNameEntry = 169;
constexpr const char16_t* kSizes[] = {u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                      u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};

// The face names of the installed families, each once whatever its letter case.
struct FamilyNames {
  std::set<std::u16string> seen;
  HWND combo;
};

int AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* names = reinterpret_cast<FamilyNames*>(data);
  std::u16string face(font->lfFaceName);
  std::u16string key;
  for (char16_t c : face) key.push_back(c < 0x80 ? static_cast<char16_t>(std::tolower(c)) : c);
  if (!face.empty() && names->seen.insert(key).second)
    SendMessageW(names->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  return 1;
}

// The first entry that begins with the text, or -1.
int FirstStartingWith(HWND combo, const DLString& text) {
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    if (length <= 0) continue;
    DLString entry;
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry.SetLength(length)));
    if (entry.GetLength() >= text.GetLength() && entry.Left(text.GetLength()).Compare(text.GetData()) == 0) return i;
  }
  return -1;
}

}  // namespace

int32_t CCompareSettingsDlg::ParseFontSize(const DLString& text) { return static_cast<int32_t>(_wtoi(text.GetData())); }

intptr_t CCompareSettingsDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

void CCompareSettingsDlg::Start() {
  additions_.Attach(window_, kAdditions, options_.GetAddColor());
  deletions_.Attach(window_, kDeletions, options_.GetDeleteColor());
  changes_.Attach(window_, kChanges, options_.GetChangeColor());
  CheckItem(window_, kWrapLines, options_.GetWrapLines());
  CheckItem(window_, kHideUnchanged, options_.GetHideUnchangedText());
  CheckItem(window_, kSmoothScrolling, options_.GetSmoothScroll());
  FillFonts();
  FillSizes();
}

void CCompareSettingsDlg::FillFonts() {
  HWND combo = GetDlgItem(window_, kFont);
  if (combo == nullptr) return;
  FamilyNames names{{}, combo};
  LOGFONTW wanted{};
  wanted.lfCharSet = ANSI_CHARSET;
  if (HDC dc = GetDC(window_)) {
    EnumFontFamiliesExW(dc, &wanted, &AddFamily, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(window_, dc);
  }
  const DLString placeholder = ShellString(kFontNameEntry);
  const LRESULT placeholderAt = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(placeholder.GetData()));
  const int chosen = FirstStartingWith(combo, options_.GetFontName());
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen >= 0 ? chosen : placeholderAt), 0);
}

void CCompareSettingsDlg::FillSizes() {
  HWND combo = GetDlgItem(window_, kSize);
  if (combo == nullptr) return;
  for (const char16_t* size : kSizes) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  const DLString size(static_cast<int>(options_.GetFontSize()));
  int chosen = FirstStartingWith(combo, size);
  if (chosen < 0) chosen = static_cast<int>(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.GetData())));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void CCompareSettingsDlg::SetDefaultColours() {
  const CCompareOptions defaults;
  additions_.SetColour(defaults.GetAddColor());
  deletions_.SetColour(defaults.GetDeleteColor());
  changes_.SetColour(defaults.GetChangeColor());
  options_.SetAddColor(defaults.GetAddColor());
  options_.SetDeleteColor(defaults.GetDeleteColor());
  options_.SetChangeColor(defaults.GetChangeColor());
}

void CCompareSettingsDlg::Accept() {
  options_.SetAddColor(additions_.GetColour());
  options_.SetDeleteColor(deletions_.GetColour());
  options_.SetChangeColor(changes_.GetColour());
  options_.SetWrapLines(IsItemChecked(window_, kWrapLines));
  options_.SetHideUnchangedText(IsItemChecked(window_, kHideUnchanged));
  options_.SetSmoothScroll(IsItemChecked(window_, kSmoothScrolling));
  HWND fonts = GetDlgItem(window_, kFont);
  const LRESULT font = fonts != nullptr ? SendMessageW(fonts, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (font >= 0) {
    const int length = static_cast<int>(SendMessageW(fonts, CB_GETLBTEXTLEN, static_cast<WPARAM>(font), 0));
    DLString name;
    if (length > 0)
      SendMessageW(fonts, CB_GETLBTEXT, static_cast<WPARAM>(font), reinterpret_cast<LPARAM>(name.SetLength(length)));
    options_.SetFontName(name);
  }
  options_.SetFontSize(ParseFontSize(DialogItemText(window_, kSize)));
}

INT_PTR CCompareSettingsDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CCompareSettingsDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->Start();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (id == kDefaultColours) {
        self->SetDefaultColours();
        return TRUE;
      }
      if (id == IDOK) self->Accept();
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace OXU
