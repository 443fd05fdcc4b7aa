// Pages drawn through the interpreter, PDiGfx and the device base onto a recording sink: a page
// ghostscript writes reaches it as its fill, its stroke and its text with the font's widths; clips
// follow the paint they come with; v and y take the implied control points; marked content
// nested beyond what is kept stays balanced; a restore brings back the outer state's font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// What reaches the sink, in device space (the page's own: no scale, no flip).
class RecordingSink : public GfxSink {
  GCO_CLASS(RecordingSink)

 public:
  // Generic::New hands back a base pointer. The cast holds because the object was made from this
  // class's own descriptor. The caller owns the reference, and the fixture drops it in TearDown.
  static RecordingSink* New() { return static_cast<RecordingSink*>(Generic::New(Class())); }

  // The answers tell the code above the sink what it may pass on unchanged. With curves accepted,
  // a curve arrives with its control points, which the curve test compares one by one. Any code
  // not listed is answered 0.
  int Query(int code, void* data) override {
    switch (code) {
      case kQueryInitialCTM: {
        // An identity matrix keeps recorded coordinates equal to the numbers in the content
        // stream, so the tests can compare them literally. The caller's buffer must have room for
        // six doubles.
        const double identity[6] = {1, 0, 0, 1, 0, 0};
        std::copy(identity, identity + 6, static_cast<double*>(data));
        return 1;
      }
      case kQueryShowsText:
      case kQueryFillsCurves:
      case kQueryStrokesCurves:
      case kQueryButtCap:
      case kQueryRoundCap:
      case kQuerySquareCap:
      case kQueryMiterJoin:
      case kQueryRoundJoin:
      case kQueryBevelJoin:
      case kQueryAnyCTM:
        return 1;
      case kQueryClipShapes:
        return 2;
      case kQueryMaxDash:
        return 16;
      default:
        return 0;
    }
  }
  // The path is turned into text during the call, so the sink keeps no pointer to it afterwards.
  int FillPath(const Pth* path) override {
    calls.push_back("fill" + Points(path));
    return 1;
  }
  int StrokePath(const Pth* path) override {
    calls.push_back("stroke" + Points(path));
    return 1;
  }
  // Only the number of clips is kept, not their shapes. That is enough to see a clip added (the
  // count rises) or taken off by a restore (the count falls).
  void SetClip(Pth* const*, const int32_t*, int count) override { calls.push_back("clip " + std::to_string(count)); }
  int ShowText(const uint8_t* codes, int count, const double* positions) override {
    // Positions come as x, y pairs, so glyph i has its x at index 2 * i. Text and x grow together,
    // and x[i] stays the start of text[i] even when a string arrives in several calls.
    for (int i = 0; i < count; ++i) {
      text.push_back(static_cast<char>(codes[i]));
      x.push_back(positions[2 * i]);
    }
    calls.push_back("text");
    return 1;
  }
  // A null font is recorded as an empty name, because std::string cannot be built from a null
  // pointer.
  void SetFont(Fnt* font) override { fonts.push_back(font ? font->GetName() : ""); }
  int BeginMarkedContent(GfxMarkedContent*) override { return ++begun; }
  void EndMarkedContent(GfxMarkedContent*) override { ++ended; }

  // Writes each element as " kind:x,y". In the expected strings, kind 0 starts a subpath, 1 is a
  // line, 2 a curve point and 3 a close. %g prints 20.0 as "20" and rounds to six significant
  // digits, which hides tiny arithmetic errors.
  static std::string Points(const Pth* path) {
    std::string out;
    for (int32_t i = 0; i < path->GetCount(); ++i) {
      const PthElement& e = path->At(i);
      char item[48];
      std::snprintf(item, sizeof item, " %d:%g,%g", e.kind, e.x, e.y);
      out += item;
    }
    return out;
  }

  std::vector<std::string> calls;
  std::string text;
  std::vector<double> x;
  std::vector<std::string> fonts;
  int begun = 0;
  int ended = 0;
};

GCO_DEFINE_CLASS(RecordingSink, GfxSink);

class AdapterTest : public testsupport::EngineFixture {
 protected:
  // Releasing here rather than in the tests covers those that a failed ASSERT ends early. The
  // objects go before the base fixture is torn down.
  void TearDown() override {
    gco_Release(sink_);
    gco_Release(pdf_);
    EngineFixture::TearDown();
  }
  // Replaces the document and sink of an earlier call, so the recording holds this file's first
  // page only. Raised gives the name of the error thrown, and an empty string means that none was.
  void DrawFile(const std::string& path) {
    gco_Release(pdf_);
    pdf_ = Pdf::Open(path.c_str());
    ASSERT_NE(pdf_, nullptr) << path;
    gco_Release(sink_);
    sink_ = RecordingSink::New();
    ASSERT_EQ(Raised([&] { pdf_->DrawPage(0, sink_); }), "");
  }
  // Builds a one-page file, 200 by 100, with the page as object 3 and its content as object 4. The
  // resources are pasted in as they are, so they must be a complete PDF dictionary.
  void DrawContent(const std::string& content, const std::string& resources = "<< >>") {
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources " + resources + " /Contents 4 0 R >>";
    f.objects[4] = pdftest::StreamBody("", content);
    testsupport::WriteBytes(folder_.Native("page.pdf"), f.Build());
    DrawFile(folder_.Native("page.pdf"));
  }
  // The sink's calls after the page's own clip.
  std::vector<std::string> Calls() const {
    // Skips the first recorded call whatever it is, so at least one must have been recorded.
    std::vector<std::string> out(sink_->calls.begin() + 1, sink_->calls.end());
    return out;
  }

