// The control with the demo package open and its revision as the compare document, both
// published into the test's scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScratchFolder.h"
#include "ViewerControlFixture.h"

namespace OXU::testing {

class RevisionComparedTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    const std::string command = std::string("'") + OXU_GENERATE + "' '" + OXU_DEMO_REVISED_SOURCE + "' '" +
                                folder.Native("revised") + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Open();
    const std::string revised = folder.Native("revised/Index.xdl");
    ASSERT_EQ(viewer->put_CompareFilename(com::Bstr(std::u16string(revised.begin(), revised.end())).Get()), S_OK);
    driver.Advance(kOpeningAnimation);
    ASSERT_TRUE(control->IsCompareViewShown());
  }

  testsupport::ScratchFolder folder;
};

}  // namespace OXU::testing
