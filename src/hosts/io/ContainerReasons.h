// Why a secure container did not open, in the words every host prints. The results are those of
// opening a container (the container manager's and the document's open results share them).
#pragma once

#include <string>

namespace hostio {

// The reason for open result `result` (1 password, 2 expired, 3 damaged, 4 3D only, 5 not yet
// viewable, 6 unredacted view locked, 7 clock set back, 8 nothing to open, 9 network password);
// a missing password reads differently from a wrong one (the open password for 1, the
// redaction password for 6).
std::string ContainerOpenFailure(int result, bool passwordGiven, bool redactionPasswordGiven = false);

}  // namespace hostio
