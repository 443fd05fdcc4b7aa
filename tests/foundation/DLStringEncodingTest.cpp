/*
 * Checks conversion between the UTF-16 text of DLString and byte encodings. The Iconv fixture
 * compares results with the iconv tool and skips its tests where the tool is missing; the plain
 * tests compare with literal bytes or, for malformed UTF-8, with MultiByteToWideChar. Samples
 * reach the tool as UTF-8: Utf8Of makes the bytes, Convert runs them through the tool, and Text
 * gives a comparable copy of a DLString. Utf8Of itself relies on ToMultiByte, so an error in UTF-8
 * output also shows in the tests of other encodings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "ExternalTool.h"
#include "foundation/DLString.h"
#include "platform/crt16/crt16.h"

using OXU::DLString;

namespace {

// Takes the length from the string instead of looking for a terminator, so zero units inside the
// text take part in the comparison.
std::u16string Text(const DLString& s) { return std::u16string(s.GetData(), s.GetLength()); }

// A sample with ASCII, Latin-1, Windows-1252 specials and (for the Unicode encodings) text
// outside Latin-1, with the characters UTF-7 treats specially.
const char16_t kLatinSample[] = u"Fa\u00E7ade \u20AC12 \u2018quoted\u2019 \u2122 a+b=c ~!";
// The last character lies outside the 16-bit range and takes two UTF-16 units, so surrogate pairs
// are covered in both directions.
const char16_t kUnicodeSample[] =
    u"Fa\u00E7ade \u20AC12 \u05E9\u05DC\u05D5\u05DD \u4E2D\u6587 a+b=c ~! \U0001F600";

std::string Utf8Of(const std::u16string& text) {
  DLString s(text.c_str());
  // The result is copied into the std::string before s is destroyed; returning the bare pointer
  // would leave it dangling.
  return s.ToMultiByte(false, DLString::EncUTF8, false);
}

class Iconv : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests need no check of their
    // own.
    if (!HaveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  }
  static std::string Convert(const std::string& bytes, const char* from, const char* to) {
    return RunTool(std::string("iconv -f ") + from + " -t " + to, bytes);
  }
};

TEST_F(Iconv, Windows1252BothWays) {
  DLString s(kLatinSample);
  std::string ours = s.ToMultiByte(false, DLString::EncANSI, false);
  EXPECT_EQ(ours, Convert(Utf8Of(kLatinSample), "UTF-8", "WINDOWS-1252"));
  DLString back;
  back.AppendMultiByte(ours.data(), static_cast<int>(ours.size()), DLString::EncANSI);
  EXPECT_EQ(Text(back), kLatinSample);
  EXPECT_EQ(Utf8Of(Text(back)), Convert(ours, "WINDOWS-1252", "UTF-8"));
}

TEST_F(Iconv, Utf7BothWays) {
  DLString s(kUnicodeSample);
  std::string ours = s.ToMultiByte(false, DLString::EncUTF7, false);
  EXPECT_EQ(Convert(ours, "UTF-7", "UTF-8"), Utf8Of(kUnicodeSample));
  std::string theirs = Convert(Utf8Of(kUnicodeSample), "UTF-8", "UTF-7");
  DLString back;
  back.AppendMultiByte(theirs.data(), static_cast<int>(theirs.size()), DLString::EncUTF7);
  EXPECT_EQ(Text(back), kUnicodeSample);
}

TEST_F(Iconv, Utf8AndTheWideEncodingsBothWays) {
  struct Case {
    DLString::Encoding encoding;
    const char* name;
    int unitBytes;
  } cases[] = {{DLString::EncUTF8, "UTF-8", 1},
               {DLString::EncUTF16LE, "UTF-16LE", 2},
               {DLString::EncUTF16BE, "UTF-16BE", 2},
               {DLString::EncUTF32LE, "UTF-32LE", 4},
               {DLString::EncUTF32BE, "UTF-32BE", 4}};
  for (const Case& c : cases) {
    std::string bytes = Convert(Utf8Of(kUnicodeSample), "UTF-8", c.name);
    DLString s;
    // The count is in code units of the encoding, not in bytes. The final emoji is 4 bytes in both
    // UTF-16LE and UTF-32LE, but counts as 2 units in the first and 1 in the second.
    s.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()) / c.unitBytes, c.encoding);
    EXPECT_EQ(Text(s), kUnicodeSample) << c.name;
  }
  DLString s(kUnicodeSample);
  // Converting valid UTF-8 to UTF-8 changes nothing, so the three mark bytes must be the only
  // difference.
  EXPECT_EQ(std::string(s.ToMultiByte(false, DLString::EncUTF8, true)),
            "\xEF\xBB\xBF" + Convert(Utf8Of(kUnicodeSample), "UTF-8", "UTF-8"));
}

// UTF-8 reads as the code-page converter reads it, whether well formed or not: truncated and
// overlong sequences, encoded surrogates, stray continuation bytes, values past U+10FFFF, and
// long ASCII runs between them.
TEST(DLStringEncoding, Utf8ReadsAsTheConverterReadsIt) {
  static const unsigned char kPieces[][4] = {
      {'a'}, {0xC3, 0xA7}, {0xE2, 0x82, 0xAC}, {0xF0, 0x9F, 0x98, 0x80}, {0x80}, {0xC3}, {0xE2, 0x82}, {0xF0, 0x9F},
      {0xC0, 0xAF}, {0xE0, 0x80, 0xAF}, {0xED, 0xA0, 0x80}, {0xF4, 0x90, 0x80, 0x80}, {0xFF}, {0xF8, 0x88}, {0},
  };
  // The fixed seed gives the same inputs on every run, so a reported round number can be
  // reproduced.
  std::mt19937 random(53);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    // Runs from 0 to 11 pieces; rounds 0, 12, 24 and so on test empty input.
    const int pieces = round % 12;
    for (int i = 0; i < pieces; ++i) {
      const unsigned char* piece = kPieces[random() % std::size(kPieces)];
      // Shorter pieces are padded with zeros, which strnlen stops at. The piece {0} would then
      // have length 0, so it is counted by hand as one NUL byte.
      const size_t length = piece[0] == 0 ? 1 : strnlen(reinterpret_cast<const char*>(piece), 4);
      bytes.append(reinterpret_cast<const char*>(piece), length);
      // ASCII runs long enough to be taken in blocks, ending at every place of a block.
      if (random() % 3 == 0) bytes.append(random() % 70, 'x');
    }
    // No UTF-8 byte yields more than one UTF-16 unit (four bytes make at most a pair), so the byte
    // count is room enough. The extra unit keeps the buffer from being empty.
    std::u16string expected(bytes.size() + 1, u'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), expected.data(),
                                      static_cast<int>(expected.size()));
    // The converter returns 0 for no output, and a negative value must not turn into a huge
    // size_t.
    expected.resize(static_cast<size_t>(std::max(n, 0)));
    DLString read;
    read.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), DLString::EncUTF8);
    EXPECT_EQ(Text(read), expected) << "round " << round;
  }
}

TEST(DLStringEncoding, NarrowCacheFollowsTheAskedForm) {
  DLString s(u"\u00E9");
  const char* ansi = s.ToMultiByte(false, DLString::EncANSI, false);
  EXPECT_STREQ(ansi, "\xE9");
  // Compares pointers, not text: a second request for the same form must hand out the same buffer.
  EXPECT_EQ(s.ToMultiByte(false, DLString::EncANSI, false), ansi);  // cached
  // Neither the encoding nor the mark may be ignored when the cache is looked up. The next three
  // results differ though the string does not change, and ansi is not read again after this point.
  EXPECT_STREQ(s.ToMultiByte(false, DLString::EncUTF8, false), "\xC3\xA9");
  EXPECT_STREQ(s.ToMultiByte(false, DLString::EncUTF8, true), "\xEF\xBB\xBF\xC3\xA9");
  EXPECT_STREQ(DLString().ToMultiByte(false, DLString::EncUTF8, true), "");
  EXPECT_STREQ(DLString(u"\u05D0").ToMultiByte(), "?");  // no ANSI form
  // Path mode gives the name the file system knows.
  EXPECT_STREQ(DLString(u"C:\\d\u00E9j\u00E0\\x.txt").ToMultiByte(true),
               "C:/d\xC3\xA9j\xC3\xA0/x.txt");
  // Without backslashes there is nothing for path mode to turn round, and the colons stay.
  EXPECT_STREQ(DLString(u":TMPQIV:12").ToMultiByte(true), ":TMPQIV:12");
}

TEST(DLStringEncoding, Utf32ValuesBecomeCharacters) {
  const unsigned char a[] = {0x41, 0, 0, 0};
  DLString s;
  s.AppendMultiByte(reinterpret_cast<const char*>(a), 1, DLString::EncUTF32LE);
  EXPECT_EQ(Text(s), u"A");
  // Read with the low byte first this is 0x110000, one more than the highest code point, and it
  // becomes U+FFFD instead of being dropped.
  const unsigned char bad[] = {0, 0, 0x11, 0};  // beyond U+10FFFF
  s.AppendMultiByte(reinterpret_cast<const char*>(bad), 1, DLString::EncUTF32LE);
  EXPECT_EQ(Text(s), u"A\uFFFD");
}

TEST(DLStringEncoding, MarksAndMarkedText) {
  struct Case {
    std::string bytes;
    // How many bytes may be looked at, which can be fewer than are there. FF FE 00 00 is UTF-32LE
    // with 4 available but UTF-16LE with 2, and EF BB BF with 2 is no mark. With -1 a mark is
    // still found.
    int available;
    DLString::Encoding encoding;
    int markLength;
  } cases[] = {
      {std::string("\xFF\xFE\0\0", 4), 4, DLString::EncUTF32LE, 4},
      {std::string("\0\0\xFE\xFF", 4), 4, DLString::EncUTF32BE, 4},
      {std::string("\xFF\xFE\x41\0", 4), 4, DLString::EncUTF16LE, 2},
      {std::string("\xFF\xFE\0\0", 4), 2, DLString::EncUTF16LE, 2},
      {std::string("\xFE\xFF\0\x41", 4), -1, DLString::EncUTF16BE, 2},
      {std::string("\xEF\xBB\xBF\x41", 4), 4, DLString::EncUTF8, 3},
      {std::string("\xEF\xBB\xBF", 3), 2, DLString::EncNone, 0},
      {std::string("ABCD", 4), 4, DLString::EncNone, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a length of 0 shows that the function wrote it.
    int markLength = -1;
    EXPECT_EQ(OXU::DetectByteOrderMark(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                       c.available, &markLength),
              c.encoding);
    EXPECT_EQ(markLength, c.markLength);
  }
  // No length is passed on, so each array needs a terminator of its own unit size: two zero bytes
  // here, one in the arrays below.
  const unsigned char utf16[] = {0xFF, 0xFE, 'h', 0, 'i', 0, 0, 0};
  const unsigned char utf8[] = {0xEF, 0xBB, 0xBF, 0xC3, 0xA9, 0};
  const unsigned char ansi[] = {'a', 0xE9, 0};
  DLString s;
  s.AppendEncodedText(utf16);
  s.AppendEncodedText(utf8);
  s.AppendEncodedText(ansi);
  EXPECT_EQ(Text(s), u"hi\u00E9a\u00E9");
}

TEST(DLStringEncoding, GuessesForTextWithoutMark) {
  auto guess = [](const std::string& bytes) {
    return OXU::GuessTextEncoding(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
  };
  EXPECT_EQ(guess(std::string("A\0B\0C\0D\0", 8)), DLString::EncUTF16LE);
  EXPECT_EQ(guess(std::string("\0A\0B\0C\0D", 8)), DLString::EncUTF16BE);
  EXPECT_EQ(guess("plain ASCII text"), DLString::EncANSI);
  // The literal is split before the last letter because "e" is a hex digit and would otherwise be
  // read as part of the escape.
  EXPECT_EQ(guess("caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                  "e"),
            DLString::EncUTF8);
  // E9 opens a three-byte sequence in UTF-8, but a space follows, so the bytes cannot be UTF-8.
  EXPECT_EQ(guess("caf\xE9 cr\xE8me"), DLString::EncANSI);
  std::string utf32le, utf32be;
  for (char c : std::string("some longer text in UTF-32 units, both orders")) {
    // Each ASCII character becomes one 32-bit unit, with its three zero bytes after it here and
    // before it in the big-endian text.
    utf32le += std::string(1, c) + std::string(3, '\0');
    utf32be += std::string(3, '\0') + std::string(1, c);
  }
  EXPECT_EQ(guess(utf32le), DLString::EncUTF32LE);
  EXPECT_EQ(guess(utf32be), DLString::EncUTF32BE);
}

TEST(DLStringEncoding, Utf16CopiesWithMark) {
  DLString s(u"A\u00E9");
  const char16_t* le = s.ToUTF16WithBOM();
  EXPECT_EQ(std::u16string(le), u"\uFEFFA\u00E9");
  const char16_t* be = s.ToUTF16BEWithBOM();
  // The units are byte-swapped for this platform, so the copy is checked byte by byte: three
  // units, six bytes, two of them zero.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(be);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 6),
            std::string("\xFE\xFF\0A\0\xE9", 6));
  EXPECT_EQ(DLString().ToUTF16WithBOM(), nullptr);
}

}  // namespace
