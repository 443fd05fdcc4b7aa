// A container sealed again under a new redaction password: the redacted view by default, the
// unredacted one only with the new password, the same entries as the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/XDL2CSFManager.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

// Writes a container holding a redacted and an original package, has a document republish it under
// another redaction password, then opens both files with different passwords and compares what
// each open reports. Open() copies every outcome into a View, so results can be compared after
// their reader is gone. The source must be written first, because Republish reads it back from
// disk.
constexpr char16_t kOpenPassword[] = u"Open-Fixture-1";
// The source takes its passwords from security.xml, so this constant and the open password have to
// match that fixture.
constexpr char16_t kOldRedaction[] = u"Redact-Fixture-2";
constexpr char16_t kNewRedaction[] = u"Redact-Again-3";

// Widens byte by byte, which is right for ASCII text only.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::string Fixture(const std::string& leaf) { return std::string(OXU_FIXTURES) + "/export/redaction/" + leaf; }

struct View {
  SCFOpenResult result;
  bool unredacted;
  std::vector<std::u16string> entries;  // name and kind of each
};

View Open(const std::u16string& path, const char16_t* redaction) {
  COXUSCFManager reader;
  SCFRedactionChoice choice;
  choice.password = redaction;
  View view{reader.Open(path.c_str(), kOpenPassword, nullptr, choice), false, {}};
  view.unredacted = reader.IsUnredactedView();
  // An entry of kind 1 and size 12 named a.xml becomes a.xml/1/12. The kind is a single character
  // counted up from '0', so it reads as a digit only from 0 to 9.
  for (const scf::EntryRecord& entry : reader.GetEntries())
    view.entries.push_back(entry.name + u"/" + std::u16string(1, char16_t(u'0' + entry.kind)) + u"/" +
                           Wide(std::to_string(entry.size)));
  return view;
}

TEST(RepublishTest, NewRedactionPasswordAloneOpensTheUnredactedView) {
  testsupport::ScratchFolder folder;
  const std::u16string source = folder.Wide("source.csf");
  const std::u16string target = folder.Wide("target.csf");
  {
    CXDL2CSFManager writer;
    std::shared_ptr<CSCFDataSecurity> record;
    CSFBannerText banner;
    ASSERT_TRUE(writer.ReadSecurityFile(Wide(Fixture("security.xml")).c_str(), record, banner));
    ASSERT_TRUE(writer.WritePackage(record, nullptr, Wide(Fixture("redacted/Index.xdl")).c_str(), source.c_str(),
                                    false, nullptr, nullptr, Wide(Fixture("original/Index.xdl")).c_str()));
  }
  auto record = std::make_shared<CSCFDataSecurity>();
  record->SetRightFlags(kSCFDefaultRights | 0x800);
  record->SetPassword(kOpenPassword);
  record->SetRedactionPassword(kNewRedaction);
  DLString password(kOpenPassword), oldRedaction(kOldRedaction);
  ZODRedlineableDocument document;
  ASSERT_TRUE(document.Republish(DLString(source.c_str()), DLString(target.c_str()), record, password, oldRedaction));
  // Republish empties the caller's passwords and the record's redaction password, so the second
  // call below needs fresh strings and a fresh record.
  EXPECT_EQ(password.GetLength(), 0);
  EXPECT_EQ(oldRedaction.GetLength(), 0);
  EXPECT_TRUE(record->GetRedactionPassword().empty());

  const View plain = Open(target, nullptr);
  EXPECT_EQ(plain.result, kSCFOpened);
  EXPECT_FALSE(plain.unredacted);
  const View opened = Open(target, kNewRedaction);
  EXPECT_EQ(opened.result, kSCFOpened);
  EXPECT_TRUE(opened.unredacted);
  const View old = Open(target, kOldRedaction);
  // The old password may either fail to open the target or open its redacted view; only an
  // unredacted view breaks the rule.
  EXPECT_FALSE(old.result == kSCFOpened && old.unredacted);
  // Order counts here as well as name, kind and size.
  EXPECT_EQ(Open(source, kOldRedaction).entries, opened.entries);

  // A wrong source redaction password writes nothing.
  DLString again(kOpenPassword), wrong(u"not-it");
  auto another = std::make_shared<CSCFDataSecurity>();
  another->SetRedactionPassword(kNewRedaction);
  EXPECT_FALSE(document.Republish(DLString(source.c_str()), DLString(folder.Wide("none.csf").c_str()), another,
                                  again, wrong));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("none.csf")));
}

}  // namespace
}  // namespace OXU
