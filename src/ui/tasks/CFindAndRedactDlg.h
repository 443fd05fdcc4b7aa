// The modal "Find & Redact" dialog: one search text (with its history, match case, whole word
// and regular expression), the reason and the colour; Redact redacts every match through the
// control and reports how many, and the dialog stays for the next search. The check boxes carry
// over to the next dialog of the process; the texts and reasons used go to the redaction options.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/DialogColourButton.h"
#include "ui/tasks/EnterKeyEdit.h"
#include "ui/tasks/IFindAndRedactOwner.h"
#include "ui/tasks/RedactionDialogSetup.h"

namespace OXU {

class CFindAndRedactDlg {
 public:
  static constexpr int kTemplate = 343;
  static constexpr int kSearch = 781;
  static constexpr int kSearchHelp = 1325;
  static constexpr int kMatchCase = 3093;
  static constexpr int kWholeWord = 2245;
  static constexpr int kRegex = 3095;
  static constexpr int kColour = 1326;
  static constexpr int kReason = 782;
  static constexpr int kRedact = 922;
  static constexpr int kClose = 8;
  static constexpr int kHelp = 780;

  CFindAndRedactDlg(RedactionDialogSetup setup, IFindAndRedactOwner& owner)
      : setup_(std::move(setup)), owner_(owner) {}

  // IDOK, IDCANCEL or kClose; -1 when the results message closed it or it could not be made.
  intptr_t DoModal(HWND parent);

  // What a search of the text redacts: with "Regular expression" the text is a regular
  // expression (one that names its own options is taken as it is); whole word only for plain
  // words.
  struct Search {
    DLString text;
    bool wholeWord = false;
  };
  static Search SearchFor(const DLString& typed, bool regex, bool wholeWord);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void Refresh();
  void OnRedact();
  DLString SearchText() const;
  void AddSearchHistory(const DLString& text);
  void SaveOptions(const DLString& typed);

  RedactionDialogSetup setup_;
  IFindAndRedactOwner& owner_;
  DialogColourButton colour_;
  // The box's entries, in order.
  std::vector<DLString> history_;
  EnterKeyEdit searchEdit_;
  EnterKeyEdit reasonEdit_;
  HWND window_ = nullptr;
};

}  // namespace OXU
