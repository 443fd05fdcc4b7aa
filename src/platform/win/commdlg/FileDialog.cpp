// The open and save dialogs: a folder's entries filtered by the chosen type, a name field, and
// the checks the flags ask for before the name is handed back.
#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/crt16/wide_string.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/commdlg/CommonDialog.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

namespace fs = std::filesystem;

// Filter texts are read no further than this many characters.
constexpr size_t kMaxFilterText = 1 << 16;

// One entry of the type list. Its index in the combo box equals its index in FileDialog::filters,
// so the two are filled in the same order.
struct Filter {
  std::u16string description;
  std::vector<std::u16string> patterns;
};

// Lives on the stack of Run during the modal run; the dialog procedure reaches it through a window
// property.
struct FileDialog {
  OPENFILENAMEW* record = nullptr;
  bool save = false;
  // Once Navigate has run: forward slashes, no "." or ".." parts, and no trailing slash except for
  // the root itself.
  std::u16string folder;
  std::vector<Filter> filters;
  std::vector<std::u16string> typed;  // patterns typed into the name field, over the filter's
};

// Splits at semicolons, dropping leading spaces and empty parts: "*.mrk; *.xrl;" gives "*.mrk" and
// "*.xrl".
std::vector<std::u16string> SplitPatterns(const std::u16string& text) {
  std::vector<std::u16string> out;
  size_t start = 0;
  // The start may equal the size, after a trailing semicolon or for empty text; substr then gives
  // an empty part, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string part = text.substr(start, end - start);
    part.erase(0, part.find_first_not_of(u' '));
    if (!part.empty()) out.push_back(part);
    start = end + 1;
  }
  return out;
}

// Walks the pairs until an empty description ends the list: "Marks", "*.mrk", "" gives one filter.
// Null gives none, and the dialog then shows "All files".
std::vector<Filter> ReadFilters(LPCWSTR text) {
  std::vector<Filter> filters;
  if (!text) return filters;
  size_t at = 0;
  while (at < kMaxFilterText && text[at]) {
    std::u16string description(text + at);
    at += description.size() + 1;
    if (at >= kMaxFilterText) break;
    std::u16string patterns(text + at);
    at += patterns.size() + 1;
    filters.push_back(Filter{description, SplitPatterns(patterns)});
  }
  return filters;
}

// Wildcards * and ? without regard to case.
bool Matches(const std::u16string& pattern, const std::u16string& name, size_t p = 0, size_t n = 0) {
  while (p < pattern.size()) {
    if (pattern[p] == u'*') {
      // Lets the star swallow nothing, then one character more each time, up to the whole rest of
      // the name. For "*.mrk" and "a.b.mrk", the dot at 1 fails on the "b" after it and the dot at
      // 3 matches to the end.
      for (size_t skip = n; skip <= name.size(); ++skip) {
        if (Matches(pattern, name, p + 1, skip)) return true;
      }
      return false;
    }
    if (n >= name.size()) return false;
    if (pattern[p] != u'?' && towlower(pattern[p]) != towlower(name[n])) return false;
    ++p;
    ++n;
  }
  // The pattern has to use up the whole name: "*.mr" does not match "a.mrk".
  return n == name.size();
}

// The path helpers below look only for forward slashes, so text from the caller or the name field
// passes through here first.
std::u16string Slashes(std::u16string path) {
  std::replace(path.begin(), path.end(), u'\\', u'/');
  return path;
}

fs::path Native(const std::u16string& path) { return fs::path(kernel::NativePath(path.c_str())); }

// The error_code form answers false instead of throwing, so a path that can't be examined counts
// as absent.
bool Exists(const std::u16string& path) {
  std::error_code error;
  return fs::exists(Native(path), error);
}

bool IsFolder(const std::u16string& path) {
  std::error_code error;
  return fs::is_directory(Native(path), error);
}

// A name that starts with a slash is absolute and replaces the folder; the root gets no second
// slash, so "/" and "a.mrk" give "/a.mrk".
std::u16string Joined(const std::u16string& folder, const std::u16string& name) {
  if (name.empty()) return folder;
  if (name[0] == u'/') return name;
  return folder.empty() || folder.back() == u'/' ? folder + name : folder + u"/" + name;
}

