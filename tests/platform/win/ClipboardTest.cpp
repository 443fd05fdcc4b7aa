/*
 * Checks the clipboard and the global memory blocks that carry its data. Text set in one format
 * can be read in the other, access belongs to one thread between OpenClipboard and CloseClipboard,
 * and reading outside that span gives null.
 */
#include "platform/win/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

HGLOBAL Block(const void* data, size_t bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), data, bytes);
  GlobalUnlock(block);
  return block;
}

// Reads up to the first NUL, so the block must hold terminated text.
std::u16string WideText(HANDLE block) {
  return std::u16string(static_cast<const char16_t*>(GlobalLock(block)));
}

TEST(Clipboard, TextIsOfferedInBothTextFormats) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  const char16_t text[] = u"\u20AC 5";
  HGLOBAL block = Block(text, sizeof text);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // The euro sign U+20AC is the single byte 0x80 in Windows-1252.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "\x80 5");
  EXPECT_TRUE(EmptyClipboard());
  // Five bytes: four letters and the NUL.
  HGLOBAL ansi = Block("caf\xE9", 5);
  SetClipboardData(CF_TEXT, ansi);
  EXPECT_EQ(WideText(GetClipboardData(CF_UNICODETEXT)), u"caf\u00E9");
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
}

TEST(Clipboard, OneThreadAtATime) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  BOOL openedElsewhere = TRUE;
  std::thread other([&] { openedElsewhere = OpenClipboard(nullptr); });
  // Joining first makes the result complete before it is read.
  other.join();
  EXPECT_FALSE(openedElsewhere);
  EXPECT_TRUE(CloseClipboard());
  std::thread later([&] {
    openedElsewhere = OpenClipboard(nullptr);
    CloseClipboard();
  });
  later.join();
  EXPECT_TRUE(openedElsewhere);
}

TEST(Clipboard, RegisteredFormats) {
  UINT a = RegisterClipboardFormatW(u"OXU Markup");
  EXPECT_GE(a, 0xC000u);
  // Names are compared without case, so both spellings share one number.
  EXPECT_EQ(RegisterClipboardFormatW(u"oxu markup"), a);
  EXPECT_NE(RegisterClipboardFormatW(u"Other"), a);
  EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
}

TEST(GlobalMemory, Blocks) {
  HGLOBAL block = GlobalAlloc(GHND, 16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 16u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_EQ(bytes[15], 0);
  // GlobalUnlock returns FALSE once the last lock is gone, which here means success.
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace
