// The markup side of the application object: the changemark list and its events, numbering,
// the markup edit state, the markup defaults in the settings, and changemark notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"

using namespace OXU;

namespace {

// Keeps the event codes in the order they arrive and drops the second argument, so the tests can
// compare whole sequences.
class EventHost : public CDLUIDoNothingCallback {
 public:
  int NotifyEvent(int code, intptr_t) override {
    events.push_back(code);
    return 0;
  }
  std::vector<int> events;
};

// The guids differ in their last byte only. The same tag gives an equal guid each time, so a
// changemark can be found or removed later without keeping the guid it was added with.
GUID Tag(uint8_t tag) {
  GUID guid{};
  guid.Data4[7] = tag;
  return guid;
}

class RedlineableAppTest : public ::testing::Test {
 protected:
  void SetUp() override { app.SetUICallback(&host); }
  // Leaves the tags 1, 2 and 3 at the positions 0, 1 and 2, each with its tag as value. No
  // document is needed for an entry in the list.
  void AddThree() {
    for (uint8_t tag : {1, 2, 3}) {
      const GUID guid = Tag(tag);
      app.AddChangemark(nullptr, &guid, tag);
    }
  }

  // Declared before the application, so the callback outlives the object that reports to it.
  EventHost host;
  CRedlineableDisplayListApp app;
  // The same object seen through its interface. It is bound when the fixture is built, so it has
  // to follow the application.
  IRedlineableDisplayListApp& markups = app;
};

TEST_F(RedlineableAppTest, ChangemarksAreNumberedFromOne) {
  EXPECT_EQ(markups.NextChangemarkNumber(), 1);
  EXPECT_EQ(markups.NextChangemarkNumber(), 2);
  // Sets the number handed out next, not the last one used: the next call returns 7 itself and not
  // 8.
  app.SetChangemarkNumber(7);
  EXPECT_EQ(markups.NextChangemarkNumber(), 7);
  app.ResetChangemarkNumber();
  EXPECT_EQ(markups.NextChangemarkNumber(), 1);
}

TEST_F(RedlineableAppTest, AGuidIsListedOnceAndReportedOnce) {
  const GUID guid = Tag(9);
  markups.AddChangemark(nullptr, &guid, 5);
  // The guid decides and not the value: this call changes nothing, so the entry keeps 5 and only
  // the first call's pair of events, 4 and then 24, arrives.
  markups.AddChangemark(nullptr, &guid, 6);
  EXPECT_EQ(app.GetChangemarkCount(), 1);
  EXPECT_EQ(app.GetChangemarks()[0].value, 5);
  EXPECT_EQ(host.events, (std::vector<int>{4, 24}));
  EXPECT_EQ(app.GetCurrentChangemark(), 0);
  const GUID unknown = Tag(10);
  // An equal tag would make an equal guid, so an unused tag is needed here. Position 0 is a valid
  // result, which is why "not found" is -1.
  EXPECT_EQ(markups.FindChangemark(&unknown), -1);
  EXPECT_EQ(markups.FindChangemark(&guid), 0);
}

TEST_F(RedlineableAppTest, RemovingKeepsTheCurrentChangemarkOrFallsBackToTheLast) {
  struct Case {
    int current;
    uint8_t removed;
    int currentAfter;
  } const cases[] = {
      {1, 2, 1},  // the current one goes: the last entry is current
      {2, 1, 1},  // another goes: the current one stays, one place up
      {0, 3, 0},
  };
  // Each case starts with the tags 1, 2, 3 at the positions 0, 1, 2. Removing tag 2 leaves two
  // entries, the last at position 1; removing tag 1 moves tag 3 from position 2 to 1.
  for (const Case& c : cases) {
    // A separate application without a callback, so these changes leave no events with the host.
    CRedlineableDisplayListApp list;
    for (uint8_t tag : {1, 2, 3}) {
      const GUID guid = Tag(tag);
      list.AddChangemark(nullptr, &guid, tag);
    }
    list.SetCurrentChangemark(c.current);
    const GUID removed = Tag(c.removed);
    list.RemoveChangemark(&removed);
    EXPECT_EQ(list.GetChangemarkCount(), 2);
    EXPECT_EQ(list.GetCurrentChangemark(), c.currentAfter) << int(c.removed);
  }
  AddThree();
  // Drops the events of the three additions, so the comparison below sees the removal alone.
  host.events.clear();
  const GUID second = Tag(2);
  app.RemoveChangemark(&second);
  EXPECT_EQ(host.events, (std::vector<int>{4, 25}));
  for (uint8_t tag : {1, 3}) {
    const GUID guid = Tag(tag);
    app.RemoveChangemark(&guid);
  }
  // With the last entry gone there is no position left to fall back to, and the current one
  // becomes -1.
  EXPECT_EQ(app.GetCurrentChangemark(), -1);
}

TEST_F(RedlineableAppTest, TheEditStateIsReportedOnlyWhenItChanges) {
  app.SetMarkupEditState(false, 3);
  EXPECT_TRUE(host.events.empty());
  app.SetMarkupEditState(true, 3);
  // Only the flag is compared. It is already true, so the new second argument, 4 instead of 3,
  // causes no event; the four calls give one event for switching on and one for switching off.
  app.SetMarkupEditState(true, 4);
  app.SetMarkupEditState(false, 5);
  EXPECT_EQ(host.events, (std::vector<int>{7, 8}));
}

TEST(RedlineableAppDefaults, ColoursAreSavedInDecimalAndReadInEitherBase) {
  EventHost host;
  CRedlineableDisplayListApp app;
  app.Attach(&host, true);
  app.MarkupDefaults().Color = DLColor(0, 128, 255);
  app.MarkupDefaults().DrawStyle = kDrawHighlight;
  app.MarkupDefaults().SignatureType = kSignatureSeal;
  // Writes the fields set above into the settings; the three texts read below depend on this call.
  app.SaveDefaults();
  const auto setting = [&app](int32_t key) {
    const DLString& text = app.GetStringSetting(CDisplayListApp::kRedlineOptions, key);
    return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
  };
  EXPECT_EQ(setting(33), u"0 128 255");
  EXPECT_EQ(setting(34), u"HIGHLIGHT");
  EXPECT_EQ(setting(97), u"seal");

  struct Case {
    const char16_t* text;
    DLColor color;
  } const cases[] = {{u"0x00 0x80 0xFF", DLColor(0, 128, 255)},
                     {u"0 128 255", DLColor(0, 128, 255)},
                     {u"0X10 32", DLColor(16, 32, 0)}};
  // The base is chosen for each number by its prefix, in either case of the x: "0X10 32" is 16 and
  // then decimal 32. The missing third number reads as 0.
  for (const Case& c : cases) {
    app.SetStringSetting(CDisplayListApp::kRedlineOptions, 33, c.text);
    app.SetStringSetting(CDisplayListApp::kRedlineOptions, 97, u"no such kind");
    app.LoadDefaults();
    EXPECT_EQ(app.MarkupDefaults().Color, c.color);
    // An unknown word gives the plain signature, not the seal that was in force before loading.
    // The draw style stays because its setting still holds the word saved above.
    EXPECT_EQ(app.MarkupDefaults().SignatureType, kSignatureSign);
    EXPECT_EQ(app.MarkupDefaults().DrawStyle, kDrawHighlight);
  }
  app.Detach();
}

}  // namespace


