// The UI adjustment document: four sets of control ids read, cleaned of conflicts and written.
#include <gtest/gtest.h>

#include "CustomisationTestSupport.h"
#include "ui/customisation/extensibility/LegacyUIAdjustment.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;
using Set = LegacyUIAdjustment::ControlSet;

// The UI adjustment document is read into four sets of control ids, cleared of contradictions,
// written and compared. Reading is lenient about numbers and the case of the root's name but
// strict about which sets may appear. RemoveConflicts is a separate step that the caller has to
// ask for, so a document just read can still name an id in two opposing sets.
TEST(LegacyUIAdjustment, ReadsIdsAndRemovesConflicts) {
  auto adjustment = LegacyUIAdjustment::CreateFromText(
      u"<applyuiadjustment>"
      u"<Enabled><ControlID>12</ControlID><ControlID>+14</ControlID><Other>15abc</Other></Enabled>"
      u"<Disabled><ControlID>12</ControlID><ControlID>0</ControlID><ControlID>abc</ControlID>"
      u"<ControlID></ControlID><ControlID>-4</ControlID></Disabled>"
      u"<Enabled><ControlID>14</ControlID><!-- a comment --></Enabled>"
      u"<Shown><ControlID>7</ControlID></Shown><Hidden><ControlID>7</ControlID></Hidden>"
      u"</applyuiadjustment>");
  // Both Enabled elements feed one set, and "+14" and "14" are the same id. The element name
  // inside a set does not matter, and "15abc" is read as 15.
  EXPECT_EQ(adjustment->enabled, (Set{12, 14, 15}));
  // Zero, "abc" and the empty element add nothing, while the negative id -4 is kept.
  EXPECT_EQ(adjustment->disabled, (Set{-4, 12}));
  adjustment->RemoveConflicts();
  // An id in both opposing sets is taken out of both: neither 12 nor, below, 7 wins.
  EXPECT_EQ(adjustment->enabled, (Set{14, 15}));
  EXPECT_EQ(adjustment->disabled, (Set{-4}));
  EXPECT_TRUE(adjustment->shown.empty());
  EXPECT_TRUE(adjustment->hidden.empty());
}

TEST(LegacyUIAdjustment, ForeignElementsFailNamingTheFourSets) {
  const Raised child = RaisedBy([] {
    LegacyUIAdjustment::CreateFromText(u"<ApplyUIAdjustment><Visible/></ApplyUIAdjustment>");
  });
  EXPECT_EQ(child.message,
            "Invalid element 'Visible' encountered, expecting '{ Enabled, Disabled, Shown, Hidden }'. ");
  EXPECT_EQ(child.where, "OXU::Extensibility::LegacyUIAdjustment::XmlReadChildren");
  const Raised root = RaisedBy([] { LegacyUIAdjustment::CreateFromText(u"not xml"); });
  // Text that is not XML fails at the root, in XmlRead, and a foreign child one step later, in
  // XmlReadChildren.
  EXPECT_EQ(root.where, "OXU::Extensibility::LegacyUIAdjustment::XmlRead");
  const Raised none = RaisedBy([] { LegacyUIAdjustment::Create(nullptr); });
  EXPECT_EQ(none.message, "Element is null; expecting element 'ApplyUIAdjustment' ");
}

TEST(LegacyUIAdjustment, WritesNonEmptySetsInAscendingOrder) {
  LegacyUIAdjustment adjustment;
  // Given out of order on purpose, as the ids must be written as 3, 7.
  adjustment.hidden = {7, 3};
  const std::string written = Utf8(adjustment.WriteToString());
  // The three empty sets leave no element behind, and no line end follows the root.
  EXPECT_EQ(written,
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
            "<ApplyUIAdjustment>\n   <Hidden>\n      <ControlID>3</ControlID>\n"
            "      <ControlID>7</ControlID>\n   </Hidden>\n</ApplyUIAdjustment>");
  LegacyUIAdjustment reread;
  reread.ReadFromString(Wide(written).c_str());
  EXPECT_EQ(reread.Compare(adjustment), 0);
  reread.hidden.insert(9);
  // The document with the additional id 9 compares as greater, and swapping the two turns the
  // sign.
  EXPECT_EQ(reread.Compare(adjustment), 1);
  EXPECT_EQ(adjustment.Compare(reread), -1);
}

}  // namespace
