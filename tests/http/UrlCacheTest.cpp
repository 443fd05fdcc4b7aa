// The download folder: private, numbered files whatever the extension, one request for the same
// URL and parameters in any order, and nothing left behind but what someone else put there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "HttpTestSupport.h"
#include "http/UrlCache.h"
#include "http/UrlEncoding.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

using httptest::TestAgent;
using testsupport::DocServer;
using testsupport::ScratchFolder;

// Checks the folder that downloads land in, first through the cache object itself and then through
// agents that fetch from a local document server. The direct tests build the cache in an inner
// scope, so its destructor has run by the time the folder is examined. The agent tests compare the
// paths handed back, and one of them also reads the server's request log, which tells a reused
// file from a second fetch. Paths arrive as UTF-16 and pass through Narrow before they meet the
// file system.
std::string Narrow(const std::u16string& text) { return http::ToUtf8(text); }

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(UrlCacheTest, FilesAreNumberedInAPrivateFolderAndGoWithTheCache) {
  ScratchFolder root;
  std::filesystem::path folder;
  {
    http::UrlCache cache(root.Wide(""));
    folder = Narrow(cache.Folder());
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), root.path());
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(Narrow(cache.NewFileName(u"mrk")), (folder / "1.mrk").string());
    EXPECT_EQ(Narrow(cache.NewFileName(u"xml")), (folder / "2.xml").string());
    EXPECT_EQ(Narrow(cache.NamedFileName(u"stamp one")), (folder / "stamp one").string());
    for (const std::u16string bad : {u"", u"..", u"../x", u"a\\b", u"a/b"}) {
      EXPECT_TRUE(cache.NamedFileName(bad).empty()) << Narrow(bad);
      // An empty extension is not among the refusals checked here, so that entry is swapped for
      // one with a separator.
      EXPECT_TRUE(cache.NewFileName(bad.empty() ? u"/x" : bad).empty());
    }
    // The cache has only handed out names so far. These files give the destructor something to
    // delete, while 2.xml stays a name without a file.
    testsupport::WriteBytes((folder / "1.mrk").string(), "m");
    testsupport::WriteBytes((folder / "stamp one").string(), "s");
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(UrlCacheTest, AForeignSubfolderStaysAndKeepsTheFolder) {
  ScratchFolder root;
  std::filesystem::path folder;
  {
    http::UrlCache cache(root.Wide(""));
    folder = Narrow(cache.Folder());
    // Made behind the cache's back, so removing the whole tree on destruction would take someone
    // else's file with it.
    std::filesystem::create_directory(folder / "theirs");
    testsupport::WriteBytes((folder / "theirs" / "keep").string(), "k");
    testsupport::WriteBytes(Narrow(cache.NewFileName(u"txt")), "mine");
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "theirs" / "keep"));
  EXPECT_FALSE(std::filesystem::exists(folder / "1.txt"));
}

TEST(UrlCacheTest, TheSameRequestInAnyParameterOrderIsFetchedOnce) {
  DocServer server;
  std::u16string first;
  std::u16string second;
  std::u16string third;
  std::u16string text;
  {
    TestAgent agent(http::HttpLibrary::kWinInet);
    agent->SetUrl(server.Url("/cached"));
    agent->SetParameter(u"a", u"1");
    agent->SetParameter(u"b", u"2");
    ASSERT_TRUE(agent->ExecuteGetRequestToTempFile(u"pdf", true, &first)) << agent.Message();
  }
  {
    // The first agent is gone by now, so the download has to be remembered somewhere that outlives
    // an agent.
    TestAgent agent(http::HttpLibrary::kWinInet);
    agent->SetUrl(server.Url("/cached"));
    agent->SetParameter(u"b", u"2");
    agent->SetParameter(u"a", u"1");
    // Asks for txt where the first request asked for pdf and still gets the first path: the
    // extension plays no part in the match.
    ASSERT_TRUE(agent->ExecuteGetRequestToMemory(u"txt", true, &second, &text)) << agent.Message();
    agent->SetParameter(u"b", u"3");
    ASSERT_TRUE(agent->ExecuteGetRequestToTempFile(u"pdf", true, &third)) << agent.Message();
  }
  EXPECT_EQ(second, first);
  EXPECT_EQ(text, u"ok /cached");
  EXPECT_NE(third, first);
  // Three calls, two requests: one for a=1 with b=2, one for b=3.
  EXPECT_EQ(Count(server.Requests(), "GET /cached?"), 2u);
  EXPECT_EQ(testsupport::ReadBytes(Narrow(third)), "ok /cached");
}

TEST(UrlCacheTest, ANameThatLeavesTheFolderIsRefused) {
  DocServer server;
  TestAgent agent(http::HttpLibrary::kWinHttp);
  agent->SetUrl(server.Url("/named"));
  std::u16string path;
  EXPECT_FALSE(agent->ExecuteGetRequestToNamedTempFile(u"../escape", false, &path));
  EXPECT_EQ(agent.Message(), "The name ../escape cannot name a file of the download folder.");
  EXPECT_TRUE(path.empty());
  // The same agent is used again, so a refused name must not spoil the next request.
  ASSERT_TRUE(agent->ExecuteGetRequestToNamedTempFile(u"stamp", true, &path)) << agent.Message();
  EXPECT_EQ(std::filesystem::path(Narrow(path)).filename(), "stamp");
  EXPECT_EQ(testsupport::ReadBytes(Narrow(path)), "ok /named");
}

}  // namespace
