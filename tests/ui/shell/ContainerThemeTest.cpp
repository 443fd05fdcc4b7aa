// Themes and extensions applied to containers: the region of a container's own type taken, the
// others passed on; declared buttons added all or nothing; the drop-down part of a declared
// button.
#include <gtest/gtest.h>

#include <string>

#include "ContainerFixture.h"
#include "platform/kernel/utf16_path.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ContainerCustomisation.h"

namespace OXU::test {
namespace {

using namespace OXU::Extensibility;

class RegionBar : public TestBar {
 public:
  explicit RegionBar(int32_t region, int32_t type = 0, RECT client = {0, 0, 200, 30})
      : TestBar(nullptr, client), region_(region), type_(type) {}
  int32_t GetRegionType() const override { return region_; }
  int32_t GetContainerId() const override { return type_; }
  using COXControlContainer::AddChildContainer;

 private:
  int32_t region_, type_;
};

class ThemedContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

  static Theme ThemeOf(const std::string& regions) {
    Theme theme;
    theme.ReadFromString(kernel::FromUtf8("<theme name=\"t\" schema-version=\"7.0.0\" locale=\"en-US\"><regions>" +
                                          regions + "</regions></theme>")
                             .c_str());
    return theme;
  }
  static Extension ExtensionOf(const std::string& body) {
    Extension extension;
    extension.ReadFromString(
        kernel::FromUtf8("<extension schema-version=\"7.0.0\" locale=\"en-US\">" + body + "</extension>").c_str());
    return extension;
  }
  static COLORREF BackgroundAt(COXControlContainer& bar, int x, int y) {
    bar.PrepareBackBuffer();
    return GetPixel(bar.GetBackBufferDC(), x, y);
  }

