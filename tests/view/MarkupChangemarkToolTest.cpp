// The changemark tool: a note placed with a click takes the remembered size, a dragged one
// leaves its size as the next default, and the notes are numbered in the order they are made.
#include <gtest/gtest.h>

#include "foundation/Settings.h"
#include "markup/model/RedlineElementTypes.h"
#include "view/DisplayOptionKeys.h"
#include "view/MarkupToolFixture.h"

namespace OXU::testing {
namespace {

constexpr float kNear = 0.05f;

class MarkupChangemarkToolTest : public MarkupToolTest {
 protected:
  void SetUp() override {
    MarkupToolTest::SetUp();
    controller.SetMouseTool(25);
  }
  int RememberedSize() { return app.GetSettings()->GetInt(RedlineOption::kSection, RedlineOption::kDefaultChangemarkSize); }
};

TEST_F(MarkupChangemarkToolTest, AClickPlacesASquareNoteOfTheRememberedSizeCentredOnIt) {
  ASSERT_EQ(RememberedSize(), 50);
  Click(150, 100);
  CRedlineElement* note = LastCreated();
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->GetTypeId(), kRedlineChangemark);
  const DLRect box = OnScreen(*note);
  EXPECT_NEAR(box.minX, 125.0f, kNear);
  EXPECT_NEAR(box.maxX, 175.0f, kNear);
  EXPECT_NEAR(box.minY, 75.0f, kNear);
  EXPECT_NEAR(box.maxY, 125.0f, kNear);
  EXPECT_TRUE(note->IsSelected());
  EXPECT_EQ(RememberedSize(), 50) << "a click leaves the size as it was";
  EXPECT_EQ(note->GetViewPage(), 0) << "the note keeps the page it was made on";
}

TEST_F(MarkupChangemarkToolTest, ADraggedNoteLeavesItsSizeAsTheNextDefault) {
  struct Case {
    int dx, dy;
    int remembered;
  } const cases[] = {
      {80, 80, 80},
      {8, 0, 5},   // always square: 5.66 units each way, remembered as the smallest size
      {3, 3, 5},   // within 5 units of the press: a click, the size stays
  };
  for (const Case& c : cases) {
    controller.ClearSelection(true);
    Drag(60, 40, 60 + c.dx, 40 + c.dy);
    EXPECT_EQ(RememberedSize(), c.remembered) << c.dx << "x" << c.dy;
    CRedlineElement* note = LastCreated();
    ASSERT_NE(note, nullptr);
    const DLRect box = OnScreen(*note);
    EXPECT_NEAR(box.maxX - box.minX, box.maxY - box.minY, kNear) << "square";
  }
}

TEST_F(MarkupChangemarkToolTest, NotesAreNumberedInTheOrderTheyAreMade) {
  Click(80, 60);
  CRedlineElement* first = LastCreated();
  Click(250, 140);
  CRedlineElement* second = LastCreated();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(app.GetChangemarkCount(), 2);
  EXPECT_EQ(controller.GetChangemarkIndex(first) + 1, 1);
  EXPECT_EQ(controller.GetChangemarkIndex(second) + 1, 2);
}

}  // namespace
}  // namespace OXU::testing
