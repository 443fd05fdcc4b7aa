#include "platform/shell/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <string>
#include <thread>

#include "platform/kernel/utf16_path.h"

extern char** environ;

namespace oxu::shell {
namespace {

constexpr const char* kOpener = "xdg-open";

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsAllowedLink(std::u16string_view link) {
  static constexpr std::array<std::u16string_view, 3> kSchemes{u"http://", u"https://", u"mailto:"};
  bool allowed = false;
  for (std::u16string_view scheme : kSchemes)
    if (StartsWithNoCase(link, scheme) && link.size() > scheme.size()) allowed = true;
  if (!allowed) return false;
  for (char16_t c : link)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool OpenLink(std::u16string_view link) {
  if (!IsAllowedLink(link)) return false;
  std::string argument = kernel::ToUtf8(link);
  std::string program = kOpener;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, kOpener, nullptr, nullptr, argv, environ) != 0) return false;
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace oxu::shell

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, int) {
  const auto answer = [](intptr_t value) { return reinterpret_cast<HINSTANCE>(value); };
  if (verb != nullptr && std::u16string_view(verb) != u"open") return answer(SE_ERR_ACCESSDENIED);
  if (file == nullptr || !oxu::shell::IsAllowedLink(file)) return answer(SE_ERR_ACCESSDENIED);
  return answer(oxu::shell::OpenLink(file) ? 42 : SE_ERR_NOASSOC);
}
