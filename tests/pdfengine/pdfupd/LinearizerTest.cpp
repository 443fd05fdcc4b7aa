// The linearizer (fast web view): qpdf's linearization check and pdfinfo judge the files; the
// layout the hint tables promise is read back from the bytes and from qpdf's view of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfupd/PikepdfReader.h"
#include "pdfengine/pdfupd/pdflinear.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

class LinearizerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (CommandOutput("command -v qpdf >/dev/null && command -v pdfinfo >/dev/null && echo ok") != "ok\n") GTEST_SKIP() << "qpdf or poppler-utils is missing";
    if (!pdftest::PikepdfAvailable()) GTEST_SKIP() << "python3-pikepdf is not installed";
    ASSERT_EQ(CommandOutput("/usr/bin/python3 '" OXU_TEST_SOURCE_DIR "/make-linearizer-inputs.py' '" +
                            folder_.Native("in") + "' 2>&1"),
              "");
  }
  std::string In(const std::string& name) { return folder_.Native("in/" + name + ".pdf"); }
  // Linearizes the input into out; the engine error's name, or "" when it was written.
  std::string Linearize(const std::string& in, const std::string& out) {
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, in.c_str());
    if (!doc) return "unreadable";
    PdfLinearizer* linearizer = PdfLinearizer::New(doc);
    rt_ErrorValues error;
    const bool done = rt_Protect(error, [&] {
      linearizer->Prepare();
      linearizer->Write(out.c_str());
    });
    linearizer->Release();
    doc->Release();
    return done ? "" : std::string(error.name) + (error.Message() ? std::string(": ") + error.Message() : "");
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testsupport::ScratchFolder folder_;
};

TEST_F(LinearizerTest, FilesPassTheLinearizationCheckAndKeepTheirText) {
  for (const char* name : {"one", "fifty", "outlines", "thumb", "orphan", "layers"}) {
    const std::string out = folder_.Native(std::string(name) + "-fast.pdf");
    ASSERT_EQ(Linearize(In(name), out), "") << name;
    EXPECT_EQ(CommandOutput("qpdf --check-linearization '" + out + "' 2>&1; echo $?"),
              out + ": no linearization errors\n0\n")
        << name;
    EXPECT_EQ(CommandOutput("qpdf --check '" + out + "' >/dev/null 2>&1; echo $?"), "0\n") << name;
    EXPECT_EQ(CommandOutput("pdfinfo '" + out + "' | grep '^Optimized'"), "Optimized:       yes\n") << name;
    EXPECT_EQ(CommandOutput("pdftotext -q '" + out + "' -"), CommandOutput("pdftotext -q '" + In(name) + "' -")) << name;
  }
}

TEST_F(LinearizerTest, CrossReferenceSectionsAndTrailers) {
  const std::string out = folder_.Native("one-fast.pdf");
  ASSERT_EQ(Linearize(In("one"), out), "");
  const std::string file = Bytes(out);
  // The main trailer leads back to the first-page section, whose trailer leads on (/Prev) to
  // the main section and points nowhere before it (startxref 0).
  std::smatch m;
  ASSERT_TRUE(std::regex_search(file, m, std::regex("startxref\r\n([0-9]+)\r\n%%EOF\r\n$")));
  const size_t first = std::stoul(m[1]);
  ASSERT_EQ(file.compare(first, 6, "xref\r\n"), 0);
  const size_t firstTrailer = file.find("trailer\r\n", first);
  const std::string trailer = file.substr(firstTrailer, file.find("%%EOF", firstTrailer) - firstTrailer);
  EXPECT_NE(trailer.find("\r\nstartxref\r\n0\r\n"), std::string::npos);
  ASSERT_TRUE(std::regex_search(trailer, m, std::regex("/Prev ([0-9]+)")));
  const size_t main = std::stoul(m[1]);
  ASSERT_EQ(file.compare(main, 6, "xref\r\n"), 0);
  // The first-page section runs from the linearization dictionary's number to the hint
  // stream's; the main one from 0 to the linearization dictionary's number - 1, its first entry
  // free. Every entry is 20 bytes.
  const std::string firstSection = file.substr(first, firstTrailer - first);
  ASSERT_TRUE(std::regex_search(firstSection, m, std::regex("^xref\r\n([0-9]+) ([0-9]+)\r\n")));
  const int linearization = std::stoi(m[1]), firstCount = std::stoi(m[2]);
  EXPECT_NE(file.find("\n" + std::to_string(linearization) + " 0 obj\n<</Linearized 1/"), std::string::npos);
  EXPECT_NE(file.find("\n" + std::to_string(linearization + firstCount - 1) + " 0 obj\n<</Filter/FlateDecode/Length "),
            std::string::npos);
  const std::string mainSection = file.substr(main, file.find("trailer\r\n", main) - main);
  const std::string mainHead = "xref\r\n0 " + std::to_string(linearization) + "\r\n";
  EXPECT_EQ(mainSection.substr(0, mainHead.size() + 20), mainHead + "0000000000 65535 f\r\n");
  for (const std::string* section : {&firstSection, &mainSection}) {
    const std::string rows = section->substr(section->find("\r\n", 6) + 2);
    EXPECT_EQ(rows.size(), 20u * static_cast<size_t>(section == &firstSection ? firstCount : linearization));
    EXPECT_TRUE(std::regex_match(rows, std::regex("([0-9]{10} [0-9]{5} [nf]\r\n)*")));
  }
  EXPECT_EQ(file.compare(file.size() - 7, 7, "%%EOF\r\n"), 0);
}

