// The markup document's spine: its pages, its undo list, its authors and the driver name it
// agrees on with the base document.
#include <gtest/gtest.h>

#include "MarkupWorld.h"
#include "displaylist/document/ZODRedlineableDocument.h"

using namespace OXU;
using namespace markuptest;

namespace {

TEST(RedlineDocumentTest, PagesGrowToTheIndexAskedAndNeverShrink) {
  ZODRedlineDocument document;
  // A negative index is answered with page 0, and asking for a page creates it, so both calls give
  // the same page and the count is 1 afterwards.
  EXPECT_EQ(document.GetPage(-5), document.GetPage(0));
  EXPECT_EQ(document.GetPageCount(), 1);
  // Asking for index 3 with one page present makes pages 1 to 3 as well, which brings the count to
  // 4.
  ZODRedlinePage* fourth = document.GetPage(3);
  EXPECT_EQ(document.GetPageCount(), 4);
  EXPECT_EQ(fourth->GetPageIndex(), 3);
  EXPECT_EQ(fourth->GetRedlineDocument(), &document);
  // A count below the present one changes nothing: the four pages stay, and so does the page
  // behind the pointer held above.
  document.SetPageCount(2);
  EXPECT_EQ(document.GetPageCount(), 4);
}

// The first markup with a GUID, page by page, however lookups and changes alternate: each
// check runs three times (a lookup after a change searches, the second builds a table, the
// third reads it).
TEST(RedlineDocumentTest, FindsMarkupsByGuidAcrossPagesThroughChanges) {
  ZODRedlineDocument document;
  document.SetPageCount(3);
  const GUID a = GuidOf(1), b = GuidOf(2), c = GuidOf(3);
  // Markups made for one page all go to that page's single "alice" author, so the order of
  // creation is also the order in her list.
  auto make = [&document](int page, const GUID& guid) {
    ZODRedlinePage* on = document.GetPage(page);
    return on->FindOrAddAuthor(u"alice")->CreateElement(kRedlineLine, nullptr, on, &guid, 0, 0, true);
  };
  auto expect = [&document](const GUID& guid, const CRedlineElement* found) {
    for (int lookup = 0; lookup < 3; ++lookup) EXPECT_EQ(document.FindElementByGuid(guid), found);
  };
  CRedlineElement* onFirst = make(0, a);
  CRedlineElement* onLast = make(2, b);
  expect(a, onFirst);
  expect(b, onLast);
  expect(c, nullptr);
  // GUID b is now held on pages 1 and 2. The lower page wins, although its markup was made later
  // than the one on page 2.
  CRedlineElement* between = make(1, b);
  expect(b, between);
  // Changing the GUID of a markup already in a list has to drop the old entry too: a is then held
  // by nobody and c finds the same markup.
  onFirst->SetGuid(&c);
  expect(a, nullptr);
  expect(c, onFirst);

  // The authors of page 1 live on in this local list while the document no longer holds them, so
  // the search for b must pass over page 1 and reach page 2.
  ZODRedlinePage::AuthorList moved = document.GetPage(1)->TakeAuthors();
  expect(b, onLast);
  // The moved list replaces the one on page 0, which destroys the markup behind onFirst; that
  // pointer must not be used from here on. GUID b is now found on page 0, ahead of page 2.
  document.GetPage(0)->SetAuthors(std::move(moved));  // the first page's markups go
  expect(b, between);
  expect(c, nullptr);
  // Emptying the author who holds the moved markup leaves page 2 as the only holder of b.
  document.GetPage(0)->GetAuthors()[0]->DeleteAll();
  expect(b, onLast);
}

// Group starts and ends are the event kinds that exist so far; outside a group walk a start
// undoes as a plain event.
struct UndoList {
  // The page must exist before the first event is added, because an event for a page out of range
  // is refused. The position ends on the last event added: three kinds give a count of 3 and a
  // position of 2.
  UndoList(std::initializer_list<int32_t> kinds) {
    document.SetPageCount(1);
    for (int32_t kind : kinds) EXPECT_NE(document.AddUndoEvent(kind, 0, nullptr, false), nullptr);
  }
  ZODRedlineDocument document;
};

constexpr int32_t kStart = kRedlineEventGroupStart;
constexpr int32_t kEnd = kRedlineEventGroupEnd;

TEST(RedlineDocumentTest, UndoListKeepsItsPositionAndDropsTheRedoTail) {
  UndoList list{kStart, kStart, kStart};
  // Kinds 8 and 23 are refused with null and leave the list as it was, which the count of 3 below
  // confirms.
  for (int32_t kind : {8, 23}) EXPECT_EQ(list.document.AddUndoEvent(kind, 0, nullptr, false), nullptr);
  EXPECT_EQ(list.document.AddUndoEvent(kStart, 1, nullptr, false), nullptr);  // page out of range
  EXPECT_EQ(list.document.GetUndoEventCount(), 3);
  // Two undos take the position from 2 to 0, so events 1 and 2 are left to redo.
  list.document.Undo();
  list.document.Undo();
  EXPECT_TRUE(list.document.CanRedo());
  // The new event takes index 1, right behind the position, and events 1 and 2 are dropped first.
  // That gives a count of 2, a position of 1 and nothing to redo.
  list.document.AddUndoEvent(kStart, 0, nullptr, false);
  EXPECT_EQ(list.document.GetUndoEventCount(), 2);
  EXPECT_EQ(list.document.GetUndoPosition(), 1);
  EXPECT_FALSE(list.document.CanRedo());
}

TEST(RedlineDocumentTest, GroupsUndoAndRedoAsOneStep) {
  UndoList nested{kStart, kStart, kEnd, kEnd};  // a group holding an empty group
  // The undo begins at the outer end, index 3, and must pass the inner pair at 2 and 1 before it
  // stops in front of the outer start, at -1.
  nested.document.Undo();
  EXPECT_EQ(nested.document.GetUndoPosition(), -1);
  EXPECT_FALSE(nested.document.CanUndo());
  // Redo walks the other way and must not stop at the inner end, index 2; the group is complete
  // only at index 3.
  nested.document.Redo();
  EXPECT_EQ(nested.document.GetUndoPosition(), 3);

  UndoList orphanEnd{kEnd, kEnd};  // a group end whose start is missing
  // The walk back for a start runs off the front of the list and has to stop at -1.
  orphanEnd.document.Undo();
  EXPECT_EQ(orphanEnd.document.GetUndoPosition(), -1);

  UndoList orphanStart{kStart, kStart};  // a group start whose end is missing
  // Both events are kept and only the position moves, to before the first one, as if everything
  // had been undone. The redo then finds no end and stops at the last event, index 1.
  orphanStart.document.TruncateUndoList(2, -1);
  orphanStart.document.Redo();
  EXPECT_EQ(orphanStart.document.GetUndoPosition(), 1);
}

TEST(RedlineDocumentTest, DiscardingAndTruncating) {
  UndoList open{kEnd, kStart, kEnd, kEnd};
  // The cut falls at the start at index 1: it goes with the two ends behind it, and event 0
  // remains with the position on it.
  open.document.DiscardOpenUndoGroup();
  EXPECT_EQ(open.document.GetUndoEventCount(), 1);
  EXPECT_EQ(open.document.GetUndoPosition(), 0);

  UndoList noStart{kEnd, kEnd, kEnd};
  // With no start to cut at, the whole list is dropped and the position returns to -1.
  noStart.document.DiscardOpenUndoGroup();
  EXPECT_EQ(noStart.document.GetUndoEventCount(), 0);
  EXPECT_EQ(noStart.document.GetUndoPosition(), -1);

  UndoList five{kEnd, kEnd, kEnd, kEnd, kEnd};
  // Two events are kept, and the position of 10 asked for is brought down to the last of them,
  // index 1.
  five.document.TruncateUndoList(2, 10);
  EXPECT_EQ(five.document.GetUndoEventCount(), 2);
  EXPECT_EQ(five.document.GetUndoPosition(), 1);
}

TEST(RedlineDocumentTest, AuthorsAreFoundWithoutRegardToCase) {
  ZODRedlineDocument document;
  ZODRedlinePage* page = document.GetPage(0);
  ZODRedlineAuthor* alice = page->FindOrAddAuthor(u"alice");
  // The existing author is returned rather than a second one added, and the name keeps the
  // spelling it was first given.
  EXPECT_EQ(page->FindOrAddAuthor(u"ALICE"), alice);
  EXPECT_EQ(Utf8(alice->GetAuthorName()), "alice");
  EXPECT_EQ(page->GetAuthors().size(), 1u);
}

TEST(RedlineDocumentTest, MergeAllAuthorsLeavesOneAuthorOnEveryPage) {
  MarkupWorld world;
  ZODRedlineDocument& document = world.document;
  document.SetPageCount(3);
  ZODRedlinePage* first = document.GetPage(0);
  for (const char16_t* name : {u"bob", u"alice", u"carol"}) {
    ZODRedlineAuthor* author = first->FindOrAddAuthor(name);
    author->CreateElement(kRedlineLine, nullptr, first, nullptr, 0, 0, false);
  }
  document.GetPage(1)->FindOrAddAuthor(u"bob");
  // The pages differ on purpose: page 0 has three authors with a line each, page 1 has an author
  // without markups and page 2 has none. Each must end with exactly one author, and "Alice" must
  // match the "alice" already on page 0.
  document.MergeAllAuthorsInto(u"Alice");
  for (int page = 0; page < 3; ++page) {
    const auto& authors = document.GetPage(page)->GetAuthors();
    ASSERT_EQ(authors.size(), 1u) << page;
    EXPECT_TRUE(authors[0]->GetAuthorName().EqualsNoCase(u"alice"));
  }
  EXPECT_EQ(first->GetAuthors()[0]->GetElementCount(), 3);
  // A moved markup must point back at the author that now holds it, not at the one it came from.
  for (const auto& element : first->GetAuthors()[0]->GetElements()) EXPECT_EQ(element->GetAuthor(), first->GetAuthors()[0].get());
  EXPECT_TRUE(document.IsModified());
}

TEST(RedlineDocumentTest, MergingOneTypeKeepsAuthorsThatStillShowMarkups) {
  MarkupWorld world;
  ZODRedlinePage* page = world.document.GetPage(0);
  ZODRedlineAuthor* bob = page->FindOrAddAuthor(u"bob");
  bob->CreateElement(kRedlineLine, nullptr, page, nullptr, 0, 0, false);
  bob->CreateElement(kRedlineEllipse, nullptr, page, nullptr, 0, 0, false);
  page->FindOrAddAuthor(u"dave")->CreateElement(kRedlineLine, nullptr, page, nullptr, 0, 0, false);
  // Only lines move. Bob still holds his ellipse and stays, dave is left empty and goes, and alice
  // is added behind bob with both lines.
  world.document.MergeAuthorsInto(u"alice", kRedlineLine);
  const auto& authors = page->GetAuthors();
  ASSERT_EQ(authors.size(), 2u);
  EXPECT_EQ(Utf8(authors[0]->GetAuthorName()), "bob");
  EXPECT_EQ(authors[0]->GetElementCount(), 1);
  EXPECT_EQ(Utf8(authors[1]->GetAuthorName()), "alice");
  EXPECT_EQ(authors[1]->GetElementCount(), 2);
}

TEST(RedlineDocumentTest, NoDriverNameWhenOnlyOneSideIsThePrintDriver) {
  struct Row {
    const char16_t* file;
    const char* baseLoader;
  };
  for (const Row& row : {Row{u"NIMBRISK2DL", "Loader Version Info: OTHERLOADER 1.2.0.0"},
                         Row{u"OtherLoader", "Loader Version Info: nimbrisk2dl 1.0.0.0"},
                         Row{u"", "Loader Version Info: nimbrisk2dl 1.0.0.0"}}) {
    ZODRedlineableDocument base;
    base.CreatePage(u"", u"", 0);
    base.GetPage(0)->NoteLoaderVersion(DLString(row.baseLoader));
    ZODRedlineDocument document;
    // The base is declared before the document that is given its address, so it is destroyed after
    // it.
    document.SetBaseDocument(&base);
    const int version[4] = {1, 0, 0, 0};
    document.SetDriverInfo(row.file, version);
    // The name starts out filled, so a call that returned without clearing it would fail the
    // check.
    DLString name(u"stale");
    document.GetDriverName(name, 2, 0);
    EXPECT_EQ(name.GetLength(), 0);
  }
}

}  // namespace
