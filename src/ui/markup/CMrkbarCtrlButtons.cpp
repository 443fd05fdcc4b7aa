// The markup tools bar's buttons in the order of the column: the four tools of their own, then the
// trays (stamp, changemark, cloud, sketch, line, shape, text markup), each starting on its first
// member.
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/shell/COXTBButton.h"

namespace OXU {
namespace {

enum class Tray { kNone, kCloud, kSketch, kLine, kShape, kChangemark, kTextMarkup, kStamp };

// A button: its dialog item and customisation id, the mouse tool it selects and that tool's
// command, its tooltip string, its two pictures (the second for dark regions) and its tray.
struct ToolButton {
  int32_t item;
  int32_t oxid;
  int tool;
  int32_t command;
  int32_t tooltip;
  int32_t firstImage;
  int32_t secondImage;
  Tray tray;
};

constexpr ToolButton kButtons[] = {
    {2716, 1902, 10, 142, 610, 2740, 2741, Tray::kNone},
    {2717, 1903, 19, 169, 611, 2742, 2743, Tray::kNone},
    {2718, 1904, 13, 163, 612, 2744, 2745, Tray::kNone},
    {2720, 1905, 28, 178, 879, 2763, 2762, Tray::kNone},
    {2721, 1906, 38, 217, 1159, 2748, 2749, Tray::kStamp},
    {3675, 1932, 55, 298, 3677, 3743, 3676, Tray::kStamp},
    {2719, 1910, 25, 175, 613, 2746, 2747, Tray::kChangemark},
    {3855, 1933, 57, 304, 3858, 3856, 3857, Tray::kChangemark},
    {2741, 1911, 49, 268, 241, 2933, 2932, Tray::kChangemark},
    {2740, 1912, 51, 267, 240, 2931, 2788, Tray::kChangemark},
    {2742, 1913, 48, 269, 242, 2935, 2934, Tray::kChangemark},
    {2743, 1914, 52, 270, 243, 2937, 2936, Tray::kChangemark},
    {3651, 1931, 56, 296, 3652, 3742, 3650, Tray::kChangemark},
    {2722, 1907, 27, 177, 595, 2751, 2750, Tray::kCloud},
    {2728, 1908, 26, 176, 596, 2787, 2786, Tray::kCloud},
    {2727, 1909, 50, 266, 239, 2973, 2940, Tray::kCloud},
    {2723, 1915, 11, 161, 597, 2753, 2752, Tray::kSketch},
    {2729, 1916, 20, 170, 598, 2765, 2764, Tray::kSketch},
    {2724, 1917, 18, 168, 599, 2757, 2756, Tray::kLine},
    {2730, 1918, 17, 167, 600, 2767, 2766, Tray::kLine},
    {2731, 1919, 15, 165, 601, 2769, 2768, Tray::kLine},
    {2732, 1920, 21, 171, 602, 2771, 2770, Tray::kLine},
    {2733, 1921, 31, 180, 603, 2773, 2772, Tray::kLine},
    {2737, 1922, 41, 244, 611, 2775, 2774, Tray::kLine},
    {2725, 1923, 16, 166, 604, 2759, 2758, Tray::kShape},
    {2734, 1924, 39, 247, 2389, 2777, 2776, Tray::kShape},
    {2735, 1925, 12, 162, 605, 2779, 2778, Tray::kShape},
    {2736, 1926, 14, 164, 606, 2781, 2780, Tray::kShape},
    {2726, 1927, 22, 172, 607, 2761, 2760, Tray::kTextMarkup},
    {2809, 1928, 53, 271, 630, 2808, 2807, Tray::kTextMarkup},
    {2738, 1929, 24, 174, 608, 2783, 2782, Tray::kTextMarkup},
    {2739, 1930, 23, 173, 609, 2785, 2784, Tray::kTextMarkup},
};

// The gap above the Select button, which sets the column apart from the bars above it.
constexpr int kSelectGap = 6;

}  // namespace

void CMrkbarCtrl::CreateToolButtons() {
  Tray building = Tray::kNone;
  CToolTrayPos* tray = nullptr;
  for (const ToolButton& spec : kButtons) {
    // A tray is complete when the next tray's first member comes: it starts on its first member.
    if (spec.tray != building) {
      if (tray != nullptr && !tray->Members().empty()) tray->Select(tray->Members().front()->GetControlId());
      building = spec.tray;
      tray = building == Tray::kNone ? nullptr : &trays_[static_cast<size_t>(building) - 1];
    }
    COXTBButton* button = AddToolButton(spec.item, spec.oxid, spec.tool, spec.command, spec.firstImage, spec.secondImage);
    if (button == nullptr) continue;
    button->SetTooltipFromResource(spec.tooltip, false, -1);
    if (spec.item == kSelect) button->leadingMargin = kSelectGap;
    if (tray != nullptr) {
      button->SetDropDownMode(COXTBButton::kSplit);
      button->SetArrowDirection(COXTBButton::kRight);
      tray->Add(button);
    }
  }
  if (tray != nullptr && !tray->Members().empty()) tray->Select(tray->Members().front()->GetControlId());
  ResetControls();
  ApplyColors();
  ApplyTheme();
}

}  // namespace OXU
