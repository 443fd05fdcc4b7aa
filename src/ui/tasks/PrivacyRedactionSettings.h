// What the Redact Privacy Info dialog remembers for the control's lifetime: the kinds of
// personal data chosen, the name typed, and the three lists that refine the search (further
// names, and the e-mail addresses and telephone numbers to leave readable) with the file each
// list was last saved to or opened from. Nothing of it is written to the settings files.
#pragma once

#include "foundation/DLString.h"
#include "ui/tasks/RedactionListManagers.h"

namespace OXU {

struct PrivacyRedactionSettings {
  DLString prefix, first, middle, last, suffix;
  bool ssn = true;
  bool revealLastFour = false;
  bool phone = false;
  bool email = false;
  bool name = false;
  bool dateOfBirth = false;
  bool usePhoneExceptions = false;
  bool useEmailExceptions = false;
  bool useNamesList = false;
  RedactionListNameManager names;
  RedactionListUSPhoneManager phoneExceptions;
  RedactionListEmailManager emailExceptions;
  DLString namesFile, phoneFile, emailFile;
};

}  // namespace OXU
