#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "ShadingFixture.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/shade/axial.h"
#include "pdfengine/shade/shaderdata.h"

namespace {

using namespace pdfengine;
using shadetest::Bytes;
using shadetest::Stream;

const std::string kGrayRamp = "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

std::string Axial(const std::string& coords, const std::string& more = "") {
  return "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [" + coords + "] " + kGrayRamp + " " + more + " >>";
}

std::string Radial(const std::string& coords, const std::string& more = "") {
  return "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [" + coords + "] " + kGrayRamp + " " + more + " >>";
}

// Every number of the path operators (m, l, c) of the text.
std::vector<double> PathNumbers(const std::string& text) {
  std::vector<double> numbers;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const char op = line.empty() ? 0 : line.back();
    if (line.size() < 2 || line[line.size() - 2] != ' ' || (op != 'm' && op != 'l' && op != 'c')) continue;
    std::istringstream words(line);
    for (double v; words >> v;) numbers.push_back(v);
  }
  return numbers;
}

template <class Call>
std::string ErrorOf(Call&& call) {
  try {
    call();
  } catch (const EngineException& e) {
    return e.Name();
  }
  return "";
}

class ShadingTest : public shadetest::ShadingFixture {};

TEST_F(ShadingTest, StepsFollowTheLengthInDefaultSpaceAndTheOptions) {
  ASSERT_TRUE(Spec(Axial("0 0 72 0")));
  PdfGrad* grad = PdfGrad::New(PdfGrad::Class(), spec_);
  EXPECT_EQ(grad->StepCount(2, 0, 0, 144, 0), 96);  // a 2-inch axis
  EXPECT_EQ(grad->GetSteps(2, 2), 96);
  EXPECT_EQ(grad->StepCount(1, 0, 0, 0, 72), 24);
  // The current matrix zooms by 3 over the default one: three times the steps.
  pdi_->matrix[0] = pdi_->matrix[3] = 3;
  EXPECT_EQ(grad->StepCount(2, 0, 0, 72, 0), 144);
  pdi_->baseMatrix[0] = pdi_->baseMatrix[3] = 3;
  EXPECT_EQ(grad->StepCount(2, 0, 0, 72, 0), 48);
  // A product of exactly 0 answers 1; one between 0 and 1 answers 0.
  EXPECT_EQ(grad->GetSteps(3, 0), 1);
  EXPECT_EQ(grad->GetSteps(3, 0.01), 0);
  rt_Options::SetInt("ShaderPPI2", 0);
  const double area[4] = {0, 0, 72, 72};
  grad->Begin(area);
  EXPECT_EQ(grad->StepCount(2, 0, 0, 144, 0), 1);
  grad->End();
  grad->Release();
}

TEST_F(ShadingTest, UnderTransparencyTheShapesGoIntoAnIsolatedGroup) {
  const double clip[4] = {0, 0, 72, 72};
  std::string opaque = Draw(Axial("0 0 72 0"), clip);
  EXPECT_EQ(opaque.find("BeginGroup"), std::string::npos);
  EXPECT_EQ(opaque.substr(0, 7), "q\n/ cs\n");

  pdi_->transparencyAnswer = 1;
  pdi_->fillAlpha = 0.5;
  pdi_->groupAnswer = 1;
  const std::string text = Draw(Axial("0 0 72 0"), clip);
  EXPECT_EQ(text.rfind("q\nBeginGroup 0 0 72 72 4 1\nSetOverprint -1 -1 0\nSetBlendMode 0\nSetAlpha 1 0 0\n"
                       "SetAlpha 1 1 0\n/ cs\n",
                       0),
            0u)
      << text;
  EXPECT_EQ(text.substr(text.size() - 11), "Q\nEndGroup\n");
}

TEST_F(ShadingTest, ClipsIntersectAndStayEmptyOnceDisjoint) {
  ASSERT_TRUE(Spec(Axial("0 0 72 0", "/BBox [10 20 0 0]")));
  double clip[4];
  spec_->ResetClip();
  EXPECT_EQ(spec_->GetClip(clip), kClipSet);
  EXPECT_EQ(std::vector<double>(clip, clip + 4), (std::vector<double>{0, 0, 10, 20}));  // put in order
  const double a[4] = {5, 5, 50, 50}, b[4] = {30, 30, 40, 40};
  EXPECT_EQ(spec_->SetClip(a), 1);
  spec_->GetClip(clip);
  EXPECT_EQ(std::vector<double>(clip, clip + 4), (std::vector<double>{5, 5, 10, 20}));
  EXPECT_EQ(spec_->SetClip(b), 0);
  EXPECT_EQ(spec_->GetClip(clip), kClipEmpty);
  EXPECT_EQ(spec_->SetClip(a), 0);
}

