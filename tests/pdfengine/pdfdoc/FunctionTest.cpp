/*
 * Builds functions from small hand-made files and checks their values, the errors that refuse bad
 * ones, and their digitising into segments. The usual path runs from a map of object bodies
 * through Make, which writes a file, opens it and turns object 3 into a function, to At, which
 * evaluates it. Two tests instead take the function from a shading that cairo or Ghostscript has
 * written, found by searching the file's objects. The fixture owns the one open document and
 * replaces it whenever another is made, while each test releases the functions it receives.
 */
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using pdftest::PdfFile;

std::string Stream(const std::string& data, const std::string& dict) {
  return "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n" + data + "\nendstream";
}

// Each value from 0 to 255 becomes one byte. Appending them singly keeps zero bytes, which a C
// string would end at.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Object 3 is the function under test; sub-functions take higher numbers, as 1 and 2 are the
// catalog and an empty page tree.
class FunctionTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    // The document goes before the base class is torn down, since the engine's memory is accounted
    // for there.
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  // Object 3 of a file whose objects are given, made into a function.
  Function* Make(const std::map<int, std::string>& objects) {
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
    for (const auto& [n, body] : objects) f.objects[n] = body;
    gco_Release(doc_);
    // The new document is stored in the member before the function is made, so it is still
    // released when PdfFunc_Get raises an error. A function made earlier outlives the document
    // replaced here; one test below uses two functions from two files together.
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    return PdfFunc_Get(doc_->Get(3));
  }
  // The input must hold as many values as the function has inputs, because Evaluate gets only
  // pointers and no lengths. The output is sized from the function itself.
  std::vector<double> At(Function* f, std::vector<double> in) {
    std::vector<double> out(static_cast<size_t>(f->NOutput()));
    f->Evaluate(in.data(), out.data());
    return out;
  }
  // The error name the construction raised, or "" when it made a function.
  std::string ErrorOf(const std::map<int, std::string>& objects) {
    try {
      // A function made against expectation is released at once, so a failed expectation does not
      // also show up as lost memory.
      gco_Release(Make(objects));
    } catch (const EngineException& e) {
      return e.Name();
    }
    return "";
  }
  // The function of the file's first axial shading.
  Function* ShadingFunction(const std::string& path) {
    gco_Release(doc_);
    doc_ = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
    // Looks only at numbered objects, not at dictionaries nested inside them, and takes the first
    // with /ShadingType 2. The result is null when the file did not open or holds no such shading.
    for (int32_t n = 1; doc_ && n <= doc_->GetLastObjNum(); ++n) {
      PdfItem* item = doc_->Get(n);
      PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
      if (dict && dict->GetInt("ShadingType", 0) == 2) return PdfFunc_Get(dict->Get("Function"));
    }
    return nullptr;
  }
  struct Point {
    double t;
    std::vector<double> rgb;
  };
  void ExpectPoints(Function* f, const std::vector<Point>& points, double tolerance) {
    for (const Point& p : points) {
      std::vector<double> out = At(f, {p.t});
      // ASSERT_EQ leaves only this helper, not the test that called it; it stops the loop below
      // from indexing past a shorter result.
      ASSERT_EQ(out.size(), 3u);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[c], p.rgb[c], tolerance) << p.t;
    }
  }
  PdfDoc* doc_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(FunctionTest, CasesOfEachKind) {
  // In the bilinear case the first input varies fastest: at 0.25 the rows give 25 and 213.75, and
  // halfway between them lies 119.375. The 12-bit bytes split into 000, 800 and FFF with four bits
  // of padding, so the middle sample is 2048 of 4095. With /Encode [1 0] input 0 picks the last
  // sample, hence 1 for both outputs.
  struct Case {
    const char* what;
    std::map<int, std::string> objects;
    std::vector<double> in;
    std::vector<double> out;
  } cases[] = {
      {"sampled inside", {{3, Stream(Bytes({0, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8")}}, {0.25}, {0.25}},
      {"sampled limited", {{3, Stream(Bytes({0, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8")}}, {1.5}, {1}},
      {"sampled bilinear",
       {{3, Stream(Bytes({0, 100, 200, 255}), "/FunctionType 0 /Domain [0 1 0 1] /Range [0 255] /Decode [0 255] /Size [2 2] /BitsPerSample 8")}},
       {0.25, 0.5}, {119.375}},
      {"sampled 12-bit", {{3, Stream(Bytes({0x00, 0x08, 0x00, 0xFF, 0xF0}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 12")}}, {0.5}, {2048.0 / 4095}},
      {"sampled encoded", {{3, Stream(Bytes({0, 0, 0, 0, 255, 255, 255, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [2] /BitsPerSample 16 /Encode [1 0]")}}, {0.0}, {1, 1}},
      {"exponential plain", {{3, "<< /FunctionType 2 /Domain [0 1] /N 2 >>"}}, {0.5}, {0.25}},
      {"exponential colours", {{3, "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>"}}, {0.25}, {0.75, 0.25, 0}},
      {"stitching at a bound",
       {{3, "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [4 0 R 5 0 R] >>"},
        {4, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"},
        {5, "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"}},
       {0.5}, {1}},
      {"stitching below the domain",
       {{3, "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [4 0 R 5 0 R] >>"},
        {4, "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [1] /N 1 >>"},
        {5, "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"}},
       {-1}, {0.2}},
      {"stitching inside",
       {{3, "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 1 0] /Functions [4 0 R 4 0 R] >>"},
        {4, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"}},
       {0.625}, {0.75}},
  };
  // In the stitching cases a bound belongs to the part above it: 0.5 enters the second function at
  // 0 and gives its /C0. An input of -1 is first limited to 0, giving 0.2. For 0.625, a quarter of
  // the way through the second part, the reversed /Encode pair turns 0.25 into 0.75.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Function* f = nullptr;
    ASSERT_NO_THROW(f = Make(c.objects));
    ASSERT_NE(f, nullptr);
    std::vector<double> out = At(f, c.in);
    ASSERT_EQ(out.size(), c.out.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.out[i], 1e-9) << i;
    f->Release();
  }
}

TEST_F(FunctionTest, BadFunctionsRaiseErrors) {
  // With all 32 sizes equal to 1 the table holds a single sample, and the one data byte covers it.
  // The case is therefore refused for its number of inputs, not for its size or for missing data.
  std::string size32 = "[", domain32 = "[";
  for (int i = 0; i < 32; ++i) {
    size32 += "1 ";
    domain32 += "0 1 ";
  }
  std::string range34 = "[";
  for (int i = 0; i < 34; ++i) range34 += "0 1 ";
  struct Case {
    const char* what;
    // The huge table would need 100000 x 100000 samples of four bytes, 40000000000 bytes, which
    // does not fit a 32-bit count. In the short one, four samples of one byte meet a single byte
    // of data.
    std::map<int, std::string> objects;
    const char* error;
  } cases[] = {
      {"no bits", {{3, Stream(Bytes({0, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 0")}}, "invalidobject"},
      {"33 bits", {{3, Stream(Bytes({0, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 33")}}, "invalidobject"},
      {"size 0", {{3, Stream(Bytes({0, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [0] /BitsPerSample 8")}}, "invalidobject"},
      {"32 inputs", {{3, Stream(Bytes({0}), "/FunctionType 0 /Domain " + domain32 + "] /Range [0 1] /Size " + size32 + "] /BitsPerSample 8")}}, "invalidobject"},
      {"huge table", {{3, Stream(Bytes({0}), "/FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [100000 100000] /BitsPerSample 32")}}, "invalidobject"},
      {"short data", {{3, Stream(Bytes({0}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8")}}, "invalidobject"},
      {"no range", {{3, Stream(Bytes({0, 255}), "/FunctionType 0 /Domain [0 1] /Size [2] /BitsPerSample 8")}}, "invalidobject"},
      {"34 outputs", {{3, "<< /FunctionType 2 /Domain [0 1] /Range " + range34 + "] >>"}}, "invalidobject"},
      {"odd domain", {{3, "<< /FunctionType 2 /Domain [0 1 2] >>"}}, "invalidobject"},
      {"two inputs", {{3, "<< /FunctionType 2 /Domain [0 1 0 1] >>"}}, "invalidobject"},
      {"unequal colours", {{3, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1] >>"}}, "invalidobject"},
      {"unknown type", {{3, "<< /FunctionType 7 /Domain [0 1] >>"}}, "invalidobject"},
      {"calculator inside stitching",
       {{3, "<< /FunctionType 3 /Domain [0 1] /Encode [0 1] /Functions [4 0 R] >>"},
        {4, Stream("{ dup }", "/FunctionType 4 /Domain [0 1] /Range [0 1]")}},
       "invalidobject"},
      {"stitching itself", {{3, "<< /FunctionType 3 /Domain [0 1] /Encode [0 1] /Functions [3 0 R] >>"}}, "invalidobject"},
      {"not a dictionary", {{3, "<< /FunctionType 3 /Domain [0 1] /Encode [0 1] /Functions [7] >>"}}, "SyntaxError"},
      {"bounds short", {{3, "<< /FunctionType 3 /Domain [0 1] /Encode [0 1 0 1] /Functions [4 0 R 4 0 R] >>"}, {4, "<< /FunctionType 2 /Domain [0 1] >>"}}, "invalidobject"},
  };
  // ErrorOf gives an empty string when a function is made, so a bad function that is accepted
  // fails here too.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.objects), c.error) << c.what;
}

TEST_F(FunctionTest, SharedSubFunctionsCannotMultiply) {
  // Eight levels of sixteen references to the next level would make 16^8 functions.
  std::map<int, std::string> objects;
  for (int level = 0; level < 8; ++level) {
    std::string refs;
    for (int i = 0; i < 16; ++i) refs += std::to_string(4 + level) + " 0 R ";
    std::string encode;
    for (int i = 0; i < 16; ++i) encode += "0 1 ";
    std::string bounds;
    // Sixteen functions need fifteen bounds between them, from 1/16 to 15/16, and sixteen /Encode
    // pairs. Each level is well formed by itself, so the refusal must come from the total.
    for (int i = 1; i < 16; ++i) bounds += std::to_string(i / 16.0) + " ";
    // Levels 0 to 7 are objects 3 to 10, and each refers only to the number after it, down to the
    // plain function in object 11. There is no cycle, so a check for functions that contain
    // themselves would not stop this.
    objects[3 + level] = "<< /FunctionType 3 /Domain [0 1] /Bounds [" + bounds + "] /Encode [" + encode + "] /Functions [" + refs + "] >>";
  }
  objects[11] = "<< /FunctionType 2 /Domain [0 1] >>";
  EXPECT_EQ(ErrorOf(objects), "invalidobject");
}

// Segment widths of the digitised function, as fractions of its domain.
std::vector<double> Widths(FuncDig* dig) {
  std::vector<double> widths;
  for (int32_t i = 0; i < dig->GetCount(); ++i) widths.push_back(dig->GetSegments()[i].t1 - dig->GetSegments()[i].t0);
  return widths;
}

TEST_F(FunctionTest, DigitisingExponentials) {
  // Segments come from halving the domain where the curve bends too much. The cube bends more
  // towards 1, so its upper half is cut again; the power 0.25 is steep near 0, so the cuts gather
  // there. Widths made by halving are exact in binary, which lets them be compared without a
  // tolerance.
  for (auto [n, expected] : {std::pair<const char*, std::vector<double>>{"3", {0.5, 0.25, 0.25}},
                             std::pair<const char*, std::vector<double>>{"0.25", {0.125, 0.125, 0.25, 0.5}}}) {
    Function* f = Make({{3, std::string("<< /FunctionType 2 /Domain [0 1] /N ") + n + " >>"}});
    FuncDig* dig = FuncDig::Get(f, 1);
    EXPECT_EQ(Widths(dig), expected) << n;
    // The second call passes 3 instead of 1 and still gets the same object, so the value given
    // first stands for as long as the digitised form is cached. Each call hands out a reference of
    // its own, hence the two releases.
    EXPECT_EQ(FuncDig::Get(f, 3), dig) << "cached in the function";
    dig->Release();
    dig->Release();
    f->Release();
  }
  Function* flat = Make({{3, "<< /FunctionType 2 /Domain [0 1] /N 0 >>"}});
  EXPECT_THROW(FuncDig::Get(flat, 1), EngineException);
  flat->Release();
  // So small a power leaps from 0 to almost 1 right beside the start of the domain, so halving
  // would have to go on for very long before a segment came out nearly straight.
  Function* fine = Make({{3, "<< /FunctionType 2 /Domain [0 1] /N 0.000000001 >>"}});
  EXPECT_THROW(FuncDig::Get(fine, 1), EngineException) << "beyond the segment cap";
  fine->Release();
}

TEST_F(FunctionTest, CombinedDigitisersCutAtEverySegmentEnd) {
  // Three samples give segments ending at 0.5 and 1, five give ends at every quarter. The combined
  // list holds each end once, although 0.5 and 1 occur in both.
  Function* three = Make({{3, Stream(Bytes({0, 200, 210}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 8")}});
  Function* five = Make({{3, Stream(Bytes({0, 10, 100, 110, 255}), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [5] /BitsPerSample 8")}});
  Function* both[2] = {three, five};
  ComboFuncDig* combo = ComboFuncDig::New(both, 2, 1);
  std::vector<double> ends;
  for (int32_t i = 0; i < combo->GetCount(); ++i) ends.push_back(combo->GetSegments()[i].t1);
  EXPECT_EQ(ends, (std::vector<double>{0.25, 0.5, 0.75, 1}));
  // The reference points into the combined digitiser, so it must not be used after the release
  // below. Its values stand in the order of the functions passed in: the first goes from 0 to 200
  // over half the domain and is at 100 by 0.25, where the second reaches its sample 10.
  const FuncSegment& cut = combo->GetSegments()[0];
  EXPECT_NEAR(cut.v1[0], 100 / 255.0, 1e-9) << "the first function cut halfway through its segment";
  EXPECT_NEAR(cut.v1[1], 10 / 255.0, 1e-9);
  combo->Release();
  three->Release();
  five->Release();
}

// The shading function cairo writes for a gradient of three stops.
TEST_F(FunctionTest, CairoGradientFunction) {
  const std::string path = folder_.Native("gradient.pdf");
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 100, 100);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 100, 0);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 1, 0, 0);
  cairo_pattern_add_color_stop_rgb(gradient, 0.4, 0, 1, 0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0, 0, 1);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  // cairo finishes writing the PDF when the last reference to the surface goes, so the pattern,
  // the context and the surface must all be destroyed before the file is opened.
  cairo_surface_destroy(surface);
  Function* f = ShadingFunction(path);
  ASSERT_NE(f, nullptr);
  // 0.2 lies halfway between the stops at 0 and 0.4, and 0.7 halfway between those at 0.4 and 1,
  // so each gives an even mix of its two neighbours.
  ExpectPoints(f, {{0, {1, 0, 0}}, {0.2, {0.5, 0.5, 0}}, {0.4, {0, 1, 0}}, {0.7, {0, 0.5, 0.5}}, {1, {0, 0, 1}}}, 1e-6);
  f->Release();
}

// The shading function Ghostscript's PDF writer makes from a PostScript axial shading.
TEST_F(FunctionTest, GhostscriptShadingFunction) {
  if (testsupport::CommandOutput("command -v gs").empty()) GTEST_SKIP() << "gs (ghostscript) is missing";
  const std::string ps = folder_.Native("shading.ps"), pdf = folder_.Native("shading.pdf");
  testsupport::WriteBytes(ps,
                          "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << /FunctionType 3 "
                          "/Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [ << /FunctionType 2 /Domain [0 1] "
                          "/C0 [1 0 0] /C1 [0 1 0] /N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] "
                          "/N 2 >> ] >> >> shfill showpage\n");
  // The command's output is not looked at. If it fails to write a PDF, ShadingFunction finds
  // nothing and the null check below reports it.
  testsupport::CommandOutput("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -dCompressPages=false -sOutputFile=" +
                             pdf + " " + ps + " 2>&1");
  Function* f = ShadingFunction(pdf);
  ASSERT_NE(f, nullptr);
  // The second half has the exponent 2: at 0.75 its own input is 0.5, whose square 0.25 is the
  // share of blue, leaving 0.75 of green.
  ExpectPoints(f, {{0, {1, 0, 0}}, {0.25, {0.5, 0.5, 0}}, {0.75, {0, 0.75, 0.25}}, {1, {0, 0, 1}}}, 0.01);
  f->Release();
}

}  // namespace

namespace {

// Files the pdf_colour fuzz target found faults with (tests/fixtures/fuzz/pdf_colour/): every
// function object of each is made or refused without leaving engine memory.
TEST_F(FunctionTest, FuzzFindingsAreRefusedCleanly) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/pdf_colour")) {
    SCOPED_TRACE(entry.path().string());
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, entry.path().c_str());
    if (!doc) continue;
    for (int32_t n = 1; n <= doc->GetLastObjNum(); ++n) {
      try {
        // Every object is tried, whether or not it is meant as a function, and whatever comes back
        // is released on the spot. An error ends only the object at hand.
        gco_Release(PdfFunc_Get(doc->Get(n)));
      } catch (const EngineException&) {
      }
    }
    doc->Release();
  }
}

}  // namespace
