// The markup controller over the markup host: markups made from a block of markup XML as one
// undoable creation, the pages that hold markups, and the view the undo events bring back.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <string>

#include "foundation/DLString.h"
#include "foundation/Guid.h"
#include "foundation/WarningList.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "view/MarkupControllerFixture.h"

namespace OXU::testing {
namespace {

constexpr char16_t kTwoChangemarks[] =
    u"<OXUMarkupClip>"
    u"<Changemark guid=\"33221100554477668899AABBCCDDEEFF\" color=\"255|0|0\" comment=\"first\">"
    u"<PointList pointcount=\"2\"><Point><x>10</x><y>10</y></Point><Point><x>30</x><y>30</y></Point></PointList>"
    u"</Changemark>"
    u"<Changemark guid=\"00112233445566778899AABBCCDDEEFF\" color=\"0|0|255\" comment=\"second\">"
    u"<PointList pointcount=\"2\"><Point><x>50</x><y>10</y></Point><Point><x>70</x><y>30</y></Point></PointList>"
    u"</Changemark>"
    u"</OXUMarkupClip>";

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Markups read from a block leave the host's indexes with their document, so that no index
// keeps a markup that is gone.
TEST_F(MarkupControllerTest, MarkupsFromABlockLeaveTheIndexesWithTheirDocument) {
  controller.GotoPage(1);
  markupView.FinishAnimation();
  std::vector<GUID> created;
  ASSERT_EQ(controller.CreateMarkupsWithUndo(DLString(kTwoChangemarks), false, created), 2);
  EXPECT_EQ(layer.GetCreationOrderManager()->GetCount(), 2);
  layer.DetachRedlineDocument(&markups);
  EXPECT_EQ(layer.GetCreationOrderManager()->GetCount(), 0);
  EXPECT_EQ(layer.GetPositionOrderManager()->GetCount(), 0);
}

TEST_F(MarkupControllerTest, MarkupsFromABlockAreOneUndoableCreationOnTheCurrentPage) {
  controller.GotoPage(1);
  markupView.FinishAnimation();
  const int before = markups.GetUndoEventCount();
  std::vector<GUID> created{GUID{}};
  ASSERT_EQ(controller.CreateMarkupsWithUndo(DLString(kTwoChangemarks), true, created), 2);
  ASSERT_EQ(created.size(), 3u) << "the GUIDs are appended to what the caller had";
  EXPECT_EQ(Text(System::GuidToHexString(created[2])), u"00112233445566778899AABBCCDDEEFF") << "the block's GUIDs are kept";
  EXPECT_EQ(markups.CountPageElements(1, false), 2);
  EXPECT_EQ(markups.GetUndoEventCount(), before + 1);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventCreate);
  // The application lists both changemarks in the order they were made.
  ASSERT_EQ(app.GetChangemarkCount(), 2);
  EXPECT_TRUE(SameGuid(app.GetChangemarks()[0].guid, created[1]));
  EXPECT_TRUE(SameGuid(app.GetChangemarks()[1].guid, created[2]));
  EXPECT_EQ(controller.GetChangemarkIndex(markups.FindElementByGuid(created[2])), 1);

  controller.ZoomCommand(3);
  EXPECT_EQ(markups.CountPageElements(1, false), 0) << "one undo takes both back";

  // Without the block's GUIDs the markups are new ones.
  std::vector<GUID> renewed;
  ASSERT_EQ(controller.CreateMarkupsWithUndo(DLString(kTwoChangemarks), false, renewed), 2);
  for (const GUID& guid : renewed) {
    EXPECT_FALSE(SameGuid(guid, created[1]));
    EXPECT_FALSE(SameGuid(guid, created[2]));
  }
}

TEST_F(MarkupControllerTest, ABlockThatCannotBeReadCreatesNothing) {
  const int before = markups.GetUndoEventCount();
  for (const char16_t* block : {u"", u"<OXUMarkupClip><NoSuchMarkup/></OXUMarkupClip>", u"<OXUMarkupClip><Line", u"<Other/>"}) {
    GetWarningList().Clear();
    std::vector<GUID> created;
    EXPECT_EQ(controller.CreateMarkupsWithUndo(DLString(block), true, created), 0) << std::u16string(block).size();
    EXPECT_TRUE(created.empty());
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back().kind, 14) << "a refused block warns";
  }
  EXPECT_EQ(markups.CountPageElements(0, true), 0);
  EXPECT_EQ(markups.GetUndoEventCount(), before);

