// Both deliverables that carry the HTTP library carry its messages. A program of its own, with
// no string table of its own, so that the libraries' tables are the only ones in the process.
#include <gtest/gtest.h>

#include "platform/kernel/modules.h"
#include "platform/res/Resources.h"

namespace {

TEST(DeliverableStringsTest, BothDeliverablesCarryTheMessages) {
  for (const char16_t* library : {OXU_GENERIC_LIBRARY, OXU_WRAPPER_LIBRARY}) {
    HMODULE module = LoadLibraryW(library);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(res::LoadString(module, 136), u"Error %u in %s.");
    EXPECT_EQ(res::LoadString(module, 144), u"Unknown Exception in %s");
    EXPECT_EQ(res::LoadString(module, 162), u"Failed to create Factory for HttpLib objects");
    FreeLibrary(module);
  }
}

TEST(DeliverableStringsTest, ThePlugInCarriesItsOwnMessagesBesideTheLibrarys) {
  HMODULE module = LoadLibraryW(OXU_GENERIC_LIBRARY);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(res::LoadString(module, 100), u"Generic Integration");
  EXPECT_EQ(res::LoadString(module, 165), u"Failed to retrieve markup list.  Please check MarkupList methodurl parameter.");
  EXPECT_EQ(res::LoadString(module, 137), u"HTTP Response Code is %s, not 2XX.");
  FreeLibrary(module);
}

}  // namespace
