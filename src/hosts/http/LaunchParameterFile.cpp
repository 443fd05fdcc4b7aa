#include "hosts/http/LaunchParameterFile.h"

#include <cctype>
#include <fstream>
#include <string>

#include "hosts/io/FormatReasons.h"
#include "http/UrlEncoding.h"
#include "platform/kernel/program_input.h"

namespace hostio {

bool ReadLaunchParameterFile(const char* program, const char* path, http::LaunchParameters& params) {
  if (!kernel::CheckInput(program, path)) return false;
  if (!kernel::HasTextHead(path)) {
    kernel::Refuse(program, path, NotAReadFormat(program, "name=value lines"));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    kernel::Refuse(program, path, "cannot be read");
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    std::string name = line.substr(0, equals);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    params[http::FromUtf8(name)] = http::FromUtf8(line.substr(equals + 1));
  }
  return true;
}

}  // namespace hostio
