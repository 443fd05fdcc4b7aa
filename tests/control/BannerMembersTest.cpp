// The banner and watermark members as a host calls them: positions and their locks, the
// "<blank>" text, line feeds, refused positions and lengths, opacities on both scales, the
// watermark tile, the banner font and the custom token values.
#include <gtest/gtest.h>

#include <string>

#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "render/ZODIsoBanners.h"
#include "support/ScratchFolder.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/markup/dialogs/ZODIsoBannerCtrl.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

class BannerMembersTest : public ViewerControlTest {
 protected:
  ZODIsoBanners& Banners() { return control->triadManager->GetApp().GetIsoBanners(); }
  std::u16string Banner(LONG position, LONG print = 1) {
    BSTR text = nullptr;
    EXPECT_EQ(viewer->GetBanner(position, print, 0, &text), S_OK);
    std::u16string result(com::BstrView(text));
    SysFreeString(text);
    return result;
  }
  HRESULT SetBanner(const std::u16string& text, LONG position, LONG print, LONG publish, LONG lockPrint = 0,
                    LONG lockPublish = 0) {
    com::Bstr value{std::u16string_view(text)};
    return viewer->SetBanner(value.Get(), position, print, publish, lockPrint, lockPublish);
  }
  LONG Long(HRESULT (IOrlixClientXView_1::*method)(LONG, LONG*), LONG argument) {
    LONG value = -7;
    EXPECT_EQ((viewer.Get()->*method)(argument, &value), S_OK);
    return value;
  }
};

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

TEST_F(BannerMembersTest, PositionsLocksAndRefusedTexts) {
  Open();
  com::Bstr blank{std::u16string_view(u"<blank>")};
  ASSERT_EQ(viewer->put_TopLeft(blank.Get()), S_OK);
  EXPECT_EQ(Text(Banners().printSet.GetLine(kBannerTopLeft).text), u"<blank>");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_TopLeft), u"");
  // The host's parameters did not let the user edit banners: the property locks.
  LONG editable = -1;
  EXPECT_EQ(viewer->GetBannerEditable(kBannerTopLeft, 1, &editable), S_OK);
  EXPECT_EQ(editable, 0);

  ASSERT_EQ(SetBanner(u"two<\\n>words", kBannerTopCenter, 1, 0), S_OK);
  EXPECT_EQ(Banner(kBannerTopCenter, 1), u"two\nwords");
  EXPECT_EQ(Banner(kBannerTopCenter, 0), u"") << "the publish set was not asked";
  EXPECT_EQ(viewer->GetBannerEditable(kBannerTopCenter, 1, &editable), S_OK);
  EXPECT_EQ(editable, 1);

  // Neither position 13 nor a text over the limit changes anything; -1 answers nothing.
  ASSERT_EQ(SetBanner(u"late", 13, 1, 1), S_OK);
  ASSERT_EQ(SetBanner(std::u16string(1025, u'x'), kBannerTopCenter, 1, 1), S_OK);
  EXPECT_EQ(Banner(kBannerTopCenter, 1), u"two\nwords");
  EXPECT_EQ(Banner(-1), u"");
  EXPECT_EQ(viewer->GetBannerEditable(13, 1, &editable), S_OK);
  EXPECT_EQ(editable, 1);

  // The screen banner stays editable unless both outputs lock it.
  const int updates = control->visibilityUpdates;
  ASSERT_EQ(SetBanner(u"CONFIDENTIAL", 12, 0, 0, 1, 0), S_OK);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_ScreenBanner), u"CONFIDENTIAL");
  EXPECT_EQ(viewer->GetBannerEditable(12, 1, &editable), S_OK);
  EXPECT_EQ(editable, 1);
  EXPECT_EQ(control->visibilityUpdates, updates + 1);

  com::Bstr mark{std::u16string_view(u"DRAFT")};
  ASSERT_EQ(viewer->put_Watermark(mark.Get()), S_OK);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_Watermark), u"DRAFT");
  EXPECT_EQ(Text(Banners().publishSet.GetWatermark().text), u"DRAFT");
  EXPECT_EQ(Text(Banners().screenWatermark.text), u"");
  EXPECT_EQ(Long(&IOrlixClientXView_1::GetWatermarkEditable, 0), 0);
  EXPECT_EQ(Long(&IOrlixClientXView_1::GetWatermarkEditable, 5), 1);
}

