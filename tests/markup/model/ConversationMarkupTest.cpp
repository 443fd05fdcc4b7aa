// Changemarks, checkviews and their replies: the pulse after an edit, the printed report, the
// checkview's shading while presented, host notices and their XML fields.
#include <gtest/gtest.h>

#include <cstring>

#include "MarkupWorld.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/LogManager.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/ZODRedlineDocument.h"
#include "render/ChangemarkPrintReport.h"
#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

using namespace OXU;
using namespace markuptest;

namespace {

// Keeps the event codes in the order they arrive and drops the second argument. The tests expect 4
// after a changemark is edited or a reply deleted, and 41 after a checkview is deleted.
struct EventHost : CDLUIDoNothingCallback {
  int NotifyEvent(int code, intptr_t) override {
    events.push_back(code);
    return 0;
  }
  std::vector<int> events;
};

// Records the scale of pushed matrices, the overlay alpha of area fills, and collects reports.
struct NoteRenderer : RecordingRenderer {
  std::vector<double> pushedScales;
  std::vector<int> fillAlphas;
  bool numbers = false;
  std::vector<std::unique_ptr<CChangemarkPrintReport>> reports;

  // Notes the horizontal scale, then passes the call on, so the base class still handles the
  // matrix.
  void PushMatrix(const DLMatrix* m, int replace, int keepScale) override {
    pushedScales.push_back(m->m00());
    RecordingRenderer::PushMatrix(m, replace, keepScale);
  }
  // Reads the alpha at the moment of the fill, since it is a state of the renderer and not an
  // argument. The call is not passed on, so fills do not appear among the recorded calls.
  void FillQuadRegion(const DLPoint*, int, int, uint8_t, uint8_t, uint8_t, bool, uint8_t, uint8_t, uint8_t, DLRect*,
                      bool) override {
    fillAlphas.push_back(GetOverlayAlpha());
  }
  // The one switch governs both answers: with numbers off there is also no list to put reports in.
  bool ShowsChangemarkNumbers() override { return numbers; }
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* GetChangemarkReports() override {
    return numbers ? &reports : nullptr;
  }
};

struct ConversationWorld {
  // The view has to be set before Begin receives it. A page of 100 by 60 on a device of 200 by 120
  // gives two pixels per unit.
  ConversationWorld() {
    world.changemarks.callback = &host;
    const DLRect page = DLRect::FromBounds(0, 0, 100, 60);
    const RECT device{0, 0, 200, 120};
    view.UpdateTransform(&page, &device);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  }
  // Markups leave the document while it still exists; the members are destroyed only after this
  // body has run.
  ~ConversationWorld() {
    for (auto& markup : markups) markup->Unregister();
  }
  // The caller must name the class that belongs to the type number, as the cast is not checked.
  // Ids count up from 20, so markups of one world differ. The reference stays valid while the list
  // grows, because the list holds pointers.
  template <class T>
  T& Make(int type) {
    markups.push_back(world.Make(type, static_cast<uint8_t>(20 + markups.size())));
    return static_cast<T&>(*markups.back());
  }
  // The six points a changemark needs: five along the outline, with the corner cut between (18,
  // 10) and (20, 12), and last the inner point of the fold at (18, 12).
  CRedlineChangemarkElement& Note() {
    auto& note = Make<CRedlineChangemarkElement>(kRedlineChangemark);
    for (DLPoint p : {DLPoint(20, 20), DLPoint(10, 20), DLPoint(10, 10), DLPoint(18, 10), DLPoint(20, 12),
                      DLPoint(18, 12)})
      note.AddPoint(p);
    return note;
  }

