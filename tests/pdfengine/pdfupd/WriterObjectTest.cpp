// The writer object: drawing calls become the content text of pages (read back by pikepdf),
// the page box follows what is drawn, the writer stack and the recorded colours fail as they
// must, and images, shadings and forms are the objects qpdf and pdfimages expect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/WriterObjectFixture.h"

namespace {

using namespace pdfengine;
using pdftest::WriterObjectTest;
using testsupport::CommandOutput;

TEST_F(WriterObjectTest, DrawingBecomesContentText) {
  // In the first circle case the control points lie 0.5523 of the radius from the axis points: for
  // radius 10 around (100, 100) that is 5.523, hence 105.523 and 94.477.
  const struct {
    std::function<void(PdfRW*)> draw;
    const char* expected;  // the page's whole content
  } kCases[] = {
      {[](PdfRW* w) { w->SetDash(0, 0); }, "[]0 d\n"},
      {[](PdfRW* w) { w->SetDash(3, 3); }, "[3 ]0 d\n"},
      {[](PdfRW* w) { w->SetDash(3, 1); }, "[3 1 ]0 d\n"},
      {[](PdfRW* w) {
         // The even-odd switch writes nothing itself; it decides whether the next Fill comes out
         // as f* or f, so one rectangle gives both operators.
         w->SetEvenOdd(1);
         w->Rectangle(0, 0, 612, 792);
         w->Fill();
         w->SetEvenOdd(0);
         w->Fill();
       },
       "0 0 612 792 re\nf*\nf\n"},
      {[](PdfRW* w) {
         // Operators come out in call order between q and Q, and the translation by (100, 0) ends
         // up as the last two operands of cm.
         w->GSave();
         w->SetStrokeRGB(1, 0.5, 0.25);
         w->Translate(100, 0);
         w->GRestore();
       },
       "q\n1 0.5 0.25 RG\n1 0 0 1 100 0 cm\nQ\n"},
      {[](PdfRW* w) { w->Circle(100, 100, 10); },
       "110 100 m\n"
       "110 105.523 105.523 110 100 110 c\n"
       "94.477 110 90 105.523 90 100 c\n"
       "90 94.477 94.477 90 100 90 c\n"
       "105.523 90 110 94.477 110 100 c\n"
       "h\n"},
      {[](PdfRW* w) {
         // A closed circle leaves the current point at its start, here (1, 0), so the relative
         // line by (0, 5) must be written as the absolute "1 5 l".
         w->Circle(0, 0, 1);
         w->RLineTo(0, 5);
       },
       nullptr},  // checked below: the line starts from (cx + r, cy)
  };
  // One page for each case, in table order, so that page i can be compared with case i.
  for (const auto& c : kCases) {
    writer_->AddPage(612, 792);
    c.draw(writer_);
    writer_->ClosePage();
  }
  Finish();
  const std::vector<std::string> pages = Contents();
  // The size has to be asserted, not merely expected, since the loop indexes both lists together
  // and pages.back() needs at least one page.
  ASSERT_EQ(pages.size(), std::size(kCases));
  for (size_t i = 0; i < pages.size(); ++i) {
    if (kCases[i].expected) {
      EXPECT_EQ(pages[i], kCases[i].expected) << "page " << i;
    }
  }
  EXPECT_NE(pages.back().find("h\n1 5 l\n"), std::string::npos) << pages.back();
}

TEST_F(WriterObjectTest, ArcsAreQuarterTurnsAtMost) {
  // A curve covers at most 90 degrees: 91 degrees need two and 360 need four. Going the negative
  // way from 0 to 90 sweeps 270 degrees, which makes three.
  const struct {
    double start, end;
    bool negative, afterMove;
    int curves;
    const char* first;  // the operator that reaches the arc's start
  } kCases[] = {
      {0, 90, false, false, 1, " m\n"},   {0, 91, false, false, 2, " m\n"}, {0, 360, false, false, 4, " m\n"},
      {0, 90, true, false, 3, " m\n"},    {0, 90, false, true, 1, " l\n"},
  };
  for (const auto& c : kCases) {
    writer_->AddPage(612, 792);
    // With a current point already set, the arc is joined to it by a line instead of starting a
    // new subpath with m.
    if (c.afterMove) writer_->MoveTo(0, 0);
    if (c.negative) writer_->ArcNegative(300, 300, 50, c.start, c.end);
    else writer_->Arc(300, 300, 50, c.start, c.end);
    writer_->ClosePage();
  }
  Finish();
  const std::vector<std::string> pages = Contents();
  ASSERT_EQ(pages.size(), std::size(kCases));
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Count(pages[i], " c\n"), kCases[i].curves) << pages[i];
    // All cases start at angle 0, which for centre (300, 300) and radius 50 is the point (350,
    // 300).
    EXPECT_NE(pages[i].find(std::string("350 300") + kCases[i].first), std::string::npos) << pages[i];
  }
  // Clockwise from 0 to 90 - 360 degrees: the first quarter goes down to (300, 250).
  EXPECT_NE(pages[3].find("300 250 c\n"), std::string::npos) << pages[3];
}

