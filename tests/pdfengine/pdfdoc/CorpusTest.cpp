// The reader against qpdf on files real writers made: cairo, ghostscript, tiff2pdf, img2pdf, a
// hand-made hybrid file and qpdf's own rewrites (object streams, linearised, encrypted with
// every standard revision). Page counts must equal qpdf's, and every stream's decoded data
// qpdf's filtered data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CairoPdf.h"
#include "PdfFiles.h"
#include "pdfengine/ffs/md5.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using testsupport::CommandOutput;

// Builds a set of sample PDF files once with outside tools, opens each through PdfDoc and holds
// the results against what qpdf prints for the same file. The scratch folder and the sample list
// are static, so the tests share them and the suite's set-up must have run first. Streams are
// compared by MD5: one digest is made here from ReadAll's bytes, the other by md5sum from qpdf's
// output. Two further tests work from the plain cairo file, one encrypting it with an unsupported
// revision and one damaging its bytes. Without qpdf the tests are skipped.
bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Only exit status 0 counts as done: a qpdf run that ends with mere warnings returns 3 and is
// taken as a failure.
bool RunQuietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Sixteen bytes give 32 digits and a closing zero, hence 33. Each snprintf writes two digits and a
// zero that the next one overwrites; the last puts its zero at index 32. Lower case matches
// md5sum.
std::string Hex(const uint8_t* digest) {
  char text[33];
  for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return text;
}

// The name is a leaf inside the shared scratch folder. An empty password marks a sample that is
// not encrypted, which decides both the qpdf command line and whether the password checks run.
struct Sample {
  std::string name;
  std::string password;  // the user password of an encrypted sample
};

class CorpusTest : public testsupport::EngineFixture {
 protected:
  // The order matters, since later samples are made from earlier ones: nearly all start from
  // cairo.pdf. If that file cannot be written the list stays empty, and the size check in the
  // comparison test reports it.
  static void SetUpTestSuite() {
    folder_ = new testsupport::ScratchFolder;
    if (!Have("qpdf")) return;
    auto at = [](const std::string& leaf) { return "'" + folder_->Native(leaf) + "'"; };
    const std::string cairo = folder_->Native("cairo.pdf");
    if (!pdftest::WriteCairoPdf(cairo, 3)) return;
    samples_.push_back({"cairo.pdf", ""});
    // A sample is listed only once its command has succeeded, so the tests do not open a file that
    // was never made; a failed command is reported and the rest still run.
    auto add = [&](const std::string& name, const std::string& command, const std::string& password = "") {
      if (RunQuietly(command)) samples_.push_back({name, password});
      else ADD_FAILURE() << "could not make " << name << ": " << command;
    };
    const std::string in = at("cairo.pdf");
    add("objstm.pdf", "qpdf --object-streams=generate " + in + " " + at("objstm.pdf"));
    add("linear.pdf", "qpdf --linearize " + in + " " + at("linear.pdf"));
    // Newer qpdf versions refuse to write RC4 unless weak cryptography is allowed. The arguments
    // u, o and 40 are the user password, the owner password and the key length in bits.
    add("rc4-40.pdf", "qpdf --allow-weak-crypto --encrypt u o 40 -- " + in + " " + at("rc4-40.pdf"), "u");
    add("rc4-128.pdf", "qpdf --allow-weak-crypto --encrypt u o 128 -- " + in + " " + at("rc4-128.pdf"), "u");
    add("aes-128.pdf", "qpdf --encrypt u o 128 --use-aes=y -- " + in + " " + at("aes-128.pdf"), "u");
    // With a 256-bit key qpdf would write revision 6, which the reader refuses, so revision 5 is
    // forced.
    add("aes-256-r5.pdf", "qpdf --encrypt u o 256 --force-R5 -- " + in + " " + at("aes-256-r5.pdf"), "u");
    // Objects inside an object stream are encrypted with the stream as a whole and not one by one,
    // a path the other encrypted samples do not take.
    add("aes-objstm.pdf",
        "qpdf --object-streams=generate --encrypt u o 128 --use-aes=y -- " + in + " " + at("aes-objstm.pdf"), "u");
    // These tools are optional: a missing one only makes the list shorter.
    if (Have("gs")) {
      add("gs.pdf", "gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o " + at("gs.pdf") + " " + in);
      // ghostscript writes an XMP metadata stream: left in clear text here.
      add("aes-128-clear.pdf", "qpdf --encrypt u o 128 --use-aes=y --cleartext-metadata -- " + at("gs.pdf") + " " +
                                   at("aes-128-clear.pdf"), "u");
    }
    if (Have("convert") && Have("tiff2pdf")) {
      add("tiff.pdf", "convert -size 40x30 -depth 8 gradient:red-blue " + at("g.tif") + " && tiff2pdf -z -o " + at("tiff.pdf") +
                          " " + at("g.tif"));
    }
    if (Have("convert") && Have("img2pdf")) {
      add("img.pdf", "convert -size 40x30 gradient:green-yellow " + at("g.png") + " && img2pdf " + at("g.png") +
                         " -o " + at("img.pdf"));
    }
    pdftest::PdfFile hybrid;
    pdftest::AddPages(hybrid, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    hybrid.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>";
    hybrid.objects[4] = "<< /Length 10 >>\nstream\n0 0 m 1 1 l\nendstream";
    // Objects 6 and 7 exist only inside object stream 5. A classic table cannot describe such
    // objects, so the entries in object 8 do: type 2, held in stream 5, at index 0 and 1.
    hybrid.objects[5] = pdftest::ObjectStream(6, {"(six)", "[1 2 3]"});
    hybrid.Build();
    hybrid.objects[8] = pdftest::XRefStreamBody(9, {{6, 2, 5, 0}, {7, 2, 5, 1}});
    hybrid.Build();
    // The offset of object 8 is known only after a Build with that object in place, so the trailer
    // is set now and the file built once more.
    hybrid.trailer = "/Root 1 0 R /XRefStm " + std::to_string(hybrid.offsets[8]);
    testsupport::WriteBytes(folder_->Native("hybrid.pdf"), hybrid.Build());
    samples_.push_back({"hybrid.pdf", ""});
  }
  // Clearing the list matters when the suite is run repeatedly in one process: set-up appends, and
  // old entries would name files of a deleted folder.
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    samples_.clear();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    if (!Have("qpdf")) GTEST_SKIP() << "qpdf is not installed (scripts/install-deps.sh installs it)";
  }

