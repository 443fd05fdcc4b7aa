// The windowless document environment: its callback's fixed answers (page tokens from the page
// being written, dates from the clock), opening a source, and what it leaves of the
// application it borrows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "compare/GeneratedPackage.h"
#include "compare/ZODEnvironment.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

// The buffer starts with a known word, so a token the callback does not answer shows up as
// "untouched" and can be told from an empty answer.
std::u16string Token(CDLUICallback& callback, const char16_t* token, int days = 0) {
  char16_t buffer[256] = u"untouched";
  callback.ResolveBannerToken(token, u"", days, buffer, 256);
  return buffer;
}

// Every test starts with the application attached to `host` and an empty warning list. The list is
// reached through a global function and outlives each test, so it is cleared on both sides; a
// leftover warning could make a later Open fail.
class HeadlessEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Attach(&host, false);
    GetWarningList().Clear();
  }
  void TearDown() override { GetWarningList().Clear(); }

  // Declared before the application, so it is destroyed after it and the callback pointer given in
  // SetUp stays valid throughout.
  CDLUIDoNothingCallback host;
  CRedlineableDisplayListApp app;
};

// The page index passed to BeginOutputPage counts from zero, so 4 is answered as "5", while the
// total of 9 is given as it is. "pagenumber" gets the same answer as "page", with which it starts.
TEST_F(HeadlessEnvironmentTest, TokensAreMatchedByTheirStartInOrder) {
  ZODEnvironment environment;
  EnvironmentUICallback& callback = environment.GetUICallback();
  EXPECT_EQ(Token(callback, u"page"), u"1");
  EXPECT_EQ(Token(callback, u"totalpages"), u"0") << "before any page is written";
  callback.BeginOutputPage(4, 9, 0, 0, 0);
  const struct {
    const char16_t* token;
    std::u16string text;
  } cases[] = {
      {u"page", u"5"},
      {u"pagenumber", u"5"},
      {u"totalpages", u"9"},
      {u"Title", u"<CDLUIDoNothingCallback cannot access Document>"},
      {u"username", u"<CDLUIDoNothingCallback cannot access User>"},
      {u"nothing", u"untouched"},
  };
  // The label is the token's first four characters, so each token in the table needs at least
  // four; "page" has exactly that many.
  for (const auto& c : cases) EXPECT_EQ(Token(callback, c.token), c.text) << std::string(c.token, c.token + 4);
}

TEST_F(HeadlessEnvironmentTest, ADateTokenAddsItsDays) {
  ZODEnvironment environment;
  // Two days in seconds, matching the 2 passed with the token below.
  const std::time_t later = std::time(nullptr) + 2 * 86400;
  std::tm local{};
  localtime_r(&later, &local);
  char expected[128];
  // The day of the month has two digits, so the fifth is written 05.
  std::strftime(expected, sizeof expected, "%A %B %d, %Y", &local);
  const std::u16string date = Token(environment.GetUICallback(), u"date", 2);
  EXPECT_EQ(std::string(date.begin(), date.end()), expected);
}

// The return value tells whether a password exists. Without one the callback returns false, so a
// caller can tell that from a password it was given.
TEST_F(HeadlessEnvironmentTest, NoPasswordIsAnsweredUnlessOneWasSet) {
  ZODEnvironment environment;
  char16_t buffer[64] = u"";
  EXPECT_FALSE(environment.GetUICallback().GetNetworkDocumentPassword(buffer, 64));
  environment.GetUICallback().SetNetworkPassword(u"given");
  EXPECT_TRUE(environment.GetUICallback().GetNetworkDocumentPassword(buffer, 64));
  EXPECT_EQ(std::u16string(buffer), u"given");
}

// The inner blocks matter: leaving them destroys the environment, and its destructor is what puts
// the host callback back. An environment that was only given the application must not touch the
// callback.
TEST_F(HeadlessEnvironmentTest, AttachBorrowsTheApplicationsCallbackAndGivesItBack) {
  {
    ZODEnvironment never;
    never.SetApplication(&app);
  }
  EXPECT_EQ(app.GetUICallback(), &host) << "an environment never attached leaves the callback alone";
  {
    ZODEnvironment environment;
    environment.SetApplication(&app);
    environment.Attach();
    EXPECT_EQ(app.GetUICallback(), &environment.GetUICallback());
    EXPECT_TRUE(environment.IsLinked());
    // Without a binding a page request touches no document.
    EXPECT_FALSE(environment.GetUICallback().RequestPageForTextSearch(0, 3));
  }
  EXPECT_EQ(app.GetUICallback(), &host);
}