TEST_F(WriterObjectTest, PageBoxFollowsWhatIsDrawn) {
  writer_->AddPage(612, 792);
  // Before anything is drawn the box is inverted, with its low corner above its high corner, which
  // tells an empty page from a box of zero size.
  const RectRecord empty = writer_->PageBox();
  EXPECT_GT(empty.x0, empty.x1);
  EXPECT_GT(empty.y0, empty.y1);
  writer_->SetLineWidth(2);
  writer_->MoveTo(10, 20);
  writer_->LineTo(110, 70);
  const RectRecord box = writer_->PageBox();
  // Half the line width of 2 is added on each side of the path from (10, 20) to (110, 70), giving
  // 9, 19, 111 and 71.
  EXPECT_DOUBLE_EQ(box.x0, 9);
  EXPECT_DOUBLE_EQ(box.y0, 19);
  EXPECT_DOUBLE_EQ(box.x1, 111);
  EXPECT_DOUBLE_EQ(box.y1, 71);
  writer_->ClosePage();
  Finish();
}

TEST_F(WriterObjectTest, BrokenPreconditionsStopWithTheirMessage) {
  const struct {
    std::function<void(PdfRW*)> call;
    const char* fatal;
  } kCases[] = {
      {[](PdfRW* w) { w->Rectangle(0, 0, 1, 1); }, "no page open"},
      {[](PdfRW* w) { w->SetPageSize(10, 10); }, "assert: self->page"},
      {[](PdfRW* w) { w->EndPattern(); }, "assert: self->pattern"},
      {[](PdfRW* w) { w->EndFormDefault(); }, "assert: self->form"},
      {[](PdfRW* w) { w->AddMeshTriangle(nullptr, nullptr); }, "assert: pattern"},
      {[](PdfRW* w) { w->EndMeshShading(); }, "assert: pattern"},
      {[](PdfRW* w) { w->NewAxialShading(2, 0, 0, nullptr, 0, 1, 1, nullptr, 0); }, "invalid colorspace"},
      {[](PdfRW* w) {
         w->AddPage(100, 100);
         // The form is still open for writing when it is drawn, so it would contain itself.
         PdfStream* form = w->BeginForm(10, 10);
         w->DrawForm(form, {{0, 0}, {1, 0}, {0, 1}});
       },
       "assert: self->form != (PdfStreamPtr)dict"},
  };
  for (const auto& c : kCases) {
    // Each case gets a new writer, so a page or form left open by one failing call can't satisfy
    // the precondition that the next case wants broken.
    PdfRW* writer = PdfRW::Create(folder_.Native("broken.pdf").c_str(), 0);
    EXPECT_EQ(FatalOf([&] { c.call(writer); }), c.fatal);
    writer->Release();
  }
  // A bad page number is raised as an exception with a name, unlike the fatal messages above. The
  // same writer can still be finished afterwards, with no page added.
  EXPECT_EQ(Raised([&] { writer_->OpenPage(0); }), "RangeCheck");
  Finish();
}

TEST_F(WriterObjectTest, WriterStackAndColoursFailAsTheyMust) {
  writer_->AddPage(612, 792);
  // ClosePage closes a page only when its writer is the sole one on the stack; with two pages open
  // it raises an error.
  writer_->AddPage(612, 792);  // the first page's writer stays below
  EXPECT_EQ(Raised([&] { writer_->ClosePage(); }), "SyntaxError");
  // The two open pages can't be finished here, so the test starts again on the same path. TearDown
  // releases the new writer.
  writer_->Release();
  writer_ = PdfRW::Create(path_.c_str(), 0);
  writer_->AddPage(612, 792);
  // The page holds the first place on the stack, so kMaxWriters - 1 forms fill it and the next
  // BeginForm must fail.
  for (int depth = 1; depth < PdfRW::kMaxWriters; ++depth) writer_->BeginForm(10, 10);
  EXPECT_EQ(Raised([&] { writer_->BeginForm(10, 10); }), "RangeCheck");
  // Ends as many forms as were begun, which brings the page's own writer back to the top for the
  // calls below.
  for (int depth = 1; depth < PdfRW::kMaxWriters; ++depth) writer_->EndFormDefault();
  PdfStream* stencil = writer_->BeginStencilPattern(8, 8, 8, 8);
  writer_->Rectangle(0, 0, 4, 4);
  writer_->Fill();
  writer_->EndPattern();
  // A stencil pattern carries shape but no colour, so a fill colour has to be set before the
  // pattern can be selected.
  writer_->SetFillRGB(1, 0, 0);
  writer_->SetFillPattern(stencil);
  writer_->GSave();
  // The gray belongs to the saved state alone. After GRestore it no longer counts as a set colour,
  // and selecting the stencil again is refused.
  writer_->SetFillGray(0.5);
  writer_->GRestore();
  EXPECT_EQ(FatalOf([&] { writer_->SetFillPattern(stencil); }), "stencil pattern requires set color space");
  writer_->ClosePage();
  EXPECT_EQ(FatalOf([&] { writer_->ClosePage(); }), "assert: self->page");
  Finish();
  // The pattern's colour space names the space its colour is given in, RGB here, and the refused
  // second selection leaves just the one pattern in the resources.
  EXPECT_EQ(pdftest::Pikepdf(path_, "r = pdf.pages[0].Resources\n"
                                    "print([[str(x) for x in v] for k, v in r.ColorSpace.items()], len(r.Pattern.keys()))"),
            "[['/Pattern', '/DeviceRGB']] 1\n");
}

}  // namespace