TEST_F(LinearizerTest, SharedResourceOutlinesAndThumbnailHints) {
  // The font every page uses is written with the first page; the other pages list it by an
  // identifier among the first page's entries.
  const std::string fifty = folder_.Native("fifty-fast.pdf");
  ASSERT_EQ(Linearize(In("fifty"), fifty), "");
  const std::string shown = CommandOutput("qpdf --show-linearization '" + fifty + "'");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(shown, m, std::regex("nshared_first_page: ([0-9]+)")));
  const int firstPageEntries = std::stoi(m[1]);
  const std::regex page("Page ([0-9]+):\n  nobjects: [0-9]+\n  length: [0-9]+\n  content_offset: [0-9]+\n"
                        "  content_length: [0-9]+\n  nshared_objects: ([0-9]+)\n(    identifier 0: ([0-9]+))?");
  int pages = 0;
  for (auto it = std::sregex_iterator(shown.begin(), shown.end(), page); it != std::sregex_iterator(); ++it, ++pages) {
    const bool firstPage = (*it)[1] == "0";
    EXPECT_EQ((*it)[2], firstPage ? "0" : "1") << (*it)[0];
    if (!firstPage) {
      EXPECT_LT(std::stoi((*it)[4]), firstPageEntries);
    }
  }
  EXPECT_EQ(pages, 50);

  // Outlines opened first are in the first-page section and described by the O table.
  const std::string outlines = folder_.Native("outlines-fast.pdf");
  ASSERT_EQ(Linearize(In("outlines"), outlines), "");
  EXPECT_EQ(pdftest::Pikepdf(outlines, R"(
import re, zlib
raw = open(sys.argv[1], 'rb').read()
lin = dict(re.findall(rb'/([LOENT]) ([0-9]+)', raw[:200]))
h = [int(x) for x in re.search(rb'/H \[ ([0-9]+) ([0-9]+) \]', raw[:200]).groups()]
outline = pdf.Root.Outlines.objgen[0]
offset = raw.index(b'\n%d 0 obj\n' % outline) + 1
hints = raw[h[0]:h[0] + h[1]]
sys.stdout.write('%s %s' % (offset < int(lin[b'E']), b'/O ' in hints))
)"),
            "True True");

  // Only the third page has a thumbnail: one page with thumbnails, two before it without.
  const std::string thumb = folder_.Native("thumb-fast.pdf");
  ASSERT_EQ(Linearize(In("thumb"), thumb), "");
  EXPECT_EQ(pdftest::Pikepdf(thumb, R"(
import re, zlib, struct
raw = open(sys.argv[1], 'rb').read()
h = [int(x) for x in re.search(rb'/H \[ ([0-9]+) ([0-9]+) \]', raw[:200]).groups()]
obj = raw[h[0]:h[0] + h[1]]
t = int(re.search(rb'/T ([0-9]+)', obj).group(1))
data = zlib.decompress(obj[obj.index(b'stream\n') + 7:obj.rindex(b'\nendstream')])
first, offset, npages, gapbits = struct.unpack('>IIIH', data[t:t + 14])  # then 28 more header bytes
gap = data[t + 42] >> (8 - gapbits) if gapbits else 0
sys.stdout.write('%d %d %d' % (npages, gapbits, gap))
)"),
            "1 2 2");
}

TEST_F(LinearizerTest, UnreachableObjectsAreLeftOutAndNumbersStayDense) {
  const std::string out = folder_.Native("orphan-fast.pdf");
  ASSERT_EQ(Linearize(In("orphan"), out), "");
  EXPECT_EQ(Bytes(out).find("ORPHAN-NOTE"), std::string::npos);
  EXPECT_NE(Bytes(In("orphan")).find("ORPHAN-NOTE"), std::string::npos);
  // Every number from 1 to the highest is an object in use.
  EXPECT_EQ(CommandOutput("qpdf --show-xref '" + out + "' | awk -F/ '$1 != NR || !/uncompressed/ { bad = 1 } END { print (NR > 0 && !bad) }'"),
            "1\n");
}

TEST_F(LinearizerTest, FailuresLeaveNoOutput) {
  // So small a file that its real values have more digits than the placeholders reserved.
  const std::string small = folder_.Native("tiny-fast.pdf");
  EXPECT_EQ(Linearize(In("tiny"), small), "RangeCheck: RangeCheck");
  const std::string missing = folder_.Native("no-such-folder/out.pdf");
  EXPECT_EQ(Linearize(In("one"), missing), "IOError: Can't create file");
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Native(""))) {
    EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "in") << entry.path();
  }
  // A page tree that cannot be read fails when the linearizer prepares, not when it is made.
  EXPECT_EQ(Linearize(std::string(OXU_FIXTURES) + "/fuzz/pdf_linearize/broken-page-tree.pdf", folder_.Native("x.pdf")),
            "SyntaxError: SyntaxError");
  // A reference out of the document's numbers where the classification does not look (under
  // /Parent) stops the writing.
  EXPECT_EQ(Linearize(std::string(OXU_FIXTURES) + "/fuzz/pdf_linearize/parent-out-of-range.pdf", folder_.Native("x.pdf")),
            "RangeCheck: RangeCheck");
  // 256-bit AES is read, never written.
  EXPECT_EQ(Linearize(std::string(OXU_FIXTURES) + "/fuzz/pdf_linearize/aes-256.pdf", folder_.Native("x.pdf")),
            "notimplemented: notimplemented:Unimplemented");
  EXPECT_FALSE(std::filesystem::exists(folder_.Native("x.pdf")));
  EXPECT_EQ(PdfLinearizer::New(nullptr), nullptr);
}

}  // namespace
