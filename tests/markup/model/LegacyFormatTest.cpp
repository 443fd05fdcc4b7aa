// The older bracketed markup text format: tokens, groups and their accessors, the header, and
// opening whole files.
#include <gtest/gtest.h>

#include <sstream>

#include "MarkupFakes.h"
#include "markup/model/CTokenList.h"
#include "markup/model/DLMrkHeaderParser.h"
#include "markup/model/ZODRedlineDocument.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using markuptest::Utf8;
using testsupport::CommandOutput;
using testsupport::ScratchFolder;

namespace {

// Parses one bracketed text whose opening bracket is part of it. What ReadGroup reports is not
// looked at, so a text that is read badly shows only through the accessors called on the group
// afterwards.
std::unique_ptr<CTokenList> Group(const std::string& text) {
  std::istringstream in(text);
  auto group = std::make_unique<CTokenList>();
  group->ReadGroup(in);
  return group;
}

// Splits a text until the reader reports kEnd. That is the one way out of the loop, so ReadNext
// has to reach kEnd on every input, a broken one included, or the test hangs.
std::vector<CToken> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<CToken> tokens;
  for (;;) {
    // A new token for each read, so no value of the one before can stay in a field the reader
    // leaves alone.
    CToken token;
    token.ReadNext(in);
    if (token.kind == CToken::kEnd) return tokens;
    tokens.push_back(token);
  }
}

TEST(LegacyTokenTest, NumbersStringsAndCharacters) {
  // After the C++ escapes, the fifth token holds a backslash before its bracket, the sixth a plain
  // bracket between double quotes, and the seventh a backslash and a t, which are two characters.
  const std::vector<CToken> tokens = Tokens("-2.5E+3 42 99999999999 NAME_1 'a\\<b' \"a<b\" 'x\\ty' < >");
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0].kind, CToken::kReal);
  EXPECT_DOUBLE_EQ(tokens[0].realValue, -2500.0);
  // The integer value of a real is taken from the digits before the point and ignores the
  // exponent: -2 here, although the real value is -2500.
  EXPECT_EQ(tokens[0].integerValue, -2);
  EXPECT_EQ(tokens[1].kind, CToken::kInteger);
  EXPECT_EQ(tokens[1].integerValue, 42);
  EXPECT_EQ(tokens[2].integerValue, 2147483647);  // saturates rather than wrapping
  EXPECT_EQ(tokens[3].kind, CToken::kIdentifier);
  EXPECT_EQ(Utf8(tokens[3].text), "NAME_1");
  // An escaped and a plain bracket in a string are the same, and neither opens a group.
  EXPECT_EQ(Utf8(tokens[4].text), "a\\<b");
  EXPECT_EQ(Utf8(tokens[5].text), "a\\<b");
  // The stored text keeps the backslash before a bracket; ValueText takes it out again, so it is
  // the form to show or compare.
  EXPECT_EQ(Utf8(CToken::ValueText(tokens[5])), "a<b");
  EXPECT_EQ(Utf8(tokens[6].text), "x\ty");
  EXPECT_TRUE(tokens[7].IsCharacter(u'<'));
  EXPECT_TRUE(tokens[8].IsCharacter(u'>'));
}

TEST(LegacyGroupTest, AccessorsFindAndConsumeChildrenByKeyword) {
  auto record = Group("< MLIN < PT 1 2 > < PT 3.5 4 > < TEXT < SLNGTH 5 a b c > > < PTS 9 1 2 3 4 > < NAME 'x' 'y' > "
                      "< EXT 1.5 2 3 'z' > >");
  EXPECT_EQ(Utf8(record->GetKeyword()), "MLIN");
  double x = 0, y = 0;
  // Keywords match in either case. The null pointers are values not asked for, and the final true
  // removes the group once it is read.
  ASSERT_TRUE(record->GetReals(u"pt", &x, &y, nullptr, nullptr, true));
  EXPECT_EQ(x, 1.0);
  ASSERT_TRUE(record->GetReals(u"PT", &x, &y, nullptr, nullptr, true));
  EXPECT_EQ(x, 3.5);  // the second "PT" once the first is consumed
  EXPECT_FALSE(record->GetReals(u"PT", &x, &y, nullptr, nullptr, true));
  DLString text;
  // The count covers blanks too: a, blank, b, blank, c make the 5 of SLNGTH.
  ASSERT_TRUE(record->GetText(u"TEXT", &text, nullptr));
  EXPECT_EQ(Utf8(text), "a b c");  // a counted string keeps its blanks
  std::vector<DLPoint> points;
  ASSERT_TRUE(record->GetPoints(u"PTS", points));
  // The group announces nine points but holds four numbers, which make two pairs of x and y.
  EXPECT_EQ(points.size(), 2u);  // a count larger than the values there is cut to them
  std::vector<DLString> values;
  ASSERT_TRUE(record->GetText(u"NAME", nullptr, &values));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(Utf8(values[1]), "y");
  double d = 0;
  EXPECT_FALSE(record->GetReals(u"EXT", &x, &y, &d, &d, false));  // a text where a number belongs
  int a = 0;
  EXPECT_FALSE(record->GetIntegers(u"EXT", &a, &a, &a));  // reals are no integers
  // A failed read can still take its group out: EXT was in the record, yet after the two refused
  // reads no child with that keyword is found, which -1 reports.
  EXPECT_EQ(record->FindChild(u"EXT"), -1);
}

