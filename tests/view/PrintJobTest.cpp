// Print jobs through a view onto a private spooler's queue: the pages, then the reason report and
// the changemark notes pages when asked, read back by pdfinfo and, for their titles, tesseract.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "displaylist/document/ZODPageFile.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/utf16_path.h"
#include "render/ChangemarkPrintReport.h"
#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"
#include "view/ViewFixture.h"
#include "view/ZODPrintJob.h"
#include "view/ZODPrintRequest.h"

namespace OXU::testing {
namespace {

using testsupport::CommandOutput;

// A view whose pages have changemarks with notes: each page that collects notes gets `notes`
// of them, their comments `words` words long; with a layer, one more of the texts its markups
// carry while the page prints.
class NotingView : public ZODView {
 public:
  void PrintPage(HDC dc, const ZODPrintRequest& request) override {
    ZODView::PrintPage(dc, request);
    if (request.notes == nullptr || request.switch3 == 0) return;
    for (int i = 0; i < notes; ++i) {
      auto note = std::make_unique<CChangemarkPrintReport>();
      note->number = static_cast<int32_t>(request.notes->size() + 1);
      note->title = DLString(u"Remark");
      for (int w = 0; w < words; ++w) note->comment += DLString(u"observation ");
      request.notes->push_back(std::move(note));
    }
    if (layer == nullptr) return;
    auto note = std::make_unique<CChangemarkPrintReport>();
    note->number = static_cast<int32_t>(request.notes->size() + 1);
    note->title = DLString(u"Texts");
    for (const auto& author : layer->GetPage(request.page)->GetAuthors())
      for (const auto& element : author->GetElements())
        element->RewriteTexts([&](DLString& text) {
          note->comment += text;
          note->comment += u" ";
          return false;
        });
    request.notes->push_back(std::move(note));
  }
  int notes = 1;
  int words = 3;
  ZODRedlineDocument* layer = nullptr;
};

class PrintJobTest : public ViewTest {
 protected:
  void SetUp() override {
    OXU_NEED_SPOOLER();
    ViewTest::SetUp();
    spooler = std::make_unique<testsupport::PrivateSpooler>(folder.path());
    ASSERT_TRUE(spooler->Running()) << spooler->Problem();
    AddPage(0, 200, 100);
    AddPage(1, 200, 100);
    app.LoadDefaultTexts();
    printing.SetOwner(&app);
    printing.AttachDocument(&document);
  }
  void TearDown() override {
    if (printing.GetDocument() != nullptr) printing.DetachDocument(&document);
    ViewTest::TearDown();
  }

  ZODPrintJobPage Page(int index, bool notes, bool reasons) {
    ZODPrintJobPage page;
    page.page = index;
    page.centreX = 100;
    page.centreY = 50;
    page.scale = 0.01f;
    page.notes = notes;
    page.reasons = reasons;
    return page;
  }
  // Prints both pages, the second asking for the reports; true when the spooler took the job.
  bool PrintBoth(bool aborted, IRedlineableDocument* markups = nullptr) {
    ZODPrintJob printJob(app.GetPrinterWrapper());
    HDC dc = printJob.StartJob(DLString(u"Plans"), {0, 1});
    if (dc == nullptr) return false;
    printJob.PrintPage(&printing, markups, dc, Page(0, false, false));
    printJob.PrintPage(&printing, markups, dc, Page(1, true, true));
    return printJob.EndJob(dc, aborted);
  }
  int Pages() {
    const std::string info = CommandOutput("pdfinfo '" + spooler->Output() + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
  }
  // The words tesseract reads on a page of the job's output, as text or as its tab-separated
  // table of boxes.
  std::string Read(int page, const char* format = "") {
    const std::string base = folder.Native("page" + std::to_string(page));
    CommandOutput("pdftoppm -r " + std::to_string(kReadingDpi) + " -gray -singlefile -f " + std::to_string(page) +
                  " -l " + std::to_string(page) + " '" + spooler->Output() + "' '" + base + "'");
    // One thread: tests run side by side.
    return CommandOutput("OMP_THREAD_LIMIT=1 tesseract '" + base + ".pgm' - " + format + " 2>/dev/null");
  }
  // The bottom edge, in pixels of the picture tesseract read, of each line on a page holding `word`.
  std::vector<int> LinesWith(int page, const std::string& word) {
    std::vector<int> bottoms;
    std::istringstream table(Read(page, "tsv"));
    std::string row;
    int lineBottom = 0;
    bool counted = false;
    while (std::getline(table, row)) {
      std::vector<std::string> cells;
      std::istringstream fields(row);
      for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
      if (cells.size() < 10 || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0]))) continue;
      const int level = std::stoi(cells[0]);
      if (level == 4) {
        lineBottom = std::stoi(cells[7]) + std::stoi(cells[9]);
        counted = false;
      } else if (level == 5 && !counted && cells.size() > 11 && cells[11].find(word) != std::string::npos) {
        bottoms.push_back(lineBottom);
        counted = true;
      }
    }
    std::sort(bottoms.begin(), bottoms.end());
    return bottoms;
  }

