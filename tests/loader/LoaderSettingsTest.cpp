// The loader's settings: from the host above version 12, else from zordrv.ini; and the warning
// codes print results are reported with.
#include <filesystem>

#include "loader/LoaderHarness.h"
#include "loader/PrintResultCodes.h"

namespace {

using loadertest::LoaderHarness;

// The key is stored as "section/key", the form the recording host looks settings up by. An answer
// of 0 or less makes the host withhold the value, as if the key were absent.
void Set(recording::Host& host, const std::u16string& key, const std::u16string& value, int answer = 1) {
  host.settings[u"Fennick2DL/" + key] = recording::Setting{value, answer};
}

TEST_F(LoaderHarness, ExtensionMappingKeepsTheWellFormedPairs) {
  // Pairs split at semicolons and lose the blanks around them, so " rtf , txt" gives rtf to txt,
  // while "bad" has no comma and is dropped.
  Set(Host(21), u"ExtensionMapping", u"docx,doc; rtf , txt;bad");
  std::map<std::u16string, std::u16string> mapping;
  for (const auto& [from, to] : Loader().GetExtensionMapping()) mapping[from.GetData()] = to.GetData();
  EXPECT_EQ(mapping, (std::map<std::u16string, std::u16string>{{u"docx", u"doc"}, {u"rtf", u"txt"}}));
}

TEST_F(LoaderHarness, IgnoreErrorsOnAttachmentsIsClearedOnlyByFalse) {
  Set(Host(21), u"IgnoreErrorsOnAttachments", u"FALSE");
  EXPECT_FALSE(Loader().IgnoresErrorsOnAttachments());
  Set(Host(21), u"IgnoreErrorsOnAttachments", u"0");
  EXPECT_TRUE(Loader().IgnoresErrorsOnAttachments());
}

class SettingsFile : public LoaderHarness {
 protected:
  SettingsFile() : saved_(std::filesystem::current_path()) {
    WriteFile("zordrv.ini", "[Fennick2DL]\nIgnoreErrorsOnAttachments = false\n");
    // The file is found through the working directory, so the destructor must put the old one back
    // for later tests.
    std::filesystem::current_path(scratch_.path());
  }
  ~SettingsFile() override { std::filesystem::current_path(saved_); }
  std::filesystem::path saved_;
};

TEST_F(SettingsFile, HostsUpToVersion12ReadTheFile) {
  Host(12);
  EXPECT_FALSE(Loader().IgnoresErrorsOnAttachments());
}

TEST_F(SettingsFile, NewerHostsAnsweringNothingKeepTheDefault) {
  // The host's value and the file both say false, so a result of true shows that neither was used.
  Set(Host(13), u"IgnoreErrorsOnAttachments", u"false", 0);
  EXPECT_TRUE(Loader().IgnoresErrorsOnAttachments());
}

TEST(PrintResults, MapToWarningCodes) {
  // Results 0, 2 and 35 have no warning of their own and share 42767.
  const std::pair<int, int> cases[] = {{1, 71},    {4, 32774}, {9, 32835}, {26, 90}, {0, 42767},
                                       {35, 42767}, {2, 42767}, {34, 94},   {12, 79}};
  for (const auto& [result, warning] : cases) EXPECT_EQ(OXU::MapPrintResult(result), warning) << result;
}

}  // namespace