std::u16string FileName(const std::u16string& path) {
  size_t slash = path.find_last_of(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".".
std::u16string Parent(const std::u16string& path) {
  size_t slash = path.find_last_of(u'/');
  if (slash == std::u16string::npos) return u".";
  return slash == 0 ? u"/" : path.substr(0, slash);
}

// A folder without "." and ".." parts.
std::u16string Normal(const std::u16string& path) {
  // Works on the text alone, without following links. "/a/b/../c/" becomes "/a/c/", and the loop
  // below then drops the last slash but spares a lone "/".
  std::u16string normal = kernel::FromUtf8(Native(path).lexically_normal().string());
  while (normal.size() > 1 && normal.back() == u'/') normal.pop_back();
  return normal;
}

// No selection (a negative answer) counts as the first entry. Without filters the answer is 0 too,
// for the "All files" entry, so callers compare it with the number of filters before indexing.
int SelectedFilter(HWND dialog) {
  LRESULT at = SendDlgItemMessageW(dialog, kFileTypeControl, CB_GETCURSEL, 0, 0);
  return at < 0 ? 0 : static_cast<int>(at);
}

// Patterns typed by the user win over the chosen type; without either, everything is shown.
std::vector<std::u16string> Patterns(HWND dialog, const FileDialog& d) {
  if (!d.typed.empty()) return d.typed;
  const int index = SelectedFilter(dialog);
  if (index < static_cast<int>(d.filters.size())) return d.filters[static_cast<size_t>(index)].patterns;
  return {u"*"};
}

// Rebuilds the list from the disk: the parent entry, then the folders, then the files. Patterns
// apply to files only, so folders stay reachable under any filter. Callers change the folder, the
// type or the typed patterns first, as all three are read here.
void Fill(HWND dialog, FileDialog& d) {
  SetDlgItemTextW(dialog, kFolderControl, d.folder.c_str());
  HWND list = GetDlgItem(dialog, kFileListControl);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::u16string> folders, files;
  std::error_code error;
  // A folder that can't be opened just lists no entries. An error from is_directory does not end
  // the loop, because increment sets the code anew before the next test.
  for (fs::directory_iterator it(Native(d.folder), error), end; !error && it != end; it.increment(error)) {
    std::u16string name = kernel::FromUtf8(it->path().filename().string());
    if (it->is_directory(error)) {
      folders.push_back(name);
      continue;
    }
    for (const auto& pattern : Patterns(dialog, d)) {
      if (Matches(pattern, name)) {
        files.push_back(name);
        // Stops at the first match, so a file that fits two patterns is listed once.
        break;
      }
    }
  }
  auto byName = [](const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; };
  // The directory iterator promises no order, and the list box has no sort style, so the order
  // made here is the one shown.
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (d.folder != u"/") SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"[..]"));
  for (const auto& folder : folders) {
    // The brackets are what FileDialogProc later tells a folder by.
    std::u16string shown = u"[" + folder + u"]";
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  for (const auto& file : files) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(file.c_str()));
}

// Normalises before filling, since Fill compares the folder with "/" to decide on the parent
// entry. Typed patterns last only until the folder changes.
void Navigate(HWND dialog, FileDialog& d, const std::u16string& folder) {
  d.folder = Normal(folder);
  d.typed.clear();
  Fill(dialog, d);
}

// A leading or a trailing dot does not count: "a.mrk" has an extension, ".profile" and "a." have
// none.
bool HasExtension(const std::u16string& name) {
  size_t dot = name.find_last_of(u'.');
  return dot != std::u16string::npos && dot > 0 && dot + 1 < name.size();
}

