// The undo event kinds on the document's undo list, and the activity-log events they write.
#include <gtest/gtest.h>

#include <map>

#include "MarkupWorld.h"
#include "foundation/LogManager.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/ZODRedlineEventKinds.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A document with one line of the author's on page 0, starting at the origin.
struct UndoWorld {
  // The line runs from (0, 0) to (10, 0), so point 1 starts at x = 10, and X() starts at 0. The
  // page and line pointers are not owned here.
  UndoWorld() {
    document.SetAuthorName(u"alice");
    document.SetPageCount(1);
    page = document.GetPage(0);
    line = page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineLine, nullptr, page, nullptr, 0, 0, false);
    line->InitPoints();
    line->AddPoint(DLPoint(0.0f, 0.0f));
    line->AddPoint(DLPoint(10.0f, 0.0f));
  }
  // Makes the event through the document, as the program does, and attaches the line to it. The
  // cast checks that the kind gives the expected class; otherwise the check fails and null is
  // returned.
  template <class Event>
  Event* Add(int32_t kind) {
    auto* event = dynamic_cast<Event*>(document.AddUndoEvent(kind, 0, nullptr, true));
    EXPECT_NE(event, nullptr);
    if (event != nullptr) event->AddElement(line->GetGuid());
    return event;
  }
  // Reads the x offset in the line's matrix. A move changes this matrix, so the offset is the
  // distance moved.
  float X() const { return static_cast<float>(line->GetElementToWorldMatrix()->m20()); }

  ZODRedlineDocument document;
  ZODRedlinePage* page = nullptr;
  CRedlineElement* line = nullptr;
};

// The names of the events nested in the index-th top event of the log.
std::vector<std::string> NestedEventNames(int event) {
  // Gives an empty list if there is no event at that index or it has no nested events, so a
  // caller's comparison fails instead of following a null pointer.
  std::vector<std::string> names;
  CLogManagerAccessor log;
  const CXMLElement* at = log->GetDocument().GetChild(event);
  const CXMLElement* list = at != nullptr ? at->FindChild(u"LogEvents") : nullptr;
  for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i) names.push_back(Utf8(list->GetChild(i)->GetName()));
  return names;
}

TEST(UndoEventTest, EveryKindWithAnEventClassIsMadeAndOthersAreNot) {
  UndoWorld world;
  // Runs one past both ends of the range, -1 and 23, besides 0. Kind 8 lies within the range but
  // makes no event, which leaves 21 kinds.
  for (int32_t kind = -1; kind <= 23; ++kind) {
    ZODRedlineEvent* event = world.document.AddUndoEvent(kind, 0, nullptr, true);
    const bool expected = kind >= 1 && kind <= 22 && kind != 8;
    EXPECT_EQ(event != nullptr, expected) << kind;
    if (event != nullptr) {
      EXPECT_EQ(event->GetKind(), kind);
    }
  }
}

TEST(UndoEventTest, DragRedoneAtEachMoveMovesByTheLastOffsetOnly) {
  UndoWorld world;
  auto* move = world.Add<ZODRedlineMoveEvent>(kRedlineEventMove);
  move->dx = 5.0f;
  move->Redo(true);
  move->dx = 8.0f;
  // Each redo starts again from the position before the drag, so offsets of 5 and then 8 end at 8,
  // not 13. This lets a drag call Redo at every mouse move on one event.
  move->Redo(true);
  EXPECT_FLOAT_EQ(world.X(), 8.0f);
  world.document.Undo();
  EXPECT_FLOAT_EQ(world.X(), 0.0f);
  world.document.Redo();
  EXPECT_FLOAT_EQ(world.X(), 8.0f);
}

TEST(UndoEventTest, CreateUndoneAndRedoneWithoutLogWritesNothing) {
  UndoWorld world;
  auto* create = world.Add<ZODRedlineCreateEvent>(kRedlineEventCreate);
  // Selected first, so that there is a selection for the undo to clear when it marks the line
  // deleted.
  world.line->Select();
  // Logging starts here, after the set-up, so that creating and selecting the line leaves no
  // entries to allow for below.
  LoggingOn log;
  create->Undo(false);
  EXPECT_TRUE(world.line->IsDeleted());
  EXPECT_FALSE(world.line->IsSelected());
  create->Redo(false);
  EXPECT_FALSE(world.line->IsDeleted());
  // Only the markup's own state changes are logged, no undo or redo.
  EXPECT_EQ(log.EventNames(), (std::vector<std::string>{"RedlineElement_Delete", "RedlineElement_UnDelete"}));
}

