// STATIC: labels, frames, rectangles, etched lines, pictures and owner-drawn statics.
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::controls {
namespace {

// Lives from WM_NCCREATE to WM_NCDESTROY. The font and image handles are borrowed: nothing here
// deletes them, so whoever set them must keep them alive while they are in use.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

// Must not be called before WM_NCCREATE has made the state or after WM_NCDESTROY has dropped it,
// since the pointer is used directly.
StaticState& State(HWND hwnd) { return *StateOf<StaticState>(hwnd); }

// The type is a number in the masked bits, to be compared whole, while SS_NOTIFY, SS_NOPREFIX and
// SS_CENTERIMAGE are flags tested one by one.
DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & SS_TYPEMASK; }

void Solid(HDC hdc, const RECT& r, int colour) { FillRect(hdc, &r, GetSysColorBrush(colour)); }

void Frame(HDC hdc, const RECT& r, int colour) { FrameRect(hdc, &r, GetSysColorBrush(colour)); }

// Left, centred and right text wraps; other types that reach here get a single line on the left.
// The font and background have already been set up by Paint.
void PaintText(HWND hwnd, HDC hdc, RECT client, DWORD type) {
  std::u16string text = TextOf(hwnd);
  UINT format = type == SS_CENTER ? DT_CENTER | DT_WORDBREAK
                : type == SS_RIGHT ? DT_RIGHT | DT_WORDBREAK
                : type == SS_LEFT ? DT_LEFT | DT_WORDBREAK
                                  : DT_LEFT | DT_SINGLELINE;
  if (StyleOf(hwnd) & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DrawTextW centres vertically only for single-line text, so wrapping has to go. The left,
  // centre or right choice stays.
  if (StyleOf(hwnd) & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  SetBkMode(hdc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  if (!text.empty()) DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &client, format);
}

void PaintBitmap(HWND hwnd, HDC hdc, const RECT& client) {
  const StaticState& s = State(hwnd);
  if (!s.image) return;
  if (s.imageType != IMAGE_BITMAP) {
    // Zero sizes with no flags draw the icon at its own size. SS_CENTERIMAGE has no effect on this
    // path.
    DrawIconEx(hdc, 0, 0, static_cast<HICON>(s.image), 0, 0, 0, nullptr, 0);
    return;
  }
  BITMAP picture{};
  if (!GetObjectW(s.image, sizeof picture, &picture)) return;
  HDC memory = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(memory, s.image);
  int x = 0, y = 0;
  if (StyleOf(hwnd) & SS_CENTERIMAGE) {
    // A picture 40 wide in a client of 100 starts at 30. One of 140 starts at -20, so it is
    // cropped evenly on both sides.
    x = (client.right - picture.bmWidth) / 2;
    y = (client.bottom - picture.bmHeight) / 2;
  }
  BitBlt(hdc, x, y, picture.bmWidth, picture.bmHeight, memory, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that is deleted, as a bitmap can be selected into
  // just one DC at a time.
  SelectObject(memory, old);
  DeleteDC(memory);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD type = TypeOf(hwnd);
  // Selected before the type is looked at, so an owner-drawn static also hands its parent a DC
  // with the control's font.
  HGDIOBJ oldFont = SelectObject(hdc, FontOrDefault(State(hwnd).font));
  switch (type) {
    case SS_BLACKRECT: Solid(hdc, client, COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: Solid(hdc, client, COLOR_BTNSHADOW); break;
    case SS_WHITERECT: Solid(hdc, client, COLOR_BTNHIGHLIGHT); break;
    case SS_BLACKFRAME: Frame(hdc, client, COLOR_WINDOWFRAME); break;
    case SS_GRAYFRAME: Frame(hdc, client, COLOR_BTNSHADOW); break;
    case SS_WHITEFRAME: Frame(hdc, client, COLOR_BTNHIGHLIGHT); break;
    case SS_ETCHEDHORZ: {
      RECT line{client.left, client.top, client.right, client.top + 2};
      DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
      break;
    }
    case SS_ETCHEDVERT: {
      RECT line{client.left, client.top, client.left + 2, client.bottom};
      DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
      break;
    }
    case SS_ETCHEDFRAME: {
      RECT frame = client;
      DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
      break;
    }
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT item{ODT_STATIC, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), 0, ODA_DRAWENTIRE,
                          IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED, hwnd, hdc, client, 0};
      if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      break;
    }
    default: {
      // The background goes down first because text is drawn transparently over it.
      HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
      if (background) FillRect(hdc, &client, background);
      if (type == SS_BITMAP || type == SS_ICON) PaintBitmap(hwnd, hdc, client);
      else PaintText(hwnd, hdc, client, type);
      break;
    }
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &paint);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Goes on to DefWindowProcW after the switch, whose result lets creation continue.
    case WM_NCCREATE: CreateState<StaticState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<StaticState>(hwnd); break;
    case WM_NCHITTEST:
      // Passes the mouse through to the window beneath, so a label doesn't block clicks meant for
      // its parent. With SS_NOTIFY the static takes them itself and reports them.
      if (!(StyleOf(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
      // The default handler stores the text first; the repaint then shows the new one.
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_LBUTTONDOWN:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE old = State(hwnd).image;
      // The two messages carry the handle in different places: STM_SETICON in wParam, STM_SETIMAGE
      // in lParam with the image type in wParam. The old handle is returned so that the caller can
      // free it.
      State(hwnd).image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : lParam);
      State(hwnd).imageType = message == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: return reinterpret_cast<LRESULT>(State(hwnd).image);
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
