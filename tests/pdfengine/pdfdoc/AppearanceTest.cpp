// Annotation appearances: the normal appearance of a state dictionary, highlights and link
// borders in /C's colour operators, form fields redrawn when the form asks for new appearances
// (only those /Fields reaches; check boxes with a real appearance keep it), free text without
// one, fitted font sizes, line breaks and baselines, and a /Q outside 0 to 2 laid out left.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/pdfdoc/PdfFiles.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

std::string Data(PdfStream* stream) {
  int32_t length = 0;
  uint8_t* data = FFS_ReadAll(stream->OpenRead(), &length);
  std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(length));
  rt_free(data);
  return text;
}

class AppearanceTest : public testsupport::EngineFixture {
 protected:
  // A one-page file whose page lists the annotations (objects from 10 on); the catalog gets the
  // extra entries given.
  void Open(const std::vector<std::string>& annots, const std::string& catalogExtra = "",
            const std::map<int, std::string>& more = {}) {
    pdftest::PdfFile f;
    f.objects[1] = "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>";
    f.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 300] >>";
    std::string refs;
    for (size_t i = 0; i < annots.size(); ++i) {
      f.objects[10 + static_cast<int>(i)] = annots[i];
      refs += std::to_string(10 + i) + " 0 R ";
    }
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /Annots [" + refs + "] >>";
    for (const auto& [number, body] : more) f.objects[number] = body;
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    ASSERT_NE(doc_, nullptr);
    list_ = PdfAnnots::New(doc_->GetPage(0));
    ASSERT_NE(list_, nullptr);
  }
  // The generated appearance's content of annotation i, "(none)" without one.
  std::string Generated(int32_t i) {
    PdfAnnot* annot = list_->Get(i);
    PdfStream* made = annot ? PdfAnnot_GenerateAppearance(annot) : nullptr;
    if (!made) return "(none)";
    const std::string text = Data(made);
    made->Release();
    return text;
  }
  void TearDown() override {
    gco_Release(doc_);
    EngineFixture::TearDown();
  }
  testsupport::ScratchFolder folder_;
  PdfDoc* doc_ = nullptr;
  PdfAnnots* list_ = nullptr;
};

TEST_F(AppearanceTest, NormalAppearanceFollowsTheState) {
  Open({"<< /Subtype /Widget /Rect [0 0 10 10] /AS /On /AP << /N << /On 20 0 R /Off 21 0 R >> >> >>",
        "<< /Subtype /Widget /Rect [0 0 10 10] /Parent 22 0 R /AP << /N << /Yes 20 0 R /Off 21 0 R >> >> >>",
        "<< /Subtype /Widget /Rect [0 0 10 10] /AS /Gone /AP << /N << /On 20 0 R /Off 21 0 R >> >> >>",
        "<< /Subtype /Square /Rect [0 0 10 10] /AP << /N 20 0 R >> >>"},
       "", {{20, "<< /Length 2 >>\nstream\non\nendstream"}, {21, "<< /Length 3 >>\nstream\noff\nendstream"},
            {22, "<< /V /Yes /Kids [11 0 R] >>"}});
  const char* kExpected[] = {"on", "on", "off", "on"};
  for (int i = 0; i < 4; ++i) {
    PdfStream* normal = PdfAnnot_GetNormalAppearance(list_->Get(i));
    ASSERT_NE(normal, nullptr) << i;
    EXPECT_EQ(Data(normal), kExpected[i]) << i;
    bool generated = true;
    EXPECT_EQ(list_->Get(i)->GetAppearance(&generated), normal);
    EXPECT_FALSE(generated);
  }
}

TEST_F(AppearanceTest, HighlightsAndLinkBorders) {
  rt_Options::SetBool("PdfHighlightUnder", true);
  Open({"<< /Subtype /Highlight /Rect [10 10 110 60] /C [0.1 0.2 0.3 0.4] /QuadPoints [20 50 100 50 20 20 100 20] >>",
        "<< /Subtype /Highlight /Rect [10 10 110 60] >>",
        "<< /Subtype /Link /Rect [100 100 10 10] /Dest [0 /Fit] >>",
        "<< /Subtype /Link /Rect [0 0 50 50] /Border [0 0 3] /C [1] /Dest [0 /Fit] >>",
        "<< /Subtype /Link /Rect [0 0 50 50] /Border [0 0 3 4] /Dest [0 /Fit] >>",
        "<< /Subtype /Link /Rect [0 0 50 50] /BS << /W 0.5 >> /Dest [0 /Fit] >>",
        "<< /Subtype /Link /Rect [0 0 50 50] /BS << /W 2.7 >> /QuadPoints [1 1 60 1 60 20 1 20] /Dest [0 /Fit] >>"});
  EXPECT_EQ(Generated(0), "[] 0 d 2 w 0.1 0.2 0.3 0.4 K 0.1 0.2 0.3 0.4 k "
            "20.000000 20.000000 m 100.000000 20.000000 l 100.000000 50.000000 l 20.000000 50.000000 l h\nS");
  EXPECT_EQ(Generated(1), "(none)");  // an outline highlight needs a colour
  EXPECT_EQ(Generated(2), "[] 0 d 1 w  0 g 11 11 88 88 re S");
  EXPECT_EQ(Generated(3), "[] 0 d 3 w 1 G 1 g 1 1 48 48 re S");
  EXPECT_EQ(Generated(4), "(none)");  // a dash array in /Border's fourth place is not one
  EXPECT_EQ(Generated(5), "(none)");
  // A quad point outside the rectangle: the rectangle is used.
  EXPECT_EQ(Generated(6), "[] 0 d 2 w  0 g 1 1 48 48 re S");
}

