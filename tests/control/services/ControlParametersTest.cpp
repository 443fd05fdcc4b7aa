// The parameter object: single keys by name, blocks of name=value lines with the reset before
// each, the value forms, the keys that act beyond storing their value, and the machine values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ControlFixture.h"
#include "control/services/CControlParameters.h"
#include "foundation/WarningList.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

class ControlParametersTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RegisterParameterKeys();
    unsetenv("TZ");
  }
  const ParameterValue& Value(const char16_t* name) const { return parameters.GetValue(DLString(name)); }
  std::string Text(const char16_t* name) const { return Narrow(Value(name).text); }

  CControlParameters parameters;
};

TEST_F(ControlParametersTest, SingleKeysByNameInAnyCase) {
  EXPECT_TRUE(parameters.SetParameter(u"ENABLEFILEOPEN", u"TRUE"));
  EXPECT_TRUE(Value(u"enablefileopen").flag);
  EXPECT_TRUE(parameters.SetParameter(u"enablefileopen", u"1"));
  EXPECT_FALSE(Value(u"enablefileopen").flag);
  EXPECT_FALSE(parameters.SetParameter(u"nosuchkey", u"true"));
  EXPECT_FALSE(parameters.SetParameter(u"", u"true"));

  struct Case {
    const char16_t* key;
    const char16_t* value;
    const char* stored;
    int32_t number;
  } const cases[] = {
      {u"pagenumber", u"0x10", "0x10", 16},
      {u"pagenumber", u"12pages", "12pages", 12},
      {u"dateformat", u"%d.%m.%Y", "%d.%m.%Y", 0},
      {u"dateformat", u"%d %Q", "%c", 0},
      {u"dateformat", u"%d %", "%c", 0},
      {u"dateformat", u"100%%", "100%%", 0},
      {u"preloadreadonlymarkupnames", u"a,b", "a*b", 0},
      {u"redactionscriptsdirectory", u"C:\\scripts", "C:\\scripts\\", 0},
      {u"redactionscriptsdirectory", u"", "", 0},
      {u"compareviewmode", u"Side-By-Side", "Side-By-Side", 3},
      {u"tiffexportcompressiontype", u"Packbits", "Packbits", 32773},
      {u"pdfexportcompatibility", u"2", "2", 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(parameters.SetParameter(c.key, c.value));
    EXPECT_EQ(Text(c.key), c.stored) << Narrow(DLString(c.key));
    if (c.number != 0) {
      EXPECT_EQ(Value(c.key).number, c.number) << Narrow(DLString(c.key));
    }
  }
  EXPECT_EQ(parameters.GetCompareOptions().GetMode(), 3) << "the compare options take the mode of Side-By-Side";
}

TEST_F(ControlParametersTest, PanelKeysReadThePrefixOtherFlagsTheWholeValue) {
  parameters.SetParameter(u"enablethumbnailpanel", u"false");
  EXPECT_EQ(parameters.GetPanelBits() & CControlParameters::kPanelThumbnails, 0u);
  parameters.SetParameter(u"enablethumbnailpanel", u"Trueish");
  parameters.SetParameter(u"enablefileopen", u"Trueish");
  EXPECT_NE(parameters.GetPanelBits() & CControlParameters::kPanelThumbnails, 0u);
  EXPECT_FALSE(Value(u"enablefileopen").flag);
  parameters.SetParameter(u"enablethumbnailpanel", u"tRUE");
  EXPECT_EQ(parameters.GetPanelBits() & CControlParameters::kPanelThumbnails, 0u);
  // The takeoff panel's own member reads the whole value, its bit the prefix.
  parameters.SetParameter(u"enabletakeoffpanel", u"Trueish");
  EXPECT_FALSE(Value(u"enabletakeoffpanel").flag);
  EXPECT_NE(parameters.GetPanelBits() & CControlParameters::kPanelTakeoff, 0u);
}

TEST_F(ControlParametersTest, BannerFontSizeOutside4To72ChangesNothing) {
  parameters.SetParameter(u"bannerfontsize", u"20");
  for (const char16_t* ignored : {u"3", u"73", u"x"}) {
    parameters.SetParameter(u"bannerfontsize", ignored);
    EXPECT_EQ(Value(u"bannerfontsize").number, 20) << Narrow(DLString(ignored));
  }
  parameters.SetParameter(u"bannerfontsize", u"72");
  EXPECT_EQ(Value(u"bannerfontsize").number, 72);
}

TEST_F(ControlParametersTest, TimeZoneSetsTheOffsetAndTheProcessZone) {
  parameters.SetParameter(u"timezone", u"EST-5:00:00");
  EXPECT_EQ(parameters.GetTimeZone().offsetSeconds, -18000);
  EXPECT_EQ(Narrow(parameters.GetTimeZone().name), "EST");
  ASSERT_NE(getenv("TZ"), nullptr);
  EXPECT_STREQ(getenv("TZ"), "EST-5:00:00");
  parameters.SetParameter(u"timezone", u"EST25");
  EXPECT_EQ(Text(u"timezone"), "");
  EXPECT_EQ(Narrow(parameters.GetTimeZone().name), "");
  EXPECT_EQ(getenv("TZ"), nullptr) << "an emptied zone removes TZ rather than reading as UTC";
}

TEST_F(ControlParametersTest, BlocksResetThenApplyEveryKey) {
  parameters.SetParameter(u"docid", u"old");
  parameters.SetParameter(u"enablefileopen", u"false");
  parameters.ParseParameterBlock(u"a=b=c\r\nDocId = First \r\ndocid=second\npagenumber=\n"
                                 u"enableprinting=false\nno equals sign\n");
  EXPECT_EQ(Narrow(parameters.GetParameterBlock()).substr(0, 5), "a=b=c");
  EXPECT_EQ(Text(u"docid"), "First") << "the first line of a name wins";
  EXPECT_EQ(Text(u"pagenumber"), "0") << "an empty value is dropped: the default applies";
  EXPECT_FALSE(Value(u"enableprinting").flag);
  EXPECT_TRUE(Value(u"enablefileopen").flag) << "reset and default";

  parameters.SetParameter(u"enablefileopen", u"false");
  parameters.ParseParameterBlock(u"\r\n\r\n");
  EXPECT_TRUE(Value(u"enablefileopen").flag) << "blank lines: every default";
  EXPECT_EQ(Text(u"docid"), "");

  EXPECT_TRUE(Value(u"securityoptionsfromserver").flag) << "the table default";
  parameters.SetParameter(u"docid", u"kept?");
  parameters.ParseParameterBlock(u"");
  EXPECT_EQ(Text(u"docid"), "") << "the reset ran";
  EXPECT_FALSE(Value(u"securityoptionsfromserver").flag) << "an empty block applies no default";
  EXPECT_FALSE(Value(u"persistusersettings").flag);
}

TEST_F(ControlParametersTest, ResetKeepsTheLastChoicesAndOverridesSomeDefaults) {
  parameters.SetParameter(u"markupcolor", u"0x00ff00");
  parameters.SetParameter(u"securityoptionsfromserver", u"true");
  parameters.ResetToDefaults();
  EXPECT_EQ(Text(u"markupcolor"), "0x00ff00");
  EXPECT_FALSE(Value(u"securityoptionsfromserver").flag);
  EXPECT_TRUE(Value(u"pdfexportoutputhyperlinks").flag);
  EXPECT_EQ(Text(u"dateformat"), "");
  EXPECT_EQ(Value(u"tabbedpanelwidth").number, 212);
  EXPECT_EQ(parameters.GetPanelBits(), static_cast<uint32_t>(CControlParameters::kAllPanels));
}

TEST_F(ControlParametersTest, MachineUserIsTheUsernameDefault) {
  EXPECT_NE(parameters.GetMachineUserName().GetLength(), 0);
  EXPECT_EQ(Value(u"username").text.Compare(parameters.GetMachineUserName().GetData()), 0);
  parameters.ParseParameterBlock(u"docid=1");
  EXPECT_EQ(Value(u"username").text.Compare(parameters.GetMachineUserName().GetData()), 0);
}

TEST_F(ControlParametersTest, OversizedBlocksAreReadOnlyUpToTheirBounds) {
  std::u16string block;
  for (int line = 0; line < CControlParameters::kMaxBlockLines; ++line) block += u"x=1\n";
  block += u"docid=late\n";
  parameters.ParseParameterBlock(DLString(block.c_str()));
  EXPECT_EQ(Text(u"docid"), "");
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

class PersistedSettingsTest : public ControlParametersTest {
 protected:
  std::string SettingsFile() const { return (folder.path() / "ViewerConfig.xml").string(); }
  DLString Block(const char* persist) const {
    return DLString(("persistusersettings=" + std::string(persist) + "\nusersettingspath=" + folder.path().string())
                        .c_str());
  }
  testsupport::ScratchFolder folder;
};

TEST_F(PersistedSettingsTest, WithoutPersistenceNothingIsReadOrWritten) {
  parameters.ParseParameterBlock(Block("false"));
  parameters.SetPersistedValue(u"Host", u"Last", u"1");
  parameters.WritePersistedSettings();
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  parameters.ReadPersistedSettings();
  EXPECT_EQ(Narrow(parameters.GetPersistedValue(u"Host", u"Last")), "1") << "nothing was read over it";
}

TEST_F(PersistedSettingsTest, HostValuesGoThroughTheSettingsFile) {
  parameters.ParseParameterBlock(Block("true"));
  parameters.SetPersistedValue(u"Host", u"Recent", u"a & \"b\"");
  // No element can carry this name: the value stays in memory and the file stays readable.
  parameters.SetPersistedValue(u"Host", u"Recent <files>", u"lost");
  EXPECT_EQ(Narrow(parameters.GetPersistedValue(u"Host", u"Recent")), "a & \"b\"");
  EXPECT_EQ(Narrow(parameters.GetPersistedValue(u"host", u"Recent")), "") << "names compare exactly";
  parameters.WritePersistedSettings();
  ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  EXPECT_EQ(std::system(("xmllint --noout '" + SettingsFile() + "'").c_str()), 0);
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'normalize-space(/ViewerSettings/Container/Host/Recent)' '" +
                                       SettingsFile() + "'"),
            "a & \"b\"\n");

  // A second control reads what the first wrote, and only that.
  CControlParameters next;
  next.SetPersistedValue(u"Host", u"Unsaved", u"x");
  next.ParseParameterBlock(Block("true"));
  EXPECT_EQ(Narrow(next.GetPersistedValue(u"Host", u"Recent")), "a & \"b\"");
  EXPECT_EQ(Narrow(next.GetPersistedValue(u"Host", u"Unsaved")), "");
  EXPECT_EQ(Text(u"username"), Narrow(parameters.GetMachineUserName())) << "the machine default survives";
}

TEST_F(PersistedSettingsTest, AMissingFolderIsNeverCreatedOrWritten) {
  const std::string missing = (folder.path() / "missing").string();
  GetWarningList().Clear();
  parameters.ParseParameterBlock(DLString(("persistusersettings=true\nusersettingspath=" + missing).c_str()));
  parameters.SetPersistedValue(u"Host", u"Last", u"1");
  parameters.WritePersistedSettings();
  EXPECT_FALSE(std::filesystem::exists(missing));
  // The user hears of the folder once, by name.
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(Narrow(warnings[0].message).find("\"" + missing + "\" cannot be used (no such folder)"), std::string::npos)
      << Narrow(warnings[0].message);
}

}  // namespace
}  // namespace OXU::testing
