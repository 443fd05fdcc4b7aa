// "ViewerConfig.xml": the fixed sections as read and written (checked with xmllint), the
// registration rules, and the answer document of a script check.
#include <filesystem>

#include "OptionsTestSupport.h"
#include "foundation/XMLElement.h"
#include "ui/customisation/options/APIResponse.h"
#include "ui/customisation/options/CPersistedSettings.h"

using namespace OXU;
using namespace options_test;

namespace {

// An object that counts its reads and keeps the text of its element.
class Section : public IPersistedXMLObject {
 public:
  explicit Section(const char16_t* name) : name_(name) {}
  DLString GetSectionName() const override { return name_; }
  // Each read replaces the text instead of adding to it, so two reads of one element would leave
  // the same text as one. The counter is what tells them apart.
  void ReadXml(const CXMLElement& element) override {
    ++reads;
    text = element.GetValue();
  }
  // Writes whatever the text field holds, whether a read put it there or a test assigned it, so a
  // save can be checked without reading a file first.
  void WriteXml(CXMLElement& element) const override { element.SetValue(text.GetData()); }
  void SetDefaults() override { text.Empty(); }

  int reads = 0;
  DLString text;

 private:
  DLString name_;
};

class PersistedSettingsTest : public ::testing::Test {
 protected:
  // The scratch folder is declared before the settings, so it exists by the time its path is
  // handed over here and outlives them at the end.
  PersistedSettingsTest() { settings.SetSettingsFolder(Text(folder.path().string())); }
  void WriteFile(const std::string& xml) { testsupport::WriteBytes(folder.Native("ViewerConfig.xml"), xml); }
  // The expression goes to the shell inside single quotes, so it must not contain one itself. The
  // output ends with a line break, which is why the expected texts end in "\n".
  std::string XPath(const std::string& expression) const {
    return testsupport::CommandOutput("xmllint --xpath '" + expression + "' '" + folder.Native("ViewerConfig.xml") + "'");
  }

