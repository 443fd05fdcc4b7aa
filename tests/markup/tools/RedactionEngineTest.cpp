// Find-and-redact over pages built as a loader builds them: search redactions and their counts,
// hits over two pages, zone boxes, peek-throughs, limit regions, undo of a whole run, the log
// records of a run, and session playback into a script that makes the same redactions again.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RedactionWorld.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/IDLRedactionScriptCallback.h"
#include "support/ScratchFolder.h"
#include "../model/MarkupFakes.h"

namespace {

using namespace OXU;
using redactiontest::RedactionWorld;
using redactiontest::TextLine;

// Runs searches and redaction scripts over small built pages, then checks the counts returned, the
// blockouts left on the pages, the settings put back and the log. Most tests start from this text:
// each inner list is a page, each entry a line with its x and y, y growing upwards. The expected
// counts depend on it: Alpha stands three times on the first page, and a number begins on that
// page's last line and ends on the next page's first. Script runs go through RunXml. The playback
// test goes the whole way round, from a recorded session to a script file and on to a second
// world.
const std::vector<std::vector<TextLine>> kTwoPages = {
    {{u"Alpha beta Alpha gamma", 50, 700}, {u"Alpha delta", 50, 600}, {u"SSN 123-45- ", 50, 100}},
    {{u"6789 follows", 50, 700}, {u"public record", 50, 400}},
};

std::vector<DLPoint> Points(CRedlineElement& element) {
  return std::vector<DLPoint>(element.GetPoints(), element.GetPoints() + element.GetPointCount());
}

// The counts start at -1, a value no run should report, so a count that the engine leaves unset
// cannot pass for a zero.
struct RunCounts {
  int created = -1, changed = -1, removed = -1;
  int32_t flags = -1;
};

RunCounts RunXml(RedactionWorld& world, const std::u16string& entities, IDLRedactionScriptCallback* observer = nullptr) {
  RunCounts run;
  // The entities are wrapped in a version 3 root, which the engine reads without setting an error
  // flag. The log test writes its own root to get a version 4.
  const std::u16string script = u"<RedactionScript version=\"3\">" + entities + u"</RedactionScript>";
  run.flags = world.Engine().RunScriptFromString(DLString(script.c_str()), run.created, run.changed, run.removed,
                                                 observer);
  return run;
}

TEST(FindAndRedact, TermInsideAnExistingRedactionIsSkipped) {
  RedactionWorld world(kTwoPages);
  // Starting from -1 shows that the engine sets the skipped count and does not add to it.
  int skipped = -1;
  EXPECT_EQ(world.Engine().RedactSearchText(DLString(u"Alpha gamma"), DLString(), DLString(), DLString(), false,
                                            nullptr, skipped, false),
            1);
  EXPECT_EQ(skipped, 0);
  // Of the three hits for Alpha, the one in "Alpha gamma" is already covered by the first
  // redaction. That leaves two new ones and one skipped, three blockouts in all.
  EXPECT_EQ(world.Engine().RedactSearchText(DLString(u"Alpha"), DLString(u"Names"), DLString(), DLString(u"note"),
                                            false, nullptr, skipped, false),
            2);
  EXPECT_EQ(skipped, 1);
  const auto blockouts = world.Blockouts();
  ASSERT_EQ(blockouts.size(), 3u);
  // Index 1 is the first blockout of the second search, as index 0 came from the first, so the
  // comment and note passed here belong to it.
  EXPECT_EQ(blockouts[1]->GetComment().Compare(u"Names"), 0);
  EXPECT_EQ(blockouts[1]->GetLogNote().Compare(u"note"), 0);
  EXPECT_EQ(blockouts[1]->GetPointCount(), 4);
  EXPECT_EQ(world.Engine().RedactSearchText(DLString(u"nowhere"), DLString(), DLString(), DLString(), false, nullptr,
                                            skipped, false),
            0);
}

TEST(FindAndRedact, HitOverTwoPagesMakesTwoRedactionsCountedOnce) {
  RedactionWorld world(kTwoPages);
  int skipped = 0;
  // The digits are split as "123-45-" and "6789" over the page break. The result counts hits, so
  // it is 1, while each page gets a blockout for its own part.
  EXPECT_EQ(world.Engine().RedactSearchText(DLString(u"oxu::\\#\\#\\#-\\#\\#-\\#\\#\\#\\#"), DLString(), DLString(),
                                            DLString(), false, nullptr, skipped, false),
            1);
  EXPECT_EQ(world.Blockouts(0).size(), 1u);
  EXPECT_EQ(world.Blockouts(1).size(), 1u);
}

TEST(FindAndRedact, ZoneRelationPlacesOneBoxPerQuadrilateral) {
  RedactionWorld world({{{u"Total", 100, 700}, {u"Total", 100, 500}}});
  std::vector<GUID> created;
  int skipped = 0;
  // The first two values are the box's width and height as fractions of the page, and the corners
  // tie the box to the match. The offsets are zero, so the box starts right at the match's corner.
  const RedactionZoneRelation relation{0.1f, 0.05f, 0.0f, 0.0f, kCornerLR, kCornerLL};
  EXPECT_EQ(world.Engine().CreateSearchRedactions(DLString(u"Total"), DLString(), DLString(), DLString(), true,
                                                  &relation, nullptr, created, skipped, true),
            2);
  ASSERT_EQ(created.size(), 2u);
  // The engine hands back GUIDs, not elements, so the box has to be looked up in the markup before
  // its points can be read.
  CRedlineElement* box = world.markup.FindElementByGuid(created[0]);
  ASSERT_NE(box, nullptr);
  const std::vector<DLPoint> points = Points(*box);
  ASSERT_EQ(points.size(), 4u);
  // From the match's lower right corner: 10 % of 600 wide, 5 % of 800 high.
  EXPECT_NEAR(points[1].x - points[0].x, 60.0f, 0.01f);
  // Point 0 is the lower left corner, point 1 is to its right and point 3 above it, so these
  // differences are the box's width and height.
  EXPECT_NEAR(points[3].y - points[0].y, 40.0f, 0.01f);
  EXPECT_GT(points[0].x, 100.0f);
}

TEST(FindAndRedact, RunsUndoAsOneStepAndPutTheirSettingsBack) {
  RedactionWorld world(kTwoPages);
  // This limit ends at half the page. The first page's Alpha lines, at y 700 and 600 of 800, lie
  // above it and would not be found unless the script widened the region.
  RedactionLimitRegion former{0.0f, 0.5f, 0.0f, 0.5f, true};
  world.Engine().SetLimitRegion(former);
  const RunCounts run = RunXml(world,
                         u"<RedactionColor red=\"200\" green=\"10\" blue=\"20\"/>"
                         u"<LimitRedactionRegion><region><top>1</top><bottom>0</bottom><left>0</left><right>1</right>"
                         u"</region></LimitRedactionRegion>"
                         u"<RedactionCommand><SearchString string=\"Alpha\"/><SearchString string=\"delta\"/>"
                         u"<SearchString string=\"gamma\"/></RedactionCommand>"
                         u"<RedactPages pages=\"2\"/>");
  // Six redactions are expected: three for Alpha, one each for delta and gamma, and one for the
  // whole of page 2.
  EXPECT_EQ(run.flags, 0);
  // The limit of the lower left quarter was lifted: the terms at the top of page 1 count.
  EXPECT_EQ(run.created, 6);
  EXPECT_EQ(world.Blockouts()[0]->GetBlockoutColor()->red, 200);
  // The script set the right edge to 1 and the colour's red to 200. Both must be back at their
  // former values after the run, or a later search would silently use the script's settings.
  EXPECT_EQ(world.Engine().GetLimitRegion().right, 0.5f);
  EXPECT_TRUE(world.Engine().GetLimitRegion().set);
  EXPECT_NE(world.Engine().GetCurrentProperties()->BlockoutColor.red, 200);
  EXPECT_FALSE(world.document.GetBatchMode());
  // A single Undo has to empty the pages. If each command had its own undo step, only the last
  // redaction would go.
  world.markup.Undo();
  EXPECT_TRUE(world.Blockouts().empty());
  world.markup.Redo();
  EXPECT_EQ(world.Blockouts().size(), 6u);

  // The former limit holds again: nothing of page 1's top is found.
  int skipped = 0;
  EXPECT_EQ(world.Engine().RedactSearchText(DLString(u"follows"), DLString(), DLString(), DLString(), false, nullptr,
                                            skipped, false),
            0);
}

class ThrowingObserver : public CDLRedactionScriptDoNothingCallback {
 public:
  // Throwing from a callback makes the run fail at the colour entity, after the commands before it
  // have done their work.
  void OnRedactionColor(uint8_t, uint8_t, uint8_t) override { throw std::runtime_error("observer failed"); }
};

TEST(FindAndRedact, FailedRunStillClosesItsUndoGroup) {
  RedactionWorld world(kTwoPages);
  ThrowingObserver observer;
  // The command comes before the colour, so the three Alpha redactions exist when the observer
  // throws. The exception must reach the caller, and the redactions stay until they are undone.
  EXPECT_THROW(RunXml(world, u"<RedactionCommand><SearchString string=\"Alpha\"/></RedactionCommand>"
                             u"<RedactionColor red=\"1\" green=\"2\" blue=\"3\"/>",
                      &observer),
               std::runtime_error);
  EXPECT_EQ(world.Blockouts().size(), 3u);
  // Batch mode left on would show that the undo group was never closed. With it closed, one Undo
  // takes back all that the broken run made.
  EXPECT_FALSE(world.document.GetBatchMode());
  world.markup.Undo();
  EXPECT_TRUE(world.Blockouts().empty());
}

TEST(FindAndRedact, PeekThroughsFileRedactionsByWhenTheyWereMade) {
  RedactionWorld world(kTwoPages);
  RedactionRunLists older;
  // This redaction is made outside any script run, so the peek-through below meets it as an older
  // one. Page index 1 here is the page that a script calls "2".
  world.Engine().RedactZone(DLRect::FromBounds(0.1f, 0.1f, 0.2f, 0.2f), DLString(), DLString(), DLString(), {1}, true,
                            false, older);
  ASSERT_EQ(older.created.size(), 1u);
  // The opening from 0 to 0.5 covers the whole older box from 0.1 to 0.2, so the box counts as
  // removed and not as changed.
  const RunCounts opened = RunXml(world, u"<RedactionZonePeekThrough left=\"0\" bottom=\"0\" right=\"0.5\" top=\"0.5\" "
                                   u"pages=\"2\" isNDC=\"true\"/>");
  EXPECT_EQ(opened.created, 0);
  EXPECT_EQ(opened.changed, 0);
  EXPECT_EQ(opened.removed, 1);
  EXPECT_FALSE(world.markup.FindElementByGuid(older.created[0])->IsHidden() &&
               static_cast<CRedlineBlockoutElement*>(world.markup.FindElementByGuid(older.created[0]))->IsVisible());

  // Both zones are made by the same run that opens them. The first, 0.6 to 0.7, lies wholly inside
  // its opening of 0.5 to 0.8. The second, 0 to 0.3, loses only the corner up to 0.1.
  const RunCounts sameRun = RunXml(world, u"<RedactionZone left=\"0.6\" bottom=\"0.6\" right=\"0.7\" top=\"0.7\" pages=\"1\" "
                                    u"isNDC=\"true\"/>"
                                    u"<RedactionZonePeekThrough left=\"0.5\" bottom=\"0.5\" right=\"0.8\" top=\"0.8\" "
                                    u"pages=\"1\" isNDC=\"true\"/>"
                                    u"<RedactionZone left=\"0\" bottom=\"0\" right=\"0.3\" top=\"0.3\" pages=\"1\" "
                                    u"isNDC=\"true\"/>"
                                    u"<RedactionZonePeekThrough left=\"0\" bottom=\"0\" right=\"0.1\" top=\"0.1\" "
                                    u"pages=\"1\" isNDC=\"true\"/>");
  // The first zone drops out of the created count and is not reported as removed. The second is
  // still one created redaction and is not reported as changed, because neither was there before
  // the run.
  EXPECT_EQ(sameRun.created, 1);
  EXPECT_EQ(sameRun.changed, 0);
  EXPECT_EQ(sameRun.removed, 0);
}

class CountingObserver : public CDLRedactionScriptDoNothingCallback {
 public:
  void OnAllRastersRedacted() override { ++rasters; }
  void OnSearchRedaction(const DLString&, const DLString&, const DLString&, const DLString&, int,
                         const std::vector<DLPoint>& quads) override {
    // The points arrive as one flat list with four to a quadrilateral, so dividing by 4 gives the
    // number of boxes.
    searchQuads += static_cast<int>(quads.size() / 4);
  }
  int rasters = 0;
  int searchQuads = 0;
};

TEST(FindAndRedact, RastersAreRedactedOncePerRun) {
  RedactionWorld world({{{u"Alpha", 50, 700}}, {{u"beta", 50, 700}}}, true);
  CountingObserver observer;
  const RunCounts run = RunXml(world, u"<RedactAllRasters/><RedactAllRasters/><RedactionCommand><SearchString "
                                u"string=\"Alpha\"/></RedactionCommand>",
                         &observer);
  // Two raster redactions and one for Alpha make three. The second RedactAllRasters adds none, yet
  // the observer hears of both commands.
  EXPECT_EQ(run.created, 3);
  EXPECT_EQ(observer.rasters, 2);
  EXPECT_EQ(observer.searchQuads, 1);
  // Nothing on page 2 matches the search, so its first blockout can only be the one over a raster.
  const std::vector<DLPoint> outline = Points(*world.Blockouts(1)[0]);
  ASSERT_EQ(outline.size(), 4u);
  // Growing a rectangle over all the corners makes the checks below independent of the order in
  // which the outline lists them.
  const DLRect box = [&] {
    DLRect r(outline[0]);
    for (const DLPoint& p : outline) r.AddPoint(p);
    return r;
  }();
  EXPECT_NEAR(box.minX, 400.0f, 0.01f);
  EXPECT_NEAR(box.maxX, 500.0f, 0.01f);
  EXPECT_NEAR(box.minY, 100.0f, 0.01f);
  EXPECT_NEAR(box.maxY, 150.0f, 0.01f);
}

TEST(FindAndRedact, RunLogRecordsEachTermAndTheReadingErrors) {
  // Logging has to be on before the runs, as the checks below read their records from the log
  // document.
  markuptest::LoggingOn logging;
  RedactionWorld world(kTwoPages);
  RunXml(world, u"<RedactionCommand comment=\"c\"><SearchString string=\"Alpha\"/><SearchString string=\"beta\"/>"
                u"<SearchString string=\"none\"/></RedactionCommand>");
  int created = 0, changed = 0, removed = 0;
  const int32_t flags = world.Engine().RunScriptFromString(
      DLString(u"<RedactionScript version=\"4\"><RedactAllRasters/></RedactionScript>"), created, changed, removed,
      nullptr);
  // Two flags are set together, 0x100 and 0x8, and the log names both of them in the errors value
  // checked at the end.
  EXPECT_EQ(flags, 0x108);
  CLogManagerAccessor log;
  const CXMLElement& root = log->GetDocument();
  // The two runs are the last children of the log's root in the order they were made, so the good
  // run is second from the end and the failed one is last.
  const CXMLElement* run = root.GetChild(root.GetChildCount() - 2);
  ASSERT_EQ(run->GetName().Compare(u"FindAndRedactScript_RunScriptFromString"), 0);
  // Three hits for Alpha, one for beta and none for the last term add up to 4. A run without
  // reading errors has no errors entry at all, not an empty one.
  EXPECT_EQ(run->FindChild(u"Data")->GetChildValue(u"numRedactionsCreated").Compare(u"4"), 0);
  EXPECT_EQ(run->FindChild(u"Data")->FindChild(u"errors"), nullptr);
  std::vector<std::string> records;
  const CXMLElement* inner = run->FindChild(u"LogEvents");
  for (int i = 0; i < inner->GetChildCount(); ++i) {
    const CXMLElement* event = inner->GetChild(i);
    // The run's nested events can be of other kinds too, so only the command records are gathered.
    // There is one for each search string, even for the term without a hit.
    if (event->GetName().Compare(u"FindAndRedactScript_RedactionCommand") != 0) continue;
    const CXMLElement* data = event->FindChild(u"Data");
    records.push_back(markuptest::Utf8(data->GetChildValue(u"stringToAdd")) + "=" +
                      markuptest::Utf8(data->GetChildValue(u"numRedactionsCreated")) + "/" +
                      markuptest::Utf8(data->GetChildValue(u"comment")));
  }
  // Outside a recorded session a literal term is logged by its form and length only.
  EXPECT_EQ(records, (std::vector<std::string>{"phrase, 5 characters=3/c", "phrase, 4 characters=1/c",
                                               "phrase, 4 characters=0/c"}));
  const CXMLElement* failed = root.GetChild(root.GetChildCount() - 1);
  EXPECT_EQ(failed->FindChild(u"Data")->GetChildValue(u"errors", true).Compare(u"INVALID_XML_FORMAT\nFUTURE_FORMAT\n"),
            0);
}

// A hand-made rectangle redaction, as the blockout tool makes one.
CRedlineElement* DrawRectangle(RedactionWorld& world, int page, float left, float bottom, float right, float top) {
  // The event is created before the element and lives until the function returns, so the points
  // and the LogCreatedElement call fall within it. Playback needs that record to know of the
  // drawing.
  CRedlineElement_Create_LogEvent event;
  CRedlineElement* element = world.markup.CreateElement(page, kRedlineBlockout);
  for (const DLPoint& p : {DLPoint(left, bottom), DLPoint(right, bottom), DLPoint(right, top), DLPoint(left, top)})
    element->AddPoint(p);
  LogCreatedElement(element);
  return element;
}

TEST(SessionPlayback, LastSessionBecomesAScriptThatRedactsTheSame) {
  markuptest::LoggingOn logging;
  RedactionWorld world(kTwoPages);
  int skipped = 0;
  { CScriptRecordingSession_LogEvent first; world.Engine().RedactSearchText(DLString(u"beta"), DLString(), DLString(), DLString(), false, nullptr, skipped, false); }
  GUID renewed{};
  {
    // The object's lifetime is the recorded session: what happens inside these braces belongs to
    // it. The earlier session with "beta" has already ended and must not reach the script.
    CScriptRecordingSession_LogEvent session;
    world.Engine().RedactSearchText(DLString(u"Alpha"), DLString(u"Names"), DLString(), DLString(), true, nullptr,
                                    skipped, true);
    CRedlineElement* drawn = DrawRectangle(world, 1, 10, 10, 60, 30);
    const GUID old = drawn->GetGuid();
    renewed = old;
    // Flipping fixed bits gives a GUID that is sure to differ from the old one.
    renewed.Data1 ^= 0x5A5A5A5A;
    // The change of GUID is logged with both values before it is applied. Without that link, the
    // log would know the drawn element only by a GUID it no longer has.
    CRedlineElement_RegenGUID_LogEvent regen(&old, &renewed);
    drawn->SetGuid(&renewed);
  }
  testsupport::ScratchFolder folder;
  const DLString path(folder.Wide("session.xml").c_str());
  // Playback is asked for after the session's block has closed, and it writes the script to the
  // given path. A null path also returns 0.
  ASSERT_EQ(world.Engine().PlaybackSession(path.GetData()), 0);
  EXPECT_EQ(world.Engine().PlaybackSession(nullptr), 0);

  CRedactionScriptBuilder script;
  int32_t flags = -1;
  ASSERT_TRUE(script.ReadScriptFile(path, flags));
  // The session comes back as a colour, one search command and one piece of embedded markup, in
  // that order. The colour comes first so that it is set before the search makes its redactions.
  ASSERT_EQ(script.GetEntityCount(), 3);
  EXPECT_NE(script.GetEntity(0)->AsRedactionColor(), nullptr);
  const CRedactionCommand* command = script.GetEntity(1)->AsRedactionCommand();
  ASSERT_NE(command, nullptr);
  DLString term;
  // The two flags checked below start as false, so they can only pass if GetTerm sets them from
  // the command.
  bool wholeWord = false, matchCase = false, isPattern = true;
  command->GetTerm(0, term, wholeWord, matchCase, isPattern);
  EXPECT_EQ(term.Compare(u"Alpha"), 0);
  EXPECT_TRUE(wholeWord && matchCase);
  const CEmbeddedMarkup* embedded = script.GetEntity(2)->AsEmbeddedMarkup();
  ASSERT_NE(embedded, nullptr);
  DLString written;
  // The embedded tree is turned into text so that one search can cover all of it. Redactions of
  // the search found here would be made twice on replay, once by the command and once from the
  // markup.
  embedded->GetTree().WriteString(written);
  EXPECT_EQ(written.Find(u"Names"), -1) << "the search's own redactions are not embedded";

  // The script on a fresh copy makes the same redactions.
  RedactionWorld fresh(kTwoPages);
  int created = 0, changed = 0, removed = 0;
  EXPECT_EQ(fresh.Engine().RunScriptFromFile(path, created, changed, removed, nullptr), 0);
  // The replay makes three redactions for Alpha and the drawn rectangle, so embedded markup counts
  // as created too.
  EXPECT_EQ(created, 4);
  const auto original = world.Blockouts(), replayed = fresh.Blockouts();
  ASSERT_EQ(replayed.size(), original.size() - 1);  // without the first session's "beta"
  std::vector<std::vector<DLPoint>> before, after;
  // This picks what the last session made: the search's redactions by their comment, and the
  // rectangle by its page index 1. The "beta" redaction has no comment and is on the first page,
  // so it stays out.
  for (auto* b : original)
    if (b->GetComment().Compare(u"Names") == 0 || b->GetPage()->GetPageIndex() == 1) before.push_back(Points(*b));
  for (auto* b : replayed) after.push_back(Points(*b));
  ASSERT_EQ(before.size(), after.size());
  // The redactions are compared pair by pair, so the replay must also make them in the same order
  // as the session did.
  for (size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(before[i].size(), after[i].size());
    for (size_t j = 0; j < before[i].size(); ++j) {
      EXPECT_NEAR(before[i][j].x, after[i][j].x, 0.001f);
      EXPECT_NEAR(before[i][j].y, after[i][j].y, 0.001f);
    }
  }
}

}  // namespace