namespace {

// A view fixed on page 0 that counts requests to redraw and ignores requests to move.
struct NoteView : IRedlineEventView {
  int GetCurrentPage() const override { return 0; }
  DLRect GetVisibleRect() const override { return DLRect(); }
  void GotoPage(int) override {}
  void EnsureRectVisible(const DLRect&) override {}
  void RequestRedraw() override { ++redraws; }
  int redraws = 0;
};

TEST_F(RedlineableAppTest, AJustMadeNoteIsFilledInDirectlyAndLaterEditsAreUndoable) {
  ZODRedlineDocument document;
  // The document is local to the test and so is destroyed before the fixture's application, its
  // owner.
  document.SetOwner(&app);
  document.SetAuthorName(u"alice");
  document.SetPageCount(1);
  auto* changemark = static_cast<CRedlineChangemarkElement*>(document.CreateElement(0, kRedlineChangemark));
  // Listed here only if creating the element has not done so already. The position is then looked
  // up instead of assumed, so the test holds either way.
  if (app.FindChangemark(&changemark->GetGuid()) < 0) app.AddChangemark(&document, &changemark->GetGuid(), 0);
  const int index = app.FindChangemark(&changemark->GetGuid());
  ASSERT_GE(index, 0);
  host.events.clear();
  NoteView view;
  ChangemarkNoteFields fields;
  fields.title = DLString(u"Door");
  // Marks the changemark as just made, so the first update leaves nothing to undo. The test does
  // not reset the mark, yet the second update is recorded: the first one uses it up.
  changemark->NewElement = true;
  app.UpdateChangemarkNote(index, fields, &view);
  EXPECT_EQ(document.GetUndoEventCount(), 0);
  // The changemark tells of its changed fields (4) through its document, the application of the
  // markup changed (29).
  EXPECT_EQ(host.events, (std::vector<int>{4, 29}));
  EXPECT_EQ(view.redraws, 1);
  fields.title = DLString(u"Window");
  app.UpdateChangemarkNote(index, fields, &view);
  ASSERT_EQ(document.GetUndoEventCount(), 1);
  EXPECT_EQ(document.GetLastUndoEvent()->GetKind(), kRedlineEventAlterChangemark);
  ChangemarkInfo info;
  ASSERT_TRUE(app.GetChangemarkInfo(index, info));
  EXPECT_TRUE(info.title.EqualsNoCase(u"Window"));
  EXPECT_TRUE(info.author.EqualsNoCase(u"alice"));
  // Goes back to the title that was filled in directly, not to an empty one, because the first
  // update is no step of its own.
  document.Undo();
  EXPECT_TRUE(changemark->Title.EqualsNoCase(u"Door"));
  // A position behind the end of the list is answered with false.
  EXPECT_FALSE(app.GetChangemarkInfo(index + 5, info));
}

// Writes down the notices of a pending changemark.
class PendingTarget : public IPendingChangemarkTarget {
 public:
  void OnPendingNotice(int notice, int32_t id) override { notices.push_back(std::to_string(notice) + " " + std::to_string(id)); }
  void OnPendingChangemarkDeleted(int32_t id) override { notices.push_back("deleted " + std::to_string(id)); }
  std::vector<std::string> notices;
};

TEST_F(RedlineableAppTest, APendingTargetHearsOfTheNoteOrTheDeletionAndIsLetGo) {
  ZODRedlineDocument document;
  document.SetOwner(&app);
  document.SetPageCount(1);
  CRedlineElement* changemark = document.CreateElement(0, kRedlineChangemark);
  if (app.FindChangemark(&changemark->GetGuid()) < 0) app.AddChangemark(&document, &changemark->GetGuid(), 0);
  const int index = app.FindChangemark(&changemark->GetGuid());
  PendingTarget target;
  app.SetPendingTarget(&target, 7);
  // Empty fields and no view are enough: the notices 19 and 20 are about the update itself and not
  // about what it changes.
  app.UpdateChangemarkNote(index, ChangemarkNoteFields{}, nullptr);
  app.UpdateChangemarkNote(index, ChangemarkNoteFields{}, nullptr);
  EXPECT_EQ(target.notices, (std::vector<std::string>{"19 7", "20 7"})) << "told once, then let go";

  // Deleting the changemark takes the markup made with it along.
  CRedlineElement* cloud = document.CreateElement(0, kRedlineCloud);
  app.SetPendingElement(cloud);
  EXPECT_EQ(app.GetPendingElement(), cloud);
  // Set again because the update above let go of the target.
  app.SetPendingTarget(&target, 8);
  app.DeleteChangemark(index);
  // Deleted elements are marked and not freed, so both pointers can still be asked.
  EXPECT_TRUE(changemark->IsDeleted());
  EXPECT_TRUE(cloud->IsDeleted());
  EXPECT_EQ(app.GetPendingElement(), nullptr);
  EXPECT_EQ(target.notices.back(), "deleted 8");
  app.DeleteChangemark(index);
  // Two notices came with id 7 and two since the target was set again. Deleting at the same
  // position a second time is allowed.
  EXPECT_EQ(target.notices.size(), 4u);
}

}  // namespace
