// A private print spooler for one test: cupsd with its configuration, socket, spool and logs in
// the test's folder (as root, in a folder of its own; see SpoolerFolder), started and stopped by its process number, and one queue that writes each
// job as a PDF file into the folder. The queue uses the PDF printer driver's description (its
// papers) with a file: device and the standard PDF filter: the driver's own backend must run as
// root and writes where the system-wide configuration says, which a test cannot point at its
// folder. CUPS_SERVER names the spooler while it runs. Readiness and finished jobs are read from
// the spooler's log as it writes it, never waited for by sleeping.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/XServer.h"

namespace testsupport {

inline constexpr char kSpoolerDriver[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// The reason a spooler cannot be started here; empty when it can.
inline std::string MissingSpooler() {
  if (::access("/usr/sbin/cupsd", X_OK) != 0) return "cupsd is missing (Debian package cups-daemon)";
  if (::access("/usr/sbin/lpadmin", X_OK) != 0) return "lpadmin is missing (Debian package cups-client)";
  if (::access(kSpoolerDriver, R_OK) != 0) return "the PDF printer driver is missing (printer-driver-cups-pdf)";
  if (::access("/usr/lib/cups/filter/pdftopdf", X_OK) != 0) return "pdftopdf is missing (cups-filters)";
  return {};
}

// Skips the test without a spooler; in CI, where everything is installed, fails it instead.
#define OXU_NEED_SPOOLER()                                          \
  do {                                                              \
    const std::string missing = testsupport::MissingSpooler();      \
    if (!missing.empty()) {                                         \
      if (std::getenv("CI")) FAIL() << missing;                     \
      GTEST_SKIP() << missing;                                      \
    }                                                               \
  } while (0)

class PrivateSpooler {
 public:
  // Starts the spooler in `folder` with the queue `queue` (the default destination).
  explicit PrivateSpooler(const std::filesystem::path& folder, const std::string& queue = "Office")
      : folder_(SpoolerFolder(folder) / "spooler"), queue_(queue) {
    problem_ = MissingSpooler();
    if (problem_.empty()) Start();
  }
  ~PrivateSpooler() {
    Stop();
    if (reader_.joinable()) reader_.join();
    if (::geteuid() == 0) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_.parent_path(), ignored);
    }
  }
  PrivateSpooler(const PrivateSpooler&) = delete;
  PrivateSpooler& operator=(const PrivateSpooler&) = delete;

  bool Running() const { return problem_.empty() && pid_ > 0; }
  const std::string& Problem() const { return problem_; }
  const std::string& Queue() const { return queue_; }
  std::string Socket() const { return (folder_ / "cups.sock").string(); }
  // Where the queue writes the document of its last job.
  std::string Output() const { return (folder_ / (queue_ + ".pdf")).string(); }

  // Adds a queue of another driver description (its text); its jobs are written beside the
  // first queue's, named after it. False when the spooler refuses it.
  bool AddQueue(const std::string& name, const std::string& description) {
    const std::string ppd = (folder_ / (name + ".ppd")).string();
    std::ofstream(ppd, std::ios::binary) << description;
    return Run({"/usr/sbin/lpadmin", "-p", name, "-E", "-v", "file://" + (folder_ / (name + ".pdf")).string(), "-P", ppd});
  }

  // Ends the spooler (SIGTERM, then waits for it); the queue's jobs end with it.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Waits until the spooler's log has a line containing `text`, for at most `milliseconds`.
  bool WaitForLog(const std::string& text, int milliseconds = kPatienceSeconds * 1000) {
    std::unique_lock hold(lock_);
    return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] {
      for (const std::string& line : log_)
        if (line.find(text) != std::string::npos) return true;
      return ended_;
    }) && HasLine(text);
  }
  // Waits until the spooler has written job `id`.
  bool WaitForJob(int id, int milliseconds = kPatienceSeconds * 1000) {
    return WaitForLog("[Job " + std::to_string(id) + "] Job completed.", milliseconds);
  }
  std::string Log() {
    std::lock_guard hold(lock_);
    std::string all;
    for (const std::string& line : log_) all += line + "\n";
    return all;
  }

 private:
  // As root the spooler's filters run as its unprivileged user, who must reach the spool: the
  // folders above a test's folder may not let it, so the spooler gets a folder of its own in
  // the system's temporary folder, removed with it.
  static std::filesystem::path SpoolerFolder(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return folder;
    std::string pattern = "/tmp/oxu-spooler-XXXXXX";
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : folder;
  }

  bool HasLine(const std::string& text) const {
    for (const std::string& line : log_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  void Start() {
    namespace fs = std::filesystem;
    for (const char* sub : {"", "spool", "cache", "state", "tmp"}) fs::create_directories(folder_ / sub);
    // As root the spooler's filters run as its unprivileged user, which must reach the spool.
    if (::geteuid() == 0) {
      fs::permissions(folder_.parent_path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
      fs::permissions(folder_, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    }
    const std::string root = folder_.string();
    std::ofstream(folder_ / "cupsd.conf") << "Listen " << Socket() << "\n"
                                          << "LogLevel info\nDefaultPaperSize A4\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                          << "DefaultPolicy open\n<Policy open>\n  <Limit All>\n    Order deny,allow\n"
                                          << "  </Limit>\n</Policy>\n";
    std::ofstream(folder_ / "cups-files.conf")
        << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nCacheDir " << root
        << "/cache\nStateDir " << root << "/state\nTempDir " << root << "/tmp\nServerBin /usr/lib/cups\n"
        << "DataDir /usr/share/cups\nFileDevice Yes\nErrorLog stderr\nAccessLog " << root << "/access_log\n"
        << "PageLog " << root << "/page_log\nPrintcap " << root << "/printcap\n";
    {
      std::ifstream driver(kSpoolerDriver, std::ios::binary);
      std::ofstream ppd(folder_ / "queue.ppd", std::ios::binary);
      ppd << driver.rdbuf() << "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 pdftopdf\"\n";
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      problem_ = "no pipe for cupsd";
      return;
    }
    const std::string conf = root + "/cupsd.conf";
    const std::string files = root + "/cups-files.conf";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::dup2(fds[1], 1);
      ::dup2(fds[1], 2);
      ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { Read(fd); });
    if (pid_ < 0 || !WaitForLog("Listening to " + Socket())) {
      problem_ = "cupsd did not start:\n" + Log();
      return;
    }
    ::setenv("CUPS_SERVER", Socket().c_str(), 1);
    const std::string device = "file://" + Output();
    // One after the other: the second names the queue the first makes.
    if (!Run({"/usr/sbin/lpadmin", "-p", queue_, "-E", "-v", device, "-P", root + "/queue.ppd"}) ||
        !Run({"/usr/sbin/lpadmin", "-d", queue_}))
      problem_ = "lpadmin could not set up the queue:\n" + Log();
  }

  static bool Run(const std::vector<std::string>& args) {
    ChildProgram program(args);
    return program.WaitForExit(30000) && program.Status() == 0;
  }

  void Read(int fd) {
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      pending.append(buffer, static_cast<size_t>(n));
      std::lock_guard hold(lock_);
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        log_.push_back(pending.substr(0, end));
      changed_.notify_all();
    }
    ::close(fd);
    std::lock_guard hold(lock_);
    ended_ = true;
    changed_.notify_all();
  }

  std::filesystem::path folder_;
  std::string queue_;
  std::string problem_;
  pid_t pid_ = -1;
  std::thread reader_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> log_;
  bool ended_ = false;
};

}  // namespace testsupport
