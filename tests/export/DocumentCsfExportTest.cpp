// A document sealed into a secure container by its own export: the pages asked for, under the
// security settings or a record made in memory, no clear package left behind, and a redaction
// password never dropped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

using testsupport::ScratchFolder;

// Each page has a different text, so a missing, repeated or misplaced page shows in the
// comparison.
const char16_t* const kPageTexts[] = {u"Cover of the survey", u"Boundary notes", u"Drainage plan"};
// This must match the password written out in the settings file of the first test, which cannot
// refer to the constant from inside its XML.
constexpr char16_t kPassword[] = u"Survey-Open-7";

// Each byte becomes one UTF-16 unit, which is right for ASCII paths only.
DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

// Three pages, each with a header and one line of text, as a loader builds them.
void BuildDocument(ZODElaborateDocument& document) {
  for (int i = 0; i < 3; ++i) {
    // A failed assertion leaves this helper but not the test that called it, so the test would
    // carry on with fewer pages.
    ASSERT_EQ(document.CreatePage(u"", u"survey.dwg", i), 0);
    ZODPage& page = *document.GetPage(i);
    const float corners[4] = {0, 0, 10, 20};
    DLInsertHeader header{corners, 1.0f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
    // Records go in between creating and releasing the loading context, with the header before the
    // text.
    page.CreateLoadingContext();
    page.InsertRecord(TypeCode::kHeader, &header);
    const DLString text(kPageTexts[i]);
    // The record points into `text` and does not own the characters, so that string has to stay
    // alive until the insertion is done.
    DLInsertTruetypeText run{text.GetLength(), text.GetData(), 1, 5, 8, 0, {0, 0, 0}, 0, nullptr};
    page.InsertRecord(TypeCode::kTruetypeText, &run);
    page.ReleaseLoadingContext();
  }
}

std::vector<std::u16string> PageTexts(const std::u16string& csf, const char16_t* password) {
  ZODElaborateDocument document;
  // An assertion that returns early cannot be used in a function with a result, so a failed open
  // is recorded here and the list is built from whatever pages the document then has.
  EXPECT_EQ(document.OpenContainer(DLString(csf.c_str()), password, u""), kOpenDone);
  std::vector<std::u16string> texts;
  for (int page = 0; page < document.GetPageCount(); ++page) {
    DLString text;
    document.GetPageText(text, page);
    texts.emplace_back(text.GetData(), text.GetLength());
  }
  return texts;
}

// The texts of those pages as a written page reads them: each line ends in a line break.
std::vector<std::u16string> Lines(const std::vector<int>& pages) {
  std::vector<std::u16string> lines;
  // For pages 0 and 2 this gives "Cover of the survey" and "Drainage plan", each followed by a
  // line break.
  for (int page : pages) lines.push_back(std::u16string(kPageTexts[page]) + u"\n");
  return lines;
}

// Private temporary folders of this process ("DL_<date>_<process>_...").
int OwnTemporaryFolders() {
  // The underscores on both sides keep process 12 from matching the folders of process 123, so
  // test processes running side by side do not disturb the count.
  const std::string mark = "_" + std::to_string(::getpid()) + "_";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position zero can match only at the start, which makes this a test
    // for the prefix.
    if (entry.is_directory() && name.rfind("DL_", 0) == 0 && name.find(mark) != std::string::npos) ++count;
  }
  return count;
}

TEST(DocumentCsfExport, PagesOfTheListAreSealedUnderTheSettingsAndNoClearPackageStays) {
  ScratchFolder folder;
  ZODElaborateDocument document;
  BuildDocument(document);
  const std::string settings = folder.Native("security.xml");
  testsupport::WriteBytes(settings, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CSFSecurity><Password enable=\"true\" "
                                    "string=\"Survey-Open-7\"/></CSFSecurity>");
  // The count is compared with its earlier value and not with zero, since something else in this
  // process may already hold such a folder.
  const int before = OwnTemporaryFolders();
  // Page numbers count from zero. The container must hold two pages, and the text of page 1 must
  // not appear in it.
  const std::vector<int> pages = {0, 2};
  const std::u16string csf = folder.Wide("survey.csf");
  ASSERT_EQ(document.ExportCsf(DLString(csf.c_str()), &pages, Wide(settings), nullptr, 2, 0, 0, false, 0, nullptr), 0);
  EXPECT_EQ(OwnTemporaryFolders(), before);
  EXPECT_EQ(PageTexts(csf, kPassword), Lines({0, 2}));
  ZODElaborateDocument locked;
  // A wrong password has to fail as well; the successful open above would also pass if the
  // container had no protection at all.
  EXPECT_NE(locked.OpenContainer(DLString(csf.c_str()), u"wrong", u""), kOpenDone);
}

TEST(DocumentCsfExport, APackageBeingWrittenIsFinishedSealedUnderTheRecordAndRemoved) {
  ScratchFolder folder;
  ZODElaborateDocument document;
  BuildDocument(document);
  // The package goes into a subfolder of its own, apart from the container, which has to survive
  // when the package is removed.
  const DLString index = Wide(folder.Native("package/Index.xdl"));
  DLString scratch;
  ASSERT_EQ(document.BeginPackage(index, scratch, 3, -1, false, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  // Only the first page is written here. The container is still expected to hold three, so
  // creating it has to write the remaining pages before sealing.
  ASSERT_EQ(document.WritePackagePage(0), 0);
  auto record = std::make_shared<CSCFDataSecurity>();
  record->SetPassword(kPassword);
  const std::u16string csf = folder.Wide("survey.csf");
  // The settings path is empty, so the password can come only from the record.
  ASSERT_EQ(document.CreateCsfFromPackage(DLString(csf.c_str()), index, DLString(), record, true, 0), 0);
  EXPECT_EQ(PageTexts(csf, kPassword), Lines({0, 1, 2}));
  for (const char* file : {"Index.xdl", "Page0.zdl", "Page2.zdl", "Text.idx"})
    EXPECT_FALSE(std::filesystem::exists(folder.Native(std::string("package/") + file))) << file;
}

TEST(DocumentCsfExport, ARedactionPasswordWithoutAnUnredactedViewWritesNothing) {
  ScratchFolder folder;
  ZODElaborateDocument document;
  BuildDocument(document);
  auto record = std::make_shared<CSCFDataSecurity>();
  record->SetPassword(kPassword);
  // The export is given no unredacted view for this password to protect. It must refuse instead of
  // sealing the pages and silently ignoring the password.
  record->SetRedactionPassword(u"Redact-9");
  GetWarningList().Clear();
  const std::u16string csf = folder.Wide("survey.csf");
  EXPECT_NE(document.ExportCsf(DLString(csf.c_str()), nullptr, DLString(), nullptr, 2, 0, 0, false, 0, record), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.Native("survey.csf")));
  bool warned = false;
  for (const DLWarning& warning : GetWarningList().TakeEntries()) warned = warned || warning.kind == 15;
  EXPECT_TRUE(warned);

  // Settings that cannot be read write nothing either.
  EXPECT_NE(document.ExportCsf(DLString(csf.c_str()), nullptr, Wide(folder.Native("none.xml")), nullptr, 2, 0, 0,
                               false, 0, nullptr),
            0);
  // Both refused exports aim at the same path, so this last check covers the two of them.
  EXPECT_FALSE(std::filesystem::exists(folder.Native("survey.csf")));
}

}  // namespace
}  // namespace OXU
