// An engine fixture that keeps the warnings each case gives, in order.
#pragma once

#include <string>
#include <vector>

#include "pdfengine/gco/rt_except.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdftest {

class KeptWarningsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Current() = &warnings_;
    pdfengine::rt_WarnHook = Keep;
  }
  void TearDown() override {
    Current() = nullptr;
    EngineFixture::TearDown();
  }
  // The warnings that begin with the text.
  int Warnings(const std::string& text) const {
    int n = 0;
    for (const std::string& w : warnings_) n += w.rfind(text, 0) == 0;
    return n;
  }
  bool Warned(const std::string& text) const { return Warnings(text) > 0; }

  std::vector<std::string> warnings_;

 private:
  static std::vector<std::string>*& Current() {
    static std::vector<std::string>* current = nullptr;
    return current;
  }
  static void Keep(const char* text, const char*, int) {
    if (Current()) Current()->push_back(text);
  }
};

}  // namespace pdftest
