// The modal "Find & Redact From/To" dialog: a start text and an end text (each with its
// history), whether the end text is redacted too, match case, the reason and the colour.
// Redact redacts everything from each occurrence of the start text up to the following end
// text through the control and reports how many; Enter in any of its edits does the same.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/DialogColourButton.h"
#include "ui/tasks/EnterKeyEdit.h"
#include "ui/tasks/IFindAndRedactOwner.h"
#include "ui/tasks/RedactionDialogSetup.h"

namespace OXU {

class CFindAndRedactFromToDlg {
 public:
  static constexpr int kTemplate = 2525;
  static constexpr int kFrom = 2523;
  static constexpr int kTo = 2524;
  static constexpr int kSearchHelp = 1325;
  static constexpr int kMatchCase = 3093;
  static constexpr int kIncludeEnd = 2335;
  static constexpr int kColour = 1326;
  static constexpr int kReason = 782;
  static constexpr int kRedact = 922;
  static constexpr int kClose = 8;
  static constexpr int kHelp = 780;

  CFindAndRedactFromToDlg(RedactionDialogSetup setup, IFindAndRedactOwner& owner)
      : setup_(std::move(setup)), owner_(owner) {}

  intptr_t DoModal(HWND parent);

  // The search of the range: the two texts joined by "\^" (the end text included) or "\~".
  static DLString RangeSearchText(const DLString& from, const DLString& to, bool includeEnd);
  // Whether a text begins with a search kind that a range search does not read as one.
  static bool StartsWithSearchPrefix(const DLString& text);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void UpdateRedactButton();
  void OnEnter();
  void OnRedact();

  RedactionDialogSetup setup_;
  IFindAndRedactOwner& owner_;
  DialogColourButton colour_;
  EnterKeyEdit fromEdit_;
  EnterKeyEdit toEdit_;
  EnterKeyEdit reasonEdit_;
  HWND window_ = nullptr;
};

}  // namespace OXU
