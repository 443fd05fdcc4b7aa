// Themes and extensions applied to containers: the region of a container's own type taken, the
// others passed on; a background picture tiled or stretched to every new size, and static
// children painted in line with it; declared buttons added all or nothing; the drop-down part
// of a declared button.
#include <gtest/gtest.h>

#include <string>

#include "ContainerFixture.h"
#include "platform/kernel/utf16_path.h"
#include "raster/RasterImageDC.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ContainerCustomisation.h"

namespace OXU::test {
namespace {

using namespace OXU::Extensibility;

// Regions and layouts are matched to a bar by the two numbers given here. In these tests region
// type 1 takes TaskRegion, 2 InformationRegion and 7 PanelRegion, while container type 1 takes the
// TaskBar layout. The using-declaration makes AddChildContainer public, so that a test can nest
// bars.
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

// GDI+ has to be running while a picture is loaded, drawn or freed. The bars are locals of the
// test bodies, so they and their pictures are gone before TearDown shuts the library down.
class ThemedContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

  // The argument is pasted into the document as raw XML, so it has to be well formed and carry its
  // own escaping.
  static Theme ThemeOf(const std::string& regions) {
    Theme theme;
    // The converted string is a temporary that lives to the end of this full expression, which
    // keeps the c_str() pointer valid for the whole read.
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
  // The buffer is prepared before each read, so the pixel shows the bar's present background and
  // size without a paint message having to arrive.
  static COLORREF BackgroundAt(COXControlContainer& bar, int x, int y) {
    bar.PrepareBackBuffer();
    return GetPixel(bar.GetBackBufferDC(), x, y);
  }

 private:
  ULONG_PTR token_ = 0;
};

// Only the outer bar is handed over; the child is reached through it and finds the region of its
// own type in the same theme. Its region has no dark attribute, so the parent's dark setting must
// not carry over to it.
TEST_F(ThemedContainer, AContainerTakesTheRegionOfItsTypeAndPassesItOn) {
  RegionBar bar(1);
  RegionBar child(2, 0, {0, 100, 200, 130});
  bar.AddChildContainer(&child);
  const Theme theme = ThemeOf(
      "<region name=\"TaskRegion\" dark=\"true\" foreground=\"#80102030\"><background-fill value=\"#ff0000ff\"/></region>"
      "<region name=\"InformationRegion\" foreground=\"#ff405060\"><background-symbol value=\"2907\"/></region>");
  ApplyThemeToContainers(theme, {&bar}, ImageSources::kAny);
  // The colour is written alpha first: #80102030 is alpha 80, red 10, green 20, blue 30. A
  // COLORREF for text has no alpha, so only the last three count.
  EXPECT_EQ(bar.textColor, RGB(0x10, 0x20, 0x30)) << "alpha is dropped";
  EXPECT_TRUE(bar.darkTheme);
  EXPECT_EQ(BackgroundAt(bar, 5, 5), RGB(0, 0, 0xFF));
  EXPECT_EQ(child.textColor, RGB(0x40, 0x50, 0x60));
  EXPECT_FALSE(child.darkTheme);
  // Fatal on failure, since the next check dereferences the picture.
  ASSERT_NE(child.BackgroundPicture(), nullptr) << "the bitmap resource 2907 became the background";
  EXPECT_EQ(child.BackgroundPicture()->Width(), 8u);
}

// A picture of one red and one blue pixel.
std::unique_ptr<COXGdiPlusBitmap> RedThenBlue() {
  static const uint8_t kPng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
      0x0f, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0xc0, 0xc0, 0xf0, 0x1f, 0x00, 0x07, 0x00,
      0x01, 0xff, 0x76, 0xd5, 0xa7, 0x60, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  auto picture = std::make_unique<COXGdiPlusBitmap>();
  // A fatal ASSERT macro needs a function returning void, so a failed load is only recorded here
  // and the picture is returned all the same.
  EXPECT_TRUE(picture->LoadPngData(kPng, sizeof kPng));
  return picture;
}

constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 0xFF);

// The two-pixel picture first repeats, then spreads over the whole width. The stretched samples
// stay well away from the middle, where scaling may blend red into blue.
TEST_F(ThemedContainer, APictureTilesOrStretchesToEverySize) {
  RegionBar bar(7);
  bar.SetBackgroundImage(RedThenBlue());
  // Tiled with a period of 2, even columns are red and odd ones blue, up to the last column of the
  // 200-pixel bar, 199.
  for (int x : {0, 2, 198}) EXPECT_EQ(BackgroundAt(bar, x, 5), kRed) << x;
  for (int x : {1, 3, 199}) EXPECT_EQ(BackgroundAt(bar, x, 5), kBlue) << x;
  bar.SetBackgroundStretch(true, true);
  bar.StretchBackground(true, true);
  // Stretched to 200 pixels, red fills about 0 to 99 and blue the rest, so 40 and 160 fall clearly
  // on either side.
  EXPECT_EQ(BackgroundAt(bar, 40, 5), kRed);
  EXPECT_EQ(BackgroundAt(bar, 160, 29), kBlue);
  // A new size, as the holding dialog reports it, stretches the kept picture afresh.
  MoveWindow(bar.GetHwnd(), 0, 0, 400, 30, FALSE);
  // Starts as true so that the check below proves the handler cleared it.
  bool handled = true;
  bar.OnWindowPosChanged(WM_WINDOWPOSCHANGED, 0, 0, handled);
  EXPECT_FALSE(handled) << "the default handling still reports the size";
  // The colours now meet at 200. Column 150 was blue at the old width of 200, where they met at
  // 100, so red here shows that the picture was stretched again for 400.
  EXPECT_EQ(BackgroundAt(bar, 150, 5), kRed);
  EXPECT_EQ(BackgroundAt(bar, 250, 5), kBlue);
}

// A static child's background, painted with the brush the container answers, continues the
// container's own where the child lies.
TEST_F(ThemedContainer, AStaticChildPaintsInLineWithTheBackground) {
  // The label starts at x = 1, so its pixels 0 and 1 lie over the bar's pixels 1 and 2, blue and
  // red in the tiled picture. A brush that ignored the child's position would give red and then
  // blue.
  RegionBar bar(7);
  bar.SetBackgroundImage(RedThenBlue());
  bar.textColor = RGB(1, 2, 3);
  HWND label = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 1, 0, 2, 1, bar.GetHwnd(), nullptr, nullptr,
                               nullptr);
  // A surface of the label's size stands in for its device context, with the label's own corner at
  // 0, 0.
  CColorRasterImageDC surface;
  ASSERT_TRUE(surface.Create(2, 1));
  HDC dc = surface.GetMemoryDC();
  bool handled = true;
  // The handler both returns the brush and sets the text colour and background mode on the device
  // context, which are read back below. The test uses the brush without deleting it.
  auto brush = reinterpret_cast<HBRUSH>(bar.OnCtlColor(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(label), handled));
  RECT all{0, 0, 2, 1};
  FillRect(dc, &all, brush);
  EXPECT_EQ(GetPixel(dc, 0, 0), kBlue) << "the child starts at the container's second pixel";
  EXPECT_EQ(GetPixel(dc, 1, 0), kRed);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  DestroyWindow(label);
}

