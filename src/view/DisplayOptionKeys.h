// The display options (settings section 1) that views read and write, by key number, the print
// options and the markup options the markup tools keep.
#pragma once

#include <cstdint>

namespace OXU::DisplayOption {

constexpr int32_t kSection = 1;
constexpr int32_t kAllowQuickRedraw = 1;
constexpr int32_t kBackgroundColor = 2;
constexpr int32_t kQuickRedrawQuitTime = 3;
constexpr int32_t kAnimateSpeed = 8;
constexpr int32_t kAllowAnimate = 19;
constexpr int32_t kMagnifierZoomLevel = 28;
constexpr int32_t kMagnifierWidth = 29;
constexpr int32_t kMagnifierHeight = 30;
constexpr int32_t kThinLinesOnly = 44;
constexpr int32_t kBorderBackgroundColor = 48;
constexpr int32_t kThumbnailSize = 54;
constexpr int32_t kMagnifierLocationX = 57;
constexpr int32_t kMagnifierLocationY = 58;
constexpr int32_t kMagnifierWorldX = 59;
constexpr int32_t kMagnifierWorldY = 60;
constexpr int32_t kMagnifierMode = 61;
constexpr int32_t kSidePanel = 79;
constexpr int32_t kDrawMonochrome = 81;
constexpr int32_t kShowLineweights = 82;
constexpr int32_t kBlockoutOpacity = 86;
constexpr int32_t kOverrideMonoRasterBackgroundColor = 94;
constexpr int32_t kMonoRasterBackgroundColor = 95;
constexpr int32_t kPanelWidth = 96;
constexpr int32_t kGDIPlusHighQuality = 104;
constexpr int32_t kColorCollisionTolerance = 105;
constexpr int32_t kXorTextHighlights = 106;

}  // namespace OXU::DisplayOption

// The print options (settings section 3) that printing through a view and the print driver read.
namespace OXU::PrintOption {

constexpr int32_t kSection = 3;
constexpr int32_t kForceMonochrome = 4;
constexpr int32_t kAllColorsBlack = 5;
constexpr int32_t kMinimumLineWeight = 6;
constexpr int32_t kOutlineHides = 7;
constexpr int32_t kAutoRotate = 10;
constexpr int32_t kOpaqueBannerText = 11;
constexpr int32_t kPrintRange = 12;
constexpr int32_t kUnitType = 13;
constexpr int32_t kPersistSettings = 14;
constexpr int32_t kLineThicknessUnit = 15;
constexpr int32_t kChangemarks = 24;
constexpr int32_t kPrintLineweights = 47;
constexpr int32_t kPrintInsideBanners = 56;
constexpr int32_t kExportRedactionReasons = 64;

}  // namespace OXU::PrintOption

// The markup options (settings section 2) that the markup tools read and write.
namespace OXU::RedlineOption {

constexpr int32_t kSection = 2;
constexpr int32_t kDefaultChangemarkSize = 83;

}  // namespace OXU::RedlineOption
