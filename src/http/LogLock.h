// The lock that serialises log writes across the modules and processes of one user: an
// open-file-description lock on "LoggerMutex" in the user's runtime folder (or a private
// folder of the user in the temporary folder, as they are when the lock is taken), waited for at
// most a given time.
#pragma once

namespace http {

class LogLock {
 public:
  explicit LogLock(int waitMilliseconds);
  ~LogLock();
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace http