  static std::string Qpdf(const Sample& s, const std::string& arguments) {
    const std::string password = s.password.empty() ? "" : " --password=" + s.password;
    return CommandOutput("qpdf" + password + " " + arguments + " '" + folder_->Native(s.name) + "' 2>/dev/null");
  }
  // The data goes through a file and not a pipe so that qpdf's exit status decides: if it fails,
  // md5sum does not run and the answer is empty, where a pipe would give the digest of whatever
  // arrived.
  static std::string QpdfStreamMd5(const Sample& s, int32_t number) {
    const std::string password = s.password.empty() ? "" : " --password=" + s.password;
    const std::string data = "'" + folder_->Native("stream.bin") + "'";
    return CommandOutput("qpdf" + password + " --show-object=" + std::to_string(number) + " --filtered-stream-data '" +
                         folder_->Native(s.name) + "' > " + data + " 2>/dev/null && md5sum < " + data);
  }

  static testsupport::ScratchFolder* folder_;
  static std::vector<Sample> samples_;
};

testsupport::ScratchFolder* CorpusTest::folder_ = nullptr;
std::vector<Sample> CorpusTest::samples_;

TEST_F(CorpusTest, PageCountsAndStreamDataEqualQpdfs) {
  // The cairo file, its seven qpdf rewrites and the hybrid make nine, so at least one optional
  // tool must have added a sample.
  ASSERT_GE(samples_.size(), 10u);
  for (const Sample& s : samples_) {
    SCOPED_TRACE(s.name);
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, folder_->Native(s.name).c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->Repaired());
    if (!s.password.empty()) {
      ASSERT_TRUE(doc->IsEncrypted());
      EXPECT_EQ(doc->GetPasswordStatus(), 0);
      // A wrong password gives 0, the user password the value of GetP, and the owner password -4.
      // The owner password is set last, so the streams below are read after it, while qpdf is
      // given the user password.
      EXPECT_EQ(doc->SetPassword("wrong"), 0);
      EXPECT_EQ(doc->SetPassword(s.password.c_str()), doc->GetP());
      EXPECT_EQ(doc->SetPassword("o"), -4);
    }
    EXPECT_EQ(std::to_string(doc->GetPageCount()) + "\n", Qpdf(s, "--show-npages"));
    int compared = 0;
    // Object 0 heads the free list and is never a real object, so counting starts at 1. Numbers in
    // between may be unused, which is why a null object is passed over.
    for (int32_t n = 1; n <= doc->GetLastObjNum(); ++n) {
      PdfItem* object = doc->Get(n);
      PdfStream* stream = object ? object->AsStream() : nullptr;
      if (!stream) continue;
      // qpdf's answer: "<md5>  -", or nothing for data it cannot filter.
      const std::string theirs = QpdfStreamMd5(s, n);
      if (theirs.size() < 32) continue;
      int32_t length = 0;
      // The caller owns the buffer that ReadAll returns and gives it back with rt_free.
      uint8_t* data = stream->ReadAll(&length);
      MD5_CTX context;
      MD5Init(&context);
      MD5Update(&context, data, static_cast<uint32_t>(length));
      uint8_t digest[16];
      MD5Final(digest, &context);
      rt_free(data);
      EXPECT_EQ(Hex(digest), theirs.substr(0, 32)) << "object " << n;
      ++compared;
    }
    // Without this a sample whose streams were all skipped would pass with nothing compared.
    EXPECT_GT(compared, 0);
    doc->Release();
  }
}