TEST(UndoEventTest, OnlyRedosAfterTheFirstAreLoggedOnePerMarkup) {
  UndoWorld world;
  auto* move = world.Add<ZODRedlineMoveEvent>(kRedlineEventMove);
  move->dx = 10.0f;
  LoggingOn log;
  // The first Redo carries out the user's action and is logged as the move itself, not as a redo.
  move->Redo(true);
  EXPECT_EQ(log.EventNames(), (std::vector<std::string>{"RedlineElement_Move"}));
  // Emptying the log makes indices start again: the undo is event 0 and the redo event 1, the one
  // whose guid is read below.
  CLogManagerAccessor()->Reset();
  move->Undo(true);
  move->Redo(true);
  EXPECT_EQ(log.EventNames(), (std::vector<std::string>{"RedlineElement_Undo", "RedlineElement_Redo"}));
  EXPECT_EQ(log.Property(1, "guid"), Utf8(System::GuidToHexString(world.line->GetGuid())));
}

TEST(UndoEventTest, UndoLogEventHoldsTheMatrixChangeOfTheStep) {
  UndoWorld world;
  auto* move = world.Add<ZODRedlineMoveEvent>(kRedlineEventMove);
  // The move goes left so that its undo goes right: the logged change must be +10, the step the
  // undo makes, and not the event's own dx.
  move->dx = -10.0f;
  move->Redo(true);
  LoggingOn log;
  world.document.Undo();
  ASSERT_EQ(log.EventNames(), (std::vector<std::string>{"RedlineElement_Undo"}));
  EXPECT_EQ(NestedEventNames(0), (std::vector<std::string>{"RedlineElement_SetElementToWorldMatrix"}));
  // Stays in scope while the element pointers below point into the log's document.
  CLogManagerAccessor access;
  const CXMLElement* nested = access->GetDocument().GetChild(0)->FindChild(u"LogEvents")->GetChild(0);
  const CXMLElement* data = nested->FindChild(u"Data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Utf8(data->FindChild(u"move")->FindChild(u"x")->GetValue()), "10");
  EXPECT_EQ(Utf8(data->FindChild(u"move")->FindChild(u"y")->GetValue()), "0");
  // The step neither turns nor scales the line, and such parts are left out rather than written as
  // zero.
  EXPECT_EQ(data->FindChild(u"degrees"), nullptr);
  EXPECT_EQ(data->FindChild(u"scale"), nullptr);
}

TEST(UndoEventTest, ChangePropertySetsOneValueAndUndoRestoresTheWholeSet) {
  UndoWorld world;
  world.line->SetLineWidth(2.0f);
  auto* change = world.Add<ZODRedlineChangePropertyEvent>(kRedlineEventChangeProperty);
  change->changedProperty = RedlineMask::kColor;
  change->newValues.Color = DLColor(255, 0, 0);
  // A decoy: the width is filled in but changedProperty names just the colour, so Redo must leave
  // the line's width at 2.
  change->newValues.LineWidth = 9.0f;
  change->Redo(true);
  EXPECT_EQ(*world.line->GetColor(), DLColor(255, 0, 0));
  EXPECT_FLOAT_EQ(world.line->GetLineWidth(), 2.0f);
  // Changed behind the event's back. Undo brings back 2 as well as the colour, which shows that it
  // restores the stored set and not the one changed property.
  world.line->SetLineWidth(5.0f);
  change->Undo(true);
  EXPECT_EQ(*world.line->GetColor(), DLColor());
  EXPECT_FLOAT_EQ(world.line->GetLineWidth(), 2.0f);
}

TEST(UndoEventTest, PointAndLeaderMovesTakeTheOldPointAtRedo) {
  UndoWorld world;
  auto* point = world.Add<ZODRedlineMovePointEvent>(kRedlineEventMovePoint);
  point->Undo(true);  // nothing captured yet: nothing moves
  DLPoint at;
  ASSERT_TRUE(world.line->GetPoint(at, 1));
  EXPECT_FLOAT_EQ(at.x, 10.0f);
  point->pointIndex = 1;
  point->newPoint = DLPoint(20.0f, 5.0f);
  point->Redo(true);
  // The second redo must not take the first one's result, x = 20, as the old point; the undo below
  // has to return to 10.
  point->newPoint = DLPoint(30.0f, 5.0f);
  point->Redo(true);
  ASSERT_TRUE(world.line->GetPoint(at, 1));
  EXPECT_FLOAT_EQ(at.x, 30.0f);
  point->Undo(true);
  ASSERT_TRUE(world.line->GetPoint(at, 1));
  EXPECT_FLOAT_EQ(at.x, 10.0f);
}

TEST(UndoEventTest, AlterChangemarkNeverRedoneUndoesNothing) {
  UndoWorld world;
  auto* changemark = static_cast<CRedlineChangemarkElement*>(
      world.page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineChangemark, nullptr, world.page, nullptr, 0, 0, false));
  changemark->Title = u"before";
  auto* alter = dynamic_cast<ZODRedlineAlterChangemarkEvent*>(
      world.document.AddUndoEvent(kRedlineEventAlterChangemark, 0, nullptr, true));
  ASSERT_NE(alter, nullptr);
  alter->AddElement(changemark->GetGuid());
  // The title changes after the markup was attached, which tells apart an event that stores the
  // old title at AddElement from one that stores it at Redo.
  changemark->Title = u"edited elsewhere";
  // Without a redo there is no stored state, so the undo must not write an empty title or "before"
  // over this one.
  alter->Undo(true);
  EXPECT_EQ(Utf8(changemark->Title), "edited elsewhere");
  alter->after.title = u"after";
  alter->Redo(true);
  EXPECT_EQ(Utf8(changemark->Title), "after");
  alter->Undo(true);
  // The redo stored the title it found at that moment, so this is what comes back.
  EXPECT_EQ(Utf8(changemark->Title), "edited elsewhere");
}

