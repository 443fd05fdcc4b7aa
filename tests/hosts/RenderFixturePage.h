// A page built through the page insert path, as a loader builds one, that uses the drawing
// primitives and properties the renderer knows, each in a place of its own so that a rendering
// can be checked element by element.
//
// Page units: 0..200 by 0..100, y up. Rendered 400 pixels wide, a page point (x, y) lands on
// device pixel (2x, 200 - 2y).
#pragma once

#include "displaylist/document/ZODPage.h"
#include "geometry/DLColor.h"

namespace OXU::testing {

inline constexpr int kFixtureRenderWidth = 400;

// Where the elements land, in device pixels of the 400-pixel rendering, with their colours.
namespace Fixture {
inline constexpr DLColor kRed{255, 0, 0};
inline constexpr DLColor kBlue{0, 0, 255};
inline constexpr DLColor kGreen{0, 160, 0};
inline constexpr DLColor kYellow{255, 220, 0};
inline constexpr DLColor kMagenta{200, 0, 200};
inline constexpr DLColor kCyan{0, 200, 200};
inline constexpr DLColor kGrey{90, 90, 90};
inline constexpr int kThinLineRow = 20;        // red, x 20..120, one pixel
inline constexpr int kDashedRow = 40;          // blue, 2 pixels, built-in dashes from x 20 to 380
inline constexpr int kPolylineColumn = 120;    // green, down from row 60 to row 90
inline constexpr int kPolygonCentreX = 170;    // yellow square x 140..200, y 60..100
inline constexpr int kPolygonCentreY = 80;
inline constexpr int kCircleCentreX = 260;     // yellow disc of radius 20
inline constexpr int kCircleCentreY = 80;
inline constexpr int kPointX = 300;            // magenta dot 8 pixels wide
inline constexpr int kPointY = 20;
inline constexpr int kRunRow = 20;             // cyan, x 320..380, 2 pixels
inline constexpr int kStripCentreX = 50;       // yellow, x 20..80, y 120..160
inline constexpr int kStripCentreY = 140;
inline constexpr int kGradientLeft = 100;      // red, green and blue corners at (100,120), (180,120), (100,180)
inline constexpr int kClipColumn = 300;        // grey fill clipped to rows 168..173 (2 rows widened)
inline constexpr int kClipTop = 168;
inline constexpr int kClipBottom = 174;
inline constexpr DLColor kDarkRed{150, 0, 0};
inline constexpr int kTextLeft = 20;           // "Oxu text", 20 pixels high, 80 long, on row 192
inline constexpr int kTextBaseline = 192;
inline constexpr DLColor kOrange{250, 140, 0};  // a raster: orange left half, purple right half,
inline constexpr DLColor kPurple{110, 30, 160};  // drawn over x 310..390, y 70..110
inline constexpr int kRasterLeft = 310;
inline constexpr int kRasterRight = 390;
inline constexpr int kRasterTop = 70;
inline constexpr int kRasterBottom = 110;
}  // namespace Fixture

void BuildRenderFixturePage(ZODPage& page);

}  // namespace OXU::testing