  testsupport::ScratchFolder folder;
  CPersistedSettings settings{u"Product", nullptr, false};
};

TEST_F(PersistedSettingsTest, ReadsTheFixedSectionsWithNamesInAnyCase) {
  WriteFile(
      "<viewersettings><warninglevels><EmbeddedFile>3</EmbeddedFile><DGNFontPath>7</DGNFontPath></warninglevels>"
      "<IniPaths><Reasons>/r/Reasons.ini</Reasons><MeasureScales/></IniPaths>"
      "<TakeoffState><DoTakeoff>1</DoTakeoff></TakeoffState>"
      "<TextSearch><ResultsWinPos><![CDATA[1,2,3,4]]></ResultsWinPos></TextSearch></viewersettings>");
  // Gives the path a value first, so that the empty MeasureScales element has something to
  // overwrite. Without this, an element that was skipped would also read as "".
  settings.SetMeasureScalesPath(u"/before");
  ASSERT_TRUE(settings.ReadSettingsFile());
  EXPECT_EQ(settings.GetEmbeddedFileWarningLevel(), 3);
  EXPECT_EQ(settings.GetXRefWarningLevel(CPersistedSettings::kDgnFontPath), 7);
  EXPECT_EQ(settings.GetXRefWarningLevel(CPersistedSettings::kDwgShxFontPath), 1) << "absent children keep theirs";
  EXPECT_EQ(Utf8(settings.GetReasonsPath()), "/r/Reasons.ini");
  EXPECT_EQ(Utf8(settings.GetMeasureScalesPath()), "") << "an empty element gives an empty path";
  EXPECT_TRUE(settings.GetDoTakeoff());
  EXPECT_EQ(Utf8(settings.GetResultsWindowPosition()), "1,2,3,4");

  // One settings object runs through the cases in this order. The last case, with no DoTakeoff at
  // all, follows the one that turned the flag on, so its false shows that a missing element resets
  // the flag. Warning levels differ: there a missing child leaves the level as it was. Only "1"
  // counts as true; the word "true" does not.
  struct Case {
    const char* takeoff;
    bool expected;
  } const takeoffs[] = {{"<DoTakeoff>true</DoTakeoff>", false}, {"<DoTakeoff>1</DoTakeoff>", true}, {"", false}};
  for (const Case& c : takeoffs) {
    // The window position is still "1,2,3,4" from the CDATA text read above, so the empty result
    // below also shows that plain text clears the old value.
    WriteFile(std::string("<ViewerSettings><TakeoffState>") + c.takeoff +
              "</TakeoffState><TextSearch><ResultsWinPos>plain</ResultsWinPos></TextSearch></ViewerSettings>");
    ASSERT_TRUE(settings.ReadSettingsFile());
    EXPECT_EQ(settings.GetDoTakeoff(), c.expected) << c.takeoff;
    EXPECT_EQ(Utf8(settings.GetResultsWindowPosition()), "") << "plain text is not read";
  }
}

TEST_F(PersistedSettingsTest, DefaultLevelsStandWithoutWarningLevelsAndOtherRootsReadNothing) {
  // Moves one level off its default, so that the loop below fails if SetDefaults leaves it at 9.
  settings.SetXRefWarningLevel(CPersistedSettings::kDwgXrefPath, 9);
  settings.SetDefaults();
  WriteFile("<ViewerSettings><IniPaths/></ViewerSettings>");
  EXPECT_TRUE(settings.ReadSettingsFile());
  // The defaults alternate over the four kinds: 0, 1, 0, 1.
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(settings.GetXRefWarningLevel(kind), kind % 2) << kind;
  // The flag inside is set to 1, so a reader that ignored the root's name would turn takeoff on.
  WriteFile("<Other><TakeoffState><DoTakeoff>1</DoTakeoff></TakeoffState></Other>");
  EXPECT_FALSE(settings.ReadSettingsFile());
  EXPECT_FALSE(settings.GetDoTakeoff());
}

TEST_F(PersistedSettingsTest, RegistrationRefusesReservedAndTakenNamesAndReadsAnObjectOnce) {
  Section iniPaths(u"IniPaths");
  Section banners(u"Banners");
  Section mine(u"Mine");
  Section twin(u"Mine");
  EXPECT_FALSE(settings.RegisterXmlObject(nullptr));
  // A name that belongs to the settings file itself is refused even though no object has claimed
  // it. Banners is refused in the same way.
  EXPECT_FALSE(settings.RegisterXmlObject(&iniPaths));
  EXPECT_FALSE(settings.RegisterXmlObject(&banners));
  EXPECT_TRUE(settings.RegisterXmlObject(&mine));
  // Registering the same object again succeeds but does not enter it twice; the single read
  // counted below depends on that. A different object with the same name is refused.
  EXPECT_TRUE(settings.RegisterXmlObject(&mine));
  EXPECT_FALSE(settings.RegisterXmlObject(&twin));
  WriteFile("<ViewerSettings><Mine>hello</Mine><IniPaths>x</IniPaths></ViewerSettings>");
  ASSERT_TRUE(settings.ReadSettingsFile());
  EXPECT_EQ(mine.reads, 1);
  EXPECT_EQ(iniPaths.reads, 0);
  EXPECT_EQ(Utf8(mine.text), "hello");
}

TEST_F(PersistedSettingsTest, ASaveWritesTheFourFixedSectionsThenTheObjects) {
  if (!HaveCommand("xmllint")) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  settings.SetResultsWindowPosition(u"10,20");
  settings.SetDoTakeoff(true);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(XPath("count(/ViewerSettings/*)"), "4\n");
  // Joins the first and the fourth name into one text, so a single comparison fixes both ends of
  // the order.
  EXPECT_EQ(XPath("name(/ViewerSettings/*[1])") + XPath("name(/ViewerSettings/*[4])"), "WarningLevels\nTextSearch\n");
  EXPECT_EQ(XPath("string(/ViewerSettings/WarningLevels/DWGSHXFontPath)"), "1\n");
  EXPECT_EQ(XPath("string(/ViewerSettings/TakeoffState/DoTakeoff)"), "1\n");
  // The position is compared without surrounding white space, so the check does not depend on how
  // the element is laid out.
  EXPECT_EQ(XPath("normalize-space(/ViewerSettings/TextSearch/ResultsWinPos)"), "10,20\n");

  // The second save goes over the first file. A count of 5, not 9, shows that the document is
  // replaced, and the object's element comes after the fixed ones.
  Section mine(u"Mine");
  mine.text = u"v";
  ASSERT_TRUE(settings.RegisterXmlObject(&mine));
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(XPath("count(/ViewerSettings/*)"), "5\n");
  EXPECT_EQ(XPath("string(/ViewerSettings/*[5])"), "v\n");
  // The mask leaves only the permission bits for user, group and others. The file must be readable
  // and writable by its owner and closed to everyone else.
  const auto mode = std::filesystem::status(folder.Native("ViewerConfig.xml")).permissions();
  EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PersistedSettingsTest, TheSettingsFolderMustBeAnExistingFolder) {
  std::filesystem::create_directory(folder.path() / "sub");
  // The path comes back in its plain form with exactly one slash at the end: "sub/../sub//"
  // becomes "sub/".
  EXPECT_TRUE(settings.SetSettingsFolder(Text(folder.Native("sub/../sub//"))));
  EXPECT_EQ(Utf8(settings.GetSettingsFolder()), folder.Native("sub") + "/");
  testsupport::WriteBytes(folder.Native("file"), "x");
  // A valid folder is in force when the loop starts, so the empty file path after the first bad
  // value shows that a refused folder also drops the earlier one.
  for (const std::string& bad : {folder.Native("missing"), folder.Native("file"), std::string()}) {
    EXPECT_FALSE(settings.SetSettingsFolder(Text(bad))) << bad;
    EXPECT_EQ(Utf8(settings.GetFilePath()), "");
    EXPECT_FALSE(settings.Save()) << "nothing is written without a folder";
  }
}

TEST(APIResponseTest, TheAnswerIsTheDeclarationThenTheErrorCode) {
  APIResponse response;
  response.errorCode = 0;
  const std::string text = Utf8(response.ToXml());
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
  std::string body = text.substr(text.find('\n') + 1);
  // Removes the layout before comparing. The blank between the element's name and its attribute
  // goes too, hence "<Responseversion" in the expected text.
  std::erase_if(body, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_EQ(body, "<Responseversion=\"1\"><ErrorCode>0</ErrorCode></Response>");
}

}  // namespace