  Pdf* pdf_ = nullptr;
  RecordingSink* sink_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(AdapterTest, GhostscriptPageReachesTheSinkAsOneFillOneStrokeAndItsText) {
  if (testsupport::CommandOutput("command -v ps2pdf").empty()) GTEST_SKIP() << "ps2pdf (ghostscript) is missing";
  const std::string ps = folder_.Native("page.ps"), path = folder_.Native("gs.pdf");
  // The temporary stream is destroyed at the end of this statement. That closes and flushes the
  // file before ps2pdf reads it.
  std::ofstream(ps) << "%!PS\n<< /PageSize [300 200] >> setpagedevice\n"
                       "1 0 0 setrgbcolor 20 20 100 50 rectfill\n"
                       "0 setgray 2 setlinewidth 20 150 moveto 280 150 lineto stroke\n"
                       "/Helvetica findfont 18 scalefont setfont 140 40 moveto (Hello PDF) show showpage\n";
  ASSERT_EQ(std::system(("ps2pdf -dPDFSETTINGS=/prepress '" + ps + "' '" + path + "'").c_str()), 0);
  DrawFile(path);
  int fills = 0, strokes = 0;
  for (const std::string& c : Calls()) {
    // rfind limited to position 0 is a prefix test, and its result adds 0 or 1: "fill 0:0,0"
    // counts as a fill, "clip 1" does not.
    fills += c.rfind("fill", 0) == 0;
    strokes += c.rfind("stroke", 0) == 0;
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(strokes, 1);
  ASSERT_EQ(sink_->text, "Hello PDF");
  // Each glyph starts where the one before it ends: its width in the page's font, at 18 points.
  PdfDictionary* fontDict = nullptr;
  PdfDoc* doc = pdf_->GetDoc();
  // The object number of the font is up to ghostscript, so the objects are searched for the first
  // dictionary of type /Font. A number may have no item, hence the null checks.
  for (int32_t n = 1; n <= doc->GetLastObjNum() && !fontDict; ++n) {
    PdfItem* item = doc->Get(n);
    PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
    const char* type = dict ? dict->GetName("/Type") : nullptr;
    if (type && std::string(type) == "/Font") fontDict = dict;
  }
  ASSERT_NE(fontDict, nullptr);
  Fnt* font = PdfRes::MakeFont(fontDict);
  ASSERT_NE(font, nullptr);
  for (size_t i = 0; i + 1 < sink_->text.size(); ++i) {
    // Widths are in units of the font size: 0.722 at 18 points moves the next glyph by 12.996. The
    // cast keeps codes above 127 from turning negative where char is signed.
    const double width = font->GetWidth(static_cast<uint8_t>(sink_->text[i])) * 18;
    EXPECT_NEAR(sink_->x[i + 1] - sink_->x[i], width, 0.01) << "after " << sink_->text[i];
  }
  // Without this, a font whose widths were all zero would pass the loop if the glyphs were drawn
  // on top of each other.
  EXPECT_GT(font->GetWidth('H'), 0.5);
  font->Release();
}

TEST_F(AdapterTest, ClipsFollowThePaintTheyComeWith) {
  // W takes effect only after the operator that ends its path. The first rectangle's clip joins
  // the page's own at n, giving 2. The fill is drawn under those two, and its own clip arrives
  // afterwards as the third.
  DrawContent("0 0 10 10 re W n 0 0 20 20 re W f");
  // The restores at the end of the page take the clips off again.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clip 2", "fill 0:0,0 1:20,0 1:20,20 1:0,20 3:0,0", "clip 3", "clip 1",
                                               "clip 0"}));
}

TEST_F(AdapterTest, CurvesTakeTheirImpliedControlPoints) {
  // For v the current point (0,0) is the first control point, giving 0,0 10,10 20,0. For y the end
  // point is also the second control point, giving 30,10 40,0 40,0.
  DrawContent("0 0 m 10 10 20 0 v 30 10 40 0 y S");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"stroke 0:0,0 2:0,0 2:10,10 2:20,0 2:30,10 2:40,0 2:40,0", "clip 0"}));
}

