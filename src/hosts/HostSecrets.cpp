#include "hosts/HostSecrets.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace OXU {

void WipeSecret(std::string& secret) {
  explicit_bzero(secret.data(), secret.capacity());
  secret.clear();
}

std::optional<std::string> ReadSecretFile(const std::string& path, std::string& error) {
  const bool fromInput = path == "-";
  const std::string name = fromInput ? "standard input" : path;
  std::FILE* file = fromInput ? stdin : std::fopen(path.c_str(), "re");
  if (file == nullptr) {
    error = name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Room for the whole line up front, so that no copy of a part of it is left behind in freed
  // memory as the string grows.
  std::string line;
  line.reserve(kLongestSecretLine + 1);
  int c = 0;
  errno = 0;
  while ((c = std::getc(file)) != EOF && c != '\n' && line.size() <= kLongestSecretLine) {
    line.push_back(static_cast<char>(c));
  }
  const int readError = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
  if (!fromInput) std::fclose(file);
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