  // Page 2, read from a file of its own, says "Public Secretword"; the layer, attached to the
  // document, opens a markup file of a blockout over "Secretword" and the markups `more` by the
  // same author.
  bool OpenSecretPage(ZODRedlineMarkupHost& markups, ZODRedlineDocument& layer, const std::string& more) {
    AddPage(2, 200, 100, u"Public Secretword");
    const DLString pageFile(kernel::FromUtf8(folder.Native("page2.zdl")).c_str());
    if (!SavePageFile(*document.GetPage(2), pageFile, ZODWriteOptions{}, document.GetFontManager())) return false;
    document.SetPageFile(2, pageFile);
    const std::string path = folder.Native("secret.xml");
    std::ofstream(path)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" "
           "majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList><Page index=\"2\" left=\"0\" bottom=\"0\" "
           "right=\"200\" top=\"100\"><AuthorList><Author name=\"tester\"><Blockout id=\"0\" creationtime=\"1700000000\" "
           "time=\"1700000000\" blockoutcolor=\"0|0|0\" blockoutedge=\"true\" hyperlink=\"\" comment=\"Privacy\">"
           "<PointList pointcount=\"4\"><Point><x>48.5</x><y>2</y></Point><Point><x>48.5</x><y>30</y></Point>"
           "<Point><x>190</x><y>30</y></Point><Point><x>190</x><y>2</y></Point></PointList></Blockout>"
        << more << "</Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
    layer.SetOwner(&app);
    layer.SetAuthorName(u"tester");
    markups.AttachEditDocument(&layer);
    layer.SetPageCount(document.GetPageCount());
    return layer.OpenXmlFile(DLString(kernel::FromUtf8(path).c_str()), false);
  }

  static constexpr int kReadingDpi = 150;

  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
  NotingView printing;
};

TEST_F(PrintJobTest, ReportsFollowTheLastPageOnce) {
  ASSERT_TRUE(PrintBoth(false));
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  // Two pages and one of the notes; without markup layers there is no reason report.
  ASSERT_EQ(Pages(), 3);
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  const std::string notes = Read(3);
  EXPECT_NE(notes.find("Plans - Changemark Notes ( 1 Note )"), std::string::npos) << notes;
}

TEST_F(PrintJobTest, TitlesCountTheNotesAndALongNoteGoesOn) {
  printing.notes = 2;
  printing.words = 700;
  ASSERT_TRUE(PrintBoth(false));
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  EXPECT_GE(Pages(), 4) << "two pages and notes that run over two pages at least";
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  EXPECT_NE(Read(3).find("( 2 Notes )"), std::string::npos);
  EXPECT_NE(Read(4).find("observation"), std::string::npos) << "the notes go on over the next page";
}

TEST_F(PrintJobTest, TheReasonReportComesBeforeTheNotes) {
  const std::string path = folder.Native("reasons.xml");
  std::ofstream(path)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" "
         "majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList><Page index=\"1\" left=\"0\" bottom=\"0\" "
         "right=\"200\" top=\"100\"><AuthorList><Author name=\"tester\"><Blockout id=\"0\" creationtime=\"1700000000\" "
         "time=\"1700000000\" blockoutcolor=\"0|0|0\" blockoutedge=\"true\" hyperlink=\"\" comment=\"Privacy\">"
         "<PointList pointcount=\"4\"><Point><x>10</x><y>10</y></Point><Point><x>10</x><y>40</y></Point>"
         "<Point><x>60</x><y>40</y></Point><Point><x>60</x><y>10</y></Point></PointList></Blockout></Author>"
         "</AuthorList></Page></PageList></OXUMarkupDocument>\n";
  ZODRedlineMarkupHost markups(nullptr);
  ZODRedlineDocument layer;
  layer.SetOwner(&app);
  layer.SetAuthorName(u"tester");
  layer.SetPageCount(2);
  ASSERT_TRUE(layer.OpenXmlFile(DLString(kernel::FromUtf8(path).c_str()), false));
  markups.AttachEditDocument(&layer);
  const bool sent = PrintBoth(false, &markups);
  markups.DetachRedlineDocument(&layer);
  ASSERT_TRUE(sent);
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  ASSERT_EQ(Pages(), 4) << "two pages, one of the reason report, one of the notes";
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  const std::string report = Read(3);
  EXPECT_NE(report.find("Redaction Summary"), std::string::npos) << report;
  const std::string notes = Read(4);
  EXPECT_NE(notes.find("Changemark Notes"), std::string::npos) << notes;
}

