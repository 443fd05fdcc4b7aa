/*
 * Keeps one decimal number of seconds in a text file: Save writes it with a line end and Load
 * takes it back, turning what it cannot use into 0.
 */
#include "displaylist/document/SCFLastSeenStore.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/user_folders.h"

namespace OXU {

std::filesystem::path CSCFLastSeenFile::DefaultPath() {
  const std::string folder = kernel::UserFolder(kernel::UserFolderKind::kState);
  if (folder.empty()) return {};
  return std::filesystem::path(folder) / "oxu" / "csf-last-seen";
}

int64_t CSCFLastSeenFile::Load() {
  std::ifstream in(path_);
  std::string text;
  if (!in || !std::getline(in, text)) return 0;
  char* end = nullptr;
  const long long seconds = std::strtoll(text.c_str(), &end, 10);
  // The whole line must be a positive number: "1700000000" is taken, while "", "12x" and "-5" give
  // 0, the same as nothing seen yet.
  return end != text.c_str() && *end == '\0' && seconds > 0 ? seconds : 0;
}

void CSCFLastSeenFile::Save(int64_t seconds) {
  // An empty path, as DefaultPath gives without a state folder, turns saving off.
  if (path_.empty()) return;
  std::error_code error;
  const std::filesystem::path folder = path_.parent_path();
  if (!std::filesystem::exists(folder, error)) {
    std::filesystem::create_directories(folder, error);
    chmod(folder.c_str(), 0700);
  }
  const std::u16string target = path_.u16string();
  kernel::AtomicFileWriter writer(target.c_str());
  const std::string text = std::to_string(seconds) + "\n";
  if (writer.IsOpen() && writer.Write(text.data(), text.size())) writer.Commit();
}

}  // namespace OXU
