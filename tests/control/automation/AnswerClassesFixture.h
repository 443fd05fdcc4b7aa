// The answer classes registered in this process's class table, so that the control makes its
// answer objects through the COM runtime by class, as it does; Unregister takes them away.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "control/automation/COxAnswers.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Runtime.h"

namespace OXU::testing {

class AnswerClassesRegistered : public ::testing::Test {
 protected:
  AnswerClassesRegistered() {
    const std::pair<CLSID, com::ClassEntry> classes[] = {{CLSID_OxStringAnswer, StringAnswerClass()},
                                                         {CLSID_OxBoolAnswer, BoolAnswerClass()},
                                                         {CLSID_OxRealAnswer, RealAnswerClass()}};
    for (const auto& [clsid, entry] : classes) {
      auto factory = com::Make<com::ClassFactory>(nullptr, module_, entry);
      DWORD cookie = 0;
      EXPECT_EQ(CoRegisterClassObject(clsid, factory->GetUnknown(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
                S_OK);
      cookies_.push_back(cookie);
    }
  }
  ~AnswerClassesRegistered() override { Unregister(); }

  void Unregister() {
    for (const DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    cookies_.clear();
  }

 private:
  com::Module module_{StringAnswerClass(), BoolAnswerClass(), RealAnswerClass()};
  std::vector<DWORD> cookies_;
};

}  // namespace OXU::testing
