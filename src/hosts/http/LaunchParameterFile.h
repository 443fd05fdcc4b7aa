// The launch parameters of the HTTP hosts from a file of name=value lines, names lower-cased as
// the plug-in keeps them.
#pragma once

#include "http/HttpManager.h"

namespace hostio {

// False, with the refusal printed ("PROGRAM: PATH: REASON"), when the file cannot be read as
// such lines.
bool ReadLaunchParameterFile(const char* program, const char* path, http::LaunchParameters& params);

}  // namespace hostio
