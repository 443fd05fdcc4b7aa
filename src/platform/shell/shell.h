// Opening links for the user. The one way a link leaves this system: the desktop's opener
// (xdg-open) is started directly with the link as its only argument, never through a shell, and
// only for the schemes on the allow-list (http, https, mailto). Anything else (files, programs,
// ftp, script schemes) is refused and reported to the caller, which decides what to tell. Local
// files the system itself names (its help, its legal notices) are opened by OpenFile and
// ShowHelp, which take only a readable file that is not a program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/WinTypes.h"

// ShellExecuteW's error answers (a value of 32 or less is a failure).
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;

// Opens `file` with the verb "open" (or a null verb) when it is a link of an allowed scheme:
// the answer is above 32 once the opener was started. SE_ERR_ACCESSDENIED for a refused link
// or verb, SE_ERR_NOASSOC when no opener could be started. Parameters, folder and show mode are
// accepted for the callers' sake and do not change what is started.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, int show);

namespace oxu::shell {

// Whether the link begins with "http://", "https://" or "mailto:" (without regard to case) and
// holds no control characters.
bool IsAllowedLink(std::u16string_view link);

// Starts the opener for an allowed link; false when refused or not started. The opener runs on
// its own: a thread of ours waits for it so that it leaves no zombie.
bool OpenLink(std::u16string_view link);

// Shows a local help file: at a topic, or at its start page for topic 0. The desktop has no
// viewer that opens compiled help at a topic, so the opener gets the file as a whole. Only a
// readable file with an absolute path is shown; false when refused or nothing was started.
bool ShowHelp(std::u16string_view file, int topic);

// Has the desktop open a local file, as a person opens a document: only a readable regular file
// with an absolute path that no one may run is handed to the opener; false when refused or
// nothing was started.
bool OpenFile(std::u16string_view file);

// Hands a new message to the user's mail program (xdg-email, started directly with an argument
// vector, never through a shell): subject and body as given (left out when empty), each file
// attached in order. Waits for xdg-email, which returns once the mail program has the message
// (before the program reads the files, which must therefore stay). True when xdg-email
// succeeded; false when it could not be started or reported a failure (a missing file among
// them).
bool SendMail(std::u16string_view subject, std::u16string_view body, const std::vector<std::u16string>& files);

// One help request as ShowHelp got it.
struct HelpRequest {
  std::u16string file;
  int topic = 0;
};

// While a recorder lives, help requests are recorded in it instead of being shown: what a
// test sees of the help the system would have opened. One at a time.
class HelpRecorder {
 public:
  HelpRecorder();
  ~HelpRecorder();
  HelpRecorder(const HelpRecorder&) = delete;
  HelpRecorder& operator=(const HelpRecorder&) = delete;

  std::vector<HelpRequest> Requests() const;

 private:
  friend bool ShowHelp(std::u16string_view file, int topic);
  std::vector<HelpRequest> requests_;
};

// One message as SendMail got it.
struct MailRequest {
  std::u16string subject;
  std::u16string body;
  std::vector<std::u16string> files;
};

// While a recorder lives, messages are recorded in it instead of reaching a mail program, and
// SendMail answers what the recorder was told: true as when the user sent or abandoned the
// mail, false as when the mail program failed. One at a time.
class MailRecorder {
 public:
  explicit MailRecorder(bool answer = true);
  ~MailRecorder();
  MailRecorder(const MailRecorder&) = delete;
  MailRecorder& operator=(const MailRecorder&) = delete;

  std::vector<MailRequest> Requests() const;

 private:
  friend bool SendMail(std::u16string_view subject, std::u16string_view body,
                       const std::vector<std::u16string>& files);
  bool answer_;
  std::vector<MailRequest> requests_;
};

}  // namespace oxu::shell