// The view the events bring back to the change, recording what it was asked.
struct RecordingView : IRedlineEventView {
  int GetCurrentPage() const override { return 0; }
  // The visible area ends at 50, well short of where the moved line will lie, so the two areas
  // asked for in the test are easy to tell apart.
  DLRect GetVisibleRect() const override { return DLRect::FromBounds(0.0f, 0.0f, 50.0f, 50.0f); }
  void GotoPage(int page) override { pages.push_back(page); }
  void EnsureRectVisible(const DLRect& area) override { areas.push_back(area); }
  void RequestRedraw() override { ++redraws; }
  std::vector<int> pages;
  std::vector<DLRect> areas;
  int redraws = 0;
};

TEST(UndoEventTest, ShowsTheChangedMarkupsOnceAnyReportedExtents) {
  UndoWorld world;
  RecordingView view;
  ZODRedlineEvent* move = world.document.AddUndoEvent(kRedlineEventMove, 0, &view, true);
  // No markup is attached yet, so there are no bounds to show; the area asked for ends at 50, like
  // the visible one.
  move->ShowAffectedArea();
  ASSERT_EQ(view.areas.size(), 1u);
  EXPECT_FLOAT_EQ(view.areas[0].maxX, 50.0f);
  move->AddElement(world.line->GetGuid());
  // The line's x range of 0 to 10 becomes 100 to 110, and the bounds must be those after the move.
  static_cast<ZODRedlineMoveEvent*>(move)->dx = 100.0f;
  move->Redo(true);
  move->ShowAffectedArea();
  // The page is requested on both calls, even though the view already reports page 0 as current.
  EXPECT_EQ(view.pages, (std::vector<int>{0, 0}));
  EXPECT_NEAR(view.areas[1].minX, 100.0f, 0.1f);  // the line width widens the bounds a little
  EXPECT_NEAR(view.areas[1].maxX, 110.0f, 0.1f);
}

