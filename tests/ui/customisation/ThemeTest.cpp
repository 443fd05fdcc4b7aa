// Theme documents: the regions read, kept, dropped and written, their ordering, and the
// built-in themes stored with the viewer.
#include <gtest/gtest.h>

#include <string>

#include "CustomisationTestSupport.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"
#include "ui/customisation/extensibility/Theme.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

// The theme's name is fixed as "T", so two themes made here can differ only in their regions.
std::u16string ThemeText(const std::string& regions) {
  return Wide("<theme name=\"T\" schema-version=\"7.0.0\" locale=\"en-US\"><regions>" + regions +
              "</regions></theme>");
}

Theme Read(const std::string& regions) {
  Theme theme;
  theme.ReadFromString(ThemeText(regions).c_str());
  return theme;
}

// The theme must hold a region: EXPECT_EQ records a wrong count but does not stop, and begin() is
// dereferenced anyway. The reference points into the theme, so a temporary may be passed only when
// the result is used within the same expression.
const RegionDecl& Only(const Theme& theme) {
  EXPECT_EQ(theme.regions.size(), 1u);
  return *theme.regions.begin();
}

TEST(Theme, DuplicateAndUnknownRegionsKeepTheFirst) {
  const Theme tasks = Read(
      "<region name=\"TaskRegion\" foreground=\"#ff010203\"/>"
      "<region name=\"taskregion\" foreground=\"#ff040506\"/>");
  // Region names are matched without regard to case, so both elements are type 1. The second is
  // dropped whole and its foreground does not replace the first.
  EXPECT_EQ(Only(tasks).type, 1);
  EXPECT_EQ(Only(tasks).foreground.GetValue(), 0xFF010203u);

  Theme undefined = Read(
      "<region name=\"Foo\" foreground=\"#ff111111\"/>"
      "<region name=\"Undefined\" foreground=\"#ff222222\"/>");
  // An unknown name reads as type 0, the same as "Undefined", so the two count as duplicates and
  // the first one's colour stays.
  EXPECT_EQ(Only(undefined).type, 0);
  EXPECT_EQ(Only(undefined).foreground.GetValue(), 0xFF111111u);
  const std::string written = Utf8(undefined.WriteToString());
  // The name is written from the type, so "Foo" comes back as "Undefined". The dark attribute is
  // written even though the input left it out.
  EXPECT_NE(written.find("<region name=\"Undefined\" dark=\"false\" foreground=\"#ff111111\">"), std::string::npos)
      << written;
  // Without a background child the region keeps its OrangeRed fill.
  EXPECT_NE(written.find("<background-fill value=\"#ffff4500\"/>"), std::string::npos) << written;
}

TEST(Theme, ForegroundComesFromTheAttributeOrTheChannels) {
  // One channel is enough: the missing green and blue count as 0 and the alpha as 255, which gives
  // 0xFFFF0000.
  EXPECT_EQ(Only(Read("<region name=\"TaskRegion\" r=\"255\"/>")).foreground.GetValue(), 0xFFFF0000u);
  // A colour text that cannot be read falls back to the default without raising. Only a region
  // with neither the attribute nor a channel is refused, as the next check shows.
  EXPECT_EQ(Only(Read("<region name=\"TaskRegion\" foreground=\"nocolour\"/>")).foreground.GetValue(), kDefaultColor);
  const Raised missing = RaisedBy([] { Read("<region name=\"TaskRegion\"/>"); });
  EXPECT_EQ(missing.message, "Element 'region' is missing required attribute 'foreground'. ");
  EXPECT_EQ(missing.where, "OXU::Extensibility::ColorDecl::Read");
}

