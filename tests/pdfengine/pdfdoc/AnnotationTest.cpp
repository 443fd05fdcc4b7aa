// Reading annotations: one wrapper per dictionary, links with their destinations resolved
// (explicit, named, from the Dests name tree), URI, launch and file targets only reported,
// embedded go-to links that find a file or come back to themselves, the option that drops
// annotations with actions, the annotation list of a form whose /Fields is a dictionary, and
// display rectangles on a rotated page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/pdfdoc/PdfFiles.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

// Page 0 is object 3 and page 1 is object 4. The tests address annotations by their place in
// /Annots: on page 0, objects 10 to 19 have indexes 0 to 9, while 24 and 25 have 10 and 11. Adding
// an entry anywhere but at the end shifts the indexes used below.
std::string AnnotatedFile() {
  pdftest::PdfFile f;
  // /Dests serves destinations given as names and the tree under /Names those given as strings.
  // The /URI base is what the URI link reports as its base.
  f.objects[1] =
      "<< /Type /Catalog /Pages 2 0 R /Dests << /chap [4 0 R /Fit] >> /Names << /Dests 21 0 R /EmbeddedFiles 22 0 R >> "
      "/URI << /Base (https://base.example/) >> /AcroForm << /Fields << /Kids [12 0 R] >> >> >>";
  f.objects[2] = "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 600 800] >>";
  f.objects[3] =
      "<< /Type /Page /Parent 2 0 R /Rotate 90 /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R "
      "18 0 R 19 0 R 24 0 R 25 0 R] >>";
  // Object 10 is listed on both pages, which lets a test check that they share one wrapper.
  f.objects[4] = "<< /Type /Page /Parent 2 0 R /Annots [10 0 R 30 0 R] >>";
  // The corners of /Rect are given in the wrong order on purpose for the rectangle test, which
  // expects them sorted. Flag value 16 is NoRotate.
  f.objects[10] = "<< /Type /Annot /Subtype /Link /Rect [110 60 10 20] /NM (First) /F 16 /Dest [3 0 R /XYZ null 700 null] >>";
  // Page number 5 lies beyond this two-page file. The link is still expected to report it
  // unchanged.
  f.objects[11] = "<< /Subtype /Link /Rect [0 0 1 1] /A << /S /GoTo /D [5 /FitR 10 20 30 40] >> >>";
  f.objects[12] = "<< /Subtype /Widget /FT /Btn /T (ok) /Rect [0 0 1 1] /A << /S /JavaScript /JS (app.alert(1)) >> >>";
  f.objects[13] = "<< /Subtype /Movie /Rect [0 0 1 1] /A << /S /URI /URI (https://movie.example/) >> >>";
  f.objects[14] = "<< /Subtype /Link /Rect [0 0 1 1] /A << /S /URI /URI (https://example.com/a) /IsMap true >> >>";
  f.objects[15] = "<< /Subtype /Link /Rect [0 0 1 1] /A << /S /Launch /F (calc.exe) >> >>";
  f.objects[16] = "<< /Subtype /FileAttachment /Rect [0 0 1 1] /FS 23 0 R >>";
  f.objects[17] = "<< /Subtype /Link /Rect [0 0 1 1] /Dest /chap >>";
  f.objects[18] = "<< /Subtype /Link /Rect [0 0 1 1] /Dest (sec) >>";
  // The target is spelt "Inner.pdf" but the name tree has "inner.pdf". The link must find the file
  // regardless of case and still report its own spelling.
  f.objects[19] = "<< /Subtype /Link /Rect [0 0 1 1] /A << /S /GoToE /T << /R /C /N (Inner.pdf) >> /D [0 /Fit] >> >>";
  f.objects[21] = "<< /Names [(sec) << /D [3 0 R /FitH 300] >>] >>";
  f.objects[22] = "<< /Names [(inner.pdf) 23 0 R] >>";
  f.objects[23] = "<< /Type /Filespec /F (inner.pdf) /EF << /F 26 0 R >> >>";
  f.objects[24] = "<< /Type /Annot /Rect [0 0 1 1] >>";                // no /Subtype: not wrapped
  f.objects[25] = "<< /Subtype /Frobnicate /Rect [0 0 1 1] /Dest [0 /Fit] >>";  // unknown type 0
  f.objects[26] = "<< /Length 4 >>\nstream\n%PDF\nendstream";
  // An embedded go-to that picks annotation 1 of page 2: itself.
  f.objects[30] = "<< /Subtype /Link /Rect [0 0 1 1] /A << /S /GoToE /T << /R /C /P 1 /A 1 >> >> >>";
  return f.Build();
}