// A category list that keeps categories in a map and records what it was told.
struct RecordingCategories : IMeasureCategoryList {
  // There are no category objects here; the events under test must manage with GUIDs and values.
  CMeasureCategory* FindByGuid(const GUID& /*category*/) const override { return nullptr; }
  GUID CreateCategory(const MeasureCategoryValues& values) override {
    // The GUID follows from the number of categories so far: the first is made from 40, the next
    // from 41.
    GUID guid = GuidOf(static_cast<uint8_t>(40 + categories.size()));
    // The last byte of the GUID serves as the key, so categories must differ in that byte.
    categories[guid.Data4[7]] = values;
    calls.push_back("create");
    return guid;
  }
  bool GetValues(const GUID& category, MeasureCategoryValues& out) const override {
    auto found = categories.find(category.Data4[7]);
    // An unknown category gives false and leaves the output untouched.
    if (found == categories.end()) return false;
    out = found->second;
    return true;
  }
  void SetValues(const GUID& category, const MeasureCategoryValues& values) override {
    categories[category.Data4[7]] = values;
    calls.push_back("set " + Utf8(values.name));
  }
  void SetDeleted(const GUID&, bool deleted, bool quiet) override {
    // Deletion is just recorded and the values stay in the map, so a deleted category can still be
    // read and brought back.
    calls.push_back(std::string(deleted ? "delete" : "undelete") + (quiet ? " quiet" : ""));
  }
  void NotifyChanged() override { calls.push_back("notify"); }
  std::map<uint8_t, MeasureCategoryValues> categories;
  std::vector<std::string> calls;
};

TEST(UndoEventTest, MeasureCategoryEventsActOnTheCategoryList) {
  UndoWorld world;
  RecordingCategories list;
  world.document.SetMeasureCategoryList(&list);
  auto* create = dynamic_cast<CreateMeasureCategoryEvent*>(
      world.document.AddUndoEvent(kRedlineEventCreateMeasureCategory, 0, nullptr, true));
  create->values.name = u"Walls";
  // Three steps on one event: the first redo creates the category, the undo deletes it, and the
  // second redo undeletes it instead of creating another. The GUID therefore stays good for the
  // edit and delete events that follow.
  create->Redo(true);
  create->Undo(true);
  create->Redo(true);
  auto* edit = dynamic_cast<EditMeasureCategoryEvent*>(
      world.document.AddUndoEvent(kRedlineEventEditMeasureCategory, 0, nullptr, true));
  MeasureCategoryValues renamed;
  renamed.name = u"Doors";
  // Takes the category's current values, "Walls", for the undo along with the new ones. It answers
  // false when the list does not know the GUID, as the last check shows.
  ASSERT_TRUE(edit->SetValues(create->GetCategoryGuid(), renamed));
  edit->Redo(true);
  edit->Undo(true);
  auto* remove = dynamic_cast<DeleteMeasureCategoryEvent*>(
      world.document.AddUndoEvent(kRedlineEventDeleteMeasureCategory, 0, nullptr, true));
  remove->category = create->GetCategoryGuid();
  remove->Redo(true);
  remove->Undo(true);
  // Undoing and redoing a creation is quiet and followed by one notification, whereas the delete
  // event makes the plain call and sends none itself.
  EXPECT_EQ(list.calls, (std::vector<std::string>{"create", "delete quiet", "notify", "undelete quiet", "notify",
                                                  "set Doors", "notify", "set Walls", "notify", "delete",
                                                  "undelete"}));
  EXPECT_FALSE(edit->SetValues(GuidOf(99), renamed));
}