TEST_F(ShadingTest, ArraysTakeTheirDefaultsAndAMissingCoordsIsASyntaxError) {
  ASSERT_TRUE(Spec("<< /ShadingType 3 /ColorSpace /DeviceRGB " + kGrayRamp + " >>"));
  double extend[2] = {9, 9}, domain[2] = {9, 9}, coords[6];
  spec_->GetArray("Extend", extend, 2);
  spec_->GetArray("Domain", domain, 2);
  EXPECT_EQ(std::vector<double>(extend, extend + 2), (std::vector<double>{0, 0}));
  EXPECT_EQ(std::vector<double>(domain, domain + 2), (std::vector<double>{0, 1}));
  EXPECT_EQ(ErrorOf([&] { spec_->GetArray("Coords", coords, 6); }), "SyntaxError");
  const double clip[4] = {0, 0, 10, 10};
  EXPECT_EQ(ErrorOf([&] { Draw("<< /ShadingType 3 /ColorSpace /DeviceGray " + kGrayRamp + " >>", clip); }),
            "SyntaxError");
  EXPECT_FALSE(Spec("<< /ShadingType 1 /ColorSpace /DeviceGray >>")) << "type 1 takes its colours from functions only";
  ASSERT_TRUE(Spec("<< /ShadingType 1 /ColorSpace /DeviceGray /Function 4 0 R >>",
                   {{4, pdftest::StreamBody("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ add 2 div }")}}));
  double matrix[6];
  spec_->GetArray("Matrix", matrix, 6);
  EXPECT_EQ(std::vector<double>(matrix, matrix + 6), (std::vector<double>{1, 0, 0, 1, 0, 0}));
}

TEST_F(ShadingTest, DictionariesTheEngineCannotDrawAreRefused) {
  const char* refused[] = {
      "<< /ShadingType 0 /ColorSpace /DeviceGray >>",
      "<< /ShadingType 8 /ColorSpace /DeviceGray >>",
      "<< /ShadingType 2 /ColorSpace /Pattern >>",
      "<< /ShadingType 2 /ColorSpace /DeviceGray /BBox [0 0 1] >>",
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Function [1 0 R 1 0 R 1 0 R 1 0 R 1 0 R] >>",
      // A function of two inputs where the shading gives one.
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Function << /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >> >>",
  };
  for (const char* dict : refused) EXPECT_EQ(Spec(dict), nullptr) << dict;
}

TEST_F(ShadingTest, AxialBlackToWhiteOverAnInchFillsFortyEightStripes) {
  const double clip[4] = {0, 0, 72, 72};
  const std::string text = Draw(Axial("0 0 72 0"), clip);
  EXPECT_EQ(Count(text, "f"), 48) << text;
  EXPECT_NE(text.find("0 0 m\n72 0 l\n72 72 l\n0 72 l\nh\nW*\nn\n"), std::string::npos) << text;
  // Clipped to half the axis: half the stripes.
  const double half[4] = {0, 0, 36, 72};
  EXPECT_EQ(Count(Draw(Axial("0 0 72 0"), half), "f"), 24);
  // A constant function fills one polygon, however long the axis.
  const std::string flat = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 720 0] "
                           "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >> >>";
  const double wide[4] = {0, 0, 720, 72};
  EXPECT_EQ(Count(Draw(flat, wide), "f"), 1);
}

