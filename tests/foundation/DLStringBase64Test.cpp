#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"
#include "foundation/DLString.h"

using OXU::DLString;

namespace {

std::string Narrow(DLString& s) { return s.ToMultiByte(false, DLString::EncUTF8, false); }

TEST(DLStringBase64, MatchesTheBase64Tool) {
  if (!HaveTool("base64")) GTEST_SKIP() << "base64 is not installed";
  for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 57u, 300u}) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    DLString text;
    text.EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(Narrow(text), RunTool("base64 -w 0", bytes)) << size;
    std::vector<unsigned char> decoded(size + 1);
    EXPECT_EQ(text.DecodeBase64(decoded.data(), static_cast<unsigned>(decoded.size())), size);
    EXPECT_EQ(std::string(decoded.begin(), decoded.begin() + static_cast<long>(size)),
              RunTool("base64 -d", Narrow(text)));
  }
}

TEST(DLStringBase64, DecodingStopsAtTheCapacity) {
  DLString text(u"QUJD");
  unsigned char out[4] = {0, 0, 0, 0};
  EXPECT_EQ(text.DecodeBase64(out, 2), 0u);  // the 3-byte group does not fit
  EXPECT_EQ(text.DecodeBase64(out, 3), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "ABC");
  EXPECT_EQ(DLString(u"QUJDRA==").DecodeBase64(out, 4), 4u);
  EXPECT_EQ(DLString(u"QUJDRA").DecodeBase64(out, 4), 4u);  // the end of text ends the input
  EXPECT_EQ(DLString(u"QUJD=RA").DecodeBase64(out, 4), 3u);
}

// The older form: a six-character count, then the bytes; 'a'-'z' come first in its alphabet.
TEST(DLStringBase64, LegacyBinaryForm) {
  // Count 3 (bytes 03 00 00 00) and the bytes "ABC" (base64 "QUJD" in the other alphabet).
  DLString text(u"aWaaaaqujd");
  unsigned char out[8] = {0};
  EXPECT_EQ(text.DecodeLegacyBinary(nullptr, 0), 3u);
  EXPECT_EQ(text.DecodeLegacyBinary(out, 2), 0u);
  EXPECT_EQ(text.DecodeLegacyBinary(out, 8), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "ABC");
  EXPECT_EQ(DLString(u"aWaaaa").DecodeLegacyBinary(out, 8), 0u);  // six characters or fewer
  // A text shorter than its count is refused instead of read past its end.
  EXPECT_EQ(DLString(u"aWaaaaqu").DecodeLegacyBinary(out, 8), 0u);
  EXPECT_EQ(DLString(u"////99qujd").DecodeLegacyBinary(out, 8), 0u);
}

}  // namespace
