/*
 * Exercises the C runtime's wide-name file calls on real files in a scratch folder, comparing
 * their results with the bytes found under the native path. Opening a file for writing anew keeps
 * the old content at its path until fclose, which either puts the new content in place or returns
 * EOF. The default translation mode is state of the whole process, so its test sets it back at the
 * end.
 */
#include "platform/kernel/crt_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "support/ScratchFolder.h"

namespace {

using testsupport::ScratchFolder;

TEST(CrtFiles, OpensTestsAndDeletesByWideName) {
  ScratchFolder folder;
  // The path steps into x and out again, so x has to exist before the system can resolve it to
  // note.txt.
  const std::u16string name = folder.Wide("x\\..\\note.txt");
  ASSERT_EQ(::mkdir(folder.Native("x").c_str(), 0700), 0);
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, name.c_str(), u"wt"), 0);
  std::fputs("line\n", stream);
  std::fclose(stream);
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("note.txt")), "line\n");

  EXPECT_EQ(_waccess(name.c_str(), 0), 0);
  // Mode 0 asks whether the file exists, mode 6 whether it can be both read and written.
  EXPECT_EQ(_waccess(name.c_str(), 6), 0);
  struct _stat32 status {};
  EXPECT_EQ(_wstat32(name.c_str(), &status), 0);
  // Four letters and one newline make 5: text mode adds no carriage return.
  EXPECT_EQ(status.st_size, 5);
  EXPECT_EQ(_wunlink(name.c_str()), 0);
  EXPECT_EQ(_waccess(name.c_str(), 0), -1);
  EXPECT_NE(_wfopen_s(&stream, name.c_str(), u"rb"), 0);
  // The pointer still held the closed stream, so a failed open has to set it to null itself.
  EXPECT_EQ(stream, nullptr);
}

TEST(CrtFiles, WritingAFileAnewReplacesItAtCloseOrNotAtAll) {
  ScratchFolder folder;
  const std::string path = folder.Native("settings.xml");
  testsupport::WriteBytes(path, "old");
  FILE* stream = nullptr;
  ASSERT_EQ(_wfopen_s(&stream, folder.Wide("settings.xml").c_str(), u"wb"), 0);
  std::fputs("new content", stream);
  // The flush empties the stdio buffer, so the old content seen next is not merely due to bytes
  // still waiting in memory.
  std::fflush(stream);
  EXPECT_EQ(testsupport::ReadBytes(path), "old");
  EXPECT_EQ(std::fclose(stream), 0);
  EXPECT_EQ(testsupport::ReadBytes(path), "new content");

  ASSERT_EQ(_wfopen_s(&stream, folder.Wide("settings.xml").c_str(), u"w"), 0);
  {
    testsupport::FileSizeLimit diskFull(1000);
    const std::string big(100000, 'b');
    std::fwrite(big.data(), 1, big.size(), stream);
    EXPECT_EQ(std::fclose(stream), EOF);
  }
  EXPECT_EQ(testsupport::ReadBytes(path), "new content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);

  // A stream for update reads back what it wrote.
  ASSERT_EQ(_wfopen_s(&stream, folder.Wide("settings.xml").c_str(), u"w+b"), 0);
  std::fputs("round trip", stream);
  std::rewind(stream);
  char buffer[16] = {};
  EXPECT_EQ(std::fread(buffer, 1, 10, stream), 10u);
  EXPECT_STREQ(buffer, "round trip");
  EXPECT_EQ(std::fclose(stream), 0);
  EXPECT_NE(_wfopen_s(&stream, folder.Wide("no/such/folder/x").c_str(), u"wb"), 0);
}

TEST(CrtFiles, StatusOfAFileTooLargeFor32BitsFailsInsteadOfCuttingTheSize) {
  ScratchFolder folder;
  const std::string path = folder.Native("large.bin");
  testsupport::WriteBytes(path, "");
  // 3 << 30 is 3221225472, above 2147483647, the most a signed 32-bit size can hold.
  ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);  // sparse: takes no disk space
  struct _stat32 status {};
  // Cleared first, so that EOVERFLOW below can only come from this call.
  errno = 0;
  EXPECT_EQ(_wstat32(folder.Wide("large.bin").c_str(), &status), -1);
  EXPECT_EQ(errno, EOVERFLOW);
}

TEST(CrtFiles, DefaultTranslationModeStartsAsText) {
  int mode = -1;
  EXPECT_EQ(_get_fmode(&mode), 0);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(_set_fmode(_O_BINARY), 0);
  _get_fmode(&mode);
  EXPECT_EQ(mode, _O_BINARY);
  EXPECT_NE(_set_fmode(7), 0);
  _set_fmode(_O_TEXT);
}

}  // namespace
