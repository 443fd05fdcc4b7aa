// The activity log as a host drives it, read back by xmllint; and the host's persisted values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/ViewerControlFixture.h"
#include "foundation/LogManager.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// The shell's exit status is zero only when it finds the tool, and both output streams are
// discarded. Tests that read a log back skip without it rather than fail.
bool HaveXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string,
// so a check that some text is absent means something only beside one that needs the log to exist.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AuditLogTest : public ViewerControlTest {
 protected:
  // Turns logging off with 0, which writes no file, even when a test stopped at a failed assertion
  // or left the log on. The log manager is a single shared instance, so its state would otherwise
  // carry over into the next test.
  ~AuditLogTest() override { viewer->EndLogging(0); }
  // S_OK does not mean that logging started: a refused file name returns it too. Tests that care
  // ask the log manager whether it is enabled.
  void Begin(const std::u16string& file, const std::u16string& styleSheet) {
    EXPECT_EQ(viewer->BeginLogging(com::Bstr(file).Get(), com::Bstr(styleSheet).Get()), S_OK);
  }
  void Event(const std::u16string& name, const std::u16string& data) {
    EXPECT_EQ(viewer->BeginLogEvent(com::Bstr(name).Get(), com::Bstr(data).Get()), S_OK);
  }
  testsupport::ScratchFolder folder;
};

TEST_F(AuditLogTest, ALoggedOpenIsWrittenWithItsStyleSheet) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  Activate();
  const std::string log = folder.Native("log.xml");
  Begin(folder.Wide("log.xml"), u"a.xsl");
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  // An event without a name is accepted but not recorded, so "Reviewed" is the one event left for
  // the first EndLogEvent to end.
  Event(u"", u"unnamed");
  Event(u"Reviewed", u"by host");
  EXPECT_EQ(viewer->EndLogEvent(), S_OK);
  EXPECT_EQ(viewer->EndLogEvent(), S_OK);  // nothing left to end
  // The argument 1 writes the file as logging ends; 0 ends it without one.
  EXPECT_EQ(viewer->EndLogging(1), S_OK);

  EXPECT_EQ(std::system(("xmllint --noout " + log).c_str()), 0);
  const std::string text = ReadText(log);
  // The XML declaration is no node in XPath, so the first node of the document is the style sheet
  // instruction.
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath '(/node())[1]' " + log),
            "<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>\n");
  EXPECT_NE(text.find("UserSession"), std::string::npos);
  EXPECT_NE(text.find("Reviewed"), std::string::npos);
  EXPECT_NE(text.find("by host"), std::string::npos);
  EXPECT_EQ(text.find("unnamed"), std::string::npos);
  // Logging is off again: an event now changes nothing.
  Event(u"Late", u"");
  EXPECT_FALSE(CLogManager::GetInstance().IsEnabled());
}

TEST_F(AuditLogTest, ASessionBegunWithADocumentOpenNamesTheFileAndTheProduct) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  Activate();
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  // Ending the log ends the session the open began; the next log begins a new one.
  Begin(folder.Wide("first.xml"), u"");
  EXPECT_EQ(viewer->EndLogging(0), S_OK);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "first.xml"));
  const std::string log = folder.Native("log.xml");
  // The document is still open from before, and no further open happens; the new session has to
  // take its file and product from the viewer's present state.
  Begin(folder.Wide("log.xml"), u"");
  EXPECT_EQ(viewer->EndLogging(1), S_OK);
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'string(//UserSession/Data/Product)' " + log),
            "Orlix! Client 1\n");
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'count(//UserSession//FileInformation/filename)' " + log),
            "1\n");
}

TEST_F(AuditLogTest, AStyleSheetCannotBreakOutOfItsInstruction) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  Activate();
  const std::string log = folder.Native("log.xml");
  // Pasted in unchanged, this text would close the href and the instruction, add an element, and
  // open a second instruction that takes up the leftover quote and "?>".
  Begin(folder.Wide("log.xml"), u"a.xsl\"?><evil/><?x y=\"");
  EXPECT_EQ(viewer->EndLogging(1), S_OK);
  EXPECT_EQ(std::system(("xmllint --noout " + log).c_str()), 0);
  EXPECT_EQ(ReadText(log).find("<evil/>"), std::string::npos);
}

TEST_F(AuditLogTest, ALogFileNameWithASchemeIsRefused) {
  Activate();
  // One name has a host and slashes, the other just a scheme and a colon. Both calls return S_OK,
  // yet logging stays off.
  for (const char16_t* name : {u"http://example.org/log.xml", u"file:log.xml"}) {
    Begin(name, u"");
    EXPECT_FALSE(CLogManager::GetInstance().IsEnabled());
  }
  Begin(folder.Wide("log.xml"), u"");
  EXPECT_TRUE(CLogManager::GetInstance().IsEnabled());
  // The refused name also returns S_OK and leaves the earlier one in force, so the write that
  // follows goes to log.xml.
  EXPECT_EQ(viewer->SetAuditLogFileName(com::Bstr(u"https://example.org/x").Get()), S_OK);
  EXPECT_EQ(viewer->WriteAuditLogFile(), S_OK);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "log.xml"));
}

TEST_F(ViewerControlTest, PersistedValuesNeedASectionAndAName) {
  Activate();
  EXPECT_EQ(viewer->SetPersistedValue(com::Bstr(u"Host").Get(), com::Bstr(u"colour").Get(), com::Bstr(u"blue").Get()),
            S_OK);
  // The getter returns S_OK whether or not a value is found, so only the text tells the cases
  // apart. The caller owns the returned string and frees it once copied.
  auto get = [&](const char16_t* section, const char16_t* name) {
    BSTR value = nullptr;
    EXPECT_EQ(viewer->GetPersistedValue(com::Bstr(section).Get(), com::Bstr(name).Get(), &value), S_OK);
    std::u16string text(com::BstrView(value));
    SysFreeString(value);
    return text;
  };
  EXPECT_EQ(get(u"Host", u"colour"), u"blue");
  EXPECT_EQ(get(u"", u"colour"), u"");
  EXPECT_EQ(get(u"Host", u""), u"");
}

// Paging through the focused review to the end of the last page logs the end once; a second
// review of the document, read to the end again, adds nothing.
TEST_F(AuditLogTest, AFocusedReviewLogsTheEndOfTheDocumentOnce) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  Activate();
  const std::string log = folder.Native("log.xml");
  Begin(folder.Wide("log.xml"), u"");
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  using oxu::win::testing::Action;
  // Forty Page Downs are meant to outrun the document, so the end is reached and then pressed
  // against repeatedly before the review is cancelled.
  std::vector<Action> reading(40, Action::Key(VK_NEXT));
  reading.push_back(Action::End(IDCANCEL));
  for (int review = 0; review < 2; ++review) {
    // The answer is queued first because the call that opens the review returns only after its
    // window has closed.
    driver.Answer(oxu::win::testing::Match::Caption(u"Verify Entire Document"), reading);
    EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
    EXPECT_EQ(driver.PendingAnswers(), 0u) << "no review window";
  }
  EXPECT_EQ(viewer->EndLogging(1), S_OK);
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'count(//Focus_ViewedEntireDocument)' " + log), "1\n");
}

}  // namespace
}  // namespace OXU::testing
