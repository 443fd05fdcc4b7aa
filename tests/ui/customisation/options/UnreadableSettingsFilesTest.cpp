// Settings files that cannot be read: the defaults stay, a warning names the file and the
// reason, and the file is kept as "NAME.unreadable" before a save replaces it.
#include <filesystem>

#include "OptionsTestSupport.h"
#include "foundation/WarningList.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/customisation/options/ChangemarkManager.h"

using namespace OXU;
using namespace options_test;

namespace {

// Builds damaged copies of a valid settings file and runs them through the viewer settings, the
// redaction reasons and the changemark configuration. Each case follows one order: Place writes
// the file and empties the warning list, the loader under test reads it, and ExpectSetAside then
// checks the warnings and the kept copy. The warning list is shared by the whole process, so
// clearing it must come after the previous case and before the read.
struct BadFile {
  const char* what;
  std::string bytes;
  // Null when the warning need only name the file, whatever its reason.
  const char* reason;
};

std::vector<BadFile> BadFiles(const std::string& goodStart) {
  // 1 MB is 1,048,576 bytes, so the ten extra characters put this line just over the limit.
  std::string longLine = goodStart + std::string((size_t{1} << 20) + 10, 'x') + "\n";
  // Explicit lengths keep the zero bytes, which would otherwise end the literal. The UTF-16 case
  // has five bytes: the byte order mark, a whole "[" and only the first half of "R". The 16 MB
  // case is padded with line ends, so no line grows long and only the total size is at fault.
  return {
      {"truncated", goodStart.substr(0, goodStart.size() / 2), nullptr},
      {"binary", goodStart + std::string("\0\x01\x02\xFF", 4), "binary data"},
      {"over 16 MB", goodStart + std::string((size_t{16} << 20) + 1, '\n'), "larger than 16 MB"},
      {"a 1 MB line", longLine, "longer than 1 MB"},
      {"cut UTF-16", std::string("\xFF\xFE[\0R", 5), "cut short"},
  };
}

// The bad file in its place, with the warning list empty.
std::string Place(const testsupport::ScratchFolder& folder, const char* name, const BadFile& bad) {
  const std::string path = folder.Native(name);
  testsupport::WriteBytes(path, bad.bytes);
  GetWarningList().Clear();
  return path;
}

// A warning the reading left names the file (and the reason, when given), and the file is kept
// aside as it was.
void ExpectSetAside(const std::string& path, const BadFile& bad) {
  EXPECT_EQ(testsupport::ReadBytes(path + ".unreadable"), bad.bytes);
  const char* reason = bad.reason;
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  bool named = false;
  for (const DLWarning& warning : warnings) {
    const std::string text = Utf8(warning.message);
    // Path and reason must stand in the same warning; two warnings with one each do not count.
    if (text.find(path) != std::string::npos && (reason == nullptr || text.find(reason) != std::string::npos)) named = true;
  }
  EXPECT_TRUE(named) << "no warning names " << path;
}

TEST(UnreadableSettingsFilesTest, TheViewerSettingsAreKeptAsideAndTheDefaultsStay) {
  // DoTakeoff is 1 here because the default is false: a value taken from a half-read file would
  // show.
  const std::string good = "<ViewerSettings><TakeoffState><DoTakeoff>1</DoTakeoff></TakeoffState></ViewerSettings>";
  for (const BadFile& bad : BadFiles(good)) {
    SCOPED_TRACE(bad.what);
    // A new folder for each case, so a copy kept by the case before cannot satisfy the check.
    testsupport::ScratchFolder folder;
    const std::string path = Place(folder, "ViewerConfig.xml", bad);
    CPersistedSettings settings(u"P", nullptr, false);
    settings.SetSettingsFolder(Text(folder.path().string()));
    EXPECT_FALSE(settings.ReadSettingsFile());
    EXPECT_FALSE(settings.GetDoTakeoff());
    ExpectSetAside(path, bad);
    ASSERT_TRUE(settings.Save());
    EXPECT_TRUE(settings.ReadSettingsFile()) << "the save replaced the file";
    EXPECT_EQ(testsupport::ReadBytes(path + ".unreadable"), bad.bytes) << "and the copy stays";
  }
}

TEST(UnreadableSettingsFilesTest, TheReasonsAndTheChangemarkConfigurationToo) {
  const std::string reasons = "[Redactions]\r\nReason0=Privacy\r\nReason1=Legal\r\n";
  for (const BadFile& bad : BadFiles(reasons)) {
    // The text has 46 bytes, so the cut leaves 23: the section line and "Reason0=P", which still
    // reads as a valid entry.
    if (std::string(bad.what) == "truncated") continue;  // half an INI file is still one
    SCOPED_TRACE(bad.what);
    testsupport::ScratchFolder folder;
    const std::string path = Place(folder, "Reasons.ini", bad);
    CPersistedSettings settings(u"P", nullptr, false);
    settings.SetSettingsFolder(Text(folder.path().string()));
    CRedactionOptions options;
    options.LoadIni(settings);
    EXPECT_TRUE(options.GetReasons().empty());
    ExpectSetAside(path, bad);
  }
  const std::string changemarks =
      "<ChangemarkConfiguration><Types><ChangemarkType name=\"T\"><State name=\"S\"><Color><red>1</red><green>2</green>"
      "<blue>3</blue></Color></State></ChangemarkType></Types></ChangemarkConfiguration>";
  for (const BadFile& bad : BadFiles(changemarks)) {
    SCOPED_TRACE(bad.what);
    testsupport::ScratchFolder folder;
    const std::string path = Place(folder, "ChangemarkConfig.xml", bad);
    ChangemarkManager manager;
    EXPECT_FALSE(manager.LoadFromFile(Text(path)));
    EXPECT_TRUE(manager.GetTypes().empty());
    ExpectSetAside(path, bad);
  }
}

}  // namespace
