// The content interpreter over small content streams, recorded at the drawing interface: what
// each operator calls, what bad content warns about or raises, and that a page always ends with
// every save restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KeptWarnings.h"
#include "PdfFiles.h"
#include "pdfengine/gco/pdiimpl.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

std::string Numbers(const double* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, " %g", v[i]);
    out += text;
  }
  return out;
}

// Every call that matters to these cases, as a line of text.
class RecordingPDi : public PDiImpl {
  GCO_CLASS(RecordingPDi)

 public:
  static RecordingPDi* New() { return static_cast<RecordingPDi*>(Generic::New(Class())); }

  void Save() override { calls.push_back("Save"), ++saves; }
  void Restore() override { calls.push_back("Restore"), ++restores; }
  void Concat(const double m[6]) override { calls.push_back("Concat" + Numbers(m, 6)); }
  void SetLineCap(int cap) override { calls.push_back("SetLineCap " + std::to_string(cap)); }
  void SetLineWidth(double w) override { calls.push_back("SetLineWidth" + Numbers(&w, 1)); }
  void SetDash(int count, const double* a, double phase) override {
    calls.push_back("SetDash " + std::to_string(count) + Numbers(a, count > 2 ? 2 : count) + Numbers(&phase, 1));
  }
  void MoveTo(const double p[2]) override { calls.push_back("MoveTo" + Numbers(p, 2)); }
  void LineTo(const double p[2]) override { calls.push_back("LineTo" + Numbers(p, 2)); }
  void Clip(int evenOdd) override { calls.push_back("Clip " + std::to_string(evenOdd)); }
  void EndPath() override { calls.push_back("EndPath"); }
  void Fill(int) override { calls.push_back("Fill"); }
  void SetColorN(int count, const double* c, const char* pattern, PdfItem*, int) override {
    calls.push_back("SetColorN " + std::to_string(count) + Numbers(c, count) + (pattern ? std::string(" ") + pattern : ""));
  }
  void SetFont(const char*, Fnt* font, double size) override {
    calls.push_back(std::string("SetFont ") + font->GetName() + Numbers(&size, 1));
    gco_Release(font);
  }
  void ShowText(const unsigned char*, int length) override { calls.push_back("ShowText " + std::to_string(length)); }
  int ShowTextArray(const PDiTextItem*, int count) override {
    calls.push_back("ShowTextArray " + std::to_string(count));
    return 0;
  }
  void BeginMarked(PdfDictionary*, const char* tag, PdfItem*) override { calls.push_back(std::string("BeginMarked ") + tag); }
  void EndMarked() override { calls.push_back("EndMarked"); }
  void Stroke() override { calls.push_back("Stroke"); }
  void SetAlpha(double alpha, int stroke, int shape) override {
    calls.push_back("SetAlpha" + Numbers(&alpha, 1) + " " + std::to_string(stroke) + " " + std::to_string(shape));
  }
  void SetOverprint(int a, int b, int mode) override {
    calls.push_back("SetOverprint " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(mode));
  }
  void SetBlendMode(int mode) override { calls.push_back("SetBlendMode " + std::to_string(mode)); }
  void ClearSoftMask() override { calls.push_back("ClearSoftMask"); }
  int BeginSoftMask(const double b[4], int components, const double* backdrop, int luminosity, Function*) override {
    calls.push_back("BeginSoftMask" + Numbers(b, 4) + " " + std::to_string(components) + (backdrop ? " backdrop" : " none") +
                    " " + std::to_string(luminosity));
    return 1;
  }
  int EndSoftMask(int*) override {
    calls.push_back("EndSoftMask");
    return 1;
  }
  int BeginGroup(const double b[4], int components, int flags) override {
    calls.push_back("BeginGroup" + Numbers(b, 4) + " " + std::to_string(components) + " " + std::to_string(flags));
    return 1;
  }
  void EndGroup() override { calls.push_back("EndGroup"); }
  int GetTransparency(double* stroke, double* fill, int* mask) override {
    *stroke = *fill = alpha;
    *mask = 0;
    return 1;
  }
  int BeginOptional(const char* name, int visible, PdfLayer*) override {
    calls.push_back(std::string("BeginOptional ") + (name ? name : "") + " " + std::to_string(visible));
    return visible;
  }
  void EndOptional(const char* name) override { calls.push_back(std::string("EndOptional ") + (name ? name : "")); }

