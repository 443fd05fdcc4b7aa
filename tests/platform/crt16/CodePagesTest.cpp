/*
 * Checks conversions between UTF-16 and narrow code pages in both directions. The two helpers pass
 * explicit lengths, so no terminator is counted, and size their result with a first call that has
 * no buffer. Where the terminator matters, the tests call the functions directly with length -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crt16/code_pages.h"

namespace {

std::string ToAnsi(const std::u16string& text, UINT codePage) {
  int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  EXPECT_EQ(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                n, nullptr, nullptr),
            n);
  return out;
}

std::u16string FromAnsi(const std::string& bytes, UINT codePage) {
  int n =
      MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

TEST(CodePages, AnsiIsWindows1252) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(ToAnsi(u"\u20AC\u00E9\u2122", CP_ACP), "\x80\xE9\x99");
  EXPECT_EQ(FromAnsi("\x80\xE9\x99", CP_ACP), u"\u20AC\u00E9\u2122");
  EXPECT_EQ(ToAnsi(u"\u05D0", CP_ACP), "?");  // no mapping
}

TEST(CodePages, SizesAndTerminators) {
  // Length -1 counts the terminator: two UTF-8 bytes plus the zero make 3, so the two-byte buffer
  // below is too short and the call answers 0.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
  char small[2];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, small, 2, nullptr, nullptr), 0);
  char16_t wide[4];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", -1, wide, 4), 2);
  EXPECT_EQ(wide[0], u'\u00E9');
  EXPECT_EQ(wide[1], 0);
  EXPECT_EQ(FromAnsi("a\xFF", CP_UTF8), u"a\uFFFD");
  // UTF-7 writes a literal plus as "+-", while 00E9 becomes the base64 run AOk.
  EXPECT_EQ(ToAnsi(u"A+\u00E9", CP_UTF7), "A+-+AOk-");
}

}  // namespace
