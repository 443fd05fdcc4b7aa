// The banner tokens the converter resolves without a host.
#include <gtest/gtest.h>

#include <string>

#include "converter/PagewrightUICallback.h"

namespace {

// Resolves one token into a buffer that already holds text, so an empty result shows that the
// callback ended the string itself.
std::u16string Resolved(Pagewright::CDLUIDoNothingCallback& callback, const char16_t* token) {
  char16_t buffer[64] = u"stale";
  callback.ResolveBannerToken(token, nullptr, 0, buffer, 64);
  return buffer;
}

TEST(ConverterTokens, FirstLettersDecideInAnyCase) {
  Pagewright::CDLUIDoNothingCallback callback;
  // The page index counts from zero: 1 of 4 resolves to page "2" and total "4".
  callback.BeginOutputPage(1, 4, 0, 0, 0);
  EXPECT_EQ(Resolved(callback, u"PAGES"), u"2");
  EXPECT_EQ(Resolved(callback, u"Page2"), u"2");
  EXPECT_EQ(Resolved(callback, u"totalpages"), u"4");
  EXPECT_EQ(Resolved(callback, u"title"), u"");
  EXPECT_EQ(Resolved(callback, u"zz"), u"<unkown token>");
  EXPECT_EQ(Resolved(callback, nullptr), u"");
  // Only the length is compared, because the clock changes between runs.
  EXPECT_EQ(Resolved(callback, u"time").size(), 8u);  // "hh:mm AM"
}

}  // namespace
