// Where users wait on customisation: a theme applied to a bar of 40 tool-bar buttons (its
// regions taken, every widget recoloured, the back buffer built again), the built-in themes
// Black and Blue in turn; and a declared menu of 200 items made into a pop-up menu and cleaned,
// as the control does before it shows it. Min and median per run; no peer reads these documents.
// Before timing, each theme must draw the bar as it did the first time.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "foundation/XMLTree.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"
#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ContainerCustomisation.h"

namespace {

constexpr int kButtons = 40;
constexpr int kMenuItems = 200;
constexpr int kRounds = 41;
constexpr int32_t kPageLight = 2855, kPageDark = 2856;

class TaskBar : public OXU::COX2DControlContainer {
 public:
  TaskBar()
      : COX2DControlContainer(nullptr, nullptr),
        window_(CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 2400, 30, nullptr, nullptr, nullptr,
                                nullptr)) {
    for (int i = 0; i < kButtons; ++i) {
      HWND item = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window_, nullptr, nullptr,
                                  nullptr);
      auto button = std::make_unique<OXU::COXTBButton>(this, item, 100 + i, 100 + i);
      button->SetImages(kPageLight, kPageDark, u"png");
      const std::string label = "Tool " + std::to_string(i);
      button->SetLabel(std::u16string(label.begin(), label.end()).c_str());
      AdoptControl(std::move(button));
    }
    LayoutControls();
  }
  ~TaskBar() override {
    DestroyControls();
    DestroyWindow(window_);
  }
  HWND GetHwnd() const override { return window_; }
  int32_t GetRegionType() const override { return 1; }

  // The theme applied and the bar drawn again; a digest of one row of what it drew.
  size_t Apply(const OXU::Extensibility::Theme& theme) {
    OXU::ApplyThemeToContainers(theme, {this}, OXU::Extensibility::ImageSources::kAny);
    PrepareBackBuffer();
    size_t digest = 0;
    for (int x = 0; x < 2400; x += 7) digest = digest * 31 + GetPixel(GetBackBufferDC(), x, 15);
    return digest;
  }

 private:
  HWND window_;
};

std::unique_ptr<OXU::Extensibility::MenuDecl> LargeMenu() {
  std::string text = "<menu xid=\"1\">";
  for (int i = 0; i < kMenuItems; ++i)
    text += i % 10 == 4 ? "<menu-separator/>" : "<menu-text xid=\"" + std::to_string(1000 + i) + "\" label=\"Item " +
                                                     std::to_string(i) + "\"/>";
  text += "</menu>";
  OXU::CXMLTree tree;
  tree.ReadString(OXU::DLString(std::u16string(text.begin(), text.end()).c_str()));
  auto menu = std::make_unique<OXU::Extensibility::MenuDecl>();
  menu->XmlRead(&tree);
  return menu;
}

void PrintRow(const char* what, const bench::RunTimes& times) {
  std::printf("%-44s %10s %10s\n", what, bench::Milliseconds(times.min).c_str(), bench::Milliseconds(times.median).c_str());
}

}  // namespace

int main() {
  kernel::UseRealClock();
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  GdiplusStartup(&token, &input, nullptr);
  int status = 0;
  {
    OXU::Extensibility::Theme black, blue;
    if (!OXU::Extensibility::FindBuiltInTheme(nullptr, u"Black", black) ||
        !OXU::Extensibility::FindBuiltInTheme(nullptr, u"Blue", blue)) {
      std::fprintf(stderr, "bench_theme_and_menu: the built-in themes do not load\n");
      return 1;
    }
    TaskBar bar;
    const size_t blackDigest = bar.Apply(black), blueDigest = bar.Apply(blue);
    bool same = true;
    const auto themes = bench::TimeRounds(kRounds, {[&] { same &= bar.Apply(black) == blackDigest; },
                                                    [&] { same &= bar.Apply(blue) == blueDigest; }});
    const auto menu = LargeMenu();
    int items = -1;
    const auto menus = bench::TimeRounds(kRounds, {[&] {
      HMENU built = menu->Create();
      OXU::Extensibility::RemoveEmptySubMenus(built);
      OXU::Extensibility::RemoveRedundantMenuSeparators(built);
      items = GetMenuItemCount(built);
      DestroyMenu(built);
    }});
    if (!same || blackDigest == blueDigest) {
      std::fprintf(stderr, "bench_theme_and_menu: a theme drew the bar differently from one run to the next\n");
      status = 1;
    } else if (items != kMenuItems) {
      std::fprintf(stderr, "bench_theme_and_menu: the menu has %d items, not %d\n", items, kMenuItems);
      status = 1;
    } else {
      std::printf("%-44s %10s %10s\n", "", "min ms", "median ms");
      PrintRow("theme Black on a bar of 40 buttons", themes[0]);
      PrintRow("theme Blue on a bar of 40 buttons", themes[1]);
      PrintRow("declared menu of 200 items, made and cleaned", menus[0]);
    }
  }
  GdiplusShutdown(token);
  return status;
}