class AnnotationTest : public testsupport::EngineFixture {
 protected:
  // An ASSERT that fails in SetUp keeps the test body from running, so the tests can use doc_
  // without checking it.
  void SetUp() override {
    EngineFixture::SetUp();
    doc_ = pdftest::OpenBytes(folder_, AnnotatedFile());
    ASSERT_NE(doc_, nullptr);
  }
  void TearDown() override {
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  // Asking again for the same page gives the same list, so the tests call this freely and do not
  // release the result.
  PdfAnnots* List(int32_t page) { return PdfAnnots::New(doc_->GetPage(page)); }

  testsupport::ScratchFolder folder_;
  PdfDoc* doc_ = nullptr;
};

TEST_F(AnnotationTest, OneWrapperPerDictionary) {
  PdfAnnots* first = List(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(List(0), first);
  // Every /Annots entry stays listed though /Fields is a dictionary.
  EXPECT_EQ(first->Count(), 12);
  PdfAnnot* shared = first->Get(0);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(first->Get(0), shared);
  EXPECT_EQ(List(1)->Get(0), shared);
  // The wrapper was first made through page 0 and goes on reporting that page, although page 1 has
  // just handed it out too.
  EXPECT_EQ(shared->GetPage(), 0);
  EXPECT_EQ(first->FindByName("fIRST"), shared);
  EXPECT_EQ(first->FindByName("second"), nullptr);
  EXPECT_EQ(first->Get(-1), nullptr);
  EXPECT_EQ(first->Get(12), nullptr);
  EXPECT_EQ(first->Get(10), nullptr);  // no /Subtype
  ASSERT_NE(first->Get(11), nullptr);
  EXPECT_EQ(first->Get(11)->GetType(), 0);
  EXPECT_EQ(first->Get(11)->AsLink(), nullptr);  // only a "Link" takes a bare /Dest
}

TEST_F(AnnotationTest, ArraysAreSearchedByResolvedElement) {
  // The entries of /Annots are references such as "11 0 R", while the dictionary searched for is
  // already resolved. A match therefore depends on resolving each entry before comparing.
  PdfArray* annots = doc_->GetPage(0)->GetDict()->GetArray("/Annots");
  ASSERT_NE(annots, nullptr);
  PdfDictionary* second = annots->GetDict(1);
  EXPECT_EQ(PdfAnnots::ArrayHolds(annots, second), 1);
  EXPECT_EQ(PdfAnnots::ArrayHolds(doc_->GetPage(1)->GetDict()->GetArray("/Annots"), second), 0);
  PdfArray* empty = PdfArray::New(doc_);
  EXPECT_EQ(PdfAnnots::ArrayHolds(empty, second), 0);
  empty->Release();
}

TEST_F(AnnotationTest, LinksResolveTheirDestinationsAndReportTargets) {
  // In rect and zoom, -1 marks a value the destination does not give. Case 0, "/XYZ null 700
  // null", has only a top, so 700 lands in rect[3]; its null zoom is reported as 0, unlike the -1
  // of views that have no zoom.
  const struct {
    int index;
    int type;
    int action;      // -1: no action
    int hasDest;
    int32_t page;
    int view;
    double rect[4];
    double zoom;
    const char* target;  // null: none
    int isUri;
    int embedded;
  } kCases[] = {
      {0, kAnnotLink, -1, 1, 0, kDestXYZ, {-1, -1, -1, 700}, 0, nullptr, 0, 0},
      {1, kAnnotLink, kActionGoTo, 1, 5, kDestFitR, {10, 20, 30, 40}, -1, nullptr, 0, 0},
      {4, kAnnotLink, kActionURI, 0, -1, 0, {-1, -1, -1, -1}, -1, "https://example.com/a", 1, 0},
      {5, kAnnotLink, kActionLaunch, 0, -1, 0, {-1, -1, -1, -1}, -1, "calc.exe", 0, 0},
      {6, kAnnotFileAttachment, -1, 0, -1, 0, {-1, -1, -1, -1}, -1, "inner.pdf", 0, 1},
      {7, kAnnotLink, -1, 1, 1, kDestFit, {-1, -1, -1, -1}, -1, nullptr, 0, 0},
      {8, kAnnotLink, -1, 1, 0, kDestFitH, {-1, -1, -1, 300}, -1, nullptr, 0, 0},
      {9, kAnnotLink, kActionGoToE, 1, 0, kDestFit, {-1, -1, -1, -1}, -1, "Inner.pdf", 0, 1},
  };
  PdfAnnots* list = List(0);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    PdfAnnot* annot = list->Get(c.index);
    ASSERT_NE(annot, nullptr);
    EXPECT_EQ(annot->GetType(), c.type);
    EXPECT_EQ(annot->GetAction() ? annot->GetAction()->GetType() : -1, c.action);
    PdfLink* link = annot->AsLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->HasDest(), c.hasDest);
    EXPECT_EQ(link->GetDestPage(), c.page);
    // No case expects a zoom of 7, so a GetDestView that left the variable untouched would fail.
    // It has to fill in both results even for a link without a destination.
    double rect[4], zoom = 7;
    EXPECT_EQ(link->GetDestView(rect, &zoom), c.view);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rect[i], c.rect[i]) << i;
    EXPECT_EQ(zoom, c.zoom);
    int32_t length = 0;
    const char* target = link->GetTargetText(&length);
    // Both sides turn a null target into "(none)", because std::string cannot be made from null.
    // The text is taken by its reported length, without relying on a terminator.
    EXPECT_EQ(target ? std::string(target, static_cast<size_t>(length)) : "(none)", c.target ? c.target : "(none)");
    EXPECT_EQ(link->IsUri(), c.isUri);
    EXPECT_EQ(link->HasEmbeddedFile(), c.embedded);
  }
  PdfLink* uri = list->Get(4)->AsLink();
  EXPECT_EQ(uri->IsMap(), 1);
  EXPECT_STREQ(uri->GetBaseUri(), "https://base.example/");
  // The base belongs to URI links alone: the launch link in the same document has none.
  EXPECT_EQ(list->Get(5)->AsLink()->GetBaseUri(), nullptr);
  FFs* file = list->Get(6)->AsLink()->OpenEmbeddedFile();
  ASSERT_NE(file, nullptr);
  file->Release();

  // A widget with a script action and a movie are plain annotations; the movie has no action.
  PdfAnnot* widget = list->Get(2);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->AsLink(), nullptr);
  EXPECT_EQ(widget->GetAction()->GetType(), kActionJavaScript);
  PdfAnnot* movie = list->Get(3);
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->AsLink(), nullptr);
  EXPECT_EQ(movie->GetAction(), nullptr);
  // An embedded go-to that leads back to itself ends as a plain annotation.
  PdfAnnot* loop = List(1)->Get(1);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->AsLink(), nullptr);
}