  // The calls of the content, after the page's clip.
  std::vector<std::string> ContentCalls() const {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& c : calls) {
      if (inside) out.push_back(c);
      if (c == "EndPath" && !inside) inside = true;
    }
    // The run's own save and restore, and the page's, are not the content's.
    if (out.size() >= 2 && out.front() == "Concat 1 0 0 1 0 0") out.erase(out.begin());
    if (!out.empty() && out.front() == "Save") out.erase(out.begin());
    while (out.size() >= 1 && out.back() == "Restore") out.pop_back();
    return out;
  }

  std::vector<std::string> calls;
  double alpha = 1;  // what GetTransparency answers for both alphas
  int saves = 0;
  int restores = 0;
};

GCO_DEFINE_CLASS(RecordingPDi, PDiImpl);

class InterpreterTest : public pdftest::KeptWarningsTest {
 protected:
  void TearDown() override {
    gco_Release(pdi_);
    gco_Release(doc_);
    KeptWarningsTest::TearDown();
  }
  // Draws a one-page file with the content and page entries onto a recording interface;
  // answers the name of the error the drawing raised, or "".
  std::string Draw(const std::string& content, const std::string& pageEntries = "/MediaBox [0 0 200 100]",
                   const std::string& resources = "<< >>") {
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R " + pageEntries + " /Resources " + resources + " /Contents 4 0 R >>";
    f.objects[4] = pdftest::StreamBody("", content);
    for (const auto& [number, body] : extra_) f.objects[number] = body;
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    warnings_.clear();
    gco_Release(pdi_);
    pdi_ = RecordingPDi::New();
    pdi_->alpha = alpha_;
    PdfDraw* draw = PdfDraw::New(doc_);
    draw->SetPDi(pdi_);
    draw->SetArtifactMode(artifactMode_);
    const std::string raised = Raised([&] { draw->DrawPage(0, doc_->GetPage(0), nullptr); });
    draw->Release();
    return raised;
  }
  std::vector<std::string> Content() const { return pdi_->ContentCalls(); }