// A page printed under a blockout is the burned page: what the blockout covers is not in the
// printed file's text, what it leaves is. The open document is given back: its page, read again
// from its file, holds the covered word, and the blockout is a proposal again.
TEST_F(PrintJobTest, APagePrintedUnderABlockoutIsTheBurnedPage) {
  ZODRedlineMarkupHost markups(&document);
  ZODRedlineDocument layer;
  ASSERT_TRUE(OpenSecretPage(markups, layer, ""));
  ASSERT_EQ(layer.CountUnappliedRedactions(), 1);
  const bool editable = layer.IsEditable();
  ZODPrintJob printJob(app.GetPrinterWrapper());
  HDC dc = printJob.StartJob(DLString(u"Burned"), {2});
  ASSERT_NE(dc, nullptr);
  printJob.PrintPage(&printing, &markups, dc, Page(2, false, false));
  const bool sent = printJob.EndJob(dc, false);
  const int unapplied = layer.CountUnappliedRedactions();
  const bool applied = layer.GetRedactionsApplied();
  const bool editableAfter = layer.IsEditable();
  markups.DetachRedlineDocument(&layer);
  ASSERT_TRUE(sent);
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  EXPECT_EQ(unapplied, 1);
  EXPECT_FALSE(applied);
  EXPECT_EQ(editableAfter, editable);
  DLString kept;
  document.GetPage(2)->GetText(kept);
  const std::string pageText = kernel::ToUtf8(std::u16string(kept.GetData(), kept.GetLength()));
  EXPECT_NE(pageText.find("Secretword"), std::string::npos) << pageText;
  EXPECT_NE(pageText.find("Public"), std::string::npos) << pageText;
  // The paper keeps its words as text: the covered one is not among them, the others are.
  const std::string printed = CommandOutput("pdftotext '" + spooler->Output() + "' -");
  EXPECT_EQ(printed.find("Secret"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Public"), std::string::npos) << printed;
  // Inside the blockout there is only its colour. The 2 x 1 inch page lies in the middle of the
  // A4 sheet, one point a unit at 72 dpi: the blockout spans 48.5 to 190 across and 2 to 30 up.
  CommandOutput("pdftoppm -r 72 -gray -singlefile -f 1 -l 1 '" + spooler->Output() + "' '" + folder.Native("box") + "'");
  const std::string pgm = testsupport::ReadBytes(folder.Native("box.pgm"));
  ASSERT_GT(pgm.size(), 595u * 842u);
  const size_t header = pgm.size() - 595u * 842u;
  int lightest = 0;
  for (double y = 4; y <= 28; y += 1)
    for (double x = 51; x <= 187; x += 1) {
      const auto px = static_cast<size_t>(297.5 + (x - 100) * 0.72);
      const auto py = static_cast<size_t>(421 - (y - 50) * 0.72);
      lightest = std::max(lightest, static_cast<int>(static_cast<unsigned char>(pgm[header + py * 595 + px])));
    }
  EXPECT_LT(lightest, 16) << "inside the blockout";
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  const std::string text = Read(1);
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  EXPECT_NE(text.find("Public"), std::string::npos) << text;
}

// The notes pages of a print under a blockout: a changemark's title, note and reply lose the
// word the blockout burns and keep the others; the open document's markups get theirs back.
TEST_F(PrintJobTest, NotesPrintedUnderABlockoutLoseTheWordItBurns) {
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  printing.notes = 0;
  ZODRedlineMarkupHost markups(&document);
  ZODRedlineDocument layer;
  ASSERT_TRUE(OpenSecretPage(
      markups, layer,
      "<Changemark guid=\"1F1E2D3C4B5A69788796A5B4C3D2E1F1\" creationtime=\"1700000000\" time=\"1700000100\" "
      "color=\"255|0|0\" hyperlink=\"\" comment=\"Ask Secretword politely\"><PointList pointcount=\"6\">"
      "<Point><x>150</x><y>60</y></Point><Point><x>170</x><y>60</y></Point><Point><x>170</x><y>80</y></Point>"
      "<Point><x>150</x><y>80</y></Point><Point><x>150</x><y>60</y></Point><Point><x>160</x><y>70</y></Point>"
      "</PointList><Title>Secretword terrace</Title><Comment>Ask Secretword politely</Comment>"
      "<ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid></Changemark>"
      "<ChangemarkReply guid=\"3F1E2D3C4B5A69788796A5B4C3D2E1F3\" creationtime=\"1700000200\" time=\"1700000200\">"
      "<Reply>Secretword answered kindly</Reply><ReplyAuthor>ann</ReplyAuthor>"
      "<ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid></ChangemarkReply>"));
  printing.layer = &layer;
  ZODPrintJob printJob(app.GetPrinterWrapper());
  HDC dc = printJob.StartJob(DLString(u"Noted"), {2});
  ASSERT_NE(dc, nullptr);
  printJob.PrintPage(&printing, &markups, dc, Page(2, true, false));
  const bool sent = printJob.EndJob(dc, false);
  // The open document's note as it was.
  std::vector<std::u16string> texts;
  for (const auto& author : layer.GetPage(2)->GetAuthors())
    for (const auto& element : author->GetElements())
      element->RewriteTexts([&](DLString& text) {
        texts.emplace_back(text.GetData());
        return false;
      });
  printing.layer = nullptr;
  markups.DetachRedlineDocument(&layer);
  ASSERT_TRUE(sent);
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"Ask Secretword politely"), texts.end());
  ASSERT_GE(Pages(), 2) << "the page and its notes";
  const std::string notes = Read(2);
  EXPECT_EQ(notes.find("Secret"), std::string::npos) << notes;
  for (const char* word : {"terrace", "politely", "kindly"}) EXPECT_NE(notes.find(word), std::string::npos) << notes;
}

