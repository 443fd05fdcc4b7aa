// Registration with the markup host, GUID clashes, states and copies of markups.
#include <gtest/gtest.h>

#include <cstring>

#include "MarkupWorld.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementManager.h"

using namespace OXU;
using namespace markuptest;

namespace {

TEST(RedlineElementStateTest, DetachedMarkupsStayOutOfTheManagers) {
  MarkupWorld world;
  // The last argument makes the markup without registering it, so it enters neither manager. A
  // registered one is entered in the creation order and the position order alike.
  auto detached = world.Make(kRedlineLine, 1, nullptr, nullptr, true);
  EXPECT_FALSE(detached->IsRegistered());
  EXPECT_EQ(world.host.GetCreationOrderManager()->GetCount(), 0);
  auto registered = world.Make(kRedlineLine, 2);
  EXPECT_EQ(world.host.GetPositionOrderManager()->GetCount(), 1);
  // Unregistering a markup that was never registered must not disturb the others, so the count
  // stays at 1.
  detached->Unregister();
  EXPECT_EQ(world.host.GetCreationOrderManager()->GetCount(), 1);
  registered->Unregister();
  EXPECT_EQ(world.host.GetCreationOrderManager()->GetCount(), 0);
}

TEST(RedlineElementStateTest, GuidClashInAnEditableDocumentSetsTheOlderMarkupAside) {
  MarkupWorld world;
  ZODRedlineDocument review;  // does not renew duplicate GUIDs
  review.SetMarkupHost(&world.host);
  review.SetFileName(u"older.xml");
  ZODRedlinePage reviewPage(&review, 0);
  // Takes the GUID first, from the other document. When the second markup arrives with the same
  // GUID in the editable document, this one is suppressed and loses its registration, and lookups
  // by GUID find the newcomer.
  auto older = world.Make(kRedlineLine, 7, &reviewPage);
  auto newer = world.Make(kRedlineLine, 7);
  EXPECT_TRUE(older->IsSuppressed());
  EXPECT_FALSE(older->IsRegistered());
  EXPECT_TRUE(newer->IsRegistered());
  const GUID guid = GuidOf(7);
  EXPECT_EQ(world.host.FindElementByGuid(&guid), newer.get());
  // The clash is recorded once, as the file name of the document whose markup was set aside and
  // the GUID in 32 hex digits.
  ASSERT_EQ(world.host.GetDuplicateGuids().size(), 1u);
  EXPECT_EQ(Utf8(world.host.GetDuplicateGuids()[0].first), "older.xml");
  EXPECT_EQ(Utf8(world.host.GetDuplicateGuids()[0].second), "00000000000000000000000000000007");
}

TEST(RedlineElementStateTest, GuidClashInAReadOnlyDocumentSetsTheNewerMarkupAside) {
  MarkupWorld world;
  // This turns the outcome round: the markup that already holds the GUID keeps it, and the one
  // that arrives is suppressed.
  world.document.SetEditable(false);
  auto first = world.Make(kRedlineLine, 7);
  auto second = world.Make(kRedlineLine, 7);
  EXPECT_TRUE(first->IsRegistered());
  EXPECT_TRUE(second->IsSuppressed());
  EXPECT_FALSE(second->IsRegistered());

  // Once the GUID is free again the set-aside markup takes it.
  first->Unregister();
  second->Unsuppress();
  EXPECT_TRUE(second->IsRegistered());
  const GUID guid = GuidOf(7);
  EXPECT_EQ(world.host.FindElementByGuid(&guid), second.get());

  // A page that renews GUIDs gives a clashing markup a new one instead.
  world.page.SetGuidRenewalCount(1);
  auto third = world.Make(kRedlineLine, 7);
  EXPECT_TRUE(third->IsRegistered());
  EXPECT_NE(memcmp(&third->GetGuid(), &guid, sizeof guid), 0);
  EXPECT_EQ(world.host.GetCreationOrderManager()->GetCount(), 2);
}

TEST(RedlineElementStateTest, DeleteLogsOnceAndChangemarksLeaveTheList) {
  MarkupWorld world;
  auto changemark = world.Make(kRedlineChangemark, 3);
  // The number passed on is 1 for a changemark of the user's own and 0 for one of another author.
  EXPECT_EQ(world.changemarks.calls, (std::vector<std::string>{"add 1"}));
  {
    LoggingOn log;
    changemark->Delete();
    // A second deletion changes nothing, so it is neither logged nor passed to the changemark
    // list, and a repeated undelete is ignored in the same way.
    changemark->Delete();
    EXPECT_EQ(log.EventNames(), (std::vector<std::string>{"RedlineElement_Delete"}));
    EXPECT_EQ(log.Property(0, "guid"), "00000000000000000000000000000003");
  }
  EXPECT_TRUE(changemark->IsDeleted());
  // Deleting only marks the markup. It stays registered, which is what lets it be brought back.
  EXPECT_TRUE(changemark->IsRegistered());
  changemark->UnDelete();
  changemark->UnDelete();
  EXPECT_EQ(world.changemarks.calls, (std::vector<std::string>{"add 1", "remove", "add 1"}));

  // A changemark of another author is not the user's own.
  ZODRedlineAuthor bob(u"bob");
  auto theirs = world.Make(kRedlineChangemark, 4, nullptr, &bob);
  EXPECT_EQ(world.changemarks.calls.back(), "add 0");
  theirs->Unregister();
  EXPECT_EQ(world.changemarks.calls.back(), "remove");
}

TEST(RedlineElementStateTest, EditableAndSelectable) {
  MarkupWorld world;
  FakeMeasureCategory hidden;  // outlives the markups bound to it
  hidden.visible = false;
  // Written in capitals to show that author names are compared without regard to case: the markup
  // becomes selectable once the user is "Bob".
  ZODRedlineAuthor bob(u"BOB");
  auto own = world.Make(kRedlineLine, 1);
  auto theirs = world.Make(kRedlineLine, 2, nullptr, &bob);
  EXPECT_TRUE(own->IsEditable() && own->IsSelectable());
  // Editing depends on the document and on the deleted state, not on the author, while selecting
  // also asks for the user's own markup.
  EXPECT_TRUE(theirs->IsEditable());
  EXPECT_FALSE(theirs->IsSelectable());
  world.document.SetAuthorName(u"Bob");
  EXPECT_TRUE(theirs->IsSelectable());

  // A hidden measure category blocks selection even though the author now matches.
  theirs->SetMeasureCategory(&hidden);
  EXPECT_FALSE(theirs->IsSelectable());
  own->Delete();
  EXPECT_FALSE(own->IsEditable());
  world.document.SetEditable(false);
  EXPECT_FALSE(theirs->IsEditable());
}

TEST(RedlineElementStateTest, CommonPropertiesOfASelection) {
  auto ellipse = CreateRedlineElement(kRedlineEllipse);
  auto line = CreateRedlineElement(kRedlineLine);
  auto other = CreateRedlineElement(kRedlineLine);
  ellipse->SetDrawStyle(kDrawSolid);
  ellipse->SetColor(DLColor(255, 0, 0));
  line->SetColor(DLColor(255, 0, 0));
  other->SetColor(DLColor(0, 0, 255));
  // Both masks start with all bits set, and each markup of the selection can only clear some. The
  // last argument is true for the first markup, whose values the others are compared with.
  PropertyMask uniform = ~0u, applicable = ~0u;
  CRedlineElement::CommonProperties common;
  ellipse->AccumulateCommonProperties(common, uniform, applicable, true);
  // A solid fill takes away the two line bits, leaving 0xC0C of the ellipse's 0xC0F. The line's
  // own mask, 0xC07, then cuts this down to 0xC04.
  EXPECT_EQ(applicable, 0xC0Fu & ~(RedlineMask::kLineWidth | RedlineMask::kLineStyle));
  line->AccumulateCommonProperties(common, uniform, applicable, false);
  EXPECT_EQ(applicable, 0xC04u);
  EXPECT_TRUE(uniform & RedlineMask::kColor);
  other->AccumulateCommonProperties(common, uniform, applicable, false);
  EXPECT_FALSE(uniform & RedlineMask::kColor);
  // A differing colour clears its bit but does not overwrite the value, which remains that of the
  // first markup. Callers must look at the mask before using a value.
  EXPECT_TRUE(common.values.Color == DLColor(255, 0, 0));
}

TEST(RedlineElementStateTest, ClonesCarryTheBasePartOnly) {
  MarkupWorld world;
  auto polygon = world.Make(kRedlinePolygon, 5);
  for (int i = 0; i < 3; ++i) polygon->AddPoint(DLPoint(i, i * 2.0f));
  polygon->SetComment(u"check");
  polygon->GetMetadata().SetName(u"Metadata");
  polygon->GetMetadata().AddChild(u"key", u"value");
  polygon->Move(5, 0);
  // The copy takes the points, comment, metadata and matrix, but not what ties the original to its
  // place: it has no page, author or registration, and its sequence id is -1.
  const std::unique_ptr<CRedlineElement> copy = polygon->Clone();
  EXPECT_EQ(copy->GetTypeId(), kRedlinePolygon);
  EXPECT_EQ(copy->GetSequenceId(), -1);
  EXPECT_EQ(copy->GetPage(), nullptr);
  EXPECT_EQ(copy->GetAuthor(), nullptr);
  const GUID zero{};
  EXPECT_EQ(memcmp(&copy->GetGuid(), &zero, sizeof zero), 0);
  EXPECT_FALSE(copy->IsRegistered());
  EXPECT_EQ(copy->GetPointCount(), 3);
  // The copy's list is cut to its three points, without spare room for more.
  EXPECT_EQ(copy->GetPointCapacity(), 3);
  EXPECT_EQ(Utf8(copy->GetComment()), "check");
  EXPECT_EQ(copy->GetMetadata().GetChildCount(), 1);
  DLPoint p;
  ASSERT_TRUE(copy->GetPoint(p, 2));
  // The stored x is 2, and the copied matrix adds the move by 5.
  EXPECT_FLOAT_EQ(p.x, 7.0f);
}

}  // namespace