namespace {

// Writes a row pattern into an image of the given bytes per row and rows.
void FillImage(PdfRW* w, PdfStream* image, int32_t rowBytes, int32_t rows) {
  FFs* data = w->OpenImageData(image);
  std::string row(static_cast<size_t>(rowBytes), '\0');
  for (int32_t y = 0; y < rows; ++y) {
    // The sum is cut to a byte, so x = 40 in row 2 gives 286 & 0xFF = 30. Rows differ from each
    // other by 3 for each step down.
    for (int32_t x = 0; x < rowBytes; ++x) row[static_cast<size_t>(x)] = static_cast<char>((x * 7 + y * 3) & 0xFF);
    data->Write(row.data(), rowBytes);
  }
  // The stream goes back to the writer that opened it instead of being released here.
  w->CloseImageData(data);
}

TEST_F(WriterObjectTest, ImagesTakeTheirFilterAndColourSpace) {
  writer_->AddPage(612, 792);
  const PdfRWQuad where{{0, 0}, {100, 0}, {0, 100}};
  // These two images differ by one row and lie on either side of the point where the writer
  // changes filter: 32 by 64 becomes JPEG, 32 by 63 stays with Flate. A row is 32 * 3 = 96 bytes.
  PdfStream* large = writer_->NewImage(PdfRW::kRGB24, 32, 64);
  FillImage(writer_, large, 96, 64);
  PdfStream* small = writer_->NewImage(PdfRW::kRGB24, 32, 63);
  FillImage(writer_, small, 96, 63);
  uint8_t palette[256 * 3];
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i);
  // The full palette of 256 * 3 = 768 bytes is stored as a stream of its own, while the 48 bytes
  // of the 4-bit image below fit in a string.
  PdfStream* indexed8 = writer_->NewIndexedImage(16, 16, 8, 3, palette, 768);
  FillImage(writer_, indexed8, 16, 16);
  // Two pixels share a byte at 4 bits, so a row of 16 takes 8 bytes, and the palette needs 16 * 3
  // = 48.
  PdfStream* indexed4 = writer_->NewIndexedImage(16, 16, 4, 3, palette, 48);
  FillImage(writer_, indexed4, 8, 16);
  // Samples from 10 to 20 are to be transparent. This image has more pixels than the JPEG one
  // above yet must stay lossless, as JPEG could move samples into or out of that range.
  const int32_t low[1] = {10}, high[1] = {20};
  PdfStream* keyed = writer_->NewColorKeyImage(PdfRW::kGray8, 64, 64, low, high);
  FillImage(writer_, keyed, 64, 64);
  PdfStream* mask = writer_->NewImageMask(16, 16);
  FillImage(writer_, mask, 2, 16);
  // The 16-bit image is not drawn, so it is missing from the page's resources and from the listing
  // below; it serves as a mask to be refused.
  PdfStream* deep = writer_->NewImage(PdfRW::kGray16, 2, 2);
  FillImage(writer_, deep, 4, 2);
  for (PdfStream* image : {large, small, indexed8, indexed4, keyed, mask}) writer_->DrawXObject(image, where);
  const std::string jpeg = folder_.Native("red.jpg");
  int32_t width = 0, height = 0;
  // Without ImageMagick's convert, width stays 0 and the checks on the photo are left out.
  if (std::system(("convert -size 16x8 xc:red '" + jpeg + "' 2>/dev/null").c_str()) == 0) {
    PdfStream* photo = writer_->NewJpegImage(jpeg.c_str(), &width, &height);
    ASSERT_NE(photo, nullptr);
    writer_->DrawXObject(photo, where);
  }
  // The refused call gets the same width and height variables, so the later check for 16 by 8 also
  // needs it to leave them alone.
  EXPECT_EQ(writer_->NewJpegImage(path_.c_str(), &width, &height), nullptr) << "a file that is no JPEG";
  // Most of these break one limit while the rest fits: 3 bits would need 8 * 3 = 24 palette bytes,
  // which are given, and 47 is one byte short for 4 bits.
  const struct {
    std::function<void()> call;
  } kRefused[] = {
      {[&] { writer_->NewImage(7, 4, 4); }},
      {[&] { writer_->NewIndexedImage(4, 4, 8, 1, palette, 256); }},
      {[&] { writer_->NewIndexedImage(4, 4, 3, 3, palette, 24); }},
      {[&] { writer_->NewIndexedImage(4, 4, 4, 3, palette, 47); }},
      {[&] { writer_->NewMaskedImage(PdfRW::kRGB24, 4, 4, deep); }},
      {[&] { writer_->NewColorKeyImage(PdfRW::kGray16, 4, 4, low, high); }},
  };
  for (size_t i = 0; i < std::size(kRefused); ++i) EXPECT_EQ(Raised(kRefused[i].call), "SyntaxError") << i;
  writer_->ClosePage();
  Finish();
  // Sorting by object number lists the images in the order they were made, which is the order of
  // the expected lines.
  EXPECT_EQ(pdftest::Pikepdf(path_, "for n, x in sorted(pdf.pages[0].Resources.XObject.items(), key=lambda i: i[1].objgen):\n"
                                    "  cs = x.get('/ColorSpace')\n"
                                    "  look = ('Stream' if isinstance(cs[3], pikepdf.Stream) else 'String') if isinstance(cs, pikepdf.Array) else ''\n"
                                    "  print(x.get('/Filter'), look, list(x.get('/Mask', [])), x.get('/ImageMask', False))"),
            "/DCTDecode  [] False\n/FlateDecode  [] False\n/FlateDecode Stream [] False\n/FlateDecode String [] False\n"
            "/FlateDecode  [10, 20] False\n/CCITTFaxDecode  [] True\n" +
                std::string(width ? "/DCTDecode  [] False\n" : ""));
  if (width) {
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
  }
  // The first two lines of the pdfimages list are headings, and column 9 is the encoding; Flate
  // data shows there as "image".
  EXPECT_EQ(CommandOutput("pdfimages -list '" + path_ + "' | awk 'NR > 2 { print $9 }' | head -2 | tr '\\n' ' '"),
            "jpeg image ");
}

