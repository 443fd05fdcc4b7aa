/*
 * Runs PostScript calculator programs at three levels: compiled and executed directly on the
 * virtual machine, compiled alone for the error text, and wrapped in a type 4 function object of a
 * PDF file built in memory. The direct runs go through two helpers, one that returns only the
 * result code and one that also pops the values left. The function tests get their object from the
 * fixture, which keeps one document at a time and replaces it on each request. Ghostscript, where
 * installed, serves as an outside reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/type4.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// Owns the document that the function objects belong to. Tests release the functions they get but
// not the items.
class CalculatorTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  // Object 3 of a one-object file: a type 4 function of one input and one output over [0 1].
  PdfItem* FunctionObject(const std::string& program, const std::string& domainAndRange = "/Domain [0 1] /Range [0 1]") {
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
    f.objects[3] = pdftest::StreamBody("/FunctionType 4 " + domainAndRange, program);
    // The document of the call before goes here, so an item it returned is not to be used after
    // this one.
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    return doc_->Get(3);
  }
  PdfDoc* doc_ = nullptr;
  testsupport::ScratchFolder folder_;
};

// A run's result code and the values it left.
struct Outcome {
  int result = kT4Success;
  // Bottom of the stack first, so the last value is the one that was on top.
  std::vector<double> stack;
};

// For runs that are expected to fail: the stack is left unread, and -1 marks a program that did
// not compile.
int Execute(const std::string& program, const std::vector<double>& in) {
  T4Code* code = T4Code::New(program.data(), static_cast<int32_t>(program.size()));
  EXPECT_NE(code, nullptr) << program;
  if (!code) return -1;
  T4vm* vm = T4vm::New(0, 0);
  vm->PushReals(in.data(), static_cast<int>(in.size()));
  const int result = vm->Execute(code);
  code->Release();
  vm->Release();
  return result;
}

// `count` has to be the whole depth of the stack. Fewer values leave some behind, which Reset
// reports, and more make PopReals fail.
Outcome Values(const std::string& program, const std::vector<double>& in, int count) {
  T4Code* code = T4Code::New(program.data(), static_cast<int32_t>(program.size()));
  EXPECT_NE(code, nullptr) << program;
  Outcome run;
  if (!code) return run;
  T4vm* vm = T4vm::New(0, 0);
  vm->PushReals(in.data(), static_cast<int>(in.size()));
  run.result = vm->Execute(code);
  // After a failed run the stack holds whatever the failing operator left, so it is read only on
  // success.
  if (run.result == kT4Success) {
    run.stack.resize(static_cast<size_t>(count));
    EXPECT_EQ(vm->PopReals(run.stack.data(), count), 0) << program;
    EXPECT_EQ(vm->Reset(), 0) << program << ": values left";
  }
  code->Release();
  vm->Release();
  return run;
}

// A boolean is not read back as a number, so comparisons end in an ifelse that leaves one. An
// input of 0 that the program does not touch stays at the bottom and is the first expected value.
TEST_F(CalculatorTest, OperatorsOnATableOfCases) {
  struct Case {
    // Some traces: with 12, `6 and` gives 4, `5 or` gives 5 and `3 xor` gives 6. `1 2 3 3 -1 roll`
    // moves the lowest of three to the top, giving 2 3 1. round takes -1.5 up to -1, mod keeps the
    // sign of the dividend, and atan answers in degrees from 0 up, so -1 -1 gives 225.
    const char* program;
    std::vector<double> in;
    // Rules that are easy to break: eq accepts numbers 5e-7 apart while ne still calls them
    // different, so neither is the negation of the other. An integer sum past 2147483647 becomes a
    // real and does not wrap. exit outside a loop ends the program, the outer braces may be
    // missing, and 1e5 leaves the single value 1.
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
      {"{ 90 sin 0 cos }", {0}, {0, 1, 1}},
      {"{ 1 atan }", {1}, {45}},
      {"{ -1 -1 atan }", {0}, {0, 225}},
      {"{ -1 0 atan }", {0}, {0, 270}},
      {"{ 3 exp }", {2}, {8}},
      {"{ ln 10 log }", {1}, {0, 1}},
      {"{ cvi 3 bitshift cvr 16 -2 bitshift }", {1}, {8, 4}},
      {"{ cvi 6 and 5 or 3 xor cvr }", {12}, {6}},
      {"{ 0.5 gt { 1 } { 0 } ifelse }", {0.75}, {1}},
      {"{ 0.5 gt { 1 } { 0 } ifelse }", {0.25}, {0}},
      {"{ dup 0 lt { neg } if }", {-3}, {3}},
      {"{ 2 copy eq { pop pop 7 } { add } ifelse }", {2, 2}, {7}},
      {"{ true false not and { 1 } { 2 } ifelse }", {0}, {0, 1}},
      {"{ 1 2 3 3 -1 roll }", {0}, {0, 2, 3, 1}},
      {"{ 1 2 3 3 1 roll }", {0}, {0, 3, 1, 2}},
      {"{ 4 0 roll }", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"{ 5 6 2 index }", {4}, {4, 5, 6, 4}},
      {"{ 1 2 exch }", {0}, {0, 2, 1}},
      {"{ 1 0.0000005 add 1 eq { 1 } { 0 } ifelse }", {}, {1}},
      {"{ 1 1.0000005 ne { 1 } { 0 } ifelse }", {}, {1}},
      {"{ 1 { exit } loop 2 }", {0}, {0, 1, 2}},
      {"{ 0 { 1 add dup 5 ge { exit } if } loop }", {}, {5}},
      {"{ exit 5 }", {3}, {3}},
      {"{ { 7 } exec }", {}, {7}},
      {"{ { 7 8 } 1 get }", {}, {8}},
      {"{ 2147483647 1 add }", {}, {2147483648.0}},
      {"2 mul", {3}, {6}},
      {"{ 1e5 }", {}, {1}},
  };
  for (const Case& c : cases) {
    Outcome run = Values(c.program, c.in, static_cast<int>(c.out.size()));
    ASSERT_EQ(run.result, kT4Success) << c.program;
    for (size_t i = 0; i < c.out.size(); ++i) EXPECT_NEAR(run.stack[i], c.out[i], 1e-9) << c.program << " value " << i;
  }
}

// Every program starts with one 3 on the stack, so `pop pop pop` underflows at its second pop and
// `pop eq` finds nothing to compare. An endless loop ends in either of two ways: by stack overflow
// when it pushes, or by a range check when its body is empty.
TEST_F(CalculatorTest, ResultCodesOfFailingRuns) {
  struct Case {
    const char* program;
    int result;
  } cases[] = {
      {"{ pop pop pop }", kT4StackUnderflow}, {"{ 1 { dup } loop }", kT4StackOverflow},   {"{ true add }", kT4TypeCheck},
      {"{ 3 0 div }", kT4UndefinedResult},    {"{ 3 0 idiv }", kT4UndefinedResult}, {"{ 3 0 mod }", kT4UndefinedResult},
      {"{ 0 0 atan }", kT4UndefinedResult},   {"{ 1.5 2 idiv }", kT4TypeCheck}, {"{ -1 1 roll }", kT4RangeCheck},
      {"{ -1 copy }", kT4RangeCheck},         {"{ -1 index }", kT4RangeCheck},  {"{ pop eq }", kT4StackUnderflow},
      {"{ { } loop }", kT4RangeCheck},        {"{ { 1 } 5 get }", kT4RangeCheck}, {"{ -2 0.5 exp }", kT4UndefinedResult},
  };
  for (const Case& c : cases) EXPECT_EQ(Execute(c.program, {3}), c.result) << c.program;
}

TEST_F(CalculatorTest, CompilerReadsNumbersAndNames) {
  char error[256];
  struct Case {
    std::string program;
    bool compiles;
    // Compared only as far as it goes, so an empty text checks nothing about the message. Offsets
    // count from 0: after "{ " the first token is at 2. A minus begins a number, which makes -x a
    // bad number, while a plus does not, which makes +1 an unknown name.
    const char* errorText;
  } cases[] = {
      {"2 mul", true, ""},
      {"{ 2 mul }", true, ""},
      {"{ }", true, ""},
      {"", false, ""},
      {"  \n ", false, ""},
      {"{ +1 }", false, "Error -1: Unknown Name @ offset 2, token +1"},
      {"{ foo }", false, "Error -1: Unknown Name @ offset 2, token foo"},
      {"{ " + std::string(32, '1') + " }", false, "Error -1: Not Number @ offset 2"},
      {"{ -x }", false, "Error -1: Not Number @ offset 2, token -x"},
  };
  for (const Case& c : cases) {
    T4Compiler* compiler = new T4Compiler();
    T4Code* code = compiler->Compile(c.program.data(), static_cast<int32_t>(c.program.size()));
    EXPECT_EQ(code != nullptr, c.compiles) << c.program;
    // The message belongs to the compiler, so it is read before the compiler is deleted.
    compiler->GetError(error, sizeof error);
    EXPECT_EQ(std::string(error).substr(0, std::strlen(c.errorText)), c.errorText) << c.program;
    gco_Release(code);
    delete compiler;
  }
}

TEST_F(CalculatorTest, FunctionClampsAndRaises) {
  Function* doubled = PdfFunc_Get(FunctionObject("{ 2 mul }"));
  double out = 0;
  // 0.8 doubles to 1.6 and is held to 1 by the Range, and -4 is outside the Domain and ends as 0.
  for (auto [in, expected] : {std::pair{0.3, 0.6}, {0.8, 1.0}, {-4.0, 0.0}}) {
    doubled->Evaluate(&in, &out);
    EXPECT_NEAR(out, expected, 1e-12) << in;
  }
  // The same object gives the same function.
  Function* again = PdfFunc_Get(doc_->Get(3));
  // Each call hands out a reference of its own even when the function is the same, so both are
  // released.
  EXPECT_EQ(again, doubled);
  again->Release();
  doubled->Release();

  // A value left over fails the next evaluation, which empties the stack for the one after.
  Function* leaves = PdfFunc_Get(FunctionObject("{ 1 add 5 }", "/Domain [0 10] /Range [0 10]"));
  const double in = 1;
  leaves->Evaluate(&in, &out);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(Raised([&] { leaves->Evaluate(&in, &out); }), "RangeCheck");
  leaves->Evaluate(&in, &out);
  EXPECT_EQ(out, 5);
  leaves->Release();

  Function* endless = PdfFunc_Get(FunctionObject("{ { } loop }"));
  EXPECT_EQ(Raised([&] { endless->Evaluate(&in, &out); }), "RangeCheck");
  endless->Release();
  for (const char* program : {"{ foo }", "", "{ 1 0 div }"}) {
    PdfItem* object = FunctionObject(program);
    // Declared outside the lambda so that it can be released when Evaluate raises after the
    // function was made.
    Function* f = nullptr;
    const std::string raised = Raised([&] {
      f = PdfFunc_Get(object);
      f->Evaluate(&in, &out);
    });
    gco_Release(f);
    // A program that does not compile is refused when the function is made. A division by zero
    // shows only on evaluation, and there it is raised as RangeCheck, though the machine's own
    // code for it is kT4UndefinedResult.
    EXPECT_EQ(raised, std::string(program) == "{ 1 0 div }" ? "RangeCheck" : "invalidobject") << program;
  }
  // A type 4 function without a Range is refused.
  EXPECT_EQ(Raised([&] { gco_Release(PdfFunc_Get(FunctionObject("{ }", "/Domain [0 1]"))); }), "invalidobject");
}

TEST_F(CalculatorTest, AgreesWithGhostscript) {
  if (testsupport::CommandOutput("command -v gs").empty()) GTEST_SKIP() << "gs (ghostscript) is missing";
  // With 0.2 and 0.9 the product 0.18 is rolled below the inputs, 0.9 is above 0.3, so sub gives
  // -0.7, and the angle of sqrt(0.18) over 1 is about 23 degrees. The second pair takes the other
  // branch: (0.8 + 0.1) / 2 = 0.45.
  const std::string program = "{ 2 copy mul 3 1 roll dup 0.3 gt { sub } { add 2 div } ifelse exch sqrt 1 atan }";
  for (std::vector<double> in : {std::vector<double>{0.2, 0.9}, std::vector<double>{0.8, 0.1}}) {
    std::string args = std::to_string(in[0]) + " " + std::to_string(in[1]);
    std::string gs = testsupport::CommandOutput("gs -q -dNODISPLAY -dBATCH -dNOPAUSE -c '" + args + " " + program +
                                                " exec 2 array astore { = } forall' 2>&1");
    std::vector<double> expected;
    std::istringstream read(gs);
    // Reading stops at the first word that is not a number, so an error message from gs shows as a
    // wrong count below.
    for (double v; read >> v;) expected.push_back(v);
    Outcome run = Values(program, in, 2);
    ASSERT_EQ(expected.size(), 2u) << gs;
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(run.stack[i], expected[i], 1e-4) << args;
  }
}

TEST_F(CalculatorTest, DigitisedAsOneSegmentThatRefersToIt) {
  Function* f = PdfFunc_Get(FunctionObject("{ dup mul }"));
  FuncDig* dig = FuncDig::Get(f, 1);
  ASSERT_EQ(dig->GetCount(), 1);
  // The segment holds the function's address as an integer, so it can be compared with the
  // pointer.
  EXPECT_EQ(dig->GetSegments()[0].function, reinterpret_cast<intptr_t>(f));
  dig->Release();
  f->Release();
}

// Programs the pdf_calculator fuzz target found faults with (tests/fixtures/fuzz/pdf_calculator/):
// each compiles or not, and runs to a result code.
TEST_F(CalculatorTest, FuzzFindingsRunCleanly) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/pdf_calculator")) {
    std::ifstream file(entry.path(), std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::string program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    T4Code* code = T4Code::New(program.data(), static_cast<int32_t>(program.size()));
    if (!code) continue;
    T4vm* vm = T4vm::New(0, 0);
    const double in[2] = {0.5, -3};
    vm->PushReals(in, 2);
    // Failing programs pass too: all that is asked is a result code that is not negative.
    EXPECT_GE(vm->Execute(code), 0) << entry.path();
    vm->Release();
    code->Release();
  }
}

}  // namespace
}  // namespace pdfengine
