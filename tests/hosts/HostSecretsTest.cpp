/*
 * Pins down what ReadSecretFile answers for files written to a scratch folder: the first line
 * without its line end, or no value and an error made of the path and a reason. The two tests meet
 * at kLongestSecretLine, where a line of that many bytes is read and one byte more is refused.
 */
#include "hosts/HostSecrets.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFolder.h"

namespace {

using testsupport::ScratchFolder;
using testsupport::WriteBytes;

TEST(HostSecretsTest, TheSecretIsTheFirstLineWithoutItsLineEnd) {
  const struct {
    const char* name;
    std::string bytes;
    // Empty means a secret that is present but empty, not a failure.
    std::string secret;
  } kCases[] = {
      {"line end", "Pa55 word\nsecond line\n", "Pa55 word"},
      {"line end of a Windows editor", "Pa55 word\r\n", "Pa55 word"},
      {"no line end", "Pa55 word", "Pa55 word"},
      {"empty file", "", ""},
      {"empty first line", "\nPa55 word\n", ""},
      {"UTF-8 and inner blanks kept", " Pässwört \n", " Pässwört "},
      {"longest line", std::string(OXU::kLongestSecretLine, 'x') + "\n", std::string(OXU::kLongestSecretLine, 'x')},
  };
  ScratchFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // All cases share one file, so each write must replace the last one's bytes, or the empty file
    // would still hold a password.
    WriteBytes(folder.Native("secret"), c.bytes);
    std::string error;
    const std::optional<std::string> secret = OXU::ReadSecretFile(folder.Native("secret"), error);
    // Stops here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(secret.has_value()) << error;
    EXPECT_EQ(*secret, c.secret);
  }
}

TEST(HostSecretsTest, AFileThatGivesNoSecretIsNamedWithTheReason) {
  ScratchFolder folder;
  // The line end does not count towards the bound.
  WriteBytes(folder.Native("long"), std::string(OXU::kLongestSecretLine + 1, 'x') + "\n");
  const struct {
    std::string path;
    std::string reason;
  } kCases[] = {
      {folder.Native("missing"), "No such file or directory"},
      {folder.path().string(), "Is a directory"},
      {folder.Native("long"), "the first line is longer than 4096 bytes"},
      // A file without a line end stops at the bound rather than growing without one.
      {"/dev/zero", "the first line is longer than 4096 bytes"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    // Fresh for each case, so an earlier message cannot satisfy the comparison.
    std::string error;
    EXPECT_FALSE(OXU::ReadSecretFile(c.path, error).has_value());
    EXPECT_EQ(error, c.path + ": " + c.reason);
  }
}

}  // namespace