// A region is not applied all or nothing: when its picture fails to load, the earlier colour
// stays, yet the stretch flags, text colour and dark setting are still taken.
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
  // The r attribute gives the red channel and the channels not named become 0, so the earlier
  // white is replaced, not merged. A red of 2 would mean that TaskRegion had been taken.
  EXPECT_EQ(bar.textColor, RGB(1, 0, 0));
}

// Button 501 names menu 600 as its delegate, the control its drop-down part leads to. Nothing here
// says where a control goes; that takes a layout, which one test adds and another leaves out.
const std::string kControls =
    "<controls><button xid=\"500\" label=\"Send\" tooltip=\"Send it\"/>"
    "<drop-down-button xid=\"501\" label=\"More\" drop-down=\"split\" arrow-direction=\"down\" delegate-xid=\"600\"/>"
    "<menu xid=\"600\"><menu-text xid=\"601\" label=\"One\"/><menu-text xid=\"602\" label=\"Two\"/></menu></controls>";

// The bar already holds widget 7, so two declared buttons make three. The placement of 501 is
// written before that of its pivot 500 but still has to work. The InformationBar placement of 500
// is for another container type and must not add a further button.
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
  // Only the placement of 500 names an alignment, right, which is zone 2; 501 gets it through its
  // pivot.
  EXPECT_EQ(bar.Controls()[1]->zone, 2) << "and takes its alignment";
  auto* more = dynamic_cast<COXTBButton*>(bar.Controls()[1]);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->DropDownModeOf(), COXTBButton::kSplit);
  EXPECT_TRUE(registry.Contains(501));
  // Applying again replaces the buttons.
  ApplyExtensionToContainers(extension, registry, {&bar}, ImageSources::kAny);
  // Three again: adding without removing the first pair would give five. The registry is the same
  // one in both calls, so it has to accept the same ids a second time.
  EXPECT_EQ(bar.Controls().size(), 3u);
}

// Button 500 is valid and placed ahead of the faulty 501, so a count of 1 shows that nothing was
// added before the error was found. The bar is shared by both passes, so anything left by the
// first would also show in the second.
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
    // A failed call leaves no declaration in the registry either, not even that of the valid
    // button.
    EXPECT_EQ(registry.Size(), 0u);
  }
  // Controls without a layout add nothing.
  Extension unplaced = ExtensionOf(kControls);
  ControlDeclRegistry registry;
  ApplyExtensionToContainers(unplaced, registry, {&bar}, ImageSources::kAny);
  EXPECT_EQ(bar.Controls().size(), 1u);
  EXPECT_EQ(registry.Size(), 0u);
}

// Button 701 leads to 700, which is declared but has no placement, and 702 has no delegate. The
// first drop invokes the delegate under its own id, the second reports the drop-down button
// itself.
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
  // The delegate is disabled here, not the button whose drop-down part is used, so the drop has to
  // ask about the control it would invoke.
  customization.SetCtrlDisabled(700, true);
  EXPECT_EQ(RunCustomButtonDrop(registry, 701, &customization, {&bar}, nullptr, ImageSources::kAny).outcome,
            Outcome::kNothing);
}

}  // namespace
}  // namespace OXU::test
