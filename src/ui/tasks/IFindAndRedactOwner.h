// What the Find & Redact dialogs ask of the control: the search that redacts every match (run
// under the status dialog when pages must load for it first), the results message, the default
// colour of new redactions, and whether to go on with From/To texts that read as search kinds.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class IFindAndRedactOwner {
 public:
  // What the results message answers when messages are not shown: the dialog then closes.
  static constexpr int kResultsSuppressed = 32;

  virtual ~IFindAndRedactOwner() = default;
  // The number of redactions made.
  virtual int FindAndRedactText(const DLString& text, const DLString& reason, bool matchCase, bool wholeWord) = 0;
  virtual int ShowResultMessage(int created, int removed) = 0;
  // COLORREF.
  virtual void SetNewRedactionColour(uint32_t colour) = 0;
  virtual bool ConfirmFromToPrefixes() = 0;
};

}  // namespace OXU
