// LZW decoding checked against Debian's decoders: qpdf's LZWDecode for PDF's codes (most
// significant bit first, either early change) and netpbm's GIF writer for codes least
// significant bit first, each read through input windows and reads of every size.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsinvert.h"
#include "pdfengine/ffs/ffslzw.h"
#include "pdfengine/gco/errmgr.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using LzwTest = testsupport::EngineFixture;
using ffstest::Difference;

// Text lines with numbers and runs, the same in every run.
std::string Lines(size_t n) {
  std::string text;
  uint32_t state = 7;
  while (text.size() < n) {
    state = state * 1103515245 + 12345;
    text += std::to_string(state % 997) + " 0 Td (line " + std::to_string(state % 89) + ") Tj\n";
    if (state % 13 == 0) text.append(state % 300, static_cast<char>('a' + state % 26));
  }
  text.resize(n);
  return text;
}

// Codes written most significant bit first at the widths PDF's decoder reads them: 9 bits after
// a clear code, one more once the table's next free code (plus the early change) reaches the
// next power of two, at most 12.
class CodeWriter {
 public:
  explicit CodeWriter(int early) : early_(early) {}
  void Put(int code) {
    bits_ = bits_ << width_ | static_cast<uint64_t>(code);
    count_ += width_;
    for (; count_ >= 8; count_ -= 8) out_ += static_cast<char>(bits_ >> (count_ - 8));
    if (code == 256) {
      width_ = 9;
      next_ = 258;
      first_ = true;
    } else if (std::exchange(first_, false)) {
    } else if (next_ < 4096) {
      if (next_ + early_ + 1 == 1 << width_ && width_ < 12) ++width_;
      ++next_;
    }
  }
  int Next() const { return next_; }
  std::string Finish() {
    if (count_ > 0) out_ += static_cast<char>(bits_ << (8 - count_));
    count_ = 0;
    return out_;
  }

 private:
  int early_, width_ = 9, next_ = 258, count_ = 0;
  bool first_ = true;
  uint64_t bits_ = 0;
  std::string out_;
};

