/*
 * Resolves the user's base folders from the environment and creates folder chains. UserFolder
 * takes the rule of its kind and falls back on HomeFolder, which falls back on the password
 * database; a failure travels up as an empty string. Nothing is cached, so a changed variable
 * counts from the next call.
 */
#include "platform/kernel/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kernel {

namespace {

// Stops at one character so that the root stays "/"; "/home/a//" becomes "/home/a".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string PasswordDatabaseHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a return of 0 with found null, so both are tested. The strings
  // of the entry lie in buffer, and the return copies pw_dir before buffer is freed.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr)
    return {};
  return found->pw_dir;
}

struct KindRule {
  const char* variable;
  const char* underHome;
};

KindRule RuleOf(UserFolderKind kind) {
  switch (kind) {
    case UserFolderKind::kConfig: return {"XDG_CONFIG_HOME", ".config"};
    case UserFolderKind::kState: return {"XDG_STATE_HOME", ".local/state"};
    case UserFolderKind::kCache: return {"XDG_CACHE_HOME", ".cache"};
    case UserFolderKind::kData: return {"XDG_DATA_HOME", ".local/share"};
  }
  return {"", ""};
}

}  // namespace

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  const std::string folder = home != nullptr && *home != '\0' ? std::string(home) : PasswordDatabaseHome();
  return folder.empty() ? folder : WithoutTrailingSlashes(folder);
}

std::string UserFolder(UserFolderKind kind) {
  const KindRule rule = RuleOf(kind);
  // The rules ask for an absolute path; anything else is as if the variable were not set.
  if (const char* named = std::getenv(rule.variable); named != nullptr && named[0] == '/') {
    return WithoutTrailingSlashes(named);
  }
  const std::string home = HomeFolder();
  if (home.empty()) return home;
  // A root home is dropped first, giving "/.config" and not "//.config".
  return (home == "/" ? std::string() : home) + "/" + rule.underHome;
}

bool MakeUserFolders(const std::string& path, std::string* problem) {
  const auto fail = [&](const char* why) {
    if (problem != nullptr) *problem = why;
    return false;
  };
  if (path.empty() || path[0] != '/') return fail("it is not an absolute path");
  struct stat status {};
  // Each folder from the top down: the ones there are kept, the missing ones made private.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    // "/a/b" gives "/a", then the whole path once find returns npos. A prefix ending in '/' comes
    // from a doubled or trailing slash and is skipped, as its folder was handled one step earlier.
    const std::string prefix = path.substr(0, end);
    if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return fail(errno == ENOTDIR ? "a file is in its way" : std::strerror(errno));
    }
    if (end == std::string::npos) break;
  }
  // mkdir also reports EEXIST for a plain file, so the last name is checked here; stat follows
  // links, so a link to a folder passes.
  if (::stat(path.c_str(), &status) != 0) return fail(errno == ENOTDIR ? "a file is in its way" : std::strerror(errno));
  if (!S_ISDIR(status.st_mode)) return fail("it is a file");
  return true;
}

}  // namespace kernel