TEST_F(AnnotationTest, WithoutLinkAnnotationsEveryActionIsDropped) {
  // The document was opened in SetUp, before this call, so the option must still count when the
  // annotations are listed and wrapped.
  rt_Options::SetBool("PdfLinkAnnotations", false);
  PdfAnnots* list = List(0);
  // These are the annotations whose /A is taken as an action, the script widget included. Those
  // kept have a bare /Dest or a file, or are the movie, whose /A is not read as an action.
  for (const int dropped : {1, 2, 4, 5, 9}) EXPECT_EQ(list->Get(dropped), nullptr) << dropped;
  for (const int kept : {0, 3, 6, 7, 8}) EXPECT_NE(list->Get(kept), nullptr) << kept;
}

TEST_F(AnnotationTest, RectanglesOnARotatedPage) {
  PdfAnnot* annot = List(0)->Get(0);  // /Rect [110 60 10 20], NoRotate, page turned by 90
  double rect[4];
  ASSERT_EQ(annot->GetRect(rect), 1);
  EXPECT_EQ(std::vector<double>(rect, rect + 4), (std::vector<double>{10, 20, 110, 60}));
  ASSERT_EQ(annot->GetDisplayRect(rect), 1);
  EXPECT_EQ(std::vector<double>(rect, rect + 4), (std::vector<double>{10, 20, 110, 60}));  // NoRotate keeps it
  double m[6];
  ASSERT_EQ(annot->GetNoRotateMatrix(m, rect), 1);
  // The rectangle is 100 wide and 40 high with its upper left corner at (10,60). A quarter turn
  // about that corner swaps the sides: x runs from 10 to 10 + 40 = 50, y from 60 to 60 + 100 =
  // 160. The matrix below takes (x,y) to (-y,x).
  EXPECT_EQ(std::vector<double>(rect, rect + 4), (std::vector<double>{10, 60, 50, 160}));
  EXPECT_EQ(std::vector<double>(m, m + 6), (std::vector<double>{0, 1, -1, 0, 0, 0}));

  PdfAnnot* plain = List(0)->Get(1);  // [0 0 1 1] on the page 600 wide, 800 high, turned by 90
  ASSERT_EQ(plain->GetDisplayRect(rect), 1);
  // Turned clockwise, the page shows 800 wide and 600 high, and a point (x,y) moves to (y, 600 -
  // x). The unit square at the origin thus ends up in the top left corner, with y from 599 to 600.
  const double turned[4] = {0, 599, 1, 600};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(rect[i], turned[i], 1e-6) << i;
  // Without the NoRotate flag there is no matrix to report, and the result is 0.
  EXPECT_EQ(plain->GetNoRotateMatrix(m, rect), 0);
}