TEST_F(BannerMembersTest, OpacitiesTileAndFont) {
  Open();
  struct {
    LONG given;
    float stored;
    LONG read;
  } const opacities[] = {{10, 0.2f, 20}, {150, 1.0f, 100}, {45, 0.45f, 45}};
  for (const auto& c : opacities) {
    ASSERT_EQ(viewer->SetWatermarkOpacity(0, c.given), S_OK);
    EXPECT_FLOAT_EQ(Banners().printSet.GetWatermarkOpacity(), c.stored) << c.given;
    EXPECT_EQ(Long(&IOrlixClientXView_1::GetWatermarkOpacity, 0), c.read);
  }
  EXPECT_EQ(Long(&IOrlixClientXView_1::GetWatermarkOpacity, 3), -7) << "another target leaves the value";

  ASSERT_EQ(viewer->put_WatermarkLineSpacing(7), S_OK);
  EXPECT_NEAR(Banners().publishSet.GetWatermarkOpacity(), 0.33f, 1e-6);
  INT spacing = -1;
  ASSERT_EQ(viewer->get_WatermarkLineSpacing(&spacing), S_OK);
  EXPECT_EQ(spacing, 3);

  struct {
    const char16_t* text;
    float width, height;
  } const tiles[] = {{u"200,100,m", 7.874f, 3.937f}, {u"1000", 1000.0f, 1000.0f}, {u"3,4", 3.0f, 4.0f}};
  for (const auto& c : tiles) {
    com::Bstr text{std::u16string_view(c.text)};
    ASSERT_EQ(viewer->put_WatermarkTileSize(text.Get()), S_OK);
    EXPECT_EQ(Get(&IOrlixClientXView_1::get_WatermarkTileSize), c.text);
    float width = 0, height = 0;
    control->triadManager->GetView()->GetBannerScale(width, height);
    EXPECT_NEAR(width, c.width, 1e-3) << std::string(c.text, c.text + 3);
    EXPECT_NEAR(height, c.height, 1e-3);
  }

  SHORT size = 0;
  ASSERT_EQ(viewer->put_BannerFontSize(18), S_OK);
  for (SHORT ignored : {3, 73}) ASSERT_EQ(viewer->put_BannerFontSize(ignored), S_OK);
  ASSERT_EQ(viewer->get_BannerFontSize(&size), S_OK);
  EXPECT_EQ(size, 18);
  ASSERT_EQ(viewer->put_WatermarkBannerFontStyle(4), S_OK);
  ASSERT_EQ(viewer->put_WatermarkBannerFontStyle(2), S_OK);
  SHORT style = 0;
  ASSERT_EQ(viewer->get_WatermarkBannerFontStyle(&style), S_OK);
  EXPECT_EQ(style, 2);
}

// The bar under the document shows the resolved screen banner while a document is open, and
// takes its height from the document area; without a text, or once the document is closed, it
// is hidden and the area has its height again.
TEST_F(BannerMembersTest, TheBannerBarShowsTheResolvedScreenBanner) {
  Open();
  ZODBannerCtrl* bar = control->bannerBar.get();
  ASSERT_NE(bar, nullptr);
  const HWND window = bar->GetHwnd();
  const HWND line = GetDlgItem(window, ZODBannerCtrl::kText);
  EXPECT_FALSE(IsWindowVisible(window)) << "a document without a screen banner";
  const LONG fullHeight = control->documentArea.bottom - control->documentArea.top;

  ASSERT_EQ(SetBanner(u"Page %page of %totalpages", 12, 1, 1), S_OK);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(Text(bar->GetBannerText()), u"Page 1 of 3");
  char16_t shown[64] = {};
  GetWindowTextW(line, shown, 64);
  EXPECT_EQ(std::u16string(shown), u"Page 1 of 3");
  EXPECT_EQ(control->documentArea.bottom - control->documentArea.top, fullHeight - ZODBannerCtrl::kThickness);
  RECT place{};
  GetWindowRect(window, &place);
  EXPECT_EQ(place.bottom - place.top, ZODBannerCtrl::kThickness);

  // An empty banner hides the bar; its line keeps the old text until a new one arrives.
  ASSERT_EQ(SetBanner(u"", 12, 1, 1), S_OK);
  EXPECT_FALSE(IsWindowVisible(window));
  GetWindowTextW(line, shown, 64);
  EXPECT_EQ(std::u16string(shown), u"Page 1 of 3");
  EXPECT_EQ(control->documentArea.bottom - control->documentArea.top, fullHeight);

  ASSERT_EQ(SetBanner(u"CONFIDENTIAL", 12, 1, 1), S_OK);
  EXPECT_TRUE(IsWindowVisible(window));
  ASSERT_EQ(viewer->CloseFile(), S_OK);
  EXPECT_FALSE(IsWindowVisible(window)) << "closed while a banner is still configured";
}

