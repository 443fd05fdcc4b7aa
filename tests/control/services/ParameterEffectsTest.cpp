// The keys and operations of the parameter object that act on the live control, recorded by
// the test control and read back from the application object of its triad manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "ControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"

namespace OXU::testing {
namespace {

// The three members are tied together by address: the manager and the parameters are built with
// the control's address, and the constructor body then gives the control its manager. Only with
// that last link can a key set on the parameters reach the application object that the tests read
// back. The control must stay declared first, since members are destroyed in reverse and the other
// two hold its address.
class ParameterEffectsTest : public ::testing::Test {
 protected:
  ParameterEffectsTest() { control.triadManager = &triad; }
  void TearDown() override {
    // The key table is shared by the whole process, so replaced defaults would otherwise carry
    // over into later tests.
    RegisterParameterKeys();
    // Setting the time zone key changes the zone of the C library for the process. Removing TZ is
    // not enough by itself, because the library keeps the zone it last read until tzset reads the
    // environment again.
    unsetenv("TZ");
    tzset();
  }
  ZODIsoBanners& Banners() { return triad.GetApp().GetIsoBanners(); }

  RecordingControl control;
  ZODTriadManager triad{&control};
  CControlParameters parameters{&control};
};

TEST_F(ParameterEffectsTest, BlockBannersBeforeTheEditableKeyAreLockedByItsReset) {
  // Drops calls recorded before the block, so that the count below belongs to the block alone.
  control.banners.clear();
  parameters.ParseParameterBlock(
      u"persistusersettings=false\nparamsetisobannerseditable=true\nbottomcenter=B\nlefttop=L\nrightbottom=R\nscreenbanner=S\n"
      u"watermark=W\nscreenwatermark=V\ntopleft=<BLANK>\n");
  // Must stop the test on a mismatch, because the loop below runs over the recorded calls and uses
  // the same index in the table of six rows.
  ASSERT_EQ(control.banners.size(), 6u) << "<blank> in any case and the <blank> defaults set nothing";
  // Rows follow the sorted key names and not the order in the block: screenwatermark (V) comes
  // before watermark (W) although the block gives W first. Position -1 goes with the two
  // watermarks, and the screen watermark is the one row with view set and print and publish off.
  struct Expected {
    const char* text;
    int position;
    bool print, publish, view, locked;
  } const expected[] = {
      // Alphabetical: the first two sort before paramsetisobannerseditable and meet its reset.
      {"B", 4, true, true, false, true},    {"L", 6, true, true, false, true},
      {"R", 11, true, true, false, false},  {"S", 12, true, true, false, false},
      {"V", -1, false, false, true, false}, {"W", -1, true, true, false, false},
  };
  for (size_t i = 0; i < control.banners.size(); ++i) {
    const BannerCall& call = control.banners[i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(Narrow(call.text), expected[i].text);
    EXPECT_EQ(call.position, expected[i].position);
    EXPECT_EQ(call.print, expected[i].print);
    EXPECT_EQ(call.publish, expected[i].publish);
    EXPECT_EQ(call.view, expected[i].view);
    EXPECT_EQ(call.locked, expected[i].locked);
  }
  EXPECT_EQ(Narrow(parameters.GetValue(DLString(u"topleft")).text), "") << "banner keys store nothing";
}

TEST_F(ParameterEffectsTest, BannerFontGoesToTheCommonFontAndBothSets) {
  parameters.SetParameter(u"watermarkbannerfontname", u"Courier New");
  parameters.SetParameter(u"watermarkbannerfontstyle", u"3");
  parameters.SetParameter(u"bannerfontsize", u"72");
  // 72 is still accepted and arrives as a height of 1.0, while 3 and 73 are out of range and must
  // leave that height alone.
  for (const char16_t* ignored : {u"3", u"73"}) parameters.SetParameter(u"bannerfontsize", ignored);
  // A negative style and a blank name are ignored as well, so style 3 and Courier New remain
  // below.
  parameters.SetParameter(u"watermarkbannerfontstyle", u"-2");
  parameters.SetParameter(u"watermarkbannerfontname", u"<Blank>");
  const ZODIsoBanners& banners = Banners();
  EXPECT_EQ(Narrow(parameters.GetBannerFontName()), "Courier New");
  // The font is held three times, in the common banners and in the print and publish sets, and a
  // key has to update all three or they drift apart.
  for (const auto* font : {&banners.fontName, &banners.printSet.fontName, &banners.publishSet.fontName})
    EXPECT_EQ(Narrow(*font), "Courier New");
  EXPECT_EQ(banners.fontStyle, 3);
  EXPECT_EQ(banners.publishSet.fontStyle, 3);
  EXPECT_FLOAT_EQ(banners.fontHeight, 1.0f);
  EXPECT_FLOAT_EQ(banners.printSet.fontHeight, 1.0f);
  EXPECT_FLOAT_EQ(banners.publishSet.fontHeight, 1.0f);
  EXPECT_TRUE(banners.changed && banners.printSet.changed && banners.publishSet.changed);

  CControlParameters detached;
  EXPECT_EQ(Narrow(detached.GetBannerFontName()), "") << "without a control";
}

TEST_F(ParameterEffectsTest, HighlightColoursReachTheApplicationAtOnce) {
  // Parts are split at the bar and may be decimal or hexadecimal. A part left out counts as 0, so
  // 10|20 gives (10, 20, 0), and 300 becomes 300 - 256 = 44. The digit in the key name counts from
  // 1, the palette from 0.
  parameters.SetParameter(u"textselectioncolor", u"1|2|3");
  parameters.SetParameter(u"termhighlightcolor1", u"10|20");
  parameters.SetParameter(u"termhighlightcolor5", u"0x10|255|300");
  const CDisplayListApp& app = triad.GetApp();
  EXPECT_EQ(app.GetColorA(), DLColor(1, 2, 3));
  EXPECT_EQ(app.GetPaletteColor(0), DLColor(10, 20, 0));
  EXPECT_EQ(app.GetPaletteColor(4), DLColor(16, 255, 44)) << "300 cut to a byte";
}

TEST_F(ParameterEffectsTest, PrivacyDialogAndSignatureItemsGoToTheControl) {
  control.displayedCtrls.clear();
  parameters.SetParameter(u"showprivacydialog", u"false");
  ASSERT_EQ(control.displayedCtrls.size(), 1u);
  EXPECT_EQ(control.displayedCtrls[0], std::make_pair(2004, false));

  parameters.SetParameter(u"signatureitemname", u"true<|>false<|>true<|>J. Doe");
  EXPECT_TRUE(control.signatureItems.empty()) << "no signature settings yet: only stored";
  // From here on a signature key is passed on as soon as it is set; before, the value was kept in
  // the parameters without a call to the control.
  control.hasSignatureSettings = true;
  parameters.SetParameter(u"signatureitemsealimage", u"seal");
  ASSERT_EQ(control.signatureItems.size(), 1u);
  EXPECT_EQ(control.signatureItems[0].first, 4);
  // The item's type number is put in front of the value with the same separator that divides the
  // fields.
  EXPECT_EQ(Narrow(control.signatureItems[0].second), "4<|>seal");

  EXPECT_EQ(Narrow(parameters.GetValue(DLString(u"signatureitemsacceptancestatement")).text),
            "I acknowledge that the images created represent my signature.")
      << "the reset takes the statement from the control's strings";

  control.signatureItems.clear();
  // Sends the stored items together, including the name that was set before the control had
  // signature settings. It appears as type 2 in fourth place, so the order of types checked here
  // is part of the result.
  parameters.ApplySignatureItems();
  std::vector<int> types;
  for (const auto& [type, text] : control.signatureItems) types.push_back(type);
  EXPECT_EQ(types, (std::vector<int>{0, 1, 4, 2, 5}));
  EXPECT_EQ(Narrow(control.signatureItems[3].second), "2<|>true<|>false<|>true<|>J. Doe");
}

TEST_F(ParameterEffectsTest, AnOpenedDocumentGoesToThePageCappedAtItsCount) {
  struct Case {
    const char16_t* page;
    int total;
    std::vector<int> shown;
  } const cases[] = {{u"3", 5, {3}}, {u"9", 4, {4}}, {u"1", 5, {}}, {u"0x2", 1, {}}};
  for (const Case& c : cases) {
    control.currentPages.clear();
    // The count has to be in place before the opened step runs, since the cap is taken from it.
    control.totalPages = c.total;
    parameters.SetParameter(u"pagenumber", c.page);
    parameters.ApplyOnDocumentOpened();
    EXPECT_EQ(control.currentPages, c.shown) << Narrow(DLString(c.page));
  }
}

TEST_F(ParameterEffectsTest, TheOriginalComesFromItsAddressOrTheFileShown) {
  // The extension is compared without regard to letter case: XDL here and xdl further down both
  // count as a package.
  control.sourceExtension = u"XDL";
  EXPECT_FALSE(parameters.CanDownloadOriginal()) << "a package has no other original";
  parameters.DownloadOriginal();
  EXPECT_EQ(control.localDownloads, 0);

  control.sourceExtension = u"pdf";
  EXPECT_TRUE(parameters.CanDownloadOriginal());
  parameters.DownloadOriginal();
  EXPECT_EQ(control.localDownloads, 1);

  control.sourceExtension = u"xdl";
  // With an address set, even a package has an original, and the request goes out as a hyperlink
  // instead of a local download.
  parameters.SetParameter(u"downloadoriginal", u"https://example.com/plan.dwg");
  parameters.DownloadOriginal();
  ASSERT_EQ(control.hyperlinks.size(), 1u);
  EXPECT_EQ(Narrow(control.hyperlinks[0]), "https://example.com/plan.dwg");

  CControlParameters detached;
  detached.SetParameter(u"downloadoriginal", u"https://example.com/plan.dwg");
  // An address alone is not enough; without a control there is nothing to open it.
  EXPECT_FALSE(detached.CanDownloadOriginal());
}

TEST_F(ParameterEffectsTest, DocumentVersionsFollowTheIdsAndTheCompareMode) {
  parameters.ParseParameterBlock(u"docid=A\ndocversion=1\ncomparedocid=B\ncomparedocversion=2\n");
  struct Case {
    const char16_t* id;
    int compareMode;
    const char* version;
  } const cases[] = {
      {u"a", 5, "1"}, {u"B", 5, "2"}, {u"C", 5, "unchanged"}, {u"AA", 5, "unchanged"}, {u"b", 2, "2"},
  };
  for (const Case& c : cases) {
    control.compareViewMode = c.compareMode;
    // The version is an in-out argument: an id that matches neither document leaves it as it was,
    // which the starting text makes visible. Ids match as a whole and in any letter case, so "a"
    // finds A but "AA" does not.
    DLString version(u"unchanged");
    parameters.GetDocumentVersion(c.id, version);
    EXPECT_EQ(Narrow(version), c.version) << Narrow(DLString(c.id));
  }
  // Both ids alike: the compare mode picks the compare document's version.
  parameters.SetParameter(u"comparedocid", u"A");
  DLString version;
  control.compareViewMode = 5;
  parameters.GetDocumentVersion(u"A", version);
  EXPECT_EQ(Narrow(version), "1");
  control.compareViewMode = 1;
  parameters.GetDocumentVersion(u"A", version);
  EXPECT_EQ(Narrow(version), "2");
}

// The zone's offset counts seconds west of UTC, as the C library's `timezone` does: "EST-5"
// gives -18000 and the control's local times are five hours ahead of UTC, "EST5" the reverse.
TEST_F(ParameterEffectsTest, TheZoneOffsetAgreesWithTheLocalTimesShown) {
  // 1700000000 lies 80000 seconds into its day, so this is 1699920000 + 43200 = 1699963200. Noon
  // keeps each shifted time within the same day, so comparing the hour is enough: 12 + 5 = 17, 12
  // - 5 = 7, and 17:30 for the half-hour zone.
  const time_t noonUtc = 1700000000 - 1700000000 % 86400 + 12 * 3600;
  struct Case {
    const char16_t* zone;
    int offset;
    int localHour;
  } const cases[] = {{u"EST-5", -18000, 17}, {u"EST5", 18000, 7}, {u"IST-5:30", -19800, 17}};
  for (const Case& c : cases) {
    parameters.SetParameter(u"timezone", c.zone);
    EXPECT_EQ(parameters.GetTimeZone().offsetSeconds, c.offset) << Narrow(DLString(c.zone));
    // The global changes only when the library reads the zone again, so this also shows that
    // setting the key did that.
    EXPECT_EQ(timezone, c.offset) << "the C library reads the same zone";
    tm local{};
    // localtime_r is not required to read TZ itself and relies on the zone already loaded by the
    // key.
    localtime_r(&noonUtc, &local);
    EXPECT_EQ(local.tm_hour, c.localHour) << Narrow(DLString(c.zone));
  }
}

}  // namespace
}  // namespace OXU::testing