// The extension the chosen type stands for: the record's default when the type lists it
// ("*.mrk;*.xrl" with "xrl"), else the type's first plain one ("*.mrk" gives "mrk"); a type of
// wildcards alone ("*.*") adds none; without types, the record's default.
std::u16string DefaultExtension(HWND dialog, const FileDialog& d) {
  const std::u16string recordDefault = d.record->lpstrDefExt ? d.record->lpstrDefExt : u"";
  const int index = SelectedFilter(dialog);
  if (index >= static_cast<int>(d.filters.size())) return recordDefault;
  std::u16string first;
  for (const std::u16string& pattern : d.filters[static_cast<size_t>(index)].patterns) {
    // Passes over whatever is not "*." and a plain ending: "*", "*.", "*.*" and "*.m*" all fall
    // out here.
    if (pattern.size() <= 2 || pattern.compare(0, 2, u"*.") != 0 || pattern.find_first_of(u"*?", 2) != std::u16string::npos) {
      continue;
    }
    std::u16string extension = pattern.substr(2);
    if (_wcsicmp(extension.c_str(), recordDefault.c_str()) == 0) return extension;
    if (first.empty()) first = extension;
  }
  return first;
}

// Shows the box under the dialog's own caption and answers the button pressed.
int Warn(HWND dialog, const std::u16string& text, UINT type) {
  char16_t title[256] = {};
  GetWindowTextW(dialog, title, 256);
  return MessageBoxW(dialog, text.c_str(), title, type);
}

// Hands the path back in the record; false (with FNERR_BUFFERTOOSMALL) when it does not fit.
bool Deliver(HWND dialog, FileDialog& d, const std::u16string& path) {
  OPENFILENAMEW& r = *d.record;
  // One character more than the path, for the closing null.
  if (!r.lpstrFile || path.size() + 1 > r.nMaxFile) {
    if (r.lpstrFile && r.nMaxFile >= 2) {
      // Leaves the size needed, null included, in the first character of the caller's buffer, so
      // that it can try again with a larger one: a path of 300 characters leaves 301.
      const WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::copy_n(reinterpret_cast<const char16_t*>(&needed), 1, r.lpstrFile);
    }
    SetCommonDialogError(FNERR_BUFFERTOOSMALL);
    // Not IDOK, so Run answers FALSE, and the error set above stays for CommDlgExtendedError.
    EndDialog(dialog, IDABORT);
    return false;
  }
  path.copy(r.lpstrFile, path.size());
  r.lpstrFile[path.size()] = u'\0';
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const size_t name = path.find_last_of(u'/') + 1;
  r.nFileOffset = static_cast<WORD>(std::min<size_t>(name, 0xFFFF));
  const size_t dot = path.find_last_of(u'.');
  // A dot before the name belongs to a folder. "/a/b.mrk" gives name 3 and extension 5; "/a.b/c"
  // has no extension, so the offset is 6, that of the closing null.
  r.nFileExtension = static_cast<WORD>(dot != std::u16string::npos && dot >= name ? dot + 1 : path.size());
  // Counted from 1, as WM_INITDIALOG reads it, so a record used again opens with the same type.
  r.nFilterIndex = static_cast<DWORD>(SelectedFilter(dialog) + 1);
  if (r.lpstrFileTitle && r.nMaxFileTitle > 0) {
    std::u16string title = path.substr(name);
    // A longer title is cut to fit, still with its null.
    size_t n = std::min<size_t>(title.size(), r.nMaxFileTitle - 1);
    title.copy(r.lpstrFileTitle, n);
    r.lpstrFileTitle[n] = u'\0';
  }
  EndDialog(dialog, IDOK);
  return true;
}

