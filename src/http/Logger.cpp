/*
 * Appends time-stamped UTF-16 entries to one log file that several processes may share. Log checks
 * the severity, takes a copy of the path, waits for the cross-process lock and lets WriteLine
 * open, check and extend the file, which is closed again after each entry. An empty path turns
 * logging off. Failures to write go to the warning list and not back into the log. The path has
 * its own mutex, which is not held while the file is written.
 */
#include "http/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "foundation/WarningList.h"
#include "http/LogLock.h"
#include "http/Util.h"
#include "platform/crt16/code_pages.h"
#include "platform/crt16/wide_numbers.h"
#include "platform/crt16/wide_string.h"
#include "platform/crt16/wide_time.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/user_folders.h"
#include "platform/kernel/utf16_path.h"

namespace http {
namespace {

namespace fs = std::filesystem;

// The warning text in Log names this wait as 5 seconds, so the two must change together.
constexpr int kLockWaitMilliseconds = 5000;
// The warning of an entry that could not be written (the kind of every "not written" warning).
constexpr int kWarningLogEntryNotWritten = 15;
constexpr size_t kMaxPath = 259;
// Both limits are in bytes, as they are compared with the file's size.
constexpr int kMinSizeLimit = 1000;
constexpr int kMaxSizeLimit = 50000000;

// Compares whole path components, so /tmp2/a.log does not count as inside /tmp. An empty or
// relative folder holds nothing, which also covers a temporary folder that could not be found.
bool IsInside(const fs::path& path, const fs::path& folder) {
  if (folder.empty() || !folder.is_absolute()) return false;
  const fs::path base = folder.lexically_normal();
  auto p = path.begin();
  for (auto f = base.begin(); f != base.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing separator of a folder
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// Logs go only below the user's home or the temporary folder, by a plain path.
bool IsAllowedLogPath(const std::u16string& path) {
  // Normalised as text only, without looking at the disk, so the file need not exist yet.
  const fs::path native = fs::path(kernel::NativePath(path.c_str())).lexically_normal();
  // A path that ends in a separator names no file and is refused.
  if (!native.is_absolute() || !native.has_filename()) return false;
  for (const auto& part : native) {
    if (part == "..") return false;
  }
  char16_t temp[MAX_PATH];
  // GetTempPathW returns 0 on failure and the needed size when the buffer is too small; both leave
  // the folder empty.
  const DWORD length = GetTempPathW(MAX_PATH, temp);
  const fs::path tempFolder = length > 0 && length < MAX_PATH ? kernel::NativePath(temp) : std::string();
  return IsInside(native, tempFolder) || IsInside(native, kernel::HomeFolder());
}

// The folder part of the path, with its trailing separator.
std::u16string FolderOf(const std::u16string& path) {
  const size_t last = path.find_last_of(u"\\/");
  return last == std::u16string::npos ? std::u16string() : path.substr(0, last + 1);
}

bool IsPlainFolder(const std::u16string& folder) {
  struct stat status {};
  // Trailing separators have to go, because lstat would follow a link whose name ends in one and
  // report its target.
  std::string native = kernel::NativePath(folder.c_str());
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return ::lstat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::u16string TimeText() {
  const time_t now = std::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  char16_t buffer[256];
  // The result is 0 when the text does not fit, and the entry then carries no time.
  const size_t length = wcsftime(buffer, 256, u"%c ", &local);
  return std::u16string(buffer, length);
}

void AppendUtf16Le(std::string& bytes, const std::u16string& text) {
  for (const char16_t c : text) {
    // Low byte first whatever the machine's own order, to match the mark at the start of the file:
    // U+20AC becomes AC 20.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A single write may take only part of the bytes, so the rest is offered again from where it
    // stopped.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// An entry that cannot be written is not lost without a word: the warning list names the log
// and the reason, never the entry's text.
void ReportEntryNotWritten(const std::u16string& path, const char16_t* reason) {
  const std::u16string message = u"A log entry was not written to '" + path + u"': " + reason;
  GetWarningList().AddWarning(kWarningLogEntryNotWritten, OXU::DLString(message.c_str()));
}

// _wtoi's reading of a parameter value.
int ReadNumber(const std::u16string& value) { return _wtoi(value.c_str()); }

}  // namespace

Logger& Logger::GetInstance() {
  static Logger logger;
  return logger;
}

std::u16string Logger::GetLogFilePath() const {
  std::lock_guard<std::mutex> guard(pathMutex_);
  return path_;
}

void Logger::Log(int severity, const std::u16string& text, bool blankLine) {
  if (!Wants(severity)) return;
  const std::u16string path = GetLogFilePath();
  if (path.empty()) return;  // logging is off
  // Held from before the size check until the entry is written. Otherwise another process could
  // append between the check and the truncation and lose its entry.
  LogLock lock(kLockWaitMilliseconds);
  if (!lock.Held()) {
    ReportEntryNotWritten(path, u"the log's lock could not be had within 5 seconds");
    return;
  }
  if (!WriteLine(path, text, blankLine)) ReportEntryNotWritten(path, u"the file could not be written");
}

void Logger::LogBytes(const std::string& bytes) {
  if (!Wants(kTrace) || bytes.empty()) return;
  // The first call only measures; the second fills a string of that length. If the conversion
  // fails, the entry is logged with empty text.
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string text(static_cast<size_t>(length > 0 ? length : 0), u'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
  }
  Log(kTrace, text);
}

bool Logger::WriteLine(const std::u16string& path, const std::u16string& text, bool blankLine) {
  // O_NOFOLLOW refuses a link in place of the log file, and a newly created file is open to its
  // owner only.
  const int fd = ::open(kernel::NativePath(path.c_str()).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                        0600);
  if (fd < 0) return false;
  struct stat status {};
  std::string entry;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  // A full log is emptied, not renamed or kept. The size is checked before the entry is added, so
  // a file can pass the limit by one entry: with a limit of 1000, a file of 998 bytes still grows,
  // and the next entry empties it.
  if (status.st_size >= GetSizeLimit()) {
    if (::ftruncate(fd, 0) != 0) {
      ::close(fd);
      return false;
    }
    // The UTF-16 little-endian byte order mark, written only at the start of an empty file.
    entry = "\xFF\xFE";
  } else if (status.st_size == 0) {
    entry = "\xFF\xFE";
  }
  AppendUtf16Le(entry, (blankLine ? u"\r\n\r\n" : u"\t") + TimeText() + text + u"\r\n");
  const bool written = WriteAll(fd, entry);
  ::close(fd);
  return written;
}

void Logger::SetLogFilePath(const std::u16string& path) {
  const Util::Expansion expansion = Util::ExpandEnvironmentVariable(path);
  const std::u16string& wanted = expansion.expanded ? expansion.text : path;
  const std::u16string folder = FolderOf(wanted);
  // The order matters: the path is judged before any folder is created, and the folder can be
  // tested only once it exists. On failure the earlier path stays in use.
  if (!IsAllowedLogPath(wanted) || !Util::MakeDirectories(folder) || !IsPlainFolder(folder)) {
    Log(kError, u"Unable to set log file path to '" + wanted + u"'");
    return;
  }
  if (_wcsicmp(wanted.c_str(), GetLogFilePath().c_str()) == 0) return;
  // Logged while the old path is still set, so the old file tells where the log went on. It must
  // also come before the lock below, since Log takes pathMutex_ itself and would block for good.
  Log(kInformation, u"Changing log file path to '" + wanted + u"'");
  std::lock_guard<std::mutex> guard(pathMutex_);
  path_ = wanted.substr(0, kMaxPath);
}

void ApplyLoggingParameters(const std::map<std::u16string, std::u16string>& params) {
  Logger& logger = Logger::GetInstance();
  const auto value = [&params](const char16_t* name) {
    const auto found = params.find(name);
    return found == params.end() ? std::u16string() : found->second;
  };
  // The path comes first, so messages about its change are judged by the level in force before
  // this call.
  if (const std::u16string file = value(u"clientlogfile"); !file.empty()) logger.SetLogFilePath(file);
  if (const std::u16string level = value(u"clientlogging"); !level.empty()) {
    const int number = ReadNumber(level);
    // Levels run from 0 to 5: 9 or -1 gives the default, while text without a number reads as 0
    // and is taken as level 0.
    logger.SetLevel(number < 0 || number > 5 ? Logger::kDefaultLevel : number);
  }
  if (const std::u16string limit = value(u"clientlogfilelength"); !limit.empty()) {
    const int number = ReadNumber(limit);
    // Held to the allowed range: 20 becomes 1000 and 99999999 becomes 50000000. Text without a
    // number reads as 0 and so gives the minimum.
    logger.SetSizeLimit(number < kMinSizeLimit ? kMinSizeLimit : number > kMaxSizeLimit ? kMaxSizeLimit : number);
  }
}

}  // namespace http