int ExitStatus(const std::string& command) {
  const int status = std::system((command + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// qpdf's decoding of the coded bytes as an LZWDecode stream, or false when it refuses them.
bool Qpdf(const testsupport::ScratchFolder& folder, const std::string& coded, int early, std::string& plain) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>",
      "<< /Length " + std::to_string(coded.size()) + " /Filter /LZWDecode /DecodeParms << /EarlyChange " +
          std::to_string(early) + " >> >>\nstream\n" + coded + "\nendstream"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    const std::string digits = std::to_string(offset);
    pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  testsupport::WriteBytes(folder.Native("in.pdf"), pdf);
  // 0: decoded; 3: decoded with warnings (a stream that ends without its end code).
  const int status = ExitStatus("qpdf --show-object=3 --filtered-stream-data " + folder.Native("in.pdf") + " > " +
                                folder.Native("out"));
  plain = testsupport::ReadBytes(folder.Native("out"));
  return status == 0 || status == 3;
}

// What ours gives of the coded bytes, in input windows of `window` bytes (0: all at once) and
// reads of `chunk` bytes, and what it leaves of its input.
struct Decoded {
  bool refused = false;
  std::string plain, rest;
};

template <class Make>
Decoded Ours(const std::string& coded, int32_t window, int32_t chunk, Make&& make) {
  std::string source = coded;
  // An inverting filter with a buffer of `window` bytes hands back the bytes inverted twice.
  if (window)
    for (char& c : source) c = static_cast<char>(~c);
  FFs* input = ffstest::Reader(source);
  if (window) {
    FFs* windows = FFsFilter_Make<FFsInvert>(input, FFS_READ, nullptr, window);
    input->Release();
    input = windows;
  }
  Decoded decoded;
  FFs* lzw = make(input);
  try {
    decoded.plain = ffstest::Drain(lzw, chunk);
    decoded.rest = ffstest::Drain(input, 5);
  } catch (const EngineException&) {
    decoded.refused = true;
  }
  lzw->Release();
  input->Release();
  return decoded;
}

struct Case {
  const char* what;
  int early;
  std::string coded;
  bool damaged = false;  // refused: qpdf takes a code one beyond the next free one as if it were defined
  bool ends = true;      // with the end code, which leaves what follows it unread
};

std::vector<Case> PdfCases() {
  std::vector<Case> cases;
  const std::string text = Lines(200000);
  for (int early : {0, 1}) {
    const std::string coded = ffstest::EncodeWith(text, [early](FFs* f) { return FFsLzw::New(f, FFS_WRITE, early); });
    cases.push_back({"text with clear codes where the table fills", early, coded});
    cases.push_back({"text cut in the middle of a code", early, coded.substr(0, coded.size() / 2 + 1), false, false});
    cases.push_back({"text cut just after the first codes", early, coded.substr(0, 5), false, false});
  }
  for (int early : {0, 1}) {
    // A clear code between two tables' codes, and a code defined by its own first byte.
    CodeWriter cleared(early);
    for (int code : {256, 65, 66, 258, 260, 256, 67, 258, 259, 257}) cleared.Put(code);
    cases.push_back({"a clear code in the middle", early, cleared.Finish()});
  }
  for (int early : {0, 1}) {
    // The table filled to its last code without a clear code (codes of 12 bits at the end),
    // strings of all lengths among the codes.
    CodeWriter full(early);
    full.Put(256);
    for (int i = 1; full.Next() < 4096; ++i) full.Put(i % 3 ? (i * 7) % 256 : std::max(258, full.Next() - 1 - i % 50));
    full.Put(257);
    cases.push_back({"a table filled without a clear code", early, full.Finish()});
  }
  for (int early : {0, 1}) {
    // Damaged: after 'A', 'B' and "AB" the next free code is 260; 261 is one beyond it.
    CodeWriter damaged(early);
    for (int code : {256, 65, 66, 258, 261}) damaged.Put(code);
    damaged.Put(257);
    cases.push_back({"a code one beyond the next free one", early, damaged.Finish(), true});
  }
  return cases;
}

TEST_F(LzwTest, DecodesAsQpdfDoesInEveryWindowAndRead) {
  if (!ffstest::HaveTool("qpdf")) GTEST_SKIP() << "qpdf is missing";
  testsupport::ScratchFolder folder;
  for (const Case& c : PdfCases()) {
    std::string theirs;
    const bool theyDecode = !c.damaged && Qpdf(folder, c.coded, c.early, theirs);
    for (int32_t window : {1, 7, 0})
      for (int32_t chunk : {1, 7, 1 << 16}) {
        // What follows the data stays in the input when the end code ends it.
        const std::string after = c.ends ? "after the data" : "";
        const Decoded ours =
            Ours(c.coded + after, window, chunk, [&](FFs* f) { return FFsLzw::New(f, FFS_READ, c.early); });
        SCOPED_TRACE(std::string(c.what) + ", early change " + std::to_string(c.early) + ", windows of " +
                     std::to_string(window) + ", reads of " + std::to_string(chunk));
        ASSERT_EQ(!ours.refused, theyDecode);
        if (theyDecode) {
          EXPECT_FALSE(ours.plain.empty());
          EXPECT_EQ(Difference(ours.plain, theirs), "");
          EXPECT_EQ(ours.rest, after);
        }
      }
  }
}

// The LZW data of the first picture of a GIF file (its sub-blocks joined) and its colour table;
// empty when the file is not one of 8-bit codes' pictures.
struct GifPicture {
  std::string palette, coded;
};

GifPicture ReadGif(const std::string& file) {
  GifPicture picture;
  auto byte = [&](size_t at) { return at < file.size() ? static_cast<uint8_t>(file[at]) : 0; };
  if (file.compare(0, 3, "GIF") != 0 || !(byte(10) & 0x80)) return picture;
  size_t at = 13 + 3 * (size_t{2} << (byte(10) & 7));
  picture.palette = file.substr(13, at - 13);
  while (byte(at) == 0x21)  // extensions: a label, then sub-blocks
    for (at += 2; byte(at) != 0;) at += 1 + byte(at);
  if (byte(at) != 0x2C || (byte(at + 9) & 0x80) || byte(at + 10) != 8) return picture;
  for (at += 11; at < file.size() && byte(at) != 0; at += 1 + byte(at)) picture.coded += file.substr(at + 1, byte(at));
  return picture;
}

TEST_F(LzwTest, LeastSignificantBitFirstDecodesAsNetpbmsGifWriterCodes) {
  if (!ffstest::HaveTool("pamtogif")) GTEST_SKIP() << "pamtogif (netpbm) is missing";
  testsupport::ScratchFolder folder;
  // Grey pixels of every value, with runs and repeats enough to fill the table again and again.
  std::string pixels;
  for (int i = 0; i < 256; ++i) pixels += static_cast<char>(i);
  pixels += Lines(255 * 256);
  testsupport::WriteBytes(folder.Native("in.pgm"), "P5\n256 256\n255\n" + pixels);
  ASSERT_TRUE(ffstest::Run("pamtogif " + folder.Native("in.pgm") + " > " + folder.Native("out.gif")));
  const GifPicture gif = ReadGif(testsupport::ReadBytes(folder.Native("out.gif")));
  ASSERT_FALSE(gif.coded.empty());
  // GIF's codes: 9 to 12 bits, clear 256, end 257, the width changing once the table reaches
  // the next power of two.
  const auto lsb = [](FFs* f) { return FFsLzw::NewCodec(f, FFS_READ, 9, 12, 256, 257, true, 0); };
  for (int32_t window : {1, 7, 0})
    for (int32_t chunk : {1, 7, 1 << 16}) {
      SCOPED_TRACE("windows of " + std::to_string(window) + ", reads of " + std::to_string(chunk));
      const Decoded ours = Ours(gif.coded + "after", window, chunk, lsb);
      ASSERT_FALSE(ours.refused);
      ASSERT_EQ(ours.plain.size(), pixels.size());
      std::string grey;
      for (unsigned char index : ours.plain) grey += gif.palette.at(3u * index);
      EXPECT_EQ(Difference(grey, pixels), "");
      EXPECT_EQ(ours.rest, "after");
    }
}

}  // namespace
}  // namespace pdfengine
