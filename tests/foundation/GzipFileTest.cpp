// Gzip files against the gzip tools: what we write they accept, what they write we read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "foundation/BinaryFile.h"
#include "foundation/GzipFile.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

bool HaveGzipTools() { return std::system("command -v gzip >/dev/null && command -v zcat >/dev/null") == 0; }

int RunTool(const std::string& command) { return std::system(command.c_str()); }

// Varied text that compresses into more than one 16 KiB output buffer.
std::string SamplePage() {
  std::string page;
  // Successive numbers jump about (0, 7919, 5831), which keeps neighbouring lines different while
  // the text stays the same on each run.
  for (int i = 0; i < 20000; ++i) page += "record " + std::to_string(i * 7919 % 10007) + ";\n";
  return page;
}

// Everything a gzip reader delivers until it stops, and the result that stopped it.
struct ReadAll {
  std::string bytes;
  // Zero stands for a regular end of data, a negative value for an error.
  int last = 0;
};

ReadAll ReadGzip(const std::u16string& path) {
  ReadAll result;
  VGzStream* stream = VGzOpen(path.c_str(), u"rb", nullptr);
  if (stream == nullptr) {
    // A value of its own, so that a failed open is not mistaken for the -1 of a failed read.
    result.last = -99;
    return result;
  }
  // Reads of many sizes in turn, small ones (served from bytes inflated ahead) among large.
  static constexpr unsigned kSizes[] = {5000, 1, 7, 300, 20000, 3, 4095, 4096};
  // As large as the largest entry of kSizes; a larger entry there needs a larger buffer here.
  char buffer[20000];
  size_t turn = 0;
  // The loop ends on 0 as well as on a negative result, so it cannot tell a regular end from an
  // error.
  for (int n; (n = VGzRead(stream, buffer, kSizes[turn++ % std::size(kSizes)])) > 0;) result.bytes.append(buffer, n);
  // Asks once more after the stop: the end or the error has to be reported again, not just once.
  result.last = VGzRead(stream, buffer, kSizes[turn % std::size(kSizes)]);
  VGzClose(stream);
  return result;
}

// Bytes that do not compress, so that the output passes through many 16 KiB buffers.
std::string Incompressible(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    // Takes the top byte because the low bits of such a generator repeat after short periods.
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

TEST(GzipFile, WhatWeWriteGzipAcceptsAndZcatReproduces) {
  if (!HaveGzipTools()) GTEST_SKIP() << "gzip and zcat are not installed";
  ScratchFolder folder;
  for (const std::string& page : {std::string(), std::string("x"), SamplePage(), Incompressible(300000)}) {
    SCOPED_TRACE(page.size());
    {
      DLBinaryOutFile out(folder.Wide("page.zdl").c_str(), true);
      ASSERT_NE(out.handle, nullptr);
      // An empty page makes no Write call at all, yet the file must still get its header and
      // trailer. The 300000 bytes go out in 300 calls.
      for (size_t at = 0; at < page.size(); at += 1000) {
        const auto piece = static_cast<uint32_t>(std::min<size_t>(1000, page.size() - at));
        EXPECT_EQ(out.Write(page.data() + at, piece), static_cast<int>(piece));
      }
      // Counts the bytes handed in, not the compressed ones.
      EXPECT_EQ(out.bytesWritten, static_cast<int64_t>(page.size()));
      // Close comes before the file is read back, since the CRC and length at its end cover the
      // whole page.
      EXPECT_EQ(out.Close(), 0);
    }
    const std::string file = ReadBytes(folder.Native("page.zdl"));
    // The explicit length 10 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(file.substr(0, 10), std::string("\x1f\x8b\x08\0\0\0\0\0\0\x0b", 10));
    // The last 8 bytes hold the CRC and then the uncompressed length, both little-endian. The top
    // byte is widened to uint32_t before its shift, as 24 places could otherwise reach the sign
    // bit of an int.
    const auto trailer = reinterpret_cast<const uint8_t*>(file.data() + file.size() - 8);
    const uint32_t crc = trailer[0] | trailer[1] << 8 | trailer[2] << 16 | uint32_t(trailer[3]) << 24;
    const uint32_t size = trailer[4] | trailer[5] << 8 | trailer[6] << 16 | uint32_t(trailer[7]) << 24;
    EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(page.data()), static_cast<uInt>(page.size())));
    EXPECT_EQ(size, page.size());

    EXPECT_EQ(RunTool("gzip -t '" + folder.Native("page.zdl") + "'"), 0);
    EXPECT_EQ(RunTool("zcat '" + folder.Native("page.zdl") + "' > '" + folder.Native("page.txt") + "'"), 0);
    EXPECT_EQ(ReadBytes(folder.Native("page.txt")), page);
    EXPECT_EQ(ReadGzip(folder.Wide("page.zdl")).bytes, page);
  }
}

TEST(GzipFile, ReadsGzipFilesWithANameFieldAndConcatenatedMembers) {
  if (!HaveGzipTools()) GTEST_SKIP() << "gzip is not installed";
  ScratchFolder folder;
  const std::string first = SamplePage();
  const std::string second = "the second member\n";
  WriteBytes(folder.Native("first.txt"), first);
  WriteBytes(folder.Native("second.txt"), second);
  // -N stores the original name in the header.
  ASSERT_EQ(RunTool("cd '" + folder.path().string() + "' && gzip -N -k first.txt second.txt"), 0);
  // Bit 0x08 of the flag byte announces a stored name; without it the read below would not
  // exercise the skipping of that field.
  ASSERT_EQ(ReadBytes(folder.Native("first.txt.gz"))[3] & 0x08, 0x08);

  ReadAll named = ReadGzip(folder.Wide("first.txt.gz"));
  EXPECT_EQ(named.bytes, first);
  EXPECT_EQ(named.last, 0);

  // Joined gzip files are a valid gzip file, so the reader has to go on to a new header after the
  // first trailer.
  WriteBytes(folder.Native("both.gz"),
             ReadBytes(folder.Native("first.txt.gz")) + ReadBytes(folder.Native("second.txt.gz")));
  ReadAll both = ReadGzip(folder.Wide("both.gz"));
  EXPECT_EQ(both.bytes, first + second);
  EXPECT_EQ(both.last, 0);
}

