// A writer on a new file in a scratch folder, finished with qpdf's check, whose pages' content
// text pikepdf reads back.
#pragma once

#include <string>
#include <vector>

#include "pdfengine/pdfupd/PikepdfReader.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdftest {

using namespace pdfengine;
using testsupport::CommandOutput;

class WriterObjectTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Pages are read back through pikepdf, so without it the test is skipped before any writer
    // exists.
    if (!pdftest::PikepdfAvailable()) GTEST_SKIP() << "python3-pikepdf is not installed";
    path_ = folder_.Native("out.pdf");
    writer_ = PdfRW::Create(path_.c_str(), 0);
    ASSERT_NE(writer_, nullptr);
  }
  void TearDown() override {
    // googletest runs TearDown after a skip in SetUp too, and writer_ is then still null.
    gco_Release(writer_);
    EngineFixture::TearDown();
  }
  std::string Finish() {
    EXPECT_TRUE(writer_->Finish());
    // The second qpdf run happens only when the check fails and supplies the failure message; the
    // first run yields just its exit status.
    EXPECT_EQ(std::system(("qpdf --check '" + path_ + "' >/dev/null 2>&1").c_str()), 0)
        << CommandOutput("qpdf --check '" + path_ + "' 2>&1");
    return path_;
  }
  // Each page's content text, as pikepdf decodes it.
  std::vector<std::string> Contents() {
    const std::string all =
        pdftest::Pikepdf(path_, "for p in pdf.pages: sys.stdout.write(p.Contents.read_bytes().decode() + '|')");
    std::vector<std::string> pages;
    size_t start = 0;
    // A bar closes each page's text, so "a||" gives "a" and then an empty page. A bar inside a
    // page's own text would split that page in two.
    for (size_t bar; (bar = all.find('|', start)) != std::string::npos; start = bar + 1) {
      pages.push_back(all.substr(start, bar - start));
    }
    return pages;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  testsupport::ScratchFolder folder_;
  std::string path_;
  PdfRW* writer_ = nullptr;
};

}  // namespace pdftest