TEST_F(AdapterTest, MarkedContentBeyondThirtyTwoIsCountedButNotPassedOn) {
  std::string open, close;
  // The 33rd begin is counted but kept from the sink, so the first EMC must be absorbed as well.
  // If it were passed on, ended would come to 34.
  for (int i = 0; i < 33; ++i) open += "/Tag BMC ", close += "EMC ";
  DrawContent(open + close + "/Left BMC");
  EXPECT_EQ(sink_->begun, 33);  // 32 of the nest, then the one left open
  EXPECT_EQ(sink_->ended, 33);  // the end of the page closes it
}

TEST_F(AdapterTest, RestoreBringsBackTheOuterFont) {
  // F2 is chosen between q and Q, so the string after Q must be shown in F1 again. Only the last
  // font set is checked, which leaves open whether the sink hears of F2 at all.
  DrawContent("BT /F1 10 Tf q /F2 10 Tf Q 0 0 Td (a) Tj ET",
              "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Courier >> "
              "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>");
  ASSERT_FALSE(sink_->fonts.empty());
  EXPECT_EQ(sink_->fonts.back(), "Courier");
  EXPECT_EQ(sink_->text, "a");
}

// The device's text calls with the ActualText each string is shown with.
class TextRecordingGfx : public GfxImpl {
  GCO_CLASS(TextRecordingGfx)

 public:
  TextRecordingGfx() = default;
  TextRecordingGfx(const TextRecordingGfx& source, int) : GfxImpl(source, 0) {}
  // "codes=text": the ActualText after its byte-order mark, "-" without one.
  int ShowText(const uint8_t* codes, int length, const char16_t* unicode, int unicodeLength) override {
    std::string text = unicode ? "" : "-";
    // A text that does not start with the byte-order mark shows as "?", which no expected string
    // contains. The loop below starts at 1 to skip the mark, and its narrowing to char suits ASCII
    // text only.
    if (unicode && (unicodeLength < 1 || unicode[0] != 0xFEFF)) text = "?";
    for (int i = 1; unicode && i < unicodeLength; ++i) text += static_cast<char>(unicode[i]);
    shown.push_back(std::string(reinterpret_cast<const char*>(codes), static_cast<size_t>(length)) + "=" + text);
    return 1;
  }
  std::vector<std::string> shown;
};

GCO_DEFINE_CLASS(TextRecordingGfx, GfxImpl);

// The span's text "AB" is divided over the two strings of the TJ array: x gets A and y gets B,
// each with a byte-order mark of its own. The z after EMC is outside the span and gets none.
TEST_F(AdapterTest, ActualTextTravelsWithTheStringsOfASpan) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>";
  f.objects[4] = pdftest::StreamBody("", "/Span << /ActualText <FEFF00410042> >> BDC BT /F1 10 Tf [(x) -50 (y)] TJ ET EMC "
                                         "BT /F1 10 Tf (z) Tj ET");
  testsupport::WriteBytes(folder_.Native("span.pdf"), f.Build());
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, folder_.Native("span.pdf").c_str());
  ASSERT_NE(doc, nullptr);
  // The drawing chain is put together by hand here, because the text is recorded in a device and
  // not in a sink: the draw object feeds the adapter, which feeds the device.
  auto* device = static_cast<TextRecordingGfx*>(GfxImpl::New(TextRecordingGfx::Class()));
  PDiGfx* adapter = PDiGfx::New(device);
  PdfDraw* draw = PdfDraw::New(doc);
  draw->SetPDi(adapter);
  EXPECT_EQ(Raised([&] { draw->DrawPage(0, doc->GetPage(0), nullptr); }), "");
  EXPECT_EQ(device->shown, (std::vector<std::string>{"x=A", "y=B", "z=-"}));
  draw->Release();
  adapter->Release();
  device->Release();
  doc->Release();
}

// A tint transform that fails when the colour is set (the pdf_content fuzz target found it,
// tests/fixtures/fuzz/pdf_content/): the error ends the page and the colour is not lost.
TEST_F(AdapterTest, ColourWhoseTintTransformFailsEndsThePageAndIsNotLost) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /ColorSpace << /CS0 "
                 "[/Separation /S /DeviceRGB 5 0 R] >> >> /Contents 4 0 R >>";
  f.objects[4] = pdftest::StreamBody("", "/CS0 cs q 0 0 10 10 re f");
  f.objects[5] = pdftest::StreamBody("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]", " .4");
  testsupport::WriteBytes(folder_.Native("tint.pdf"), f.Build());
  // DrawFile cannot be used, since it asserts that drawing raises nothing. Keeping both objects in
  // the fixture's members lets TearDown release them after the error.
  pdf_ = Pdf::Open(folder_.Native("tint.pdf").c_str());
  sink_ = RecordingSink::New();
  EXPECT_EQ(Raised([&] { pdf_->DrawPage(0, sink_); }), "RangeCheck");
}

}  // namespace
}  // namespace pdfengine
