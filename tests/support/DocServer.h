// The test document server (docserver.py) in a child process for one test: started on a free
// loopback port, stopped with the test. Requests() is what it recorded.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/CommandOutput.h"

extern char** environ;

namespace testsupport {

class DocServer {
 public:
  // With a folder, also a document server storing markups and stamp templates there.
  explicit DocServer(bool proxy = false, const std::string& documents = std::string()) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = std::string(OXU_SOURCE_DIR) + "/tests/support/docserver.py";
    std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>(script.c_str())};
    if (proxy) argv.push_back(const_cast<char*>("--proxy"));
    if (!documents.empty()) {
      argv.push_back(const_cast<char*>("--documents"));
      argv.push_back(const_cast<char*>(documents.c_str()));
    }
    argv.push_back(nullptr);
    if (::posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The first line names the port.
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
  }
  ~DocServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  DocServer(const DocServer&) = delete;
  DocServer& operator=(const DocServer&) = delete;

  int Port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::u16string Url(const std::string& path) const {
    const std::string url = Base() + path;
    return std::u16string(url.begin(), url.end());
  }
  // Every request so far: "REQUEST <line>", the header lines, the body, "END", CR LF between.
  std::string Requests() const { return CommandOutput("curl -s --noproxy '*' " + Base() + "/_log"); }
  void Reset() const { CommandOutput("curl -s --noproxy '*' " + Base() + "/_reset"); }
  // Document-server mode: every operation so far, one a line ("<oxumethod> <query>"); the raw
  // body of the last request into a file; a fixed answer of an operation from the file's bytes.
  std::string Operations() const { return CommandOutput("curl -s --noproxy '*' " + Base() + "/_ops"); }
  void SaveLastBody(const std::string& path) const {
    CommandOutput("curl -s --noproxy '*' -o '" + path + "' " + Base() + "/_body");
  }
  void SetAnswer(const std::string& method, const std::string& answerFile) const {
    CommandOutput("curl -s --noproxy '*' --data-binary @'" + answerFile + "' '" + Base() + "/_answer?method=" + method +
                  "'");
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
