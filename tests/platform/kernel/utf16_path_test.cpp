/*
 * Checks the conversion between UTF-16 and UTF-8, the change to forward slashes, and copying into
 * a caller's buffer. Malformed input does not fail but turns into U+FFFD.
 */
#include "platform/kernel/utf16_path.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Path, ConvertsBothWaysAndReplacesWhatIsMalformed) {
  struct Case {
    std::u16string wide;
    std::string utf8;
  };
  const Case cases[] = {
      {u"plain", "plain"},
      {u"caf\u00e9", "caf\xc3\xa9"},
      {u"\u20ac", "\xe2\x82\xac"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kernel::ToUtf8(c.wide), c.utf8);
    EXPECT_EQ(kernel::FromUtf8(c.utf8), c.wide);
  }
  // The lone surrogate becomes EF BF BD, which is U+FFFD. The literal is split because "a" is a
  // hex digit and would join the last escape.
  EXPECT_EQ(kernel::ToUtf8(std::u16string(1, u'\xD800') + u"a"), "\xef\xbf\xbd" "a");
  EXPECT_EQ(kernel::FromUtf8("\xc3"), u"\uFFFD");
  // Each bad byte gives its own replacement, so two bytes make two.
  EXPECT_EQ(kernel::FromUtf8("\xc0\xaf"), u"\uFFFD\uFFFD");    // overlong '/'
  EXPECT_EQ(kernel::FromUtf8("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
}

TEST(Utf16Path, NativePathWritesForwardSlashes) {
  EXPECT_EQ(kernel::NativePath(u"C:\\data\\page.zdl"), "C:/data/page.zdl");
  EXPECT_EQ(kernel::NativePath(u"/tmp/a\\b"), "/tmp/a/b");
  EXPECT_EQ(kernel::NativePath(nullptr), "");
}

TEST(Utf16Path, CopyToBufferReportsTheSizeNeeded) {
  char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
  // Four characters and a terminator need 5 places. Nothing is written then, while a fit returns
  // the length without the terminator.
  EXPECT_EQ(kernel::CopyToBuffer(u"abcd", buffer, 4), 5u);
  EXPECT_EQ(buffer[0], u'x');
  EXPECT_EQ(kernel::CopyToBuffer(u"abc", buffer, 4), 3u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
}

}  // namespace
