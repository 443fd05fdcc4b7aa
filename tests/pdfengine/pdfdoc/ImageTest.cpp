// Images as the interpreter reads them: XObjects with their decode arrays and masks, inline images
// with the abbreviated keys and their data up to the "EI" that really ends them, JPEG 2000
// images that leave their colour to the codestream, and data shorter than the image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/imaging.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

class ImageTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  // Object 3 of a file, an image stream of the entries and data, read as an image.
  PdfImage* XObject(const std::string& entries, const std::string& data, std::map<int, std::string> extra = {}) {
    pdftest::PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
    f.objects[3] = pdftest::StreamBody("/Type /XObject /Subtype /Image " + entries, data);
    for (const auto& [n, body] : extra) f.objects[n] = body;
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    return PdfImage::New(doc_->Get(3)->AsStream());
  }
  std::string Raised(const std::string& entries, const std::string& data) {
    return EngineFixture::Raised([&] { gco_Release(XObject(entries, data)); });
  }
  // The inline image after "BI" in the content, and the token that follows its "EI".
  PdfImage* Inline(const std::string& content, std::string* next) {
    if (!doc_) {
      pdftest::PdfFile f;
      pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
      doc_ = pdftest::OpenBytes(folder_, f.Build());
    }
    FFsBuf* in = FFsBuf::New(content.data(), static_cast<int32_t>(content.size()));
    PdfImage* image = nullptr;
    try {
      image = PdfImage::NewInline(doc_, nullptr, in);
    } catch (...) {
      in->Release();
      throw;
    }
    int32_t integer;
    double real;
    char text[kPdfTokenBuffer] = {};
    PdfLex_NextToken(in, &integer, &real, text);
    *next = text;
    in->Release();
    return image;
  }
  static std::string Rows(ImageSource* image) {
    const ImageInfo* info = image->GetInfo();
    std::string out(static_cast<size_t>(IMAGE_DATABYTES_PERROW(info) * info->Height), '\0');
    const int32_t rows = image->ReadRows(reinterpret_cast<uint8_t*>(out.data()), info->Height);
    out.resize(static_cast<size_t>(IMAGE_DATABYTES_PERROW(info) * rows));
    return out;
  }

  PdfDoc* doc_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(ImageTest, InlineImagesTakeTheShortKeysAndEndAtTheirEI) {
  std::string next;
  // Abbreviations and the long keys read the same image.
  for (const std::string& dict : {std::string("/W 3 /H 1 /BPC 8 /CS /G /D [1 0]"),
                                  std::string("/Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray /Decode [1 0]")}) {
    PdfImage* image = Inline(dict + " ID EIx EI Q", &next);
    ASSERT_NE(image, nullptr) << dict;
    EXPECT_EQ(image->Info.Width, 3);
    EXPECT_EQ(image->Info.NComponents, 1);
    EXPECT_EQ(image->Info.DecodeCount, 1);
    EXPECT_EQ(Rows(image), "EIx");
    EXPECT_EQ(next, "Q");
    image->Release();
  }
  // Filtered data is read up to an EI that white space follows: "EIx" inside the run does not end it.
  PdfImage* filtered = Inline("/W 3 /H 1 /BPC 8 /CS /G /F /RL ID \x02" "EIx\x80 EI\nQ", &next);
  ASSERT_NE(filtered, nullptr);
  EXPECT_EQ(Rows(filtered), "EIx");
  EXPECT_EQ(next, "Q");
  filtered->Release();
  // A stencil in the short form.
  PdfImage* mask = Inline("/W 8 /H 1 /IM true ID \xF0 EI Q", &next);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Info.MaskKind, kImageStencil);
  EXPECT_EQ(mask->Info.BitsPerComponent, 1);
  mask->Release();
  EXPECT_EQ(EngineFixture::Raised([&] { gco_Release(Inline("/W 3 /H 1 /BPC 8 /CS /G /F /AHx ID 414243>", &next)); }),
            "IOError");
}

TEST_F(ImageTest, DecodeArraysAndColourKeys) {
  PdfImage* rgb = XObject("/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Decode [0 1 0 1 0 1]", "abc");
  EXPECT_EQ(rgb->Info.DecodeCount, 0);
  rgb->Release();
  PdfImage* gray = XObject("/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray /Decode [1 0]", "a");
  EXPECT_EQ(gray->Info.DecodeCount, 1);
  EXPECT_EQ(gray->Info.Decode[0][0], 1);
  gray->Release();
  EXPECT_EQ(Raised("/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Decode [1 0]", "abc"), "SyntaxError");
  PdfImage* shortKey = XObject("/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [0 10]", "abc");
  EXPECT_EQ(shortKey->Info.MaskKind, kImageNotMasked);
  shortKey->Release();
  PdfImage* key = XObject("/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [0 10 0 10 0 10]", "abc");
  EXPECT_EQ(key->Info.MaskKind, kImageColorKey);
  key->Release();
}

TEST_F(ImageTest, OneBitSoftMaskIsAStencilWithDecodeOneZero) {
  PdfImage* image = XObject("/Width 8 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray /SMask 4 0 R", "abcdefgh",
                            {{4, pdftest::StreamBody("/Type /XObject /Subtype /Image /Width 8 /Height 1 /BitsPerComponent 1 "
                                                     "/ColorSpace /DeviceGray", "\xF0")}});
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Info.MaskKind, kImageMaskImage);
  const ImageInfo& mask = image->Info.Mask->Info;
  EXPECT_EQ(mask.DecodeCount, 1);
  EXPECT_EQ(mask.Decode[0][0], 1);
  EXPECT_EQ(mask.Decode[0][1], 0);
  image->Release();
}

TEST_F(ImageTest, JpegTwoThousandWithoutColourSpaceIsRgbOfEightBits) {
  if (testsupport::CommandOutput("command -v opj_compress").empty() || testsupport::CommandOutput("command -v convert").empty())
    GTEST_SKIP() << "opj_compress or convert is missing";
  const std::string ppm = folder_.Native("g.ppm"), jp2 = folder_.Native("g.jp2");
  ASSERT_EQ(std::system(("convert -size 48x32 -depth 8 gradient:red-blue '" + ppm + "' && opj_compress -i '" + ppm + "' -o '" +
                         jp2 + "' >/dev/null 2>&1").c_str()),
            0);
  std::ifstream in(jp2, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PdfImage* image = XObject("/Width 48 /Height 32 /Filter /JPXDecode", data);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Info.NComponents, 3);
  EXPECT_EQ(image->Info.BitsPerComponent, 8);
  ASSERT_NE(image->Info.ColorSpace, nullptr);
  EXPECT_EQ(image->Info.ColorSpace->NComponents(), 3);
  EXPECT_EQ(Rows(image).size(), 48u * 32 * 3);
  image->Release();
}

TEST_F(ImageTest, DataShorterThanTheImageGivesFewerRows) {
  PdfImage* image = XObject("/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray", "abcdefgh");
  EXPECT_EQ(Rows(image), "abcdefgh");
  image->Release();
}

}  // namespace
}  // namespace pdfengine
