// Multi-source documents converted on the client: page sources fetched from the server, the
// converter library loaded, run and unloaded for each conversion, the display-list names the
// viewer asks for mapped onto the folder the pages were written to, and that folder's life.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "PluginFixture.h"
#include "integration/DocData.h"
#include "integration/FileRetriever.h"
#include "support/CommandOutput.h"

namespace {

using namespace plugintest;
namespace fs = std::filesystem;

// Runs multi-source documents through the plugin's integration object with the real converter
// library and inspects what lands on disk. ConvertedDocument stores the page sources on the test
// server, Init switches client conversion on, and Convert asks for one page and yields the path of
// its package. The tests walk up from that path to the page's folder and the document's base
// folder. The last test bypasses the plugin and asks a FileRetriever for page sources directly.
std::string XPath(const std::string& file, const std::string& expression) {
  std::string out = testsupport::CommandOutput("xmllint --xpath '" + expression + "' '" + file + "' 2>/dev/null");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

struct ConvertedDocument : ServedPlugin {
  ConvertedDocument() {
    const std::string source = testsupport::ReadBytes(OXU_DEMO_SOURCE);
    // All five pages hold the same bytes, and the count matches the multisourcepages value that
    // Init passes.
    for (int page = 1; page <= 5; ++page) Store("sources/page" + std::to_string(page), source);
  }
  bool Init() {
    return Initialize({{u"convertonclient", u"true"},
                       {u"docextension", u"oxt"},
                       {u"multisourcepages", u"5"},
                       {u"dllpath", Wide(OXU_CONVERTER_FOLDER)}});
  }
  // Returns the package path, or "failed: " and the error detail. A caller that checks the file
  // name thus gets the reason in its failure text. Pages count from 0.
  std::string Convert(int page) {
    Text path, extension;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    bool byteRanges = false;
    if (!integration.Intg_GetFile(Text(u"7"), Text(u"2"), page, path, data, size, extension, byteRanges))
      return "failed: " + Detail();
    return Narrow(path);
  }
};

TEST(ClientRoadTest, APageIsConvertedIntoAPrivateFolderOfItsOwn) {
  ConvertedDocument doc;
  ASSERT_TRUE(doc.Init());
  const std::string main = doc.Convert(2);
  ASSERT_EQ(fs::path(main).filename(), "main.xdl") << main;
  const fs::path folder = fs::path(main).parent_path();
  EXPECT_EQ(folder.filename(), "2");
  const fs::path base = folder.parent_path();
  // Finding "multi" at position 0 is a prefix test; the rest of the folder name is left open.
  EXPECT_EQ(base.filename().string().rfind("multi", 0), 0u) << base;
  struct stat info{};
  ASSERT_EQ(::stat(base.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The package speaks for the whole document, five pages, although a single page was asked for.
  EXPECT_EQ(XPath(main, "string(/OXUDLPackage/PageCount)"), "5");
  EXPECT_TRUE(Has(doc.Operations(), "getmultisource ")) << doc.Operations();
  // The integration counts pages from 0 and the server from 1, so converting page 2 fetches
  // page=3.
  EXPECT_TRUE(Has(doc.Operations(), "&page=3&")) << doc.Operations();

  // The names in the package are where the converter wrote them.
  const std::string page = XPath(main, "string(/OXUDLPackage/PageList/Page[1]/PageID)");
  ASSERT_FALSE(page.empty());
  Text path;
  ASSERT_TRUE(doc.integration.Intg_GetDL(Text(u"7"), Text(u"2"), Text(Wide(page)), path, 0));
  EXPECT_EQ(fs::path(Narrow(path)), folder / page);
  EXPECT_TRUE(fs::exists(Narrow(path)));
  ASSERT_TRUE(doc.integration.Intg_CacheDLs(Text(u"7"), Text(u"2"), {Text(Wide(page))}));
  // From the page's folder this name leads to a file that does exist, so the refusal rests on the
  // form of the name and not on a missing file.
  EXPECT_FALSE(doc.integration.Intg_GetDL(Text(u"7"), Text(u"2"), Text(u"../2/main.xdl"), path, 0));
  EXPECT_TRUE(Has(doc.Detail(), "not a plain file name")) << doc.Detail();

  // The library was unloaded after the first conversion and loads again for the second.
  const std::string first = doc.Convert(0);
  ASSERT_EQ(fs::path(first).filename(), "main.xdl") << first;
  // The second page gets its own subfolder under the same base, named after its index.
  EXPECT_EQ(fs::path(first).parent_path(), base / "0");
  EXPECT_EQ(XPath(first, "string(/OXUDLPackage/PageCount)"), "5");

  // Closing the document removes the folder and all in it.
  EXPECT_TRUE(doc.integration.Intg_CloseDoc(Text(u"7"), Text(u"2")));
  EXPECT_FALSE(fs::exists(base));
}

TEST(ClientRoadTest, TwoDocumentsNeverShareAConversionFolder) {
  ConvertedDocument one;
  ConvertedDocument two;
  ASSERT_TRUE(one.Init());
  ASSERT_TRUE(two.Init());
  // The first parent_path gives the page's folder, the second the document's base folder.
  const fs::path first = fs::path(one.Convert(1)).parent_path().parent_path();
  const fs::path second = fs::path(two.Convert(1)).parent_path().parent_path();
  EXPECT_NE(first, second);
  // Both documents go by the ids 7 and 2, so closing one must remove the folder of its own
  // integration object and leave the other's alone.
  ASSERT_TRUE(one.integration.Intg_CloseDoc(Text(u"7"), Text(u"2")));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second / "1" / "main.xdl"));
}

TEST(ClientRoadTest, TheConverterComesFromTheHostsFolderOnly) {
  ConvertedDocument doc;
  // The dllpath names the fixture's scratch folder, which has no converter in it. The conversion
  // must then fail rather than find the library somewhere else.
  ASSERT_TRUE(doc.Initialize({{u"convertonclient", u"true"},
                              {u"docextension", u"oxt"},
                              {u"multisourcepages", u"5"},
                              {u"dllpath", doc.files.Wide("")}}));
  EXPECT_EQ(doc.Convert(0).rfind("failed", 0), 0u);
  EXPECT_EQ(doc.Message(), "Failed to publish document.");
}

TEST(ClientRoadTest, APageSourceIsNamedAfterTheFormatItIsRecognisedAs) {
  ServedPlugin plugin;
  // The C++ literal, the shell and Python each read the backslashes in turn, which leaves a zip
  // entry named word\document.xml with a single backslash.
  ASSERT_EQ(std::system(("cd '" + plugin.files.Native("") +
                         "' && python3 -c \"import zipfile; z = zipfile.ZipFile('w.docx', 'w'); "
                         "z.writestr('word\\\\document.xml', '<w/>'); z.close()\"")
                            .c_str()),
            0);
  plugin.Store("sources/page1", testsupport::ReadBytes(plugin.files.Native("w.docx")));
  plugin.Store("sources/page2", "plain text");
  integration::DocData doc;
  doc.SetParam(u"getmultisource", plugin.server.Url("/dms"));
  doc.SetParam(u"docid", u"report");
  integration::FileRetriever files(&doc);
  std::u16string path;
  // Index 0 asks for the source stored as page1.
  ASSERT_TRUE(files.GetPageSourceForMultisourceDocument(&path, 0));
  // The stored name has no extension, so .DOCX must come from the content.
  EXPECT_EQ(fs::path(Narrow(path)).extension(), ".DOCX");
  EXPECT_EQ(testsupport::ReadBytes(Narrow(path)), testsupport::ReadBytes(plugin.files.Native("w.docx")));
  ASSERT_TRUE(files.GetPageSourceForMultisourceDocument(&path, 1));
  EXPECT_EQ(testsupport::ReadBytes(Narrow(path)), "plain text");
  // Plain text matches no known format and falls back to .tmp.
  EXPECT_EQ(fs::path(Narrow(path)).extension(), ".tmp");
}

}  // namespace
