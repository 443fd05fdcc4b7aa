// The classic metrics of a 96-dpi screen, in one table, and the settings the control asks for.
#include "platform/win/Win.h"
#include "platform/win/presenter/Presenter.h"

namespace {

// The size is not kept here: each metric that needs it asks the presenter anew, and 1920 by 1080
// answers while there is no presenter.
SIZE Screen() {
  oxu::win::Presenter* presenter = oxu::win::ThePresenter();
  return presenter ? presenter->ScreenSize() : SIZE{1920, 1080};
}

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return Screen().cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return Screen().cy;
    // Shorter than SM_CYSCREEN: a screen of 1080 lines gives 1057.
    case SM_CYFULLSCREEN: return Screen().cy - 23;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    // ClientFromWindow takes these widths off a window that has scroll bars, so another number
    // here moves the client edge of each such window.
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXSIZE:
    case SM_CYSIZE: return 36;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 15;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMONITORS: return 1;
    // An index outside the table gives 0, which a caller cannot tell from a metric that is 0.
    default: return 0;
  }
}

// The action decides the type written through `value` (RECT, UINT or BOOL), so the caller must
// pass storage of that type. Null is refused before the action is looked at.
BOOL SystemParametersInfoW(UINT action, UINT, LPVOID value, UINT) {
  if (!value) return FALSE;
  switch (action) {
    case SPI_GETWORKAREA: {
      // The work area starts at the origin and loses 40 lines at the bottom: 1080 gives 1040.
      SIZE screen = Screen();
      *static_cast<RECT*>(value) = RECT{0, 0, screen.cx, screen.cy - 40};
      return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(value) = 3; return TRUE;
    case SPI_GETMOUSEHOVERTIME: *static_cast<UINT*>(value) = 400; return TRUE;
    case SPI_GETKEYBOARDCUES: *static_cast<BOOL*>(value) = TRUE; return TRUE;
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT: *static_cast<UINT*>(value) = 1; return TRUE;
    // An unknown action leaves the caller's storage as it was.
    default: return FALSE;
  }
}

UINT GetDoubleClickTime() { return 500; }

void MessageBeep(UINT) {}
