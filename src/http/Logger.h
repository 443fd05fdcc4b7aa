// The module's diagnostic log: UTF-16LE text with one byte order mark, one entry a line with
// the local time, started again from empty at its size limit. Writers of every module and
// process of the user take turns through one lock file; an entry that cannot have the lock
// within 5 seconds, or cannot be written, is dropped with a warning on the process's warning
// list that names the log and the reason. Nothing is written until a path is set.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace http {

// Severities of entries.
enum LogSeverity : int { kTrace = 1, kInformation = 2, kWarning = 3, kError = 4 };

class Logger {
 public:
  static constexpr int kDefaultLevel = 4;
  static constexpr int kDefaultSizeLimit = 2000000;

  static Logger& GetInstance();
  Logger() = default;
  virtual ~Logger() = default;
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // An entry of this severity is written: the level is at most the severity.
  bool Wants(int severity) const { return level_.load() <= severity; }
  // Writes the entry when its severity passes the level.
  void Log(int severity, const std::u16string& text, bool blankLine = false);
  // Bytes (a response body) as text of the system's code page, at trace level; nothing when empty.
  void LogBytes(const std::string& bytes);
  // Takes the path when its folder exists or can be made inside the user's home or the
  // temporary folder; else logs why and keeps the old one.
  void SetLogFilePath(const std::u16string& path);

  std::u16string GetLogFilePath() const;
  int GetLevel() const { return level_.load(); }
  void SetLevel(int level) { level_ = level; }
  int GetSizeLimit() const { return sizeLimit_.load(); }
  void SetSizeLimit(int bytes) { sizeLimit_ = bytes; }

 private:
  // True when the entry went into the file at `path`.
  bool WriteLine(const std::u16string& path, const std::u16string& text, bool blankLine);

  std::atomic<int> level_{kDefaultLevel};
  std::atomic<int> sizeLimit_{kDefaultSizeLimit};
  mutable std::mutex pathMutex_;
  std::u16string path_;
};

// "clientlogfile", "clientlogging" and "clientlogfilelength" of the launch parameters into the
// module's logger; absent or empty ones change nothing.
void ApplyLoggingParameters(const std::map<std::u16string, std::u16string>& params);

}  // namespace http
