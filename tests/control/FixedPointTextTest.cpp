// Numbers with a fixed count of decimals, as the print and measurement dialogs show them.
#include <gtest/gtest.h>

#include "control/FixedPointText.h"

namespace OXU {
namespace {

TEST(FixedPointTextTest, DecimalsAndTrimming) {
  struct Case {
    double value;
    int decimals;
    bool trim;
    const char16_t* text;
  };
  for (const Case& c : {Case{0.05, 3, true, u"0.05"}, Case{0.05, 3, false, u"0.050"}, Case{-2.5, 2, false, u"-2.50"},
                        Case{100.0, 0, true, u"100"}, Case{3.0, 2, true, u"3"}, Case{0.0004, 3, false, u"0.000"},
                        Case{1.0 / 0.0, 2, false, u"0.00"}}) {
    EXPECT_EQ(std::u16string(FormatFixedPoint(c.value, c.decimals, c.trim).GetData()), c.text)
        << c.value << " " << c.decimals << " " << c.trim;
  }
}

}  // namespace
}  // namespace OXU