  EventHost host;  // outlives the document, which tells it of its end
  MarkupWorld world;
  ZODViewState view;
  NoteRenderer renderer;
  std::vector<std::unique_ptr<CRedlineElement>> markups;
};

TEST(ConversationMarkupTest, AnEditedNotePulsesForTwentyFramesThenRests) {
  ConversationWorld w;
  CRedlineChangemarkElement& note = w.Note();
  note.SetNoteFields(u"T", u"C", u"Open", u"Design", DLColor(1, 2, 3));
  // Setting all fields at once tells the host once. The same edit starts the pulse that is
  // followed below.
  EXPECT_EQ(w.host.events, std::vector<int>{4});
  w.renderer.EnableAnimation(true);
  std::vector<double> scales;
  for (int frame = 1; frame <= 22; ++frame) {
    w.renderer.pushedScales.clear();
    note.Draw(&w.renderer, 1.0f);
    ASSERT_FALSE(w.renderer.pushedScales.empty());
    // The last matrix pushed in a frame is taken as the note's own. The scale falls by 0.05 a
    // frame: 2.0 in the first, 1.95 in the second and 2.0 - 20 * 0.05 = 1.0 in the twenty-first.
    scales.push_back(w.renderer.pushedScales.back());
    // Each frame of the pulse asks for the next one. From frame 21 on nothing is asked for, or the
    // display would redraw without end.
    EXPECT_EQ(w.renderer.IsRedrawRequested(), frame <= 20) << frame;
    w.renderer.Begin(nullptr, nullptr, nullptr, nullptr, &w.view, nullptr, nullptr, nullptr);
  }
  EXPECT_DOUBLE_EQ(scales[0], 2.0);
  EXPECT_NEAR(scales[1], 1.95, 1e-6);
  EXPECT_DOUBLE_EQ(scales[20], 1.0);
  EXPECT_DOUBLE_EQ(scales[21], 1.0);

  // Five points draw nothing.
  CRedlineChangemarkElement& bent = w.Make<CRedlineChangemarkElement>(kRedlineChangemark);
  for (int i = 0; i < 5; ++i) bent.AddPoint(DLPoint(static_cast<float>(i), 0));
  w.renderer.ClearCalls();
  bent.Draw(&w.renderer, 1.0f);
  EXPECT_TRUE(w.renderer.GetCalls().empty());
}

TEST(ConversationMarkupTest, TheReportTakesTheLatestLiveOverride) {
  ConversationWorld w;
  CRedlineChangemarkElement& note = w.Note();
  note.State = u"Open";
  note.Category = u"Design";
  note.ConversationGuid = GuidOf(99);
  const char16_t* states[] = {u"Accepted", u"Rejected", u"Withdrawn"};
  for (int i = 0; i < 3; ++i) {
    auto& reply = w.Make<CRedlineChangemarkReplyElement>(kRedlineChangemarkReply);
    reply.ConversationGuid = GuidOf(99);
    reply.StateOverride = states[i];
    reply.Reply = u"r";
    // The times rise with the index, so "Withdrawn" is the latest until it is deleted, and then
    // "Rejected" is.
    reply.SetCreationTime(100 + i);
  }
  w.host.events.clear();
  w.markups.back()->Delete();  // the latest reply is withdrawn
  EXPECT_EQ(w.host.events, std::vector<int>{4});
  // Belongs to no conversation of the note, so it must neither change the state nor count among
  // the replies, although it was created last.
  auto& elsewhere = w.Make<CRedlineChangemarkReplyElement>(kRedlineChangemarkReply);
  elsewhere.StateOverride = u"Other conversation";

  w.renderer.numbers = true;
  note.Draw(&w.renderer, 1.0f);
  ASSERT_EQ(w.renderer.reports.size(), 1u);
  const CChangemarkPrintReport& report = *w.renderer.reports[0];
  EXPECT_EQ(Utf8(report.state), "Open");
  // The report carries the note's own state beside the state in force. No reply overrides the
  // category, so that one stays as the note has it.
  EXPECT_EQ(Utf8(report.currentState), "Rejected");
  EXPECT_EQ(Utf8(report.currentCategory), "Design");
  EXPECT_EQ(report.replies.size(), 2u);
  EXPECT_EQ(Utf8(report.author), "alice");
}

TEST(ConversationMarkupTest, TheReportKeepsTheLastNonEmptyOverride) {
  ConversationWorld w;
  CRedlineChangemarkElement& note = w.Note();
  note.State = u"Open";
  note.Category = u"Design";
  note.ConversationGuid = GuidOf(7);
  w.renderer.numbers = true;
  // Each call empties the list before drawing, which ends the life of the report returned before.
  // That is why the first result is used only within its own block.
  const auto report = [&]() -> const CChangemarkPrintReport& {
    w.renderer.reports.clear();
    note.Draw(&w.renderer, 1.0f);
    EXPECT_EQ(w.renderer.reports.size(), 1u);
    return *w.renderer.reports.back();
  };
  {
    const CChangemarkPrintReport& alone = report();
    EXPECT_EQ(Utf8(alone.currentState), "Open");
    EXPECT_EQ(Utf8(alone.currentCategory), "Design");
    EXPECT_TRUE(alone.replies.empty());
  }
  struct Reply {
    const char16_t *state, *category, *text;
  };
  // Each reply leaves one override empty. State and category are followed separately, so the
  // second reply's empty state does not undo "Accepted".
  for (const Reply& r : {Reply{u"Accepted", u"", u"first"}, Reply{u"", u"Build", u"second"}}) {
    auto& reply = w.Make<CRedlineChangemarkReplyElement>(kRedlineChangemarkReply);
    reply.ConversationGuid = GuidOf(7);
    reply.StateOverride = r.state;
    reply.CategoryOverride = r.category;
    reply.Reply = r.text;
  }
  const CChangemarkPrintReport& answered = report();
  EXPECT_EQ(Utf8(answered.currentState), "Accepted");
  EXPECT_EQ(Utf8(answered.currentCategory), "Build");
  EXPECT_EQ(Utf8(answered.state), "Open");
  ASSERT_EQ(answered.replies.size(), 2u);
  EXPECT_EQ(Utf8(answered.replies[1].text), "second");
  EXPECT_EQ(Utf8(answered.replies[1].categoryOverride), "Build");
  // The copy holds texts of its own.
  const CChangemarkPrintReplyReport copy = answered.replies[0];
  EXPECT_EQ(Utf8(copy.stateOverride), "Accepted");
}

TEST(ConversationMarkupTest, StateColoursReadAlikeInBothSeparators) {
  struct Row {
    int minor;
    const char16_t* color;
  };
  for (const Row& row : {Row{0, u"10,20,30"}, Row{1, u"10|20|30"}}) {
    ConversationWorld w;
    // The version decides the separator and so has to be set before the element is read: 2.0 uses
    // commas, 2.1 uses bars.
    w.world.document.SetVersion(2, row.minor, 0, true);
    CRedlineChangemarkElement& note = w.Note();
    DLString xml(u"<Changemark><State>Open</State><StateColor>");
    xml += row.color;
    xml += u"</StateColor><Title>t</Title><Comment>a\nb\r\nc</Comment>"
           u"<ConversationGuid>00112233445566778899AABBCCDDEEF</ConversationGuid></Changemark>";
    CXMLTree tree;
    ASSERT_TRUE(tree.ReadString(xml));
    note.XmlRead(tree);
    EXPECT_TRUE(note.StateColor == DLColor(10, 20, 30));
    // A lone line feed becomes a full line end, while the one that was already complete is not
    // doubled.
    EXPECT_EQ(Utf8(note.Comment), "a\r\nb\r\nc");
    const GUID zero{};
    EXPECT_EQ(std::memcmp(&note.ConversationGuid, &zero, sizeof(GUID)), 0);  // 31 digits: kept as it was
  }
  // Without a state neither State nor StateColor is written.
  CRedlineChangemarkElement plain;
  CXMLTree document;
  document.SetName(u"Elements");
  plain.XmlWrite(document);
  EXPECT_EQ(document.GetChild(0)->FindChild(u"StateColor"), nullptr);
}

TEST(ConversationMarkupTest, ADestroyedChangemarkLogsNothing) {
  LoggingOn log;
  MarkupWorld world;
  auto note = world.Make(kRedlineChangemark, 5);
  note->Unregister();
  // Drops whatever creating and unregistering the note have logged, so the count below covers its
  // destruction alone.
  CLogManagerAccessor()->Reset();
  note.reset();
  EXPECT_EQ(CLogManagerAccessor()->GetDocument().GetChildCount(), 0);
}

TEST(ConversationMarkupTest, ACheckviewDrawsAndIsPickedOnlyWhilePresented) {
  struct Row {
    DLColor reference;
    int alpha;
  };
  // The shading depends on the background: a white one takes alpha 128, a dark one the stronger
  // 191.
  for (const Row& row : {Row{DLColor(255, 255, 255), 128}, Row{DLColor(30, 30, 30), 191}}) {
    ConversationWorld w;
    w.renderer.SetBackgroundColor(&row.reference);
    auto& check = w.Make<CRedlineCheckviewElement>(kRedlineCheckview);
    for (DLPoint p : {DLPoint(10, 10), DLPoint(40, 10), DLPoint(40, 30), DLPoint(10, 30)}) check.AddPoint(p);
    check.Draw(&w.renderer, 1.0f);
    EXPECT_TRUE(w.renderer.GetCalls().empty());
    EXPECT_FALSE(check.IsSelectable());
    check.Active = true;
    EXPECT_TRUE(check.IsSelectable());
    check.Draw(&w.renderer, 1.0f);
    // Exactly one fill after two calls of Draw: this also shows that the first call, made before
    // Active was set, filled nothing.
    EXPECT_EQ(w.renderer.fillAlphas, std::vector<int>{row.alpha});
    const auto frames = w.renderer.CallsNamed("DrawPolyLine");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0].state.penWidth, 3.0f);

    w.host.events.clear();
    check.Delete();
    EXPECT_EQ(w.host.events, std::vector<int>{41});
  }
}

TEST(ConversationMarkupTest, CheckviewRepliesReadTheirVerdictWithoutRegardToCase) {
  // A word that is neither verdict reads as 0.
  for (auto [text, status] : {std::pair{u"Affirmative", 1}, std::pair{u"NEGATIVE", 2}, std::pair{u"maybe", 0}}) {
    DLString xml(u"<CheckviewReply><CheckViewStatus>");
    xml += text;
    xml += u"</CheckViewStatus></CheckviewReply>";
    CXMLTree tree;
    ASSERT_TRUE(tree.ReadString(xml));
    CRedlineCheckviewReplyElement reply;
    reply.XmlRead(tree);
    EXPECT_EQ(reply.CheckViewStatus, status);
  }
}

}  // namespace