 private:
  ULONG_PTR token_ = 0;
};

TEST_F(ThemedContainer, AContainerTakesTheRegionOfItsTypeAndPassesItOn) {
  RegionBar bar(1);
  RegionBar child(2, 0, {0, 100, 200, 130});
  bar.AddChildContainer(&child);
  const Theme theme = ThemeOf(
      "<region name=\"TaskRegion\" dark=\"true\" foreground=\"#80102030\"><background-fill value=\"#ff0000ff\"/></region>"
      "<region name=\"InformationRegion\" foreground=\"#ff405060\"><background-symbol value=\"2907\"/></region>");
  ApplyThemeToContainers(theme, {&bar}, ImageSources::kAny);
  EXPECT_EQ(bar.textColor, RGB(0x10, 0x20, 0x30)) << "alpha is dropped";
  EXPECT_TRUE(bar.darkTheme);
  EXPECT_EQ(BackgroundAt(bar, 5, 5), RGB(0, 0, 0xFF));
  EXPECT_EQ(child.textColor, RGB(0x40, 0x50, 0x60));
  EXPECT_FALSE(child.darkTheme);
  ASSERT_NE(child.BackgroundPicture(), nullptr) << "the bitmap resource 2907 became the background";
  EXPECT_EQ(child.BackgroundPicture()->Width(), 8u);
}

TEST_F(ThemedContainer, ABackgroundThatDoesNotLoadKeepsTheOldOne) {
  RegionBar bar(7);
  bar.SetBackgroundColor(RGB(0x11, 0x22, 0x33));
  const Theme theme = ThemeOf(
      "<region name=\"PanelRegion\" dark=\"true\" foreground=\"#ffffffff\">"
      "<background-image value=\"/no/such/picture.png\" stretch-x=\"true\" stretch-y=\"true\"/></region>");
  ApplyThemeToContainers(theme, {&bar}, ImageSources::kAny);
  EXPECT_EQ(BackgroundAt(bar, 5, 5), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(bar.BackgroundPicture(), nullptr);
  EXPECT_TRUE(bar.BackgroundStretchX());
  EXPECT_TRUE(bar.BackgroundStretchY());
  EXPECT_EQ(bar.textColor, RGB(0xFF, 0xFF, 0xFF));
  EXPECT_TRUE(bar.darkTheme);
  // A symbol of -1 keeps the background too; another container's region changes nothing here.
  ApplyThemeToContainers(ThemeOf("<region name=\"PanelRegion\" r=\"1\"><background-symbol value=\"-1\"/></region>"
                                 "<region name=\"TaskRegion\" r=\"2\"/>"),
                         {&bar}, ImageSources::kAny);
  EXPECT_EQ(BackgroundAt(bar, 5, 5), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(bar.textColor, RGB(1, 0, 0));
}

const std::string kControls =
    "<controls><button xid=\"500\" label=\"Send\" tooltip=\"Send it\"/>"
    "<drop-down-button xid=\"501\" label=\"More\" drop-down=\"split\" arrow-direction=\"down\" delegate-xid=\"600\"/>"
    "<menu xid=\"600\"><menu-text xid=\"601\" label=\"One\"/><menu-text xid=\"602\" label=\"Two\"/></menu></controls>";

TEST_F(ThemedContainer, AnExtensionAddsItsButtonsToTheContainerOfTheirType) {
  RegionBar bar(1, 1);
  bar.AddWidget(7, 20);
  Extension extension = ExtensionOf(kControls +
                                    "<layout><container name=\"TaskBar\"><placement-ordered xid=\"501\" pivot-xid=\"500\" "
                                    "pre-order=\"true\"/><placement-relative xid=\"500\" alignment=\"right\"/>"
                                    "</container><container name=\"InformationBar\"><placement-relative xid=\"500\" "
                                    "alignment=\"left\"/></container></layout>");
  ControlDeclRegistry registry;
  ApplyExtensionToContainers(extension, registry, {&bar}, ImageSources::kAny);
  ASSERT_EQ(bar.Controls().size(), 3u);
  EXPECT_EQ(bar.Controls()[1]->GetOxid(), 501) << "the ordered placement goes before its pivot, placed first";
  EXPECT_EQ(bar.Controls()[2]->GetOxid(), 500);
  EXPECT_EQ(bar.Controls()[1]->zone, 2) << "and takes its alignment";
  auto* more = dynamic_cast<COXTBButton*>(bar.Controls()[1]);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->DropDownModeOf(), COXTBButton::kSplit);
  EXPECT_TRUE(registry.Contains(501));
  // Applying again replaces the buttons.
  ApplyExtensionToContainers(extension, registry, {&bar}, ImageSources::kAny);
  EXPECT_EQ(bar.Controls().size(), 3u);
}

TEST_F(ThemedContainer, ADelegateErrorAddsNothing) {
  RegionBar bar(1, 1);
  bar.AddWidget(7, 20);
  for (const char* delegate : {"-1", "99"}) {
    Extension extension = ExtensionOf(
        std::string("<controls><button xid=\"500\"/><drop-down-button xid=\"501\" arrow-direction=\"down\" "
                    "delegate-xid=\"") +
        delegate +
        "\"/></controls><layout><container name=\"TaskBar\"><placement-relative xid=\"500\" alignment=\"left\"/>"
        "<placement-relative xid=\"501\" alignment=\"left\"/></container></layout>");
    ControlDeclRegistry registry;
    EXPECT_THROW(ApplyExtensionToContainers(extension, registry, {&bar}, ImageSources::kAny),
                 System::ArgumentRangeException);
    EXPECT_EQ(bar.Controls().size(), 1u) << delegate;
    EXPECT_EQ(registry.Size(), 0u);
  }
  // Controls without a layout add nothing.
  Extension unplaced = ExtensionOf(kControls);
  ControlDeclRegistry registry;
  ApplyExtensionToContainers(unplaced, registry, {&bar}, ImageSources::kAny);
  EXPECT_EQ(bar.Controls().size(), 1u);
  EXPECT_EQ(registry.Size(), 0u);
}

TEST_F(ThemedContainer, TheDropDownPartWithoutADelegateOrToAButton) {
  RegionBar bar(1, 1);
  Extension extension = ExtensionOf(
      "<controls><button xid=\"700\"/><drop-down-button xid=\"701\" arrow-direction=\"down\" delegate-xid=\"700\"/>"
      "<drop-down-button xid=\"702\" arrow-direction=\"right\"/></controls>"
      "<layout><container name=\"TaskBar\"><placement-relative xid=\"701\" alignment=\"left\"/>"
      "<placement-relative xid=\"702\" alignment=\"left\"/></container></layout>");
  ControlDeclRegistry registry;
  ApplyExtensionToContainers(extension, registry, {&bar}, ImageSources::kAny);
  using Outcome = CustomButtonDrop::Outcome;
  const CustomButtonDrop toButton = RunCustomButtonDrop(registry, 701, nullptr, {&bar}, nullptr, ImageSources::kAny);
  EXPECT_EQ(toButton.outcome, Outcome::kInvoked);
  EXPECT_EQ(toButton.xid, 700) << "a delegate that is never placed still serves";
  const CustomButtonDrop none = RunCustomButtonDrop(registry, 702, nullptr, {&bar}, nullptr, ImageSources::kAny);
  EXPECT_EQ(none.outcome, Outcome::kDropInvoked);
  EXPECT_EQ(none.xid, 702);
  CUICustomizationManager customization;
  customization.SetCtrlDisabled(700, true);
  EXPECT_EQ(RunCustomButtonDrop(registry, 701, &customization, {&bar}, nullptr, ImageSources::kAny).outcome,
            Outcome::kNothing);
}

}  // namespace
}  // namespace OXU::test
