/*
 * Takes one GUID through its text forms and back, and feeds the two readers text they must refuse.
 * StringToGuid throws on bad text, while DLString::ToGuid returns false and leaves its target as
 * it was.
 */
#include "foundation/Guid.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/Exceptions.h"

namespace {

using OXU::System::Guid;

TEST(Guid, TextFormsRoundTrip) {
  const GUID expected = {0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
  for (const char16_t* text :
       {u"6B29FC40-CA47-1067-B31D-00DD010662DA", u"{6b29fc40-ca47-1067-b31d-00dd010662da}"}) {
    GUID g{};
    Guid::StringToGuid(text, g);
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
  // The 32 digits alone are the 16 bytes in memory order (the hexadecimal-string form).
  GUID bare{};
  // Read as plain memory bytes, the first four digits pairs give 6B 29 FC 40, so on a
  // little-endian machine Data1 is 0x40FC296B, unlike in the dashed form.
  Guid::StringToGuid(u"6B29fc40Ca471067B31D00dd010662DA", bare);
  const unsigned char bytes[] = {0x6B, 0x29, 0xFC, 0x40, 0xCA, 0x47, 0x10, 0x67,
                                 0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
  EXPECT_EQ(std::memcmp(&bare, bytes, sizeof bytes), 0);
  EXPECT_EQ(Guid(expected).ToString(), u"6b29fc40-ca47-1067-b31d-00dd010662da");
  // Memory order swaps the first three fields: Data1 0x6B29FC40 comes out as 40FC296B, and 0xCA47
  // as 47CA.
  OXU::DLString hex = OXU::System::GuidToHexString(expected);
  EXPECT_EQ(std::u16string(hex.GetData()), u"40FC296B47CA6710B31D00DD010662DA");
  GUID back{};
  Guid::StringToGuid(hex.GetData(), back);  // the 32-digit form reads it back
  EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0);
}

TEST(Guid, BadTextThrows) {
  GUID g{};
  // The first text is one digit short, 31 instead of 32.
  for (const char16_t* text : {u"6B29FC40CA471067B31D00DD010662D", u"", u"not a guid at all"}) {
    try {
      Guid::StringToGuid(text, g);
      ADD_FAILURE() << "accepted";
    } catch (const OXU::System::argument_range_exception& e) {
      EXPECT_EQ(e.message(), u"Invalid GUID string argument");
      EXPECT_EQ(e.where(), "OXU::System::Guid::StringToGuid");
    }
  }
  GUID copy{};
  OXU::System::CopyGuid(copy, nullptr);
  EXPECT_EQ(copy.Data1, 0u);
}

// The text member reads every form, a longer text (a prefixed id) by its last 32 characters,
// and leaves the GUID alone when nothing reads.
TEST(Guid, TextMemberReadsTheFormsAndTheLast32Characters) {
  const GUID expected = {0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
  const OXU::DLString hex = OXU::System::GuidToHexString(expected);
  // Seven characters and 32 digits make 39, so the reader has to skip the first seven.
  OXU::DLString prefixed(u"markup:");
  prefixed += hex;
  for (const OXU::DLString& text : {OXU::DLString(u"{6B29FC40-CA47-1067-B31D-00DD010662DA}"), hex, prefixed}) {
    GUID g{};
    EXPECT_TRUE(text.ToGuid(g)) << std::string(text.GetData(), text.GetData() + text.GetLength());
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
  // The last text has 34 characters; its last 32 still end in "zz", which are no hexadecimal
  // digits.
  for (const char16_t* text : {u"", u"6B29FC40", u"zz29FC40CA471067B31D00DD010662DAzz"}) {
    // Starting from a filled GUID makes a partial write by a failed read visible.
    GUID g = expected;
    EXPECT_FALSE(OXU::DLString(text).ToGuid(g));
    EXPECT_EQ(std::memcmp(&g, &expected, sizeof g), 0);
  }
}

}  // namespace
