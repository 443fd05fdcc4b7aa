#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "ShadingFixture.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/shade/shaderdata.h"

namespace {

using namespace pdfengine;
using shadetest::Bytes;
using shadetest::Stream;

const std::string kGrayRamp = "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

class ShadingTest : public shadetest::ShadingFixture {};

TEST_F(ShadingTest, AxialBlackToWhiteOverAnInchFillsFortyEightStripes) {
  const double clip[4] = {0, 0, 72, 72};
  const std::string text =
      Draw("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 72 0] " + kGrayRamp + " >>", clip);
  EXPECT_EQ(Count(text, "f"), 48) << text;
  EXPECT_EQ(text.substr(0, 2), "q\n");
  EXPECT_NE(text.find("0 0 m\n72 0 l\n72 72 l\n0 72 l\nh\nW*\nn\n"), std::string::npos) << text;
}

}  // namespace
namespace {
TEST_F(ShadingTest, Debug) {
  const double clip[4] = {0, 0, 144, 144};
  std::string t = Draw("<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [40 72 10 100 72 30] /Extend [false true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 1] /N 1 >> >>", clip);
  std::cout << t.substr(t.size() > 700 ? t.size() - 700 : 0);
}
}
