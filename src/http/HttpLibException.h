// The failure of a request step inside the HTTP library; every request operation catches it
// and hands its text to the agent's error owner.
#pragma once

#include <string>

namespace http {

class HttpLibException {
 public:
  explicit HttpLibException(std::u16string message) : message_(std::move(message)) {}
  const std::u16string& Message() const { return message_; }

 private:
  std::u16string message_;
};

// "Error <code> in <step>." (string 136).
[[noreturn]] void ThrowStepError(const char16_t* step, unsigned code);

}  // namespace http
