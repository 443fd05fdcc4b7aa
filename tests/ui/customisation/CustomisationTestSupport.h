// What the customisation document tests share: texts in UTF-8 for the messages, and the
// exception of a call as message and where text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/kernel/utf16_path.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace customisation_test {

inline std::string Utf8(const std::u16string& text) { return kernel::ToUtf8(text); }
inline std::u16string Wide(const std::string& text) { return kernel::FromUtf8(text); }

struct Raised {
  bool raised = false;
  std::string message;
  std::string where;
};

// Runs the call and reports the customisation exception it raised, if any.
inline Raised RaisedBy(const std::function<void()>& call) {
  Raised result;
  try {
    call();
  } catch (const OXU::System::BaseException& error) {
    result.raised = true;
    result.message = Utf8(error.Message());
    result.where = Utf8(error.Where());
  }
  return result;
}

}  // namespace customisation_test
