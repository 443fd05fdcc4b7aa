/*
 * Runs a table of names through IsPlainFileName, which must refuse whatever could lead out of a
 * folder.
 */
#include "foundation/PlainFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainFileName, AcceptsOnlyNamesThatStayInTheirFolder) {
  const std::u16string longest(255, u'a');
  struct Case {
    std::u16string name;
    bool plain;
  };
  // The limit is 255 characters: 255 pass, 256 fail. The name with an embedded null needs its
  // explicit length 3, or it would end after "a".
  const Case cases[] = {
      {u"page0001.dl", true},   {u"Index.xdl", true},      {u"..x", true},
      {u"a b.png", true},       {longest, true},           {longest + u"a", false},
      {u"", false},             {u".", false},             {u"..", false},
      {u"../x", false},         {u"sub/x", false},         {u"sub\\x", false},
      {u"/etc/passwd", false},  {u"C:x", false},           {u"a|b", false},
      {u"a\tb", false},         {u"a\x7f", false},         {std::u16string(u"a\0b", 3), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OXU::IsPlainFileName(c.name), c.plain) << c.name.size();
  }
}

}  // namespace
