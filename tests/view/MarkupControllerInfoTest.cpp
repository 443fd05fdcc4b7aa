// What the markup controller tells of single markups and text ranges: the information under the
// pointer, and redaction candidates held to a region of the page.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Guid.h"
#include "platform/kernel/guid.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "view/MarkupControllerFixture.h"

namespace OXU::testing {
namespace {

// Builds markups on the headless pages, draws them, and asks the controller what lies under a
// device pixel, comparing the answer field by field. Points are chosen in page units and taken
// through the view state's page-to-device transform, because the controller is asked in pixels.
// The markups have to be drawn before the question, since a pick reads the drawn image. The last
// test needs no pick: it hands text ranges to the region limit and reads back which survive. A
// null text becomes a visible word, so that a missing text and an empty one compare as different.
std::u16string Text(const char16_t* text) { return text != nullptr ? std::u16string(text) : u"(null)"; }

// The device pixel over a page point of the shown page.
POINT DeviceAt(ZODRedlineableView& view, float x, float y) {
  // The casts drop the fraction, so a point that falls at 40.7 asks for pixel 40.
  const DLPoint device = view.GetViewState().GetPageToDevice().TransformPoint(DLPoint(x, y));
  return POINT{static_cast<int>(device.x), static_cast<int>(device.y)};
}

class MarkupInfoTest : public MarkupControllerTest {
 protected:
  // Makes the markups drawn into the pick image.
  void Redraw() {
    // Has to run after the last change to a markup and before the first question about it;
    // otherwise the pick reads the picture drawn before the change.
    markupView.MarkMarkupsChanged();
    markupView.RequestRedraw();
    DrawView();
  }
  // Nothing but the conversation GUID ties a reply to its changemark, so the GUID must be final
  // before this is called. An empty state or category means that the reply overrides nothing
  // there.
  CRedlineChangemarkReplyElement* AddReply(const GUID& conversation, const char16_t* state, const char16_t* category) {
    auto* reply = static_cast<CRedlineChangemarkReplyElement*>(markups.CreateElement(0, kRedlineChangemarkReply));
    reply->ConversationGuid = conversation;
    reply->StateOverride = state;
    reply->CategoryOverride = category;
    return reply;
  }
};

TEST_F(MarkupInfoTest, AMeasuredMarkupTellsItsAuthorTimesLinkAndMeasurement) {
  // The fixture's document starts without a category list, and the category created next needs one
  // to go into.
  markups.SetMeasureCategoryList(&categories);
  const int32_t units[5] = {0, 1, 0, 0, 2};
  const GUID category = controller.CreateMeasureCategory(DLString(u"Walls"), units, DLColor(1, 2, 3));
  CRedlineElement* markup = AddRectangle(0, DLRect::FromBounds(20, 20, 80, 60), kRedlineMeasurePolygon);
  markup->SetDrawStyle(kDrawSolid);
  markup->SetHyperlink(DLString(u"https://example.com/wall"));
  markup->SetMeasureCategoryGuid(DLString(System::GuidToHexString(category)));
  // The markup holds its category as hex text until this call resolves it against the document's
  // list, so the list, the category and the GUID text all have to be in place first.
  markup->BindMeasureCategory(&markups);
  markup->SetCreationTime(1000);
  markup->SetModificationTime(2000);
  Redraw();
  ASSERT_NE(markup->GetMeasureCategory(), nullptr);
  DLString expected(u"Walls");
  // The expected text is put together from the markup's own figures: the category name, a length
  // unless it is zero, then the area. The area is asserted to be nonzero so that the comparison
  // rests on a real measurement.
  if (markup->GetLength() != 0) (expected += u" Length:").AppendReal(markup->GetLength());
  expected += u" Area:";
  expected.AppendReal(markup->GetArea());
  ASSERT_NE(markup->GetArea(), 0.0);

  // A measured outline is picked on its edge.
  const POINT at = DeviceAt(markupView, 20, 40);
  ZODController::EntityInfo info;
  ASSERT_TRUE(controller.GetEntityInfo(at.x, at.y, info));
  EXPECT_EQ(info.kind, ZODController::kHitMarkup);
  EXPECT_EQ(info.element, markup);
  EXPECT_EQ(Text(info.author), u"alice");
  EXPECT_EQ(std::make_pair(info.creationTime, info.modificationTime), std::make_pair(1000, 2000));
  EXPECT_EQ(Text(info.hyperlink), u"https://example.com/wall");
  EXPECT_EQ(info.comment, nullptr) << "an empty comment is no text";
  EXPECT_EQ(Text(info.measurement), Text(expected.GetData()));
  EXPECT_EQ(info.label, nullptr) << "only a changemark has a note";
  EXPECT_EQ(info.state, nullptr);

  // Beside the markup the page's own link answers, with every text empty.
  const POINT link = DeviceAt(markupView, 140, 50);
  // The same info object is asked again without a reset, so the null element also shows that
  // nothing of the first answer lingers.
  ASSERT_TRUE(controller.GetEntityInfo(link.x, link.y, info));
  EXPECT_EQ(info.kind, ZODController::kHitLink);
  EXPECT_EQ(info.element, nullptr);
  EXPECT_EQ(Text(info.label), u"Hyperlink:");
  EXPECT_EQ(Text(info.author), u"");

  // While no page is shown nothing is told, and the element is cleared first.
  info.element = markup;
  controller.GotoPage(-1);
  EXPECT_FALSE(controller.GetEntityInfo(at.x, at.y, info));
  EXPECT_EQ(info.element, nullptr);
}

TEST_F(MarkupInfoTest, AChangemarkTellsItsNoteAsTheLastLiveReplyLeavesIt) {
  auto* changemark = static_cast<CRedlineChangemarkElement*>(markups.CreateElement(0, kRedlineChangemark));
  // The note over 40..80 x 30..60: its corners, then the fold.
  for (const DLPoint& corner : {DLPoint(80, 30), DLPoint(40, 30), DLPoint(40, 60), DLPoint(72, 60), DLPoint(80, 54),
                                DLPoint(72, 54)})
    changemark->AddPoint(corner);
  // These are the values before any reply. State goes from Open to Answered with the first reply,
  // and category from Layout to Doors with the second.
  changemark->Title = u"Door";
  changemark->Comment = u"Too narrow";
  changemark->State = u"Open";
  changemark->Category = u"Layout";
  CoCreateGuid(&changemark->ConversationGuid);
  AddReply(changemark->ConversationGuid, u"Answered", u"");
  AddReply(changemark->ConversationGuid, u"", u"Doors");
  // Two replies must not count: one belongs to another conversation, the other is deleted. The
  // deleted one is made last, so taking simply the newest reply would give Withdrawn.
  GUID elsewhere{};
  CoCreateGuid(&elsewhere);
  AddReply(elsewhere, u"Elsewhere", u"Elsewhere");
  AddReply(changemark->ConversationGuid, u"Withdrawn", u"Withdrawn")->Delete();
  Redraw();

  ZODController::EntityInfo info;
  // The point 55, 45 lies well inside the note and away from its fold, which begins at x 72 and y
  // 54.
  const POINT at = DeviceAt(markupView, 55, 45);
  ASSERT_TRUE(controller.GetEntityInfo(at.x, at.y, info));
  EXPECT_EQ(info.element, changemark);
  EXPECT_EQ(Text(info.label), u"Door");
  EXPECT_EQ(Text(info.value), u"Too narrow");
  EXPECT_EQ(Text(info.state), u"Answered") << "the reply without a state keeps the one before";
  EXPECT_EQ(Text(info.category), u"Doors");
  EXPECT_EQ(info.measurement, nullptr);
}

TEST_F(MarkupInfoTest, OnlyRangesWhollyInsideTheRegionLimitStay) {
  // Page 3 reads "alpha beta" from a tenth of its width on; "alpha" ends before 0.3 of the
  // width, "beta" runs past it.
  controller.GotoPage(2);
  // First and last character are both included: 0 to 4 is "alpha", 5 the space, 6 to 9 "beta". The
  // third range lies on a page without text.
  ZODTextHighlight alpha, beta, nothingThere;
  alpha.Set(2, 0, 4, DLColor());
  beta.Set(2, 6, 9, DLColor());
  nothingThere.Set(0, 0, 3, DLColor());
  // The limit removes ranges in place, so every call starts from a fresh list. The survivors come
  // back as page times 100 plus first character: 200 is alpha, 206 beta and 0 the range without
  // text.
  const auto kept = [&](const DLRect& region) {
    controller.SetRedactionRegionLimit(region);
    std::vector<ZODTextHighlight> ranges{alpha, beta, nothingThere};
    controller.LimitRangesToRegion(ranges);
    std::vector<int> firsts;
    for (const ZODTextHighlight& range : ranges) firsts.push_back(range.page * 100 + range.first);
    return firsts;
  };
  // Regions are fractions of the page. Alpha ends before 0.3 and stays, while beta runs past it
  // and goes, although part of it may lie inside.
  EXPECT_EQ(kept(DLRect::FromBounds(0, 0, 0.3f, 1)), (std::vector<int>{200}));
  EXPECT_EQ(kept(DLRect::FromBounds(0, 0, 1, 1)), (std::vector<int>{200, 206})) << "a range without text goes";
  EXPECT_EQ(kept(DLRect::FromBounds(0, 0.5f, 1, 1)), (std::vector<int>{}));
  EXPECT_EQ(kept(DLRect::FromBounds(0.3f, 0, 0.3f, 1)), (std::vector<int>{200, 206, 0})) << "no width, no limit";
  // On the attached controller this limit drops beta. A controller attached to nothing leaves the
  // list as it was.
  ZODRedlineableController detached;
  detached.SetRedactionRegionLimit(DLRect::FromBounds(0, 0, 0.3f, 1));
  std::vector<ZODTextHighlight> ranges{alpha, beta};
  detached.LimitRangesToRegion(ranges);
  EXPECT_EQ(ranges.size(), 2u);
}

}  // namespace
}  // namespace OXU::testing
