// Recognising markup files by their first bytes.
#include <gtest/gtest.h>

#include <string>

#include "markup/model/MarkupFileFormat.h"

using namespace OXU;

namespace {

// The length travels with the bytes, so a case may contain zero bytes.
int Detect(const std::string& bytes) {
  return DetectMarkupBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Puts the low byte first, so '<' becomes 3C 00. This holds for ASCII text only, where the high
// byte is zero.
std::string Utf16Le(const std::string& text) {
  std::string out;
  for (char c : text) out += std::string{c, '\0'};
  return out;
}

const std::string kDocument = "<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" revision=\"0\">";
const std::string kLegacyId = "< ID 'Quenderal Pictorials Markup' ";

TEST(MarkupFileFormatTest, KindsByTheirFirstBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    int kind;
  };
  // Binary pieces are built with an explicit length, because a std::string made from a bare
  // literal stops at its first zero byte and the version words in the table, such as 01 00,
  // contain one.
  const std::string av = std::string("\xAD\x13\x04\x94", 4);
  // Most kinds stand next to a near miss. The legacy row with both versions names 4 before 3.1 and
  // still counts as 3.1, so the order in the file does not decide. In the last row the root name
  // takes 18 bytes and the spaces 1010, which puts the version words at offset 1028.
  const Case cases[] = {
      {"four bytes", "<OXU", kMarkupFileUnknown},
      {"a document", kDocument, kMarkupFileXmlDocument},
      {"a document root without the version words, a stamp root after it", "<OXUMarkupDocument><OXUMarkupStamp>",
       kMarkupFileUnknown},
      {"a stamp", "<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\">", kMarkupFileXmlStamp},
      {"legacy 3.1 and 4", kLegacyId + "< VER 4 0 > < VER 3 1 >", kMarkupFileLegacy31},
      {"legacy 4", kLegacyId + "< VER 4 0 >", kMarkupFileLegacy},
      {"legacy without a version", kLegacyId + "< VER 5 0 >", kMarkupFileUnknown},
      {"AV version 1", av + std::string("\x01\x00", 2) + "....", kMarkupFileAV},
      {"AV magic with version 2", av + std::string("\x02\x00", 2) + "....", kMarkupFileUnknown},
      {"AV magic with version 2 and a bracketed tag", av + std::string("\x02\x00", 2) + "[LINE]", kMarkupFileVO},
      {"XFDF", "<?xml version=\"1.0\"?><xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">",
       kMarkupFileXfdf},
      {"XFDF in single quotes", "<?xml version='1.0'?><xfdf xmlns='http://ns.adobe.com/xfdf/'>", kMarkupFileUnknown},
      {"UTF-16LE with its mark", "\xFF\xFE" + Utf16Le(kDocument), kMarkupFileXmlDocument},
      {"UTF-16LE without a mark", Utf16Le(kDocument), kMarkupFileUnknown},
      {"version words beyond byte 1020",
       "<OXUMarkupDocument" + std::string(1010, ' ') + "majorversion=\"2\" minorversion=\"9\" revision=\"0\"",
       kMarkupFileUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(Detect(c.bytes), c.kind) << c.what;
}

// The prefix must be complete and stand at the very start: ":TMP" is too short, and a path that
// merely contains the prefix is an ordinary file. Null answers false.
TEST(MarkupFileFormatTest, VirtualFileNamesByTheirPrefix) {
  EXPECT_TRUE(IsVirtualFileName(u":TMPQIV:12.png"));
  EXPECT_TRUE(IsVirtualFileName(u":SCFQIV:a.csf|b"));
  EXPECT_FALSE(IsVirtualFileName(u":TMP"));
  EXPECT_FALSE(IsVirtualFileName(u"/tmp/:TMPQIV:1"));
  EXPECT_FALSE(IsVirtualFileName(nullptr));
}

}  // namespace
