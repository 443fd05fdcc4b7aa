// The host's settings folder: chosen before the window exists, the control reads the settings
// file of that folder (and writes there when it closes); once the window exists it refuses and
// keeps its folder; what was changed before the switch is written to the old folder first; a
// missing folder, a file, a path of 32 K characters and no path are refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ViewerControlFixture.h"
#include "control/ControlOwnOperations.h"
#include "platform/com/ErrorInfo.h"
#include "platform/kernel/utf16_path.h"
#include "ui/tasks/MeasurementManager.h"
#include "control/services/CControlParameters.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// Gives an empty string when the command fails, so a failing xmllint can't match the expected
// text.
constexpr auto Output = testsupport::SucceededCommandOutput;

class HostSettingsFolderTest : public ViewerControlTest {
 protected:
  // Widens the path byte by byte, so paths must be ASCII. The temporary string lives until the
  // call returns, which is as long as its pointer is needed here.
  HRESULT Use(const std::string& path) {
    return SetSettingsFolder(*control, std::u16string(path.begin(), path.end()).c_str());
  }
  std::string Folder() { return kernel::ToUtf8(control->parameters->GetSettingsFolder().GetData()); }
  std::string Persisted(const char16_t* section, const char16_t* name) {
    BSTR value = nullptr;
    EXPECT_EQ(viewer->GetPersistedValue(com::Bstr(section).Get(), com::Bstr(name).Get(), &value), S_OK);
    const std::string text = kernel::ToUtf8(std::u16string(com::BstrView(value)));
    // The caller owns the returned BSTR; it is freed only after `text` holds its own copy.
    SysFreeString(value);
    return text;
  }
  std::string Made(const std::string& leaf) {
    std::filesystem::create_directory(folder.path() / leaf);
    return folder.Native(leaf);
  }

  // Each test gets its own fixture object and so its own scratch folder.
  testsupport::ScratchFolder folder;
};

TEST_F(HostSettingsFolderTest, BeforeTheWindowTheFoldersSettingsAreReadAndAfterwardsNothingChanges) {
  if (std::system("command -v xmllint >/dev/null") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  const std::string first = Made("first"), second = Made("second");
  ASSERT_EQ(Use(first), S_OK);
  // The path was passed without a trailing slash; the control keeps it with one.
  EXPECT_EQ(Folder(), first + "/");
  EXPECT_EQ(viewer->SetPersistedValue(com::Bstr(u"Host").Get(), com::Bstr(u"Shade").Get(), com::Bstr(u"teal").Get()),
            S_OK);
  ASSERT_EQ(viewer->WritePersistedSettings(0), S_OK);
  // With a new control, the value found further down can only have come from the file, not from
  // memory.
  ReplaceControl();
  EXPECT_EQ(Output("xmllint --xpath 'count(//*[text()=\"teal\"])' '" + first + "/ViewerConfig.xml'"), "1\n");

  EXPECT_EQ(Persisted(u"Host", u"Shade"), "") << "the default folder holds no such value";
  ASSERT_EQ(Use(first), S_OK);
  EXPECT_EQ(Persisted(u"Host", u"Shade"), "teal");

  Activate();
  // `second` exists and would otherwise be accepted, so the refusal is due to the window, hence
  // E_UNEXPECTED and not E_INVALIDARG.
  EXPECT_EQ(Use(second), E_UNEXPECTED);
  EXPECT_EQ(Folder(), first + "/");
  EXPECT_EQ(Persisted(u"Host", u"Shade"), "teal");
  // Settings are also written when a control closes, so the folder is checked only after this one
  // is gone.
  ReplaceControl();
  EXPECT_TRUE(std::filesystem::is_empty(second)) << "the refused folder got the settings";
}

TEST_F(HostSettingsFolderTest, AScaleChangedBeforeTheSwitchIsWrittenToTheOldFolderFirst) {
  if (std::system("command -v xmllint >/dev/null") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  const std::string old = Made("old"), fresh = Made("new");
  ASSERT_EQ(Use(old), S_OK);
  // Nothing here asks for a write, so the 96 found in the old file must come from the switch
  // itself.
  ASSERT_EQ(viewer->SetDefaultMeasureScale(96.0), S_OK);
  ASSERT_EQ(Use(fresh), S_OK);
  EXPECT_EQ(Output("xmllint --xpath 'string(//MeasurementOptions/Scale/Scale)' '" + old + "/ViewerConfig.xml'"),
            "96\n");
  ASSERT_NE(control->measurementManager, nullptr);
  ASSERT_EQ(Use(old), S_OK);
  EXPECT_EQ(control->measurementManager->GetDefaultScale().factor, 96.0) << "the old folder gives the scale back";
}

TEST_F(HostSettingsFolderTest, NoFolderAFileAndAHugePathAreRefusedWithTheReason) {
  const std::string before = Folder();
  const std::string file = folder.Native("settings.xml");
  testsupport::WriteBytes(file, "<ViewerSettings/>");
  // The last path is a slash and 32 * 1024 letters, 32769 characters in all.
  const std::string cases[] = {"", folder.Native("missing"), file, "/" + std::string(32 * 1024, 'a')};
  for (const std::string& path : cases) {
    // Clears the thread's error object, so that a reason left by the case before can't pass for
    // this one's; with none set, GetErrorInfo returns S_FALSE.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(Use(path), E_INVALIDARG) << path.substr(0, 80);
    com::ComPtr<IErrorInfo> error;
    EXPECT_EQ(GetErrorInfo(0, error.Receive()), S_OK) << path.substr(0, 80) << ": no reason given";
    EXPECT_EQ(Folder(), before);
  }
  // Called directly because `Use` always passes a valid pointer, even for the empty path.
  EXPECT_EQ(SetSettingsFolder(*control, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace OXU::testing
