// Annotations, links, destinations, notes with pop-ups, push buttons, outline items and number
// trees written into a document being written: the file passes qpdf's check, qpdf, mutool and
// pikepdf read back what was written, and a translucent highlight with its generated appearance
// renders through pdftoppm as light yellow.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/pdfdoc/CairoPdf.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfnumtree.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfcopy.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "support/CommandOutput.h"
#include "support/ImageCompare.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// Asks the shell through command -v and discards its output, so only the exit status counts. The
// name goes into the command line unquoted and has to be a plain command name.
bool Has(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

class AnnotationWriterTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The skip returns from SetUp at once, leaving source_ and doc_ null.
    if (!Has("qpdf")) GTEST_SKIP() << "qpdf is not installed";
    ASSERT_TRUE(pdftest::WriteCairoPdf(folder_.Native("cairo.pdf"), 3));
    source_ = PdfDoc::Open(&PdfDoc::gClass, nullptr, folder_.Native("cairo.pdf").c_str());
    ASSERT_NE(source_, nullptr);
    doc_ = PdfUpd::Create(folder_.Native("out.pdf").c_str(), 0x106);
    PdfCopy_Document(source_, doc_, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped or failed, so either pointer may be null here. The
    // base fixture goes last, after both documents have been given up.
    gco_Release(doc_);
    gco_Release(source_);
    EngineFixture::TearDown();
  }
  // Finishes the document and answers what the command prints about it.
  std::string Finish() {
    // What comes back is the path of the finished file, ready to be put into a command line.
    EXPECT_TRUE(doc_->Finish());
    return folder_.Native("out.pdf");
  }
  // A python3 program run with pikepdf over the written file.
  std::string Pikepdf(const std::string& program) {
    // The program sits inside a double-quoted shell argument, so it must not contain double
    // quotes, dollar signs or backticks; Python's single quotes are fine. Error output is merged
    // in, so a traceback shows up in the result and makes a comparison fail visibly.
    return CommandOutput("/usr/bin/python3 -c \"import pikepdf,sys\npdf = pikepdf.open(sys.argv[1])\n" + program +
                         "\" '" + folder_.Native("out.pdf") + "' 2>&1");
  }

  testsupport::ScratchFolder folder_;
  PdfDoc* source_ = nullptr;
  PdfUpd* doc_ = nullptr;
};

