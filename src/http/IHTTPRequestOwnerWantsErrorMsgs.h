// The error owner of a request: it receives the text of a failed request and may add the
// server's own description of the last error.
#pragma once

#include <string>

namespace http {

class IHTTPRequestOwnerWantsErrorMsgs {
 public:
  virtual ~IHTTPRequestOwnerWantsErrorMsgs() = default;
  virtual void SetErrorMessage(const std::u16string& text) = 0;
  // Empty when the server has nothing to say.
  virtual void GetLastErrorMessageFromServer(std::u16string* text) = 0;
};

}  // namespace http
