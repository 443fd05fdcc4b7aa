/*
 * Checks the stream filters in both directions: byte swapping, inversion, pass-through, run
 * length, ASCII hex, ASCII 85 and LZW. Most tests hand a small factory lambda to DecodeWith or
 * EncodeWith, which run bytes through the filter it makes. Short hand-worked codings pin the exact
 * format and the handling of damaged input, and round trips over generated text cover sizes where
 * windows and tables overflow. Python and libtiff serve as independent judges, so that an error
 * shared by encoder and decoder can't hide; those tests skip when the tool is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdfengine/ffs/ffs85.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffshex.h"
#include "pdfengine/ffs/ffsinvert.h"
#include "pdfengine/ffs/ffslzw.h"
#include "pdfengine/ffs/ffspassthru.h"
#include "pdfengine/ffs/ffsrlc.h"
#include "pdfengine/gco/errmgr.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"
#include "TiffStrip.h"

namespace pdfengine {
namespace {

using FilterTest = testsupport::EngineFixture;
using ffstest::DecodeWith;
using ffstest::Difference;
using ffstest::EncodeWith;
using ffstest::FromHex;
using ffstest::Hex;

// Bytes with runs, repeats and noise, the same in every run.
std::string Mixed(int32_t n) {
  // The generator relies on unsigned arithmetic wrapping at 32 bits. The top four bits choose what
  // comes next: 0 to 3 a run of 1 to 300 equal bytes, 4 to 9 a phrase with a number, 10 to 15 a
  // single byte.
  std::string text;
  uint32_t state = 12345;
  while (static_cast<int32_t>(text.size()) < n) {
    state = state * 1103515245 + 12345;
    const int kind = state >> 28;
    if (kind < 4) text.append(1 + (state >> 20) % 300, static_cast<char>(state >> 8));
    else if (kind < 10) text += "the quick brown fox " + std::to_string(state % 997) + "\n";
    else text += static_cast<char>(state >> 16);
  }
  // The last piece may overshoot, so the text is cut to exactly n bytes.
  text.resize(n);
  return text;
}

// The factory takes its direction from the underlying stream's flags, so the same call serves
// DecodeWith and EncodeWith. `early` must match on both sides, since it shifts the point where
// codes grow wider.
auto Lzw(int early = 1) {
  return [early](FFs* f) { return FFsLzw::New(f, f->Flags & FFS_WRITE ? FFS_WRITE : FFS_READ, early); };
}

TEST_F(FilterTest, ChunkFiltersInvertAndSwap) {
  // Bytes swap in pairs; with an odd count the last one, 05, has no partner and passes through
  // unchanged.
  EXPECT_EQ(Hex(DecodeWith(FromHex("01 02 03 04 05"), [](FFs* f) { return FFsByteSwap::New(f, FFS_READ); })),
            "02 01 04 03 05");
  EXPECT_EQ(Hex(DecodeWith(FromHex("00 F0 5A"), [](FFs* f) { return FFsInvert::New(f, FFS_READ); })), "FF 0F A5");
  EXPECT_EQ(Hex(EncodeWith(FromHex("00 F0 5A"), [](FFs* f) { return FFsInvert::New(f, FFS_WRITE); })), "FF 0F A5");
}

TEST_F(FilterTest, PassThroughIsItsFile) {
  const std::string text = Mixed(3000);
  FFsBuf* file = ffstest::Reader(text);
  FFsPassThru* pass = FFsPassThru::New(file, FFS_READ);
  char head[10];
  pass->Read(head, 10);
  EXPECT_EQ(pass->Tell(), 10);
  pass->Seek(2000, FFS_BEGIN);
  EXPECT_EQ(ffstest::Drain(pass), text.substr(2000));
  // The filter and the test each hold the file, so both have to release it.
  pass->Release();
  EXPECT_TRUE(file->IsOpen()) << "closing a filter leaves a file that is held elsewhere open";
  file->Release();
}

TEST_F(FilterTest, RunLengthCases) {
  auto decode = [](const char* hex) {
    return Hex(DecodeWith(FromHex(hex), [](FFs* f) { return FFsRlc::New(f, 0, FFS_READ); }));
  };
  // A length byte up to 127 is followed by that many plus one literal bytes, one above 128 repeats
  // the next byte 257 minus length times, and 128 ends the data. FE is 254, hence three times 41.
  EXPECT_EQ(decode("00 41 80"), "41");
  EXPECT_EQ(decode("FE 41"), "41 41 41");
  EXPECT_EQ(decode("01 41 42 FF 43 02 44"), "41 42 43 43 44") << "a short last literal is kept";
  auto encode = [](const std::string& bytes, int32_t record = 0) {
    return Hex(EncodeWith(bytes, [record](FFs* f) { return FFsRlc::New(f, record, FFS_WRITE); }));
  };
  EXPECT_EQ(encode(FromHex("41 42")), "01 41 42 80");
  // A run holds at most 128 bytes, so 200 splits into 128 (81 is 129, and 257 - 129 = 128) and 72
  // (B9 is 185, and 257 - 185 = 72).
  EXPECT_EQ(encode(std::string(200, 'x')), "81 78 B9 78 80");
  EXPECT_EQ(encode(""), "80");
  // With records of 3 bytes a run never crosses from one record into the next.
  EXPECT_EQ(encode("aaaaaa", 3), "FE 61 FE 61 80");
  const std::string text = Mixed(20000);
  const std::string encoded = EncodeWith(text, [](FFs* f) { return FFsRlc::New(f, 0, FFS_WRITE); });
  EXPECT_EQ(Difference(DecodeWith(encoded, [](FFs* f) { return FFsRlc::New(f, 0, FFS_READ); }), text), "");
}

TEST_F(FilterTest, AsciiHexCases) {
  auto decode = [](const std::string& text) {
    return Hex(DecodeWith(text, [](FFs* f) { return FFsHex::New(f, FFS_READ); }));
  };
  // A missing last digit counts as 0, so the lone 6 becomes 60.
  EXPECT_EQ(decode("61 62 6>"), "61 62 60");
  EXPECT_EQ(decode("4a4B\n4c>ignored"), "4A 4B 4C");
  EXPECT_EQ(decode("41x42"), "41") << "any other character ends the data";
  auto encode = [](const std::string& bytes) {
    return EncodeWith(bytes, [](FFs* f) { return FFsHex::New(f, FFS_WRITE); });
  };
  EXPECT_EQ(encode(""), ">");
  EXPECT_EQ(encode(FromHex("AB 01")), "AB01>");
  const std::string text = Mixed(5000);
  const std::string encoded = encode(text);
  // A line break follows 64 digits, that is 32 bytes, and the decoder has to skip it for the round
  // trip to hold.
  EXPECT_EQ(encoded.substr(64, 1), "\n");
  EXPECT_EQ(Difference(DecodeWith(encoded, [](FFs* f) { return FFsHex::New(f, FFS_READ); }), text), "");
}

TEST_F(FilterTest, Ascii85Cases) {
  auto decode = [](const std::string& text) {
    return Hex(DecodeWith(text, [](FFs* f) { return FFs85::New(f, FFS_READ); }));
  };
  auto encode = [](const std::string& bytes) {
    return EncodeWith(bytes, [](FFs* f) { return FFs85::New(f, FFS_WRITE); });
  };
  EXPECT_EQ(decode("9jqo^~>"), "4D 61 6E 20");
  // A last group of n characters gives n - 1 bytes, so four characters give three. By the same
  // rule a single character gives none, as the case further down shows.
  EXPECT_EQ(decode("9jqo~>"), "4D 61 6E");
  EXPECT_EQ(encode(FromHex("4D 61 6E")), "9jqo~>");
  EXPECT_EQ(encode(""), "~>");
  // The z is short for a whole group of four zero bytes and is valid only between groups; the
  // space is skipped.
  EXPECT_EQ(decode("z 9jqo^~>"), "00 00 00 00 4D 61 6E 20");
  // Damage keeps the bytes decoded before it.
  EXPECT_EQ(decode("9jqo^9jq"), "4D 61 6E 20") << "no end marker";
  EXPECT_EQ(decode("9jqo^9jqo^9z"), "4D 61 6E 20 4D 61 6E 20") << "z inside a group";
  // The digits run from '!' to 'u', so 'v' is out of range and ends the data.
  EXPECT_EQ(decode("9jqo^v~>"), "4D 61 6E 20");
  EXPECT_EQ(decode("9jqo^9~>"), "4D 61 6E 20") << "a last group of one character";
  // A '~' met while looking past a full buffer must end the data.
  std::string full;
  // 256 groups of four bytes decode to exactly 1024, so the end marker is met just when the buffer
  // is full.
  for (int i = 0; i < 256; ++i) full += "9jqo^";
  EXPECT_EQ(DecodeWith(full + " ~>", [](FFs* f) { return FFs85::New(f, FFS_READ); }).size(), 1024u);
  // A '~' without its '>' is an error, unlike data that simply stops with no marker.
  EXPECT_THROW(DecodeWith(full + " ~x", [](FFs* f) { return FFs85::New(f, FFS_READ); }), EngineException);
}

TEST_F(FilterTest, Ascii85AgreesWithPython) {
  if (!ffstest::HaveTool("/usr/bin/python3")) GTEST_SKIP() << "python3 is missing";
  testsupport::ScratchFolder folder;
  // 7000 is a multiple of four, so the eight zeros line up as two whole groups and can be written
  // as z. "end" then leaves a partial group of three bytes.
  std::string text = Mixed(7000) + std::string(8, '\0') + "end";
  testsupport::WriteBytes(folder.Native("plain"), text);
  const std::string ours = EncodeWith(text, [](FFs* f) { return FFs85::New(f, FFS_WRITE); });
  testsupport::WriteBytes(folder.Native("ours"), ours);
  // A failed assert makes Python exit with an error, which Run reports as false. The script keeps
  // to single quotes because the shell command wraps it in double ones. a85encode adds no end
  // marker by default, so the script appends it.
  const std::string script =
      "import base64,sys; d=sys.argv[1]; p=open(d+'/plain','rb').read(); o=open(d+'/ours','rb').read();"
      "assert base64.a85decode(b'<~'+o, adobe=True)==p; open(d+'/theirs','wb').write(base64.a85encode(p)+b'~>')";
  ASSERT_TRUE(ffstest::Run("/usr/bin/python3 -c \"" + script + "\" " + folder.path().string()))
      << "Python does not read our encoding";
  EXPECT_EQ(DecodeWith(testsupport::ReadBytes(folder.Native("theirs")), [](FFs* f) { return FFs85::New(f, FFS_READ); }),
            text);
}

TEST_F(FilterTest, LzwExampleBothWays) {
  // Eight 9-bit codes: 256 (clear), 45, 258, 258, 65, 259, 66, 257 (end). The first 258 arrives
  // before the decoder has completed that entry, and must be read as the previous string plus its
  // own first byte, 2D 2D.
  const std::string coded = FromHex("80 0B 60 50 22 0C 0C 85 01");
  const std::string plain = FromHex("2D 2D 2D 2D 2D 41 2D 2D 2D 42");
  EXPECT_EQ(Hex(DecodeWith(coded, Lzw())), Hex(plain));
  EXPECT_EQ(Hex(EncodeWith(plain, Lzw())), Hex(coded));
  EXPECT_EQ(Hex(EncodeWith("", Lzw())), "80 40 40") << "the clear code, then the end code, 9 bits each";
}

TEST_F(FilterTest, LzwRoundTripsThroughTableResets) {
  const std::string text = Mixed(300000);
  for (int early : {0, 1}) {
    const std::string coded = EncodeWith(text, Lzw(early));
    // Reads of a window or more decode straight into the reader's memory, smaller ones through
    // the filter's window, and strings are copied from earlier output in either: the same bytes.
    for (int32_t size : {1, 997, 8194, 1 << 16, 1 << 20})
      EXPECT_EQ(Difference(DecodeWith(coded, Lzw(early), size), text), "") << "early change " << early << ", reads of " << size;
    // Decoding with the wrong setting may throw or may give wrong bytes. Either passes: after a
    // throw `other` is still empty and so differs from the text.
    std::string other;
    try {
      other = DecodeWith(coded, Lzw(1 - early));
    } catch (const EngineException&) {
    }
    EXPECT_NE(other, text) << "the width changes one code apart";
  }
}

TEST_F(FilterTest, LzwStringsCopiedRightBehindTheirOutputArriveWhole) {
  // Runs and short periods make strings whose earlier copy ends just before where they go, so
  // the copy's blocks reach into what they write (found by the filters' fuzz target).
  std::string text(5000, 'a');
  for (int i = 0; i < 3000; ++i) text += i % 7 ? "ab" : "abc";
  const std::string coded = EncodeWith(text, Lzw());
  for (int32_t size : {1, 1 << 16}) EXPECT_EQ(Difference(DecodeWith(coded, Lzw(), size), text), "") << size;
}

TEST_F(FilterTest, LzwLeastSignificantBitFirstTakesEachCodeOnce) {
  // 9-bit codes least significant bit first: clear, 'A', 'B', 258 ("AB"), end.
  const auto lsb = [](FFs* f) { return FFsLzw::NewCodec(f, FFS_READ, 9, 12, 256, 257, true, 0); };
  // The low bits come first: 00 and the lowest bit of 83 make 256, then the other seven bits of 83
  // with the two lowest of 08 make 65. Entry 258 is defined once 'B' follows 'A', so it is known
  // when its code arrives.
  EXPECT_EQ(DecodeWith(FromHex("00 83 08 11 18 10"), lsb), "ABAB");
}

TEST_F(FilterTest, LzwRefusesCodesItCannotKnow) {
  // 9-bit codes 65 (no clear code first), then clear, 258 (not yet defined).
  EXPECT_THROW(DecodeWith(FromHex("20 80 00"), Lzw()), EngineException);
  // After a clear only codes up to 257 are known, and there is no previous string from which 258
  // could be built.
  EXPECT_THROW(DecodeWith(FromHex("80 40 80"), Lzw()), EngineException);
}

TEST_F(FilterTest, LzwAgreesWithLibtiff) {
  if (!ffstest::HaveTool("tiffcp")) GTEST_SKIP() << "tiffcp (libtiff-tools) is missing";
  testsupport::ScratchFolder folder;
  ffstest::TiffImage image;
  image.width = 301;
  image.height = 97;
  image.bits = 8;
  image.samples = 3;
  image.photometric = 2;
  image.data = Mixed(301 * 97 * 3);
  // Our encoding read by libtiff.
  ffstest::TiffImage ours = image;
  ours.compression = 5;
  // The whole image is coded as a single LZW stream, so the 301 * 97 * 3 bytes form one strip.
  ours.data = EncodeWith(image.data, Lzw());
  testsupport::WriteBytes(folder.Native("ours.tif"), ffstest::WriteTiff(ours));
  ASSERT_TRUE(ffstest::Run("tiffcp -c none " + folder.Native("ours.tif") + " " + folder.Native("plain.tif")));
  EXPECT_EQ(Difference(ffstest::ReadTiff(testsupport::ReadBytes(folder.Native("plain.tif"))).data, image.data), "");
  // libtiff's encoding read by us.
  testsupport::WriteBytes(folder.Native("in.tif"), ffstest::WriteTiff(image));
  // 97 rows per strip is the full height, which makes libtiff write one strip too; with more, the
  // data would hold several LZW streams rather than one.
  ASSERT_TRUE(ffstest::Run("tiffcp -r 97 -c lzw " + folder.Native("in.tif") + " " + folder.Native("lzw.tif")));
  const ffstest::TiffImage theirs = ffstest::ReadTiff(testsupport::ReadBytes(folder.Native("lzw.tif")));
  ASSERT_EQ(theirs.compression, 5u);
  for (int32_t size : {997, 1 << 16}) EXPECT_EQ(Difference(DecodeWith(theirs.data, Lzw(), size), image.data), "") << size;
}

}  // namespace
}  // namespace pdfengine
