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
#include "ToolButtonBar.h"
#include "foundation/XMLTree.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"
#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/shell/ContainerCustomisation.h"

namespace {

constexpr int kButtons = 40;
constexpr int kMenuItems = 200;
constexpr int kRounds = 41;

class TaskBar : public bench::ToolButtonBar {
 public:
  TaskBar() : ToolButtonBar(kButtons, [](OXU::COXTBButton&, int) {}) { LayoutControls(); }
  int32_t GetRegionType() const override { return 1; }

  // The theme applied and the bar drawn again; a digest of what it drew.
  size_t Apply(const OXU::Extensibility::Theme& theme) {
    OXU::ApplyThemeToContainers(theme, {this}, OXU::Extensibility::ImageSources::kAny);
    PrepareBackBuffer();
    return Digest();
  }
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
