/*
 * Compiles small PostScript calculator programs into CalcFunc objects and checks what they
 * compute, which programs are refused and what a failed run leaves. Most run-time tests go through
 * Calculate, which compiles, evaluates once and releases. Refusals surface as an EngineException
 * thrown by CalcFunc::New, before there is an object to release. Failures during a run do not
 * throw but show in the output values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/calcfunc.h"
#include "pdfengine/gfx/function.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using CalculatorTest = testsupport::EngineFixture;

// The program over inputs in [-1000, 1000], with outputs limited to the same.
std::vector<double> Calculate(const std::string& program, std::vector<double> in, int outputs) {
  std::vector<double> domain, range;
  // Limits are stored as pairs, lower then upper, one pair per input here and one per output
  // below.
  for (size_t i = 0; i < in.size(); ++i) domain.insert(domain.end(), {-1000, 1000});
  for (int i = 0; i < outputs; ++i) range.insert(range.end(), {-1000, 1000});
  CalcFunc* f = CalcFunc::New(domain.data(), static_cast<int>(in.size()), range.data(), outputs, program.c_str(),
                              static_cast<int32_t>(program.size()));
  std::vector<double> out(static_cast<size_t>(outputs));
  f->Evaluate(in.data(), out.data());
  f->Release();
  return out;
}

TEST_F(CalculatorTest, OperatorsOnATableOfCases) {
  // Inputs are pushed in order, and the outputs are the topmost values with the last one on top.
  // For "{ cvi 7 exch idiv }" with 2.9, cvi gives 2, exch leaves 7 2 and idiv gives 3. "{ 1 2 3 3
  // -1 roll }" leaves 0 2 3 1, of which three outputs take 2 3 1. A result outside the range is
  // clipped, so 5000 comes out as 1000. Rounding -1.5 gives -1, since halves go up.
  struct Case {
    const char* program;
    std::vector<double> in;
    std::vector<double> out;
  } cases[] = {
      {"{ add }", {1.5, 2}, {3.5}},
      {"{ sub 2 mul }", {5, 3}, {4}},
      {"{ div }", {1, 4}, {0.25}},
      {"{ cvi 7 exch idiv }", {2.9}, {3}},
      {"{ cvi -7 exch mod }", {3}, {-1}},
      {"{ neg abs }", {2.5}, {2.5}},
      {"{ dup floor exch ceiling }", {1.25}, {1, 2}},
      {"{ dup round exch truncate }", {-1.5}, {-1, -1}},
      {"{ sqrt }", {16}, {4}},
      {"{ 90 sin 0 cos }", {0}, {1, 1}},
      {"{ 1 atan }", {1}, {45}},
      {"{ -1 -1 atan }", {0}, {225}},
      {"{ 3 exp }", {2}, {8}},
      {"{ ln 10 log }", {1}, {0, 1}},
      {"{ cvi 3 bitshift cvr 16 -2 bitshift }", {1}, {8, 4}},
      {"{ cvi 6 and 5 or 3 xor cvr }", {12}, {6}},
      {"{ 0.5 gt { 1 } { 0 } ifelse }", {0.75}, {1}},
      {"{ 0.5 gt { 1 } { 0 } ifelse }", {0.25}, {0}},
      {"{ dup 0 lt { neg } if }", {-3}, {3}},
      {"{ 2 copy eq { pop pop 7 } { add } ifelse }", {2, 2}, {7}},
      {"{ true false not and { 1 } { 2 } ifelse }", {0}, {1}},
      {"{ 1 2 3 3 -1 roll }", {0}, {2, 3, 1}},
      {"{ 5 6 2 index }", {4}, {5, 6, 4}},
      {"{ 1 2 exch }", {0}, {0, 2, 1}},
      {"{ % a comment\n dup mul }", {3}, {9}},
      {"{ 5000 }", {0}, {0, 1000}},
  };
  for (const Case& c : cases) {
    std::vector<double> out = Calculate(c.program, c.in, static_cast<int>(c.out.size()));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.out[i], 1e-9) << c.program << " output " << i;
  }
}

TEST_F(CalculatorTest, ProgramsThatCannotCompileAreRefused) {
  // Two hundred procedures nested in one another: correct in syntax, but too deep to be accepted.
  std::string deep = "{ ";
  for (int i = 0; i < 200; ++i) deep += "true { ";
  for (int i = 0; i < 200; ++i) deep += "} if ";
  deep += "}";
  for (const std::string& program :
       {std::string("add"), std::string("{ add"), std::string("{ foo }"), std::string("{ { 1 } }"),
        std::string("{ 1 } extra"), std::string("{ true { 1 } { 2 } if }"), std::string("{ 1e999 }"), deep}) {
    double domain[2] = {0, 1}, range[2] = {0, 1};
    try {
      // New throws for each of these programs, so Release and the ADD_FAILURE after it are reached
      // just when one compiles after all.
      CalcFunc::New(domain, 1, range, 1, program.c_str(), static_cast<int32_t>(program.size()))->Release();
      ADD_FAILURE() << program.substr(0, 40) << " was compiled";
    } catch (const EngineException& e) {
      EXPECT_STREQ(e.Name(), "invalidobject");
    }
  }
}

TEST_F(CalculatorTest, RunTimeFailuresYieldTheRangeFloor) {
  // Stack underflow, overflow, a division by zero and a boolean in arithmetic all stop the run.
  std::string overflow = "{ ";
  // 150 pushes on top of the one input are more than the operand stack takes.
  for (int i = 0; i < 150; ++i) overflow += "1 ";
  overflow += "}";
  for (const std::string& program : {std::string("{ pop pop pop }"), overflow, std::string("{ 0 div }"),
                                     std::string("{ true add }"), std::string("{ 1.5 2 idiv }"), std::string("{ 200 copy }"),
                                     std::string("{ pop dup }"), std::string("{ pop 0 index }")}) {
    std::vector<double> out = Calculate(program, {3}, 1);
    // Calculate passes a range of -1000 to 1000, and the value expected after a stopped run is 0.
    EXPECT_EQ(out[0], 0) << program.substr(0, 30);
  }
}

TEST_F(CalculatorTest, AgreesWithGhostscript) {
  if (testsupport::CommandOutput("command -v gs").empty()) GTEST_SKIP() << "gs (ghostscript) is missing";
  const std::string program = "{ 2 copy mul 3 1 roll dup 0.3 gt { sub } { add 2 div } ifelse exch sqrt 1 atan }";
  // The two inputs take different branches, as the second value is compared with 0.3. For 0.2 and
  // 0.9 the first output is 0.2 - 0.9 = -0.7; for 0.8 and 0.1 it is (0.8 + 0.1) / 2 = 0.45. The
  // second output is the angle in degrees whose tangent is the square root of the product.
  for (std::vector<double> in : {std::vector<double>{0.2, 0.9}, std::vector<double>{0.8, 0.1}}) {
    std::string args = std::to_string(in[0]) + " " + std::to_string(in[1]);
    // The results are gathered in an array and printed from the bottom of the stack up, the order
    // in which Evaluate stores them. Error text is sent to the same stream, so a failed run ends
    // in the message of the size check below.
    std::string gs = testsupport::CommandOutput("gs -q -dNODISPLAY -dBATCH -dNOPAUSE -c '" + args + " " + program +
                                                " exec 2 array astore { = } forall' 2>&1");
    std::vector<double> expected;
    std::istringstream read(gs);
    for (double v; read >> v;) expected.push_back(v);
    std::vector<double> out = Calculate(program, in, 2);
    ASSERT_EQ(expected.size(), 2u) << gs;
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(out[i], expected[i], 1e-4) << args;
  }
}

TEST_F(CalculatorTest, DigitisedAsOneSegmentThatRefersToIt) {
  double domain[2] = {0, 1}, range[2] = {0, 1};
  const char* program = "{ dup mul }";
  // 11 is the length of the program text in characters.
  CalcFunc* f = CalcFunc::New(domain, 1, range, 1, program, 11);
  FuncDig* dig = FuncDig::Get(f, 1);
  ASSERT_EQ(dig->GetCount(), 1);
  // The segment keeps the function's address as an integer. The cast to Function comes first,
  // because a base class part may lie at another address than the whole object.
  EXPECT_EQ(dig->GetSegments()[0].function, reinterpret_cast<intptr_t>(static_cast<Function*>(f)));
  dig->Release();
  f->Release();
}

// Programs the pdf_calculator fuzz target found faults with (tests/fixtures/fuzz/pdf_calculator/):
// each is refused or runs to outputs within the range.
TEST_F(CalculatorTest, FuzzFindingsRunCleanly) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/pdf_calculator")) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::string program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    double domain[4] = {0, 1, -10, 10}, range[6] = {0, 1, -1e6, 1e6, 0, 255}, out[3];
    try {
      CalcFunc* f = CalcFunc::New(domain, 2, range, 3, program.c_str(), static_cast<int32_t>(program.size()));
      const double in[2] = {0.5, -3};
      f->Evaluate(in, out);
      // Written as two comparisons that must hold, so a NaN, for which both are false, fails too.
      // A refusal by exception is an equally good outcome and ends in the empty handler.
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(out[i] >= range[2 * i] && out[i] <= range[2 * i + 1]) << entry.path();
      f->Release();
    } catch (const EngineException&) {
    }
  }
}

}  // namespace
}  // namespace pdfengine