  PdfDoc* doc_ = nullptr;
  RecordingPDi* pdi_ = nullptr;
  std::map<int, std::string> extra_;  // objects beside the page's, from 5 on
  double alpha_ = 1;
  int artifactMode_ = 0;
  testsupport::ScratchFolder folder_;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(InterpreterTest, OperatorsOnATableOfContents) {
  struct Case {
    std::string content;
    std::vector<std::string> calls;  // the content's calls
    const char* warning;             // a warning given, or ""
    const char* error;               // the error raised, or ""
  } cases[] = {
      {"5 1 0 0 1 10 20 cm", {"Concat 1 0 0 1 10 20"}, "Syntax error: too many arguments", ""},
      {"1 0 0 0 0 0 cm", {}, "", ""},
      {"0 0 m 10 l", {"MoveTo 0 0"}, "Syntax error: not enough arguments", ""},
      {"2 w 1 J", {"SetLineWidth 2", "SetLineCap 1"}, "", ""},
      {"1.5 J", {}, "", "invalidobject"},
      {"(a) w", {}, "", "invalidobject"},
      {"1 2 xyz 3 w", {"SetLineWidth 3"}, "Syntax error on page", ""},
      {"BX 1 2 xyz EX 3 w", {"SetLineWidth 3"}, "", ""},
      {"x_y", {}, "", "SyntaxError"},
      {"0 0 m ] 1 1 l", {"MoveTo 0 0"}, "", "SyntaxError"},
      {Repeat("1 ", 64) + "n", {}, "", "RangeCheck"},
      {Repeat("1 ", 63) + "n", {"EndPath"}, "Syntax error: too many arguments", ""},
      {"[1] 0 d", {"SetDash 0 0"}, "", ""},
      {"[3 2] 1 d", {"SetDash 2 3 2 1"}, "", ""},
      {"[" + Repeat("1 ", 40) + "] 0 d", {"SetDash 32 1 1 0"}, "", ""},
      {"/P0 scn", {}, "", "invalidresource"},
      {"0.5 0.2 0.1 sc", {"SetColorN 3 0.5 0.2 0.1"}, "", ""},
      {"/Nope Do 4 w", {"SetLineWidth 4"}, "", ""},
      {"BT /F9 12 Tf (abc) Tj ET", {"SetFont Helvetica 12", "ShowText 3"}, "", ""},
      {"BT /F9 12 Tf [" + Repeat("(a) -20 ", 300) + "] TJ ET", {"SetFont Helvetica 12", "ShowTextArray 512"}, "", ""},
      {"/Sh9 sh", {}, "", "invalidresource"},
      {"/Nope gs 4 w", {"SetLineWidth 4"}, "", ""},
      {"/X cs", {}, "", "SyntaxError"},
      {"/DeviceRGB cs 1 0 0 sc", {"SetColorN 3 1 0 0"}, "", ""},
      {"0 0 m 1 1 l ) 2 w", {"MoveTo 0 0", "LineTo 1 1", "SetLineWidth 2"}, "Syntax error on page", ""},
      {"/Span << /MCID 0 >> BDC EMC /Tag BMC EMC", {"BeginMarked /Span", "EndMarked", "BeginMarked /Tag", "EndMarked"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 60));
    EXPECT_EQ(Draw(c.content), c.error);
    if (!*c.error) {
      EXPECT_EQ(Content(), c.calls);
    }
    if (*c.warning) {
      EXPECT_TRUE(Warned(c.warning));
    } else if (!*c.error) {
      EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    }
    // Whatever happened, the page ends with every save restored.
    EXPECT_EQ(pdi_->saves, pdi_->restores);
  }
}

TEST_F(InterpreterTest, SavesLeftOpenAreRestoredByTheRun) {
  EXPECT_EQ(Draw("q q Q"), "");
  EXPECT_EQ(pdi_->saves, 4);  // the page's, the run's and two of the content
  EXPECT_EQ(pdi_->restores, 4);
  // An error part way still closes every save.
  EXPECT_EQ(Draw("q q 1.5 J"), "invalidobject");
  EXPECT_EQ(pdi_->saves, pdi_->restores);
}

TEST_F(InterpreterTest, ThePageBoxesMakeTheFirstClip) {
  struct Case {
    const char* entries;
    std::vector<std::string> clip;
  } cases[] = {
      {"/MediaBox [0 0 200 100] /CropBox [10 10 50 50]",
       {"MoveTo 10 10", "LineTo 50 10", "LineTo 50 50", "LineTo 10 50", "Clip 0", "EndPath"}},
      {"/MediaBox [0 0 200 100] /CropBox [-10 -10 300 300]",
       {"MoveTo 0 0", "LineTo 200 0", "LineTo 200 100", "LineTo 0 100", "Clip 0", "EndPath"}},
      {"", {"MoveTo 0 0", "LineTo 612 0", "LineTo 612 792", "LineTo 0 792", "Clip 0", "EndPath"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Draw("", c.entries), "") << c.entries;
    std::vector<std::string> clip(pdi_->calls.begin() + 1, pdi_->calls.begin() + 7);
    EXPECT_EQ(clip, c.clip) << c.entries;
  }
}

TEST_F(InterpreterTest, FormsThatDrawThemselvesStopAtTheNestingBound) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /A 5 0 R >> >> /Contents 4 0 R >>";
  f.objects[4] = pdftest::StreamBody("", "/A Do");
  f.objects[5] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /B 6 0 R >> >>", "1 w /B Do");
  f.objects[6] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /A 5 0 R >> >>", "2 w /A Do");
  doc_ = pdftest::OpenBytes(folder_, f.Build());
  pdi_ = RecordingPDi::New();
  PdfDraw* draw = PdfDraw::New(doc_);
  draw->SetPDi(pdi_);
  EXPECT_EQ(Raised([&] { draw->DrawPage(0, doc_->GetPage(0), nullptr); }), "");
  draw->Release();
  int widths = 0;
  for (const std::string& c : pdi_->calls) widths += c.rfind("SetLineWidth", 0) == 0;
  EXPECT_EQ(widths, PdfDraw::kDefaultNesting);
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(pdi_->saves, pdi_->restores);
}

TEST_F(InterpreterTest, GraphicsStateDictionariesKeyByKey) {
  extra_[5] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 50 40] /Group << /S /Transparency >>", "");
  struct Case {
    std::string state;
    std::vector<std::string> calls;
  } cases[] = {
      {"<< /CA 0.5 >>", {"SetAlpha 0.5 1 0", "SetOverprint 0 0 0"}},
      {"<< /CA 1.5 /ca -0.1 >>", {"SetOverprint 0 0 0"}},
      {"<< /LW 0 /LC -1 >>", {"SetLineWidth 0", "SetOverprint 0 0 0"}},
      {"<< /LC 2 /OP true /OPM 1 >>", {"SetLineCap 2", "SetOverprint 1 1 1"}},
      {"<< /BM [/Foo /Screen /Multiply] >>", {"SetBlendMode 1", "SetOverprint 0 0 0"}},
      {"<< /BM [/Foo] >>", {"SetBlendMode 0", "SetOverprint 0 0 0"}},
      {"<< /BM /Luminosity /ca 1 /AIS true >>", {"SetBlendMode 15", "SetAlpha 1 0 1", "SetOverprint 0 0 0"}},
      {"<< /SMask /None >>", {"SetOverprint 0 0 0", "ClearSoftMask"}},
      {"<< /SMask << /G 5 0 R >> >>",
       {"SetOverprint 0 0 0", "BeginSoftMask 0 0 50 40 3 none 1", "Save", "SetBlendMode 0", "SetAlpha 1 1 0",
        "SetAlpha 1 0 0", "Save", "MoveTo 0 0", "LineTo 50 0", "LineTo 50 40", "LineTo 0 40", "Clip 0", "EndPath", "Save",
        "Restore", "Restore", "Restore", "EndSoftMask"}},
      {"<< /SMask << /S /Alpha /G 5 0 R /BC [0.5] >> >>",
       {"SetOverprint 0 0 0", "BeginSoftMask 0 0 50 40 1 backdrop 0"}},
      {"<< /SMask << /G 5 0 R /BC [" + Repeat("0 ", 40) + "] >> >>", {"SetOverprint 0 0 0", "BeginSoftMask 0 0 50 40 3 none 1"}},
      {"<< /SMask << /G 6 0 R >> >>", {"SetOverprint 0 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.substr(0, 60));
    extra_[6] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 50 40]", "");
    extra_[7] = c.state;
    EXPECT_EQ(Draw("/S gs", "/MediaBox [0 0 200 100]", "<< /ExtGState << /S 7 0 R >> >>"), "");
    std::vector<std::string> calls = Content();
    calls.resize(std::min(calls.size(), c.calls.size()));
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(InterpreterTest, FormsAskForAGroupOnlyWhenTransparencyNeedsOne) {
  struct Case {
    double alpha;
    const char* box;
    bool group;
  } cases[] = {{0.995, "[0 0 50 40]", false}, {0.5, "[0 0 50 40]", true}, {0.5, "[-90 0 -10 40]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    extra_[5] = pdftest::StreamBody(std::string("/Type /XObject /Subtype /Form /BBox ") + c.box +
                                        " /Group << /S /Transparency /I true /K true >>",
                                    "7 w");
    alpha_ = c.alpha;
    EXPECT_EQ(Draw("/F Do", "/MediaBox [0 0 200 100]", "<< /XObject << /F 5 0 R >> >>"), "");
    const std::vector<std::string> calls = Content();
    const bool grouped = !calls.empty() && calls.front().rfind("BeginGroup", 0) == 0;
    EXPECT_EQ(grouped, c.group);
    if (grouped) EXPECT_EQ(calls.front(), "BeginGroup 0 0 50 40 3 3");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetLineWidth 7"), calls.end());
  }
}

TEST_F(InterpreterTest, OptionalContentAndArtifactsHideUntilTheirEnd) {
  extra_[1] = "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R] /D << /OFF [5 0 R] >> >> >>";
  extra_[5] = "<< /Type /OCG /Name (Notes) >>";
  extra_[6] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /OC 5 0 R", "9 w");
  const std::string resources = "<< /Properties << /N 5 0 R >> /XObject << /X 6 0 R >> >>";
  EXPECT_EQ(Draw("/OC /N BDC 0 0 m 5 5 l S (x) Tj EMC 1 1 m 2 2 l S /X Do", "/MediaBox [0 0 200 100]", resources), "");
  EXPECT_EQ(Content(), (std::vector<std::string>{"BeginMarked /OC", "BeginOptional Notes 0", "MoveTo 0 0", "LineTo 5 5",
                                                 "EndPath", "EndMarked", "EndOptional Notes", "MoveTo 1 1", "LineTo 2 2",
                                                 "Stroke", "BeginOptional Notes 0", "EndOptional Notes"}));
  // An open level is closed at the end of the page.
  EXPECT_EQ(Draw("/OC /N BDC", "/MediaBox [0 0 200 100]", resources), "");
  EXPECT_EQ(pdi_->calls.back(), "EndOptional Notes");
  extra_.clear();
  artifactMode_ = 1;
  EXPECT_EQ(Draw("/Artifact BMC 0 0 m 1 1 l S /Span BMC 3 w EMC EMC 4 4 m 5 5 l S"), "");
  EXPECT_EQ(Content(), (std::vector<std::string>{"BeginMarked /Artifact", "MoveTo 0 0", "LineTo 1 1", "EndPath",
                                                 "BeginMarked /Span", "SetLineWidth 3", "EndMarked", "EndMarked",
                                                 "MoveTo 4 4", "LineTo 5 5", "Stroke"}));
}

TEST_F(InterpreterTest, AnnotationAppearancesThatAreShownAndThatAreNot) {
  extra_[6] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 20 10]", "6 w");
  extra_[7] = pdftest::StreamBody("/Type /XObject /Subtype /Form /BBox [0 0 0.05 10]", "7 w");
  struct Case {
    const char* annotation;
    bool drawn;
  } cases[] = {
      {"<< /Type /Annot /Subtype /Square /Rect [100 50 60 30] /AP << /N 6 0 R >> >>", true},
      {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 30] /F 2 /AP << /N 6 0 R >> >>", false},
      {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 30] /AP << /N 7 0 R >> >>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annotation);
    extra_[5] = c.annotation;
    EXPECT_EQ(Draw("", "/MediaBox [0 0 200 100] /Annots [5 0 R]"), "");
    const auto at = std::find(pdi_->calls.begin(), pdi_->calls.end(), "SetLineWidth 6");
    EXPECT_EQ(at != pdi_->calls.end(), c.drawn);
    // The box goes onto the rectangle, its corners ordered: [60 30 100 50].
    if (c.drawn) EXPECT_NE(std::find(pdi_->calls.begin(), pdi_->calls.end(), "Concat 2 0 0 2 60 30"), pdi_->calls.end());
  }
  extra_[5] = cases[0].annotation;
  rt_Options::SetBool(PdfDraw::kAnnotationsOption, false);
  EXPECT_EQ(Draw("", "/MediaBox [0 0 200 100] /Annots [5 0 R]"), "");
  rt_Options::SetBool(PdfDraw::kAnnotationsOption, true);
  EXPECT_EQ(std::find(pdi_->calls.begin(), pdi_->calls.end(), "SetLineWidth 6"), pdi_->calls.end());
}

// A line without a current point raises at the device; the page goes on.
TEST_F(InterpreterTest, LineWithoutCurrentPointIsWarnedAndThePageGoesOn) {
  pdftest::PdfFile f;
  pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>";
  f.objects[4] = pdftest::StreamBody("", "10 10 l 0 0 m 5 5 l S");
  doc_ = pdftest::OpenBytes(folder_, f.Build());
  GfxDv* device = GfxDv::New(nullptr);
  PDiGfx* adapter = PDiGfx::New(device);
  PdfDraw* draw = PdfDraw::New(doc_);
  draw->SetPDi(adapter);
  EXPECT_EQ(Raised([&] { draw->DrawPage(0, doc_->GetPage(0), nullptr); }), "");
  EXPECT_TRUE(Warned("ignored exception nocurrentpoint:")) << (warnings_.empty() ? "" : warnings_.front());
  EXPECT_EQ(device->SaveDepth(), 0);
  draw->Release();
  adapter->Release();
  device->Release();
}

}  // namespace
}  // namespace pdfengine
