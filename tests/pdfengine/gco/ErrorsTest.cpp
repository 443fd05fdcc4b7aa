/*
 * Exercises error registration, raising, protected regions, fatal conditions and warnings. An
 * error code is the address of its registered name, so the tests compare codes as pointers and
 * texts as strings. rt_Protect runs a callable and answers false with the error values filled in
 * when something was raised. Some tests install their own raise or warning hook, which records
 * into gRaised or gWarning for the checks that follow.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using testsupport::EngineFatal;
using testsupport::EngineRaised;

// Message and file are copied, so they do not depend on the raising site. The name stays a pointer
// because the test compares it with the registered code by address.
struct Raised {
  std::string message;
  const char* name = nullptr;
  std::string file;
  int line = 0;
};
Raised gRaised;

// A null message is stored as empty, since a std::string cannot be built from null. The throw is
// what keeps control from going back to the raising site.
void RecordingRaiseHook(const char* message, const char* name, const char* file, int line) {
  gRaised = Raised{message ? message : "", name, file, line};
  throw EngineRaised(name);
}

std::string gWarning;
void RecordingWarnHook(const char* text, const char*, int) { gWarning = text; }

using ErrorsTest = testsupport::EngineFixture;

TEST_F(ErrorsTest, ANameRegisteredByTwoClassesHasOneCodeAndTheFirstText) {
  // Both classes register this name; the second registration finds the first and gets the same
  // pointer.
  const char* pde = ErrorCode<PDE>(PDE::RangeCheck);
  const char* error = ErrorCode<Error>(Error::RangeCheck);
  EXPECT_EQ(pde, error);
  EXPECT_STREQ(pde, "RangeCheck");
  EXPECT_STREQ(ErrorMgr::Lookup(error), "RangeCheck");

  // Names are cut at the colon without the blanks before it; the message is the whole text.
  EXPECT_STREQ(ErrorMgr::Register("  Blank   : with spaces"), "Blank");
  // Registering the bare name again must not replace the text stored with it, which has lost its
  // leading blanks.
  EXPECT_STREQ(ErrorMgr::Lookup(ErrorMgr::Register("Blank")), "Blank   : with spaces");
  EXPECT_STREQ(ErrorMgr::Lookup(ErrorCode<PDE>(PDE::notimplemented)), "notimplemented:Unimplemented");
  EXPECT_EQ(ErrorMgr::Lookup("NeverRegistered"), nullptr);

  int cursor;
  EXPECT_EQ(ErrorBase::First(&GXE::gClass, &cursor), ErrorCode<GXE>(GXE::nocurrentpoint));
  // Discards one code for each kind after the first, so the Next below has to find the list used
  // up.
  for (int kind = GXE::freetypeerror; kind <= GXE::LimitCheck; ++kind) ErrorBase::Next(&GXE::gClass, &cursor);
  EXPECT_EQ(ErrorBase::Next(&GXE::gClass, &cursor), nullptr);
}

TEST_F(ErrorsTest, ARegionReceivesTheFourValuesOfAnEngineError) {
  rt_ErrorValues error;
  int line = 0;
  auto raise = [&] {
    // Records the number of the line below, so the raise must stay directly under it.
    line = __LINE__ + 1;
    RaiseError<Error>(Error::SyntaxError);
  };
  EXPECT_FALSE(rt_Protect(error, raise));
  EXPECT_EQ(error.name, ErrorCode<Error>(Error::SyntaxError));
  EXPECT_STREQ(error.Message(), "SyntaxError: Data Format Error on input");
  EXPECT_EQ(error.file, "gco/ErrorsTest.cpp");
  EXPECT_EQ(error.line, line);

  // Without a message the registered text is used.
  EXPECT_FALSE(rt_Protect(error, [] { RaiseErrorMsg<PdfException>(PdfException::EOFError, nullptr); }));
  EXPECT_STREQ(error.Message(), "EOFError: Unexpected End Of File");  // Error registered it first
  EXPECT_TRUE(rt_Protect(error, [] {}));
}

// The registered texts carry the code already: a reader sees the code once, whatever the text.
TEST_F(ErrorsTest, TheTextOfAnErrorNamesItsCodeOnce) {
  // The code is put in front only when the message does not already begin with it. A null message
  // falls back to the registered text, which does, so nothing is added there.
  const struct {
    PDE::Kind kind;
    const char* message;
    const char* expected;
  } cases[] = {
      {PDE::invalidobject, nullptr, "invalidobject: Invalid PDF Object"},
      {PDE::invalidobject, "/Differences element", "invalidobject: /Differences element"},
      {PDE::RangeCheck, nullptr, "RangeCheck"},
      {PDE::notimplemented, nullptr, "notimplemented:Unimplemented"},
  };
  for (const auto& c : cases) {
    rt_ErrorValues error;
    EXPECT_FALSE(rt_Protect(error, [&] { RaiseErrorMsg<PDE>(c.kind, c.message); }));
    EXPECT_EQ(rt_ErrorText(error.name, error.Message()), c.expected);
  }
  // "Range" is merely the start of the word "RangeCheck", not the code itself, so it is still put
  // in front.
  EXPECT_EQ(rt_ErrorText("Range", "RangeCheck: Value Out Of Range"), "Range: RangeCheck: Value Out Of Range");
}

TEST_F(ErrorsTest, AThrowingRaiseHookDeliversAllFourValues) {
  rt_RaiseHook = RecordingRaiseHook;
  int line = 0;
  try {
    line = __LINE__ + 1;
    RaiseErrorMsg<GXE>(GXE::LimitCheck, "too many points");
    // Reached only if the hook's exception got lost and the raise came back.
    FAIL() << "the raise returned";
  } catch (const EngineRaised& raised) {
    EXPECT_STREQ(raised.what(), "LimitCheck");
  }
  EXPECT_EQ(gRaised.message, "too many points");
  EXPECT_EQ(gRaised.name, ErrorCode<GXE>(GXE::LimitCheck));
  EXPECT_EQ(gRaised.file, "gco/ErrorsTest.cpp");
  EXPECT_EQ(gRaised.line, line);

  // A region of the engine around the raising site catches the host's exception as "HARDWARE".
  rt_ErrorValues error;
  EXPECT_FALSE(rt_Protect(error, [] { RaiseError<GXE>(GXE::Failure); }));
  EXPECT_STREQ(error.name, "HARDWARE");
  EXPECT_EQ(error.Message(), nullptr);
  EXPECT_EQ(error.line, 0);
}

// Two nested regions stand between the fatal call and FatalOf, and neither may swallow it.
TEST_F(ErrorsTest, AFatalConditionPassesEveryRegion) {
  rt_ErrorValues error;
  EXPECT_EQ(FatalOf([&] {
              rt_Protect(error, [&] { rt_Protect(error, [] { rt_Fatal("stop here"); }); });
            }),
            "stop here");

  // Other exceptions are caught as "HARDWARE".
  EXPECT_FALSE(rt_Protect(error, [] { throw std::runtime_error("outside"); }));
  EXPECT_STREQ(error.name, "HARDWARE");
}

// Done twice, so a first fatal condition must leave nothing behind that changes how the second is
// delivered.
TEST_F(ErrorsTest, FatalUnderAThrowingHookDoesNotEndTheProcess) {
  EXPECT_EQ(FatalOf([] { rt_Fatal("first"); }), "first");
  EXPECT_EQ(FatalOf([] { rt_Fatal("second"); }), "second");
}

// Uses TEST without the fixture, so no fixture set-up runs. EXPECT_EXIT runs the call in a child
// process and matches the text against its error output.
TEST(ErrorsDeathTest, FatalWithoutAHookEndsTheProcessWithStatusOne) {
  EXPECT_EXIT(rt_Fatal("no hook"), ::testing::ExitedWithCode(1), "no hook");
}

TEST_F(ErrorsTest, WarningsOfAnyLengthReachTheHookWhole) {
  rt_WarnHook = RecordingWarnHook;
  std::string longText(5000, 'w');
  // With the added mark the texts are 6, 2048 and 5001 characters long, the middle one needing
  // 2049 bytes with its zero.
  for (const std::string& text : {std::string("short"), std::string(2047, 'x'), longText}) {
    rt_Warn("%s!", text.c_str());
    EXPECT_EQ(gWarning, text + "!") << text.size();
  }
}

TEST_F(ErrorsTest, WarningsAreCountedAndNotesAreNot) {
  rt_WarnHook = RecordingWarnHook;
  // The count is compared with its value here, so warnings given earlier do not matter.
  const uint32_t before = rt_WarningCount();
  rt_Note("a restore without its save");
  EXPECT_EQ(gWarning, "a restore without its save") << "a note reaches the hook";
  EXPECT_EQ(rt_WarningCount(), before);
  rt_Warn("image %s left out", "/X");
  EXPECT_EQ(gWarning, "image /X left out");
  EXPECT_EQ(rt_WarningCount(), before + 1);
}

}  // namespace
}  // namespace pdfengine
