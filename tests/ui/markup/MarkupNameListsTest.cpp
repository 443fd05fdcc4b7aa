// The name lists of the markup manager: "<|>" and "*" lists cut and joined, and the recent-file
// lists as the settings keep them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/markup/MarkupNameLists.h"

namespace OXU {
namespace {

// Copies results into standard strings by their length, so that gtest can compare and print them.
// The split and join tests check plain functions, while the recent-file tests drive a list that is
// filled either name by name through Add, oldest first, or in one go from its stored text, newest
// first. The existence check is passed in as a callback, so no test needs real files.
std::vector<std::u16string> Texts(const std::vector<DLString>& list) {
  std::vector<std::u16string> texts;
  for (const DLString& text : list) texts.emplace_back(text.GetData(), static_cast<size_t>(text.GetLength()));
  return texts;
}

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

TEST(MarkupNameLists, SplitKeepsOrDropsTheEmptyPieces) {
  struct Case {
    const char16_t* text;
    bool keepEmpty;
    std::vector<std::u16string> pieces;
  };
  // The empty text is the edge case: it counts as one empty piece when empties are kept and as no
  // piece when they are dropped.
  const Case cases[] = {
      {u"red<|><|>blue", false, {u"red", u"blue"}},
      {u"red<|><|>blue", true, {u"red", u"", u"blue"}},
      {u"", true, {u""}},
      {u"", false, {}},
      {u"red<|>", true, {u"red", u""}},
      {u"<|>red", false, {u"red"}},
  };
  for (const Case& c : cases) {
    // The old entry shows that the split replaces the list's content instead of adding to it.
    std::vector<DLString> list{DLString(u"left over")};
    EXPECT_EQ(SplitString(DLString(c.text), DLString(u"<|>"), c.keepEmpty, list), static_cast<int>(c.pieces.size()));
    EXPECT_EQ(Texts(list), c.pieces) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

TEST(MarkupNameLists, JoinPutsOneSeparatorBetweenNames) {
  EXPECT_EQ(Text(JoinStrings({DLString(u"a.xml"), DLString(u"b.xml")}, DLString(u"*"))), u"a.xml*b.xml");
  EXPECT_EQ(Text(JoinStrings({}, DLString(u"*"))), u"");
}

TEST(RecentFileList, TheTenNewestExistingNamesAreStoredNewestFirst) {
  RecentFileList list;
  // The last letter runs from 'a' for 1 to 'l' for 12, so fa is the oldest name and fl the newest;
  // fa and fb fall outside the ten.
  for (int i = 1; i <= 12; ++i) list.Add(DLString(std::u16string(u"f" + std::u16string(1, u'a' + i - 1)).c_str()));
  const auto all = [](const DLString&) { return true; };
  EXPECT_EQ(Text(list.ToStoredText(all)), u"fl|fk|fj|fi|fh|fg|ff|fe|fd|fc|");
  // Names whose file is missing are left out; the walk still stops after ten.
  const auto someMissing = [](const DLString& name) { return !name.EqualsNoCase(u"fk") && !name.EqualsNoCase(u"fb"); };
  // The missing fk still uses one of the ten places, so nine names remain and fc is the last. A
  // walk that went on to fill the gap would have reached fa.
  EXPECT_EQ(Text(list.ToStoredText(someMissing)), u"fl|fj|fi|fh|fg|ff|fe|fd|fc|");
  EXPECT_EQ(Text(list.ToStoredText([](const DLString&) { return false; })), u"") << "nothing to store";
}

TEST(RecentFileList, NamesAreKeptOnceWithoutRegardToCase) {
  RecentFileList list;
  list.Add(DLString(u"A.png"));
  list.Add(DLString(u"b.png"));
  list.Add(DLString(u"a.PNG"));
  list.Add(DLString());
  // Adding the name again moves it to the newest place and takes over the new spelling; the empty
  // name is ignored.
  EXPECT_EQ(Texts(list.NewestFirst()), (std::vector<std::u16string>{u"a.PNG", u"b.png"}));
  list.Remove(DLString(u"B.PNG"));
  EXPECT_EQ(Texts(list.Names()), std::vector<std::u16string>{u"a.PNG"});

  // Read back from the settings: the first ten fields, newest first, duplicates once.
  list.FromStoredText(DLString(u"n1|n2||N1|n3|n4|n5|n6|n7|n8|n9|n10|n11|"), nullptr);
  EXPECT_EQ(Text(list.Newest()), u"n1");
  EXPECT_EQ(list.Names().size(), 9u);
  // Reading replaces the earlier names, and the callback drops those it rejects.
  list.FromStoredText(DLString(u"kept|gone|"), [](const DLString& name) { return name.EqualsNoCase(u"kept"); });
  EXPECT_EQ(Texts(list.Names()), std::vector<std::u16string>{u"kept"});
}

}  // namespace
}  // namespace OXU
