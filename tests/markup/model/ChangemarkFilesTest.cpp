// Changemarks read from records of the older text format, and written to DXF (read back by
// python3-ezdxf).
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "MarkupExportWorld.h"
#include "MarkupWorld.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ChangemarkFilesTest, LegacyRecordsGiveTheNoteItsLinkViewAndTexts) {
  struct Row {
    std::string groups;
    bool oldStyle;
    const char16_t* hyperlink;
    const char16_t* title;
    const char16_t* comment;
    std::vector<std::string> calls;
    float rotation;  // of the stored view, radians
  };
  const Row rows[] = {
      // A hyperlink ending in a blank draws the old dotted style; the blank is not kept.
      {"< HYPERLINK ' http://example.org/a ' >", true, u"http://example.org/a", u"", u"", {}, 0.0f},
      {"< HYPERLINK 'http://example.org/a' >", false, u"http://example.org/a", u"", u"", {}, 0.0f},
      // The format counts quarter turns the other way: 90 reads as 270 degrees and 270 as 90.
      {"< BMRK '-O 90 -C 1 2 11 22' < UID 5 > > < DESC 'Check' > < DESC < UNICODE 00480069 > >", false, u"",
       u"Check", u"Hi", {"add 1"}, 3 * kPi / 2},
      {"< BMRK '-O270 -C 11 22 1 2' < UID 5 > > < DESC 'Check' >", false, u"", u"Check", u"", {"add 1"}, kPi / 2},
      // Without a UID the bookmark is not read: no texts, no view, not listed.
      {"< BMRK '-O 90 -C 1 2 11 22' > < DESC 'Check' >", false, u"", u"", u"", {}, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.groups);
    MarkupWorld world;
    auto markup = world.Make(kRedlineChangemark, 1);
    auto& note = static_cast<CRedlineChangemarkElement&>(*markup);
    world.changemarks.calls.clear();
    ASSERT_TRUE(note.ReadMrk(*Record("< POST < EXT 0 0 10 20 > " + row.groups + " >"), 2));
    note.MrkToWorldPoints();
    EXPECT_EQ(note.OldHyperlinkStyle, row.oldStyle);
    EXPECT_EQ(std::u16string(note.GetHyperlink().GetData()), row.hyperlink);
    EXPECT_EQ(std::u16string(note.Title.GetData()), row.title);
    EXPECT_EQ(std::u16string(note.Comment.GetData()), row.comment);
    EXPECT_EQ(world.changemarks.calls, row.calls);
    ASSERT_EQ(note.GetPointCount(), 6);
    const DLPoint* p = note.GetPoints();
    EXPECT_EQ(std::make_pair(p[0].x, p[0].y), std::make_pair(10.0f, 20.0f));
    EXPECT_EQ(std::make_pair(p[2].x, p[2].y), std::make_pair(0.0f, 0.0f));
    // The note's fold, or the old style's fourth corner and two unused points.
    const DLPoint fold = row.oldStyle ? DLPoint(10, 0) : DLPoint(8, 0);
    EXPECT_EQ(std::make_pair(p[3].x, p[3].y), std::make_pair(fold.x, fold.y));
    const DLPoint last = row.oldStyle ? DLPoint(0, 0) : DLPoint(8, 4);
    EXPECT_EQ(std::make_pair(p[5].x, p[5].y), std::make_pair(last.x, last.y));
    ZODViewState* view = note.GetViewStatePointer();
    EXPECT_FLOAT_EQ(view->GetRotation(), row.rotation);
    if (!row.calls.empty()) {
      EXPECT_EQ(std::make_pair(view->GetCentre().x, view->GetCentre().y), std::make_pair(6.0f, 12.0f));
    }
    markup->Unregister();
  }
}

TEST(ChangemarkFilesTest, DxfHoldsTheNoteAndItsTextLines) {
  if (testsupport::CommandOutput("/usr/bin/python3 -c 'import ezdxf' 2>&1 && echo ok") != "ok\n")
    GTEST_SKIP() << "python3-ezdxf is not installed";
  testsupport::ScratchFolder folder;
  ExportWorld world;
  auto* note = static_cast<CRedlineChangemarkElement*>(world.Add(
      kRedlineChangemark, {{60, 50}, {20, 50}, {20, 20}, {52, 20}, {60, 26}, {52, 26}}));
  note->SetNoteFields(u"Check", u"first\r\nsecond", u"", u"", DLColor(255, 255, 255));
  note->SetColor(DLColor(255, 0, 0));
  world.Add(kRedlineChangemark, {{1, 1}, {2, 2}});  // not a note: writes nothing
  ASSERT_TRUE(world.host.ExportMarkupsDXF(DLString(folder.Wide("page.dxf").c_str()), 0));
  const std::string report = testsupport::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "msp = doc.modelspace()\n"
      "texts = [(e.dxf.text, round(e.dxf.insert.x, 3), round(e.dxf.insert.y, 3)) for e in msp.query('TEXT')]\n"
      "solids = msp.query('SOLID')\n"
      "print(len(doc.audit().errors), len(solids) > 0, set(e.dxf.color for e in msp), texts[0], [t[0] for t in texts])\" '" +
      folder.Native("page.dxf") + "' 2>&1");
  EXPECT_EQ(report, "0 True {1} ('Check:', 60.0, 50.0) ['Check:', 'first', 'second']\n");
}

}  // namespace