TEST_F(AnnotationTest, DestinationsResolveWithoutADocumentOnlyByNumber) {
  PdfItem* dest = PdfItem_ParseText(doc_, "[2 /FitV 33]");
  PdfDestination d;
  // The return value is the view, or 0 when the destination cannot be resolved. A page given by
  // number needs no document, whereas the name /chap below has to be looked up in the catalog.
  EXPECT_EQ(PdfDest_Resolve(dest, nullptr, &d), kDestFitV);
  EXPECT_EQ(d.page, 2);
  EXPECT_EQ(d.rect[0], 33);
  dest->Release();
  PdfItem* named = PdfItem_ParseText(doc_, "/chap");
  EXPECT_EQ(PdfDest_Resolve(named, nullptr, &d), 0);
  EXPECT_EQ(PdfDest_Resolve(named, doc_, &d), kDestFit);
  named->Release();
  PdfItem* unknown = PdfItem_ParseText(doc_, "[0 /Zoom 3]");
  EXPECT_EQ(PdfDest_Resolve(unknown, doc_, &d), 0);
  // The page is filled in even though the view is unknown: resolving /chap had left 1 here, so the
  // 0 comes from this destination.
  EXPECT_EQ(d.page, 0);
  unknown->Release();
}

TEST_F(AnnotationTest, TheDocumentInterfaceHandsOutTheSameLists) {
  // This opens the fixture's file a second time, independently of doc_, so its lists are compared
  // only with each other.
  Pdf* pdf = Pdf::Open(folder_.Native("test.pdf").c_str());
  ASSERT_NE(pdf, nullptr);
  PdfAnnots* list = pdf->GetPageAnnots(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(pdf->GetPageAnnots(1), list);
  EXPECT_EQ(list->Count(), 2);
  // Pages count from 0, so 2 is one past the last page and gives null rather than an empty list.
  EXPECT_EQ(pdf->GetPageAnnots(2), nullptr);
  EXPECT_EQ(pdf->GetOutlines(), nullptr);
  ASSERT_NE(pdf->GetAttachments(), nullptr);
  // The single attachment is the one entry of the /EmbeddedFiles tree. The file annotation on page
  // 0 refers to the same file and does not add another.
  EXPECT_EQ(pdf->GetAttachments()->Count(), 1);
  pdf->Close();
}

}  // namespace
