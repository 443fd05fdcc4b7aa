/*
 * Exercises the engine's file-backed streams on real files, and the path helpers they open
 * through. Tests build scratch files from a predictable text, drive a stream through reads, writes
 * and seeks, then compare positions and bytes on disk. Written files are read back after Release,
 * because closing is what completes them. Streams come from static factories and are given back
 * with Release, and refusals show up as null, an EngineException or a failure flag, depending on
 * the call.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsfd.h"
#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/stringpool.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using FileStreamTest = testsupport::EngineFixture;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// The letters repeat every 26 bytes, so a byte's value tells its offset modulo 26: offset 6 holds
// 'g', and so does offset 32.
std::string Bytes(int32_t n) {
  std::string text;
  for (int32_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// A marked UTF-16 text (FF FE, little-endian units) of an ASCII text.
std::string Marked(const std::string& text) {
  // The closing zero unit is written out because callers pass c_str(), whose own terminator is a
  // single zero byte, half a UTF-16 unit.
  std::string out = "\xFF\xFE";
  for (char c : text) out += std::string{c, '\0'};
  return out + std::string(2, '\0');
}

TEST_F(FileStreamTest, ReadsInWindowsAndKnowsItsPosition) {
  ScratchFolder folder;
  const std::string text = Bytes(2500);
  WriteBytes(folder.Native("a.bin"), text);
  FFs* s = FFsOS::Open(folder.Native("a.bin").c_str(), FFS_READ);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::string(static_cast<FFsOS*>(s)->FileName()), folder.Native("a.bin"));
  // Setting ReadPtr to ReadLimit marks the window as used up, so the next Fill has to load
  // another. 2500 bytes come as 1024 + 1024 + 452, and then Fill returns false.
  std::vector<int32_t> windows;
  while (s->Fill()) windows.push_back(static_cast<int32_t>(s->ReadLimit - s->ReadPtr)), s->ReadPtr = s->ReadLimit;
  EXPECT_EQ(windows, (std::vector<int32_t>{1024, 1024, 452}));
  s->Seek(0, FFS_BEGIN);
  char ten[10];
  s->Read(ten, 10);
  EXPECT_EQ(s->Tell(), 10);
  // From position 10, four back is 6, inside bytes already read; the next character must then be
  // text[6], 'g'.
  s->Seek(-4, FFS_CURRENT);
  EXPECT_EQ(s->Tell(), 6);
  EXPECT_EQ(FFS_GetC(s), text[6]);
  EXPECT_EQ(s->Length(), 2500);
  s->Release();
  // A file that isn't there gives null, which callers must check, while a mode the stream does not
  // support throws even though the file exists.
  EXPECT_EQ(FFsOS::Open(folder.Native("missing").c_str(), FFS_READ), nullptr);
  EXPECT_THROW(FFsOS::Open(folder.Native("a.bin").c_str(), FFS_APPEND), EngineException);
}

TEST_F(FileStreamTest, ProgressReportsEachPercentageOnce) {
  ScratchFolder folder;
  WriteBytes(folder.Native("p.bin"), Bytes(2048));
  // A lambda without captures can serve as a plain callback and still reach a static. The vector
  // outlives the test body, hence the clear before use.
  static std::vector<int> seen;
  seen.clear();
  auto* s = static_cast<FFsOS*>(FFsOS::Open(folder.Native("p.bin").c_str(), FFS_READ));
  // The comma expression records the percentage and returns 0, which lets reading go on.
  // SetProgress itself returns the file's length, the total that percentages are taken from.
  EXPECT_EQ(s->SetProgress([](int percent, void*) { return seen.push_back(percent), 0; }, nullptr), 2048);
  ffstest::Drain(s);
  EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));
  s->Seek(0, FFS_BEGIN);
  // A nonzero return from the callback cancels: the read that triggered it throws. The stream
  // still belongs to the test afterwards and is released as usual.
  s->SetProgress([](int, void*) { return 1; }, nullptr);
  EXPECT_THROW(FFS_GetC(s), EngineException);
  s->Release();
}

TEST_F(FileStreamTest, WritesReplaceTheFileAndUpdatesKeepIt) {
  ScratchFolder folder;
  const std::string path = folder.Native("w.bin");
  FFs* s = FFsOS::Open(path.c_str(), FFS_WRITE);
  const std::string text = Bytes(3000);
  s->Write(text.data(), 3000);
  EXPECT_EQ(s->Tell(), 3000);
  s->Release();
  EXPECT_EQ(ReadBytes(path), text);

  // Opening for both reading and writing keeps the 3000 bytes, so seeking to the end first makes
  // "tail" an addition rather than an overwrite of the start.
  s = FFsOS::Open(path.c_str(), FFS_READ | FFS_WRITE);
  s->Seek(0, FFS_END);
  s->PutString("tail");
  s->Release();
  EXPECT_EQ(ReadBytes(path), text + "tail");
}

TEST_F(FileStreamTest, AFullDiskIsReportedAtClose) {
  ScratchFolder folder;
  const std::string path = folder.Native("full.bin");
  WriteBytes(path, "old");
  {
    // A cap of 1000 bytes on file size stands in for the full disk. Write takes all 5000 bytes
    // without raising, so code that writes learns of the failure only from Release.
    testsupport::FileSizeLimit limit(1000);
    FFs* s = FFsOS::Open(path.c_str(), FFS_WRITE);
    const std::string text = Bytes(5000);
    s->Write(text.data(), 5000);
    EXPECT_THROW(s->Release(), EngineException);
  }
  EXPECT_EQ(ReadBytes(path), "old") << "the old file stays when the new one cannot be completed";
}

TEST_F(FileStreamTest, WidePathsAndLongNamesOpen) {
  ScratchFolder folder;
  // Longer than the 260 characters some systems cut paths at.
  std::filesystem::path deep = folder.path();
  // Three nested folders of 100 characters each pass 260 in total while every single name stays
  // short enough for common file systems.
  for (char c : std::string("xyz")) deep /= std::string(100, c);
  std::filesystem::create_directories(deep);
  const std::string path = (deep / "long.bin").string();
  WriteBytes(path, "long");
  FFs* s = FFsOS::Open(path.c_str(), FFS_READ);
  ASSERT_NE(s, nullptr) << "paths are never cut";
  EXPECT_EQ(std::string(static_cast<FFsOS*>(s)->FileName()), path);
  s->Release();
  s = FFsOS::Open(Marked(path).c_str(), FFS_READ);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ffstest::Drain(s), "long");
  s->Release();
  // Copying char by char into UTF-16 units is right only while the path is ASCII; Marked has the
  // same limit.
  const std::u16string wide(path.begin(), path.end());
  s = FFsOS::OpenW(wide.c_str(), FFS_READ);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ffstest::Drain(s), "long");
  s->Release();
}

TEST_F(FileStreamTest, PathsJoinAndAreFoundOnTheSearchPath) {
  char buffer[64] = "C:\\dir";
  // The result tells three cases apart: 1 for joined, 0 when the second path is absolute and
  // replaces the first, -1 when the result does not fit. In the last case the buffer keeps its
  // text: "abcdef/gh" needs 10 bytes with its terminator, and small has 8.
  EXPECT_EQ(rt_JoinPath(buffer, sizeof buffer, "a.pdf"), 1);
  EXPECT_STREQ(buffer, "C:\\dir/a.pdf");
  EXPECT_EQ(rt_JoinPath(buffer, sizeof buffer, "D:\\x.pdf"), 0);
  EXPECT_STREQ(buffer, "D:\\x.pdf");
  char small[8] = "abcdef";
  EXPECT_EQ(rt_JoinPath(small, sizeof small, "gh"), -1) << "a path that does not fit is not made";
  EXPECT_STREQ(small, "abcdef");
  // An empty path stays empty, since a lone separator would name the root folder instead.
  char empty[8] = "";
  rt_PathAddSeparator(empty, sizeof empty);
  EXPECT_STREQ(empty, "");
  std::string wide = Marked("dir");
  // The marked "dir" takes 10 bytes, and growing the string to 32 gives the call zeroed room. With
  // the separator it takes 12, terminator included, which is what the comparison covers.
  wide.resize(32);
  rt_PathAddSeparator(wide.data(), 32);
  EXPECT_EQ(wide.substr(0, 12), Marked("dir/"));

  ScratchFolder folder;
  WriteBytes(folder.Native("found.bin"), "here");
  char out[4096];
  // With no search path set, the name comes back unchanged and the result is 0.
  EXPECT_EQ(rt_FindFile(out, sizeof out, "found.bin"), 0);
  EXPECT_STREQ(out, "found.bin");
  StringArray* list = StringArray::New();
  list->Append("/nonexistent");
  list->Append(folder.path().c_str());
  rt_SetSearchPath(list);
  // The list is released before the search runs, so the search path must not depend on the
  // caller's reference.
  list->Release();
  EXPECT_EQ(rt_FindFile(out, sizeof out, "found.bin"), 1);
  EXPECT_EQ(std::string(out), folder.Native("found.bin"));
  FFs* s = FFsOS::Open("found.bin", FFS_READ);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ffstest::Drain(s), "here");
  s->Release();
  rt_SetSearchPath(nullptr);
}

TEST_F(FileStreamTest, TemporaryFilesArePrivateAndNew) {
  char* first = rt_TempFileName();
  char* second = rt_TempFileName();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STRNE(first, second);
  struct stat status{};
  ASSERT_EQ(::stat(first, &status), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions: read and
  // write for the owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_size, 0);
  ::unlink(first);
  ::unlink(second);
  // The caller owns both the file and its name. The name goes last, as unlink still needs it.
  rt_free(first);
  rt_free(second);
}

// A writer on a descriptor puts each byte at its offset, whether it goes on at the end, moves
// back to rewrite a field or passes its own buffer; a seek beyond the end stops at it.
TEST_F(FileStreamTest, DescriptorWriterRewritesWhatItWroteAtItsOffsets) {
  ScratchFolder folder;
  const std::string path = folder.Native("written.bin");
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  FFs* out = FFsDescriptorWriter::New(fd);
  ::close(fd);  // the writer holds its own duplicate
  ASSERT_NE(out, nullptr);
  const std::string large = Bytes(200000);  // beyond the writer's buffer
  // The placeholder is 13 bytes long and its four digits begin at offset 8, where the later seek
  // lands. Replacing them with exactly four digits moves the position to 12 and leaves the length
  // at 200013.
  out->PutString("/Length 0000 ");
  EXPECT_EQ(out->Tell(), 13);
  out->Write(large.data(), static_cast<int32_t>(large.size()));
  EXPECT_EQ(out->Tell(), 200013);
  EXPECT_EQ(out->Length(), 200013);
  ASSERT_TRUE(out->Seek(8, FFS_BEGIN));
  out->PutString("1234");
  EXPECT_EQ(out->Tell(), 12);
  EXPECT_EQ(out->Length(), 200013);
  EXPECT_TRUE(out->Seek(0, FFS_END));
  out->PutString(" end");
  EXPECT_FALSE(out->Seek(10, FFS_END));
  EXPECT_EQ(out->Tell(), 200017);
  EXPECT_FALSE(static_cast<FFsDescriptorWriter*>(out)->Failed());
  out->Release();
  EXPECT_EQ(ReadBytes(path), "/Length 1234 " + large + " end");
}

// A file that takes no bytes (here one open only for reading) raises nothing while the writing
// goes on, and the writer says it failed.
TEST_F(FileStreamTest, DescriptorWriterThatTheFileRefusesSaysSoAtTheEnd) {
  ScratchFolder folder;
  const std::string path = folder.Native("read-only.bin");
  WriteBytes(path, "");
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  FFsDescriptorWriter* out = FFsDescriptorWriter::New(fd);
  ::close(fd);
  ASSERT_NE(out, nullptr);
  const std::string large = Bytes(200000);
  EXPECT_NO_THROW(out->Write(large.data(), static_cast<int32_t>(large.size())));
  EXPECT_EQ(out->Tell(), 200000);
  // Flushing first makes the writer try whatever it still buffers, so Failed covers all the bytes.
  // Tell has counted 200000 although none reached the file, so it is no proof of success.
  EXPECT_NO_THROW(out->Flush());
  EXPECT_TRUE(out->Failed());
  EXPECT_NO_THROW(out->Release());
  EXPECT_EQ(ReadBytes(path), "");
}

}  // namespace
}  // namespace pdfengine