TEST_F(AnnotationWriterTest, LinksNotesButtonsAndDestinations) {
  const double linkRect[4] = {10, 10, 100, 40};
  PdfDictionary* uri = PdfAnnot_NewUriLink(doc_, 0, linkRect, "https://example.com/writer");
  const double goRect[4] = {110, 10, 200, 40};
  PdfDictionary* go = PdfAnnot_New(doc_, 0, kAnnotLink, goRect, nullptr, nullptr);
  // The -1 values leave a coordinate open: the destination reads back as /XYZ None 150.0 None.
  const double xyz[3] = {-1, 150, -1};
  go->Put("/Dest", PdfAnnot_NewDest(doc_, 2, kDestXYZ, xyz));
  // A dashed border is stored as a /BS dictionary with style /D, width 2 and the dash pattern 3 2.
  // The solid border of width 0 further down becomes a plain /Border of three zeros instead.
  PdfAnnot_SetBorder(go, kBorderDashed, 2);
  PdfAnnot_AddNamedDest(doc_, "target", PdfAnnot_NewDest(doc_, 1, kDestFitR, (const double[]){0, 10, 20, 30}));
  const double namedRect[4] = {210, 10, 290, 40};
  PdfDictionary* named = PdfAnnot_New(doc_, 1, kAnnotLink, namedRect, nullptr, nullptr);
  // The link holds just the name. Its page and /FitR view are found through the catalog's /Dests,
  // where AddNamedDest put them.
  named->PutName("/Dest", "/target");
  PdfAnnot_SetBorder(named, kBorderSolid, 0);
  const double red[3] = {1, 0, 0};
  const double noteRect[4] = {20, 150, 40, 170}, popupRect[4] = {50, 100, 250, 180};
  // One call makes two annotations, the /Text note and its /Popup, which points back through
  // /Parent. The strings become /T, /Subj and /Contents in that order, and the final 1 makes the
  // pop-up open.
  PdfDictionary* note = PdfAnnot_NewTextNote(doc_, 1, red, noteRect, popupRect, "Reviewer", "Check", "Please look", 1);
  const double buttonRect[4] = {20, 20, 120, 50};
  // The first string is the field's name /T and the second its tooltip /TU. The field reads back
  // as /Btn with flag 65536, which is 1 << 16, the push button bit of the PDF standard.
  PdfDictionary* button = PdfAnnot_NewButtonField(doc_, 2, buttonRect, "Go", "Press to go");
  const std::string path = Finish();

  // On failure the check is run again, this time to put its output into the message.
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0) << CommandOutput("qpdf --check '" + path + "'");
  // An empty program prints nothing if pikepdf can be imported and opens the file. Anything else,
  // such as a missing module, leaves text here and the read-back checks are left out.
  if (Pikepdf("").empty()) {
    // Walks the annotations in page order, so the order of creation on each page is checked too. A
    // link without /A prints an empty address, hence the two spaces. The 4 in /F is the print
    // flag.
    EXPECT_EQ(Pikepdf("for i, p in enumerate(pdf.pages):\n"
                      "  for a in p.get('/Annots', []):\n"
                      "    print(i, a.Subtype, [float(x) for x in a.Rect], a.get('/A', {}).get('/URI', ''), a.get('/F'))"),
              "0 /Link [10.0, 10.0, 100.0, 40.0] https://example.com/writer 4\n"
              "0 /Link [110.0, 10.0, 200.0, 40.0]  4\n"
              "1 /Link [210.0, 10.0, 290.0, 40.0]  4\n"
              "1 /Text [20.0, 150.0, 40.0, 170.0]  4\n"
              "1 /Popup [50.0, 100.0, 250.0, 180.0]  4\n"
              "2 /Widget [20.0, 20.0, 120.0, 50.0]  4\n");
    // Pages are recognised by object number and generation: idx turns a destination's page object
    // back into its position in the document.
    EXPECT_EQ(Pikepdf("idx = lambda o: [p.obj.objgen for p in pdf.pages].index(o.objgen)\n"
                      "a = pdf.pages[0].Annots[1]\n"
                      "print(idx(a.Dest[0]), a.Dest[1], a.Dest[2], float(a.Dest[3]), a.Dest[4], a.BS.S, a.BS.W, list(a.BS.D))\n"
                      "n = pdf.pages[1].Annots[0]\n"
                      "print(n.Dest, list(n.Border), idx(pdf.Root.Dests.target[0]), pdf.Root.Dests.target[1])\n"
                      "t = pdf.pages[1].Annots[1]\n"
                      "print(t.Contents, t.T, t.Subj, list(t.C), t.Popup.Open, t.Popup.Parent.objgen == t.objgen, '/M' in t)\n"
                      "b = pdf.pages[2].Annots[0]\n"
                      "print(b.FT, b.Ff, b.T, b.TU, b.H, b.AP.N.read_bytes(), list(b.AP.N.BBox))"),
              "2 /XYZ None 150.0 None /D 2 [3, 2]\n"
              "/target [0, 0, 0] 1 /FitR\n"
              "Please look Reviewer Check [1, 0, 0] True True True\n"
              "/Btn 65536 Go Press to go /N b'% mt\\n' [20, 20, 120, 50]\n");
  }
  for (PdfDictionary* d : {uri, go, named, note, button}) d->Release();
}

