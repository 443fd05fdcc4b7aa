// Device contexts: creation, saved states, device capabilities and the map mode.
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/StockObjects.h"

using namespace oxu::gdi;

namespace {

// The default description, 1920 by 1080 pixels at 96 dpi, used for screen contexts and for memory
// contexts created without a reference.
const DeviceDescription kScreen{};

// The state is filled in before Register, so a handle is handed out only for a context that
// already has its initial state.
HDC NewContext(bool memory, const DeviceDescription& device) {
  auto dc = std::make_shared<DeviceContext>(memory, device);
  dc->state = InitialState(memory);
  return Register<HDC>(dc);
}

}  // namespace

HDC oxu::gdi::CreateDeviceContext(const DeviceDescription& device) { return NewContext(false, device); }

HDC oxu::gdi::CreateScreenContext() { return NewContext(false, kScreen); }

// This constructor leaves the device description at its defaults, so GetDeviceCaps answers from
// those and not from the size of the surface.
HDC oxu::gdi::CreateWindowContext(std::shared_ptr<Bitmap> surface, PixelSet systemClip) {
  auto dc = std::make_shared<DeviceContext>(std::move(surface), std::move(systemClip));
  dc->state = InitialState(false);
  return Register<HDC>(dc);
}

// The memory test comes before ReleaseObject, so a refused memory context stays registered and its
// handle stays usable; DeleteDC is the call that accepts both kinds.
bool oxu::gdi::ReleaseContext(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  return dc && !dc->IsMemory() && ReleaseObject(hdc);
}

// Only the device description is carried over; selected objects, clip and map mode start afresh. A
// context made from a printer's therefore keeps the printer's resolution.
HDC CreateCompatibleDC(HDC hdc) {
  if (!hdc) return NewContext(true, kScreen);
  auto reference = Find<DeviceContext>(hdc);
  return reference ? NewContext(true, reference->Device()) : nullptr;
}

BOOL DeleteDC(HDC hdc) {
  return Find<DeviceContext>(hdc) && ReleaseObject(hdc) ? TRUE : FALSE;
}


// The copy shares the selected objects through their pointers, which keeps them alive but does not
// preserve a bitmap's pixels. The answer is the new depth, counted from 1, which RestoreDC takes
// as a positive level.
int SaveDC(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

// A positive level restores that saved state; a negative one counts back from the latest.
BOOL RestoreDC(HDC hdc, int savedDc) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || savedDc == 0) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // With three saved states, -1 gives level 3 and -3 gives level 1, while -4 gives 0 and is
  // refused below.
  int level = savedDc > 0 ? savedDc : depth + 1 + savedDc;
  if (level < 1 || level > depth) return FALSE;
  dc->state = dc->saved[static_cast<size_t>(level - 1)];
  // The restored level goes too, along with everything saved after it: restoring level 2 of 3
  // leaves one. The state must be copied out before this.
  dc->saved.resize(static_cast<size_t>(level - 1));
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return 0;
  const DeviceDescription& d = dc->Device();
  bool printer = d.technology == DT_RASPRINTER;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return d.technology;
    // Millimetres from pixels and resolution: 1920 * 25.4 / 96 is 508.
    case HORZSIZE: return static_cast<int>(std::lround(d.width * 25.4 / d.dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(d.height * 25.4 / d.dpiY));
    case HORZRES: return d.width;
    case VERTRES: return d.height;
    case BITSPIXEL: return d.bitsPerPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX: return d.dpiX;
    case LOGPIXELSY: return d.dpiY;
    case PHYSICALWIDTH: return printer ? (d.physicalWidth > 0 ? d.physicalWidth : d.width) : 0;
    case PHYSICALHEIGHT: return printer ? (d.physicalHeight > 0 ? d.physicalHeight : d.height) : 0;
    case PHYSICALOFFSETX: return printer ? d.offsetX : 0;
    case PHYSICALOFFSETY: return printer ? d.offsetY : 0;
    default: return 0;
  }
}

int SetMapMode(HDC hdc, int mode) {
  auto dc = Find<DeviceContext>(hdc);
  // ToDevice scales for MM_HIMETRIC and leaves other modes unscaled, so a further mode must be
  // added there before it is accepted here.
  if (!dc || (mode != MM_TEXT && mode != MM_HIMETRIC)) return 0;
  int previous = dc->state.mapMode;
  dc->state.mapMode = mode;
  return previous;
}

int GetMapMode(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  return dc ? dc->state.mapMode : 0;
}

// Drawing is immediate here: nothing is ever batched.
BOOL GdiFlush() { return TRUE; }

// The classic light scheme.
DWORD GetSysColor(int index) {
  // An unknown index answers 0, which is also black, so a caller cannot tell the two apart.
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    case COLOR_MENUHILIGHT: return RGB(0, 120, 215);
    case COLOR_MENUBAR: return RGB(240, 240, 240);
    default: return 0;
  }
}
