// Documents opened from secure containers: the unredacted view behind its redaction password
// (the open helper's notice, the redacted view, the original), and the banners a container
// carries reaching the document and the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "export/XDL2CSFManager.h"
#include "foundation/WarningList.h"
#include "hosts/render/PageRendering.h"
#include "hosts/render/RenderSource.h"
#include "raster/RasterMemory.h"
#include "render/ZODIsoBanners.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

constexpr char16_t kPassword[] = u"Open-Fixture-1";
// Kept different from the open password, so that supplying one can never count as supplying the
// other.
constexpr char16_t kRedactionPassword[] = u"Redact-Fixture-2";

std::u16string Fixture(const char* file) {
  // `OXU_FIXTURES` is set by the build and names the fixture folder. The path is widened byte by
  // byte and therefore has to be ASCII.
  const std::string path = std::string(OXU_FIXTURES) + "/export/redaction/" + file;
  return std::u16string(path.begin(), path.end());
}

// The fixture's redacted package sealed with its original as the unredacted view.
std::u16string SealRedactionFixture(const testsupport::ScratchFolder& folder, CSFBannerText banners = {},
                                    const char16_t* topLeftBanner = nullptr) {
  CXDL2CSFManager writer;
  // Fewer rounds keep the key derivation quick in tests that open the same container several
  // times.
  writer.SetPbkdf2Iterations(1000);
  auto record = writer.CreateSecurityRecord(4);
  record->SetPassword(kPassword);
  record->SetRedactionPassword(kRedactionPassword);
  // The opener in these tests is given no clock of its own, so the date has to lie far ahead. It
  // is also above 2147483647, the largest signed 32-bit number, so the later comparison fails if
  // the seconds are squeezed into that type.
  record->SetExpirationTime(4102444800);  // 2100-01-01
  // This banner travels in the security record, apart from the XML in `banners`. Slot 0 is the one
  // read back later as the top left line.
  if (topLeftBanner != nullptr) record->SetBannerText(0, CSCFString(topLeftBanner));
  const std::u16string csf = folder.Wide("invoice.csf");
  const std::u16string original = Fixture("original/Index.xdl");
  // The path of the original is the last argument; the redacted index remains the main document. A
  // failure is recorded and the path still returned, so the caller's open then fails too.
  EXPECT_TRUE(writer.WritePackage(record, &banners, Fixture("redacted/Index.xdl").c_str(), csf.c_str(), false,
                                  nullptr, nullptr, original.c_str()));
  return csf;
}

std::u16string PageText(ZODDocument& document) {
  DLString text;
  document.GetPageText(text, 0);
  return std::u16string(text.GetData(), text.GetLength());
}

TEST(DocumentSecurity, TheUnredactedViewNeedsItsPasswordAndTheRedactedViewHoldsNoneOfTheWords) {
  testsupport::ScratchFolder folder;
  const std::u16string csf = SealRedactionFixture(folder);
  ZODElaborateDocument document;
  ZODOpenHelper& opener = document.GetOpenHelper();
  opener.SetKind(u"csf");
  opener.SetFile(csf.c_str());
  opener.SetPassword(kPassword);
  // The notice comes once; opening again without a new password shows the redacted view.
  EXPECT_EQ(opener.Open(), kOpenUnredactedNeedsPassword);
  ASSERT_EQ(opener.Open(), kOpenDone);
  EXPECT_FALSE(document.IsUnredactedView());
  // These words stand in the original, as the last check of this test shows, so finding them here
  // would mean that the redacted view gives them away.
  EXPECT_EQ(PageText(document).find(u"Jane Roe"), std::u16string::npos);
  EXPECT_EQ(PageText(document).find(u"4417"), std::u16string::npos);
  DLString loaded;
  // The text is also read from the loaded page itself, so the words cannot be missing from one
  // route and present in the other.
  document.GetPage(0)->GetText(loaded);
  EXPECT_EQ(std::u16string(loaded.GetData(), loaded.GetLength()), PageText(document));
  EXPECT_TRUE(document.IsSecure());
  EXPECT_TRUE(document.IsSecurityCleared());
  EXPECT_EQ(document.GetExpiryTime(), 4102444800);

  // Each newly handed wrong password gets the notice again.
  opener.SetPassword(kPassword);
  // This differs from the right password only in its capital letter, so passwords have to be
  // compared with case.
  opener.SetRedactionPassword(u"redact-fixture-2");
  EXPECT_EQ(opener.Open(), kOpenUnredactedNeedsPassword);
  ASSERT_EQ(opener.Open(), kOpenDone);
  EXPECT_FALSE(document.IsUnredactedView());

  opener.SetPassword(kPassword);
  opener.SetRedactionPassword(kRedactionPassword);
  // With the right password there is no notice, and the first call opens the document.
  ASSERT_EQ(opener.Open(), kOpenDone);
  EXPECT_TRUE(document.IsUnredactedView());
  EXPECT_EQ(PageText(document), u"Invoice for Jane Roe\nAccount 4417 is closed\n");
}

