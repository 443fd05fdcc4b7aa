// oxu-http against the test document server.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

// Runs the real oxu-http program through a shell against a local document server and compares its
// printed text and exit code. A table supplies the command lines; RunHost turns each into a
// HostRun, and the server's request log is read once after the last case.
struct HostRun {
  std::string output;
  int exitCode;
};

HostRun RunHost(const std::string& arguments) {
  // The shell echoes this marker with $? after the program ends, so one captured text carries both
  // output and exit code. For "Status: 200\n" and code 0 the capture ends in "\nexit=0\n", and the
  // program's own last newline survives the cut.
  const std::string marker = "\nexit=";
  const std::string out = testsupport::CommandOutput(std::string(OXU_HTTP_HOST) + " " + arguments + " 2>&1; echo \"" +
                                                     "\nexit=$?\"");
  // Searching from the end skips a marker the program itself might print.
  const size_t at = out.rfind(marker);
  return {out.substr(0, at), at == std::string::npos ? -1 : std::stoi(out.substr(at + marker.size()))};
}

TEST(HttpHostTest, PrintsStatusBodyAndReasons) {
  testsupport::DocServer server;
  testsupport::ScratchFolder scratch;
  testsupport::WriteBytes(scratch.Native("params.txt"), "IntegrationHttpLibrary=winhttp\nclientlogging=2\n");
  const struct {
    // This text goes through the shell, so a URL with ? or a value with a space needs quotes.
    std::string arguments;
    std::string output;
    int exitCode;
  } cases[] = {
      {"--params " + scratch.Native("params.txt") + " get '" + server.Base() + "/docs/get?x=1' b='a b'",
       "Status: 200\nok /docs/get\n", 0},
      {"head Content-Length " + server.Base() + "/bytes/123", "Status: 200\n123\n", 0},
      {"get " + server.Base() + "/status/300", "Status: 300\noxu-http: HTTP Response Code is 300, not 2XX.\n", 1},
      {"get-file " + scratch.Native("no/such/x") + " " + server.Base() + "/x",
       "Status: -1\noxu-http: Cannot Open Destination File: " + scratch.Native("no/such/x") + "\n", 1},
      {"--params " + scratch.Native("missing.txt") + " get " + server.Base(),
       "oxu-http: " + scratch.Native("missing.txt") + ": no such file\n", 2},
      {"fetch " + server.Base(), "", 2},
  };
  for (const auto& c : cases) {
    const HostRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
    // An empty expected output means only the exit code is checked.
    if (!c.output.empty()) {
      EXPECT_EQ(run.output, c.output) << c.arguments;
    }
  }
  EXPECT_NE(server.Requests().find("GET /docs/get?x=1&b=a%20b& HTTP/1.1"), std::string::npos);
}

}  // namespace