TEST_F(CorpusTest, RevisionSixIsRefused) {
  const std::string in = folder_->Native("cairo.pdf"), out = folder_->Native("aes-256-r6.pdf");
  ASSERT_TRUE(RunQuietly("qpdf --encrypt u o 256 -- '" + in + "' '" + out + "'"));
  // With error values passed in, Open reports the refusal by a null result and a name instead of
  // raising.
  rt_ErrorValues failure;
  EXPECT_EQ(PdfDoc::Open(&PdfDoc::gClass, nullptr, out.c_str(), &failure), nullptr);
  ASSERT_NE(failure.name, nullptr);
  EXPECT_STREQ(failure.name, "VersionError");
}


// Damaged copies of a cairo file: each is repaired, or refused with a named engine error (or
// for want of a header); none ends the process, and every object of a repaired one reads or
// raises.
TEST_F(CorpusTest, DamagedCopiesRepairOrFail) {
  const std::string bytes = testsupport::ReadBytes(folder_->Native("cairo.pdf"));
  // The leading newline keeps the search from matching the end of startxref, whose xref follows a
  // letter.
  const size_t xref = bytes.rfind("\nxref\n"), trailer = bytes.rfind("trailer");
  ASSERT_TRUE(xref != std::string::npos && trailer != std::string::npos);
  std::string zeroed = bytes;
  // The ten characters of "startxref\n" are stepped over, then each digit is replaced in place, so
  // the file keeps its length and only the pointer to the table is wrong.
  const size_t digits = zeroed.rfind("startxref\n") + 10;
  for (size_t i = digits; zeroed[i] >= '0' && zeroed[i] <= '9'; ++i) zeroed[i] = '0';
  // In the "no table" row the trailer moves up to the very offset where the table began, so
  // startxref now leads to the word trailer. The rows marked false lose the trailer or more, and
  // there a repaired document and a refusal are both accepted.
  const struct {
    const char* name;
    std::string bytes;
    bool repaired;  // must come back repaired with every page
  } kCases[] = {
      {"zeroed startxref", zeroed, true},
      {"no table", bytes.substr(0, xref + 1) + bytes.substr(trailer), true},
      {"cut before %%EOF", bytes.substr(0, bytes.size() - 8), true},
      {"cut in the table", bytes.substr(0, xref + 40), false},
      {"cut at three quarters", bytes.substr(0, bytes.size() * 3 / 4), false},
      {"cut at half", bytes.substr(0, bytes.size() / 2), false},
      {"cut at a tenth", bytes.substr(0, bytes.size() / 10), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_->Native("damaged.pdf");
    testsupport::WriteBytes(path, c.bytes);
    rt_ErrorValues failure;
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str(), &failure);
    if (c.repaired) {
      ASSERT_NE(doc, nullptr);
      EXPECT_TRUE(doc->Repaired());
      EXPECT_EQ(doc->GetPageCount(), 3);
    }
    if (!doc) continue;
    for (int32_t n = 1; n <= doc->GetLastObjNum(); ++n) {
      // The try stands inside the loop so that an object that raises does not keep the following
      // ones from being read.
      try {
        if (PdfItem* object = doc->Get(n); object && object->AsStream()) {
          int32_t length = 0;
          rt_free(object->AsStream()->ReadAll(&length));
        }
      } catch (const EngineException&) {
      }
    }
    doc->Release();
  }
}

}  // namespace