TEST(DocumentSecurity, ARedactionPasswordIsNeverDroppedNorAnOriginalSealedWithoutOne) {
  testsupport::ScratchFolder folder;
  const std::u16string csf = folder.Wide("refused.csf");
  GetWarningList().Clear();
  CXDL2CSFManager writer;
  auto record = writer.CreateSecurityRecord(4);
  record->SetRedactionPassword(kRedactionPassword);
  // Here a redaction password is set but no original is passed. The second writer below gets the
  // reverse, an original with no redaction password in its record. Both must be refused.
  EXPECT_FALSE(writer.WritePackage(record, nullptr, Fixture("redacted/Index.xdl").c_str(), csf.c_str(), false,
                                   nullptr, nullptr));
  CXDL2CSFManager plain;
  const std::u16string original = Fixture("original/Index.xdl");
  const std::u16string open = folder.Wide("open.csf");
  EXPECT_FALSE(plain.WritePackage(plain.CreateSecurityRecord(4), nullptr, Fixture("redacted/Index.xdl").c_str(),
                                  open.c_str(), false, nullptr, nullptr, original.c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("refused.csf")));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("open.csf")));
  const auto warnings = GetWarningList().TakeEntries();
  // Each refusal leaves one warning. The count is asserted first because the entries are then read
  // by position.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].kind, 15);
  EXPECT_EQ(warnings[0].message.Find(u"Failed to Create CSF file: "), 0);
}

// Pixels darker than light grey in the rectangle [left, right) x [top, bottom) of a raster.
int InkIn(const CColorRasterImageDC& raster, int left, int top, int right, int bottom) {
  // Rows may be padded at the end, so the step from one row to the next is not simply three bytes
  // times the width.
  const int64_t stride = RasterRowStride(raster.GetWidth(), 24);
  int ink = 0;
  for (int y = top; y < bottom; ++y) {
    // The bottom row comes first in memory. In a raster 100 rows high, the top line, `y` of 0, is
    // found at row 99.
    const uint8_t* row = raster.GetBits() + (raster.GetHeight() - 1 - y) * stride;
    // The three channels are added and the result of the comparison counts as 0 or 1. White gives
    // 765 and is not ink, a grey of 200 gives exactly 600 and is not either, and a grey of 199
    // gives 597 and is.
    for (int x = left; x < right; ++x) ink += row[3 * x] + row[3 * x + 1] + row[3 * x + 2] < 600;
  }
  return ink;
}

TEST(DocumentSecurity, AContainersBannersReachTheDocumentAndTheDrawing) {
  testsupport::ScratchFolder folder;
  const std::u16string csf = SealRedactionFixture(
      folder, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><IsoBanners><BottomCenter>FROM SETTINGS</BottomCenter>"
              "</IsoBanners>",
      u"TOP SECRET");
  RenderSource source;
  std::string error;
  ASSERT_TRUE(OpenRenderSource(csf.c_str(), 1, source, error, {kPassword})) << error;
  // The pointer is borrowed from `source`, which stays in scope for as long as the banners are
  // used.
  const ZODIsoBanners* banners = source.GetBanners();
  ASSERT_NE(banners, nullptr);
  // The two texts come from different places: the top left one from the security record, the
  // bottom centre one from the settings XML. Both have to arrive in the same banner object.
  const BannerLine& top = banners->publishSet.GetLine(kBannerTopLeft);
  EXPECT_EQ(top.text.Compare(u"TOP SECRET"), 0);
  EXPECT_FALSE(top.editable);
  EXPECT_EQ(banners->printSet.GetLine(kBannerBottomCenter).text.Compare(u"FROM SETTINGS"), 0);

  PageRenderSize size;
  CColorRasterImageDC plain;
  CColorRasterImageDC marked;
  // The page is drawn twice from the same source, and the banner set is the only thing that
  // differs.
  ASSERT_TRUE(RenderPageToRaster(*source.GetPage(), size, plain));
  ASSERT_TRUE(RenderPageToRaster(*source.GetPage(), size, marked, nullptr, nullptr, false, &banners->publishSet));
  const int width = plain.GetWidth();
  const int height = plain.GetHeight();
  // The corner must be empty without banners; otherwise the ink counted in the marked raster could
  // belong to the page itself.
  EXPECT_EQ(InkIn(plain, 0, 0, width / 3, 60), 0);
  EXPECT_GT(InkIn(marked, 0, 0, width / 3, 60), 20) << "the record's banner, top left";
  EXPECT_GT(InkIn(marked, width / 3, height - 60, 2 * width / 3, height), 20) << "the settings' banner, bottom centre";
}

}  // namespace
}  // namespace OXU
