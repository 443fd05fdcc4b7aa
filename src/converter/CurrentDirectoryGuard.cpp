/*
 * Saves the working directory, enters the folder and later returns; filesystem failures land in a
 * discarded error code instead of being thrown.
 */
#include "converter/CurrentDirectoryGuard.h"

#include <system_error>

namespace Pagewright {

CurrentDirectoryGuard::CurrentDirectoryGuard(const std::filesystem::path& folder) {
  std::error_code error;
  saved_ = std::filesystem::current_path(error);
  if (!folder.empty()) std::filesystem::current_path(folder, error);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  std::error_code error;
  // Empty when the current directory could not be read: there is nowhere to return to.
  if (!saved_.empty()) std::filesystem::current_path(saved_, error);
}

}  // namespace Pagewright
