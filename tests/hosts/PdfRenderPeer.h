// Drawing a PDF file with oxu-pdfrender and with pdftoppm and comparing the pictures, and the
// hand-made files such comparisons draw: the helpers of the picture checks against poppler.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/ImageCompare.h"
#include "support/ScratchFolder.h"

namespace pdfpeer {

inline bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }
inline bool Succeeds(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

inline void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A PDF file of the objects (object i + 1 is objects[i]; 1 is the catalog), with its table.
inline std::string BuildPdf(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.5\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

inline std::string StreamObject(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A one-page file of 200 x 150 points with the content and resources.
inline std::string OnePage(const std::string& content, const std::string& resources, const std::vector<std::string>& extra = {},
                    const std::string& pageEntries = "") {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] " + pageEntries + " /Resources " + resources +
          " /Contents 4 0 R >>",
      StreamObject("", content)};
  objects.insert(objects.end(), extra.begin(), extra.end());
  return BuildPdf(objects);
}

// Skipped without pdftoppm.
class PdfRenderPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed (scripts/install-deps.sh installs it)";
  }
  std::string At(const std::string& leaf) { return folder_.Native(leaf); }
  // The PSNR of our picture of the file against pdftoppm's, at the resolution; ours is drawn in
  // the working folder given (the engine's relative folders are found there), else in the test's.
  double Agreement(const std::string& pdf, int dpi, const std::string& workingFolder = "") {
    const std::string ours = At("ours.png"), theirs = At("theirs");
    const std::string in = workingFolder.empty() ? "" : "cd '" + workingFolder + "' && ";
    EXPECT_TRUE(Succeeds(in + OXU_PDFRENDER + " '" + pdf + "' --dpi " + std::to_string(dpi) + " -o '" + ours + "'"))
        << pdf;
    EXPECT_TRUE(Succeeds("pdftoppm -cropbox -r " + std::to_string(dpi) + " -png -singlefile '" + pdf + "' '" + theirs + "'")) << pdf;
    return testsupport::PsnrOfFiles(ours, theirs + ".png");
  }
  void ExpectAgreement(const std::string& pdf, double least, const std::string& name, const std::string& workingFolder = "") {
    for (int dpi : {72, 150}) EXPECT_GE(Agreement(pdf, dpi, workingFolder), least) << name << " at " << dpi << " dpi";
  }

  testsupport::ScratchFolder folder_;
};

}  // namespace pdfpeer
