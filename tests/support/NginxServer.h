// nginx serving a folder on 127.0.0.1 for one test: a configuration of the test's own, run as
// the user in the foreground, stopped with the test. Its access log records each request line
// with the Range header it carried.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ScratchFolder.h"

// Runs an nginx child process over a given folder and exposes its port, URLs and access log. The
// constructor finds a free port, writes a configuration into a scratch folder, spawns nginx and
// polls until the port accepts a connection; the destructor terminates the child and reaps it. A
// nonzero port is the sign of success: it stays 0 when nginx is not installed or did not come up.
extern char** environ;

namespace testsupport {

class NginxServer {
 public:
  static constexpr const char* kProgram = "/usr/sbin/nginx";
  static bool Available() { return ::access(kProgram, X_OK) == 0; }

  explicit NginxServer(const std::filesystem::path& root) {
    if (!Available()) return;
    // Another process can take the port between the probe and nginx's own bind, so a failed start
    // is tried again with a newly picked port, three times at most.
    for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) Start(root);
  }
  ~NginxServer() { Stop(); }
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // One line a request: "<request line> <Range header or ->".
  std::string AccessLog() const { return ReadBytes(prefix_.Native("access.log")); }

 private:
  // Binding to port 0 makes the kernel choose; getsockname then tells which port it chose. The
  // probe is closed so that nginx can bind the port. Gives 0 on failure.
  static int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    ::close(probe);
    return port;
  }
  static bool Accepts(int port) {
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(client);
    return connected;
  }

  void Start(const std::filesystem::path& root) {
    const int port = FreePort();
    const std::string prefix = prefix_.Native("");
    // Without daemon and master process, the spawned pid is the server itself, so the signal and
    // the wait in Stop reach it. The temp paths lie in the scratch folder because an ordinary user
    // may not be able to write to nginx's default ones.
    WriteBytes(prefix_.Native("nginx.conf"),
               "daemon off;\nmaster_process off;\npid " + prefix + "/nginx.pid;\nerror_log " + prefix +
                   "/error.log;\nevents { worker_connections 64; }\nhttp {\n  log_format ranges '$request "
                   "$http_range';\n  access_log " + prefix + "/access.log ranges;\n  client_body_temp_path " +
                   prefix + "/body;\n  proxy_temp_path " + prefix + "/proxy;\n  fastcgi_temp_path " + prefix +
                   "/fastcgi;\n  uwsgi_temp_path " + prefix + "/uwsgi;\n  scgi_temp_path " + prefix +
                   "/scgi;\n  server {\n    listen 127.0.0.1:" + std::to_string(port) + ";\n    root " +
                   root.string() + ";\n  }\n}\n");
    const std::string config = prefix_.Native("nginx.conf");
    char* argv[] = {const_cast<char*>(kProgram), const_cast<char*>("-p"), const_cast<char*>(prefix.c_str()),
                    const_cast<char*>("-c"), const_cast<char*>(config.c_str()), nullptr};
    if (::posix_spawn(&pid_, kProgram, nullptr, nullptr, argv, environ) != 0) {
      pid_ = -1;
      return;
    }
    // Up when the port answers; gone when nginx ended (the port was taken meanwhile).
    for (int wait = 0; wait < 500; ++wait) {
      if (Accepts(port)) {
        port_ = port;
        return;
      }
      // WNOHANG returns 0 while nginx still runs. Once it is reaped here, the pid must be
      // forgotten, or Stop would signal a number the system may have reused.
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
  }
  void Stop() {
    // The guard also matters for -1, which kill would take as every process the user may signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

  ScratchFolder prefix_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
