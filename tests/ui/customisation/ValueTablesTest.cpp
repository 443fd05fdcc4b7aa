// The enumerations the documents name by text.
#include <gtest/gtest.h>

#include "CustomisationTestSupport.h"
#include "ui/customisation/extensibility/QbeTypes.h"
#include "ui/customisation/extensibility/ValueTables.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

TEST(ValueTables, NamesReadWithoutRegardToCase) {
  for (const char16_t* text : {u"taskbar", u"TASKBAR", u"TaskBar"}) EXPECT_EQ(ContainerDeclTypeFromString(text), 1);
  // Only letter case is forgiven. A space inside the name makes it unknown, and an unknown
  // container reads as 0 without raising.
  EXPECT_EQ(ContainerDeclTypeFromString(u"Task Bar"), 0);
  EXPECT_EQ(ContainerDeclTypeToString(30), u"invalid");
  EXPECT_EQ(ContainerDeclTypeToString(21), u"PalletteSubmenu");
  // 0 is also what an unknown region name gives, so a caller cannot tell the two apart.
  EXPECT_EQ(RegionDeclTypeFromString(u"Undefined"), 0);
  EXPECT_EQ(RegionDeclTypeFromString(u"textcompareheaderregion"), 13);
  EXPECT_EQ(CommandTypeToString(2), u"cmd-set-check");
  EXPECT_EQ(AlignmentTypeFromString(u"Center"), 1);
  EXPECT_EQ(ArrowDirectionTypeFromString(u"Down"), 1);
  EXPECT_EQ(ArrowDirectionTypeToString(0), u"invalid");
  EXPECT_EQ(DropDownBehaviorTypeToString(2), u"split");
}

TEST(ValueTables, FixedChoicesRefuseOtherTextsAndEveryReaderRefusesNull) {
  // Alignment has no value for "unknown": a text outside its choices raises, where container and
  // region names fall back to 0.
  Raised raised = RaisedBy([] { AlignmentTypeFromString(u"middle"); });
  EXPECT_EQ(raised.message, "Alignment Type 'middle' invalid");
  EXPECT_EQ(raised.where, "AlignmentTypeFromString");
  EXPECT_EQ(RaisedBy([] { DropDownBehaviorTypeFromString(u"always"); }).message,
            "DropDown Behavior Type 'always' invalid");
  // The plus sign turns each lambda into a plain function pointer. Without it every lambda has its
  // own type and the list could not be deduced.
  for (auto read : {+[] { ContainerDeclTypeFromString(nullptr); }, +[] { RegionDeclTypeFromString(nullptr); },
                    +[] { AlignmentTypeFromString(nullptr); }, +[] { PropTypeFromString(nullptr); },
                    +[] { MarkupEntityFromString(nullptr); }})
    EXPECT_EQ(RaisedBy(read).message, "Value is null");
  // A table is filled once: filling it again is refused.
  ContainerDeclTypeToString(1);
  // The conversion just before fills the table if nothing has yet, so the refusal is seen even
  // when this test runs alone.
  raised = RaisedBy(InitializeContainerLookupTables);
  EXPECT_EQ(raised.message, "Container Type lookup tables already intialized. Review synchronization strategy.");
}

TEST(ValueTables, PropertyAndEntityTypes) {
  EXPECT_EQ(PropTypeFromString(u"STRING"), 2);
  // A type name that is not in the table gives 0 and does not raise; only null is refused.
  EXPECT_EQ(PropTypeFromString(u"double"), 0);
  EXPECT_EQ(PropTypeToString(9), u"invalid");
  EXPECT_EQ(MarkupEntityToString(23), u"MeasureRectagle");
  EXPECT_EQ(MarkupEntityFromString(u"MeasureRectangle"), 0);
  EXPECT_EQ(MarkupEntityFromString(u"stamp"), 17);
}

}  // namespace
