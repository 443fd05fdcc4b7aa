#include "platform/res/LanguageLibrary.h"

#include <gtest/gtest.h>

#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/Resources.h"

namespace {

TEST(LanguageLibrary, TranslatesWhatItsFolderHoldsAndAnswersTheRestInEnglish) {
  HMODULE viewer = LoadLibraryW(kernel::FromUtf8(OXU_VIEWER_LIBRARY).c_str());
  ASSERT_NE(viewer, nullptr);
  HMODULE german = res::LoadLanguageLibrary(viewer, u"OrlixClientXResource", u"DEU");
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(res::LoadString(german, 180), u"Keine Datei geladen");
  EXPECT_EQ(res::LoadString(german, 382), u"No Error");
  EXPECT_EQ(res::LoadString(german, 716), u"DE");
  EXPECT_EQ(res::LoadString(german, 9999), u"");
  EXPECT_NE(FindResourceW(german, MAKEINTRESOURCEW(267), MAKEINTRESOURCEW(5)), nullptr);
  // The library exports its table and nothing else.
  EXPECT_EQ(GetProcAddress(german, "DllGetClassObject"), nullptr);
  FreeLibrary(german);

  EXPECT_EQ(res::LoadLanguageLibrary(viewer, u"OrlixClientXResource", u"FRA"), nullptr);
  FreeLibrary(viewer);
}

TEST(LanguageLibrary, OnlyThreeCapitalLettersNameALanguage) {
  for (const char16_t* code : {u"../x", u"DE", u"DEUT", u"deu", u"D/U", u"", u"ENU\n"}) {
    EXPECT_FALSE(res::IsLanguageCode(code));
    EXPECT_EQ(res::LanguageLibraryPath(reinterpret_cast<HMODULE>(1), u"Base", code), u"");
  }
  EXPECT_FALSE(res::IsLanguageCode(nullptr));
  EXPECT_TRUE(res::IsLanguageCode(u"JPN"));
}

}  // namespace
