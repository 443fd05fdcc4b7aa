// The persisted settings of a control with an application: what a write puts into
// "ViewerConfig.xml" (checked with xmllint), what a later control takes from it, the module
// folder's file, and the options kept as named values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODTriadManager.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// A control with its triad manager and parameters, as one run of the viewer.
struct Viewer {
  // Wires the objects as one run needs them. When a Viewer goes out of scope its settings go with
  // it, so a later one has to get them from the settings file. The control is declared first
  // because the manager and the parameters hold its address.
  Viewer() { control.triadManager = &triad; }
  CDisplayListApp& App() { return triad.GetApp(); }
  std::string Text(const char16_t* key) const { return Narrow(parameters.GetValue(DLString(key)).text); }

  RecordingControl control;
  ZODTriadManager triad{&control};
  CControlParameters parameters{&control};
};

class ParameterPersistenceTest : public ::testing::Test {
 protected:
  // Loading persisted values can replace defaults in the key table shared by the process, so the
  // start values are registered again after each test.
  void TearDown() override { RegisterParameterKeys(); }
  DLString Block() const {
    // Turns persistence on and points it at the scratch folder. There is no newline at the end, so
    // a test that appends keys has to begin with one.
    return DLString(("persistusersettings=true\nusersettingspath=" + folder.path().string()).c_str());
  }
  std::string SettingsFile() const { return (folder.path() / "ViewerConfig.xml").string(); }
  std::string XPath(const std::string& expression) const {
    // The expression is put in single quotes for the shell, so callers must use double quotes
    // within it.
    return testsupport::CommandOutput("xmllint --xpath '" + expression + "' '" + SettingsFile() + "'");
  }
  // Prints nothing when the tool is not installed; the XML checks are then skipped and the rest of
  // the test still runs.
  bool HaveXmllint() const { return !testsupport::CommandOutput("command -v xmllint").empty(); }

  testsupport::ScratchFolder folder;
};

TEST_F(ParameterPersistenceTest, ANextRunTakesThePersistedValuesIntoItsKeys) {
  {
    // The inner scope ends this run before the next one begins.
    Viewer first;
    first.parameters.ParseParameterBlock(Block());
    CDisplayListApp& app = first.App();
    // Colours are persisted as three decimal numbers with spaces and come back as hexadecimal key
    // text: 255 0 0 is read as 0xff0000.
    app.SetStringSetting(CDisplayListApp::kRedlineOptions, 33, u"255 0 0");
    app.SetStringSetting(CDisplayListApp::kRedlineOptions, 65, u"0 0 300");
    app.SetStringSetting(CDisplayListApp::kRedlineOptions, 39, u"hide");
    app.SetStringSetting(CDisplayListApp::kRedlineOptions, 97, u"initials");
    app.SetIntSetting(CDisplayListApp::kDisplayOptions, 2, 3);
    app.SetIntSetting(CDisplayListApp::kDisplayOptions, 54, 140);
    app.SetBoolSetting(CDisplayListApp::kDisplayOptions, 19, false);
    app.SetBoolSetting(CDisplayListApp::kDisplayOptions, 81, true);
    // The opacity is a fraction here and a whole percentage in the key, so 0.355 comes back as 36.
    // Only the print set is changed, and the publish opacity stays at 50.
    app.GetIsoBanners().printSet.SetWatermarkOpacity(0.355f);
    first.parameters.GetCompareOptions().SetColor(1, DLColor(1, 2, 3));
    first.parameters.GetRedactionOptions().SetOption(6, u"Privacy");
    // The markup defaults are saved with the settings: they take the values set, as in a run
    // where the user chose them.
    app.LoadDefaults();
    first.parameters.WritePersistedSettings();
  }
  ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
  if (HaveXmllint()) {
    EXPECT_EQ(std::system(("xmllint --noout '" + SettingsFile() + "'").c_str()), 0);
    // xmllint ends its output with a newline, which is why the expected text has one.
    EXPECT_EQ(XPath("string(/ViewerConfig/RedactionOptions/Value[@name=\"MRUReason\"])"), "Privacy\n");
  }

  Viewer next;
  next.parameters.ParseParameterBlock(Block());
  EXPECT_EQ(next.Text(u"markupcolor"), "0xff0000");
  EXPECT_EQ(Narrow(GetParameterDefault(178)), "0x000000") << "a part above 255 leaves the start value";
  EXPECT_EQ(next.Text(u"markuptextbackgroundtype"), "backgroundfill");
  EXPECT_EQ(next.Text(u"printwatermarkopacity"), "36");
  EXPECT_EQ(next.Text(u"publishwatermarkopacity"), "50");
  EXPECT_EQ(next.Text(u"defaultbackgroundcolor"), "gray");
  EXPECT_EQ(next.parameters.GetValue(DLString(u"thumbnailsize")).number, 140);
  EXPECT_EQ(next.Text(u"animationsetting"), "off");
  EXPECT_EQ(next.Text(u"enhanceddisplaysetting"), "on");
  // Saved settings come back in the type of their key, as a flag or a number and not just as text.
  EXPECT_TRUE(next.parameters.GetValue(DLString(u"defaultmono")).flag);
  EXPECT_TRUE(next.parameters.GetValue(DLString(u"adhocsigcreation")).flag);
  EXPECT_EQ(next.Text(u"signatureitemtype"), "initials");
  EXPECT_EQ(next.App().GetColorC(), DLColor(1, 2, 3)) << "the compare colours reach the application";
  EXPECT_EQ(Narrow(next.parameters.GetRedactionOptions().GetOption(6)), "Privacy");
  // An option that was not set keeps its own default next to the one that was changed.
  EXPECT_EQ(Narrow(next.parameters.GetRedactionOptions().GetOption(1)), "40");

  // A block that names a key overrides the persisted value.
  Viewer third;
  DLString block = Block();
  // The leading newline closes the path line of the block; without it the colour key would become
  // part of the path.
  block += u"\nmarkupcolor=0x00ff00\nthumbnailsize=80";
  third.parameters.ParseParameterBlock(block);
  EXPECT_EQ(third.Text(u"markupcolor"), "0x00ff00");
  EXPECT_EQ(third.parameters.GetValue(DLString(u"thumbnailsize")).number, 80);
}

