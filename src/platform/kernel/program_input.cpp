/*
 * Judges whether a path can serve as a program's input, an empty string meaning that nothing is
 * wrong. The path is examined with stat first, which lets a folder in a file's place, or the
 * reverse, have its own wording, and is then really opened and closed again. The two Check
 * functions record the path for the exception guard before they test it, then print any refusal.
 */
#include "platform/kernel/program_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/kernel/program_guard.h"

namespace kernel {
namespace {

// Why a path that stat or open refused cannot be reached, by its errno.
std::string Unreachable(int error, const char* missing) {
  switch (error) {
    case ENOENT:
      return missing;
    case ENOTDIR:
      return std::string(missing) + " (a part of its path is a file, not a folder)";
    case EACCES:
    case EPERM:
      return "cannot be read: no permission";
    case ENAMETOOLONG:
      return "its name is too long";
    case ELOOP:
      return "its path loops through links";
    default:
      return std::string("cannot be read: ") + std::strerror(error);
  }
}

// Whether the process may open the path for reading: a mode check alone misses root's rights
// and access lists.
std::string OpenProblem(const std::string& path, int flags) {
  // O_NONBLOCK keeps a pipe without a writer from holding up the open, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags);
  if (fd < 0) return Unreachable(errno, "no such file");
  ::close(fd);
  return std::string();
}

}  // namespace

std::string InputProblem(const std::string& path) {
  if (path.empty()) return "no file named";
  struct stat info {};
  // stat follows links, so a link whose target is gone is reported as missing.
  if (::stat(path.c_str(), &info) != 0) return Unreachable(errno, "no such file");
  if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
  const std::string problem = OpenProblem(path, 0);
  if (!problem.empty()) return problem;
  // Only a regular file's size tells that it is empty: pipes and devices commonly show 0 while
  // they have data to give.
  if (S_ISREG(info.st_mode) && info.st_size == 0) return "is empty (0 bytes)";
  return std::string();
}

std::string FolderProblem(const std::string& path) {
  if (path.empty()) return "no folder named";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Unreachable(errno, "no such folder");
  if (!S_ISDIR(info.st_mode)) return "is a file, not a folder";
  // O_DIRECTORY makes the open itself fail if the path has stopped being a folder since stat.
  return OpenProblem(path, O_DIRECTORY);
}

bool ParseBoundedNumber(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Refuses text without digits and text with a tail, such as "12px", where end stops at the 'p'.
  // A number too large for long comes back as the nearest limit of long, which the range test
  // refuses where long is wider than int. out is left untouched on failure.
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

bool HasTextHead(const std::string& path) {
  char head[4096];
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const size_t count = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  // Only the bytes actually read are searched, the rest of head being uninitialised. An empty file
  // therefore counts as text, while one that cannot be opened does not.
  return std::memchr(head, '\0', count) == nullptr;
}

void Refuse(const char* program, const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "%s: %s: %s\n", program, path.c_str(), reason.c_str());
}

bool CheckInput(const char* program, const std::string& path) {
  SetFileAtWork(path);
  const std::string problem = InputProblem(path);
  if (!problem.empty()) Refuse(program, path, problem);
  return problem.empty();
}

bool CheckFolder(const char* program, const std::string& path) {
  SetFileAtWork(path);
  const std::string problem = FolderProblem(path);
  if (!problem.empty()) Refuse(program, path, problem);
  return problem.empty();
}

}  // namespace kernel
