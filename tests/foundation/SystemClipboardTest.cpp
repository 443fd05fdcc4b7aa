// Clipboard text by format and the image test.
#include "foundation/SystemClipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/win/clipboard.h"

namespace {

// GetClipboardText works on an open clipboard and closes it itself, so this helper opens it and
// does not close it. The '#' filling would show in the result if the terminator were missing.
std::u16string ReadClipboardText(size_t bufferSize, const char16_t* formatName) {
  std::u16string buffer(bufferSize, u'#');
  EXPECT_TRUE(OpenClipboard(nullptr));
  OXU::System::GetClipboardText(buffer.data(), bufferSize, formatName);
  return buffer.c_str();
}

TEST(SystemClipboard, TextGoesOnAndComesBackByFormat) {
  OXU::System::SetClipboardText(u"line one\r\nline two", nullptr);
  // Eight characters, two for the line break and eight more make 18; the terminator is not
  // counted.
  EXPECT_EQ(OXU::System::GetClipboardTextLength(nullptr), 18u);
  EXPECT_EQ(ReadClipboardText(64, nullptr), u"line one\r\nline two");
  bool openElsewhere = false;  // reading closed the clipboard
  std::thread([&] {
    openElsewhere = OpenClipboard(nullptr) != FALSE;
    if (openElsewhere) CloseClipboard();
  }).join();
  EXPECT_TRUE(openElsewhere);
  EXPECT_EQ(ReadClipboardText(5, nullptr), u"line");  // cut to the buffer

  OXU::System::SetClipboardText(u"<markup/>", u"OXU Markup");
  EXPECT_EQ(OXU::System::GetClipboardTextLength(u"OXU Markup"), 9u);
  EXPECT_EQ(ReadClipboardText(64, u"OXU Markup"), u"<markup/>");
  EXPECT_EQ(OXU::System::GetClipboardTextLength(u"Other Format"), 0u);

  OXU::System::SetClipboardText(u"", nullptr);  // nothing happens
  EXPECT_EQ(OXU::System::GetClipboardTextLength(u"OXU Markup"), 9u);
}

TEST(SystemClipboard, ImagesAreDeviceIndependentBitmaps) {
  OXU::System::SetClipboardText(u"text only", nullptr);
  EXPECT_FALSE(OXU::System::IsClipboardImageAvailable());
  // SetClipboardData needs movable memory, which GHND gives. Once the call succeeds the clipboard
  // owns the block, so it is not freed here.
  HGLOBAL bitmap = GlobalAlloc(GHND, 40);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_DIB, bitmap);
  CloseClipboard();
  EXPECT_TRUE(OXU::System::IsClipboardImageAvailable());
  // EmptyClipboard took the earlier text away, so only the bitmap is left.
  EXPECT_EQ(OXU::System::GetClipboardTextLength(nullptr), 0u);
}

}  // namespace