TEST_F(ParameterPersistenceTest, ColoursThatAreNotThreeBytesKeepTheStartValue) {
  struct Case {
    const char16_t* persisted;
    // Letter case tells the two outcomes apart: the start value is spelled 0xFF0000, while a
    // converted colour has lower-case digits. Too few parts, too many parts or a part above 255
    // keep the start value. 0 128 9 converts to 00, 80 and 09.
    const char* markupColor;
  } const cases[] = {{u"255 0", "0xFF0000"}, {u"0 128 9", "0x008009"}, {u"1000 0 0", "0xFF0000"}, {u"1 2 3 4", "0xFF0000"}};
  // The cases share one file, and each overwrites what the one before wrote. The third expects the
  // start value right after 0x008009 was loaded, so a colour from an earlier run must not linger.
  for (const Case& c : cases) {
    {
      Viewer first;
      first.parameters.ParseParameterBlock(Block());
      first.App().SetStringSetting(CDisplayListApp::kRedlineOptions, 33, c.persisted);
      // The markup defaults are what gets saved, so they must take over the setting before the
      // write.
      first.App().LoadDefaults();
      first.parameters.WritePersistedSettings();
    }
    Viewer next;
    next.parameters.ParseParameterBlock(Block());
    EXPECT_EQ(next.Text(u"markupcolor"), c.markupColor) << Narrow(DLString(c.persisted));
  }
}