TEST(LegacyGroupTest, DeepNestingEndsTheReadingInsteadOfTheStack) {
  // A reader that calls itself for each bracket would run out of stack on 100000 of them. The
  // outer keyword comes before the deep part, so it is still there after the reading gives up.
  auto group = Group("< A " + std::string(100000, '<') + " >");
  EXPECT_EQ(Utf8(group->GetKeyword()), "A");
}

TEST(LegacyGroupTest, UuencodedValuesDecodeWithZeroBytesAsColons) {
  // The first sed drops the begin line and stops at the line with a lone backquote that closes the
  // data; the second drops that line as well. Only the encoded lines remain, or nothing when the
  // tool is missing.
  const std::string encoded = CommandOutput("printf 'ab\\000cd\\na longer line of text' | uuencode - | sed -n '2,/^`$/p' | sed '/^`$/d'");
  if (encoded.empty()) GTEST_SKIP() << "uuencode (Debian package sharutils) is missing";
  std::string lines;
  std::istringstream in(encoded);
  for (std::string line; std::getline(in, line);) {
    std::string quoted;
    // The uuencode alphabet contains the quote and the backslash. Left plain, they would end the
    // string early or change the next character, so each gets a backslash in front.
    for (char c : line) quoted += (c == '\\' || c == '\'') ? std::string("\\") + c : std::string(1, c);
    lines += " '" + quoted + "'";
  }
  // COUNT is the number of decoded bytes: 6 for the first line with its zero byte and newline, and
  // 21 for the second, 27 in all.
  auto record = Group("< MLIN < UUE < COUNT 27 >" + lines + " > >");
  DLString text;
  ASSERT_TRUE(record->GetUuencoded(text));
  EXPECT_EQ(Utf8(text), "ab:cd\na longer line of text");
  EXPECT_FALSE(Group("< MLIN >")->GetUuencoded(text));
}

// A header file in a scratch folder.
struct HeaderFile {
  // The text is written before the parser is made, so the file is there whenever the parser opens
  // it.
  explicit HeaderFile(const std::string& text) {
    testsupport::WriteBytes(folder.Native("h.mrk"), text);
    parser = std::make_unique<DLMrkHeaderParser>(DLString(folder.Wide("h.mrk").c_str()));
  }
  // Declared before the parser, so it is built first and destroyed last; the folder outlives the
  // parser that reads from it.
  ScratchFolder folder;
  std::unique_ptr<DLMrkHeaderParser> parser;
};

// A header that passes IsValidHeader, ending just where tables or pages may follow. It announces
// two pages, a number the file tests rely on.
const std::string kHeader =
    "< ID 'Quenderal Pictorials Markup' < VER 4 0 > < REV 1 > >\n< LANG 'en' 'de' >\n< COOKIE 9 >\n"
    "< PAGE_COUNT 2 >\n< NOTE_ID 7 >\n< EDIT_LAYER 3 >\n";