TEST(MarkupLogEventTest, CreationCarriesTheBlockoutColourOfABlockoutAndTheColourOfOthers) {
  UndoWorld world;
  CRedlineElement* blockout =
      world.page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineBlockout, nullptr, world.page, nullptr, 0, 0, false);
  // The two colours differ in every channel, so the logged 200 and 50 can have come only from the
  // blockout colour.
  blockout->SetColor(DLColor(1, 2, 3));
  blockout->SetBlockoutColor(DLColor(200, 100, 50));
  world.line->SetColor(DLColor(7, 8, 9));
  LoggingOn log;
  for (CRedlineElement* markup : {blockout, world.line}) {
    // Lives for one pass of the loop, so the blockout's event is at index 0 and the line's at
    // index 1.
    CRedlineElement_Create_LogEvent event;
    LogCreatedElement(markup);
  }
  EXPECT_EQ(log.Property(0, "redline_element_type"), "Blockout");
  EXPECT_EQ(log.Property(0, "color/red"), "200");
  EXPECT_EQ(log.Property(0, "color/blue"), "50");
  EXPECT_EQ(log.Property(1, "color/red"), "7");
  EXPECT_EQ(log.Property(1, "page"), "0");
}

TEST(MarkupLogEventTest, RedactionLogsHowMuchTextWentNeverTheText) {
  LoggingOn log;
  // Each event below sits in its own braces and ends before the next begins, so they are separate
  // log entries, 0 and 1.
  const GUID guid = GuidOf(5);
  { CRedlineElement_PerformRedaction_LogEvent event(&guid, 12, false, true); }
  { CRedlineElement_PerformRedaction_LogEvent event(&guid, 0, true, false); }
  EXPECT_EQ(log.Property(0, "textremoved"), "12");
  EXPECT_EQ(log.Property(0, "vectordatawasremoved"), "true");
  // With no characters removed the text count is left out, but both data flags are written, even
  // the false one.
  EXPECT_EQ(log.PropertyNames(1), (std::vector<std::string>{"guid", "rasterdatawasremoved", "vectordatawasremoved"}));
}

TEST(MarkupLogEventTest, CategoryEventsWriteCodedValuesAndOnlyWhatChanged) {
  LoggingOn log;
  const GUID guid = GuidOf(6);
  MeasureCategoryValues metric;
  metric.name = u"Walls";
  metric.units = MeasureUnitSettings{{1, 2, 2, 3, 0}};
  // A copy that differs in colour alone, so the edit event must list the guid and the colour and
  // leave out the unchanged name and units.
  MeasureCategoryValues recoloured = metric;
  recoloured.color = DLColor(0, 0, 255);
  { CRedlineElement_CreateMeasureCategory_LogEvent event(&guid, metric); }
  { CRedlineElement_EditMeasureCategory_LogEvent event(&guid, recoloured, metric); }
  // The settings are held as numbers, but the log has words for type, unit and system, and true or
  // false for editable.
  EXPECT_EQ(log.Property(0, "type"), "area");
  EXPECT_EQ(log.Property(0, "unit"), "meters");
  EXPECT_EQ(log.Property(0, "system"), "metric");
  EXPECT_EQ(log.Property(0, "precision"), "1");
  EXPECT_EQ(log.Property(0, "editable"), "true");
  EXPECT_EQ(log.PropertyNames(1), (std::vector<std::string>{"guid", "color"}));
}

// A blockout of the author's: one rectangle 40 x 10.
CRedlineBlockoutElement* AddBlockout(UndoWorld& world) {
  // Starts with 4 points. Each peek-through adds 4 more to the total, which is how the tests below
  // count them.
  auto* blockout = static_cast<CRedlineBlockoutElement*>(
      world.page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineBlockout, nullptr, world.page, nullptr, 0, 0, false));
  blockout->InitPoints();
  for (DLPoint p : {DLPoint(10, 10), DLPoint(50, 10), DLPoint(50, 20), DLPoint(10, 20)}) blockout->AddPoint(p);
  return blockout;
}

