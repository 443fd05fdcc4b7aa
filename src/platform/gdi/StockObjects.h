// The stock objects every process has, made once on first use, and the state a new device
// context starts with.
#pragma once

#include "platform/gdi/DeviceContext.h"

namespace oxu::gdi {

// The handle of a stock object, or null for an index without one.
HGDIOBJ StockHandle(int index);

// The one-pixel monochrome bitmap a new memory device context holds.
std::shared_ptr<Bitmap> DefaultBitmap();

DcState InitialState(bool memory);

// The colours of a monochrome device bitmap: 0 black, 1 white.
std::vector<RGBQUAD> MonochromeColours();

}  // namespace oxu::gdi