TEST_F(ParameterPersistenceTest, LockedBannerTextsAreNeverWritten) {
  Viewer viewer;
  viewer.parameters.ParseParameterBlock(Block());
  ZODIsoBanners& banners = viewer.App().GetIsoBanners();
  // The last argument says whether the user may edit the line; false makes it a locked text.
  banners.printSet.SetText(u"SECRET", kBannerTopLeft, false);
  banners.printSet.SetText(u"Draft", kBannerTopRight, true);
  banners.screenWatermark = BannerLine{u"LOCKED", false};
  // Writing changes the live banners: locked texts are emptied first, so a caller that still needs
  // them must set them again afterwards.
  viewer.parameters.WritePersistedSettings();

  EXPECT_EQ(Narrow(banners.printSet.GetLine(kBannerTopLeft).text), "") << "the live text is emptied too";
  // The emptied line is also unlocked, not left as a locked blank.
  EXPECT_TRUE(banners.printSet.GetLine(kBannerTopLeft).editable);
  EXPECT_EQ(Narrow(banners.screenWatermark.text), "");
  EXPECT_EQ(Narrow(banners.printSet.GetLine(kBannerTopRight).text), "Draft");
  std::ifstream file(SettingsFile());
  // The whole file is searched as plain text, so a locked text is found in whatever element it
  // might have been written.
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.find("SECRET"), std::string::npos);
  EXPECT_EQ(written.find("LOCKED"), std::string::npos);
  // Shows that banner texts do get written, without which the two searches above would prove
  // nothing.
  EXPECT_NE(written.find("Draft"), std::string::npos);
  if (HaveXmllint()) {
    EXPECT_EQ(std::system(("xmllint --noout '" + SettingsFile() + "'").c_str()), 0);
  }
}

TEST_F(ParameterPersistenceTest, TheModuleFolderFileIsReadAfterTheUsersAndNeverWritten) {
  testsupport::ScratchFolder module;
  {
    Viewer admin;
    // For this run the module folder and the user's folder are the same, which is how a settings
    // file gets into the module folder.
    admin.parameters.GetPersistedSettings().SetModuleFolder(DLString(module.path().string().c_str()));
    admin.parameters.ParseParameterBlock(
        DLString(("persistusersettings=true\nusersettingspath=" + module.path().string()).c_str()));
    admin.parameters.SetPersistedValue(u"Site", u"Policy", u"strict");
    admin.App().SetStringSetting(CDisplayListApp::kRedlineOptions, 40, u"Courier New");
    admin.App().LoadDefaults();
    admin.parameters.WritePersistedSettings();
  }
  // Placed next to the settings file so that the next viewer picks it up from its module folder.
  std::ofstream(module.path() / "search_macros.xml") << "<SearchMacros/>";

  Viewer viewer;
  // Given with a trailing slash on purpose: the path compared below has a single separator all the
  // same.
  viewer.parameters.GetPersistedSettings().SetModuleFolder(DLString((module.path().string() + "/").c_str()));
  viewer.parameters.ParseParameterBlock(Block());
  // The value was saved under Site and Policy, so section and name are found in any letter case.
  EXPECT_EQ(Narrow(viewer.parameters.GetPersistedValue(u"site", u"policy")), "strict");
  EXPECT_EQ(viewer.Text(u"defaulttextmarkupfont"), "Courier New");
  ASSERT_EQ(viewer.App().GetSearchMacros().size(), 1u);
  EXPECT_EQ(Narrow(viewer.App().GetSearchMacros()[0]), (module.path() / "search_macros.xml").string());
  // This viewer's own folder had no settings file until now; the write has to create it there.
  viewer.parameters.WritePersistedSettings();
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
  // file_size throws if the file is gone, so this checks that the module folder's file is still
  // present and not empty.
  EXPECT_EQ(std::filesystem::file_size(module.path() / "ViewerConfig.xml") > 0, true);
}

TEST(NormalizeColorText, AcceptsExactlyThreeBytes) {
  struct Case {
    const char16_t* text;
    bool accepted;
    // A refused text is expected back unchanged. Each part may be decimal or hexadecimal, so 0x1
    // 15 1 gives 01, 0f and 01. The parts 0x10 and 0255 are refused although their values, 16 and
    // 255, fit a byte: both are four characters long.
    const char* result;
  } const cases[] = {
      {u"255 0 0", true, "0xff0000"},    {u"0x1 15 1", true, "0x010f01"}, {u"0x10 15 1", false, "0x10 15 1"},
      {u"255 0", false, "255 0"},        {u"256 0 0", false, "256 0 0"},  {u"0255 0 0", false, "0255 0 0"},
      {u"1 2 3 4", false, "1 2 3 4"},    {u"", false, ""},
  };
  for (const Case& c : cases) {
    // Needs a fresh copy for each case because the text is converted in place.
    DLString text(c.text);
    EXPECT_EQ(NormalizeColorText(text), c.accepted) << c.result;
    EXPECT_EQ(Narrow(text), c.result);
  }
}

}  // namespace
}  // namespace OXU::testing
