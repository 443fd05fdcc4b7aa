// The walk over the viewer's event table: every event is fired by a host script (what the
// scripts' expected outputs show it heard), or is listed with the feature and issue whose
// occasion fires it, or is one of the seven the control declares and never fires; no event is
// both, and the list names only events of the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "_IOrlixClientXViewEvents_1.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::testing {
namespace {

const std::set<std::string> kDeclaredOnly = {"RequestRedactionScript",  "RequestExportCSFFilename",
                                             "RequestExportDWFFilename", "ExportDWFFailure",
                                             "ExportDWFSuccess",         "SignatureItemPNGCreated",
                                             "RequestSettingsDirectory"};

// The events the host printed in any script's expected output.
std::set<std::string> EventsFiredByScripts() {
  std::set<std::string> fired;
  const std::regex line("^event ([A-Za-z0-9_]+)");
  for (const auto& entry : std::filesystem::directory_iterator(OXU_SCRIPTS)) {
    if (entry.path().extension() != ".expected") continue;
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string text; std::getline(in, text);) {
      if (std::regex_search(text, match, line)) fired.insert(match[1]);
    }
  }
  return fired;
}

// Event name to its listed occasion.
std::map<std::string, std::string> ListedOccasions() {
  std::map<std::string, std::string> listed;
  std::ifstream in(OXU_EVENT_OCCASIONS);
  for (std::string text; std::getline(in, text);) {
    if (text.empty() || text[0] == '#') continue;
    const size_t colon = text.find(": ");
    EXPECT_NE(colon, std::string::npos) << text;
    if (colon == std::string::npos) continue;
    EXPECT_TRUE(listed.emplace(text.substr(0, colon), text.substr(colon + 2)).second) << "listed twice: " << text;
  }
  return listed;
}

TEST(EventOccasions, EveryEventIsFiredByAScriptListedWithItsFeatureOrDeclaredOnly) {
  const com::InterfaceInfo& info = InterfaceInfoOf(static_cast<const _IOrlixClientXViewEvents_1*>(nullptr));
  ASSERT_EQ(info.memberCount, 127u);
  const std::set<std::string> fired = EventsFiredByScripts();
  std::map<std::string, std::string> listed = ListedOccasions();
  const std::regex occasion(".+ \\(#[0-9]+\\)");
  std::set<std::string> declared;
  for (UINT m = 0; m < info.memberCount; ++m) {
    const std::string name = kernel::ToUtf8(info.members[m].name);
    const auto entry = listed.find(name);
    const bool isListed = entry != listed.end();
    if (kDeclaredOnly.count(name) != 0) {
      declared.insert(name);
      EXPECT_FALSE(fired.count(name)) << name << " is declared only, yet a script heard it";
      EXPECT_TRUE(isListed && entry->second == "declared only") << name;
    } else if (fired.count(name) != 0) {
      EXPECT_FALSE(isListed) << name << " is fired by a script and listed too";
    } else {
      EXPECT_TRUE(isListed) << name << " is neither fired by a script nor listed with its feature";
      if (isListed) {
        EXPECT_TRUE(std::regex_match(entry->second, occasion)) << name << ": " << entry->second;
      }
    }
    if (isListed) listed.erase(entry);
  }
  EXPECT_EQ(declared, kDeclaredOnly);
  for (const auto& [name, text] : listed) ADD_FAILURE() << "listed, but no event of the table: " << name;
}

}  // namespace
}  // namespace OXU::testing
