// What a python3 program prints about a written PDF file when run with pikepdf (an independent
// reader), with the file opened as `pdf`. Empty program: "" when pikepdf can run.
#pragma once

#include <string>

#include "support/CommandOutput.h"

namespace pdftest {

inline bool PikepdfAvailable() {
  return testsupport::CommandOutput("/usr/bin/python3 -c 'import pikepdf' 2>&1").empty();
}

inline std::string Pikepdf(const std::string& path, const std::string& program) {
  return testsupport::CommandOutput("/usr/bin/python3 -c \"import pikepdf,sys\npdf = pikepdf.open(sys.argv[1])\n" +
                                    program + "\" '" + path + "' 2>&1");
}

}  // namespace pdftest
