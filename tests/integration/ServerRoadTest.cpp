// Documents the server publishes: the readiness talk, publication of multi-source pages, the
// downloads of the main display list and its files, and answers that never come or never end.
#include <gtest/gtest.h>

#include <filesystem>

#include "PluginFixture.h"
#include "http/HttpManager.h"
#include "platform/net/Net.h"
#include "support/TransferLimitsGuard.h"

namespace {

using namespace plugintest;

// Follows a published document from the question whether it is ready to the file on disk, using
// the server's operations log to prove what was requested. A test publishes files, initialises the
// plug-in, scripts the answers and then asks for a page. The answer to isready decides the path:
// TRUE with a type leads to the download, PUBLISHING to a second question that blocks, and another
// answer to failure or, for a page of a multi-source document, to publication. MainFile collects
// the results of one request for page 0, and OperationsOf picks one operation's lines from the
// log.
struct MainFile {
  Text path, extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  bool Get(OXU::CIntegration& integration) {
    return integration.Intg_GetFile(Text(u"7"), Text(u"2"), 0, path, data, size, extension, byteRanges);
  }
};

// The lines of the operations log that name the operation.
std::string OperationsOf(const std::string& log, const std::string& operation) {
  std::string lines;
  size_t start = 0;
  while (start < log.size()) {
    const size_t end = log.find('\n', start);
    // For a last line without a newline, end is npos and substr cuts the huge count down to what
    // is left.
    const std::string line = log.substr(start, end - start);
    // Searching backwards from position 0 can match only at the start of the line. The added space
    // keeps a longer operation name with the same beginning from matching.
    if (line.rfind(operation + " ", 0) == 0) lines += line + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(ServerRoadTest, AReadyPublicationIsFetchedWithItsPublishType) {
  ServedPlugin plugin;
  plugin.Publish("C", "Index.xdl", "the package");
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"}, {u"docextension", u"pdf"}}));
  // The word after TRUE is the publish type and becomes the extension of the local file, here
  // .csf, although the server's file is Index.xdl and the document's extension is pdf.
  plugin.Answer("isready", "TRUE csf");
  MainFile file;
  ASSERT_TRUE(file.Get(plugin.integration)) << plugin.Detail();
  EXPECT_EQ(std::filesystem::path(Narrow(file.path)).extension(), ".csf");
  EXPECT_EQ(testsupport::ReadBytes(Narrow(file.path)), "the package");
  const std::string ops = plugin.Operations();
  EXPECT_TRUE(Has(ops, "isready block=false&compositionid=C&pagenum=0&sessionid=s1\n")) << ops;
  EXPECT_TRUE(Has(ops, "getxdl compositionid=C&")) << ops;
}

TEST(ServerRoadTest, APublicationInProgressIsAwaitedOnce) {
  ServedPlugin plugin;
  plugin.Publish("C", "Index.xdl", "published");
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"}, {u"docextension", u"pdf"}}));
  plugin.Answer("isready", "PUBLISHING");
  // The queue option places this answer behind the first instead of replacing it, so the first
  // question gets PUBLISHING and the second gets TRUE.
  plugin.Answer("isready", "TRUE xdl", "&queue=1");
  MainFile file;
  ASSERT_TRUE(file.Get(plugin.integration)) << plugin.Detail();
  EXPECT_EQ(testsupport::ReadBytes(Narrow(file.path)), "published");
  const std::string ready = OperationsOf(plugin.Operations(), "isready");
  // Comparing the complete text proves that there was no third question. The two lines differ only
  // in block, which is true for the one that waits.
  EXPECT_EQ(ready, "isready block=false&compositionid=C&pagenum=0&sessionid=s1\n"
                   "isready block=true&compositionid=C&pagenum=0&sessionid=s1\n");
}

TEST(ServerRoadTest, AnAnswerOtherThanReadyFailsASingleSourceDocument) {
  ServedPlugin plugin;
  plugin.Publish("C", "Index.xdl", "published");
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"}, {u"docextension", u"pdf"}}));
  // Readiness is matched by case, so a lowercase "true" does not count as ready.
  plugin.Answer("isready", "true");
  MainFile file;
  EXPECT_FALSE(file.Get(plugin.integration));
  EXPECT_EQ(plugin.Message(), "Failed to publish document.");
  // Empty results here show that the plug-in neither tried a download nor asked for publication
  // before it failed.
  EXPECT_EQ(OperationsOf(plugin.Operations(), "getxdl"), "");
  EXPECT_EQ(OperationsOf(plugin.Operations(), "publishmultisource"), "");
}

TEST(ServerRoadTest, AMultiSourcePageIsPublishedUnderItsOwnId) {
  ServedPlugin plugin;
  // The id of a page is the composition id, a fixed marker and the page number. Publish quotes its
  // carets as %5E, the same form that the log shows below.
  plugin.Publish("C_OXUOrlix^-^-^MSpage3", "Index.xdl", "page 3");
  plugin.Publish("C_OXUOrlix^-^-^MSpage0", "Page1.zdl", "a display list");
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"},
                                 {u"docextension", u"pdf"},
                                 {u"multisourcepages", u"5"},
                                 {u"displayname", u"Plan"}}));
  // This answer fails a single-source document, but for a page of a multi-source one it makes the
  // plug-in request publication and then ask again with block=true, which gets the queued answer.
  plugin.Answer("isready", "true");
  plugin.Answer("isready", "TRUE xdl", "&queue=1");
  Text path;
  ASSERT_TRUE(plugin.integration.Intg_GetMissingXDL(Text(u"7"), Text(u"2"), 3, path)) << plugin.Detail();
  EXPECT_EQ(testsupport::ReadBytes(Narrow(path)), "page 3");
  const std::string ops = plugin.Operations();
  const std::string id = "compositionid=C_OXUOrlix%5E-%5E-%5EMSpage3";
  EXPECT_EQ(OperationsOf(ops, "isready"), "isready block=false&" + id + "&pagenum=3&sessionid=s1\n"
                                          "isready block=true&" + id + "&pagenum=3&sessionid=s1\n");
  EXPECT_EQ(OperationsOf(ops, "publishmultisource"),
            "publishmultisource docid=7&docversion=2&filename=Plan&multisourcedocid=C_OXUOrlix%5E-%5E-%5EMSpage3"
            "&pagenum=3&sessionid=s1\n");
  EXPECT_TRUE(Has(OperationsOf(ops, "getxdl"), id + "&")) << ops;

