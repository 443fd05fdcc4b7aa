/*
 * Checks how a language gets from the locale to a loaded string table. GetLocaleInfoW turns LANG
 * into a three-letter code, res::IsLanguageCode decides whether a code may be used at all, and
 * res::LoadLanguageLibrary opens the table that belongs to a module and a base name. Codes that
 * the check refuses also give an empty path.
 */
#include "platform/res/LanguageLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/crt16/locale_info.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/Resources.h"

namespace {

TEST(LanguageLibrary, TranslatesWhatItsFolderHoldsAndAnswersTheRestInEnglish) {
  HMODULE viewer = LoadLibraryW(kernel::FromUtf8(OXU_VIEWER_LIBRARY).c_str());
  ASSERT_NE(viewer, nullptr);
  HMODULE german = res::LoadLanguageLibrary(viewer, u"OrlixClientXResource", u"DEU");
  ASSERT_NE(german, nullptr);
  // String 180 is translated, while 382 still comes back in English; an id with no text at all
  // gives an empty string.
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

TEST(LanguageLibrary, TheUsersLanguageComesFromTheLocale) {
  const char* saved = std::getenv("LANG");
  // The text is copied because setenv may invalidate what getenv returned; later saved is only
  // tested for null.
  const std::string previous = saved ? saved : "";
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  // LC_ALL and LC_MESSAGES outrank LANG, so with both removed LANG alone decides. The region
  // counts (en_GB gives ENG, not ENU), while the encoding and an @euro suffix do not.
  const struct {
    const char* lang;
    const char16_t* code;
  } cases[] = {{"de_DE.UTF-8", u"DEU"}, {"C", u"ENU"}, {"en_GB.UTF-8", u"ENG"}, {"ja_JP.eucJP", u"JPN"},
               {"pt_BR", u"PTB"},       {"fr_CA@euro", u"FRC"}, {"sr_RS", u"SRP"}, {"", u"ENU"}};
  for (const auto& c : cases) {
    ::setenv("LANG", c.lang, 1);
    char16_t code[4];
    ASSERT_EQ(GetLocaleInfoW(0x0400, LOCALE_SABBREVLANGNAME, code, 4), 4) << c.lang;
    EXPECT_EQ(std::u16string(code), c.code) << c.lang;
    EXPECT_TRUE(res::IsLanguageCode(code));
  }
  EXPECT_EQ(GetLocaleInfoW(0x0400, LOCALE_SABBREVLANGNAME, nullptr, 0), 4);
  char16_t small[3];
  // Three letters need a fourth place for the NUL, so a buffer of 3 fails with 0.
  EXPECT_EQ(GetLocaleInfoW(0x0400, LOCALE_SABBREVLANGNAME, small, 3), 0);
  if (saved) ::setenv("LANG", previous.c_str(), 1);
  else ::unsetenv("LANG");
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
