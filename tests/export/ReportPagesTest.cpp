// The changemark notes report pages an export appends: their titles, where notes break onto new
// pages, and where each line stands (at 72 units per inch: lines every 12 from 60, the bottom
// limit at 768).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/ExportFixture.h"
#include "export/IExportQIV.h"
#include "export/ZODBaseExporter.h"
#include "platform/kernel/utf16_path.h"
#include "render/ChangemarkPrintReport.h"
#include "render/ZODRenderer.h"

namespace exporttest {
namespace {

using namespace OXU;

struct DrawnText {
  int page;
  float x, y;
  std::string text;
};

class RecordingTarget : public IExportQIV {
 public:
  bool OpenDocument(const DLString&, int) override { return true; }
  ZODRenderer* GetPageRenderer(const ZODLayerVisibilityTable*, const DLRect&, int, const DLString&, ZODFontManager*,
                               bool) override {
    return nullptr;
  }
  void BeginPage(float, float, int) override {}
  void ReleasePageRenderer() override {}
  void EndPage() override { ++ended; }
  void BeginPageEx(float width, float height, const DLString&, int resolution) override {
    ++begun;
    EXPECT_EQ(width, 8.5f);
    EXPECT_EQ(height, 11.0f);
    EXPECT_EQ(resolution, 72);
  }
  int begun = 0;
  int ended = 0;
};

class RecordingRenderer : public ZODRenderer {
 public:
  explicit RecordingRenderer(const RecordingTarget& target) : target_(target) {}
  void DrawBannerTextLine(float, float x, float y, const DLString* text) override {
    texts.push_back({target_.begun, x, y, kernel::ToUtf8(std::u16string_view(text->GetData(), text->GetLength()))});
  }
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* GetChangemarkReports() override { return &notes; }

  std::vector<std::unique_ptr<CChangemarkPrintReport>> notes;
  std::vector<DrawnText> texts;

 private:
  const RecordingTarget& target_;
};

class NotesExporter : public ZODBaseExporter {
 public:
  using ZODBaseExporter::ZODBaseExporter;
  int ExportDocument(const DLString&) override { return kExportDone; }
  int WritePage(const DLString&, int) override { return kExportDone; }
};

class ReportPagesTest : public ExportTest {
 protected:
  // A note of `count` lines "N.i" (the last `emptyAtEnd` of them empty); an indented line
  // every tenth.
  void AddNote(int number, int count, int emptyAtEnd = 0) {
    auto note = std::make_unique<CChangemarkPrintReport>();
    for (int i = 0; i < count; ++i) {
      ReportLine& line = note->lines.emplace_back();
      if (i < count - emptyAtEnd) line.text = DLString(kernel::FromUtf8(std::to_string(number) + "." + std::to_string(i)).c_str());
      line.source = line.text.GetData();
      line.length = line.text.GetLength();
      line.small = i % 10 == 9;
    }
    renderer.notes.push_back(std::move(note));
  }
  void Draw() {
    NotesExporter exporter(&controller, kExportChangemarkReport);
    exporter.SetChangemarkReportName(DLString(u"plan.tif"));
    exporter.DrawReportPages(renderer, target, 0, 72.0f);
    EXPECT_EQ(target.begun, target.ended);
  }
  const DrawnText* Find(const std::string& text) const {
    for (const DrawnText& drawn : renderer.texts)
      if (drawn.text == text) return &drawn;
    return nullptr;
  }

  RecordingTarget target;
  RecordingRenderer renderer{target};
};

TEST_F(ReportPagesTest, EmptyListGivesOnePageThatSaysSo) {
  Draw();
  EXPECT_EQ(target.begun, 1);
  const DrawnText* title = Find("plan.tif - Changemark Notes ( 0 Notes )");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 7);
  EXPECT_EQ(title->y, 36);
  const DrawnText* none = Find("No Changemarks applied");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->x, 68);
  EXPECT_EQ(none->y, 60);
  ASSERT_NE(Find("Page 1"), nullptr);
  EXPECT_EQ(Find("Page 1")->y, 792 - 8);
}

TEST_F(ReportPagesTest, TitleCountsTheNotes) {
  AddNote(1, 3);
  Draw();
  EXPECT_NE(Find("plan.tif - Changemark Notes ( 1 Note )"), nullptr);
  renderer.texts.clear();
  AddNote(2, 3);
  Draw();
  EXPECT_NE(Find("plan.tif - Changemark Notes ( 2 Notes )"), nullptr);
}

TEST_F(ReportPagesTest, LinesStandOnTheirStepsAndIndentedOnesAtTheIndent) {
  AddNote(1, 12);
  Draw();
  EXPECT_EQ(Find("1.0")->y, 60);
  EXPECT_EQ(Find("1.0")->x, 7);
  EXPECT_EQ(Find("1.9")->x, 68);
  EXPECT_EQ(Find("1.11")->y, 60 + 11 * 12);
}

TEST_F(ReportPagesTest, ALongNoteGoesOnAtTheTopOfTheNextPage) {
  AddNote(1, 70);
  Draw();
  EXPECT_EQ(target.begun, 2);
  EXPECT_EQ(Find("1.58")->page, 1);
  EXPECT_EQ(Find("1.58")->y, 756);
  EXPECT_EQ(Find("1.59")->page, 2);
  EXPECT_EQ(Find("1.59")->y, 60);
  EXPECT_EQ(Find("Page 2")->page, 2);
}

TEST_F(ReportPagesTest, ANoteEndingBelowTheLimitPutsTheNextOnANewPage) {
  AddNote(1, 57);  // ends at y 744: the next note follows on the page
  AddNote(2, 1);
  Draw();
  EXPECT_EQ(Find("2.0")->page, 1);
  EXPECT_EQ(target.begun, 1);

  TearDown();
  SetUp();
  target = RecordingTarget();
  renderer.texts.clear();
  renderer.notes.clear();
  AddNote(1, 58);  // ends at y 756, below 744
  AddNote(2, 1);
  AddNote(3, 58);  // ends at the bottom limit, and is the last: no page after it
  Draw();
  EXPECT_EQ(Find("2.0")->page, 2);
  EXPECT_EQ(Find("2.0")->y, 60);
  EXPECT_EQ(target.begun, 2);
}

TEST_F(ReportPagesTest, TwoEmptyLinesLeftAtTheBottomStartNoPage) {
  AddNote(1, 61, 2);
  Draw();
  EXPECT_EQ(target.begun, 1);
}

}  // namespace
}  // namespace exporttest