// Takes the name field in one of three ways: wildcards filter the list, a folder is entered, and
// anything else is a file to check and deliver. A failed check warns and returns with the dialog
// still open, so the user can correct the name.
void Accept(HWND dialog, FileDialog& d) {
  char16_t buffer[1024] = {};
  GetDlgItemTextW(dialog, kFileNameControl, buffer, 1024);
  std::u16string text = Slashes(buffer);
  // Text of spaces alone becomes empty here, and then nothing happens.
  text.erase(0, text.find_first_not_of(u' '));
  while (!text.empty() && text.back() == u' ') text.pop_back();
  if (text.empty()) return;
  if (text.find_first_of(u"*?") != std::u16string::npos) {
    d.typed = SplitPatterns(text);
    Fill(dialog, d);
    return;
  }
  // Relative to the folder shown: in "/a/b", typing "../c.mrk" gives "/a/c.mrk".
  std::u16string path = Normal(Joined(d.folder, text));
  // Tested before an extension is added, so typing "docs" enters a folder of that name instead of
  // naming "docs.mrk".
  if (IsFolder(path)) {
    Navigate(dialog, d, path);
    SetDlgItemTextW(dialog, kFileNameControl, u"");
    return;
  }
  const DWORD flags = d.record->Flags;
  // The extension comes before the checks, so they ask about the name that is handed back. Without
  // lpstrDefExt none is added, whatever the chosen type.
  if (d.record->lpstrDefExt && !HasExtension(FileName(path))) {
    std::u16string extension = DefaultExtension(dialog, d);
    if (!extension.empty()) path += u"." + extension;
  }
  // OFN_FILEMUSTEXIST checks the folder too, so a mistyped folder is reported as such and not as a
  // missing file.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(Parent(path))) {
    Warn(dialog, path + u"\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
    return;
  }
  const bool exists = Exists(path);
  if (!d.save && (flags & OFN_FILEMUSTEXIST) && !exists) {
    Warn(dialog, path + u"\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
    return;
  }
  // Comes before the overwrite question, so the user is not asked to replace a file that is then
  // refused.
  if (d.save && exists && (flags & OFN_NOREADONLYRETURN) && access(kernel::NativePath(path.c_str()).c_str(), W_OK) != 0) {
    Warn(dialog, path + u"\nThis file is set to read-only.\nTry again with a different file name.", MB_OK | MB_ICONWARNING);
    return;
  }
  // The question comes last in the condition, so it appears only when the file exists and the flag
  // asks for it.
  if (d.save && exists && (flags & OFN_OVERWRITEPROMPT) &&
      Warn(dialog, FileName(path) + u" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) != IDYES) {
    return;
  }
  Deliver(dialog, d, path);
}

INT_PTR FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* d = reinterpret_cast<FileDialog*>(GetPropW(dialog, u"OxuFileDialog"));
  switch (message) {
    case WM_INITDIALOG: {
      d = reinterpret_cast<FileDialog*>(lParam);
      SetPropW(dialog, u"OxuFileDialog", d);
      HWND types = GetDlgItem(dialog, kFileTypeControl);
      for (const Filter& f : d->filters) SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
      if (d->filters.empty()) SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"All files"));
      const DWORD index = d->record->nFilterIndex ? d->record->nFilterIndex - 1 : 0;
      // Falls back to the first entry when the index is out of range: with three types, an
      // nFilterIndex of 5 becomes 4 and then 0.
      SendMessageW(types, CB_SETCURSEL, index < SendMessageW(types, CB_GETCOUNT, 0, 0) ? index : 0, 0);
      // The read stops at nMaxFile, so a buffer without a null is not overrun.
      std::u16string initial = d->record->lpstrFile ? Slashes(std::u16string(d->record->lpstrFile, wcsnlen(d->record->lpstrFile, d->record->nMaxFile))) : u"";
      // The starting folder is the record's own, else the one in the initial name, else the
      // current directory, which also stands in when the choice is not a folder.
      if (d->record->lpstrInitialDir && *d->record->lpstrInitialDir) d->folder = Slashes(d->record->lpstrInitialDir);
      else if (initial.find(u'/') != std::u16string::npos) d->folder = Parent(initial);
      else d->folder = kernel::FromUtf8(fs::current_path().string());
      if (!IsFolder(d->folder)) d->folder = kernel::FromUtf8(fs::current_path().string());
      // Comes after the type is selected, because Fill takes its patterns from the selection.
      Navigate(dialog, *d, d->folder);
      SetDlgItemTextW(dialog, kFileNameControl, FileName(initial).c_str());
      SetFocus(GetDlgItem(dialog, kFileNameControl));
      // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
      // focus to its default control.
      return FALSE;
    }
    case WM_COMMAND: {
      if (!d) return FALSE;
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == IDOK && code == BN_CLICKED) {
        Accept(dialog, *d);
      } else if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dialog, IDCANCEL);
      } else if (id == kFileTypeControl && code == CBN_SELCHANGE) {
        // A new choice of type replaces patterns typed earlier, which would otherwise hide it.
        d->typed.clear();
        Fill(dialog, *d);
      } else if (id == kFileListControl && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        HWND list = GetDlgItem(dialog, kFileListControl);
        LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
        char16_t item[512] = {};
        // Texts of 512 characters or more are passed over, as the buffer holds 511 and the null.
        if (at < 0 || SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >= 512) return TRUE;
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
        std::u16string name(item);
        const bool folder = name.size() > 2 && name.front() == u'[' && name.back() == u']';
        // A single click on a folder does nothing; a double click strips the brackets and enters
        // it.
        if (folder && code == LBN_DBLCLK) {
          name = name.substr(1, name.size() - 2);
          Navigate(dialog, *d, name == u".." ? Parent(d->folder) : Joined(d->folder, name));
        } else if (!folder) {
          // The name goes through the field even on a double click, since Accept reads it from
          // there and runs the same checks as the button.
          SetDlgItemTextW(dialog, kFileNameControl, name.c_str());
          if (code == LBN_DBLCLK) Accept(dialog, *d);
        }
      }
      return TRUE;
    }
    // The property points into the stack frame of Run, so it goes with the window.
    case WM_NCDESTROY: RemovePropW(dialog, u"OxuFileDialog"); return FALSE;
    default: return FALSE;
  }
}

