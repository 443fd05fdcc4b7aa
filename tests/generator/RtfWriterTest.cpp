// The Rich Text pieces: escapes, bookmark names, the body start, runs, hexadecimal picture lines
// and the metafile a picture carries.
#include <gtest/gtest.h>

#include "generator/RtfWriter.h"
#include "generator/WmfWriter.h"
#include "raster/ColorRasterImage.h"

using namespace OXU;

namespace {

// Both readers take the low byte first, so the bytes 0x28 0x00 give 40. They do not check the
// length; the caller has to know that two or four bytes are there.
uint32_t U16At(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) { return U16At(b, at) | (U16At(b, at + 2) << 16); }

}  // namespace

TEST(RtfWriter, EscapesEverythingButLettersDigitsSpacesAndLineBreaks) {
  struct Case {
    const char16_t* text;
    const char* escaped;
  };
  const Case cases[] = {
      {u"a.b", "a\\u46_b"},
      {u"Z9 \r\n", "Z9 \r\n"},
      {u"\u00e9", "\\u233_"},
      {u"\ufeff", "\\u65279_"},
      {u"{\\}", "\\u123_\\u92_\\u125_"},
      {u"\xd800x", "\\u55296_x"},  // an unpaired surrogate is a code like any other
  };
  for (const Case& c : cases) EXPECT_EQ(RtfEscapeText(DLString(c.text)), c.escaped) << c.escaped;
}

TEST(RtfWriter, SpecialsAndLineBreaks) {
  std::string escaped = RtfEscapeText(DLString(u"{a}\\"));
  const std::string before = escaped;
  RtfEscapeSpecials(escaped);
  EXPECT_EQ(escaped, before);
  std::string raw = "x{y}\\z\\u5";
  RtfEscapeSpecials(raw);
  EXPECT_EQ(raw, "x\\{y\\}\\\\z\\u5");
  // A carriage return followed by a line feed is one break, the reverse order is two. So the end
  // of this text gives two paragraphs, the second of them empty.
  std::string lines = "a\r\nb\rc\nd\n\r";
  RtfLineBreaksToPar(lines);
  EXPECT_EQ(lines, "a\\par\r\nb\\par\r\nc\\par\r\nd\\par\r\n\\par\r\n");
}

TEST(RtfWriter, BookmarkNames) {
  EXPECT_EQ(RtfBookmarkName("List", -1), "bkmkList");
  // A number of 0 or more goes before the name, -1 leaves it out. The name is cut to 16 bytes,
  // here after the p.
  EXPECT_EQ(RtfBookmarkName("abcdefghijklmnopqrst", 12), "bkmk12abcdefghijklmnop");
  // Cut behind the last "_" of the first 16 bytes, so no code is split; then only names.
  const std::string escaped = RtfEscapeText(DLString(u"Door.Frame.Hinge"));
  EXPECT_EQ(escaped, "Door\\u46_Frame\\u46_Hinge");
  EXPECT_EQ(RtfBookmarkName(escaped, 3), "bkmk3Door_u46_");
}

TEST(RtfWriter, FrameTablesAndBody) {
  std::string body;
  RtfBodyStart(body, 10);
  EXPECT_EQ(body, "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20");
  // The font size is written in half points, so 12 points become 24.
  for (const auto& [points, tail] : {std::pair{12, "fs24"}, std::pair{20, "fs40"}}) {
    std::string other;
    RtfBodyStart(other, points);
    EXPECT_EQ(other.substr(other.size() - 4), tail);
  }
  std::string fonts;
  // This font is written with character set 0 whatever is asked for, while Arial below keeps the
  // 238 it is given.
  RtfFontTable(fonts, "Microsoft Sans Serif", 238);
  EXPECT_EQ(fonts, "{\\fonttbl{\\f0\\fnil\\fcharset0 Microsoft Sans Serif;}}");
  // The writers append to the string they get, so it has to be emptied between two tables.
  fonts.clear();
  RtfFontTable(fonts, "Arial", 238);
  EXPECT_EQ(fonts, "{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}");
  std::string colors;
  RtfColorTable(colors);
  // The table opens with an empty entry, number 0 for the automatic colour, so black is number 1,
  // the \cf1 of the body start.
  EXPECT_EQ(colors.rfind("{{\\colortbl;\\red0\\green0\\blue0;", 0), 0u);
  EXPECT_NE(colors.find("\\red0\\green255\\blue0;\r\n\\red255"), std::string::npos);
  EXPECT_NE(colors.find("\\red0\\green153\\blue153;}}"), std::string::npos);
}

TEST(RtfWriter, RunsWriteColourCodesOnlyAboveEleven) {
  // Bold and underline are switched off in the order they were switched on. The colour goes back
  // to 1 at the end, and only if it was changed at the start.
  const struct {
    int color;
    bool bold, underline;
    const char* expected;
  } cases[] = {
      {1, false, false, "a{b}\\par\r\nc"},
      {11, true, false, "\\b a{b}\\par\r\nc\\b0"},
      {15, true, true, "\\cf15\\b \\ul a{b}\\par\r\nc\\b0\\ul0\\cf1"},
  };
  for (const auto& c : cases) {
    std::string out;
    RtfRun(out, "a{b}\nc", c.color, c.bold, c.underline);
    std::string expected = c.expected;
    // The braces of the text come out behind a backslash.
    expected.replace(expected.find("{b}"), 3, "\\{b\\}");
    EXPECT_EQ(out, expected) << c.color;
  }
}

