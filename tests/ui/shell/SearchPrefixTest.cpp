// Search-kind prefixes: recognising, splitting and adding them.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/utf16_path.h"
#include "ui/shell/SearchPrefix.h"

namespace OXU {
namespace {

// The length is passed on explicitly, so the text does not have to be measured up to a terminator.
DLString Text(const std::u16string& text) { return DLString(text.c_str(), static_cast<int>(text.size())); }
std::u16string Std(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

TEST(SearchPrefix, Recognises) {
  // A prefix is a kind word, a colon, and a second colon on the same line. Text may stand between
  // the two, as in oxu:a:b, and a leading space is allowed.
  for (const char16_t* with : {u"phrase:abc:", u"anyof::x y", u"regex::\\d+", u" name::x", u"oxu:a:b"})
    EXPECT_TRUE(HasSearchPrefix(Text(with))) << kernel::ToUtf8(with);
  // These fail for a missing colon, a capital letter, an empty text, a single colon, and a line
  // break between the two colons.
  for (const char16_t* without : {u"phrase", u"Phrase:abc:", u"", u"name:", u"name:\n:", u"regexx"})
    EXPECT_FALSE(HasSearchPrefix(Text(without))) << kernel::ToUtf8(without);
}

TEST(SearchPrefix, EnsureRegex) {
  EXPECT_EQ(Std(EnsureRegexPrefix(Text(u"\\d+"))), u"regex::\\d+");
  EXPECT_EQ(Std(EnsureRegexPrefix(Text(u"regex::\\d+"))), u"regex::\\d+");
  EXPECT_EQ(Std(EnsureRegexPrefix(Text(u"regex:i:abc"))), u"regex:i:abc");
  // Only a regex prefix counts as present. Another kind's prefix stays in the text and becomes
  // part of the expression.
  EXPECT_EQ(Std(EnsureRegexPrefix(Text(u"phrase::a"))), u"regex::phrase::a");
}

TEST(SearchPrefix, SplitRunsToTheLastColonOfTheLine) {
  const struct {
    const char16_t* text;
    const char16_t* prefix;
    const char16_t* rest;
  } cases[] = {
      {u"phrase::hello", u"phrase::", u"hello"},
      {u"regex::a:b", u"regex::a:", u"b"},
      {u"macro::x\ny:z", u"macro::", u"x\ny:z"},
  };
  // In regex::a:b the prefix runs on to the colon after a, which leaves b. In the macro text the
  // colon of y:z lies beyond the line break and is not reached.
  for (const auto& c : cases) {
    DLString prefix, rest;
    ASSERT_TRUE(SplitSearchPrefix(Text(c.text), prefix, rest)) << kernel::ToUtf8(c.text);
    EXPECT_EQ(Std(prefix), c.prefix);
    EXPECT_EQ(Std(rest), c.rest);
  }
  // A failed split must leave both outputs as they were, so they start with a text that can be
  // recognised.
  DLString prefix(u"kept"), rest(u"kept");
  EXPECT_FALSE(SplitSearchPrefix(Text(u"name:"), prefix, rest));
  EXPECT_EQ(Std(prefix), u"kept");
  EXPECT_EQ(Std(rest), u"kept");
}

TEST(SearchPrefix, LongTextsWithoutAPrefix) {
  DLString prefix, rest;
  // 10 << 20 is 10,485,760 characters. A matcher that recursed once per character would exhaust
  // the stack here.
  EXPECT_FALSE(SplitSearchPrefix(Text(std::u16string(10 << 20, u'a')), prefix, rest));
  // Many kind words, each with one colon on its own line.
  std::u16string lines;
  // A search that crossed line breaks would find its second colon on the next line and wrongly
  // report a prefix.
  for (int i = 0; i < 200000; ++i) lines += u"name:name\n";
  EXPECT_FALSE(HasSearchPrefix(Text(lines)));
}

}  // namespace
}  // namespace OXU
