// The editors of one privacy list entry: a name in five parts, an e-mail address to leave
// readable, a US telephone number to leave readable. Each edits the entry it is given only
// when it ends with OK.
#pragma once

#include "platform/win/WinTypes.h"
#include "ui/tasks/RedactionListItems.h"

namespace OXU {

struct RedactionListEditor {
  static constexpr int kNameTemplate = 483;
  static constexpr int kPrefix = 2445;
  static constexpr int kFirstName = 2446;
  static constexpr int kMiddleName = 2447;
  static constexpr int kLastName = 2448;
  static constexpr int kSuffix = 2449;

  static constexpr int kEmailTemplate = 484;
  static constexpr int kAddress = 2452;

  static constexpr int kPhoneTemplate = 485;
  static constexpr int kAreaCode = 2453;
  static constexpr int kExchange = 2454;
  static constexpr int kLineNumber = 2455;
};

// True when the user confirmed; the entry is then changed.
bool EditNameItem(HWND owner, RedactionListNameItem& item);
bool EditEmailItem(HWND owner, RedactionListEmailItem& item);
bool EditUSPhoneItem(HWND owner, RedactionListUSPhoneNumberItem& item);

// The address the e-mail editor accepts: text before an "@", and after it a "." with text on
// both sides (only the first "@" and the first "." after it count).
bool IsAcceptableEmailAddress(const DLString& address);

}  // namespace OXU
