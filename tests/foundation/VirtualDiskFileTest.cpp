// Disk files through the virtual file layer: loading, text translation, growth, write-back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "foundation/VirtualFile.h"
#include "platform/kernel/last_error.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// The bytes come straight from the buffer, not through the read calls, so the position stays where
// it is. Passing the length keeps zeros inside the contents.
std::string Contents(const OXU_FILE* file) {
  return std::string(reinterpret_cast<const char*>(file->start), file->length);
}

TEST(VirtualDiskFile, EmptyFilesOpenInTextModeOnly) {
  ScratchFolder folder;
  WriteBytes(folder.Native("empty"), "");
  // An empty file is refused in binary mode but opens in text mode with length 0, so null does not
  // always mean that the file is missing.
  EXPECT_EQ(VFileOpen(folder.Wide("empty").c_str(), u"rb"), nullptr);
  OXU_FILE* text = VFileOpen(folder.Wide("empty").c_str(), u"rt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->length, 0u);
  EXPECT_EQ(VFileClose(text), 0);
  EXPECT_EQ(VFileOpen(folder.Wide("missing").c_str(), u"rb"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(VirtualDiskFile, TextModeDropsCarriageReturnsAndWritesThemBack) {
  ScratchFolder folder;
  WriteBytes(folder.Native("a.txt"), "one\r\ntwo\r\nlone\rend");
  // Only a carriage return directly before a line feed is dropped. The file has 18 bytes and two
  // such pairs, which leaves 16; the lone one in "lone\rend" stays.
  OXU_FILE* file = VFileOpen(folder.Wide("a.txt").c_str(), u"r+t");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Contents(file), "one\ntwo\nlone\rend");
  EXPECT_EQ(file->length, 16u);
  // An update opens at the start, so without this move the write would replace the first line
  // instead of extending the text.
  file->position = file->dataEnd;
  VFileWrite(file, "\nthree\n", 7);
  EXPECT_EQ(VFileClose(file), 0);
  EXPECT_EQ(ReadBytes(folder.Native("a.txt")), "one\r\ntwo\r\nlone\rend\r\nthree\r\n");

  // "b" wins over "t" wherever it stands; no letter at all means text.
  for (const char16_t* mode : {u"rtb", u"rbt"}) {
    OXU_FILE* binary = VFileOpen(folder.Wide("a.txt").c_str(), mode);
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->textMode, 0);
    VFileClose(binary);
  }
  OXU_FILE* plain = VFileOpen(folder.Wide("a.txt").c_str(), u"r");
  EXPECT_EQ(plain->textMode, 1);
  VFileClose(plain);
}

TEST(VirtualDiskFile, BuffersGrowByDoublingUpToOneMebibyteSteps) {
  OXU_FILE* file = VFileOpen(u":TMPFIL:grow", u"wb");
  ASSERT_NE(file, nullptr);
  // Each growth adds twice the present capacity, at most 1 MiB, or just what is needed if that is
  // more. From 10240, adding 20480 gives 30720. Then 30720 + 61440 = 92160 falls short of the
  // 100000 needed, so the capacity becomes exactly 100000. The next write needs 1600000, and the
  // single byte after it adds the full 1 MiB.
  EXPECT_EQ(file->capacity, 10240u);
  const std::string bytes(20000, 'g');
  VFileWrite(file, bytes.data(), bytes.size());
  EXPECT_EQ(file->capacity, 30720u);
  EXPECT_EQ(file->length, 20000u);
  const std::string more(80000, 'h');
  VFileWrite(file, more.data(), more.size());
  EXPECT_EQ(file->capacity, 100000u);  // the need exceeds the doubling step
  const std::string lots(1500000, 'i');
  VFileWrite(file, lots.data(), lots.size());
  VFileWrite(file, "x", 1);
  EXPECT_EQ(file->capacity, 1600000u + 0x100000u);
  EXPECT_EQ(file->dataEnd - file->start, 1600001);
  VFileClose(file);
}

TEST(VirtualDiskFile, AppendWritesLandAtTheEndWhereverThePositionIs) {
  ScratchFolder folder;
  WriteBytes(folder.Native("log"), "start");
  OXU_FILE* file = VFileOpen(folder.Wide("log").c_str(), u"ab");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->position, file->dataEnd);
  // The position is moved off the end on purpose: in append mode the write goes to the end all the
  // same.
  file->position = file->start;
  VFileWrite(file, "+end", 4);
  EXPECT_EQ(VFileClose(file), 0);
  EXPECT_EQ(ReadBytes(folder.Native("log")), "start+end");
  // Appending does not create a missing file, whereas "wb" gives a file even for a new name.
  EXPECT_EQ(VFileOpen(folder.Wide("missing").c_str(), u"ab"), nullptr);
}

TEST(VirtualDiskFile, ReadsCountWholeElementsAndLinesStopAtLineFeed) {
  const char bytes[] = {'a', 'b', '\n', 'c', 'd'};
  // The array has no terminator, so the last line "cd" must end at the length given and not at a
  // zero byte.
  OXU_FILE* file = VFileOpenMemory(bytes, sizeof bytes);
  char line[1024];
  EXPECT_STREQ(VFileReadLine(line, file), "ab\n");
  EXPECT_STREQ(VFileReadLine(line, file), "cd");
  EXPECT_EQ(VFileReadLine(line, file), nullptr);

  // The line reads used up all the bytes, so the position is set back before reading elements.
  file->position = file->start;
  char pair[4];
  EXPECT_EQ(VFileRead(pair, 2, 2, file), 2u);
  EXPECT_EQ(VFileRead(pair, 2, 2, file), 0u);  // one byte left: consumed, not counted
  EXPECT_EQ(file->position, file->dataEnd);
  std::free(file);

  const std::string longLine = std::string(2000, 'x') + "\n";
  file = VFileOpenMemory(longLine.data(), static_cast<uint32_t>(longLine.size()));
  // The line buffer holds 1024 characters, terminator included. Of the 2001 bytes the first call
  // takes 1023 and the second the remaining 978 with the line feed, so a long line comes in pieces
  // and nothing is lost.
  EXPECT_EQ(std::string(VFileReadLine(line, file)).size(), 1023u);
  EXPECT_EQ(std::string(VFileReadLine(line, file)).size(), 978u);
  std::free(file);
  EXPECT_EQ(VFileRead(pair, 1, 1, nullptr), 0u);
}

TEST(VirtualDiskFile, WritingAfterASeekPastTheEndLeavesZerosInTheGap) {
  OXU_FILE* file = VFileCreateTempMemoryFile();
  // With the buffer full of 0xEE, the zeros expected in the gap can come only from the write
  // itself. The gap runs from byte 4 to byte 99, which is 96 bytes, and the length becomes 100 +
  // 4.
  std::memset(file->start, 0xEE, file->capacity);  // stale bytes of an earlier use
  VFileWrite(file, "head", 4);
  file->position = file->start + 100;
  VFileWrite(file, "tail", 4);
  EXPECT_EQ(file->length, 104u);
  EXPECT_EQ(Contents(file), "head" + std::string(96, '\0') + "tail");
  VFileClose(file);
}

TEST(VirtualDiskFile, WriteBackReplacesTheFileWholeOrNotAtAll) {
  ScratchFolder folder;
  const std::string path = folder.Native("page.dl");
  WriteBytes(path, "original page");
  // Opening with "wb" leaves the file on disk alone. The new bytes stay in the buffer and reach
  // the disk at the close, which is why the close result must be checked.
  OXU_FILE* file = VFileOpen(folder.Wide("page.dl").c_str(), u"wb");
  const std::string page(100000, 'p');
  VFileWrite(file, page.data(), page.size());
  {
    // The limit of 50000 bytes stops the write-back of 100000 partway. It applies only within this
    // block, so the second attempt below can succeed.
    testsupport::FileSizeLimit diskFull(50000);
    EXPECT_EQ(VFileClose(file), -1);
  }
  EXPECT_EQ(ReadBytes(path), "original page");

  file = VFileOpen(folder.Wide("page.dl").c_str(), u"wb");
  VFileWrite(file, page.data(), page.size());
  EXPECT_EQ(VFileClose(file), 0);
  EXPECT_EQ(ReadBytes(path), page);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
  // One entry means that neither the failed nor the successful write-back left another file beside
  // the page.
  EXPECT_EQ(entries, 1u);

  file = VFileOpen(folder.Wide("no/such/folder/page.dl").c_str(), u"wb");
  // The missing folder is not noticed at opening; the error appears when the close tries to write.
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(VFileClose(file), -1);
}

TEST(VirtualDiskFile, FilesBeyondThe32BitLengthAreRefusedNotCut) {
  ScratchFolder folder;
  const std::string path = folder.Native("huge.bin");
  WriteBytes(path, "");
  // The low 32 bits of this size are 16. A length cut to 32 bits would pass the file off as one of
  // 16 bytes, so the open must fail instead.
  ASSERT_EQ(::truncate(path.c_str(), (4LL << 30) + 16), 0);  // sparse
  for (const char16_t* mode : {u"rb", u"rt"}) {
    EXPECT_EQ(VFileOpen(folder.Wide("huge.bin").c_str(), mode), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
  }
  // A buffer cannot grow past what the length field holds.
  OXU_FILE* file = VFileCreateTempMemoryFile();
  file->position = file->start + file->capacity;
  // The position already stands at the capacity, so adding 0xFFFFFFFF exceeds 32 bits. The
  // exception has to come before any byte is copied, since the source holds only "x", and the
  // length stays 0.
  EXPECT_THROW(VFileWrite(file, "x", 0xFFFFFFFFu), std::bad_alloc);
  EXPECT_EQ(file->length, 0u);
  VFileClose(file);
}

// A large file opened only to be read is lent from a mapping, not read whole: its bytes are the
// file's, and writes into it are refused. Opened for update, it is the layer's own copy.
TEST(VirtualDiskFile, LargeFilesOpenedToReadAreMappedNotRead) {
  ScratchFolder folder;
  std::string bytes(3 << 20, '\0');
  // The bytes vary along the file, so a page lent from the wrong place would not compare equal.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 >> 7);
  WriteBytes(folder.Native("large.bin"), bytes);
  WriteBytes(folder.Native("small.bin"), "small");
  const struct {
    const char* leaf;
    const char16_t* mode;
    bool mapped;
  } cases[] = {{"large.bin", u"rb", true}, {"large.bin", u"r+b", false}, {"small.bin", u"rb", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaf);
    OXU_FILE* file = VFileOpen(folder.Wide(c.leaf).c_str(), c.mode);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->mapped != 0, c.mapped);
    // Making one side a std::string compares the letters; two plain pointers would compare
    // addresses.
    EXPECT_EQ(Contents(file), c.leaf == std::string("large.bin") ? bytes : "small");
    EXPECT_EQ(VFileWrite(file, "x", 1), c.mapped ? 0u : 1u);
    EXPECT_EQ(VFileClose(file), 0);
  }
  EXPECT_EQ(ReadBytes(folder.Native("large.bin")).substr(1), bytes.substr(1));  // r+b wrote its first byte back
}

// Another program cuts a mapped file short while it is read: the pages past its new end would
// raise a bus error and end the process. The file gives a read error instead, from the read it
// was cut in on; readers of its buffer find zeros there and the mark that it was cut short.
TEST(VirtualDiskFile, AMappedFileCutShortWhileReadGivesAReadError) {
  ScratchFolder folder;
  constexpr size_t kLength = 3 << 20;
  constexpr size_t kKept = 8192;
  const struct {
    const char* leaf;
    char fill;
  } cases[] = {{"bytes.bin", 'y'}, {"lines.txt", '\n'}};
  for (const auto& [leaf, fill] : cases) {
    SCOPED_TRACE(leaf);
    WriteBytes(folder.Native(leaf), std::string(kLength, fill));
    OXU_FILE* file = VFileOpen(folder.Wide(leaf).c_str(), u"rb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->mapped);
    char line[1024];
    ASSERT_NE(VFileReadLine(line, file), nullptr);
    ASSERT_EQ(::truncate(folder.Native(leaf).c_str(), kKept), 0);
    // The read starts at the last byte kept, so it crosses the cut: one good byte, then the lost
    // pages.
    file->position = file->start + kKept - 1;
    std::string rest(kLength, 'x');
    // The error is cleared first, so the code found below must come from this read.
    SetLastError(0);
    // Bytes are copied into the caller's buffer, yet the count is 0, so a caller who trusts the
    // count uses none of them.
    EXPECT_EQ(VFileRead(rest.data(), 1, rest.size(), file), 0u);
    EXPECT_EQ(GetLastError(), ERROR_READ_FAULT);
    EXPECT_TRUE(file->cutShort);
    EXPECT_EQ(rest[0], fill) << "the last byte kept";
    // The file had 3145728 - 8191 = 3137537 bytes left to read. One is kept and 3137536 are zeros,
    // so the first 'x' never overwritten stands at index 3137537.
    EXPECT_EQ(rest.find_first_not_of('\0', 1), kLength - kKept + 1) << "what was lost reads as zeros";
    file->position = file->start;
    EXPECT_EQ(VFileRead(rest.data(), 1, 1, file), 0u) << "nothing more, even before the cut";
    EXPECT_EQ(VFileReadLine(line, file), nullptr);
    // The close fails as well, so a caller who checks only the close still learns of the cut.
    EXPECT_EQ(VFileClose(file), -1);
    EXPECT_EQ(GetLastError(), ERROR_READ_FAULT);
  }
}

TEST(VirtualDiskFile, CopiesBetweenDiskAndMemory) {
  ScratchFolder folder;
  WriteBytes(folder.Native("source"), "copied bytes");
  EXPECT_TRUE(VFileCopy(folder.Wide("source").c_str(), folder.Wide("target").c_str()));
  EXPECT_EQ(ReadBytes(folder.Native("target")), "copied bytes");
  // The bytes go from disk into a named memory file and back, which shows that source and target
  // may each be of either kind.
  EXPECT_TRUE(VFileCopy(folder.Wide("source").c_str(), u":TMPQIV:copy"));
  EXPECT_TRUE(VFileCopy(u":TMPQIV:copy", folder.Wide("back").c_str()));
  EXPECT_EQ(ReadBytes(folder.Native("back")), "copied bytes");
  EXPECT_EQ(VFileRemove(u":TMPQIV:copy"), 0);

  EXPECT_FALSE(VFileCopy(folder.Wide("missing").c_str(), folder.Wide("x").c_str()));
  VFileClose(VFileOpen(u":TMPQIV:empty-source", u"wb"));
  EXPECT_FALSE(VFileCopy(u":TMPQIV:empty-source", folder.Wide("empty").c_str()));
  // Copying an empty memory file reports failure, yet the target has been created. A false result
  // does not mean that nothing was left on disk.
  EXPECT_TRUE(std::filesystem::exists(folder.Native("empty")));
  VFileRemove(u":TMPQIV:empty-source");
}

TEST(VirtualDiskFile, AccessStatusAndRemoveOfDiskNames) {
  ScratchFolder folder;
  WriteBytes(folder.Native("f"), "12345");
  _stat32 status{};
  EXPECT_EQ(VFileStat(folder.Wide("f").c_str(), &status), 0);
  EXPECT_EQ(status.st_size, 5);
  // The file exists, so the -1 here is due to the null status alone.
  EXPECT_EQ(VFileStat(folder.Wide("f").c_str(), nullptr), -1);
  EXPECT_EQ(VFileAccess(folder.Wide("f").c_str(), 4), 0);
  EXPECT_EQ(VFileRemove(folder.Wide("f").c_str()), 0);
  EXPECT_EQ(VFileAccess(folder.Wide("f").c_str(), 0), -1);
  // A name in colon form with an unknown prefix counts as not found.
  EXPECT_EQ(VFileAccess(u":OTHER:name", 0), -1);
  // Names of the scratch kind cannot be opened for reading, although "wb" accepts them, as the
  // growth test does.
  EXPECT_EQ(VFileOpen(u":TMPFIL:5", u"rb"), nullptr);
}

}  // namespace