// Each case sets the warning before opening, because Open also judges by the last warning in the
// list: the harmless code lets the package open and code 5 does not. Page -1 asks for no
// particular page, and page 7 lies beyond the two that were published.
TEST_F(HeadlessEnvironmentTest, OpeningAPackageRunsNoContainerCheckAndHeedsTheLastWarning) {
  testsupport::ScratchFolder scratch;
  const std::string index = testsupport::PublishPackage(scratch, "doc", {{"alpha"}, {"beta"}});
  // Widens byte by byte, which gives the right path only while it is plain ASCII.
  const std::u16string path(index.begin(), index.end());
  struct Case {
    const char* name;
    int warning;  // 0: none
    int page;
    bool opens;
  };
  const Case cases[] = {
      {"no warning", 0, -1, true},
      {"a page with content", 0, 1, true},
      {"a missing page", 0, 7, false},
      {"the harmless warning last", ZODEnvironment::kHarmlessWarning, -1, true},
      {"another warning last", 5, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the warning of the previous case would still be the last one and decide this
    // case.
    GetWarningList().Clear();
    if (c.warning != 0) GetWarningList().AddWarning(c.warning, DLString(u"earlier"));
    ZODEnvironment environment;
    environment.SetApplication(&app);
    environment.Attach();
    EXPECT_EQ(environment.Open(DLString(path.c_str()), c.page, u"", u"", u"", false), c.opens);
    EXPECT_EQ(environment.GetSecureStatus(), 0);
    if (c.warning != 0) {
      // The earlier warning is still the last, so opening added none after it.
      EXPECT_EQ(environment.GetLastWarningCode(), c.warning);
    }
  }
  // The last case left warning 5 behind, which alone would make Open fail. Cleared, the failure
  // below comes from the absent file.
  GetWarningList().Clear();
  ZODEnvironment fromMemory;
  fromMemory.SetApplication(&app);
  fromMemory.Attach();
  EXPECT_FALSE(fromMemory.Open(DLString(scratch.Wide("absent.dl").c_str()), -1, u"", u"", u"", true));
}

TEST_F(HeadlessEnvironmentTest, AnOpenedPackageIsExportedAsAPdfFileAndAContainer) {
  // The shell command succeeds only if both tools are found; otherwise the test is skipped and
  // does not fail.
  if (std::system("command -v qpdf >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "qpdf and pdftotext are needed";
  testsupport::ScratchFolder scratch;
  const std::string index = testsupport::PublishPackage(scratch, "doc", {{"alpha page"}, {"beta page"}});
  const std::u16string path(index.begin(), index.end());
  ZODEnvironment environment;
  environment.SetApplication(&app);
  environment.Attach();
  // Fatal, since the exports below need an open document.
  ASSERT_TRUE(environment.Open(DLString(path.c_str()), -1, u"", u"", u"", false));
  EXPECT_EQ(environment.ExportPDF(DLString(scratch.Wide("doc.pdf").c_str())), 0);
  EXPECT_EQ(std::system(("qpdf --check '" + scratch.Native("doc.pdf") + "' >/dev/null").c_str()), 0);
  const std::string text = testsupport::CommandOutput("pdftotext '" + scratch.Native("doc.pdf") + "' -");
  // The words stand on the second page, so finding them shows that the export went past the first.
  EXPECT_NE(text.find("beta page"), std::string::npos) << text;
  EXPECT_EQ(environment.ExportCSF(DLString(scratch.Wide("doc.csf").c_str()), nullptr), 0);
  // This form of file_size throws if the file does not exist, so a missing container fails the
  // test as well as an empty one.
  EXPECT_GT(std::filesystem::file_size(scratch.path() / "doc.csf"), 0u);
}

}  // namespace
}  // namespace OXU