// The banner dialog opens only over a document, and writes the application's banners: a screen
// banner typed into its line shows in the bar.
TEST_F(BannerMembersTest, TheBannerDialogWritesTheApplicationsBanners) {
  Activate();
  ASSERT_EQ(viewer->EditIsoBanners(1), S_OK) << "no document, no dialog";
  Open();
  using oxu::win::testing::Action;
  driver.Answer(oxu::win::testing::Match::Dialog(ZODIsoBannerCtrl::kTemplate),
                {Action::Run([&](HWND dialog) {
                   const HWND tree = GetDlgItem(dialog, ZODIsoBannerCtrl::kTree);
                   // The screen banner is the second node; its one line follows it.
                   const auto next = [&](WPARAM how, HTREEITEM from) {
                     return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
                   };
                   const HTREEITEM line = next(TVGN_CHILD, next(TVGN_NEXT, next(TVGN_ROOT, nullptr)));
                   ASSERT_NE(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(line)), 0);
                   driver.Type(u"CONFIDENTIAL");
                   driver.Key(VK_RETURN);
                 }),
                 Action::Click(ZODIsoBannerCtrl::kOk)});
  ASSERT_EQ(viewer->EditIsoBanners(1), S_OK);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_ScreenBanner), u"CONFIDENTIAL");
  EXPECT_TRUE(IsWindowVisible(control->bannerBar->GetHwnd()));
}

// Banners the host locked never reach the settings file; those the user may edit do.
TEST_F(BannerMembersTest, LockedHostBannersStayOutOfTheSettingsFile) {
  testsupport::ScratchFolder folder;
  Activate();
  const std::string block = "persistusersettings=true\nusersettingspath=" + folder.path().string();
  com::Bstr parameters{std::u16string(block.begin(), block.end())};
  ASSERT_EQ(viewer->put_OrlixXParams(parameters.Get()), S_OK);
  com::Bstr secret{std::u16string_view(u"SECRET")};
  ASSERT_EQ(viewer->put_TopLeft(secret.Get()), S_OK);
  ASSERT_EQ(SetBanner(u"Draft", kBannerTopRight, 1, 0), S_OK);
  ASSERT_EQ(viewer->WritePersistedSettings(0), S_OK);
  const std::string written = testsupport::ReadBytes(folder.Native("ViewerConfig.xml"));
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.find("SECRET"), std::string::npos);
  EXPECT_NE(written.find("Draft"), std::string::npos);
}

TEST_F(BannerMembersTest, CustomValuesKeepEveryKeyButTheEmptyOne) {
  Activate();
  const auto set = [&](const char16_t* key, const char16_t* value) {
    com::Bstr k{std::u16string_view(key)}, v{std::u16string_view(value)};
    EXPECT_EQ(viewer->SetCustomBannerValue(k.Get(), v.Get()), S_OK);
  };
  const auto get = [&](const char16_t* key) {
    com::Bstr k{std::u16string_view(key)};
    BSTR value = nullptr;
    EXPECT_EQ(viewer->GetCustomBannerValue(k.Get(), &value), S_OK);
    std::u16string result(com::BstrView(value));
    SysFreeString(value);
    return result;
  };
  set(u"", u"nothing");
  set(u"Site", u"north");
  set(u"site", u"south");
  EXPECT_EQ(control->customBannerValues.size(), 2u);
  EXPECT_EQ(get(u"Site"), u"north");
  EXPECT_EQ(get(u"site"), u"south");
  EXPECT_EQ(get(u""), u"");
}

}  // namespace
}  // namespace OXU::testing