  // Its display lists are asked for with the id of page 0.
  ASSERT_TRUE(plugin.integration.Intg_GetDL(Text(u"7"), Text(u"2"), Text(u"Page1.zdl"), path, 1));
  EXPECT_EQ(testsupport::ReadBytes(Narrow(path)), "a display list");
  EXPECT_TRUE(Has(OperationsOf(plugin.Operations(), "getdl"),
                  "compositionid=C_OXUOrlix%5E-%5E-%5EMSpage0&dlname=Page1.zdl&")) << plugin.Operations();
  EXPECT_TRUE(Has(OperationsOf(plugin.Operations(), "getdl"), "xdltype=allpagexdl")) << plugin.Operations();

  // The complete package of a multi-source document is not the server's to give.
  plugin.server.Reset();
  testsupport::ScratchFolder folder;
  EXPECT_FALSE(plugin.integration.Intg_GetCompleteXDL(Text(u"7"), Text(u"2"), Text(folder.Wide("")), path));
  // The log was cleared just before the call, so an empty one shows that the refusal needed no
  // request.
  EXPECT_EQ(plugin.Operations(), "");
  EXPECT_EQ(plugin.Message(), "Failed to create CSF file.");
}

TEST(ServerRoadTest, TheWholeDocumentIsAskedForWithoutAPage) {
  ServedPlugin plugin;
  plugin.Publish("C", "Index.xdl", "whole");
  plugin.Publish("C", "Page2.zdl", "second");
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"}, {u"docextension", u"pdf"}}));
  testsupport::ScratchFolder folder;
  Text path;
  ASSERT_TRUE(plugin.integration.Intg_GetCompleteXDL(Text(u"7"), Text(u"2"), Text(folder.Wide("")), path));
  // The package is saved as temp.xdl in the given folder, whatever its name on the server.
  EXPECT_EQ(Narrow(path), folder.Native("temp.xdl"));
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("temp.xdl")), "whole");
  // A request for a single page carries pagenum even for page 0, so its absence from the whole log
  // marks the request for the complete document.
  EXPECT_FALSE(Has(plugin.Operations(), "pagenum")) << plugin.Operations();
  // The display lists go into the viewer's folder under their own names.
  ASSERT_TRUE(plugin.integration.Intg_GetDLs(Text(u"7"), Text(u"2"), {Text(u"Page2.zdl")}, Text(folder.Wide(""))));
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("Page2.zdl")), "second");
  // A file the server does not have leaves nothing in the folder.
  EXPECT_FALSE(plugin.integration.Intg_GetDLs(Text(u"7"), Text(u"2"), {Text(u"Page9.zdl")}, Text(folder.Wide(""))));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("Page9.zdl")));
  // Page2.zdl does exist on the server, so this failure is due to the folder part of the name
  // alone.
  EXPECT_FALSE(plugin.integration.Intg_GetDLs(Text(u"7"), Text(u"2"), {Text(u"..\\Page2.zdl")}, Text(folder.Wide(""))));
  EXPECT_TRUE(Has(plugin.Detail(), "not a plain file name")) << plugin.Detail();
}

