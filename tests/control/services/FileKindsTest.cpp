// The file kinds the file manager knows: the file-type table against the golden copy made from
// the format list, the supported and raster kinds, the open-document filter, format ids, and the
// extension filter of folder scans.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/services/ZODFileIO.h"
#include "platform/kernel/files.h"
#include "support/GoldenCsv.h"

namespace OXU::testing {
namespace {

// The control is declared before the file manager that takes its address, so it is built first and
// destroyed last.
class FileKindsTest : public ::testing::Test {
 protected:
  RecordingControl control;
  ZODFileIO fileIO{nullptr, &control};
};

TEST_F(FileKindsTest, DescriptorsFollowTheGoldenTableWithoutRepeatedExtensions) {
  const auto golden = testsupport::ReadGoldenCsv(std::string(OXU_GOLDEN) + "/file-types.csv");
  const auto& descriptors = fileIO.GetFormatDescriptors();
  // Both sizes are asserted before the loop, because the loop indexes the descriptors by golden
  // row. A shorter table would otherwise be read past its end.
  ASSERT_EQ(golden.size(), 68u);
  ASSERT_EQ(descriptors.size(), 68u);
  for (size_t row = 0; row < golden.size(); ++row) {
    SCOPED_TRACE("row " + golden[row][0]);
    // The columns are a label for the trace, the format id, the extensions joined by bars and the
    // description.
    ASSERT_EQ(golden[row].size(), 4u);
    EXPECT_EQ(descriptors[row]->FormatId, std::stoi(golden[row][1]));
    EXPECT_EQ(Narrow(descriptors[row]->Description), golden[row][3]);
    std::string joined;
    for (const DLString& extension : descriptors[row]->Extensions) {
      joined += (joined.empty() ? "" : "|") + Narrow(extension);
    }
    // "icd|icd" is the one row that names an extension twice.
    EXPECT_EQ(joined, golden[row][2] == "icd|icd" ? "icd" : golden[row][2]);
  }
}

TEST_F(FileKindsTest, SupportedAndRasterKinds) {
  struct Case {
    const char16_t* extension;
    bool supported;
    bool raster;
  };
  // Letter case does not matter, and the beginning of a known extension is not enough: "dl" and
  // "zdl" are supported, "pd" and "zd" are not. Raster is a narrower answer than supported: "jpeg"
  // gets both, "jp2" only the second.
  const Case cases[] = {
      {u"xdl", true, false},   {u"XDL", true, false},  {u"Csf", true, false},   {u"grpXML", true, false},
      {u"3df", true, false},   {u"eml", true, false},  {u"MSG", true, false},   {u"icd", true, false},
      {u"ICD", true, false},   {u"dwg", true, false},  {u"pages", true, false}, {u"zip", false, false},
      {u"", false, false},     {u"TIFF", true, true},  {u"pcx", true, true},    {u"cit", true, true},
      {u"jpeg", true, true},   {u"jp2", true, false},  {u"wmf", true, false},   {u"pd", false, false},
      {u"dl", true, false},    {u"ZDL", true, false},  {u"zd", false, false},
      // Kinds the file-type table does not name that a loader of "loader-config.xml" reads.
      {u"oxt", true, false},   {u"OXT", true, false},  {u"odt", true, false},   {u"svgz", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.extension));
    EXPECT_EQ(fileIO.IsSupportedFileKind(c.extension), c.supported);
    EXPECT_EQ(fileIO.IsRasterKind(c.extension), c.raster);
  }
  // Without a control only the kinds the viewer always opens count.
  ZODFileIO orphan(nullptr, nullptr);
  EXPECT_TRUE(orphan.IsSupportedFileKind(u"CSF"));
  EXPECT_TRUE(orphan.IsSupportedFileKind(u"zdl"));
  EXPECT_FALSE(orphan.IsSupportedFileKind(u"dwg"));
  // The loader's kind "oxt" is refused here though the table above accepts it: that answer needs a
  // control.
  EXPECT_FALSE(orphan.IsSupportedFileKind(u"oxt"));
}

TEST_F(FileKindsTest, FormatIdsAnswerForTheirFirstRow) {
  struct Case {
    int id;
    const char16_t* extensions;
    const char16_t* description;
  };
  // Ids without a format give empty texts, both in gaps such as 16, 36 and 39 and just outside the
  // range, at -1 and 41. Id 40, the mail format, still answers here although the open filter
  // leaves it out.
  const Case cases[] = {
      {0, u"*.csf;*.xdl", u"Content Sealed Format (*.csf)"},
      {11, u"*.doc;*.docx;*.docm;*.dotx;*.dotm", u"Microsoft Word (*.doc; *.docx; *.docm; *.dotx; *.dotm)"},
      {28, u"*.pdf;*.ps;*.eps", u"Adobe Acrobat (*.pdf; *.ps; *.eps)"},
      {35, u"*.emf", u"Enhanced Windows Metafile (*.emf)"},
      {37, u"*.icd", u"IronCAD Drawing (*.icd)"},
      {40, u"*.msg;*.eml", u"Outlook Message Format (*.msg; *.eml)"},
      {16, u"", u""},
      {36, u"", u""},
      {39, u"", u""},
      {-1, u"", u""},
      {41, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Narrow(fileIO.FormatExtensions(c.id)), Narrow(c.extensions));
    EXPECT_EQ(Narrow(fileIO.FormatDescription(c.id)), Narrow(c.description));
  }
  ZODFileIO orphan(nullptr, nullptr);
  // Even id 0, the first row above, is empty without a control.
  EXPECT_EQ(orphan.FormatExtensions(0).GetLength(), 0);
}

TEST_F(FileKindsTest, OpenFilterListsEveryFormatButMailThenAllFiles) {
  const auto& descriptions = fileIO.GetOpenFilterDescriptions();
  const auto& patterns = fileIO.GetOpenFilterPatterns();
  // The count equals the file-type table's because two changes cancel out: 68 rows less the mail
  // row, plus the closing entry for all files, gives 68 again.
  ASSERT_EQ(descriptions.size(), 68u);
  ASSERT_EQ(patterns.size(), 68u);
  EXPECT_EQ(Narrow(descriptions.front()), "Content Sealed Format (*.csf)");
  EXPECT_EQ(Narrow(patterns.front()), "*.csf;*.xdl");
  EXPECT_EQ(Narrow(descriptions[63]), "IronCAD Drawing (*.icd)");
  EXPECT_EQ(Narrow(patterns[63]), "*.icd");
  // Index 66 is the last real format, right before the closing entry at 67.
  EXPECT_EQ(Narrow(descriptions[66]), "Hangul (*.hwp)");
  EXPECT_EQ(Narrow(descriptions.back()), "All files (*.*)");
  EXPECT_EQ(Narrow(patterns.back()), "*.*");
  for (const DLString& pattern : patterns) EXPECT_EQ(pattern.Find(u"*.msg"), -1);
}

}  // namespace
}  // namespace OXU::testing