TEST(RtfWriter, LinksAndPictureSizes) {
  std::string link;
  RtfInternalLink(link, "Back", "List", -1);
  EXPECT_EQ(link, "{\\field{\\*\\fldinst{HYPERLINK  \\\\l \"bkmkList\" }}{\\fldrslt {\\ul\\cf2 Back}}}");
  // A hyperlink cannot close the field or open one of its own.
  std::string external;
  RtfExternalLink(external, DLString(u"http://a/\"}}{\\field x"));
  EXPECT_EQ(external,
            "{\\field{\\*\\fldinst{HYPERLINK \"http://a/%22\\}\\}\\{\\\\field\\u32_x\" }}{\\fldrslt {\\ul\\cf2 "
            "http\\u58_\\u47_\\u47_a\\u47_\\u34_\\u125_\\u125_\\u123_\\u92_field x}}}");
  std::string size;
  // 96 pixels count as one inch: 2540 hundredths of a millimetre for the size and 1440 twips for
  // the goal. 48 pixels give half of each.
  RtfPictureSize(size, 96, 48);
  RtfPictureGoal(size, 96, 48);
  EXPECT_EQ(size, "\\picw2540\\pich1270\\picwgoal1440\\pichgoal720");
}

TEST(RtfWriter, HexLinesHold38BytesEach) {
  std::string out;
  // 38 bytes make a full line of 76 digits, the other two a line of 4, each with its own two-byte
  // line break.
  RtfHexLines(out, std::vector<uint8_t>(40, 0xAB));
  ASSERT_EQ(out.size(), 76u + 2 + 4 + 2);
  EXPECT_EQ(out.substr(0, 4), "abab");
  EXPECT_EQ(out.substr(76, 2), "\r\n");
  EXPECT_EQ(out.substr(78), "abab\r\n");
  std::string none;
  RtfHexLines(none, {});
  // The closing line break is written in any case: alone for empty data, and as a second one when
  // the data ends with a full line, as below.
  EXPECT_EQ(none, "\r\n");
  std::string full;
  RtfHexLines(full, std::vector<uint8_t>(38, 1));
  EXPECT_EQ(full.substr(76), "\r\n\r\n");
}

TEST(WmfWriter, OnePictureStretchedToItsSize) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(3, 2));
  image.GetBits()[0] = 0x11;  // blue of the bottom-left pixel
  const std::vector<uint8_t> wmf = WmfFromImage(image, 30, 20);
  ASSERT_FALSE(wmf.empty());
  EXPECT_EQ(wmf.size() % 2, 0u);
  // The header gives its type, its own length of 9 words and the version. Lengths in a metafile
  // count 16-bit words, so the size at 6 is doubled to compare it with bytes, and the records
  // start at 9 * 2 = 18.
  EXPECT_EQ(U16At(wmf, 0), 1u);
  EXPECT_EQ(U16At(wmf, 2), 9u);
  EXPECT_EQ(U16At(wmf, 4), 0x0300u);
  EXPECT_EQ(U32At(wmf, 6) * 2, wmf.size());
  // The records follow one another to the end-of-file record; the largest is the bitmap's.
  size_t at = 18;
  std::vector<uint32_t> functions;
  uint32_t largest = 0;
  while (at + 6 <= wmf.size()) {
    const uint32_t words = U32At(wmf, at);
    // A record has at least its length and its function number, three words. The check also ends
    // the test on a length of 0, with which the loop would not move on.
    ASSERT_GE(words, 3u);
    functions.push_back(U16At(wmf, at + 4));
    largest = std::max(largest, words);
    // The record that stretches the bitmap. Its parameters are stored in reverse order, so each
    // height comes before its width.
    if (functions.back() == 0x0F43) {
      EXPECT_EQ(U32At(wmf, at + 6), 0x00CC0020u);
      EXPECT_EQ(U16At(wmf, at + 12), 2u);   // source height
      EXPECT_EQ(U16At(wmf, at + 14), 3u);   // source width
      EXPECT_EQ(U16At(wmf, at + 20), 20u);  // shown height
      EXPECT_EQ(U16At(wmf, at + 22), 30u);  // shown width
      // The size of the bitmap header, which the pixels follow directly; the first byte there is
      // the one set above.
      EXPECT_EQ(U32At(wmf, at + 28), 40u);
      EXPECT_EQ(wmf[at + 28 + 40], 0x11);
    }
    at += words * 2;
  }
  // The lengths have to lead exactly to the end, with no bytes left over and no record reaching
  // past it.
  EXPECT_EQ(at, wmf.size());
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x0103, 0x020B, 0x020C, 0x0F43, 0x0000}));
  // The header also states the length of the largest record, which readers may use to size their
  // buffer.
  EXPECT_EQ(U32At(wmf, 12), largest);

  CColorRasterImage empty;
  EXPECT_TRUE(WmfFromImage(empty, 10, 10).empty());
  // Sizes are stored as signed 16-bit numbers, at most 32767, so 40000 gives no metafile instead
  // of a wrong size.
  EXPECT_TRUE(WmfFromImage(image, 40000, 10).empty());
}