// A printer page has 64 lines; the notes use all but the last ten, starting below the title on
// the first page and below the date on the others.
TEST_F(PrintJobTest, NotesFillTheirLineSlots) {
  printing.words = 700;
  ASSERT_TRUE(PrintBoth(false));
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  ASSERT_GE(Pages(), 4);
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  ZODPrinterWrapper& printer = app.GetPrinterWrapper();
  // Whole printer pixels a line, as the layout counts them.
  const double line = static_cast<double>(printer.GetPrintableHeight() / 64) * kReadingDpi /
                      printer.GetPrinterResolution();
  std::vector<int> first = LinesWith(3, "Remark"), firstComments = LinesWith(3, "observation");
  const std::vector<int> next = LinesWith(4, "observation");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_FALSE(firstComments.empty());
  ASSERT_FALSE(next.empty());
  // The note's title in slot 6 and, after two empty lines, its comment from slot 9 to slot 53;
  // from slot 2 on the next page.
  EXPECT_NEAR(firstComments.front() - first.front(), 3 * line, line / 3);
  EXPECT_NEAR(firstComments.back() - first.front(), 47 * line, line / 3);
  EXPECT_NEAR(first.front() - next.front(), 4 * line, line / 3);
}

TEST_F(PrintJobTest, AnAbortedJobPrintsNothingAtAll) {
  EXPECT_FALSE(PrintBoth(true));
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(PrintJobTest, AJobWhoseDocumentWentAwayIsAborted) {
  ZODPrintJob printJob(app.GetPrinterWrapper());
  HDC dc = printJob.StartJob(DLString(u"Closed"), {0, 1});
  ASSERT_NE(dc, nullptr);
  printJob.PrintPage(&printing, nullptr, dc, Page(0, false, false));
  // What the abort procedure's messages may do: the document is closed under the job.
  printing.DetachDocument(&document);
  printJob.PrintPage(&printing, nullptr, dc, Page(1, false, false));
  EXPECT_TRUE(printJob.LostItsDocument());
  EXPECT_FALSE(printJob.EndJob(dc, false));
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(PrintJobTest, WithoutAPrinterTheJobDoesNotStart) {
  spooler->Stop();
  ZODPrintJob printJob(app.GetPrinterWrapper());
  EXPECT_EQ(printJob.StartJob(DLString(u"Nowhere"), {0}), nullptr);
  EXPECT_EQ(app.GetPrinterWrapper().GetPrinterResolution(), 1);
}

}  // namespace
}  // namespace OXU::testing