TEST(LegacyHeaderTest, HeaderGroupsAndTables) {
  HeaderFile file(kHeader +
                  "< TABLES < LAYERTABLE 2 < LAYER 'Walls' 'x' 1 '0x1F' > < LAYER 'Doors' 'y' 0 12 > > "
                  "< PALETTE 3 < RGB 300 0 -4 > < RGB 1 2 3 > > >\n");
  ASSERT_TRUE(file.parser->ReadHeader());
  EXPECT_TRUE(file.parser->IsValidHeader());
  EXPECT_EQ(Utf8(file.parser->GetLanguage2()), "de");
  EXPECT_EQ(file.parser->GetCookie(), 9);
  EXPECT_EQ(file.parser->GetPageCount(), 2);
  EXPECT_EQ(file.parser->GetEditLayer(), 3);
  ASSERT_EQ(file.parser->GetLayers().size(), 2u);
  // The layer number may be a quoted hexadecimal text: 0x1F is 16 + 15 = 31. The other layer gives
  // its number plainly.
  EXPECT_EQ(file.parser->GetLayers()[0].number, 31);
  EXPECT_TRUE(file.parser->GetLayers()[0].visible);
  EXPECT_FALSE(file.parser->GetLayers()[1].visible);
  // Colours are clamped to bytes; a count beyond the groups there adds nothing more.
  ASSERT_EQ(file.parser->GetPalette().size(), 2u);
  EXPECT_EQ(file.parser->GetPalette()[0], DLColor(255, 0, 0));
}

TEST(LegacyHeaderTest, InvalidHeaders) {
  // Each text spoils one thing: the major version, the product name, the revision, and last the
  // whole ID group.
  for (const std::string& text :
       {std::string("< ID 'Quenderal Pictorials Markup' < VER 5 0 > < REV 1 > >\n< PAGE_COUNT 1 >"),
        std::string("< ID 'Other Markup' < VER 4 0 > < REV 1 > >\n< PAGE_COUNT 1 >"),
        std::string("< ID 'Quenderal Pictorials Markup' < VER 4 0 > < REV 2 > >\n< PAGE_COUNT 1 >"),
        std::string("< PAGE_COUNT 1 >")}) {
    HeaderFile file(text);
    file.parser->ReadHeader();
    EXPECT_FALSE(file.parser->IsValidHeader()) << text;
  }
  DLMrkHeaderParser missing(u"/nonexistent/markups.mrk");
  EXPECT_FALSE(missing.ReadHeader());
}

struct LegacyFile {
  bool Open(const std::string& pages) {
    testsupport::WriteBytes(folder.Native("f.mrk"), kHeader + pages);
    // Set before opening, because the document's author is given to pages that name none.
    document.SetAuthorName(u"alice");
    return document.OpenLegacyFile(DLString(folder.Wide("f.mrk").c_str()), 2);
  }
  ScratchFolder folder;
  ZODRedlineDocument document;
};

TEST(LegacyFileTest, PagesAreReadByTheirIndexAndAuthors) {
  LegacyFile file;
  // Without tables the first page follows the header at once.
  ASSERT_TRUE(file.Open("< PAGE 1 < PAGE_DATA < MLIN < AUTHOR 'bob' > < PTS 2 0 0 1 1 > > "
                        "< GROUP < AUTHOR 'dave' > < MLIN > > "
                        "< GROUP < MLIN < AUTHOR 'carol' > < PTS 2 0 0 1 1 > > < MLIN < PTS 2 0 0 1 1 > > > > >"));
  // The count comes from the header; the file itself holds just the group for page 1.
  ASSERT_EQ(file.document.GetPageCount(), 2);
  std::vector<DLString> names;
  file.document.GetPageAuthors(1, names);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(Utf8(names[0]), "bob");
  // Names follow the order of the records. The last group has no author of its own, so the name is
  // found on a line inside it.
  EXPECT_EQ(Utf8(names[2]), "carol");
  // A group with an author of its own is one record of an unknown kind: it makes nothing.
  EXPECT_EQ(file.document.GetPage(1)->GetAuthors()[1]->GetElementCount(), 0);
  EXPECT_EQ(file.document.GetPage(1)->GetAuthors()[2]->GetElementCount(), 1);
  // Emptied so that the size below counts page 0 alone.
  names.clear();
  file.document.GetPageAuthors(0, names);  // an empty page gets the document's author
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(Utf8(names[0]), "alice");
  EXPECT_EQ(file.document.GetLegacyHeader(), nullptr);
}

TEST(LegacyFileTest, AFirstPageWithoutIndexEndsTheReading) {
  LegacyFile file;
  // The second page is numbered, but it comes after the faulty one and is not reached.
  EXPECT_FALSE(file.Open("< PAGE < PAGE_DATA < MLIN < PTS 2 0 0 1 1 > > > >\n< PAGE 0 < PAGE_DATA < MLIN > > >"));
  EXPECT_EQ(file.document.CountMatchingElements(0, false, true), 0);
}

}  // namespace
