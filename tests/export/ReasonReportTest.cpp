// The redaction reason report: what it counts, how it names and sorts reasons, the output page
// numbers it reports, and how its lines fall on pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ExportFixture.h"
#include "export/ReasonReportBuilder.h"
#include "export/ReasonReportCallbacks.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "platform/kernel/utf16_path.h"

namespace exporttest {
namespace {

using namespace OXU;

std::string Utf8(const DLString& text) { return kernel::ToUtf8(std::u16string_view(text.GetData(), text.GetLength())); }

// Every call as a line: "begin", "end", "rule", "text:<line>" or "footer:<line>".
class RecordingCallback : public ReasonReport_Callback {
 public:
  void BeginPage(float, float, float, const DLString&, float) override { calls.push_back("begin"); }
  void EndPage(float, float, float, const DLString&, float) override { calls.push_back("end"); }
  void DrawText(float, float, float, const ReportLine& line, bool footer) override {
    calls.push_back((footer ? "footer:" : "text:") + Utf8(line.text));
  }
  void DrawLine(const DLPoint&, const DLPoint&) override { calls.push_back("rule"); }
  std::vector<std::string> calls;
};

class ReasonReportTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    for (int i = 0; i < 10; ++i) AddPage(8.5f, 11.0f);
  }
  std::string Text(const std::vector<int>& pages, bool detailed, IRedlineableDocument* source) {
    builder.Collect(source, &app, DLString(u"Report"), pages, detailed);
    DLString text;
    TextOutput_ReasonReport_Callback out(text);
    builder.Render(out, 1.0f, DLString(), 1.0f, 0.0f, 3.4028235e38f, 0.0f, 3.4028235e38f, 3.4028235e38f,
                   3.4028235e38f);
    return Utf8(text);
  }
  std::string Text(const std::vector<int>& pages, bool detailed = true) { return Text(pages, detailed, &markups); }
  static Blockout On(int page, const char* reason) { return {page, 100, 100, 200, 200, reason}; }
  std::vector<int> ReasonNumbersOn(int page) {
    std::vector<int> numbers;
    for (const auto& author : layer.GetPage(page)->GetAuthors())
      for (const auto& element : author->GetElements())
        if (auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element.get()))
          numbers.push_back(blockout->GetReasonNumber());
    return numbers;
  }

  ReasonReportBuilder builder;
};

TEST_F(ReasonReportTest, CountsTakeTheSingularOnlyForOne) {
  EXPECT_NE(Text({0}).find("Redaction Summary ( 0 redactions )"), std::string::npos);
  EXPECT_NE(Text({0}).find("0 Privilege / Exemption reason used:"), std::string::npos);
  ReadMarkups({On(0, "A")});
  EXPECT_NE(Text({0}).find("Redaction Summary ( 1 redaction )"), std::string::npos);
  EXPECT_NE(Text({0}).find("1 Privilege / Exemption reason used:"), std::string::npos);
  ReadMarkups({On(1, "A"), On(1, "B")});
  const std::string two = Text({0, 1});
  EXPECT_NE(two.find("Redaction Summary ( 3 redactions )"), std::string::npos) << two;
  EXPECT_NE(two.find("2 Privilege / Exemption reasons used:"), std::string::npos) << two;
}

TEST_F(ReasonReportTest, ReasonsOfDifferentCaseAreOneSortedByCodeUnits) {
  ReadMarkups({On(0, "alpha"), On(0, "ALPHA"), On(0, "Zeta"), On(0, "")});
  const std::string text = Text({0});
  EXPECT_NE(text.find("1 -- <No Reason Given>  ( 1 instance )"), std::string::npos) << text;
  EXPECT_NE(text.find("2 -- \"Zeta\"  ( 1 instance )"), std::string::npos) << text;
  EXPECT_NE(text.find("3 -- \"alpha\"  ( 2 instances )"), std::string::npos) << text;
  EXPECT_EQ(text.find("ALPHA"), std::string::npos) << text;
}

TEST_F(ReasonReportTest, PagesAreNumberedByTheirPlaceInTheOutput) {
  ReadMarkups({On(5, "A"), On(9, "B"), On(9, "B"), On(3, "B"), On(3, "C")});
  const std::string text = Text({5, 9});
  EXPECT_NE(text.find("Page 1, A, 1 instance"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2, B, 2 instances"), std::string::npos) << text;
  EXPECT_NE(text.find("Redaction Summary ( 3 redactions )"), std::string::npos) << text;
  const std::string summed = Text({5, 9}, false);
  EXPECT_NE(summed.find("Page 2, 2 instances"), std::string::npos) << summed;
  // Every redaction takes its reason's number, also off the list; C is no reason of the report.
  EXPECT_EQ(ReasonNumbersOn(3), (std::vector<int>{2, 0}));
}

TEST_F(ReasonReportTest, TextHasRulesOfHyphensGapsAndNoFooters) {
  ReadMarkups({On(0, "A")});
  const std::string text = Text({0});
  EXPECT_NE(text.find("\r\n" + std::string(74, '-') + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\n\r\nRedacted pages:\r\n\r\nPage 1, A, 1 instance\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Page 1\r\n"), std::string::npos) << text;
}

TEST_F(ReasonReportTest, NoMarkupSourceGivesTheSkeleton) {
  const std::string text = Text({0}, true, nullptr);
  EXPECT_EQ(text, "\r\n\r\n0\r\n" + std::string(74, '-') + "\r\n0\r\n\r\n\r\n\r\n\r\n\r\n") << text;
}

// With a budget of M + 1 lines a page, the line after M + 1 starts a new page; a section that
// does not fit in what is left plus 2 starts on a new page.
TEST_F(ReasonReportTest, PageBreaksByTheLineBudget) {
  ReadMarkups({On(0, "A"), On(0, "B")});
  builder.Collect(&markups, &app, DLString(u"T"), {0}, true);
  RecordingCallback pages;
  // Height 7 lines: M = 5, six lines a page. Section 1 holds 8 lines, section 3 four.
  builder.Render(pages, 1.0f, DLString(), 1.0f, 0.0f, 100.0f, 0.0f, 7.0f, 100.0f, 7.0f);
  const std::vector<std::string>& c = pages.calls;
  ASSERT_GE(c.size(), 10u);
  EXPECT_EQ(c[0], "begin");
  // Six lines, then the footer of page 1.
  EXPECT_EQ(c[7], "footer:Page 1");
  EXPECT_EQ(c[8], "end");
  EXPECT_EQ(c[9], "begin");
  // The seventh line of section 1 opens page 2; section 3 (4 lines and 2) does not fit the 3
  // lines left, so page 2 ends after section 1.
  EXPECT_EQ(c[10].rfind("text:1 -- ", 0), 0u) << c[10];
  EXPECT_EQ(c[11].rfind("text:2 -- ", 0), 0u) << c[11];
  EXPECT_EQ(c[12], "footer:Page 2");
  EXPECT_EQ(c[14], "begin");
  EXPECT_EQ(c[15], "text:Redacted pages:");
  EXPECT_EQ(c.back(), "end");
  EXPECT_EQ(c[c.size() - 2], "footer:Page 3");
}

}  // namespace
}  // namespace exporttest
