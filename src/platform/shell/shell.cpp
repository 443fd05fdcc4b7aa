/*
 * Hands links, local files and new mails to the desktop's helper programs, which are started
 * directly with an argument vector. ShellExecuteW and OpenLink reach the opener through
 * IsAllowedLink, ShowHelp through the file checks of OpenFile. The opener is left to run on its
 * own, while SendMail waits for its program and reports the outcome. A live recorder, found
 * through a global pointer under one lock, takes help or mail requests before any check or start.
 */
#include "platform/shell/shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <string>
#include <thread>

#include "platform/kernel/utf16_path.h"

#include <unistd.h>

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

// Starts the opener with one argument; a thread of ours waits for it so that it leaves no zombie.
bool StartOpener(std::string argument) {
  // argv wants writable char pointers, which these local strings supply.
  std::string program = kOpener;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns its error as a number. Success means that the child was started; what the
  // opener later makes of its argument is not reported.
  if (posix_spawnp(&child, kOpener, nullptr, nullptr, argv, environ) != 0) return false;
  // The child's id is captured by value because this function returns before the thread is done.
  std::thread([child] {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; any other result ends it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// Starts the program with the arguments and waits for it; its exit status, or -1 when it could
// not be started or did not exit normally.
int RunAndWait(const std::vector<std::string>& arguments) {
  // The pointers borrow from `arguments`, which stays alive through the call. Its first element
  // names the program, so the list must not be empty; the extra slot is for the closing null.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // An exit with 3 gives 3; a child killed by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Guards both pointers below and the request lists of the recorders they point to.
std::mutex g_recorderLock;
HelpRecorder* g_recorder = nullptr;
MailRecorder* g_mailRecorder = nullptr;

}  // namespace

bool IsAllowedLink(std::u16string_view link) {
  static constexpr std::array<std::u16string_view, 3> kSchemes{u"http://", u"https://", u"mailto:"};
  bool allowed = false;
  // Something must follow the scheme: "mailto:" alone is refused, "mailto:a" passes.
  for (std::u16string_view scheme : kSchemes)
    if (StartsWithNoCase(link, scheme) && link.size() > scheme.size()) allowed = true;
  if (!allowed) return false;
  for (char16_t c : link)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool OpenLink(std::u16string_view link) {
  if (!IsAllowedLink(link)) return false;
  return StartOpener(kernel::ToUtf8(link));
}

bool ShowHelp(std::u16string_view file, int topic) {
  {
    // The block ends the lock before OpenFile runs. A recorder takes the request as given, without
    // the file checks, and is the one place where the topic is used.
    const std::lock_guard<std::mutex> hold(g_recorderLock);
    if (g_recorder != nullptr) {
      g_recorder->requests_.push_back({std::u16string(file), topic});
      return true;
    }
  }
  return OpenFile(file);
}

bool OpenFile(std::u16string_view file) {
  // An absolute path cannot be taken for an option or a link by the opener; a program or a
  // script is never handed to it, as the desktop may run what it is given.
  const std::string path = kernel::NativePath(std::u16string(file).c_str());
  struct stat info {};
  // The order matters: the path is known to be non-empty before path[0] is read, and stat must
  // succeed before the mode is looked at. stat follows symbolic links, so the target is judged.
  // One execute bit is enough to refuse, as with mode 0744.
  if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || ::access(path.c_str(), R_OK) != 0)
    return false;
  return StartOpener(path);
}

bool SendMail(std::u16string_view subject, std::u16string_view body, const std::vector<std::u16string>& files) {
  {
    const std::lock_guard<std::mutex> hold(g_recorderLock);
    if (g_mailRecorder != nullptr) {
      g_mailRecorder->requests_.push_back({std::u16string(subject), std::u16string(body), files});
      return g_mailRecorder->answer_;
    }
  }
  std::vector<std::string> arguments{"xdg-email", "--utf8"};
  // Option and value are separate arguments, so blanks and quotes in the text need no escaping.
  if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", kernel::ToUtf8(subject)});
  if (!body.empty()) arguments.insert(arguments.end(), {"--body", kernel::ToUtf8(body)});
  for (const std::u16string& file : files) {
    // An absolute path can never be read as an option.
    const std::string path = kernel::NativePath(file.c_str());
    // One unusable path refuses the whole mail before anything is started.
    if (path.empty() || path[0] != '/') return false;
    arguments.insert(arguments.end(), {"--attach", path});
  }
  return RunAndWait(arguments) == 0;
}

// Registers itself for ShowHelp. A second recorder would displace the first, and the end of either
// clears the pointer, hence one at a time.
HelpRecorder::HelpRecorder() {
  const std::lock_guard<std::mutex> hold(g_recorderLock);
  g_recorder = this;
}

HelpRecorder::~HelpRecorder() {
  const std::lock_guard<std::mutex> hold(g_recorderLock);
  g_recorder = nullptr;
}

// Returns a copy made under the lock, so the caller can read it while other threads go on
// recording.
std::vector<HelpRequest> HelpRecorder::Requests() const {
  const std::lock_guard<std::mutex> hold(g_recorderLock);
  return requests_;
}

// answer_ is set before the pointer is published, so a SendMail on another thread finds it ready.
MailRecorder::MailRecorder(bool answer) : answer_(answer) {
  const std::lock_guard<std::mutex> hold(g_recorderLock);
  g_mailRecorder = this;
}

MailRecorder::~MailRecorder() {
  const std::lock_guard<std::mutex> hold(g_recorderLock);
  g_mailRecorder = nullptr;
}

std::vector<MailRequest> MailRecorder::Requests() const {
  const std::lock_guard<std::mutex> hold(g_recorderLock);
  return requests_;
}

}  // namespace oxu::shell

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, int) {
  const auto answer = [](intptr_t value) { return reinterpret_cast<HINSTANCE>(value); };
  // The comparison is exact: "Open" is refused, a null verb counts as "open".
  if (verb != nullptr && std::u16string_view(verb) != u"open") return answer(SE_ERR_ACCESSDENIED);
  // Tested here as well as in OpenLink to keep the answers apart: a refused link gives 5, and a
  // false from OpenLink below can then only mean that the opener did not start, which gives 31.
  if (file == nullptr || !oxu::shell::IsAllowedLink(file)) return answer(SE_ERR_ACCESSDENIED);
  return answer(oxu::shell::OpenLink(file) ? 42 : SE_ERR_NOASSOC);
}
