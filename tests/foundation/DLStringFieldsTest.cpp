/*
 * Checks how DLString cuts text into parts: lines, separated fields, page ranges and lists split
 * at a longer separator. Most tests walk a table of inputs with the expected parts, then add
 * single checks for indexes past the end and for output arguments. Ranges wraps ParseNumberRanges
 * with the fixed limits 1 and 10 and turns its list into a vector, which the tables can hold.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "foundation/DLString.h"

using OXU::DLString;

namespace {

std::u16string Text(const DLString& s) { return std::u16string(s.GetData(), s.GetLength()); }

TEST(DLStringLines, CountAndPick) {
  // Three spellings break a line: a real line feed, a backslash followed by "n", and "&#10;". A
  // line feed at the end adds no line, so "a\n" counts 1, while "a&#10;" counts 2.
  struct Case {
    const char16_t* text;
    int count;
  } cases[] = {{u"a\nb", 2}, {u"a\n", 1}, {u"a&#10;", 2}, {u"", 0}, {u"abc", 1},
               {u"a\\nb\\nc", 3}, {u"a&#10;b\nc", 3}};
  for (const Case& c : cases) EXPECT_EQ(DLString(c.text).GetLineCount(), c.count);

  DLString text(u"one&#10;two\\nthree\nfour");
  EXPECT_EQ(Text(text.GetTextLine(0)), u"one");
  EXPECT_EQ(Text(text.GetTextLine(1)), u"two");
  EXPECT_EQ(Text(text.GetTextLine(2)), u"three");
  EXPECT_EQ(Text(text.GetTextLine(3)), u"four");
  EXPECT_EQ(Text(text.GetTextLine(4)), u"");

  DLString lines(u"a\r\nb\nc");
  EXPECT_EQ(Text(lines.GetLine(0)), u"a\r");
  EXPECT_EQ(Text(lines.GetLine(2)), u"c");
  EXPECT_EQ(Text(lines.GetLine(3)), u"");
}

TEST(DLStringTokens, Fields) {
  DLString s(u"a,,b");
  DLString field;
  EXPECT_TRUE(s.GetToken(field, 1, u',', 0, false));
  EXPECT_EQ(Text(field), u"");
  EXPECT_TRUE(s.GetToken(field, 2, u',', 0, false));
  EXPECT_EQ(Text(field), u"b");
  // A failed call must leave the output as it was, so callers have to look at the result and not
  // at the field.
  field = u"unchanged";
  EXPECT_FALSE(s.GetToken(field, 3, u',', 0, false));
  EXPECT_EQ(Text(field), u"unchanged");
  EXPECT_TRUE(s.GetToken(field, 1, u',', 0, true));  // the run ",," is one separator
  EXPECT_EQ(Text(field), u"b");

  // A separator between quotes does not split. Blanks outside the quotes go and those inside stay,
  // so field 2 is " w " with its blanks.
  DLString quoted(u"\"x,y\",z, \" w \" ,\"\"");
  EXPECT_TRUE(quoted.GetToken(field, 0, u',', u'"', false));
  EXPECT_EQ(Text(field), u"x,y");
  EXPECT_TRUE(quoted.GetToken(field, 2, u',', u'"', false));
  EXPECT_EQ(Text(field), u" w ");
  EXPECT_TRUE(quoted.GetToken(field, 3, u',', u'"', false));
  EXPECT_EQ(Text(field), u"\"\"");  // a quoted empty field stays as read
  EXPECT_FALSE(DLString().GetToken(field, 0, u',', 0, false));
  // The quote is never closed, so the comma counts as quoted and no separator is found.
  EXPECT_EQ(DLString::FindSeparator(u"\"a,b", u',', u'"', false), nullptr);

  DLString any(u"key=value;rest");
  char16_t found = 1;
  EXPECT_TRUE(any.GetTokenAny(field, 0, DLString(u"=;"), &found));
  EXPECT_EQ(Text(field), u"key");
  EXPECT_EQ(found, u'=');
  EXPECT_TRUE(any.GetTokenAny(field, 1, DLString(u"=;"), &found));
  EXPECT_EQ(Text(field), u"value");
  EXPECT_EQ(found, u';');
  // The last field ends with the text and not at a separator, which is reported as 0; found still
  // held ';' from the call before.
  EXPECT_TRUE(DLString(u"plain").GetTokenAny(field, 0, DLString(u"=;"), &found));
  EXPECT_EQ(found, 0);
}

std::vector<int> Ranges(const char16_t* text, bool sort, bool unique, bool* outOfRange) {
  std::list<int> out;
  DLString(text).ParseNumberRanges(out, sort, unique, 1, 10, outOfRange);
  return std::vector<int>(out.begin(), out.end());
}

TEST(DLStringRanges, PageRanges) {
  // "3-1" counts down, and in "1-4-2" the last number is the end. An end above 10 is cut off
  // there, so "8-12" gives 8, 9, 10, but a start of 0 gives nothing. Dropping repeats looks at
  // neighbours in the order read: "2,2,1" gives 2, 1, while "5,3,5" keeps both fives, which
  // sorting then puts side by side.
  struct Case {
    const char16_t* text;
    bool sort, unique;
    std::vector<int> pages;
    bool outOfRange;
  } cases[] = {
      {u"3-1, 5", false, false, {3, 2, 1, 5}, false},
      {u"-2,4-", false, false, {2, 4}, false},
      {u"1,,3", false, false, {1, 3}, true},
      {u"5,3,5", true, true, {3, 5, 5}, false},
      {u"2,2,1", false, true, {2, 1}, false},
      {u"0-20", false, false, {}, true},
      {u"8-12", false, false, {8, 9, 10}, true},
      {u"pages 1 to 3", false, false, {}, true},  // read as 13
      {u"1-4-2", false, false, {1, 2}, false},
      {u"", false, false, {}, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of what is expected, so a flag that is never written fails the check.
    bool outOfRange = !c.outOfRange;
    EXPECT_EQ(Ranges(c.text, c.sort, c.unique, &outOfRange), c.pages);
    EXPECT_EQ(outOfRange, c.outOfRange);
    // CountNumberRanges takes no option for repeats, so its count matches only lists that keep
    // them.
    if (!c.unique) {
      EXPECT_EQ(DLString(c.text).CountNumberRanges(1, 10), static_cast<int64_t>(c.pages.size()));
    }
  }
  // Counted without being made, as the list reads them.
  EXPECT_EQ(DLString(u"1-2 of 000000000, 7").CountNumberRanges(1, 2147483647), int64_t{2000000000} + 1);
  // Counts down over 2147483647 values, the largest int, which a real list could not reasonably
  // hold.
  EXPECT_EQ(DLString(u"2147483647-1").CountNumberRanges(1, 2147483647), int64_t{2147483647});
  // The list is added to, not cleared: 7 stays, 1 is sorted in front of it, and the result 2 is
  // the size of the whole list. The flag pointer may be null.
  std::list<int> out{7};
  EXPECT_EQ(DLString(u"1").ParseNumberRanges(out, true, false, 1, 10, nullptr), 2);
  EXPECT_EQ(out.front(), 1);
}

// "<|>" lists: empty pieces between separators count, a trailing separator adds none.
TEST(DLStringSplit, PiecesBetweenSeparators) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> pieces;
  } cases[] = {{u"", {}},
               {u"a<|>b", {u"a", u"b"}},
               {u"a<|><|>b", {u"a", u"", u"b"}},
               {u"<|>a", {u"", u"a"}},
               {u"a<|>", {u"a"}},
               {u"a<|", {u"a<|"}}};
  for (const Case& c : cases) {
    // The old element must be gone after the split, even for an empty text, which yields no
    // pieces.
    std::vector<DLString> list{DLString(u"stale")};
    DLString(c.text).SplitToVector(DLString(u"<|>"), list);
    std::vector<std::u16string> pieces;
    for (const DLString& piece : list) pieces.push_back(Text(piece));
    EXPECT_EQ(pieces, c.pieces) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

}  // namespace