// The module's request options with a receive time limit of a second, while it lives.
class ShortReceiveTimeout {
 public:
  ShortReceiveTimeout() : saved_(http::HttpManager::GetInstance().Options()) {
    // The shared options are const and may be in use by others, so a clone is changed and then put
    // in their place as a whole.
    std::unique_ptr<http::HttpOptionsBase> options = saved_->Clone();
    options->GetOptions()[6] = 1000;
    http::HttpManager::GetInstance().ReplaceOptions(std::move(options));
  }
  // Puts back the very object that was current at construction, so guards of this kind must end in
  // the reverse order of their creation.
  ~ShortReceiveTimeout() { http::HttpManager::GetInstance().ReplaceOptions(saved_); }
  // A copy would restore the saved options a second time, possibly over newer ones.
  ShortReceiveTimeout(const ShortReceiveTimeout&) = delete;
  ShortReceiveTimeout& operator=(const ShortReceiveTimeout&) = delete;

 private:
  std::shared_ptr<const http::HttpOptionsBase> saved_;
};

TEST(ServerRoadTest, AnswersThatNeverComeOrNeverEndStopAtTheLimits) {
  // Declared before the limits are changed, so that they are restored even when an assertion
  // leaves the test early.
  testsupport::TransferLimitsGuard restore;
  // Starts from the current limits, so that only maxBytes changes. The new value, 1 << 20, is the
  // 1048576 expected in the error detail below.
  net::TransferLimits limits = net::GetTransferLimits();
  limits.maxBytes = 1 << 20;
  net::SetTransferLimits(limits);
  // Declared before the plug-in, so the short limit applies to all of its requests and is lifted
  // only after the plug-in is gone.
  ShortReceiveTimeout shortWait;
  ServedPlugin plugin;
  ASSERT_TRUE(plugin.Initialize({{u"compositionid", u"C"}, {u"docextension", u"pdf"}}));
  plugin.Answer("isready", "PUBLISHING");
  // The first question is answered at once with PUBLISHING, and the blocking one that follows is
  // held back beyond the one-second limit.
  plugin.Answer("isready", "TRUE xdl", "&queue=1&delay=30");
  MainFile file;
  EXPECT_FALSE(file.Get(plugin.integration));
  EXPECT_EQ(plugin.Message(), "Failed to publish document.");
  // 12002 is the timeout error of the Windows HTTP libraries.
  EXPECT_TRUE(Has(plugin.Detail(), "12002")) << plugin.Detail();

  // The document is now ready at once, so the request that meets the limit is the download, whose
  // body never ends.
  plugin.Answer("isready", "TRUE xdl");
  plugin.Answer("getxdl", "", "&endless=1");
  EXPECT_FALSE(file.Get(plugin.integration));
  EXPECT_EQ(plugin.Message(), "Failed to publish document.");
  // Both failures give the same message, so only the detail tells the size limit from the timeout.
  EXPECT_TRUE(Has(plugin.Detail(), "1048576")) << plugin.Detail();
}

}  // namespace