TEST_F(ShadingTest, AxialExtensions) {
  // The clip wholly beyond the end: one polygon, the whole clip, in the end colour.
  const double beyond[4] = {100, 0, 150, 72};
  EXPECT_EQ(Draw(Axial("0 0 72 0", "/Extend [true true]"), beyond),
            "q\n/ cs\n100 0 m\n150 0 l\n150 72 l\n100 72 l\nh\nW*\nn\n1 sc\n100 0 m\n150 0 l\n150 72 l\n100 72 l\nh\nf\nQ\n");
  EXPECT_EQ(Draw(Axial("0 0 72 0"), beyond), "");

  // Reversed domain: beyond (x0, y0) the function's value at 1; nothing beyond (x1, y1); the
  // band runs from 0 at (x1, y1) to 1 at (x0, y0).
  const double clip[4] = {-36, 0, 108, 72};
  const std::string text = Draw(Axial("0 0 72 0", "/Domain [1 0] /Extend [true false]"), clip);
  const std::vector<double> numbers = PathNumbers(text.substr(text.find("n\n")));
  for (size_t i = 0; i < numbers.size(); i += 2) EXPECT_LE(numbers[i], 72 + 1e-9) << text;
  const size_t first = text.find(" sc\n"), last = text.rfind(" sc\n");
  EXPECT_EQ(text.substr(text.rfind('\n', first) + 1, first - text.rfind('\n', first) - 1), "0");
  EXPECT_EQ(text.substr(last - 1, 12), "1 sc\n-36 0 m") << text;
}

TEST_F(ShadingTest, RadialShadings) {
  const double clip[4] = {0, 0, 100, 100};
  // Equal circles, both ends extended: the start fills the disk, the end the clip outside it.
  const std::string equal = Draw(Radial("50 50 10 50 50 10", "/Extend [true true]"), clip);
  EXPECT_EQ(equal.substr(0, 28), "q\n/ cs\n0 sc\n60 50 m\n60 55.5 ") << equal;
  EXPECT_EQ(Count(equal, "f*"), 1);
  EXPECT_EQ(equal.substr(equal.size() - 5), "f*\nQ\n");

  // Concentric rings from 0 to 1000 in a clip 10 wide: they stop at the farthest corner.
  const double small[4] = {-5, -5, 5, 5};
  const std::vector<double> numbers = PathNumbers(Draw(Radial("0 0 0 0 0 1000"), small));
  double reach = 0;
  for (double v : numbers) reach = std::max(reach, std::fabs(v));
  EXPECT_NEAR(reach, std::sqrt(50.0), 0.01);

  EXPECT_EQ(Draw(Radial("0 0 0 10 10 0", "/Extend [true true]"), clip), "");

  // Circles apart: the end extension is one sector of at most 8 points round the far circle.
  const std::string cone = Draw(Radial("30 50 5 60 50 15", "/Extend [false true]"), clip);
  EXPECT_GT(Count(cone, "f"), 1);
}

TEST_F(ShadingTest, FunctionBasedShadingAtDefaultSpaceIsOneCell) {
  const std::string shading = "<< /ShadingType 1 /ColorSpace /DeviceGray /Function 4 0 R >>";
  const std::string function = Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ add 2 div }");
  const double clip[4] = {0, 0, 1, 1};
  const std::string text = Draw(shading, clip, {{4, function}});
  EXPECT_EQ(Count(text, "f"), 1) << text;
  EXPECT_NE(text.find("0.5 sc\n0 0 m\n1 0 l\n1 1 l\n0 1 l\nh\nf\n"), std::string::npos) << text;
}

// Mesh data of whole bytes: coordinates of 8 bits over 0-255 unless the Decode says otherwise.
std::string Mesh(int type, const std::string& data, const std::string& more = "") {
  const std::string flag = type == 5 ? "" : "/BitsPerFlag 8 ";
  return Stream("/ShadingType " + std::to_string(type) + " /ColorSpace /DeviceGray " + flag +
                    "/BitsPerCoordinate 8 /BitsPerComponent 8 " +
                    (more.find("/Decode") == std::string::npos ? "/Decode [0 255 0 255 0 1] " : "") + more,
                data);
}

