/*
 * Checks the core of DLString: its buffer, assignment, comparison, search, editing, formatting,
 * and its exchange with files and the clipboard. Many checks fix edge cases callers depend on,
 * such as null pointers, indexes outside the text, and sources that lie in the string's own
 * buffers. Text copies the content by its length for comparison. The file and clipboard tests run
 * as a sequence, where a later step relies on what an earlier one left behind.
 */
#include "foundation/DLString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

using OXU::DLString;

namespace {

std::u16string Text(const DLString& s) { return std::u16string(s.GetData(), s.GetLength()); }

TEST(DLString, FreshStringHandsOutAnEmptyText) {
  // Even with nothing stored, GetData must point at a terminator, so callers can read it without a
  // null check.
  DLString s;
  ASSERT_NE(s.GetData(), nullptr);
  EXPECT_EQ(s.GetData()[0], 0);
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(s.GetSpare(), 0);
  EXPECT_EQ(s.GetAt(0), 0);
}

TEST(DLString, GrowthStartsExactThenDoubles) {
  DLString s;
  s.Append(u"a", 1);
  // A first append of one unit makes room for 10, so the second append only uses up spare room.
  EXPECT_EQ(s.GetSpare(), 9);
  s.Append(u"b", 1);
  EXPECT_EQ(s.GetSpare(), 8);
  DLString t;
  // Five units fill the first buffer exactly. The sixth brings the room to 16; eleven more need
  // 17, one too many, and the room becomes 34, twice the need.
  t.Append(u"abcde", 5);
  EXPECT_EQ(t.GetSpare(), 0);
  t.Append(u"f", 1);
  EXPECT_EQ(t.GetSpare(), 10);
  t.Append(u"0123456789x", 11);
  EXPECT_EQ(t.GetLength(), 17);
  EXPECT_EQ(t.GetSpare(), 17);
  EXPECT_EQ(Text(t), u"abcdef0123456789x");
}

TEST(DLString, ConstructionAndAssignment) {
  EXPECT_EQ(Text(DLString(u"abc", 2)), u"ab");
  EXPECT_EQ(Text(DLString(static_cast<const char16_t*>(nullptr))), u"");
  EXPECT_EQ(Text(DLString("\x80uro")), u"\u20ACuro");  // ANSI text
  EXPECT_EQ(Text(DLString(-12)), u"-12");
  EXPECT_EQ(Text(DLString(4000000000u)), u"4000000000");
  EXPECT_EQ(Text(DLString(INT64_C(-9000000000))), u"-9000000000");
  EXPECT_EQ(Text(DLString(true)), u"true");
  DLString s;
  s = u'x';
  EXPECT_EQ(Text(s), u"x");
  // A zero character empties the string instead of storing one zero unit.
  s = u'\0';
  EXPECT_EQ(s.GetLength(), 0);
  s = 2.5;
  EXPECT_EQ(Text(s), u"2.5");
  s = false;
  EXPECT_EQ(Text(s), u"false");

  // Moving leaves s empty but usable; it is assigned to again below.
  DLString moved(std::move(s));
  EXPECT_EQ(Text(moved), u"false");
  EXPECT_EQ(s.GetLength(), 0);
  s = moved;
  s = s;
  EXPECT_EQ(Text(s), u"false");
}

TEST(DLString, AssignmentFromItsOwnText) {
  DLString s(u"hello world");
  // The source lies inside the buffer being written, so the text has to be shifted in place.
  // Freeing or clearing the buffer first would destroy it.
  s = s.GetData() + 6;  // a suffix moves to the front
  EXPECT_EQ(Text(s), u"world");
  // Length and spare still add up to the 11 units of "hello world", which shows that the buffer
  // was kept.
  EXPECT_EQ(s.GetSpare() + s.GetLength(), 11);
  s = s.GetData();
  EXPECT_EQ(Text(s), u"world");
  s = s.GetData() + 5;  // the empty suffix
  EXPECT_EQ(s.GetLength(), 0);

  DLString path(u"/a/b/name.txt");
  path = path.GetFileTitle();  // text in the scratch
  EXPECT_EQ(Text(path), u"name");

  DLString narrow(u"abc");
  // The narrow text belongs to the same object, so it must not be discarded before it has been
  // read.
  narrow = narrow.ToMultiByte();
  EXPECT_EQ(Text(narrow), u"abc");
  // Here the source is the string itself, which may have to grow while it is read. The length
  // doubles each time: 3, 6, 12, 24.
  narrow += narrow;
  narrow += narrow.GetData();
  narrow += narrow.ToMultiByte();
  EXPECT_EQ(Text(narrow), u"abcabcabcabcabcabcabcabc");
}

TEST(DLString, ComparisonAndCase) {
  DLString s(u"Abc");
  EXPECT_EQ(s.Compare(u"Abc"), 0);
  // Case counts and the order is by code unit: "A" is 0x41 and sorts before "a", 0x61.
  EXPECT_EQ(s.Compare(u"abc"), -1);
  EXPECT_EQ(s.Compare(u"Ab"), 1);
  EXPECT_EQ(DLString(u"\xFFFF").Compare(u"a"), 1);  // unsigned units
  EXPECT_TRUE(DLString(u"a") < DLString(u"b"));
  EXPECT_EQ(s.CompareNoCase(u"aBC"), 0);
  // Only the first 2 units are compared, so the differing third one does not matter.
  EXPECT_EQ(s.CompareNoCase(u"abX", 2), 0);
  EXPECT_TRUE(s.EqualsNoCase(u"ABC"));
  EXPECT_FALSE(s.EqualsNoCase(u"ABCD"));
  EXPECT_TRUE(DLString().EqualsNoCase(static_cast<const char16_t*>(nullptr)));
  EXPECT_TRUE(DLString(u"").EqualsNoCase(static_cast<const char16_t*>(nullptr)));
  EXPECT_FALSE(DLString(u"a").EqualsNoCase(static_cast<const char16_t*>(nullptr)));
  EXPECT_TRUE(s.EqualsNoCase(DLString(u"abc")));
  // An empty string with no buffer equals every other empty string, either way round.
  DLString emptied(u"x");
  emptied.Empty();
  const DLString empties[] = {DLString(), DLString(u""), emptied};
  for (const DLString& a : empties) {
    for (const DLString& b : empties) EXPECT_TRUE(a.EqualsNoCase(b));
    EXPECT_FALSE(a.EqualsNoCase(DLString(u"a")));
    EXPECT_FALSE(DLString(u"a").EqualsNoCase(a));
  }
  // The map orders its keys with operator<, so "a" comes first though it was given second.
  std::map<DLString, int> keys{{DLString(u"b"), 2}, {DLString(u"a"), 1}};
  EXPECT_EQ(Text(keys.begin()->first), u"a");
  DLString lower(u"\u00C9T\u00C9");
  lower.MakeLower();
  EXPECT_EQ(Text(lower), u"\u00E9t\u00E9");
  // The ideographic space U+3000 counts as blank. An empty string does not count as blank, so
  // callers need a separate test for it.
  EXPECT_TRUE(DLString(u" \t\u3000").IsBlank());
  EXPECT_FALSE(DLString().IsBlank());
  EXPECT_FALSE(DLString(u" x").IsBlank());
}

TEST(DLString, Search) {
  DLString s(u"abcabc");
  EXPECT_EQ(s.Find(u"ca"), 2);
  EXPECT_EQ(s.Find(u"x"), -1);
  // An empty pattern is found at 0 in a string with text, but not in an empty string.
  EXPECT_EQ(DLString(u"x").Find(u""), 0);
  EXPECT_EQ(DLString().Find(u""), -1);
  EXPECT_EQ(s.StartsWith(u"ab"), s.GetData());
  EXPECT_EQ(s.StartsWith(u"bc"), nullptr);
  DLString abc(u"abc");
  // The result points at the start of the match, which for an empty ending is the terminator.
  EXPECT_EQ(abc.EndsWith(u""), abc.GetData() + 3);
  EXPECT_EQ(abc.EndsWith(u"bc"), abc.GetData() + 1);
  EXPECT_EQ(abc.EndsWith(u"abcd"), nullptr);
  EXPECT_EQ(abc.EndsWith(nullptr), nullptr);
  DLString prefixed(u"HTTP://x");
  prefixed.RemovePrefixNoCase(u"http://");
  EXPECT_EQ(Text(prefixed), u"x");
}

TEST(DLString, Editing) {
  DLString s(u"ace");
  // Position 5 equals the length by then and appends. Positions 9 and -1 lie outside the text and
  // change nothing.
  s.Insert(u'b', 1);
  s.Insert(u'd', 3);
  s.Insert(u'f', 5);
  s.Insert(u'z', 9);
  s.Insert(u'z', -1);
  EXPECT_EQ(Text(s), u"abcdef");
  // Goes from "bcdef" over "def" to "de". Deleting at 99 or taking 7 units from a text of 2 is
  // ignored, not cut down to what is there.
  s.Delete(0);
  s.Delete(99);
  s.DeleteLeft(2);
  s.DeleteRight(1);
  s.DeleteRight(7);
  EXPECT_EQ(Text(s), u"de");

  DLString spaces(u"   ");
  // The first argument trims the left end and the second the right; with no arguments both ends
  // are trimmed.
  spaces.Trim(false, true);
  EXPECT_EQ(spaces.GetLength(), 0);
  DLString padded(u" \t x y \r\n");
  padded.Trim(true, false);
  EXPECT_EQ(Text(padded), u"x y \r\n");
  padded.Trim();
  EXPECT_EQ(Text(padded), u"x y");

  // Each of the six control characters becomes one space, so the length stays the same.
  DLString control(u"a\a\b\f\r\t\vb");
  control.ReplaceControlChars();
  EXPECT_EQ(Text(control), u"a      b");
  DLString chars(u"a-b-c");
  chars.Replace(u'-', u'+');
  EXPECT_EQ(Text(chars), u"a+b+c");
}

TEST(DLString, ReplaceText) {
  struct Case {
    const char16_t* text;
    const char16_t* pattern;
    const char16_t* with;
    // Replacements made, not matches in the original text: "aaaa" goes to "aaa", "aa" and "a",
    // which makes 3. Repeating "a" to "aa" in that way would never end, hence the single pass with
    // 2. An empty pattern replaces nothing.
    int count;
    const char16_t* result;
  } cases[] = {
      {u"aaaa", u"aa", u"a", 3, u"a"},  // replacements join their neighbours
      {u"aa", u"a", u"aa", 2, u"aaaa"},  // one pass when the replacement holds the pattern
      {u"x.y.z", u".", u"", 2, u"xyz"},
      {u"abc", u"", u"x", 0, u"abc"},
      {u"abc", u"abc", u"", 1, u""},
  };
  for (const Case& c : cases) {
    DLString s(c.text);
    EXPECT_EQ(s.Replace(c.pattern, c.with), c.count);
    EXPECT_EQ(Text(s), std::u16string(c.result));
  }
}

TEST(DLString, LineEnds) {
  // The whole run of CRs before a line feed goes with it, while a CR without a line feed stays.
  DLString lf(u"a\r\r\nb\r");
  lf.ToLF();
  EXPECT_EQ(Text(lf), u"a\nb\r");
  // The pair already there must not become CR CR LF; only the bare line feed gains a CR.
  DLString crlf(u"a\r\nb\n");
  crlf.ToCRLF();
  EXPECT_EQ(Text(crlf), u"a\r\nb\r\n");
  DLString cr(u"\ra\rb\r");
  cr.RemoveCR();
  EXPECT_EQ(Text(cr), u"ab");
}

// Indexes outside the text give empty results and never read past it.
TEST(DLString, SubstringsStayInsideTheText) {
  DLString s(u"abcd");
  // A count that reaches past the end gives an empty text, not a shortened one; -1 asks for the
  // rest of the text.
  EXPECT_EQ(Text(s.Mid(2, 5)), u"");
  EXPECT_EQ(Text(s.Mid(1, 2)), u"bc");
  EXPECT_EQ(Text(s.Mid(1, -1)), u"bcd");
  EXPECT_EQ(Text(s.Mid(4, 0)), u"");
  EXPECT_EQ(Text(s.Mid(5, -1)), u"");
  EXPECT_EQ(Text(s.Mid(-2, 3)), u"");
  // Adding start and count would overflow an int here, so the range check must not rely on that
  // sum.
  EXPECT_EQ(Text(s.Mid(2, INT32_MAX)), u"");
  EXPECT_EQ(Text(s.Left(2)), u"ab");
  EXPECT_EQ(Text(s.Left(9)), u"");
  EXPECT_EQ(Text(s.Right(3)), u"bcd");
  EXPECT_EQ(Text(s.Right(9)), u"");
  EXPECT_EQ(Text(s.Right(-1)), u"");
  EXPECT_EQ(s.GetAt(3), u'd');
  EXPECT_EQ(s.GetAt(4), 0);
  EXPECT_EQ(s.GetAt(-1), 0);
}

TEST(DLString, SetLengthHandsOutAZeroedBuffer) {
  DLString s(u"old");
  char16_t* p = s.SetLength(3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
  // Three units are six bytes; the caller writes the text straight into the buffer, and the length
  // is already set.
  std::memcpy(p, u"new", 6);
  EXPECT_EQ(Text(s), u"new");
  // Length 0 returns no buffer, so the pointer must not be written to.
  EXPECT_EQ(s.SetLength(0), nullptr);
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(DLString, FormatUsesWideStrings) {
  DLString s;
  // In Format, %s takes UTF-16 text and %S narrow text; in FormatA, %s is narrow.
  EXPECT_EQ(std::u16string(s.Format(u"%s=%d (%S)", u"page", 3, "ansi")), u"page=3 (ansi)");
  EXPECT_STREQ(s.FormatA("%s %d", "x", 5), "x 5");
  EXPECT_EQ(Text(s), u"x 5");
  // Long output must arrive whole: 3000 characters and the "!" make 3001.
  std::u16string big(3000, u'q');
  s.Format(u"%s!", big.c_str());
  EXPECT_EQ(s.GetLength(), 3001);
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps line ends and zero bytes as they are in the file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DLString, WriteToFileWithMark) {
  std::string dir = testing::TempDir();
  DLString path;
  path.Format(u"%Sdlstring_write.txt", dir.c_str());
  std::string native = dir + "dlstring_write.txt";
  DLString text(u"\u00E9\n");
  EXPECT_TRUE(text.WriteToFile(path.GetData(), true));
  // The length is given because the bytes contain zeros, at which a plain literal would end.
  EXPECT_EQ(ReadFile(native), std::string("\xFF\xFE\xE9\x00\x0A\x00", 6));
  EXPECT_TRUE(text.WriteToFile(path.GetData(), false));
  EXPECT_EQ(ReadFile(native), "\xEF\xBB\xBF\xC3\xA9\n");
  // An empty string reports false, yet the file is still overwritten: the UTF-16 form leaves just
  // its mark, the UTF-8 form nothing at all.
  EXPECT_FALSE(DLString().WriteToFile(path.GetData(), true));
  EXPECT_EQ(ReadFile(native), "\xFF\xFE");
  EXPECT_FALSE(DLString().WriteToFile(path.GetData(), false));
  EXPECT_EQ(ReadFile(native), "");
  std::remove(native.c_str());
  EXPECT_FALSE(text.WriteToFile(u"/nonexistent-folder/x.txt", true));
}

}  // namespace

namespace {

TEST(DLString, ClipboardText) {
  DLString text(u"line 1\nline 2");
  text.CopyToClipboard();
  EXPECT_EQ(Text(text), u"line 1\r\nline 2");  // the string itself now has CR LF
  DLString pasted(u"old");
  // Pasting turns CR LF back into a bare line feed and replaces the old content.
  pasted.GetFromClipboard();
  EXPECT_EQ(Text(pasted), u"line 1\nline 2");
  DLString named(u"<markup/>");
  named.CopyToClipboard(u"OXU Markup");
  pasted.GetFromClipboard(u"OXU Markup");
  EXPECT_EQ(Text(pasted), u"<markup/>");
  pasted.GetFromClipboard();  // the named format replaced the text
  EXPECT_EQ(pasted.GetLength(), 0);
  // The clipboard must stay untouched, so the markup copied earlier can still be pasted.
  DLString().CopyToClipboard(u"OXU Markup");  // nothing for an empty string
  pasted.GetFromClipboard(u"OXU Markup");
  EXPECT_EQ(Text(pasted), u"<markup/>");
}

}  // namespace
