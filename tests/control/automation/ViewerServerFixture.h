// The viewer control's stand-in and its answer classes as a host finds them: its server library
// registered in a scratch registry, so that answer objects are made through the COM runtime.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/com/Runtime.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {

class RegisteredViewerServer : public ::testing::Test {
 protected:
  RegisteredViewerServer() {
    ::setenv("OXU_REGISTRY_DIR", scratch.Native("registry").c_str(), 1);
    EXPECT_EQ(RunEntry("DllRegisterServer"), S_OK);
  }
  ~RegisteredViewerServer() override {
    CoFreeUnusedLibraries();
    ::unsetenv("OXU_REGISTRY_DIR");
  }

  HRESULT RunEntry(const char* entry) {
    HMODULE server = LoadLibraryW(kernel::FromUtf8(OXU_VIEWER_TEST_SERVER).c_str());
    using Entry = HRESULT (*)();
    auto call = reinterpret_cast<Entry>(GetProcAddress(server, entry));
    const HRESULT hr = call ? call() : E_FAIL;
    FreeLibrary(server);
    return hr;
  }

  testsupport::ScratchFolder scratch;
};

}  // namespace OXU::testing
