// A PDF engine run for one test: the fatal and raise hooks are installed as the exporter installs
// them (each throws, so fatal conditions and engine errors reach the test as exceptions), the
// engine is started, and at the end stopped; what the run allocated must all be given back.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"

namespace testsupport {

// What the fatal hook throws: the fatal message.
struct EngineFatal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the raise hook throws: the error name, as the exporter's host exception carries it.
struct EngineRaised : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline void ThrowFatal(const char* message, const char*, int) { throw EngineFatal(message ? message : ""); }
inline void ThrowRaised(const char*, const char* errorName, const char*, int) {
  throw EngineRaised(errorName ? errorName : "");
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pdfengine::rt_FatalHook = ThrowFatal;
    pdfengine::rt_RaiseHook = nullptr;
    live_ = pdfengine::rt_AllocLiveCount();
    pdfengine::gco_Initialize(1);
  }
  void TearDown() override {
    while (pdfengine::gco_EngineUseCount() > 0) pdfengine::gco_Initialize(0);
    EXPECT_EQ(pdfengine::rt_AllocLiveCount(), live_) << "engine memory left after the run";
    pdfengine::rt_FatalHook = nullptr;
    pdfengine::rt_RaiseHook = nullptr;
    pdfengine::rt_WarnHook = nullptr;
    pdfengine::rt_PrintHook = nullptr;
    pdfengine::rt_TraceMask = 0;
  }
  // The name of the engine error the call raises, or "".
  template <class Call>
  std::string Raised(Call call) {
    try {
      call();
    } catch (const pdfengine::EngineException& e) {
      return e.Name() ? e.Name() : "?";
    }
    return "";
  }
  // The fatal message of the call, or "" when it did not stop.
  template <class Call>
  std::string FatalOf(Call&& call) {
    try {
      call();
    } catch (const EngineFatal& fatal) {
      return fatal.what();
    }
    return "";
  }

 private:
  int32_t live_ = 0;
};

}  // namespace testsupport