TEST_F(ShadingTest, MeshDataDecodesBitFieldsThroughTheDecodeArray) {
  // 10 bytes of 48-bit vertices (flag 8, two coordinates of 16, one value of 8): one vertex.
  const std::string shading =
      Stream("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerFlag 8 /BitsPerCoordinate 16 /BitsPerComponent 8 "
             "/Decode [0 100 -10 10 0 1]",
             Bytes({2, 0xFF, 0xFF, 0, 0, 0x33, 1, 2, 3, 4}));
  ASSERT_TRUE(Spec(shading));
  ShaderData* data = spec_->GetData();
  ASSERT_EQ(data->Count(), 4);
  EXPECT_EQ(data->GetValue(0), 2);
  EXPECT_EQ(data->GetValue(1), 100);
  EXPECT_EQ(data->GetValue(2), -10);
  EXPECT_DOUBLE_EQ(data->GetValue(3), 0.2);
  EXPECT_EQ(ErrorOf([&] { data->GetValue(4); }), "RangeCheck");
  EXPECT_EQ(ErrorOf([&] { data->GetValue(-1); }), "RangeCheck");
  // Bits that do not make a coordinate or a component.
  for (const char* bits : {"/BitsPerCoordinate 0 /BitsPerComponent 8", "/BitsPerCoordinate 8 /BitsPerComponent 0",
                           "/BitsPerCoordinate 40 /BitsPerComponent 8"}) {
    ASSERT_TRUE(Spec(Stream(std::string("/ShadingType 4 /ColorSpace /DeviceGray /BitsPerFlag 8 ") + bits +
                                " /Decode [0 1 0 1 0 1]",
                            "abcdef")));
    EXPECT_EQ(ErrorOf([&] { spec_->GetData(); }), "SyntaxError") << bits;
  }
}

TEST_F(ShadingTest, TrianglesOfEqualColoursFillOnceAndOthersAreSplit) {
  const double clip[4] = {0, 0, 1000, 1000};
  const std::string big = "/Decode [0 1000 0 1000 0 1]";
  EXPECT_EQ(Count(Draw(Mesh(4, Bytes({0, 0, 0, 128, 0, 255, 0, 128, 0, 0, 255, 128}), big), clip), "f"), 1);
  const std::string split = Draw(Mesh(4, Bytes({0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 0}), big), clip);
  EXPECT_GT(Count(split, "f"), 1);
}

TEST_F(ShadingTest, FreeFormMeshesEndAtABadFlagOrInsideATriangle) {
  const double clip[4] = {0, 0, 255, 255};
  const std::string triangle = Bytes({0, 0, 0, 9, 0, 90, 0, 9, 0, 0, 90, 9});
  // Flag 1 continues with (B, C, new), flag 2 with (A, C, new).
  const std::string strip = Draw(Mesh(4, triangle + Bytes({1, 90, 90, 9, 2, 40, 200, 9})), clip);
  EXPECT_EQ(Count(strip, "f"), 3);
  EXPECT_NE(strip.find("90 0 m\n0 90 l\n90 90 l\n"), std::string::npos) << strip;
  EXPECT_NE(strip.find("90 0 m\n90 90 l\n40 200 l\n"), std::string::npos) << strip;
  EXPECT_EQ(Count(Draw(Mesh(4, triangle + Bytes({5, 1, 1, 9}) + triangle), clip), "f"), 1);
  EXPECT_EQ(Count(Draw(Mesh(4, triangle.substr(0, 8)), clip), "f"), 0);
}

TEST_F(ShadingTest, ALatticeOfThreeVerticesAndTwoRowsMakesFourTriangles) {
  const double clip[4] = {0, 0, 255, 255};
  const std::string rows = Bytes({0, 0, 9, 10, 0, 9, 20, 0, 9, 0, 10, 9, 10, 10, 9, 20, 10, 9});
  const std::string text = Draw(Mesh(5, rows, "/VerticesPerRow 3"), clip);
  EXPECT_EQ(Count(text, "f"), 4);
  const char* triangles[] = {"0 0 m\n0 10 l\n10 0 l\n", "10 0 m\n10 10 l\n0 10 l\n", "10 0 m\n10 10 l\n20 0 l\n",
                             "20 0 m\n20 10 l\n10 10 l\n"};
  size_t at = 0;
  for (const char* t : triangles) {
    at = text.find(t, at);
    EXPECT_NE(at, std::string::npos) << t << " in order in\n" << text;
  }
  EXPECT_EQ(ErrorOf([&] { Draw(Mesh(5, rows, "/VerticesPerRow 1"), clip); }), "SyntaxError");
  // Rows longer than the data: nothing to draw, and nothing allocated for them.
  EXPECT_EQ(Count(Draw(Mesh(5, rows, "/VerticesPerRow 2000000000"), clip), "f"), 0);
}