TEST_F(AnnotationWriterTest, OutlineItemsAtLevels) {
  PdfOutline* outline = PdfOutline::GetOrCreate(doc_);
  // The level is a step from the item before, not a depth: 1 goes one down, 0 stays, -1 goes one
  // up. Starting above the top level, the steps 1, 1, 1, -1, -1, 0, 1 lead to the depths 1, 2, 3,
  // 2, 1, 1, 2.
  const struct {
    const char* title;
    int open;
    int level;
    int32_t page;
  } kItems[] = {{"One", 1, 1, 0}, {"One.A", 0, 1, 1}, {"One.A.i", 0, 1, 2}, {"One.B", 0, -1, 1}, {"Two", 1, -1, 2},
                {"Three", 0, 0, 0}, {"Three.A", 0, 1, 1}};
  // The returned item is released straight away; the outline keeps it.
  for (const auto& item : kItems) outline->AddAtLevel(item.title, item.open, item.level, item.page, 100)->Release();
  const std::string path = Finish();
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);
  if (Has("mutool")) {
    // The first column shows the state: - for an open item with children, + for a closed one, |
    // for an item without children.
    EXPECT_EQ(CommandOutput("mutool show '" + path + "' outline"),
              "-\t\"One\"\t#page=1&zoom=nan,nan,100\n"
              "+\t\t\"One.A\"\t#page=2&zoom=nan,nan,100\n"
              "|\t\t\t\"One.A.i\"\t#page=3&zoom=nan,nan,100\n"
              "|\t\t\"One.B\"\t#page=2&zoom=nan,nan,100\n"
              "|\t\"Two\"\t#page=3&zoom=nan,nan,100\n"
              "+\t\"Three\"\t#page=1&zoom=nan,nan,100\n"
              "|\t\t\"Three.A\"\t#page=2&zoom=nan,nan,100\n");
  }
  // The open argument only shows on items with children: One.A and Three print False, while One.B,
  // also added with 0, prints True as a leaf.
  const std::string counts = CommandOutput("qpdf --json --json-key=outlines '" + path + "' | /usr/bin/python3 -c \"" +
                                           "import json,sys\n"
                                           "def walk(items, depth):\n"
                                           "  for i in items:\n"
                                           "    print(depth, i['title'], i['open'], i['destpageposfrom1'])\n"
                                           "    walk(i['kids'], depth + 1)\n"
                                           "walk(json.load(sys.stdin)['outlines'], 0)\"");
  EXPECT_EQ(counts,
            "0 One True 1\n1 One.A False 2\n2 One.A.i True 3\n1 One.B True 2\n0 Two True 3\n0 Three False 1\n"
            "1 Three.A True 2\n");
  if (Pikepdf("").empty()) {
    // An open item counts its visible descendants, a closed one gives a negative number. One,
    // One.A, One.B, Two and Three are visible, which makes 5; One has 2 below it; One.A is closed
    // over a single item, so -1.
    EXPECT_EQ(Pikepdf("o = pdf.Root.Outlines\nprint(o.Count, o.First.Count, o.First.First.Count)"), "5 2 -1\n");
  }
}

TEST_F(AnnotationWriterTest, NumberTreeSplitsReadBackThroughPikepdf) {
  PdfNumberTree* tree = PdfNumberTree::Create(doc_);
  // Even keys go in rising, then the odd ones falling from 2999, so the second loop has to insert
  // between existing keys rather than append. Together they cover 0 to 2999 without a gap.
  for (int k = 0; k < 3000; k += 2) tree->Insert(k, PdfInteger::New(doc_, k * 10));
  for (int k = 2999; k > 0; k -= 2) tree->Insert(k, PdfInteger::New(doc_, k * 10));
  // The root is fetched after the last insert, when the tree has its final shape.
  doc_->GetRoot()->Put("/Ordinals", tree->GetRoot());
  const std::string path = Finish();
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);
  if (Pikepdf("").empty()) {
    // More than one entry in /Kids shows that the keys were spread over several nodes; a single
    // flat node would not test the splitting.
    EXPECT_EQ(Pikepdf("t = pikepdf.NumberTree(pdf.Root.Ordinals)\n"
                      "items = dict(t.items())\n"
                      "print(len(items), all(int(items[k]) == k * 10 for k in range(3000)), len(pdf.Root.Ordinals.Kids) > 1)"),
              "3000 True True\n");
  }
}

TEST_F(AnnotationWriterTest, FreeTextWithItsAppearance) {
  PdfFreeTextSpec plain;
  const double rect[4] = {20, 100, 220, 160};
  std::copy(rect, rect + 4, plain.rect);
  plain.contents = "Hello free text";
  plain.name = "ft1";
  plain.borderWidth = 2;
  plain.title = "Me";
  plain.fontSize = 12;
  plain.textColour[2] = 0.5;
  PdfAnnot_AddFreeText(doc_, 0, &plain)->Release();
  // A copy of the first specification, so whatever is not set again below, such as the rectangle,
  // text and border width, is the same in both annotations.
  PdfFreeTextSpec styled = plain;
  styled.name = "ft2";
  styled.opacity = 0.5;
  styled.justification = 2;
  // Leaves out /Border although the width is still 2: the second line of the expected output has
  // an empty list where the first has 0 0 2.
  styled.borderOff2 = 1;
  styled.colour[0] = 0.9;
  styled.subject = "Remark";
  styled.fontName = "Times-Roman";
  PdfAnnot_AddFreeText(doc_, 0, &styled)->Release();
  const std::string path = Finish();
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0) << CommandOutput("qpdf --check '" + path + "'");
  if (Pikepdf("").empty()) {
    // The ninth word of /DA is the font's resource name, followed by size and Tf. It is looked up
    // in the annotation's own /DR to reach the base font. Opacity and justification print None for
    // the plain text, because their keys are written only when set.
    EXPECT_EQ(Pikepdf("for a in pdf.pages[0].Annots:\n"
                      "  ap = a.AP.N.read_bytes().decode()\n"
                      "  font = a.DR.Font[str(a.DA).split()[8]]\n"
                      "  print(a.Subtype, a.NM, a.T, a.get('/CA'), a.get('/Q'), list(a.get('/Border', [])), a.get('/Subj'), str(a.DA).split()[9:],\n"
                      "        font.BaseFont, a.AP.N.Filter, '(Hello free text)  Tj' in ap, '/Tx BMC q' in ap, list(a.AP.N.BBox) == list(a.Rect))"),
              "/FreeText ft1 Me None None [0, 0, 2] None ['12.000000', 'Tf'] /Helvetica /FlateDecode True True True\n"
              "/FreeText ft2 Me 0.5 2 [] Remark ['12.000000', 'Tf'] /Times-Roman /FlateDecode True True True\n");
  }
}

