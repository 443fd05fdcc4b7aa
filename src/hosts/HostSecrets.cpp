#include "hosts/HostSecrets.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace OXU {

void KeepSecretsOutOfCoreDumps() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

void WipeSecret(std::string& secret) {
  explicit_bzero(secret.data(), secret.capacity());
  secret.clear();
}

std::optional<std::string> ReadSecretFile(const std::string& path, std::string& error) {
  KeepSecretsOutOfCoreDumps();
  const bool fromInput = path == "-";
  const std::string name = fromInput ? "standard input" : path;
  const int fd = fromInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Room for the whole line up front, so that no copy of a part of it is left behind in freed
  // memory as the string grows; and read a byte at a time straight from the file, with no
  // stdio buffer that would keep a copy (and would take standard input past the line).
  std::string line;
  line.reserve(kLongestSecretLine + 1);
  int readError = 0;
  for (char c = 0; line.size() <= kLongestSecretLine;) {
    const ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) readError = errno;
    if (got <= 0 || c == '\n') break;
    line.push_back(c);
  }
  if (!fromInput) ::close(fd);
  if (readError != 0 || line.size() > kLongestSecretLine) {
    WipeSecret(line);
    error = name + ": " +
            (readError != 0 ? std::strerror(readError)
                            : "the first line is longer than " + std::to_string(kLongestSecretLine) + " bytes");
    return std::nullopt;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace OXU
