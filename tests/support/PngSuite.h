#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// The PNG test suite beside the repository (../shared/data/pngsuite from its root), or the one
// named by OXU_PNGSUITE; "" when neither is there.
inline std::string PngSuiteFolder() {
  if (const char* named = std::getenv("OXU_PNGSUITE")) return named;
  const char* fixtures = std::getenv("OXU_FIXTURES");
  const std::string root = std::string(fixtures ? fixtures : OXU_FIXTURES) + "/../..";
  const std::string suite = root + "/../shared/data/pngsuite";
  return std::filesystem::is_directory(suite) ? suite : std::string();
}

}  // namespace testsupport