TEST(Theme, BackgroundsReadByTheirElementName) {
  // The r attribute satisfies the foreground check, so the error can only come from the child
  // element.
  const Raised foreign = RaisedBy([] { Read("<region name=\"TaskRegion\" r=\"1\"><background/></region>"); });
  EXPECT_EQ(foreign.message,
            "Invalid element 'background' encountered, expecting "
            "'{ background-fill, background-image, background-symbol }'. ");
  EXPECT_EQ(foreign.where, "OXU::Extensibility::RegionDecl::XmlReadChildren");

  // A symbol that is not a number reads as 0 and a negative one is kept. Flags are trimmed and
  // matched without regard to case, so " TRUE " sets stretchX. In the last case the image takes
  // over the kind, while symbol 7 and stretchY remain from the element before it.
  struct Case {
    const char* child;
    int32_t kind;
    int32_t symbol;
    bool stretchX, stretchY;
  } cases[] = {
      {"<background-symbol value=\"abc\"/>", BackgroundDecl::kSymbol, 0, false, false},
      {"<background-symbol value=\"-1\" stretch-x=\" TRUE \"/>", BackgroundDecl::kSymbol, -1, true, false},
      // The last child decides the kind; flags it does not name stay.
      {"<background-symbol value=\"7\" stretch-y=\"true\"/><background-image value=\"a.png\"/>",
       BackgroundDecl::kImage, 7, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    // The theme needs a name of its own here, because the background reference below points into
    // it.
    const Theme theme = Read(std::string("<region name=\"PanelRegion\" r=\"1\">") + c.child + "</region>");
    const BackgroundDecl& background = Only(theme).background;
    EXPECT_EQ(background.kind, c.kind);
    EXPECT_EQ(background.symbol, c.symbol);
    EXPECT_EQ(background.stretchX, c.stretchX);
    EXPECT_EQ(background.stretchY, c.stretchY);
  }
  const Raised noValue = RaisedBy([] { Read("<region name=\"TaskRegion\" r=\"1\"><background-image/></region>"); });
  EXPECT_EQ(noValue.message, "Element 'background-image' is missing required attribute 'value'. ");
}

TEST(Theme, ARootWithoutRegionsIsValidAndWritesAnEmptyRegions) {
  Theme theme;
  // The root is accepted as "Theme" although it is written back as "theme", and leaving out the
  // regions element is no error.
  theme.ReadFromString(u"<Theme name=\"Plain\" schema-version=\"7.0.0\" locale=\"en-US\"/>");
  EXPECT_EQ(theme.name, u"Plain");
  EXPECT_TRUE(theme.regions.empty());
  const std::string written = Utf8(theme.WriteToString());
  EXPECT_NE(written.find("<theme name=\"Plain\" schema-version=\"7.0.0\" locale=\"en-US\""), std::string::npos);
  // This fixes the layout as well as the content: xmlns comes last among the attributes, children
  // are indented by three spaces, and an empty regions element closes itself.
  EXPECT_NE(written.find("xmlns=\"http://schemas.oxu.example/oxu-orlix-theme.xsd\">\n   <regions/>\n</theme>"),
            std::string::npos)
      << written;
  const Raised unnamed = RaisedBy([&] { theme.ReadFromString(u"<theme schema-version=\"7.0.0\" locale=\"en-US\"/>"); });
  EXPECT_EQ(unnamed.where, "OXU::Extensibility::Theme::XmlRead");
  // A region must sit inside regions; directly under the root it is refused.
  const Raised stray = RaisedBy([&] {
    theme.ReadFromString(u"<theme name=\"x\" schema-version=\"7.0.0\" locale=\"en-US\"><region/></theme>");
  });
  EXPECT_EQ(stray.message, "Invalid element 'region' encountered, expecting 'regions'. ");
}

TEST(Theme, ThemesDifferingInOneRegionCompareOneBothWays) {
  const std::string same = "<region name=\"TaskRegion\" r=\"1\"/>";
  // TaskRegion is the same in both and comes first in the ordering, so the comparison has to go on
  // to the second region to find the difference.
  const Theme a = Read(same + "<region name=\"PanelRegion\" r=\"2\"/>");
  const Theme b = Read(same + "<region name=\"PanelRegion\" r=\"3\"/>");
  Theme c = a;
  // The answer is 1 whichever theme is on the left, so it means "different" and cannot serve as a
  // sort order.
  EXPECT_EQ(a.Compare(b), 1);
  EXPECT_EQ(b.Compare(a), 1);
  EXPECT_EQ(a.Compare(c), 0);
  c.name = u"t";
  EXPECT_EQ(a.Compare(c), 0);  // names compare without regard to case
}

TEST(Theme, AWrittenThemeReadsBackEqual) {
  // PanelRegion is put first on purpose, so that the order checked at the end comes from the
  // region types and not from the input.
  Theme theme = Read(
      "<region name=\"PanelRegion\" dark=\"true\" foreground=\"#ff000000\">"
      "<background-image value=\"%DEZUDARE%\\p.png\" stretch-x=\"true\"/></region>"
      "<region name=\"TaskRegion\" foreground=\"#ffffffff\"><background-symbol value=\"2907\"/></region>");
  Theme reread;
  reread.ReadFromString(theme.WriteToString().c_str());
  EXPECT_EQ(reread.Compare(theme), 0);
  EXPECT_EQ(reread.regions.begin()->type, 1);  // written in ascending type
}

TEST(Theme, AThemeOfTooManyRegionsIsRefusedAndTheOldOneStays) {
  Theme theme = Read("<region name=\"TaskRegion\" r=\"9\"/>");
  std::string many;
  // All these regions have one name and would collapse to a single entry, so the refusal cannot
  // depend on how many distinct regions are kept.
  for (int i = 0; i < 100000; ++i) many += "<region name=\"PanelRegion\" r=\"1\"/>";
  EXPECT_TRUE(RaisedBy([&] { Theme().ReadFromString(ThemeText(many).c_str()); }).raised);
  // The control reads into a fresh theme and copies it over only when the read succeeded.
  EXPECT_EQ(Only(theme).foreground.GetValue(), 0xFF090000u);
}

TEST(BuiltInThemes, TwentyFourThemesOfAllRegionsWithBlackFirst) {
  const std::string names = Utf8(BuiltInThemeNames(nullptr));
  // rfind with position 0 tests the beginning of the text only. Names are joined by "<|>", and
  // this order is what puts Black first.
  EXPECT_EQ(names.rfind("Black<|>Black Light<|>Black Dark<|>Blue<|>", 0), 0u) << names;
  int count = 0;
  for (int32_t id = kFirstBuiltInTheme; id < kFirstBuiltInTheme + kBuiltInThemeCount; ++id) {
    Theme theme;
    // ASSERT is needed because the checks below dereference the first region, which a failed load
    // need not have provided.
    ASSERT_TRUE(LoadBuiltInTheme(nullptr, id, theme)) << id;
    EXPECT_EQ(theme.regions.size(), 13u) << id;
    // Regions are held in ascending type, so a first type of 1 also shows that no undefined
    // region, type 0, slipped in.
    EXPECT_EQ(theme.regions.begin()->type, 1) << id;
    EXPECT_TRUE(theme.Properties().schemaVersion.ToString().EqualsNoCase(u"7.0.0")) << id;
    ++count;
  }
  EXPECT_EQ(count, 24);
  Theme missing;
  // The id just past the last theme answers false and does not raise.
  EXPECT_FALSE(LoadBuiltInTheme(nullptr, kFirstBuiltInTheme + kBuiltInThemeCount, missing));
}

TEST(BuiltInThemes, BlackHoldsItsTable) {
  Theme black;
  ASSERT_TRUE(LoadBuiltInTheme(nullptr, 3500, black));
  EXPECT_EQ(black.name, u"Black");
  // Each row fills either the symbol or the fill, depending on its kind. The 0 in the other column
  // is not compared, so it says nothing about what the theme holds there.
  struct Row {
    int32_t type;
    bool dark;
    ARGB foreground;
    int32_t kind;
    int32_t symbol;
    ARGB fill;
    bool stretchX, stretchY;
  } rows[] = {
      {1, true, 0xFFFFFFFF, 2, 2907, 0, false, false},  {2, true, 0xFFDCDCDC, 2, 2908, 0, false, false},
      {3, true, 0xFFFFFFFF, 2, 2911, 0, false, false},  {4, true, 0xFFFFFFFF, 2, 3370, 0, false, false},
      {5, true, 0xFF000000, 2, 3316, 0, false, false},  {6, true, 0xFFFFFFFF, 0, 0, 0xFF484B54, false, false},
      {7, false, 0xFF000000, 2, 3364, 0, true, false},  {8, true, 0xFFFFFFFF, 2, 3301, 0, false, false},
      {9, true, 0xFFFFFFFF, 2, 3334, 0, false, false},  {10, true, 0xFFFFFFFF, 2, 2909, 0, false, false},
      {11, true, 0xFF51B3D3, 0, 0, 0xFF484B54, false, false}, {12, true, 0xFFFFFFFF, 2, 3621, 0, false, false},
      {13, true, 0xFFFFFFFF, 2, 3370, 0, false, false},
  };
  // The iterator moves in step with the rows, which works because the regions come in ascending
  // type and the rows are listed that way. A new row must go in at its type's place.
  auto region = black.regions.begin();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // Stops the test before end() is dereferenced if the theme has fewer regions than the table.
    ASSERT_NE(region, black.regions.end());
    EXPECT_EQ(region->type, row.type);
    EXPECT_EQ(region->dark, row.dark);
    EXPECT_EQ(region->foreground.GetValue(), row.foreground);
    EXPECT_EQ(region->background.kind, row.kind);
    if (row.kind == BackgroundDecl::kSymbol) {
      EXPECT_EQ(region->background.symbol, row.symbol);
    } else {
      EXPECT_EQ(region->background.colour.GetValue(), row.fill);
    }
    EXPECT_EQ(region->background.stretchX, row.stretchX);
    EXPECT_EQ(region->background.stretchY, row.stretchY);
    ++region;
  }
}

TEST(BuiltInThemes, FoundByNameWithoutRegardToCase) {
  Theme theme;
  ASSERT_TRUE(FindBuiltInTheme(nullptr, u"black dark", theme));
  EXPECT_EQ(theme.name, u"Black Dark");
  // The name is overwritten first, so the last check can tell that a failed search leaves the
  // caller's theme as it was.
  theme.name = u"kept";
  EXPECT_FALSE(FindBuiltInTheme(nullptr, u"No Such Theme", theme));
  EXPECT_EQ(theme.name, u"kept");
}

}  // namespace
