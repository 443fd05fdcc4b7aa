// The per-user settings folder: $XDG_CONFIG_HOME/OXU/<product>/ (~/.config/OXU/<product>/ when
// the variable is unset, empty or relative), made private when missing. A folder that cannot be
// used, or a save that fails, gives one warning naming it, and the session goes on with the
// defaults.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "OptionsTestSupport.h"
#include "foundation/WarningList.h"
#include "support/VariableScope.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"

using namespace OXU;
using namespace options_test;
using testsupport::VariableScope;

namespace {

constexpr const char* kProduct = "Orlix! Client 1";

// A per-user settings object of the product, its home and settings folder in `folder`.
struct PerUserSettings {
  explicit PerUserSettings(const testsupport::ScratchFolder& folder, const char* configHome)
      : home("HOME", folder.Native("home")), config("XDG_CONFIG_HOME", configHome) {
    GetWarningList().Clear();
    settings = std::make_unique<CPersistedSettings>(Text(kProduct), nullptr, true);
    settings->RegisterXmlObject(&reasons);
    settings->RegisterIniPersister(&reasons);
  }
  VariableScope home;
  VariableScope config;
  CRedactionOptions reasons;
  std::unique_ptr<CPersistedSettings> settings;
};

std::vector<std::string> WarningTexts() {
  std::vector<std::string> texts;
  for (const DLWarning& warning : GetWarningList().TakeEntries()) texts.push_back(Utf8(warning.message));
  return texts;
}

TEST(SettingsFolderTest, IsTheProductFolderOfTheUsersSettingsFolder) {
  testsupport::ScratchFolder folder;
  struct Case {
    const char* configHome;  // null: unset
    std::string expected;
  };
  for (const Case& c : {Case{nullptr, folder.Native("home/.config/OXU/") + kProduct + "/"},
                        Case{"", folder.Native("home/.config/OXU/") + kProduct + "/"},
                        Case{"relative/config", folder.Native("home/.config/OXU/") + kProduct + "/"}}) {
    PerUserSettings user(folder, c.configHome);
    EXPECT_EQ(Utf8(user.settings->GetSettingsFolder()), c.expected) << (c.configHome ? c.configHome : "unset");
    EXPECT_TRUE(WarningTexts().empty());
  }
  const std::string named = folder.Native("named");
  PerUserSettings user(folder, named.c_str());
  EXPECT_EQ(Utf8(user.settings->GetSettingsFolder()), named + "/OXU/" + kProduct + "/");
  for (const std::string& made : {named, named + "/OXU", named + "/OXU/" + kProduct}) {
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << made << " is the user's alone";
  }
}

// What one run saves, the next reads: the file xmllint accepts, and the reasons beside it.
TEST(SettingsFolderTest, ASecondSessionReadsWhatTheFirstSaved) {
  testsupport::ScratchFolder folder;
  const std::string config = folder.Native("config");
  {
    PerUserSettings first(folder, config.c_str());
    first.reasons.SetOption(CRedactionOptions::kReasons, Text("Privacy<|>Legal advice"));
    EXPECT_TRUE(first.settings->Save());
  }
  const std::string file = config + "/OXU/" + kProduct + "/ViewerConfig.xml";
  if (HaveCommand("xmllint")) {
    EXPECT_EQ(testsupport::CommandOutput("xmllint --noout '" + file + "' 2>&1 && echo well-formed"), "well-formed\n");
  }
  PerUserSettings second(folder, config.c_str());
  EXPECT_TRUE(second.settings->Load());
  EXPECT_EQ(Utf8(second.reasons.GetOption(CRedactionOptions::kReasons)), "Legal advice<|>Privacy");
  EXPECT_TRUE(WarningTexts().empty());
}

// A file where the folder would be: one warning names the folder, reading gives the defaults,
// saving writes nothing and warns no more.
TEST(SettingsFolderTest, AFileInItsPlaceGivesOneWarningAndTheDefaults) {
  testsupport::ScratchFolder folder;
  const std::string config = folder.Native("config");
  std::filesystem::create_directories(config + "/OXU");
  const std::string blocked = config + "/OXU/" + kProduct;
  testsupport::WriteBytes(blocked, "a file, not a folder");
  PerUserSettings user(folder, config.c_str());
  user.settings->SetAppDataFolder();
  EXPECT_EQ(user.settings->GetSettingsFolder().GetLength(), 0);
  EXPECT_FALSE(user.settings->Load());
  EXPECT_EQ(Utf8(user.reasons.GetOption(CRedactionOptions::kMaxReasons)), "40") << "the defaults";
  user.reasons.AddReason(Text("Privacy"), true);
  EXPECT_FALSE(user.settings->Save());
  const std::vector<std::string> warnings = WarningTexts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"" + blocked + "\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("it is a file"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("default settings"), std::string::npos) << warnings[0];
  EXPECT_EQ(testsupport::ReadBytes(blocked), "a file, not a folder");
}

// Runs the checks in a child process that cannot read the folder: as root, one that has given up
// root for the unprivileged user (root reads every folder); otherwise the folder's mode is 0.
void WithoutAccess(const std::string& folder, const std::function<bool()>& checks) {
  const bool root = ::geteuid() == 0;
  if (!root) ::chmod(folder.c_str(), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(checks() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!root) ::chmod(folder.c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (2: it could not give up root)";
}

TEST(SettingsFolderTest, AnUnreadableFolderGivesOneWarningAndTheDefaults) {
  testsupport::ScratchFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  const std::string config = folder.Native("config");
  const std::string product = config + "/OXU/" + kProduct;
  std::filesystem::create_directories(product);
  ::chmod(config.c_str(), 0755);
  testsupport::WriteBytes(product + "/ViewerConfig.xml", "<ViewerSettings/>");
  ::chmod((config + "/OXU").c_str(), 0700);
  WithoutAccess(config + "/OXU", [&] {
    PerUserSettings user(folder, config.c_str());
    user.settings->SetAppDataFolder();
    const bool defaults = !user.settings->Load() && user.settings->GetSettingsFolder().GetLength() == 0;
    const bool goesOn = !user.settings->Save();
    const std::vector<std::string> warnings = WarningTexts();
    const bool one = warnings.size() == 1 && warnings[0].find("\"" + product + "\"") != std::string::npos &&
                     warnings[0].find("ermission denied") != std::string::npos;
    if (!one) for (const std::string& text : warnings) std::fprintf(stderr, "warning: %s\n", text.c_str());
    return defaults && goesOn && one;
  });
}

// A disk that fills up while saving: one warning names the file, the file there stays whole,
// and the reasons file beside it, failing for the same reason, adds none.
TEST(SettingsFolderTest, AFullDiskGivesOneWarningAndKeepsTheFile) {
  testsupport::ScratchFolder folder;
  const std::string config = folder.Native("config");
  PerUserSettings user(folder, config.c_str());
  EXPECT_TRUE(user.settings->Save());
  const std::string file = config + "/OXU/" + kProduct + "/ViewerConfig.xml";
  const std::string before = testsupport::ReadBytes(file);
  for (int i = 0; i < 200; ++i) user.reasons.AddReason(Text("Reason number " + std::to_string(i)), false);
  {
    const testsupport::FileSizeLimit full(64);
    EXPECT_FALSE(user.settings->Save());
  }
  const std::vector<std::string> warnings = WarningTexts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"" + file + "\""), std::string::npos) << warnings[0];
  EXPECT_EQ(testsupport::ReadBytes(file), before);
}

}  // namespace
