// Version, time, identifiers, memory measures, ideographs, named colours and formatting.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "foundation/FormatAlloc.h"
#include "foundation/HexBytes.h"
#include "foundation/Ideographic.h"
#include "foundation/MemoryShare.h"
#include "foundation/NamedColors.h"
#include "foundation/SystemTime.h"
#include "foundation/VersionInfo.h"
#include "platform/kernel/modules.h"

namespace {

TEST(SystemUtilities, VersionOfThisModuleIsTheProductVersion) {
  HMODULE self = nullptr;
  // With this flag the name parameter carries an address instead of a string, and the module
  // containing that address is found. A function of the tested code therefore leads to the module
  // it was linked into.
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&OXU::System::IsNotIdeographic), &self));
  OXU::System::CVersionInfo info(self);
  // The nines are values the version does not contain, so the 1 and the 0 checked below must come
  // from the call.
  WORD a = 9, b = 9, c = 9, d = 9;
  EXPECT_TRUE(info.GetVersion(a, b, c, d));
  EXPECT_EQ(info.GetVersionString(), u"1.0.0.0");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(d, 0);
}

TEST(SystemUtilities, UtcOffsetCountsAcrossDayAndMonthBoundaries) {
  struct Case {
    int localDay, localHour, utcDay, utcHour, offset;
  };
  // The month is not filled in, so a day step must be recognised from the day numbers alone. Local
  // 31st 21:00 against UTC 1st 02:00 means that UTC is one day ahead: 21 - (2 + 24) = -5.
  // Comparing 31 with 1 as plain numbers would take UTC for the earlier one.
  const Case cases[] = {
      {4, 21, 5, 2, -5},   // 5 hours behind, UTC already on the next day
      {31, 21, 1, 2, -5},  // the same across a month end
      {5, 2, 4, 21, 5},    // 5 hours ahead, UTC still on the day before
      {1, 2, 31, 21, 5},
      {4, 12, 4, 10, 2},
      {4, 10, 4, 10, 0},
  };
  for (const Case& k : cases) {
    struct tm local {};
    struct tm utc {};
    local.tm_mday = k.localDay;
    local.tm_hour = k.localHour;
    utc.tm_mday = k.utcDay;
    utc.tm_hour = k.utcHour;
    EXPECT_EQ(OXU::System::UtcOffsetHours(local, utc), k.offset) << k.localDay << " " << k.localHour;
  }
  ::setenv("TZ", "EST5", 1);
  // The C library takes up the changed variable through tzset. "EST5" is five hours behind UTC
  // with no daylight saving time, so the result is the same in every season.
  tzset();
  EXPECT_EQ(OXU::System::GetUtcOffsetHours(), -5);
  ::unsetenv("TZ");
  // The zone is a setting of the whole process, so it is read again once the variable is gone.
  tzset();
  EXPECT_LE(OXU::System::GetTime32() - static_cast<uint32_t>(std::time(nullptr)), 1u);
  char16_t text[256];
  OXU::System::FormatLocalTime(0, text);
  EXPECT_NE(std::u16string(text).find(u"1970"), std::u16string::npos);
}

TEST(SystemUtilities, SixteenBytesAsHexadecimalTextAndBack) {
  const uint8_t bytes[16] = {0x00, 0x01, 0x7F, 0x80, 0xAB, 0xCD, 0xEF, 0xFF,
                             0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x9A};
  // Two digits for each of the 16 bytes and a terminator make 33.
  char text[33];
  OXU::System::BytesToHex16(bytes, text);
  EXPECT_STREQ(text, "00017F80ABCDEFFF102030405060709A");
  uint8_t back[16];
  // Digits are written in upper case but read in either case.
  OXU::System::HexToBytes16("00017f80ABCDEFFF102030405060709a", back);
  EXPECT_EQ(std::memcmp(back, bytes, 16), 0);
  OXU::System::HexToBytes16("zz1G0000000000000000000000000000", back);
  EXPECT_EQ(back[0], 0x00);  // two non-digits
  EXPECT_EQ(back[1], 0x10);  // a non-digit counts as 0

  uint8_t first[16], second[16];
  EXPECT_EQ(OXU::System::CreateGuid(first), S_OK);
  EXPECT_EQ(OXU::System::CreateGuid(second), S_OK);
  EXPECT_NE(std::memcmp(first, second, 16), 0);
}

