// Which road a document takes, and the client's own fetching: byte ranges from a web server,
// local paths, relative names, the document table's keys and the compare document.
#include <gtest/gtest.h>

#include <random>

#include "PluginFixture.h"
#include "integration/DocData.h"
#include "integration/RetrieverChoice.h"
#include "support/CommandOutput.h"
#include "support/NginxServer.h"

namespace {

using namespace plugintest;
using integration::RetrieverKind;

std::string RandomBytes(size_t count) {
  std::mt19937 random(85);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The bytes of the file python3 slices out of it.
std::string PythonSlice(const std::string& path, size_t offset, size_t length) {
  return testsupport::CommandOutput("python3 -c \"import sys; sys.stdout.buffer.write(open('" + path +
                                    "', 'rb').read()[" + std::to_string(offset) + ":" +
                                    std::to_string(offset + length) + "])\"");
}

TEST(DocumentRetrievalTest, TheRoadFollowsMultiSourceAndClientConversion) {
  const struct {
    Pairs params;
    RetrieverKind kind;
  } cases[] = {
      {{{u"convertonclient", u"true"}, {u"docextension", u"csf"}, {u"multisourcepages", u"5"}},
       RetrieverKind::kClientConverted},
      {{{u"convertonclient", u"TRUE"}, {u"docextension", u"oxt"}, {u"multisourcepages", u"2"}},
       RetrieverKind::kClientConverted},
      {{{u"docextension", u"xdl"}}, RetrieverKind::kClientLoaded},
      {{{u"docid", u"plan.csf"}}, RetrieverKind::kClientLoaded},
      {{{u"convertonclient", u"true"}, {u"docextension", u"pdf"}}, RetrieverKind::kClientLoaded},
      {{{u"docextension", u"pdf"}, {u"multisourcepages", u"3"}}, RetrieverKind::kServerLoaded},
      {{{u"docextension", u"XDL"}}, RetrieverKind::kServerLoaded},
      {{{u"convertonclient", u"yes"}, {u"docextension", u"pdf"}}, RetrieverKind::kServerLoaded},
  };
  int row = 0;
  for (const auto& c : cases) {
    integration::DocData doc;
    for (const auto& [name, value] : c.params) doc.SetParam(name, value);
    EXPECT_EQ(integration::ChooseRetriever(doc), c.kind) << "row " << row;
    ++row;
  }
}

TEST(DocumentRetrievalTest, ACsfReadByByteRangesFromAWebServer) {
  if (!testsupport::NginxServer::Available()) GTEST_SKIP() << "nginx-light is not installed";
  testsupport::ScratchFolder site;
  testsupport::WriteBytes(site.Native("plan.csf"), RandomBytes(3000));
  testsupport::NginxServer web(site.path());
  ASSERT_NE(web.Port(), 0);
  ServedPlugin plugin;
  ASSERT_TRUE(plugin.Initialize({{u"docsource", Wide(web.Url("/plan.csf"))},
                                 {u"clientretrieve", u"true"},
                                 {u"retrievecsfbybyterange", u"true"}}));
  Text path(u"stale"), extension;
  const uint8_t* data = reinterpret_cast<const uint8_t*>("x");
  uint64_t size = 9;
  bool byteRanges = false;
  ASSERT_TRUE(plugin.integration.Intg_GetFile(Text(u"7"), Text(u"2"), 0, path, data, size, extension, byteRanges));
  EXPECT_TRUE(byteRanges);
  EXPECT_EQ(path.Length(), 0u);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
  // Nothing was asked of either server.
  EXPECT_EQ(web.AccessLog(), "");
  EXPECT_EQ(plugin.Operations(), "");

  for (const auto& [offset, length] : {std::pair<size_t, size_t>{0, 100}, {2950, 100}}) {
    std::string buffer(length, '\0');
    ASSERT_TRUE(plugin.integration.Intg_GetByteRange(Text(u"7"), Text(u"2"), reinterpret_cast<uint8_t*>(buffer.data()),
                                                     offset, length));
    const std::string expected = PythonSlice(site.Native("plan.csf"), offset, length);
    EXPECT_EQ(buffer.substr(0, expected.size()), expected) << offset;
  }
  EXPECT_TRUE(Has(web.AccessLog(), "GET /plan.csf HTTP/1.1 bytes=0-99\n")) << web.AccessLog();
  EXPECT_TRUE(Has(web.AccessLog(), "bytes=2950-3049\n")) << web.AccessLog();
}

TEST(DocumentRetrievalTest, ALocalFileIsServedWhereTheHostNamedIt) {
  ServedPlugin plugin;
  testsupport::WriteBytes(plugin.files.Native("plan.csf"), RandomBytes(3000));
  testsupport::WriteBytes(plugin.files.Native("Page1.zdl"), "page");
  ASSERT_TRUE(plugin.Initialize({{u"docsource", plugin.files.Wide("plan.csf")},
                                 {u"clientretrieve", u"true"},
                                 {u"retrievecsfbybyterange", u"true"}}));
  std::string buffer(100, '\0');
  uint8_t* bytes = reinterpret_cast<uint8_t*>(buffer.data());
  EXPECT_TRUE(plugin.integration.Intg_GetByteRange(Text(u"7"), Text(u"2"), bytes, 0, 100));
  EXPECT_EQ(buffer, PythonSlice(plugin.files.Native("plan.csf"), 0, 100));
  EXPECT_FALSE(plugin.integration.Intg_GetByteRange(Text(u"7"), Text(u"2"), bytes, 5000, 100));

  // A name beside it is the sibling path; a name that leaves the folder is refused.
  Text path;
  ASSERT_TRUE(plugin.integration.Intg_GetDL(Text(u"7"), Text(u"2"), Text(u"Page1.zdl"), path, 0));
  EXPECT_EQ(Narrow(path), plugin.files.Native("Page1.zdl"));
  for (const char16_t* name : {u"../plan.csf", u"sub/Page1.zdl", u"sub\\Page1.zdl", u"..", u"a..b"}) {
    EXPECT_FALSE(plugin.integration.Intg_GetDL(Text(u"7"), Text(u"2"), Text(name), path, 0)) << Narrow(name);
    EXPECT_EQ(plugin.Message(), "Failed to publish document.");
    EXPECT_TRUE(Has(plugin.Detail(), "not a plain file name")) << plugin.Detail();
  }
  EXPECT_FALSE(plugin.integration.Intg_GetDLs(Text(u"7"), Text(u"2"), {Text(u"../x.zdl")}, Text(plugin.files.Wide(""))));
  EXPECT_EQ(plugin.Message(), "Failed to create CSF file.");
}

TEST(DocumentRetrievalTest, ALocalFileTheServerNamesIsNotServed) {
  ServedPlugin plugin;
  testsupport::WriteBytes(plugin.files.Native("secret.xdl"), "private");
  plugin.Answer("serverproperties", "docid=7\ndocversion=2\nclientretrieve=true\ndocsource=" +
                                        plugin.files.Native("secret.xdl") + "\nhaspermission=");
  OXU::IntegrationParameterMap params = plugin.Params({{u"serverproperties", plugin.server.Url("/dms")}});
  ASSERT_TRUE(plugin.integration.Intg_GetServerParams(params));
  ASSERT_TRUE(plugin.integration.Intg_Initialize(params, nullptr, nullptr));
  Text path, extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  EXPECT_FALSE(plugin.integration.Intg_GetFile(Text(u"7"), Text(u"2"), 0, path, data, size, extension, byteRanges));
  EXPECT_EQ(path.Length(), 0u);
  EXPECT_EQ(plugin.Message(), "Failed to publish document.");
  EXPECT_TRUE(Has(plugin.Detail(), "only when the host names it")) << plugin.Detail();
}

TEST(DocumentRetrievalTest, ARelativeNameResolvesAgainstThePagesFolder) {
  ServedPlugin plugin;
  ASSERT_TRUE(plugin.Initialize({{u"docsource", u"docs/plan.xdl"},
                                 {u"clientretrieve", u"true"},
                                 {u"currenturl", Wide(plugin.server.Base() + "/site/view.html?doc=1&x=/y")}}));
  Text path, extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  ASSERT_TRUE(plugin.integration.Intg_GetFile(Text(u"7"), Text(u"2"), 0, path, data, size, extension, byteRanges))
      << plugin.Detail();
  EXPECT_EQ(testsupport::ReadBytes(Narrow(path)), "ok /site/docs/plan.xdl");
  EXPECT_EQ(Narrow(extension), "xdl");
}

TEST(DocumentRetrievalTest, DocumentsAreKeyedByIdAndVersionApart) {
  ServedPlugin plugin;
  ASSERT_TRUE(plugin.integration.Intg_Initialize(
      Map({{u"docid", u"ab"}, {u"docversion", u"c"}, {u"docsource", plugin.files.Wide("ab.xdl")},
           {u"clientretrieve", u"true"}}),
      nullptr,
      nullptr));
  Text path, extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  EXPECT_TRUE(plugin.integration.Intg_GetFile(Text(u"ab"), Text(u"c"), 0, path, data, size, extension, byteRanges));
  EXPECT_EQ(Narrow(path), plugin.files.Native("ab.xdl"));
  // "a" with "bc" is another document, which nothing initialised.
  EXPECT_FALSE(plugin.integration.Intg_GetFile(Text(u"a"), Text(u"bc"), 0, path, data, size, extension, byteRanges));
  EXPECT_EQ(plugin.Message(), "Failed to publish document.");
}

TEST(DocumentRetrievalTest, ACompareDocumentIsAnotherVersionOrAnotherDocument) {
  ServedPlugin plugin;
  EXPECT_TRUE(plugin.Initialize(
      {{u"comparedocid", u"7"}, {u"comparedocversion", u"3"}, {u"getdocversion", plugin.server.Url("/dms")}}));
  EXPECT_FALSE(plugin.Initialize({{u"comparedocid", u"7"}, {u"comparedocversion", u"2"}}));
  EXPECT_EQ(plugin.Message(), "Compare file is the same as the original.");
  // Asked of the server when the version is missing.
  plugin.Answer("getdocversion", "9");
  OXU::IntegrationParameterMap params = plugin.Params({{u"comparedocid", u"8"}});
  ASSERT_TRUE(plugin.integration.InitCompare(params));
  EXPECT_EQ(Value(params, u"comparedocversion"), u"9");
  EXPECT_TRUE(Has(plugin.Operations(), "getdocversion docid=8")) << plugin.Operations();
}

}  // namespace