TEST_F(AnnotationWriterTest, TranslucentHighlightRendersLightYellow) {
  if (!Has("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const double rect[4] = {150, 10, 290, 60};
  PdfDictionary* highlight = PdfAnnot_New(doc_, 0, kAnnotHighlight, rect, nullptr, nullptr);
  const double yellow[3] = {1, 1, 0};
  highlight->PutReals("/C", yellow, 3);
  // The corners run top left, top right, bottom left, bottom right. The quad is smaller than the
  // rectangle, which leaves a margin where the page must stay white.
  const double quad[8] = {160, 50, 280, 50, 160, 20, 280, 20};
  highlight->PutReals("/QuadPoints", quad, 8);
  rt_Options::SetBool("PdfHighlightOver", true);
  PdfAnnots* list = PdfAnnots::New(doc_->GetPage(0));
  ASSERT_NE(list, nullptr);
  // The highlight is the only annotation this test puts on page 0, so it has index 0.
  PdfAnnot* annot = list->Get(0);
  ASSERT_NE(annot, nullptr);
  bool generated = false;
  // The annotation has no /AP yet, so its appearance has to be generated, and the flag reports
  // that.
  PdfStream* made = annot->GetAppearance(&generated);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(generated);
  // The generated form goes into the file as the annotation's normal appearance.
  PdfDeferredStream* form = PdfDeferredStream::New(doc_);
  // The values belong to the generated stream and are imported into the document being written.
  // The stream data is not taken over with its /Length or /Filter: the content is copied
  // separately through the form's own writer.
  for (const char* key : {"/Type", "/Subtype", "/BBox", "/Resources"}) form->Put(key, doc_->Import(made->Get(key)));
  FFs* in = made->OpenRead();
  FFs* out = form->OpenWrite();
  in->CopyTo(out);
  in->Release();
  out->Release();
  made->Release();
  PdfDictionary* ap = PdfDictionary::New(doc_);
  ap->Put("/N", form);
  highlight->Put("/AP", ap);
  form->Release();
  highlight->Release();
  const std::string path = Finish();
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()), 0);
  // At 72 dots per inch one pixel is one point, so the coordinates used for the annotation can be
  // used on the image.
  ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -png '" + path + "' '" + folder_.Native("page") + "'").c_str()), 0);
  cairo_surface_t* page = testsupport::ReadPng(folder_.Native("page-1.png"));
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(page);
  const int stride = cairo_image_surface_get_stride(page);
  // PDF counts y from the bottom and the image counts rows from the top, hence the flip. Each
  // pixel is a 32-bit word in the machine's byte order with red, green and blue in the lower three
  // bytes.
  auto pixel = [&](int x, int yFromBottom) {
    const int y = cairo_image_surface_get_height(page) - 1 - yFromBottom;
    const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
    return std::vector<int>{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                            static_cast<int>(argb & 0xFF)};
  };
  // The middle of the quad: x lies halfway between 160 and 280, y halfway between 20 and 50.
  const std::vector<int> inside = pixel(220, 35);
  EXPECT_NEAR(inside[0], 255, 2);
  EXPECT_NEAR(inside[1], 255, 2);
  // Yellow has no blue, so what is left comes from the white page: 153 / 255 is 0.6, meaning the
  // highlight covers with an opacity of 0.4.
  EXPECT_NEAR(inside[2], 153, 3);
  EXPECT_EQ(pixel(155, 55), (std::vector<int>{255, 255, 255}));  // inside the rectangle, outside the quad
  cairo_surface_destroy(page);
}

}  // namespace
