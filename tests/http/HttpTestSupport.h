// Agents of either library on options of the test's own, and an error owner that keeps what
// it is told.
#pragma once

#include <memory>
#include <string>

#include "http/HttpLibFactory.h"
#include "http/HttpOptions.h"
#include "platform/net/CredentialPrompt.h"

namespace httptest {

// Builds an agent of the chosen library, ready for a test to call through operator->, with its
// options and error owner open to the test. The agent reports failures to the owner, and Message()
// returns the latest one as plain ASCII, with ? for other characters.
inline std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (const char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

class RecordingOwner : public http::IHTTPRequestOwnerWantsErrorMsgs {
 public:
  void SetErrorMessage(const std::u16string& text) override { message = text; }
  void GetLastErrorMessageFromServer(std::u16string* text) override { *text = fromServer; }
  std::u16string message;
  std::u16string fromServer;
};

struct TestAgent {
  explicit TestAgent(http::HttpLibrary library) {
    if (library == http::HttpLibrary::kWinHttp) {
      options = std::make_shared<http::HttpOptionsWH>();
      // The agent keeps using the owner by address, so a TestAgent must stay where it was built.
      impl = http::HttpLibFactoryWH().CreateHttpAgentImpl(options, &owner);
    } else {
      options = std::make_shared<http::HttpOptionsWI>();
      impl = http::HttpLibFactoryWI().CreateHttpAgentImpl(options, &owner);
    }
  }
  std::string Message() const { return Narrow(owner.message); }
  http::HttpAgentImpl* operator->() const { return impl.get(); }

  // Members are destroyed in reverse order, so the agent goes before the owner and options it
  // uses; keep impl last.
  RecordingOwner owner;
  std::shared_ptr<http::HttpOptionsBase> options;
  std::unique_ptr<http::HttpAgentImpl> impl;
};

}  // namespace httptest