  ZODRedlineableController detached;
  std::vector<GUID> created;
  EXPECT_EQ(detached.CreateMarkupsWithUndo(DLString(kTwoChangemarks), true, created), 0);
  EXPECT_EQ(detached.FindMarkupPage(1), -1);
}

TEST_F(MarkupControllerTest, MarkupPagesAreFoundFromTheCurrentPage) {
  struct Case {
    int page, direction, expected;
  };
  // Markups on page 0 only, then on pages 0 and 2 (a deleted one on page 1 does not count).
  AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  AddRectangle(1, DLRect::FromBounds(10, 10, 50, 40))->Delete();
  for (const Case& c : {Case{0, 1, 0}, Case{0, 2, 0}, Case{2, 3, 0}, Case{2, 4, 0}, Case{1, 5, 1}}) {
    controller.GotoPage(c.page);
    markupView.FinishAnimation();
    EXPECT_EQ(controller.FindMarkupPage(c.direction), c.expected) << c.page << " " << c.direction;
  }
  AddRectangle(2, DLRect::FromBounds(10, 10, 50, 40));
  for (const Case& c : {Case{1, 1, 0}, Case{0, 2, 2}, Case{2, 2, 2}, Case{2, 3, 0}, Case{0, 3, 0}, Case{0, 4, 2}}) {
    controller.GotoPage(c.page);
    markupView.FinishAnimation();
    EXPECT_EQ(controller.FindMarkupPage(c.direction), c.expected) << c.page << " " << c.direction;
  }
}

TEST_F(MarkupControllerTest, TheActiveDocumentsUndoEventsComeBackToThisController) {
  // An event recorded for no view; bound to the controller while it shows page 2.
  CRedlineElement* markup = AddRectangle(2, DLRect::FromBounds(10, 10, 50, 40));
  ZODRedlineEvent* creation = markups.AddUndoEvent(kRedlineEventCreate, 2, nullptr, true);
  creation->AddElement(markup->GetGuid());
  creation->Redo(false);
  controller.GotoPage(2);
  markupView.FinishAnimation();
  controller.ApplyToActiveDocument();
  controller.GotoPage(0);
  markupView.FinishAnimation();
  controller.ZoomCommand(3);
  markupView.FinishAnimation();
  EXPECT_EQ(controller.GetCurrentPage(), 2) << "undoing brings the view back to the change";
  EXPECT_TRUE(markup->IsDeleted());
}

TEST_F(MarkupControllerTest, OneCheckviewAtATimeIsHighlightedUntilTheSelectionIsCleared) {
  auto* checkview = static_cast<CRedlineCheckviewElement*>(markups.CreateElement(0, kRedlineCheckview));
  checkview->SetText(DLString(u"check the stair"));
  CRedlineElement* rectangle = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  controller.BeginCheckviewHighlight(checkview->GetGuid());
  EXPECT_TRUE(checkview->Active);
  controller.BeginCheckviewHighlight(rectangle->GetGuid());
  EXPECT_TRUE(checkview->Active) << "only a checkview is highlighted";
  controller.ClearSelection(false);
  EXPECT_FALSE(checkview->Active);
  controller.BeginCheckviewHighlight(checkview->GetGuid());
  controller.OnCommand(7, 0);
  EXPECT_FALSE(checkview->Active) << "cancelling the selection ends the highlight";

  const int before = markups.GetUndoEventCount();
  controller.AlterHighlightedCheckview(DLString(u"check the railing"));
  EXPECT_EQ(Text(checkview->GetText()), u"check the railing");
  ASSERT_EQ(markups.GetUndoEventCount(), before + 1);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventAlterCheckview);
  markups.Undo();
  EXPECT_EQ(Text(checkview->GetText()), u"check the stair");

  // Gone to: on its page, selected when asked, highlighted; the host hears unless quiet.
  struct Visit {
    bool select, f2, quiet, f3;
    int event;  // 0: none
  };
  for (const Visit& v : {Visit{true, true, false, true, 42}, Visit{true, false, false, true, 43},
                         Visit{false, false, false, true, 44}, Visit{true, false, true, true, 0}}) {
    controller.GotoPage(2);
    markupView.FinishAnimation();
    host.events.clear();
    controller.GotoCheckview(checkview->GetGuid(), v.select, v.f2, v.quiet, v.f3);
    markupView.FinishAnimation();
    EXPECT_EQ(controller.GetCurrentPage(), 0);
    EXPECT_TRUE(checkview->Active);
    EXPECT_EQ(checkview->IsSelected(), v.select);
    for (int code : {42, 43, 44}) EXPECT_EQ(host.Count(code), code == v.event ? 1 : 0) << code;
  }

  controller.DeleteCheckview(rectangle->GetGuid());
  EXPECT_FALSE(rectangle->IsDeleted()) << "only checkviews";
  controller.DeleteCheckview(checkview->GetGuid());
  EXPECT_TRUE(checkview->IsDeleted());
}

