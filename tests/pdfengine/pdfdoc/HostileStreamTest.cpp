// Streams and images of hostile files: a /Filter list past the chain bound is refused before any
// filter is made, an image of more pixels than the page budget before its data is decoded, and
// an image whose JBIG2 data is refused leaves nothing behind (the fixture counts the memory).
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "PdfFiles.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/jbig2/Jbig2Writer.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

class HostileStreamTest : public testsupport::EngineFixture {
 protected:
  // Opens object 3 of a file holding the stream (its entries and data) as an image, or reads
  // it through its filters: "" when that works, else the error as "Name: message".
  std::string ErrorOf(const std::string& entries, const std::string& data, bool asImage) {
    pdftest::PdfFile file;
    pdftest::AddPages(file, "<< /Type /Pages /Kids [] /Count 0 >>");
    file.objects[3] = pdftest::StreamBody(entries, data);
    PdfDoc* doc = pdftest::OpenBytes(folder_, file.Build());
    if (!doc) return "no document";
    std::string error;
    try {
      PdfStream* stream = doc->Get(3)->AsStream();
      if (asImage) {
        gco_Release(PdfImage::New(stream));
      } else {
        FFs* decoded = stream->OpenRead();
        char chunk[256];
        while (decoded->Read(chunk, sizeof chunk) > 0) {
        }
        decoded->Release();
      }
    } catch (const EngineException& e) {
      error = std::string(e.Name()) + ": " + (e.Message() ? e.Message() : "");
    }
    doc->Release();
    return error;
  }

 private:
  testsupport::ScratchFolder folder_;
};

std::string Repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

TEST_F(HostileStreamTest, FilterChainsAreBoundedInLength) {
  EXPECT_EQ(ErrorOf("/Filter [" + Repeated("/AHx ", 300000) + "]", "", false),
            "LimitCheck: a chain of 300000 filters, more than 32");
  EXPECT_EQ(ErrorOf("/Filter [" + Repeated("/AHx ", 32) + "]", "", false), "");
  EXPECT_EQ(ErrorOf("/Filter [" + Repeated("/AHx ", 33) + "]", "", false),
            "LimitCheck: a chain of 33 filters, more than 32");
}

TEST_F(HostileStreamTest, ImagesPastThePageBudgetAreRefusedBeforeDecoding) {
  // 16 MB of zeros in 16 KB: rows of the 65536 x 65536 image, which is never inflated.
  std::string zeros(16 << 20, '\0');
  uLongf size = compressBound(zeros.size());
  std::string bomb(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(bomb.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()),
                     zeros.size()),
            Z_OK);
  bomb.resize(size);
  const std::string gray = "/Subtype /Image /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode";
  EXPECT_EQ(ErrorOf(gray + " /Width 65536 /Height 65536", bomb, true),
            "LimitCheck: image of 65536 x 65536 pixels, more than the page budget of 100000000");
  rt_Options::SetInt("PageMaxRasterPixels", 16);
  EXPECT_EQ(ErrorOf(gray + " /Width 4 /Height 4", bomb, true), "");
  EXPECT_EQ(ErrorOf(gray + " /Width 4 /Height 5", bomb, true),
            "LimitCheck: image of 4 x 5 pixels, more than the page budget of 16");
}

TEST_F(HostileStreamTest, RefusedJbig2DataLeavesNothingOfTheImage) {
  // A dictionary segment without data, under an indexed colour space the image has made.
  const std::string image =
      "/Subtype /Image /Width 8 /Height 8 /BitsPerComponent 1 /ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>] "
      "/Filter /JBIG2Decode";
  // Data that cannot be opened gives no image (after a warning), and leaves nothing behind.
  const std::string empty = jbig2test::Segment(1, 0, "");
  const std::string huge = jbig2test::Segment(1, 0, jbig2test::UncodedSymbolDictionary(65536, 2048));
  EXPECT_EQ(ErrorOf(image, empty, true), "");
  EXPECT_EQ(ErrorOf(image, huge, true), "");
  EXPECT_EQ(ErrorOf(image, empty, false), "EOFError: JBig2 data ended early");
  EXPECT_EQ(ErrorOf(image, huge, false), "RangeCheck: JBig2 Data Range Error");
}

}  // namespace
