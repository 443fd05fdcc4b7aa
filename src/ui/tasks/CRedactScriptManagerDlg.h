// The modal "Redact Using Scripts" dialog: the redaction scripts the user knows, checked to be
// run; scripts are added from files, written new or modified in the script editor, and taken
// off the list (never deleted). Redact ends it with the checked scripts, each of which passed
// its check, in list order; the list and the checked scripts are kept in the redaction options.
#pragma once

#include <functional>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/tasks/RedactionDialogSetup.h"

namespace OXU {

// What the dialog asks of the control.
struct ScriptManagerServices {
  // The known scripts (seeded from the scripts folder while none is known), and storing them.
  std::function<std::vector<DLString>()> list;
  std::function<void(const std::vector<DLString>&)> store;
  // The script's check, its errors shown to the user; true when it may run.
  std::function<bool(const DLString& path)> check;
  // A script file to open or to save to; false when the user cancelled.
  std::function<bool(DLString& path, bool open, HWND owner)> browse;
  // The host lets the user change the list and the scripts: without it Add..., New...,
  // Modify... and Remove... are hidden and only the known scripts can be checked and run.
  bool editable = true;
};

class CRedactScriptManagerDlg {
 public:
  static constexpr int kTemplate = 2201;
  static constexpr int kScripts = 2202;
  static constexpr int kAdd = 2205;
  static constexpr int kRemove = 2236;
  static constexpr int kModify = 2203;
  static constexpr int kNew = 2235;
  static constexpr int kHelp = 2237;

  CRedactScriptManagerDlg(RedactionDialogSetup setup, ScriptManagerServices services)
      : setup_(std::move(setup)), services_(std::move(services)) {}

  // IDOK with the result filled, IDCANCEL otherwise.
  intptr_t DoModal(HWND parent);
  // The scripts to run, in list order.
  const std::vector<DLString>& GetResult() const { return result_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id);
  void InsertItem(int index, bool select, bool check);
  // The column is made wide enough for the item's name, with room for its check box.
  void WidenColumnFor(int index);
  // Only the list is shown, reaching as far right as the buttons did.
  void HideEditingButtons();
  bool IsChecked(int index) const;
  int Selected() const;
  void SelectOnly(int index);
  void UpdateButtons();
  void OnAdd();
  void OnNew();
  void OnModify();
  void OnRemove();
  void OnRedact();
  void Append(const DLString& path);

  RedactionDialogSetup setup_;
  ScriptManagerServices services_;
  std::vector<DLString> paths_;
  std::vector<DLString> result_;
  // What New... wrote in the editor so far, kept when its file dialog is cancelled.
  DLString newScript_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  // Room beside a name: 16 pixels until the list's check boxes are known, then their width.
  int margin_ = 16;
};

}  // namespace OXU
