// The document interface: information entries, rotated boxes, layers through the interface,
// drawing a page with progress and abort, and files of several PDF files read as one document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfmulti.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using pdftest::PdfFile;

// A file of `pages` pages, each `width` wide, with the contents and information given.
std::string File(int pages, int width, const std::string& contents = "", const std::string& info = "") {
  // Page objects are numbered from 10, clear of the contents in 5 and the information in 6. Two
  // pages give the kids 10 0 R and 11 0 R, and all pages share the one contents stream.
  PdfFile f;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(10 + i) + " 0 R ";
  pdftest::AddPages(f, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  for (int i = 0; i < pages; ++i) {
    f.objects[10 + i] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " 300] " +
                        (contents.empty() ? "" : "/Contents 5 0 R ") + ">>";
  }
  if (!contents.empty()) {
    // The length counts the contents alone; the newline before endstream is not part of the data.
    f.objects[5] = "<< /Length " + std::to_string(contents.size()) + " >>\nstream\n" + contents + "\nendstream";
  }
  if (!info.empty()) {
    f.objects[6] = info;
    f.trailer += " /Info 6 0 R";
  }
  return f.Build();
}

// Holds the one document a test has open and puts the multi-file switch back afterwards. Tests
// write their bytes through Open and use the pointer it returns without releasing it.
class DocumentInterfaceTest : public testsupport::EngineFixture {
 protected:
  // pdf_ is still null in tests that never call Open, so gco_Release has to accept null. The
  // switch is static and would carry over into the next test if it were not set back to -1.
  void TearDown() override {
    gco_Release(pdf_);
    Pdf::SetMultiFile(-1);
    EngineFixture::TearDown();
  }
  // The fixture owns the result, and the next Open releases it, so pointers taken from an earlier
  // document must not be used after that. The result is null when the file is refused.
  Pdf* Open(const std::string& bytes) {
    const std::string path = folder_.Native("doc.pdf");
    testsupport::WriteBytes(path, bytes);
    gco_Release(pdf_);
    pdf_ = Pdf::Open(path.c_str());
    return pdf_;
  }
  Pdf* pdf_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(DocumentInterfaceTest, InformationEntries) {
  Pdf* pdf = Open(File(1, 200, "", "<< /Title (Report) /Trapped /Unknown /Author 7 >>"));
  ASSERT_NE(pdf, nullptr);
  EXPECT_STREQ(pdf->GetInfo(5), "Report");
  EXPECT_STREQ(pdf->GetInfo(8), "Unknown") << "a name gives its characters";
  // Index 0 is the author, here the number 7, so an entry that is present but neither string nor
  // name reads the same as a missing one.
  EXPECT_EQ(pdf->GetInfo(0), nullptr) << "a number is no text";
  EXPECT_EQ(pdf->GetInfo(3), nullptr);
  EXPECT_EQ(pdf->GetInfo(9), nullptr);
  EXPECT_EQ(pdf->GetVersion(), 0) << "a document read, not written";
  EXPECT_EQ(pdf->QuerySecurity(0, nullptr), 0);
  EXPECT_EQ(pdf->CheckSecurity(0, nullptr, nullptr), 0);
  EXPECT_EQ(pdf->GetLayerCount(), 0);
  int label = -1;
  EXPECT_EQ(pdf->GetLayerEntry(0, &label), nullptr);
}

// Boxes are turned within the media box of 200 by 300. At 90 degrees x and y become y and 200 - x,
// so 10 20 110 220 gives 20 90 220 190; at 180 the corners are taken from 200 and 300, giving 90
// 80 190 280. -90 equals 270, and 45, no quarter turn, leaves the box as it is.
TEST_F(DocumentInterfaceTest, RotatedBoxes) {
  struct Case {
    int rotate;
    std::vector<double> expected;
  } cases[] = {{0, {10, 20, 110, 220}},   {90, {20, 90, 220, 190}},   {180, {90, 80, 190, 280}},
               {270, {80, 10, 280, 110}}, {-90, {80, 10, 280, 110}}, {45, {10, 20, 110, 220}}};
  for (const Case& c : cases) {
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /CropBox [10 20 110 220] /Rotate " +
                   std::to_string(c.rotate) + " >>";
    Pdf* pdf = Open(f.Build());
    double box[4];
    pdf->GetPageBoxRotated(0, kCropBox, box);
    EXPECT_EQ(std::vector<double>(box, box + 4), c.expected) << c.rotate;
  }
  double missing[4] = {1, 1, 1, 1};
  EXPECT_THROW(pdf_->GetPageBox(7, kMediaBox, missing), EngineException) << "a page the document does not have";
}

// Receives progress through a plain function pointer, with the object itself passed as data.
// Report returns 1 once a value reaches abortAt, which asks the drawing to stop; with the default
// of 1000 a report of 90 returns 0.
struct Progress {
  std::vector<int32_t> values;
  int32_t abortAt = 1000;
  static int32_t Report(int32_t value, void* data) {
    auto* self = static_cast<Progress*>(data);
    self->values.push_back(value);
    return value >= self->abortAt;
  }
};

TEST_F(DocumentInterfaceTest, DrawingReadsTheContentsWithProgressAndAbort) {
  // Each line has 18 bytes, so the loop ends after 11112 lines with 200016 bytes, enough contents
  // for progress to be reported several times.
  std::string contents;
  while (contents.size() < 200000) contents += "0 0 m 100 100 l S\n";
  Pdf* pdf = Open(File(1, 200, contents));
  EXPECT_THROW(pdf->DrawPage(3, nullptr), EngineException) << "no such page";
  Progress progress;
  pdf->SetCallback(&Progress::Report, &progress);
  EXPECT_EQ(pdf->DrawPage(0, nullptr), 1);
  // An assertion, since back() below may not be called on an empty list.
  ASSERT_GE(progress.values.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
  EXPECT_GE(progress.values.back(), 90);

  Progress aborting;
  // The first report of 30 or more asks for the stop. The last value must then be at most 40,
  // whereas a drawing that ignored the request would run on to 90 or beyond.
  aborting.abortAt = 30;
  pdf->SetCallback(&Progress::Report, &aborting);
  // Written as a try block because the name of the exception is checked as well as its type.
  try {
    pdf->DrawPage(0, nullptr);
    ADD_FAILURE() << "the drawing went on";
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.Name(), "Abort");
  }
  EXPECT_LE(aborting.values.back(), 40);
  // The fixture checks that the device and the adapter were released after the abort.
}

TEST_F(DocumentInterfaceTest, ConcatenatedFilesAsOneDocument) {
  const std::string first = File(2, 200), second = File(3, 400);
  Pdf::SetMultiFile(1);
  Pdf* pdf = Open(first + second);
  ASSERT_NE(pdf, nullptr);
  auto* multi = gco_Cast<PdfMulti>(pdf);
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->PartCount(), 2);
  // PartEnd is the offset of the part's last byte, so it is one less than the start of the next
  // part.
  EXPECT_EQ(multi->PartEnd(0), static_cast<int32_t>(first.size()) - 1) << "the first part ends after its %%EOF";
  EXPECT_EQ(multi->PartStart(1), static_cast<int32_t>(first.size()));
  EXPECT_EQ(pdf->GetPageCount(), 5);
  double box[4];
  // Page indexes run on across the parts: 0 and 1 come from the first file with width 200, 2 to 4
  // from the second with width 400, and 5 is already past the end.
  for (int i = 0; i < 5; ++i) {
    pdf->GetPageBox(i, kMediaBox, box);
    EXPECT_EQ(box[2], i < 2 ? 200 : 400) << "page " << i << " is page " << (i < 2 ? i : i - 2) << " of its part";
  }
  EXPECT_EQ(pdf->QuerySecurity(0, nullptr), 0);
  EXPECT_THROW(pdf->GetPage(5), EngineException);
  EXPECT_THROW(pdf->GetPage(-1), EngineException);

  // One whole file stays one document; without the switch the two files are repaired as one.
  ASSERT_NE(Open(first), nullptr);
  EXPECT_EQ(gco_Cast<PdfMulti>(pdf_), nullptr);
  Pdf::SetMultiFile(0);
  Pdf* repaired = Open(first + second);
  ASSERT_NE(repaired, nullptr);
  EXPECT_EQ(gco_Cast<PdfMulti>(repaired), nullptr);
  // The offsets in the second file count from its own start, so they do not fit once both files
  // are read as one, and the reader has to rebuild the table.
  EXPECT_TRUE(repaired->GetDoc()->Repaired());
  // The option decides when the switch asks it.
  Pdf::SetMultiFile(-1);
  rt_Options::SetBool("PdfMultiFile", true);
  EXPECT_NE(gco_Cast<PdfMulti>(Open(first + second)), nullptr);
  // The option is not reset by TearDown, so it is switched off here for the tests that follow.
  rt_Options::SetBool("PdfMultiFile", false);
}

TEST_F(DocumentInterfaceTest, SplittingTable) {
  // A header inside a part with no end marker yet moves the part's end without closing it; a
  // stream that is no file gives nothing.
  const std::string first = File(1, 200), second = File(1, 300);
  const std::string path = folder_.Native("parts.pdf");
  testsupport::WriteBytes(path, "junk " + first + "%PDF-1.4 stray\n" + second);
  Pdf* pdf = PdfMulti::Open(path.c_str());
  ASSERT_NE(pdf, nullptr);
  auto* multi = gco_Cast<PdfMulti>(pdf);
  ASSERT_NE(multi, nullptr);
  // The stray header does not count as a part of its own. The second part starts at it, right
  // after the first part's end, and not at the real header 15 bytes further on.
  EXPECT_EQ(multi->PartCount(), 2);
  EXPECT_EQ(multi->PartStart(0), 5);
  EXPECT_EQ(multi->PartStart(1), static_cast<int32_t>(5 + first.size()));
  // This document was opened directly and not through the fixture, so the test releases it, and
  // does so before the file is overwritten.
  pdf->Release();
  testsupport::WriteBytes(path, "no document here");
  EXPECT_EQ(PdfMulti::Open(path.c_str()), nullptr);
  EXPECT_EQ(PdfMulti::Open(folder_.Native("missing.pdf").c_str()), nullptr);
}

// Files the pdf_resources fuzz target found faults with (tests/fixtures/fuzz/pdf_resources/): each
// opens with multi-file reading on, or is refused, without leaving engine memory.
TEST_F(DocumentInterfaceTest, FuzzFindingsOpenCleanly) {
  Pdf::SetMultiFile(1);
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/pdf_resources")) {
    SCOPED_TRACE(entry.path().string());
    try {
      // Nothing is checked about the result, which may be null; a fault would show as a crash, a
      // foreign exception or memory left over.
      gco_Release(Pdf::Open(entry.path().c_str()));
    } catch (const EngineException&) {
    }
  }
}

}  // namespace
