#include "hosts/io/ContainerReasons.h"

#include "hosts/io/FormatReasons.h"
#include "platform/kernel/program_input.h"

namespace hostio {

std::string ContainerOpenFailure(int result, bool passwordGiven, bool redactionPasswordGiven) {
  switch (result) {
    case 1:
      return passwordGiven ? kWrongPassword : "needs its open password (--password-file PATH)";
    case 2:
      return "has expired";
    case 3:
      return "is damaged, was altered, or is of a later container format";
    case 4:
      return "holds 3D content only, which this system does not show";
    case 5:
      return "cannot be viewed yet: its start date lies ahead";
    case 6:
      return redactionPasswordGiven ? "wrong redaction password"
                                    : "its unredacted view needs the redaction password (--redaction-password-file PATH)";
    case 7:
      return "cannot be checked: the clock was set back, or no time server answered";
    case 8:
      return "holds nothing to open";
    case 9:
      return "needs its network password, or the one given is wrong";
    default:
      return "was not opened (open result " + std::to_string(result) + ")";
  }
}

}  // namespace hostio