TEST_F(ShadingTest, PatchSubdivisionIsBounded) {
  const double clip[4] = {0, 0, 1000, 1000};
  // A Coons square of 1000 units whose corners go black, white, black, white.
  std::string data = Bytes({0});
  const int boundary[12][2] = {{0, 0}, {0, 85}, {0, 170}, {0, 255}, {85, 255}, {170, 255},
                               {255, 255}, {255, 170}, {255, 85}, {255, 0}, {170, 0}, {85, 0}};
  for (const auto& p : boundary) data += Bytes({p[0], p[1]});
  data += Bytes({0, 255, 0, 255});
  const std::string text = Draw(Mesh(6, data, "/Decode [0 1000 0 1000 0 1]"), clip);
  const int fills = Count(text, "f");
  EXPECT_GT(fills, 4);
  EXPECT_LE(fills, 8192);
  EXPECT_NE(text.find(" c\n"), std::string::npos);  // patches are filled through their curved edges
}

TEST_F(ShadingTest, MoreThanThirtyColourValuesAVertexAreRefused) {
  std::string names, domain, pops;
  for (int i = 0; i < 31; ++i) names += "/C" + std::to_string(i) + " ", domain += "0 1 ", pops += i ? "pop " : "";
  const std::string tint = Stream("/FunctionType 4 /Domain [" + domain + "] /Range [0 1]", "{ " + pops + "}");
  const std::string shading = Stream("/ShadingType 4 /ColorSpace [/DeviceN [" + names + "] /DeviceGray 4 0 R] "
                                     "/BitsPerFlag 8 /BitsPerCoordinate 8 /BitsPerComponent 8",
                                     std::string(68, 'x'));
  ASSERT_TRUE(Spec(shading, {{4, tint}}));
  EXPECT_EQ(spec_->NComponents(), 31);
  EXPECT_EQ(ErrorOf([&] { Shader::New(spec_)->Release(); }), "SyntaxError");
}

}  // namespace

namespace {

// What a device that draws axial shadings itself asks: stripes of merged linear segments and the
// extension polygons, in device space and in its colour family.
TEST_F(ShadingTest, AxialStripesAndExtensionsForADevice) {
  const std::string stitched =
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 90 0] /Extend [true false] /Function "
      "<< /FunctionType 3 /Domain [0 1] /Bounds [0.2 0.6] /Encode [0 1 0 1 0 1] /Functions [5 0 R 5 0 R 5 0 R] >> >>";
  ASSERT_TRUE(Spec(stitched, {{5, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"}}));
  pdi_->matrix[0] = 2;  // device space is twice as wide
  Shader* shader = Shader::New(spec_);
  auto* axial = gco_Cast<pdfengine::Axial>(shader);
  ASSERT_NE(axial, nullptr);
  spec_->ResetClip();
  const double clip[4] = {-10, 0, 100, 10};
  double area[4];
  axial->SetupForFamily(clip, area, kClrRgb);
  // Each of the three pieces digitised in thirds, for a family other than the space's own.
  int32_t first = 0, last = 0;
  EXPECT_EQ(axial->SegmentRange(&first, &last), 9);
  AxialStripe stripe;
  int32_t index = first;
  ASSERT_EQ(axial->MergeSegments(&index, &stripe, kClrRgb, 10), 1);
  EXPECT_EQ(index, 1);  // 12 device units long already: nothing joins
  EXPECT_DOUBLE_EQ(stripe.corners[2], 12);
  EXPECT_EQ(stripe.values, 3);
  ASSERT_EQ(axial->MergeSegments(&index, &stripe, kClrRgb, 1e9), 1);
  EXPECT_EQ(index, 9);  // every linear segment after it joins
  EXPECT_DOUBLE_EQ(stripe.corners[2], 180);
  EXPECT_EQ(std::vector<double>(stripe.c1, stripe.c1 + 3), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(axial->MergeSegments(&index, &stripe, kClrRgb, 1e9), 0);
  double points[64], colour[kShadeColourValues];
  const int n = axial->ExtendPolygonDevice(0, points, colour, kClrRgb);
  ASSERT_EQ(n, 4);
  double box[4];
  Shade_Bounds(points, n, box);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{-20, 0, 0, 10}));
  EXPECT_EQ(std::vector<double>(colour, colour + 3), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(axial->ExtendPolygonDevice(1, points, colour, kClrRgb), 0);  // end 1 is not extended
  shader->Release();
}

}  // namespace
