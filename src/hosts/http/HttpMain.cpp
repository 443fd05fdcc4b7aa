// oxu-http: one request of the HTTP library from the command line, as the plug-in makes it.
#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/http/LaunchParameterFile.h"
#include "hosts/io/HostUsage.h"
#include "http/HttpAgent.h"
#include "http/HttpManager.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"

namespace {

constexpr char kProgram[] = "oxu-http";
constexpr char kUsage[] =
    "usage: oxu-http [--params FILE] [--log FILE] (get|head NAME|post FILE|get-file PATH) URL [name=value...]\n"
    "  --params FILE  launch parameters, one name=value a line (library, proxy, cookies, time-outs, logging)\n"
    "  --log FILE     the log file (as the parameter clientlogfile)\n"
    "  prints the status, then the body (get, post), the header's value (head) or nothing (get-file)\n"
    "exit codes: 0 success, 1 the request failed (the reason on standard error), 2 bad arguments or files\n";

class PrintingOwner : public http::IHTTPRequestOwnerWantsErrorMsgs {
 public:
  void SetErrorMessage(const std::u16string& text) override { message = text; }
  void GetLastErrorMessageFromServer(std::u16string*) override {}
  std::u16string message;
};

std::u16string Wide(const char* text) { return http::FromUtf8(text); }

int Usage(const char* problem) { return hostio::BadUsage(kProgram, kUsage, problem); }

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  http::LaunchParameters params;
  int at = 1;
  for (; at + 1 < argc && argv[at][0] == '-' && argv[at][1] == '-'; at += 2) {
    if (std::strcmp(argv[at], "--params") == 0) {
      if (!hostio::ReadLaunchParameterFile("oxu-http", argv[at + 1], params)) return 2;
    } else if (std::strcmp(argv[at], "--log") == 0) {
      params[u"clientlogfile"] = Wide(argv[at + 1]);
    } else {
      return Usage("unknown option");
    }
  }
  if (at >= argc) return Usage("no operation");
  const std::string operation = argv[at++];
  const bool takesArgument = operation == "head" || operation == "post" || operation == "get-file";
  if (operation != "get" && !takesArgument) return Usage("unknown operation");
  if (argc - at < (takesArgument ? 2 : 1)) return Usage("missing arguments");
  const std::u16string argument = takesArgument ? Wide(argv[at++]) : std::u16string();
  const std::u16string url = Wide(argv[at++]);

  http::ApplyLoggingParameters(params);
  std::u16string error;
  if (!http::HttpManager::GetInstance().Initialize(params, error)) {
    std::fprintf(stderr, "oxu-http: %s\n", http::ToUtf8(error).c_str());
    return 1;
  }
  PrintingOwner owner;
  http::HttpAgent agent(&owner);
  agent->SetUrl(url);
  for (; at < argc; ++at) {
    const char* equals = std::strchr(argv[at], '=');
    if (equals == nullptr || equals == argv[at]) return Usage("a parameter is not name=value");
    agent->SetParameter(http::FromUtf8(std::string(argv[at], static_cast<size_t>(equals - argv[at]))), Wide(equals + 1));
  }
  std::u16string text;
  bool done = false;
  if (operation == "get") {
    done = agent->ExecuteGetRequest(&text);
  } else if (operation == "head") {
    done = agent->ExecuteHeadRequest(argument, &text);
    if (!done && owner.message.empty()) owner.message = u"no header " + argument + u" in the answer";
  } else if (operation == "post") {
    done = agent->ExecutePostRequestFromFile(argument, &text);
  } else {
    done = agent->ExecuteGetRequestToFile(argument);
  }
  std::printf("Status: %d\n", agent->GetStatusCode());
  if (!text.empty()) std::printf("%s\n", http::ToUtf8(text).c_str());
  std::fflush(stdout);
  if (!done) {
    std::fprintf(stderr, "oxu-http: %s\n", http::ToUtf8(owner.message).c_str());
    return 1;
  }
  return 0;
}
