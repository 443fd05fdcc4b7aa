// The text form of a signature mark, written and read back.
#include <gtest/gtest.h>

#include <string>

#include "ui/markup/SignatureItem.h"
#include "ui/markup/SignatureStrings.h"

namespace OXU::testing {
namespace {

// Checks the text form on a single item without an owner and then the set of items that holds one
// per type. Parsing changes an item in place, so each step of the first test starts from what the
// previous one left, and the order of the calls matters.
std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

TEST(SignatureItemTest, TheTextFormReadsBackAndOddShapesChangeNothing) {
  SignatureItem item(nullptr, 2);
  item.Text = u"Jane";
  // The flags come first, as Enabled, Editable and Remember, then the text; the type is not
  // written.
  EXPECT_EQ(Text(item.Serialize()), u"true<|>true<|>true<|>Jane");

  item.Parse(5, DLString(u"false<|>x<|>FALSE<|>T"));
  EXPECT_EQ(std::make_tuple(item.Enabled, item.Editable, item.Remember, item.Type), std::make_tuple(false, true, false, 5));
  EXPECT_EQ(Text(item.Text), u"T");
  // With a field short nothing changes, not even the type passed in beside the text.
  item.Parse(2, DLString(u"true<|>true<|>lost"));
  EXPECT_EQ(std::make_tuple(Text(item.Text), item.Type), std::make_tuple(std::u16string(u"T"), 5)) << "three fields";

  // A type of 7 is not accepted and becomes 0, while the other fields are still read.
  item.ParseWithType(DLString(u"7<|>true<|>true<|>true<|>a"));
  EXPECT_EQ(std::make_tuple(item.Type, Text(item.Text)), std::make_tuple(0, std::u16string(u"a")));
  // An empty last field still counts as a field and clears the text.
  item.ParseWithType(DLString(u"4<|>true<|>false<|>true<|>"));
  EXPECT_EQ(std::make_tuple(item.Type, item.Editable, Text(item.Text)), std::make_tuple(4, false, std::u16string()));
  EXPECT_FALSE(item.Resolve()) << "an item without an owner cannot sign";
}

TEST(SignatureItemTest, TheDateIsAlwaysReadyAndHasNoItem) {
  SignatureStrings marks(nullptr);
  EXPECT_TRUE(marks.IsItemReady(SignatureItem::kDate));
  EXPECT_EQ(marks.GetItem(SignatureItem::kDate), nullptr);
  EXPECT_FALSE(marks.IsItemReady(9));
  // The loop dereferences each item, so kItemTypes must not list the date, whose item is null.
  for (int type : SignatureStrings::kItemTypes) EXPECT_EQ(marks.GetItem(type)->Type, type);
}

}  // namespace
}  // namespace OXU::testing