TEST_F(AppearanceTest, FormFieldsWhenTheFormAsksForNewAppearances) {
  Open({"<< /Subtype /Widget /FT /Tx /T (name) /V (Ada) /Rect [0 0 100 20] /DA (/Helv 0 Tf 0 g) >>",
        "<< /Subtype /Widget /FT /Tx /V (stray) /Rect [0 0 100 20] /DA (/Helv 0 Tf 0 g) /AP << /N 20 0 R >> >>",
        "<< /Subtype /Widget /Parent 22 0 R /Rect [0 0 20 20] /MK << /CA (4) /BC [0 0 1] /BG [1 1 1] >> "
        "/AP << /N 20 0 R >> >>",
        "<< /Subtype /Widget /Parent 22 0 R /Rect [0 0 20 20] /MK << /CA (4) >> /AP << /N 21 0 R >> >>"},
       "/AcroForm << /NeedAppearances true /Fields [10 0 R 22 0 R] /DR << /Font << /Helv 23 0 R >> >> >>",
       {{20, "<< /Length 4 >>\nstream\nnone\nendstream"},
        {21, "<< /Length 12 >>\nstream\nq 0 0 1 rg Q\nendstream"},
        {22, "<< /FT /Btn /T (check) /V /Yes /DA (/Helv 0 Tf 0 g) /Kids [12 0 R 13 0 R] >>"},
        {23, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}});
  // Size min(2 × 20 / 3, 100 / 1.779) = 13.33 ("Ada" is 1.779 em in Helvetica).
  const std::string text = Generated(0);
  EXPECT_NE(text.find("/Helv 13.33 Tf 0 g\n"), std::string::npos) << text;
  EXPECT_NE(text.find("(Ada)  Tj"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("1 0 0 1 0 0 cm\n/Tx BMC q\n", 0), 0u) << text;
  EXPECT_EQ(Generated(1), "(none)");  // not reached from /Fields: drawn from its own /AP
  const std::string box = Generated(2);  // 4 bytes of appearance: made again from the caption
  EXPECT_NE(box.find("1 1 1 rg 0 0 1 RG 0 j 10 M [] 0 d 0 0 20 20 re f n "), std::string::npos) << box;
  EXPECT_NE(box.find("BT\n-0.373 4.444 Td\n(4)  Tj\n"), std::string::npos) << box;  // centred both ways
  EXPECT_EQ(Generated(3), "q 0 0 1 rg Q");  // a real appearance is kept
}

TEST_F(AppearanceTest, FreeTextLinesAndSizes) {
  Open({"<< /Subtype /FreeText /Rect [0 0 100 20] /DA (/Helv 10 Tf) /DR << /Font << /Helv 20 0 R >> >> "
        "/Border [0 0 0] /Contents (a\\nb\\nc) >>",
        "<< /Subtype /FreeText /Rect [0 0 100 20] /DA (/Helv 0 Tf) /DR << /Font << /Helv 20 0 R >> >> "
        "/Border [0 0 0] /Contents (twenty characters ok) >>",
        "<< /Subtype /FreeText /Rect [0 0 100 20] /DA (/Helv 10 Tf) /Q 7 /Border [0 0 0] /Contents (x) "
        "/DR << /Font << /Helv 20 0 R >> >> >>",
        "<< /Subtype /FreeText /Rect [0 0 100 20] /DA (/Helv 10 Tf) /Q 2 /Border [0 0 1] /Contents (x) "
        "/DR << /Font << /Helv 20 0 R >> >> >>",
        "<< /Subtype /FreeText /Rect [0 0 100 20] /DA (/Helv 10) /Contents (no font size operator) >>",
        "<< /Subtype /FreeText /Rect [0 0 100 20] /DA (/Helv 10 Tf) /Contents (x) /AP << /N 21 0 R >> >>"},
       "", {{20, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
            {21, "<< /Length 4 >>\nstream\nmine\nendstream"}});
  // Baselines 7.5, -4.5 and -16.5: each line after the first 12 lower.
  EXPECT_NE(Generated(0).find("BT\n5 7.5 Td\n(a)  Tj\n0 -12 Td\n(b)  Tj\n0 -12 Td\n(c)  Tj\nET\n"),
            std::string::npos)
      << Generated(0);
  // 100 / 9.17, the Helvetica width of the text in em.
  EXPECT_NE(Generated(1).find("/Helv 10.91 Tf 0 g\n"), std::string::npos) << Generated(1);
  EXPECT_NE(Generated(2).find("BT\n5 7.5 Td\n(x)  Tj\n"), std::string::npos) << Generated(2);  // /Q 7: left
  const std::string right = Generated(3);  // usable 90, right: 90 - 5 - 5
  EXPECT_NE(right.find("0 0 100 20 re 1 1 98 18 re f* n\n"), std::string::npos) << right;
  EXPECT_NE(right.find("BT\n80 7.5 Td\n(x)  Tj\n"), std::string::npos) << right;
  EXPECT_EQ(Generated(4), "(none)");
  EXPECT_EQ(Generated(5), "(none)");
}

}  // namespace
