// The modal "Edit Find Phrases in Script File" dialog: the find phrases of one redaction script,
// each with its search options, redaction colour and reason, one per line. It edits the script
// it holds (loaded by its caller before it runs, taken back after OK); every entity other than
// search commands and colours is kept as it was.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/DLString.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/DialogColourButton.h"
#include "ui/tasks/RedactionDialogSetup.h"
#include "ui/tasks/RedactionScriptLines.h"

namespace OXU {

class CRedactScriptEditorDlg {
 public:
  static constexpr int kTemplate = 1200;
  static constexpr int kPhrase = 1237;
  static constexpr int kAdvancedHelp = 1306;
  static constexpr int kMatchCase = 3093;
  static constexpr int kWholeWord = 2245;
  static constexpr int kRegularExpression = 3095;
  static constexpr int kColour = 1305;
  static constexpr int kReason = 1238;
  static constexpr int kLines = 1234;
  static constexpr int kAdd = 1206;
  static constexpr int kDelete = 1209;
  static constexpr int kImport = 1323;
  static constexpr int kHelp = 1208;

  using Setup = RedactionDialogSetup;

  explicit CRedactScriptEditorDlg(Setup setup) : setup_(std::move(setup)) {}

  // The script the dialog edits: the caller loads it before the run and takes it after OK.
  CRedactionScriptBuilder& GetScript() { return script_; }
  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void FillReasons();
  void UpdateStates();
  SearchTerm TermFromControls(const DLString& text) const;
  // A line from the text and the controls; its list index, or -1 when an equal one is there.
  int ListWidthOf(const DLString& text) const;
  int AddLine(const DLString& text);
  void InsertListItem(int index);
  void RemoveLine(int index);
  void WriteBackEditedLine();
  void ShowLine(int index);
  void OnSelectionChange();
  void OnAdd();
  void OnDelete();
  void OnOk();
  void OnImport();
  void SelectReason(const DLString& reason, bool addWhenAbsent);
  DLString ReasonText() const;
  DLString Phrase() const;
  int Selected() const;
  void Tell(unsigned stringId, int focus);

  Setup setup_;
  CRedactionScriptBuilder script_;
  RedactionScriptLines lines_{script_, setup_.defaultColour};
  int edited_ = -1;
  DialogColourButton colour_;
  HWND window_ = nullptr;
};

}  // namespace OXU
