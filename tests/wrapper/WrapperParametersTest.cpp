#include <gtest/gtest.h>

#include <cstdlib>

#include "wrapper/WrapperParameters.h"

namespace {

using wrapper::CWrapperParameters;

TEST(WrapperParameters, LinesGiveTrimmedLowerCaseNamesFirstOccurrenceWinning) {
  for (const char16_t* lineEnd : {u"\r\n", u"\n"}) {
    const std::u16string end = lineEnd;
    CWrapperParameters params;
    params.SetParamString(u"A = 1" + end + end + u"B=x=y" + end + u"c=" + end + u"=d" + end + u"A=2");
    ASSERT_EQ(params.Map().size(), 2u);
    EXPECT_EQ(params.GetParam(u"a"), u"1");
    EXPECT_EQ(params.GetParam(u"B"), u"x=y");
    EXPECT_EQ(params.Map().begin()->first, u"a");
    EXPECT_FALSE(params.HasParam(u"c"));
  }
}

TEST(WrapperParameters, BooleanIsTrueInAnyCaseOrExactlyOne) {
  CWrapperParameters params;
  params.SetParamString(u"a=TRUE\nb=1\nc=yes\nd=01\n");
  EXPECT_TRUE(params.GetBoolParam(u"a"));
  EXPECT_TRUE(params.GetBoolParam(u"b"));
  EXPECT_FALSE(params.GetBoolParam(u"c", true));
  EXPECT_FALSE(params.GetBoolParam(u"d"));
  EXPECT_TRUE(params.GetBoolParam(u"missing", true));
}

TEST(WrapperParameters, DllPathOfAnUnsetVariableBecomesEmptyThenTheModuleFolder) {
  ::unsetenv("OXU_WRAPPER_UNSET");
  CWrapperParameters params;
  params.SetParamString(u"dllpath=%OXU_WRAPPER_UNSET%\\x\nzeta=1\nalpha=2\nalpha=3");
  EXPECT_TRUE(params.HasParam(u"dllpath"));
  EXPECT_EQ(params.GetDllPath(), u"");
  // Rebuilt in map order, without the duplicate.
  EXPECT_EQ(params.GetParamString(), u"alpha=2\r\ndllpath=\r\nzeta=1\r\n");
  params.SetDllPath(u"/opt/oxu/lib/");
  EXPECT_EQ(params.GetDllPath(), u"/opt/oxu/lib/");
  // A later text keeps naming the module's folder, whatever the page says.
  params.SetParamString(u"dllpath=/elsewhere\nb=1");
  EXPECT_EQ(params.GetDllPath(), u"/opt/oxu/lib/");
  params.SetParamString(u"b=1");
  EXPECT_EQ(params.GetParamString(), u"dllpath=/opt/oxu/lib/\r\nb=1");
}

TEST(WrapperParameters, ASetVariableIsExpandedAndAnEmptyTextStaysEmpty) {
  ::setenv("OXU_WRAPPER_SET", "/home/u", 1);
  CWrapperParameters params;
  params.SetDllPath(u"/opt/");
  params.SetParamString(u"usersettingspath=%OXU_WRAPPER_SET%/s");
  EXPECT_EQ(params.GetParam(u"usersettingspath"), u"/home/u/s");
  params.SetParamString(u"");
  EXPECT_EQ(params.GetParamString(), u"");
  EXPECT_TRUE(params.Map().empty());
}

TEST(WrapperParameters, TheLoggedTextMasksSecrets) {
  CWrapperParameters params;
  params.SetParamString(u"integrationhttppassword=hunter2\nuser=me");
  const std::u16string logged = params.LoggableParamString();
  EXPECT_EQ(logged.find(u"hunter2"), std::u16string::npos);
  EXPECT_NE(logged.find(u"user=me"), std::u16string::npos);
}

}  // namespace