// The page text under a markup, range by range: the ranges come from the markup's text source,
// the characters from the document's text index.
TEST_F(MarkupControllerTest, ACheckviewsTextIsThePageTextItCoversRangeByRange) {
  struct TwoWords : IRedlinePageTextSource {
    bool LoadPageText(int) override { return true; }
    void FindTextInPolygon(const DLPoint*, int, int page, std::vector<RedlinePageTextItem>& out) override {
      out.push_back({page, 0, 4, 0});
      out.push_back({page, 6, 9, 0});
    }
  } words;
  markups.SetPageTextSource(&words);
  auto* checkview = static_cast<CRedlineCheckviewElement*>(markups.CreateElement(2, kRedlineCheckview));
  checkview->AddPoint(DLPoint(0, 0));
  checkview->AddPoint(DLPoint(200, 100));
  DLString text(u"stale");
  controller.GetCheckviewText(&checkview->GetGuid(), text, true);
  EXPECT_EQ(Text(text), u"alpha\nbeta");
  controller.GetCheckviewText(&checkview->GetGuid(), text, false);
  EXPECT_EQ(Text(text), u"alphabeta");
  const GUID unknown{};
  for (const GUID* guid : {&unknown, static_cast<const GUID*>(nullptr)}) {
    text = u"stale";
    controller.GetCheckviewText(guid, text, true);
    EXPECT_EQ(Text(text), u"") << "no such markup";
  }
  markups.SetPageTextSource(nullptr);
}

TEST_F(MarkupControllerTest, OneSignatureItemIsTheNextToSign) {
  auto* first = static_cast<CRedlineSignatureElement*>(markups.CreateElement(0, kRedlineSignature));
  auto* second = static_cast<CRedlineSignatureElement*>(markups.CreateElement(0, kRedlineSignature));
  CRedlineElement* rectangle = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  struct Step {
    CRedlineElement* chosen;
    bool first, second;
    int redraws;  // view-changed events
  };
  for (const Step& step : {Step{first, true, false, 1}, Step{first, true, false, 0}, Step{rectangle, true, false, 0},
                           Step{second, false, true, 1}, Step{nullptr, false, false, 1}, Step{nullptr, false, false, 0}}) {
    host.events.clear();
    controller.SetActiveSignature(step.chosen);
    EXPECT_EQ(std::make_pair(first->CurrentItem, second->CurrentItem), std::make_pair(step.first, step.second));
    EXPECT_EQ(host.Count(6), step.redraws);
  }
}

TEST_F(MarkupControllerTest, TheViewMovesToAChangemarksStoredViewAndItPulses) {
  auto* changemark = static_cast<CRedlineChangemarkElement*>(markups.CreateElement(2, kRedlineChangemark));
  changemark->AddPoint(DLPoint(140, 40));
  changemark->AddPoint(DLPoint(160, 60));
  ZODViewState stored = markupView.GetViewState();
  stored.SetCentre(DLPoint(150, 50));
  stored.SetZoom(4.0f);
  changemark->SetViewState(stored);
  const int index = app.FindChangemark(&changemark->GetGuid());
  ASSERT_GE(index, 0);
  EXPECT_EQ(changemark->GetPulseCounter(), CRedlineChangemarkElement::kPulseFrames);

  for (int outside : {-1, index + 1}) {
    controller.GotoChangemarkByIndex(outside, false, false, false);
    markupView.FinishAnimation();
    EXPECT_EQ(controller.GetCurrentPage(), 0) << outside;
  }
  host.events.clear();
  controller.GotoChangemarkByIndex(index, true, false, false);
  ASSERT_GE(host.events.size(), 2u);
  EXPECT_EQ(std::vector<int>(host.events.end() - 2, host.events.end()), (std::vector<int>{13, 6})) << "the host hears last";
  markupView.FinishAnimation();
  EXPECT_EQ(controller.GetCurrentPage(), 2);
  EXPECT_NEAR(markupView.GetViewState().GetCentre().x, 150, 0.01);
  EXPECT_NEAR(markupView.GetViewState().GetCentre().y, 50, 0.01);
  EXPECT_EQ(app.GetCurrentChangemark(), index);
  EXPECT_EQ(changemark->GetPulseCounter(), 0) << "it pulses as it comes into view";

  // Any markup, by GUID; the move ends where its view was stored.
  CRedlineElement* rectangle = AddRectangle(1, DLRect::FromBounds(10, 10, 50, 40));
  stored.SetCentre(DLPoint(30, 25));
  rectangle->SetViewState(stored);
  controller.GotoMarkup(rectangle->GetGuid());
  markupView.FinishAnimation();
  EXPECT_EQ(controller.GetCurrentPage(), 1);
  EXPECT_NEAR(markupView.GetViewState().GetCentre().x, 30, 0.01);
}