TEST(UndoEventTest, PeekThroughsAreAddedAndTakenBackOnce) {
  UndoWorld world;
  CRedlineBlockoutElement* blockout = AddBlockout(world);
  auto* event = dynamic_cast<ZODRedlineBlockoutPeekThroughEvent*>(
      world.document.AddUndoEvent(kRedlineEventBlockoutPeekThrough, 0, nullptr, true));
  ASSERT_NE(event, nullptr);
  event->AddElement(blockout->GetGuid());
  // Covers 0 to 60 by 0 to 30, more than the whole blockout at 10 to 50 by 10 to 20, so nothing of
  // it remains to be seen and it stops being visible.
  const DLPoint whole[4] = {DLPoint(0, 0), DLPoint(60, 0), DLPoint(60, 30), DLPoint(0, 30)};
  event->SetCorners(whole);
  event->Redo(true);
  EXPECT_EQ(blockout->GetPeekThroughPointCount(), 4);
  EXPECT_FALSE(blockout->IsVisible());
  event->Redo(true);  // redone again from the state before: still one peek-through
  // Its own 4 points plus 4 of one peek-through. Adding on top of the first redo would give 12.
  EXPECT_EQ(blockout->GetPointCount(), 8);
  world.document.Undo();
  EXPECT_EQ(blockout->GetPointCount(), 4);
  EXPECT_TRUE(blockout->IsVisible());
  world.document.Undo();  // nothing more to take back
  EXPECT_EQ(blockout->GetPointCount(), 4);
  world.document.Redo();
  EXPECT_EQ(blockout->GetPeekThroughPointCount(), 4);
}

TEST(UndoEventTest, PeekThroughGroupsRestoreWholeBlockouts) {
  UndoWorld world;
  CRedlineBlockoutElement* blockout = AddBlockout(world);
  auto* event = dynamic_cast<ZODRedlineBlockoutPeekThroughGroupEvent*>(
      world.document.AddUndoEvent(kRedlineEventBlockoutPeekThroughGroup, 0, nullptr, true));
  ASSERT_NE(event, nullptr);
  // This event keeps the blockout's state before and after, not the single steps. It must be
  // captured before the first change, and again after the last one.
  event->CaptureBefore(*blockout);
  // Neither half hides the blockout alone; the two meet at x = 30 and together cover it.
  const DLPoint left[4] = {DLPoint(0, 0), DLPoint(30, 0), DLPoint(30, 30), DLPoint(0, 30)};
  const DLPoint right[4] = {DLPoint(30, 0), DLPoint(60, 0), DLPoint(60, 30), DLPoint(30, 30)};
  blockout->AddPeekThrough(left);
  blockout->AddPeekThrough(right);
  // Deleting as well checks that the captured state holds the deleted flag and not just the
  // points.
  blockout->Delete();
  event->CaptureAfter(*blockout);
  EXPECT_FALSE(blockout->IsVisible());
  world.document.Undo();
  // One undo takes back both peek-throughs and the deletion, from 12 points to 4; the redo brings
  // back all three changes, with 2 * 4 = 8 peek-through points.
  EXPECT_EQ(blockout->GetPointCount(), 4);
  EXPECT_EQ(blockout->GetPeekThroughPointCount(), 0);
  EXPECT_FALSE(blockout->IsDeleted());
  EXPECT_TRUE(blockout->IsVisible());
  world.document.Redo();
  EXPECT_EQ(blockout->GetPeekThroughPointCount(), 8);
  EXPECT_TRUE(blockout->IsDeleted());
  EXPECT_FALSE(blockout->IsVisible());
}

TEST(UndoEventTest, CheckviewTextIsTakenAtTheFirstRedo) {
  UndoWorld world;
  auto* checkview = static_cast<CRedlineCheckviewElement*>(world.page->FindOrAddAuthor(u"alice")->CreateElement(
      kRedlineCheckview, nullptr, world.page, nullptr, 0, 0, false));
  checkview->SetText(u"before");
  auto* event = dynamic_cast<ZODRedlineAlterCheckviewEvent*>(
      world.document.AddUndoEvent(kRedlineEventAlterCheckview, 0, nullptr, true));
  ASSERT_NE(event, nullptr);
  event->AddElement(checkview->GetGuid());
  event->Undo(false);  // never redone: nothing to put back
  EXPECT_EQ(Utf8(checkview->GetText()), "before");
  event->newText = u"after";
  // Stores the text found now, "before", and then writes the new one; the document's undo and redo
  // below switch between these two.
  event->Redo(true);
  EXPECT_EQ(Utf8(checkview->GetText()), "after");
  world.document.Undo();
  EXPECT_EQ(Utf8(checkview->GetText()), "before");
  world.document.Redo();
  EXPECT_EQ(Utf8(checkview->GetText()), "after");
}

}  // namespace
