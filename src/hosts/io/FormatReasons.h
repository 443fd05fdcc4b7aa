// The hosts' reasons for refusing a file that is there and readable: it is not of a format the
// host reads, its loader is not installed, its reader refused it or could not make sense of it,
// or its password is wrong. Printed through kernel::Refuse, in the same words in every host.
#pragma once

#include <string>

namespace hostio {

// "not a format READER reads (it reads FORMATS)", where the reader is "this system" for
// documents, or the program that reads one kind of file.
std::string NotAReadFormat(const std::string& reader, const std::string& formatsRead);
std::string NoLoaderInstalled(const std::string& format, const std::string& library);
// A file of the right kind that its reader refused (past a bound) or could not make sense of; the
// warnings printed after the line say which.
std::string DamagedOrRefused(const std::string& kind);
inline constexpr const char* kWrongPassword = "wrong password";

}  // namespace hostio
