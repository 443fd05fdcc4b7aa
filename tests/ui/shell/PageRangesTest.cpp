// Page-range texts: cleaning, the grammar, expansion within the page count, the complement and
// the written form; and texts made to exhaust memory or time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/utf16_path.h"
#include "ui/shell/PageRanges.h"

namespace OXU {
namespace {

DLString Text(const std::u16string& text) { return DLString(text.c_str()); }
std::u16string Std(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

TEST(PageRanges, FilterKeepsDigitsCommasAndDashes) {
  DLString typed = Text(u"1, 3 - 5");
  EXPECT_TRUE(FilterPageRangeText(typed));
  EXPECT_EQ(Std(typed), u"1,3-5");
  DLString clean = Text(u"1-3");
  EXPECT_FALSE(FilterPageRangeText(clean));
  EXPECT_EQ(Std(clean), u"1-3");
  DLString empty;
  EXPECT_FALSE(FilterPageRangeText(empty));
}

TEST(PageRanges, Grammar) {
  for (const char16_t* valid : {u"1-3,5", u"12", u"1-2,3-4", u"5-3"})
    EXPECT_TRUE(IsPageRangeTextValid(Text(valid))) << kernel::ToUtf8(valid);
  for (const char16_t* invalid : {u"1-2-3", u"1,,2", u"-1", u"1-", u",1", u"1,", u"1 5", u"", u"1+2", u"a"})
    EXPECT_FALSE(IsPageRangeTextValid(Text(invalid))) << kernel::ToUtf8(invalid);
}

TEST(PageRanges, ParseWithinThePageCount) {
  const struct {
    const char16_t* text;
    bool parses;
    std::vector<int> pages;
  } cases[] = {
      {u"3-1", true, {2, 1, 0}}, {u"2,2", true, {1, 1}},   {u"1-3,5", true, {0, 1, 2, 4}},
      {u"0", false, {}},         {u"6", false, {}},        {u"4-6", false, {}},
      {u"1-2-3", false, {}},     {u"", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> pages{99};
    EXPECT_EQ(ParsePageRange(Text(c.text), 5, pages), c.parses) << kernel::ToUtf8(c.text);
    EXPECT_EQ(pages, c.pages) << kernel::ToUtf8(c.text);
  }
}

TEST(PageRanges, Complement) {
  std::vector<int> pages;
  EXPECT_FALSE(GetPagesNotInRange(Text(u"1-5"), 5, pages));
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(GetPagesNotInRange(Text(u"2,4"), 5, pages));
  EXPECT_EQ(pages, (std::vector<int>{0, 2, 4}));
  EXPECT_FALSE(GetPagesNotInRange(Text(u"9"), 5, pages));
}

TEST(PageRanges, Format) {
  EXPECT_EQ(Std(FormatPageRange({1, 2, 3, 5, 7, 8})), u"1-3,5,7-8");
  EXPECT_EQ(Std(FormatPageRange({7})), u"7");
  EXPECT_EQ(Std(FormatPageRange({2, 2})), u"2,2");
  EXPECT_EQ(Std(FormatPageRange({})), u"");
}

// Numbers far past the page count and texts of very many items are refused before anything is
// expanded.
TEST(PageRanges, HugeTextsAreRefusedBeforeExpanding) {
  std::vector<int> pages;
  EXPECT_FALSE(ParsePageRange(Text(u"1-2000000000"), 5, pages));
  EXPECT_FALSE(ParsePageRange(Text(u"1-99999999999"), 5, pages));
  EXPECT_FALSE(ParsePageRange(Text(u"99999999999999999999999"), 5, pages));
  std::u16string many;
  for (int i = 0; i < 100000; ++i) many += i == 0 ? u"1" : u",1";
  EXPECT_FALSE(ParsePageRange(Text(many), 5, pages));
  EXPECT_TRUE(pages.empty());
  // Within the limits a long text still parses.
  EXPECT_TRUE(ParsePageRange(Text(u"1-1000000"), 1000000, pages));
  EXPECT_EQ(pages.size(), 1000000u);
  EXPECT_FALSE(ParsePageRange(Text(u"1-1000000,1-1000000"), 1000000, pages));
}

}  // namespace
}  // namespace OXU
