// How the file manager makes names local: existing files as they are, URLs downloaded once per
// open document into its private folder, lists of names, fire-and-forget requests, and the
// names of safe, default and temporary output files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ControlFixture.h"
#include "control/services/ZODFileIO.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpRequest;
using testsupport::HttpResponse;

// Gives each test a loopback server with three documents, a scratch folder, a recording control
// and a file manager bound to that control. A name is passed to a fetch by reference and on
// success comes back as a local path, while a failed fetch must leave it as it was. The server's
// request counts tell a fresh download from a reused copy. Downloaded copies stay until
// ClearDownloads or the manager's destruction, so the tests also look at what is left on disk.
class SourceFilesTest : public ::testing::Test {
 protected:
  SourceFilesTest() {
    server.Serve("/a.pdf", "%PDF-1.4 first");
    server.Serve("/b.xrl", "<markup/>");
    server.Serve("/plain", "no extension");
  }
  DLString Url(const std::string& path) const { return Wide(server.Url(path)); }
  // Reads raw bytes to the end of the file. A file that cannot be opened reads as an empty string.
  static std::string Contents(const DLString& path) {
    std::ifstream in(Narrow(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Returns the permission bits alone, or 0 if stat fails, so a missing file cannot pass for one
  // with mode 0600.
  static unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  testsupport::LoopbackHttpServer server;
  testsupport::ScratchFolder scratch;
  RecordingControl control;
  // Declared after the control whose address it takes. Members are destroyed in reverse order, so
  // the control outlives the manager's cleanup.
  ZODFileIO fileIO{nullptr, &control};
};

TEST_F(SourceFilesTest, ExistingLocalPathIsUsedAsItIs) {
  std::ofstream(scratch.Native("site.dwg")) << "drawing";
  DLString name = Wide(scratch.Native("site.dwg"));
  DLString kind, key;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRange = false;
  // The name goes in as asked and comes out as the path to read; for an existing file both are the
  // same.
  ASSERT_TRUE(fileIO.GetLocalSourceFile(name, kind, data, size, key, byteRange));
  EXPECT_EQ(Narrow(name), scratch.Native("site.dwg"));
  EXPECT_EQ(Narrow(key), scratch.Native("site.dwg"));
  EXPECT_FALSE(fileIO.SourceWasDownloaded());
  EXPECT_TRUE(fileIO.GetDownloads().empty());
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SourceFilesTest, UrlIsDownloadedOncePerOpenDocumentIntoPrivateFiles) {
  DLString first = Url("/a.pdf");
  DLString kind, key;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRange = false;
  ASSERT_TRUE(fileIO.GetLocalSourceFile(first, kind, data, size, key, byteRange));
  EXPECT_TRUE(fileIO.SourceWasDownloaded());
  // By now the URL in this variable has been replaced by the local path, so the key of a download
  // is the path of its copy, not its URL.
  EXPECT_EQ(Narrow(key), Narrow(first));
  EXPECT_EQ(fs::path(Narrow(first)).extension(), ".pdf");
  EXPECT_EQ(Contents(first), "%PDF-1.4 first");
  // The copy is readable and writable by its owner alone, and its folder can be entered by the
  // owner alone.
  EXPECT_EQ(Mode(Narrow(first)), 0600u);
  EXPECT_EQ(Mode(fs::path(Narrow(first)).parent_path()), 0700u);

  DLString again = Url("/a.pdf");
  ASSERT_TRUE(fileIO.FetchFile(again));
  EXPECT_EQ(Narrow(again), Narrow(first));
  // Still one request: the second fetch was answered from the copy already on disk.
  EXPECT_EQ(server.RequestCount("/a.pdf"), 1);

  // The document closed: the copy goes, and the next fetch downloads into a new file.
  fileIO.ClearDownloads();
  EXPECT_FALSE(fs::exists(Narrow(first)));
  DLString afterClose = Url("/a.pdf");
  ASSERT_TRUE(fileIO.FetchFile(afterClose));
  // A new path, so one remembered from the closed document does not lead to the new document's
  // copy.
  EXPECT_NE(Narrow(afterClose), Narrow(first));
  EXPECT_EQ(server.RequestCount("/a.pdf"), 2);

  // A copy deleted by someone else is fetched again.
  fs::remove(Narrow(afterClose));
  DLString refetched = Url("/a.pdf");
  ASSERT_TRUE(fileIO.FetchFile(refetched));
  EXPECT_EQ(Contents(refetched), "%PDF-1.4 first");
  EXPECT_EQ(server.RequestCount("/a.pdf"), 3);
}

TEST_F(SourceFilesTest, LocalFileTakesTheExtensionOfThePathOnly) {
  struct Case {
    std::string target;
    std::string extension;
  };
  server.Serve("/get", "answer");
  const Case cases[] = {
      {"/a.pdf", ".pdf"},
      {"/plain", ""},
      {"/get?name=x.pdf", ""},        // a query is no extension
      {"/b.xrl#part", ".xrl"},        // nor is a fragment
      {"/get?f=../../x.b/c", ""},     // nothing of the query reaches the file's path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    DLString name = Url(c.target);
    ASSERT_TRUE(fileIO.FetchFile(name));
    EXPECT_EQ(fs::path(Narrow(name)).extension().string(), c.extension);
    // The folder must be the one that holds the first download. A query such as "../../x.b/c"
    // pasted into the path would lead elsewhere and fail here.
    EXPECT_EQ(fs::path(Narrow(name)).parent_path(), fs::path(Narrow(fileIO.GetDownloads().front().second)).parent_path());
  }
}

TEST_F(SourceFilesTest, FailedFetchKeepsTheNameAndLeavesNoFile) {
  server.Handle("/missing.pdf", [](const HttpRequest&) { return HttpResponse::Failure(404); });
  // Unlike the 404, which is a complete answer, this connection ends without one; both must count
  // as failed fetches.
  server.Handle("/broken.pdf", [](const HttpRequest&) { return HttpResponse::Drop(); });
  // Establishes the private folder, so leftovers would show in it.
  DLString fetched = Url("/a.pdf");
  ASSERT_TRUE(fileIO.FetchFile(fetched));
  const fs::path folder = fs::path(Narrow(fetched)).parent_path();
  // Besides the two server failures, the list covers URL schemes other than http, a local path
  // that does not exist and an empty name.
  for (const std::string& name : {server.Url("/missing.pdf"), server.Url("/broken.pdf"),
                                  std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/x"),
                                  scratch.Native("absent.pdf"), std::string("")}) {
    SCOPED_TRACE(name);
    DLString asked = Wide(name);
    EXPECT_FALSE(fileIO.FetchFile(asked));
    EXPECT_EQ(Narrow(asked), name);
  }
  // The one entry is the copy of a.pdf; a partial or empty file from a failed download would raise
  // the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_EQ(fileIO.GetDownloads().size(), 1u);

  // Without a control nothing is downloaded.
  ZODFileIO orphan(nullptr, nullptr);
  DLString url = Url("/a.pdf");
  EXPECT_FALSE(orphan.FetchFile(url));
}

TEST_F(SourceFilesTest, UntrustedHostGetsUrlsOnly) {
  std::ofstream(scratch.Native("secret.txt")) << "secret";
  // The file was written first, so the refusal below comes from this flag and not from a missing
  // file.
  control.callerUntrusted = true;
  DLString local = Wide(scratch.Native("secret.txt"));
  EXPECT_FALSE(fileIO.FetchFile(local));
  DLString url = Url("/a.pdf");
  EXPECT_TRUE(fileIO.FetchFile(url));
}

TEST_F(SourceFilesTest, ListsBecomeLocalOnlyWhenEveryNameIsFetched) {
  std::ofstream(scratch.Native("local.xrl")) << "<markup/>";
  // An asterisk separates the names. The fetched list keeps their order and the separator, with
  // each name replaced by its local path.
  DLString list = Wide(server.Url("/a.pdf") + "*" + scratch.Native("local.xrl"));
  ASSERT_TRUE(fileIO.FetchFileList(list));
  DLString first, second;
  ASSERT_TRUE(list.GetToken(first, 0, u'*', 0, false));
  ASSERT_TRUE(list.GetToken(second, 1, u'*', 0, false));
  EXPECT_EQ(Contents(first), "%PDF-1.4 first");
  EXPECT_EQ(Narrow(second), scratch.Native("local.xrl"));

  const std::string markup = server.Url("/b.xrl");
  // In the first three lists "/b.xrl" can be fetched and a later name is missing or empty. The
  // text must still come back unchanged, not with its first name already made local.
  for (const std::string& failing : {markup + "*" + server.Url("/missing"), markup + "**" + server.Url("/plain"),
                                     markup + "*", std::string()}) {
    SCOPED_TRACE(failing);
    DLString asked = Wide(failing);
    EXPECT_FALSE(fileIO.FetchFileList(asked));
    EXPECT_EQ(Narrow(asked), failing);
  }
}

TEST_F(SourceFilesTest, OpenUrlSendsOneRequestAndReadsNoAnswer) {
  std::string agent;
  server.Handle("/notify", [&](const HttpRequest& request) {
    agent = request.headers.count("user-agent") != 0 ? request.headers.at("user-agent") : "";
    // The body is 1 << 20, or 1048576, bytes long, far more than a caller interested only in
    // delivery needs to take in.
    return HttpResponse::Ok(std::string(1 << 20, 'x'));
  });
  EXPECT_TRUE(fileIO.OpenUrl(Url("/notify?event=opened")));
  EXPECT_EQ(server.RequestCount("/notify"), 1);
  EXPECT_EQ(agent, "OrlixXHTTPRequest");
  // Any answer counts: the request reached its listener.
  EXPECT_TRUE(fileIO.OpenUrl(Url("/nobody-here")));

  EXPECT_FALSE(fileIO.OpenUrl(u"not a url"));
  // Nothing is expected to listen on port 1, so the connection fails and no request can be
  // delivered.
  EXPECT_FALSE(fileIO.OpenUrl(u"http://127.0.0.1:1/closed-port"));
  ZODFileIO orphan(nullptr, nullptr);
  EXPECT_FALSE(orphan.OpenUrl(Url("/notify")));
  // The manager without a control reported failure and also sent nothing, so the count has not
  // moved.
  EXPECT_EQ(server.RequestCount("/notify"), 1);
}

TEST(SafeFileNameTest, ReplacesWhatNoFileNameMayHold) {
  struct Case {
    const char16_t* name;
    const char16_t* replacement;
    const char16_t* extension;
    const char16_t* safe;
  };
  const Case cases[] = {
      {u"a:b|c", u"+", u".jpg", u"a+b+c.jpg"},
      {u"x.pdf", u"+", u".pdf", u"x.pdf"},
      {u"a | b", u"+", u".csv", u"a+b.csv"},
      {u"dir\\sub/f*?<>.txt", u"_", u".pdf", u"dir_sub_f____.txt"},
      {u"say \"hi\"", u"+", u".jpg", u"say \"hi\".jpg"},
  };
  for (const Case& c : cases) {
    // Each forbidden character is replaced singly, so the four in "f*?<>" become four underscores,
    // and blanks around one go with it: "a | b" gives "a+b". Double quotes stay. The given
    // extension is added only where the name has none, so ".txt" survives although ".pdf" was
    // passed.
    EXPECT_EQ(Narrow(MakeSafeFileName(c.name, c.replacement, c.extension)), Narrow(c.safe)) << Narrow(c.name);
  }
}

TEST_F(SourceFilesTest, DefaultAndTemporaryOutputNames) {
  struct Case {
    const char16_t* title;
    const char16_t* extension;
    const char16_t* name;
  };
  const Case cases[] = {
      {u"plan.dwg", u".pdf", u"plan_dwg.pdf"},
      {u"plan", u".pdf", u"plan_.pdf"},
      {u"a:b.tif", u".tif", u"a+b_tif.tif"},
  };
  for (const Case& c : cases) {
    control.documentTitle = c.title;
    // The dot of the title turns into an underscore before the new extension is added, so
    // "plan.dwg" gives "plan_dwg.pdf". A title without a dot gets the underscore too.
    EXPECT_EQ(Narrow(fileIO.MakeDefaultOutputName(c.extension)), Narrow(c.name)) << Narrow(c.title);
  }

  const DLString first = fileIO.MakeTempOutputPath(u"plan_dwg.csf");
  const DLString second = fileIO.MakeTempOutputPath(u"plan_dwg.csf");
  ASSERT_GT(first.GetLength(), 0);
  EXPECT_EQ(fs::path(Narrow(first)).filename(), "plan_dwg.csf");
  // The file name is kept as asked, so two requests for the same name need different folders to
  // stay apart.
  EXPECT_NE(Narrow(first), Narrow(second));
  EXPECT_EQ(Mode(fs::path(Narrow(first)).parent_path()), 0700u);
  // Names that are empty or could lead out of the new folder get an empty path. The backslash is
  // refused as well, although POSIX systems allow it in a file name.
  for (const char16_t* refused : {u"", u"..", u"../x.csf", u"a/b.csf", u"a\\b.csf"}) {
    EXPECT_EQ(fileIO.MakeTempOutputPath(refused).GetLength(), 0) << Narrow(refused);
  }
}

TEST_F(SourceFilesTest, DestructionDeletesDownloadsAndTemporaryFiles) {
  std::string downloaded, temporary;
  {
    // The inner scope ends the manager's life before the checks below; the paths are copied into
    // outer strings to remain usable after it.
    ZODFileIO manager(nullptr, &control);
    DLString name = Url("/a.pdf");
    ASSERT_TRUE(manager.FetchFile(name));
    downloaded = Narrow(name);
    temporary = Narrow(manager.CreateTempFile(u"png"));
    EXPECT_EQ(fs::path(temporary).extension(), ".png");
    // The file already exists, with no content, when its name is handed out, so its removal later
    // proves something.
    EXPECT_EQ(fs::file_size(temporary), 0u);
  }
  EXPECT_FALSE(fs::exists(downloaded));
  EXPECT_FALSE(fs::exists(temporary));
  // The private folder itself must go too, not just the files in it.
  EXPECT_FALSE(fs::exists(fs::path(downloaded).parent_path()));
}

}  // namespace
}  // namespace OXU::testing