TEST(GzipFile, DataThatIsNotGzipPassesThroughUnchanged) {
  ScratchFolder folder;
  for (const std::string& plain : {std::string("plain page data"), std::string("\x1f"), std::string("x")}) {
    WriteBytes(folder.Native("plain.dl"), plain);
    ReadAll read = ReadGzip(folder.Wide("plain.dl"));
    if (plain == "\x1f") {
      EXPECT_EQ(read.last, -1);  // a lone magic byte is a cut-off header, not text
    } else {
      EXPECT_EQ(read.bytes, plain);
      EXPECT_EQ(read.last, 0);
    }
  }
}

TEST(GzipFile, TruncatedOrCorruptInputEndsInTheReadError) {
  if (!HaveGzipTools()) GTEST_SKIP() << "gzip is not installed";
  ScratchFolder folder;
  const std::string page = SamplePage();
  WriteBytes(folder.Native("page.txt"), page);
  ASSERT_EQ(RunTool("gzip -n -k '" + folder.Native("page.txt") + "'"), 0);
  const std::string whole = ReadBytes(folder.Native("page.txt.gz"));

  // Cut inside the header, the deflate data, the CRC and the length.
  for (size_t cut : {size_t{5}, size_t{11}, whole.size() / 2, whole.size() - 6, whole.size() - 1}) {
    SCOPED_TRACE(cut);
    WriteBytes(folder.Native("cut.gz"), whole.substr(0, cut));
    ReadAll read = ReadGzip(folder.Wide("cut.gz"));
    EXPECT_EQ(read.last, -1);
    // How much arrives before the error is left open, but what arrives must be the start of the
    // page.
    EXPECT_EQ(read.bytes, page.substr(0, read.bytes.size()));
  }

  // A damaged CRC: the bytes come, then the error.
  std::string badCrc = whole;
  // Eight from the end is the first CRC byte, and XOR with a nonzero value is certain to change
  // it.
  badCrc[badCrc.size() - 8] ^= 0x55;
  WriteBytes(folder.Native("crc.gz"), badCrc);
  ReadAll crc = ReadGzip(folder.Wide("crc.gz"));
  EXPECT_EQ(crc.bytes, page);
  EXPECT_EQ(crc.last, -1);

  // Damaged deflate data and a reserved header flag.
  std::string badData = whole;
  // Bytes 20 to 59 lie past the 10-byte header, within the compressed data.
  for (size_t i = 20; i < 60; ++i) badData[i] = static_cast<char>(0xFF);
  WriteBytes(folder.Native("data.gz"), badData);
  EXPECT_EQ(ReadGzip(folder.Wide("data.gz")).last, -1);
  std::string badFlag = whole;
  badFlag[3] = static_cast<char>(0x20);
  WriteBytes(folder.Native("flag.gz"), badFlag);
  EXPECT_EQ(ReadGzip(folder.Wide("flag.gz")).last, -1);

  // Through the binary stream the error is the end of the data.
  DLBinaryInFile in(folder.Wide("crc.gz").c_str(), true);
  // Asking for 100 bytes more than the page makes the first Read run into the bad CRC. It still
  // delivers the page and leaves eof at 0; the next Read, which gets nothing, sets it.
  std::string buffer(page.size() + 100, '\0');
  in.Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
  EXPECT_EQ(in.bytesRead, static_cast<int64_t>(page.size()));
  EXPECT_EQ(in.eof, 0);
  in.Read(buffer.data(), 10);
  EXPECT_EQ(in.eof, 1);
  EXPECT_EQ(in.bytesRead, static_cast<int64_t>(page.size()));
  // The caller learns only here that the end was an error, so the result of Close matters.
  EXPECT_EQ(in.Close(), Z_DATA_ERROR);
}

TEST(GzipFile, OpenChecksItsArguments) {
  EXPECT_EQ(VGzOpen(nullptr, u"rb", nullptr), nullptr);
  EXPECT_EQ(VGzOpen(u":TMPQIV:gz", nullptr, nullptr), nullptr);
  EXPECT_EQ(VGzOpen(u":TMPQIV:gz", u"b+", nullptr), nullptr);  // neither read nor write
  EXPECT_EQ(VGzOpen(u"/no/such/folder/file.gz", u"rb", nullptr), nullptr);
  // A null stream gives -2, the value of zlib's Z_STREAM_ERROR, and not the -1 of bad data.
  EXPECT_EQ(VGzRead(nullptr, nullptr, 0), -2);
  EXPECT_EQ(VGzWrite(nullptr, nullptr, 0), -2);
  EXPECT_EQ(VGzClose(nullptr), -2);

  VGzStream* writer = VGzOpen(u":TMPQIV:gz-mode", u"wb9", nullptr);
  ASSERT_NE(writer, nullptr);
  char buffer[4];
  // A stream opened for writing refuses a read the same way and can still be closed with success.
  EXPECT_EQ(VGzRead(writer, buffer, 4), -2);
  EXPECT_EQ(VGzClose(writer), 0);
  VFileRemove(u":TMPQIV:gz-mode");
}

}  // namespace
