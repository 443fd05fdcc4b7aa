/*
 * Checks the banner settings from single values up to complete sets: colour texts, limits on
 * opacity and height, the XML form and the merge of document and settings. Most tests build XML in
 * memory, read it into a set and look at the result. The flags given to ReadXml matter throughout:
 * they decide whether present values are overwritten, whether texts may stay editable and whether
 * image file names are followed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"
#include "raster/ColorRasterImage.h"
#include "render/BannerColor.h"
#include "render/ZODIsoBanners.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

using testsupport::ScratchFolder;

// A parse error fails the test but still returns a tree, which the caller owns.
std::unique_ptr<CXMLTree> ParseXml(const char16_t* text) {
  auto tree = std::make_unique<CXMLTree>();
  EXPECT_TRUE(tree->ReadString(DLString(text)));
  return tree;
}

DLString Wide(const std::string& path) { return DLString(path.c_str()); }

TEST(BannerColor, FormsOfTheColourText) {
  const struct {
    const char16_t* text;
    DLColor expected;
  } cases[] = {
      {u"#FF8000", DLColor(255, 128, 0)}, {u"0,0,64", DLColor(0, 0, 64)},   {u"Green", DLColor(0, 255, 0)},
      {u"GREEN", DLColor(0, 255, 0)},     {u"purple", DLColor(0, 0, 0)},    {u"0x10,300,", DLColor(16, 44, 0)},
  };
  for (const auto& c : cases) {
    // Names ignore case, and an unknown one gives black. Numbers may be hexadecimal, keep only
    // their low byte (300 - 256 = 44) and count as 0 when missing.
    const DLColor color = ParseBannerColor(c.text);
    EXPECT_EQ(color.red, c.expected.red) << DLString(c.text).ToMultiByte();
    EXPECT_EQ(color.green, c.expected.green) << DLString(c.text).ToMultiByte();
    EXPECT_EQ(color.blue, c.expected.blue) << DLString(c.text).ToMultiByte();
  }
}

TEST(BannerSet, OpacityIsKeptWithinTheRange) {
  ZODBannerSet set;
  // The range is 0.2 to 1. NaN fails every comparison, so it needs its own path to end at 1.
  const std::pair<float, float> cases[] = {{0.19f, 0.2f}, {1.0f, 1.0f}, {0.6f, 0.6f}, {1.5f, 1.0f}, {NAN, 1.0f}};
  for (const auto& [given, stored] : cases) {
    set.SetWatermarkOpacity(given);
    EXPECT_FLOAT_EQ(set.GetWatermarkOpacity(), stored) << given;
  }
  EXPECT_TRUE(set.changed);
}

// The height element read into a set: inches below 1, points above, limited to 4..72 points.
TEST(BannerSet, HeightValuesAreLimited) {
  const struct {
    const char16_t* value;
    // 0.25 is taken as inches. 2 means points and is raised to 4 / 72 inch, 100 is lowered to 72 /
    // 72 = 1, and text without a number ends at the lower limit.
    float inches;
  } cases[] = {{u"0.25", 0.25f}, {u"2", 4.0f / 72.0f}, {u"100", 1.0f}, {u"abc", 4.0f / 72.0f}};
  for (const auto& c : cases) {
    ZODBannerSet set;
    CXMLElement root;
    root.SetName(u"PrintBanners");
    root.AddChildWithAttribute(u"IsoBannerFontHeight", u"string", c.value);
    set.ReadXml(root, true, true);
    EXPECT_NEAR(set.fontHeight, c.inches, 1e-6) << DLString(c.value).ToMultiByte();
  }
  ZODBannerSet untouched;
  CXMLElement empty;
  empty.AddChildWithAttribute(u"IsoBannerFontHeight", u"string", u"");
  untouched.ReadXml(empty, true, true);
  EXPECT_FLOAT_EQ(untouched.fontHeight, 0.166666f);
}

TEST(BannerSet, OpacityIsReadOverTheDefaultOnlyUnlessOverwriting) {
  CXMLElement root;
  // Below the range, so it is stored as 0.2.
  root.AddChildWithAttribute(u"WaterMarkOpacity", u"string", u"0.1");
  ZODBannerSet set;
  set.ReadXml(root, false, true);
  EXPECT_FLOAT_EQ(set.GetWatermarkOpacity(), 0.2f);
  CXMLElement second;
  second.AddChildWithAttribute(u"WaterMarkOpacity", u"string", u"0.7");
  set.ReadXml(second, false, true);
  // The stored 0.2 is no longer the default, so 0.7 is ignored until the second argument allows
  // overwriting.
  EXPECT_FLOAT_EQ(set.GetWatermarkOpacity(), 0.2f);
  set.ReadXml(second, true, true);
  EXPECT_FLOAT_EQ(set.GetWatermarkOpacity(), 0.7f);
}

// Writes a full configuration to a file, checks its text and reads it into a fresh object. Text
// with tags must go into a CDATA section, while a plain text with a lone < is escaped in an
// attribute.
TEST(IsoBanners, RoundTripThroughXmlTextKeepsTagsInCData) {
  ScratchFolder folder;
  ZODIsoBanners banners;
  banners.fontName = u"Courier New";
  banners.screenBanner.text = u"Screen %User";
  banners.printSet.SetText(u"<b>Confidential</b> copy", kBannerTopCenter, false);
  banners.printSet.SetText(u"a < b", kBannerBottomLeft, true);
  // Leading and trailing blanks must survive the trip.
  banners.printSet.SetText(u"  spaced  ", kBannerRightTop, true);
  banners.publishSet.GetWatermark().text = u"DRAFT";
  banners.publishSet.SetWatermarkOpacity(0.3f);
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(4, 3));
  image.Fill(RGB(200, 10, 10));
  banners.printSet.SetWatermarkImage(&image);

  CXMLTree root;
  banners.WriteXml(root);
  const std::string path = folder.Native("banners.xml");
  System::FileIOStandard io;
  ASSERT_TRUE(root.WriteFile(Wide(path).GetData(), CXMLFileAccess{&io, false, true}));
  const std::string text = testsupport::ReadBytes(path);
  EXPECT_NE(text.find("<![CDATA[<b>Confidential</b> copy]]>"), std::string::npos);
  EXPECT_NE(text.find("string=\"a &lt; b\""), std::string::npos);
  // The image is stored inside the XML, with its size in bytes beside it.
  EXPECT_NE(text.find("bytesize="), std::string::npos);
  // An outside parser must accept the file too, so this test needs xmllint on the path.
  EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);

  CXMLTree reread;
  ASSERT_TRUE(reread.ReadFile(Wide(path).GetData(), CXMLFileAccess{&io, false, true}));
  // A new object, so the values checked below can come only from the file or from defaults.
  ZODIsoBanners copy;
  copy.ReadXml(reread, true, true);
  EXPECT_EQ(copy.fontName.Compare(u"Courier New"), 0);
  EXPECT_EQ(copy.screenBanner.text.Compare(u"Screen %User"), 0);
  EXPECT_EQ(copy.printSet.GetLine(kBannerTopCenter).text.Compare(u"<b>Confidential</b> copy"), 0);
  EXPECT_FALSE(copy.printSet.GetLine(kBannerTopCenter).editable);
  EXPECT_EQ(copy.printSet.GetLine(kBannerBottomLeft).text.Compare(u"a < b"), 0);
  EXPECT_TRUE(copy.printSet.GetLine(kBannerBottomLeft).editable);
  EXPECT_EQ(copy.printSet.GetLine(kBannerRightTop).text.Compare(u"  spaced  "), 0);
  EXPECT_EQ(copy.publishSet.GetWatermark().text.Compare(u"DRAFT"), 0);
  EXPECT_FLOAT_EQ(copy.publishSet.GetWatermarkOpacity(), 0.3f);
  ASSERT_TRUE(copy.printSet.HasUsableImage());
  EXPECT_EQ(copy.printSet.GetWatermarkImage()->GetWidth(), 4);
  EXPECT_EQ(copy.printSet.GetWatermarkImage()->GetHeight(), 3);
}

// Without PrintBanners or PublishBanners elements, the values directly under the root go to both
// sets. The false third argument marks the source as a document, which overrides the
// editable="true" in its text.
TEST(IsoBanners, FlatElementFillsBothSetsAndDocumentTextsAreMandatory) {
  const auto root = ParseXml(
      u"<IsoBanners><IsoBannerFont string=\"Times New Roman\"/><IsoBannerColor string=\"255,0,0\"/>"
      u"<WaterMark string=\"SECRET\" editable=\"true\"/><TopLeft string=\"Left\" editable=\"true\"/></IsoBanners>");
  ZODIsoBanners banners;
  banners.ReadXml(*root, true, false);
  for (const ZODBannerSet* set : {&banners.printSet, &banners.publishSet}) {
    EXPECT_EQ(set->GetWatermark().text.Compare(u"SECRET"), 0);
    EXPECT_FALSE(set->GetWatermark().editable);
    EXPECT_EQ(set->GetLine(kBannerTopLeft).text.Compare(u"Left"), 0);
    EXPECT_FALSE(set->GetLine(kBannerTopLeft).editable);
    EXPECT_EQ(set->fontName.Compare(u"Times New Roman"), 0);
    EXPECT_EQ(set->color.red, 255);
  }
  // Clearing editable texts keeps what the document made mandatory.
  banners.ClearEditableTexts();
  // Were the text still editable, the call above would have removed it.
  EXPECT_EQ(banners.printSet.GetLine(kBannerTopLeft).text.Compare(u"Left"), 0);
}

// A document's image may not name a local file; the viewer's own settings may.
TEST(IsoBanners, ImageFileNamesAreFollowedOnlyFromSettings) {
  ScratchFolder folder;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(5, 5));
  const std::string png = folder.Native("mark.png");
  // The file really exists, so the first read below finds no image because the name is refused,
  // not because the file is absent.
  ASSERT_TRUE(image.SavePngFile(Wide(png).GetData(), false));
  DLString xml(u"<IsoBanners><PrintBanners><WaterMarkImage isFilename=\"true\" string=\"");
  xml += DLString(png.c_str());
  xml += u"\"/></PrintBanners></IsoBanners>";
  const auto root = ParseXml(xml.GetData());
  ZODIsoBanners fromDocument;
  // The fourth argument is left at its default here; the second read passes true for it and gets
  // the image from the same tree.
  fromDocument.ReadXml(*root, true, false);
  EXPECT_FALSE(fromDocument.printSet.HasUsableImage());
  ZODIsoBanners fromSettings;
  fromSettings.ReadXml(*root, true, true, true);
  EXPECT_TRUE(fromSettings.printSet.HasUsableImage());
}

// The size attribute claims two billion bytes while the text has twelve characters. The claim must
// not be believed, and the set ends up without a usable image.
TEST(IsoBanners, ClaimedImageSizeBeyondTheTextIsNotAllocated) {
  const auto root = ParseXml(
      u"<IsoBanners><PrintBanners><WaterMarkImage bytesize=\"2000000000\" string=\"iVBORw0KGgo=\"/>"
      u"</PrintBanners></IsoBanners>");
  ZODIsoBanners banners;
  banners.ReadXml(*root, true, true);
  EXPECT_FALSE(banners.printSet.HasUsableImage());
}

// Covers each pairing of a line: two mandatory texts are joined with the document's first, of two
// editable ones the document's wins, and a text given by one side only is taken as it is.
TEST(IsoBanners, MergeJoinsMandatoryTextsAndPrefersTheDocumentsEditableOne) {
  ZODIsoBanners document;
  ZODIsoBanners settings;
  document.printSet.SetText(u"Doc", kBannerTopLeft, false);
  settings.printSet.SetText(u"Settings", kBannerTopLeft, false);
  document.printSet.SetText(u"Doc editable", kBannerTopRight, true);
  settings.printSet.SetText(u"Settings editable", kBannerTopRight, true);
  settings.printSet.SetText(u"Only settings", kBannerBottomLeft, true);
  document.screenBanner.text = u"Doc screen";
  document.fontName = u"Courier New";
  ZODIsoBanners target;
  target.Merge(&document, &settings, nullptr);
  EXPECT_EQ(target.printSet.GetLine(kBannerTopLeft).text.Compare(u"Doc | Settings"), 0);
  EXPECT_FALSE(target.printSet.GetLine(kBannerTopLeft).editable);
  EXPECT_EQ(target.printSet.GetLine(kBannerTopRight).text.Compare(u"Doc editable"), 0);
  EXPECT_EQ(target.printSet.GetLine(kBannerBottomLeft).text.Compare(u"Only settings"), 0);
  // The settings leave screen text and font alone, so the document's values come through.
  EXPECT_EQ(target.screenBanner.text.Compare(u"Doc screen"), 0);
  EXPECT_EQ(target.fontName.Compare(u"Courier New"), 0);
  // After the merge both sources read as unchanged, and the target carries the mark.
  EXPECT_FALSE(document.printSet.changed);
  EXPECT_FALSE(settings.changed);
  EXPECT_TRUE(target.changed);
}

}  // namespace
}  // namespace OXU