TEST(SystemUtilities, IdeographsAreRecognisedByTheirBlocks) {
  // True means that the character is not an ideograph. The pairs stand on both sides of the block
  // edges: 0x9FBB is the last character of its block and 0x9FBC is already outside, so an edge off
  // by one fails here.
  const std::pair<char16_t, bool> cases[] = {
      {u'A', true},     {0x2E7F, true},  {0x2E80, false}, {0x4E00, false}, {0x9FBB, false},
      {0x9FBC, true},   {0xABFF, true},  {0xAC00, false}, {0xD7A3, false}, {0xD7A4, true},
      {0xF8FF, true},   {0xF900, false}, {0xFAFF, false}, {0xFB00, true},
  };
  for (const auto& [c, expected] : cases) {
    // The cast prints the code as a number, in hexadecimal, when a case fails.
    EXPECT_EQ(OXU::System::IsNotIdeographic(c), expected) << std::hex << int(c);
  }
}

TEST(SystemUtilities, NamedColorsInTheirFixedOrder) {
  // The positions are checked along with the names and colours, so moving an entry is a change
  // that fails here.
  const auto& colors = OXU::NamedColors();
  EXPECT_EQ(colors.size(), 16u);
  EXPECT_EQ(std::u16string(colors[0].name.GetData()), u"white");
  EXPECT_EQ(std::u16string(colors[3].name.GetData()), u"red");
  EXPECT_EQ(colors[3].color, RGB(255, 0, 0));
  EXPECT_EQ(std::u16string(colors[7].name.GetData()), u"darkGrey");
  EXPECT_EQ(colors[7].color, RGB(128, 128, 128));
  EXPECT_EQ(std::u16string(colors[13].name.GetData()), u"pine");
  EXPECT_EQ(colors[13].color, RGB(0, 128, 0));
  EXPECT_EQ(std::u16string(colors[15].name.GetData()), u"black");
  EXPECT_EQ(colors[15].color, 0u);
}

TEST(SystemUtilities, MemoryMeasuresAreShares) {
  EXPECT_GT(OXU::System::GetTotalPhysicalMemory(), 0u);
  const float process = OXU::System::GetProcessMemoryShare();
  EXPECT_GT(process, 0.0f);
  EXPECT_LE(process, 1.0f);
  const float available = OXU::System::GetAvailableMemoryShare();
  EXPECT_GE(available, 0.0f);
  EXPECT_LE(available, 1.0f);
}

// FormatAlloc takes a va_list, so this wrapper turns ordinary arguments into one. The text
// returned is allocated for the caller, who releases it with std::free.
char16_t* Format(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  char16_t* text = OXU::System::FormatAlloc(format, args);
  va_end(args);
  return text;
}

TEST(SystemUtilities, FormatAllocFitsTheWholeText) {
  char16_t* text = Format(u"%s has %d pages", u"report.pdf", 12);
  EXPECT_EQ(std::u16string(text), u"report.pdf has 12 pages");
  std::free(text);
  // A text of 5000 characters and two brackets makes 5002, which shows that the result is sized by
  // the text and not cut to a fixed length.
  const std::u16string longText(5000, u'x');
  text = Format(u"[%s]", longText.c_str());
  EXPECT_EQ(std::u16string(text).size(), 5002u);
  std::free(text);
  OXU::DebugTrace(u"%s", longText.c_str());  // no debugger attached: goes nowhere
}

}  // namespace
