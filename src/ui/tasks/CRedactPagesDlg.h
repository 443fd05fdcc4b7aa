// The modal "Redact Page(s)" dialog: whole pages to redact (all of them, all but an excluded
// range, the current one, or a typed range), with the reason and the colour of the redactions.
// It redacts nothing itself: Redact ends it only once it built a script of a colour and a page
// redaction, which its caller runs.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/DialogColourButton.h"
#include "ui/tasks/RedactionDialogSetup.h"

namespace OXU {

class CRedactPagesDlg {
 public:
  static constexpr int kTemplate = 2432;
  static constexpr int kAllPages = 2421;
  static constexpr int kExclude = 3574;
  static constexpr int kExcludedPages = 3575;
  static constexpr int kCurrentPage = 2423;
  static constexpr int kDesignatedPages = 2431;
  static constexpr int kPages = 2434;
  static constexpr int kReason = 2435;
  static constexpr int kColour = 2436;
  static constexpr int kHelp = 2420;
  // The longest page text read from either field.
  static constexpr int kMaxPageText = 255;

  // `pageCount` pages (1 without a document), `currentPage` shown (from 0).
  CRedactPagesDlg(RedactionDialogSetup setup, int pageCount, int currentPage)
      : setup_(std::move(setup)), pageCount_(pageCount > 0 ? pageCount : 1), currentPage_(currentPage) {}

  // IDOK once a script was built, IDCANCEL for Close; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  CRedactionScriptBuilder& GetScript() { return script_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void UpdateControls();
  void OnRedact();
  // The colour and the page redaction; false, with the field in error emptied and focused,
  // when a typed page text is refused.
  bool BuildScript(const DLString& reason);
  // The page text the choice names; false when the typed text is refused.
  bool PageText(DLString& pages);
  void ReportInvalidRange(int field);

  RedactionDialogSetup setup_;
  int pageCount_;
  int currentPage_;
  DialogColourButton colour_;
  CRedactionScriptBuilder script_;
  HWND window_ = nullptr;
};

}  // namespace OXU
