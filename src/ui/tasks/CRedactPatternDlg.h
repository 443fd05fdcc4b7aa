// The modal "Redact Privacy Info" dialog: personal data to redact by fixed patterns (social
// security numbers, optionally with their last four digits left visible, telephone numbers,
// e-mail addresses, dates of birth) and a person's name, with the reason and the colour. It
// searches nothing itself: Redact ends it with the script of the choices, which its caller
// runs. The choices carry over in the record its caller keeps.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/DialogColourButton.h"
#include "ui/tasks/CRedactionListItemDlg.h"
#include "ui/tasks/PrivacyRedactionSettings.h"
#include "ui/tasks/RedactionDialogSetup.h"

namespace OXU {

class CRedactPatternDlg {
 public:
  static constexpr int kTemplate = 1199;
  static constexpr int kSsn = 1210;
  static constexpr int kRevealLastFour = 1219;
  static constexpr int kPhone = 1211;
  static constexpr int kEmail = 1212;
  static constexpr int kDateOfBirth = 2335;
  static constexpr int kName = 1213;
  static constexpr int kUsePhoneExceptions = 2437;
  static constexpr int kUseEmailExceptions = 2438;
  static constexpr int kUseNamesList = 2441;
  static constexpr int kPhoneListLink = 2439;
  static constexpr int kEmailListLink = 2440;
  static constexpr int kNamesListLink = 2442;
  static constexpr int kPrefix = 1214;
  static constexpr int kFirstName = 1215;
  static constexpr int kMiddleName = 1216;
  static constexpr int kLastName = 1217;
  static constexpr int kSuffix = 1218;
  static constexpr int kColour = 1301;
  static constexpr int kReason = 1302;
  static constexpr int kHelp = 1222;

  CRedactPatternDlg(RedactionDialogSetup setup, PrivacyRedactionSettings& choices, ListFileDialogs listFiles = {})
      : setup_(std::move(setup)), choices_(choices), listFiles_(std::move(listFiles)) {}

  // IDOK once the script was built, IDCANCEL otherwise; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  CRedactionScriptBuilder& GetScript() { return script_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void UpdateControls();
  void OnRedact();
  // The list window on a copy of the link's list, which replaces the kept one on OK.
  void EditPrivacyList(int link);
  // The record as the dialog's controls show it.
  void ReadChoices(PrivacyRedactionSettings& choices) const;

  RedactionDialogSetup setup_;
  PrivacyRedactionSettings& choices_;
  ListFileDialogs listFiles_;
  DialogColourButton colour_;
  CRedactionScriptBuilder script_;
  HWND window_ = nullptr;
};

}  // namespace OXU
