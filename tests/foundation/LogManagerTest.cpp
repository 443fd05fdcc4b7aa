/*
 * Exercises the activity log of the process: events written through scope objects and free
 * functions, switching it off and on, saving, loading and walking it. An event object opens an
 * element when built and closes it when destroyed, so C++ scopes become nesting in the document.
 * Properties go to the innermost open event. The fixture resets the shared log around each test,
 * and since a walker or a CSuspendLogging object holds logging off while it lives, events have to
 * be logged outside their scopes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ExternalTool.h"
#include "XMLTestText.h"
#include "foundation/FileIO.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/LogWalker.h"

using namespace OXU;

namespace {

// The log is one per module: every test starts it afresh and leaves it off.
class LogManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests that run in parallel processes from sharing a file.
    path = testing::TempDir() + "activity_log_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
    std::filesystem::remove(path);
    CLogManagerAccessor log;
    // Reset clears the document but not the path or the enabled flag, on which a later test relies
    // when it resets and then loads.
    log->Reset();
    log->SetFilePath(Wide(path).GetData());
    log->SetEnabled(true);
  }
  void TearDown() override {
    CLogManagerAccessor log;
    // The log outlives the fixture, so anything left switched on would reach the next test in the
    // same process.
    log->SetEnabled(false);
    log->Reset();
    std::filesystem::remove(path);
  }

  // The document without the header line, as the writer prints it.
  static std::string Document() {
    DLString text;
    CLogManagerAccessor log;
    log->GetDocument().WriteString(text);
    const std::string all = Utf8(text);
    // Without a line break find returns npos, and npos + 1 wraps to 0, so the whole text is
    // returned.
    return all.substr(all.find('\n') + 1);
  }
  // The names of the elements the walker enters, in order.
  static std::string Walk(CLogWalker& walker) {
    std::string names;
    // StateReturned means the walker came back up to an element it had entered before; skipping it
    // lists each name once.
    for (int state = walker.Step(); state != CLogWalker::StateNone; state = walker.Step())
      if (state != CLogWalker::StateReturned) names += Utf8(walker.GetCurrent()->GetName()) + " ";
    return names;
  }

  std::string path;
};

TEST_F(LogManagerTest, EventsNestWithTheirPropertiesAndGroups) {
  {
    CController_StampName_LogEvent stamp(u"stamp.png");
    // Opened by a function and not by an object, so it has to be ended by hand, and before the
    // stamp object goes out of scope, because events close from the inside out.
    LogBeginEvent(u"Nested");
    LogProperty(u"before", u"1");
    CLogManager::GetInstance().BeginGroup(u"group");
    LogProperty(u"inside", u"2");
    LogEndGroup();
    LogEndGroup();  // never pops "Data" itself
    // The group is closed by now, so this lands directly in "Data", next to "before".
    LogProperty(u"after", u"3");
    { CWrapper_LogEvent inner(u"Inner"); }
    // The order is left, bottom, right, top, and 3.5 keeps its fraction while whole numbers print
    // without one.
    LogRectProperty(u"area", 1, 2, 3.5, 4);
    CLogManager::GetInstance().EndEvent();
  }
  LogProperty(u"dropped", u"no event is open");
  const std::string document = Document();
  // Inner has neither child element: "Data" and "LogEvents" appear only in events that have
  // something to put there.
  const std::string expected =
      "<LogDocument>\n"
      "   <Controller_StampName eventDateTime=\"T\">\n"
      "      <Data>\n"
      "         <filename>stamp.png</filename>\n"
      "      </Data>\n"
      "      <LogEvents>\n"
      "         <Nested eventDateTime=\"T\">\n"
      "            <Data>\n"
      "               <before>1</before>\n"
      "               <group>\n"
      "                  <inside>2</inside>\n"
      "               </group>\n"
      "               <after>3</after>\n"
      "               <area>\n"
      "                  <left>1</left>\n"
      "                  <bottom>2</bottom>\n"
      "                  <right>3.5</right>\n"
      "                  <top>4</top>\n"
      "               </area>\n"
      "            </Data>\n"
      "            <LogEvents>\n"
      "               <Inner eventDateTime=\"T\"/>\n"
      "            </LogEvents>\n"
      "         </Nested>\n"
      "      </LogEvents>\n"
      "   </Controller_StampName>\n"
      "</LogDocument>";
  std::string masked = document;
  // Replaces each time stamp by "T" so that the comparison does not depend on the clock. The 15 is
  // the length of the searched text, which also moves the next search past this match.
  for (size_t at = 0; (at = masked.find("eventDateTime=\"", at)) != std::string::npos;) {
    at += 15;
    masked.replace(at, masked.find('"', at) - at, "T");
  }
  EXPECT_EQ(masked, expected);
}

TEST_F(LogManagerTest, NothingIsLoggedWhileOff) {
  CLogManager::GetInstance().SetEnabled(false);
  { CUserSession_LogEvent session(u"ann"); }
  { CSuspendLogging quiet; }
  EXPECT_EQ(Document(), "<LogDocument/>");
  // The CSuspendLogging object above was created while logging was off, so its end must restore
  // "off" and not switch logging on.
  EXPECT_FALSE(CLogManager::GetInstance().IsEnabled());
  EXPECT_EQ(CLogManager::GetInstance().CreateWalker(), nullptr);
  EXPECT_FALSE(CLogManager::GetInstance().Save());
}

TEST_F(LogManagerTest, SuspendingAndWalkingRestoreLogging) {
  {
    CSuspendLogging quiet;
    EXPECT_FALSE(CLogManager::GetInstance().IsEnabled());
    { CRedline_Close_LogEvent ignored(u"x"); }
  }
  EXPECT_TRUE(CLogManager::GetInstance().IsEnabled());
  EXPECT_EQ(Document(), "<LogDocument/>");
  {
    auto walker = CLogManager::GetInstance().CreateWalker();
    ASSERT_NE(walker, nullptr);
    // The walker keeps logging off while it exists, so that the document does not change under it.
    EXPECT_FALSE(CLogManager::GetInstance().IsEnabled());
    int index = 0;
    EXPECT_FALSE(walker->MoveToParent(index));  // a walk that fails still restores the flag
  }
  EXPECT_TRUE(CLogManager::GetInstance().IsEnabled());
}

TEST_F(LogManagerTest, SavedLogIsValidXmlNumberedInDocumentOrder) {
  if (!HaveTool("xmllint")) GTEST_SKIP() << "needs xmllint";
  {
    // The ampersand here and the angle brackets in the file name below have to be escaped, or
    // xmllint would reject the file.
    CUserSession_LogEvent session(u"ann & bob");
    { CRedline_Save_LogEvent save(u"a<b>.xml"); }
    LogFileInformation(Wide(path).GetData());
    LogProductInformation(u"Viewer", 7, 2);
  }
  { CScriptRecordingSession_LogEvent recording; }
  CLogManager::GetInstance().SetStylesheet(u"log.xsl");
  ASSERT_TRUE(CLogManager::GetInstance().Save());
  // With --noout the tool prints no document; its exit status alone says whether the file parses.
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);

  CLogWalker walker(CLogManager::GetInstance().GetDocument());
  // Only events and the root are entered; the "Data" and "LogEvents" elements between them do not
  // show up.
  EXPECT_EQ(Walk(walker), "LogDocument UserSession Redline_Save ScriptRecordingSession ");
  CXMLTree& document = CLogManager::GetInstance().GetDocument();
  EXPECT_EQ(Utf8(document.GetAttributeValue(u"id")), "0");
  EXPECT_EQ(Utf8(document.GetChild(0)->GetAttributeValue(u"id")), "1");
  // Numbers run depth first from the root: LogDocument 0, UserSession 1, Redline_Save 2,
  // ScriptRecordingSession 3. The second child of the root therefore has 3, not 2.
  EXPECT_EQ(Utf8(document.GetChild(1)->GetAttributeValue(u"id")), "3");
  EXPECT_EQ(Utf8(document.GetChild(0)->FindChild(u"Data")->GetChildValue(u"username")),
            "ann & bob");
  EXPECT_NE(document.GetChild(0)->FindChild(u"Data")->FindChild(u"duration"), nullptr);

  // Loading the file and logging on keeps the recorded events and numbers them all.
  {
    CLogManagerAccessor log;
    // Empties the log first, so that what is found afterwards can only come from the file.
    log->Reset();
    log->Load();
  }
  { CRedline_ImplementRedactions_LogEvent implement(u"doc.xdl"); }
  ASSERT_TRUE(CLogManager::GetInstance().Save());
  CXMLTree reread;
  OXU::System::FileIOStandard io;
  ASSERT_TRUE(reread.ReadFile(Wide(path).GetData(), CXMLFileAccess{&io, false, false}));
  // Reset dropped the stylesheet, so it must have come back through Load.
  EXPECT_TRUE(reread.HasStylesheet());
  ASSERT_EQ(reread.GetChildCount(), 3);
  EXPECT_EQ(Utf8(reread.GetChild(2)->GetName()), "ImplementRedactions");
  // The new event follows the loaded ones, 0 to 3, in document order and gets 4.
  EXPECT_EQ(Utf8(reread.GetChild(2)->GetAttributeValue(u"id")), "4");
}

TEST_F(LogManagerTest, WalkerMovesAndReadsFindAndRedactEventsBack) {
  FindAndRedactLogParameters search;
  search.comment = u"c";
  search.stringToAdd = u"secret";
  search.matchCase = true;
  search.redactionColor = RGB(10, 20, 30);
  { CController_FindAndRedact_LogEvent first(search); }
  { CRedline_Close_LogEvent second(u"b"); }

  // Both events are logged before this line, as creating the walker switches logging off.
  auto walker = CLogManager::GetInstance().CreateWalker();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->GetEventCount(), 2);
  ASSERT_TRUE(walker->MoveFirst());
  EXPECT_FALSE(walker->MovePrevious());
  EXPECT_EQ(Utf8(walker->GetCurrent()->GetName()), "Controller_FindAndRedact");
  DLString comment, hyperlink, lognote, stringToAdd;
  // Each flag starts at the opposite of its expected value, so a read that skips one is noticed.
  bool wholeWord = true, matchCase = false;
  BYTE red = 0, green = 0, blue = 0;
  ReadFindAndRedactEvent(walker.get(), comment, hyperlink, lognote, stringToAdd, wholeWord,
                         matchCase, red, green, blue);
  EXPECT_EQ(Utf8(comment), "c");
  EXPECT_EQ(Utf8(stringToAdd), "secret");
  EXPECT_FALSE(wholeWord);
  EXPECT_TRUE(matchCase);
  // Adding 0 turns the BYTE into an int, which a failure message prints as a number and not as a
  // character.
  EXPECT_EQ(red + 0, 10);
  EXPECT_EQ(blue + 0, 30);
  // A missing property yields an empty string and not a null pointer, so callers can use the
  // result directly.
  EXPECT_EQ(walker->GetProperty(u"missing")->GetLength(), 0);
  ASSERT_TRUE(walker->MoveNext());
  EXPECT_EQ(Utf8(*walker->GetProperty(u"filename")), "b");
  // A move that fails leaves the walker on the event it was at.
  EXPECT_FALSE(walker->MoveNext());
  EXPECT_EQ(Utf8(walker->GetCurrent()->GetName()), "Redline_Close");
  ASSERT_TRUE(walker->MoveFirst());  // a leaf falls back to the top-level events
  EXPECT_EQ(Utf8(walker->GetCurrent()->GetName()), "Controller_FindAndRedact");
}

TEST_F(LogManagerTest, AnEmptyLogFileStartsAnEmptyLogAndResetDropsTheStylesheet) {
  // Creates a file of zero bytes, which is not a valid XML document but has to load as an empty
  // log.
  std::ofstream(path, std::ios::binary).flush();
  {
    CLogManagerAccessor log;
    // Set before Load: an empty file brings no stylesheet of its own, and the one set here must
    // still reach the saved file.
    log->SetStylesheet(u"log.xsl");
    log->Load();
  }
  { CRedline_Close_LogEvent close(u"a"); }
  ASSERT_TRUE(CLogManager::GetInstance().Save());
  CXMLTree reread;
  OXU::System::FileIOStandard io;
  ASSERT_TRUE(reread.ReadFile(Wide(path).GetData(), CXMLFileAccess{&io, false, false}));
  EXPECT_EQ(Utf8(reread.GetName()), "LogDocument");
  EXPECT_TRUE(reread.HasStylesheet());
  EXPECT_EQ(reread.GetChildCount(), 1);

  CLogManager::GetInstance().Reset();
  EXPECT_FALSE(CLogManager::GetInstance().GetDocument().HasStylesheet());
  EXPECT_EQ(Document(), "<LogDocument/>");
}

}  // namespace