TEST_F(WriterObjectTest, MeshTrianglesContinueTheirStrip) {
  writer_->AddPage(612, 792);
  PdfDictionary* mesh = writer_->BeginMeshShading({0, 0, 100, 100}, 1);
  const double black[1] = {0}, white[1] = {1}, gray[1] = {0.5};
  const PointRecord first[3] = {{0, 0}, {100, 0}, {0, 100}};
  const PointRecord second[3] = {{0, 100}, {100, 100}, {100, 0}};  // holds the previous C and B
  const PointRecord apart[3] = {{50, 50}, {60, 50}, {50, 60}};
  const double* colours[3] = {black, white, gray};
  // Shared corners keep their colours, gray at (0, 100) and white at (100, 0), so the one new
  // vertex is (100, 100) in black.
  const double* secondColours[3] = {gray, black, white};
  writer_->AddMeshTriangle(first, colours);
  writer_->AddMeshTriangle(second, secondColours);
  // This triangle has no corner in common with the one before, so it starts a new strip with three
  // vertices of flag 0.
  writer_->AddMeshTriangle(apart, colours);
  writer_->EndMeshShading();
  writer_->PaintShading(mesh);
  PdfStream* form = writer_->BeginForm(100, 50);
  writer_->EndFormDefault();
  // The corners span 200 by 100 for a form of 100 by 50, which gives a scale of 2 both ways and an
  // origin at (10, 10).
  writer_->DrawForm(form, {{10, 10}, {210, 10}, {10, 110}});
  writer_->ClosePage();
  Finish();
  // Flags: three vertices of 0, one of 1, three of 0; each vertex is 1 + 2 + 2 + 1 bytes.
  EXPECT_EQ(pdftest::Pikepdf(path_, "s = list(pdf.pages[0].Resources.Shading.items())[0][1]\n"
                                    "d = s.read_bytes()\n"
                                    "print(len(d), [d[i] for i in range(0, len(d), 6)], list(d[18:24]))"),
            "42 [0, 0, 0, 1, 0, 0, 0] [1, 255, 255, 255, 255, 0]\n");
  EXPECT_NE(Contents().at(0).find("q\n2 0 0 2 10 10 cm\n"), std::string::npos) << Contents().at(0);
}

}  // namespace