TEST_F(MarkupControllerTest, RepliesJoinTheirConversationAsUndoableCreations) {
  GUID conversation{};
  conversation.Data1 = 7;
  EXPECT_EQ(controller.CreateCheckviewReply(GUID{}, DLString(u"done"), 1), nullptr) << "a reply needs its conversation";
  const int before = markups.GetUndoEventCount();
  auto* reply = dynamic_cast<CRedlineChangemarkReplyElement*>(controller.CreateChangemarkReply(
      conversation, DLString(u"fixed"), DLString(u"Closed"), DLString(u"Plumbing"), DLColor(0, 128, 0)));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->GetPage()->GetPageIndex(), 0);
  EXPECT_TRUE(System::SameGuid(reply->ConversationGuid, conversation));
  EXPECT_EQ(std::make_tuple(Text(reply->Reply), Text(reply->StateOverride), Text(reply->CategoryOverride), Text(reply->ReplyAuthor)),
            std::make_tuple(std::u16string(u"fixed"), std::u16string(u"Closed"), std::u16string(u"Plumbing"), std::u16string(u"alice")));
  EXPECT_EQ(reply->StateColorOverride, DLColor(0, 128, 0));
  auto* verdict = dynamic_cast<CRedlineCheckviewReplyElement*>(controller.CreateCheckviewReply(conversation, DLString(u"seen"), 2));
  ASSERT_NE(verdict, nullptr);
  EXPECT_EQ(verdict->CheckViewStatus, 2);
  ASSERT_EQ(markups.GetUndoEventCount(), before + 2);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventCreate);
  markups.Undo();
  markups.Undo();
  EXPECT_TRUE(reply->IsDeleted());
  EXPECT_TRUE(verdict->IsDeleted());
}

TEST_F(MarkupControllerTest, AChangemarksViewIsDrawnAsItWasStoredWhileTheDocumentMayBeCopied) {
  // The page's square covers its middle half: the middle of the page shows ink, its left edge
  // area paper.
  const auto stored = [this](float x, float zoom) {
    auto* changemark = markups.CreateElement(1, kRedlineChangemark);
    ZODViewState view = markupView.GetViewState();
    view.SetCentre(DLPoint(x, 50));
    view.SetZoom(zoom);
    changemark->SetViewState(view);
    return app.FindChangemark(&changemark->GetGuid());
  };
  const int middle = stored(100, markupView.GetViewState().GetZoom());
  const int edge = stored(25, markupView.GetViewState().GetZoom() * 4);
  for (const auto& [index, centre] : {std::make_pair(middle, kInk), std::make_pair(edge, DLColor(255, 255, 255))}) {
    CColorRasterImageDC image;
    ASSERT_TRUE(image.Create(200, 100));
    image.Fill(0x00FF00);
    EXPECT_EQ(controller.DrawChangemarkView(index, image), IChangemarkSnapshotSource::kDrawn) << index;
    EXPECT_EQ(PixelAt(image, 100, 50), centre) << index;
  }
  // No such changemark, or a document that withholds copying: nothing is drawn, and the
  // answer says which.
  const struct {
    int index;
    uint32_t rights;
    IChangemarkSnapshotSource::Result answer;
  } refusals[] = {{9, kDefaultRightsWord, IChangemarkSnapshotSource::kFailed},
                  {middle, kDefaultRightsWord & ~uint32_t{ZODController::kRightCopy}, IChangemarkSnapshotSource::kNotAllowed}};
  for (const auto& refusal : refusals) {
    document.SetRightsWord(refusal.rights);
    CColorRasterImageDC untouched;
    ASSERT_TRUE(untouched.Create(20, 10));
    untouched.Fill(0x00FF00);
    EXPECT_EQ(controller.DrawChangemarkView(refusal.index, untouched), refusal.answer) << refusal.index;
    EXPECT_EQ(PixelAt(untouched, 10, 5), DLColor(0, 255, 0)) << refusal.index;
  }
}

}  // namespace
}  // namespace OXU::testing