// The caller's title wins unless it is null or empty. Besides the button, edit and static classes,
// 0x83 is the list box and 0x85 the combo box, whose height of 80 includes the dropped list.
std::vector<uint8_t> Template(bool save, LPCWSTR title) {
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 290, 184,
                              title && *title ? title : save ? u"Save As" : u"Open")
      .Font(8, u"MS Shell Dlg")
      .Item(0x82, static_cast<DWORD>(-1), u"Look in:", WS_VISIBLE | SS_LEFT, 7, 9, 40, 8)
      .Item(0x82, kFolderControl, u"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 50, 9, 233, 8)
      .Item(0x83, kFileListControl, u"", kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 7, 22, 276, 104)
      .Item(0x82, static_cast<DWORD>(-1), u"File &name:", WS_VISIBLE | SS_LEFT, 7, 135, 50, 8)
      .Item(0x81, kFileNameControl, u"", kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 133, 160, 13)
      .Item(0x82, static_cast<DWORD>(-1), u"Files of &type:", WS_VISIBLE | SS_LEFT, 7, 153, 50, 8)
      .Item(0x85, kFileTypeControl, u"", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 151, 160, 80)
      .Item(0x80, IDOK, save ? u"&Save" : u"&Open", kTab | BS_DEFPUSHBUTTON, 230, 132, 53, 14)
      .Item(0x80, IDCANCEL, u"Cancel", kTab | BS_PUSHBUTTON, 230, 150, 53, 14)
      .Bytes();
}

// Shared by both entry points. Cancel, a buffer too small and a dialog that could not run all give
// FALSE.
BOOL Run(OPENFILENAMEW* record, bool save) {
  if (!record) {
    SetCommonDialogError(CDERR_INITIALIZATION);
    return FALSE;
  }
  FileDialog d;
  d.record = record;
  d.save = save;
  d.filters = ReadFilters(record->lpstrFilter);
  const INT_PTR result = RunCommonDialog(Template(save, record->lpstrTitle), record->hwndOwner, FileDialogProc,
                                         reinterpret_cast<LPARAM>(&d), ModalKind::FileDialog);
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace
}  // namespace oxu::win

BOOL GetOpenFileNameW(OPENFILENAMEW* record) { return oxu::win::Run(record, false); }

BOOL GetSaveFileNameW(OPENFILENAMEW* record) { return oxu::win::Run(record, true); }
