// The changemark tool: a note placed with a click takes the remembered size, a dragged one
// leaves its size as the next default, the notes are numbered in the order they are made, and a
// new note's entry in the changemark list opens waiting for its text.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Settings.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlineEventKinds.h"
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
  void Redraw() {
    markupView.FinishAnimation();
    markupView.MarkMarkupsChanged();
    markupView.RequestRedraw();
    DrawView();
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

TEST_F(MarkupChangemarkToolTest, ANewNoteOpensItsEntryForItsTextAndADoubleClickOpensAnEntryToEdit) {
  // Events the host hears when an entry opens: 17 for a new note waiting for its text, 13 for
  // a note to edit.
  constexpr int kNewNoteEntry = 17, kNoteEntry = 13;
  Click(80, 60);
  CRedlineElement* first = LastCreated();
  ASSERT_NE(first, nullptr);
  const int firstEntry = app.FindChangemark(&first->GetGuid());
  ASSERT_GE(firstEntry, 0);
  EXPECT_EQ(app.GetCurrentChangemark(), firstEntry);
  EXPECT_EQ(host.Count(kNewNoteEntry), 1);
  EXPECT_EQ(host.Count(kNoteEntry), 0);

  // Its first text belongs to its creation: no undo step of its own.
  const int steps = markups.GetUndoEventCount();
  ChangemarkNoteFields note;
  note.title = u"Changemark #01";
  app.UpdateChangemarkNote(firstEntry, note, &controller);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);
  EXPECT_TRUE(static_cast<CRedlineChangemarkElement*>(first)->Title.Compare(u"Changemark #01") == 0);

  Click(250, 140);
  CRedlineElement* second = LastCreated();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(app.GetCurrentChangemark(), firstEntry);
  EXPECT_EQ(host.Count(kNewNoteEntry), 2);

  controller.SetMouseTool(ZODRedlineableController::kToolEdit);
  // The first press selects the note, which is drawn again before the second.
  Click(80, 60);
  Redraw();
  controller.OnLButtonDblClk(80, 60);
  controller.OnLButtonUp(80, 60);
  EXPECT_EQ(app.GetCurrentChangemark(), firstEntry);
  EXPECT_EQ(host.Count(kNoteEntry), 1);
  EXPECT_EQ(host.Count(kNewNoteEntry), 2);
}

// The tools that attach a note: the drawn markup and its note are two undo steps, the note is
// selected and placed by the markup's bounds on the screen and the note size.
TEST_F(MarkupChangemarkToolTest, AttachedNotesSitInsideACloudAndBeyondAnArrowsEnd) {
  app.GetSettings()->SetInt(RedlineOption::kSection, RedlineOption::kDefaultChangemarkSize, 32);
  struct Case {
    int tool;
    int x1, y1, x2, y2;
    float left, top, width, height;
    int32_t markupType;
  } const cases[] = {
      {48, 100, 50, 300, 150, 103, 53, 32, 32, kRedlineCloud},  // 3 units inside the top left corner
      {48, 100, 50, 130, 150, 103, 53, 24, 32, kRedlineCloud},  // as wide as the cloud's inner width
      {52, 100, 100, 200, 100, 204, 84, 32, 32, kRedlineByzantineArrowLine},  // centred 20 beyond the end
      {51, 100, 50, 200, 100, 65, 50, 32, 32, kRedlineHighlight},  // ending 3 left of the top left corner
  };
  for (const Case& c : cases) {
    controller.SetMouseTool(c.tool);
    const int steps = markups.GetUndoEventCount();
    const int drawn = markups.CountMatchingElements(c.markupType, false, false);
    Drag(c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(markups.GetUndoEventCount(), steps + 3) << "a group of the two creations, open for the note " << c.tool;
    EXPECT_EQ(markups.CountMatchingElements(c.markupType, false, false), drawn + 1) << c.tool;
    CRedlineElement* note = LastCreated();
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->GetTypeId(), kRedlineChangemark);
    EXPECT_TRUE(note->IsSelected());
    const DLRect box = OnScreen(*note);
    EXPECT_NEAR(box.minX, c.left, 1.0f) << c.tool << " " << c.x2;
    EXPECT_NEAR(box.minY, c.top, 1.0f) << c.tool << " " << c.x2;
    EXPECT_NEAR(box.GetWidth(), c.width, 1.0f) << c.tool << " " << c.x2;
    EXPECT_NEAR(std::fabs(box.GetHeight()), c.height, 1.0f) << c.tool << " " << c.x2;
    EXPECT_EQ(markups.CountSelected(), 1) << "only the note is selected";
  }
}

// The markup and its note are one undo group: the completed note closes it, so one undo takes
// both back; an abandoned note takes the markup and both steps with it; a gesture that keeps no
// markup leaves no step.
TEST_F(MarkupChangemarkToolTest, AMarkupAndItsNoteAreOneUndoStepAndGoTogether) {
  controller.SetMouseTool(48);
  const int before = markups.GetUndoEventCount();
  Drag(100, 50, 102, 51);
  EXPECT_EQ(markups.GetUndoEventCount(), before) << "a click draws no cloud and opens no group";

  const auto draw = [&]() -> std::pair<CRedlineElement*, CRedlineElement*> {
    // A new step cuts the steps undone.
    const int drawn = markups.GetUndoPosition() + 1;
    Drag(100, 50, 300, 150);
    CRedlineElement* note = LastCreated();
    EXPECT_EQ(markups.GetUndoEventCount(), drawn + 3) << "the group's start and the two creations";
    CRedlineElement* cloud = nullptr;
    markups.VisitElementGuids(nullptr, [&](const GUID& guid) {
      CRedlineElement* markup = markups.FindElementByGuid(guid);
      if (markup->GetTypeId() == kRedlineCloud && !markup->IsDeleted()) cloud = markup;
    });
    return {cloud, note};
  };
  auto [cloud, note] = draw();
  ASSERT_NE(cloud, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(cloud->GetTypeId(), kRedlineCloud);
  ChangemarkNoteFields fields;
  fields.title = u"Check";
  app.UpdateChangemarkNote(app.FindChangemark(&note->GetGuid()), fields, &controller);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventGroupEnd);
  controller.ZoomCommand(kUndo);
  EXPECT_TRUE(cloud->IsDeleted());
  EXPECT_TRUE(note->IsDeleted());
  EXPECT_EQ(markups.GetUndoPosition(), before - 1);

  const int steps = markups.GetUndoPosition() + 1;
  auto [abandonedCloud, abandonedNote] = draw();
  ASSERT_NE(abandonedNote, nullptr);
  app.DeleteChangemark(app.FindChangemark(&abandonedNote->GetGuid()));
  EXPECT_TRUE(abandonedNote->IsDeleted());
  EXPECT_TRUE(abandonedCloud->IsDeleted()) << "the note's subject goes with it";
  EXPECT_EQ(markups.GetUndoEventCount(), steps) << "no step of the gesture is left";
}

}  // namespace
}  // namespace OXU::testing
