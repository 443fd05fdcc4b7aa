/*
 * Drives the markup import calls of CRedlineableDisplayListApp once without the library they need
 * and then with one that answers. In the good case ReadImportedMarkup hands its callback an output
 * path, the importer fills that file, and the XML comes back as a tree. The warning list is shared
 * by the process, so the first test empties it before counting.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "generator/ImportedMarkup.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "platform/kernel/crt_files.h"

namespace OXU {
namespace {

// This program lies beside the XFDF importer ("Lorvethan.dll") and no other importer.
TEST(MarkupImporters, AnAVImportWithoutItsLibraryWarnsAndFails) {
  GetWarningList().Clear();
  CRedlineableDisplayListApp app;
  const double extents[4] = {0, 0, 8.5, 11};
  EXPECT_FALSE(app.ImportAVMarkup(u"plan.dwg", u"plan.mrk", 1, extents, u"out.xrl"));
  const std::vector<DLWarning> warnings = GetWarningList().GetEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 0);
  EXPECT_EQ(DLString(warnings[0].message).ToMultiByte(), std::string("Could not find Kelmstrand.dll"));
  EXPECT_FALSE(app.ImportVOMarkup(u"plan.vo", u"out.xrl", 0, nullptr));
}

TEST(MarkupImporters, TheLibraryIsBoundOnceAndItsXmlReadFromAPrivateFile) {
  CRedlineableDisplayListApp app;
  DLString output;
  for (int call = 1; call <= 2; ++call) {
    CXMLTree xml;
    ASSERT_TRUE(ReadImportedMarkup(
        [&](const char16_t* path) {
          output = path;
          return app.ImportXFDFMarkup(u"/docs/notes.xfdf", path);
        },
        xml));
    EXPECT_TRUE(xml.GetName().EqualsNoCase(u"OXUMarkup"));
    // The same loaded library answers again: its call count goes on.
    EXPECT_EQ(xml.GetAttributeValue(u"calls").ToInt(), call);
    // The importer reads the mode before it opens the file, so the output must already exist, open
    // to its owner alone.
    EXPECT_EQ(DLString(xml.GetAttributeValue(u"mode")).ToMultiByte(), std::string("600"));
    EXPECT_EQ(DLString(xml.GetAttributeValue(u"source")).ToMultiByte(), std::string("/docs/notes.xfdf"));
    EXPECT_NE(output.EndsWith(u".xrl"), nullptr);
    // _waccess gives 0 for a file that exists; anything else shows the output was removed after
    // reading.
    EXPECT_NE(_waccess(output.GetData(), 0), 0);
  }
}

TEST(MarkupImporters, AFailedImportLeavesNoFileAndNoTree) {
  DLString output;
  CXMLTree xml;
  EXPECT_FALSE(ReadImportedMarkup(
      [&](const char16_t* path) {
        // The path is kept because it can be checked only after the call returns.
        output = path;
        return false;
      },
      xml));
  EXPECT_NE(_waccess(output.GetData(), 0), 0);
}

}  // namespace
}  // namespace OXU
