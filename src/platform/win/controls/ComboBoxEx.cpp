// ComboBoxEx32: a combo box whose items carry images and indents. It holds a COMBOBOX child
// that draws its list through it, passes the combo messages on, and tells its own parent of the
// child's notifications under its own identifier. With CBES_EX_CASESENSITIVE, finding an exact
// item heeds case.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Wraps a COMBOBOX child and keeps a parallel list of item records beside it. Inserts, deletes and
// resets change both lists, so one index names the same item in each; text also goes to the child,
// while images, indents and values live only here. The child asks for rows through WM_DRAWITEM,
// and they are drawn from the records. The control paints the chosen item's image itself, left of
// the child. State exists from WM_NCCREATE to WM_NCDESTROY, and the child from WM_CREATE.
constexpr size_t kMaxItems = 100000;
constexpr size_t kMaxText = 4096;
constexpr int kIndent = 10;
constexpr int kGap = 3;

// One entry per item of the child, at the same index. An image of -1 means none is drawn in the
// list.
struct ExItem {
  std::u16string text;
  int image = -1;
  int selectedImage = -1;
  int indent = 0;
  LPARAM param = 0;
};

// The image list is a bare handle that the state does not free, so it stays the caller's and must
// outlive its use here.
struct ComboExState {
  HWND combo = nullptr;
  std::vector<ExItem> items;
  HIMAGELIST images = nullptr;
  DWORD extended = 0;
};

// Dereferences without a check, so it may be called only between WM_NCCREATE and WM_NCDESTROY.
ComboExState& State(HWND hwnd) { return *StateOf<ComboExState>(hwnd); }

// Zero stands for no image list as well as for a failed size query, which lets callers use the
// width as a test.
int ImageWidth(HWND hwnd) {
  int w = 0, h = 0;
  return State(hwnd).images && ImageList_GetIconSize(State(hwnd).images, &w, &h) ? w : 0;
}

bool ShowsFieldImage(HWND hwnd) { return ImageWidth(hwnd) && !(State(hwnd).extended & CBES_EX_NOEDITIMAGE); }

// The height of the child's field. The height the control is made with is the drop-down list's,
// which the child keeps; the control itself is only as high as the field, so that it never
// covers (nor paints over) what lies below it.
int FieldHeight(HWND hwnd) {
  RECT field{};
  // The rectangle is in screen coordinates, so only the difference of its edges is of use.
  GetWindowRect(State(hwnd).combo, &field);
  return field.bottom - field.top;
}

// The resize comes back through WM_WINDOWPOSCHANGING with a height equal to the field's, so it is
// not taken for a new drop-down height.
void FitToField(HWND hwnd) {
  RECT own{};
  GetWindowRect(hwnd, &own);
  SetWindowPos(hwnd, nullptr, 0, 0, own.right - own.left, FieldHeight(hwnd), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The child fills the control's width, right of the chosen item's image when one shows.
void Place(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // With 16-pixel images the child starts at 16 + 3 = 19, and in a control 200 wide it gets the
  // remaining 181.
  const int left = ShowsFieldImage(hwnd) ? ImageWidth(hwnd) + kGap : 0;
  SetWindowPos(State(hwnd).combo, nullptr, left, 0, client.right - left, FieldHeight(hwnd), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Copies only the fields the mask names; the others keep their values, which gives defaults on
// insert and a partial update on set.
void Fill(ExItem& item, const COMBOBOXEXITEMW& from) {
  // The callback value is an all-ones pointer, not a string, and reading through it would fault.
  // In that case, as with null, the old text stays.
  if ((from.mask & CBEIF_TEXT) && from.pszText && from.pszText != LPSTR_TEXTCALLBACKW) {
    std::u16string_view text(from.pszText);
    item.text = text.substr(0, std::min(text.size(), kMaxText));
  }
  if (from.mask & CBEIF_IMAGE) item.image = from.iImage;
  if (from.mask & CBEIF_SELECTEDIMAGE) item.selectedImage = from.iSelectedImage;
  // The limit bounds the row offset: 40 becomes 32, or 320 pixels, and -3 becomes 0.
  if (from.mask & CBEIF_INDENT) item.indent = std::clamp(from.iIndent, 0, 32);
  if (from.mask & CBEIF_LPARAM) item.param = from.lParam;
}

// Adds to the child first and to the records only if that worked, so a refusal leaves the two
// lists in step. Returns the new index, or -1.
LRESULT Insert(HWND hwnd, const COMBOBOXEXITEMW* from) {
  ComboExState& s = State(hwnd);
  if (!from || s.items.size() >= kMaxItems) return -1;
  ExItem item;
  Fill(item, *from);
  // A negative position appends and one past the end is pulled back: 9 in a list of 4 becomes 4.
  const size_t at = from->iItem < 0 ? s.items.size() : std::min<size_t>(static_cast<size_t>(from->iItem), s.items.size());
  const LRESULT index = SendMessageW(s.combo, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(item.text.c_str()));
  if (index < 0) return -1;
  s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// Searches circularly from the item after the given one, which is itself tried last. With 5 items
// and a start of 2 the order is 3, 4, 0, 1, 2.
LRESULT Find(HWND hwnd, WPARAM after, LPCWSTR wanted) {
  const auto& items = State(hwnd).items;
  if (!wanted || items.empty()) return CB_ERR;
  const size_t count = items.size();
  // A start of -1 arrives as a huge unsigned number and so begins at 0. After the last item, first
  // equals count, and the modulo below wraps it to 0.
  const size_t first = after >= count ? 0 : after + 1;
  for (size_t n = 0; n < count; ++n) {
    const size_t i = (first + n) % count;
    if (items[i].text == wanted) return static_cast<LRESULT>(i);
  }
  return CB_ERR;
}

void DrawItem(HWND hwnd, const DRAWITEMSTRUCT& draw) {
  const ComboExState& s = State(hwnd);
  RECT r = draw.rcItem;
  const bool selected = draw.itemState & ODS_SELECTED;
  FillRect(draw.hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The background is already filled, so a row without a record, such as index -1 turned unsigned,
  // comes out blank.
  if (draw.itemID >= s.items.size()) return;
  const ExItem& item = s.items[draw.itemID];
  // An indent of 2 puts the content 2 + 2 * 10 = 22 pixels from the row's left edge.
  int x = r.left + 2 + item.indent * kIndent;
  // An item without a selected image keeps its ordinary one while highlighted.
  const int image = selected && item.selectedImage >= 0 ? item.selectedImage : item.image;
  if (s.images && image >= 0) {
    int w = 0, h = 0;
    ImageList_GetIconSize(s.images, &w, &h);
    ImageList_Draw(s.images, image, draw.hDC, x, (r.top + r.bottom - h) / 2, ILD_TRANSPARENT);
    x += w + kGap;
  }
  RECT text{x, r.top, r.right, r.bottom};
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as typed
  // instead of underlining the next letter.
  DrawTextW(draw.hDC, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(draw.hDC, &r);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_ERASEBKGND does nothing here, so this fill is what clears the area beside the child,
  // including a previous item's image.
  if (HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC)) FillRect(hdc, &client, background);
  const ComboExState& s = State(hwnd);
  const LRESULT chosen = SendMessageW(s.combo, CB_GETCURSEL, 0, 0);
  if (ShowsFieldImage(hwnd) && chosen >= 0 && static_cast<size_t>(chosen) < s.items.size()) {
    // Index -1 asks for the height of the field rather than of a list row. A height of 16 gives
    // 22, and an image 16 high is then drawn at (22 - 16) / 2 = 3.
    const int fieldHeight = static_cast<int>(SendMessageW(s.combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    int w = 0, h = 0;
    ImageList_GetIconSize(s.images, &w, &h);
    const ExItem& item = s.items[static_cast<size_t>(chosen)];
    ImageList_Draw(s.images, item.image, hdc, 0, std::max(0, (fieldHeight - h) / 2), ILD_TRANSPARENT);
  }
  EndPaint(hwnd, &paint);
}

// A negative index means the chosen item; the call fails if nothing is chosen. Only the fields
// named in the mask are written.
BOOL GetItem(HWND hwnd, COMBOBOXEXITEMW* out) {
  const ComboExState& s = State(hwnd);
  if (!out) return FALSE;
  INT_PTR index = out->iItem;
  if (index < 0) index = SendMessageW(s.combo, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<size_t>(index) >= s.items.size()) return FALSE;
  const ExItem& item = s.items[static_cast<size_t>(index)];
  if ((out->mask & CBEIF_TEXT) && out->pszText && out->cchTextMax > 0) {
    // For the chosen item the text is read from the child's field, which can differ from the
    // stored text once the user types.
    const std::u16string text = out->iItem < 0 ? TextOf(s.combo) : item.text;
    // One place is kept for the terminator: a buffer of 8 takes at most 7 characters.
    const size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::copy_n(text.data(), n, out->pszText);
    out->pszText[n] = 0;
  }
  if (out->mask & CBEIF_IMAGE) out->iImage = item.image;
  if (out->mask & CBEIF_SELECTEDIMAGE) out->iSelectedImage = item.selectedImage;
  if (out->mask & CBEIF_INDENT) out->iIndent = item.indent;
  if (out->mask & CBEIF_LPARAM) out->lParam = item.param;
  return TRUE;
}

}  // namespace

LRESULT ComboBoxExProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<ComboExState>(hwnd); break;
    case WM_CREATE: {
      const DWORD style = StyleOf(hwnd);
      // The style's low two bits hold the combo kind; when neither is set, the child becomes a
      // CBS_DROPDOWN.
      const DWORD kind = (style & CBS_DROPDOWNLIST) ? style & CBS_DROPDOWNLIST : CBS_DROPDOWN;
      RECT client;
      GetClientRect(hwnd, &client);
      // The child shares this control's identifier. CBS_SORT is not passed on, as a child that
      // reordered its strings would break the match of indexes.
      State(hwnd).combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind | CBS_OWNERDRAWFIXED |
                                                                    CBS_HASSTRINGS | CBS_AUTOHSCROLL,
                                          0, 0, client.right, std::max<int>(client.bottom, 200), hwnd,
                                          reinterpret_cast<HMENU>(GetWindowLongPtrW(hwnd, GWLP_ID)), nullptr, nullptr);
      // Returning -1 from WM_CREATE makes the window's creation fail.
      if (State(hwnd).combo == nullptr) return -1;
      FitToField(hwnd);
      return 0;
    }
    case WM_WINDOWPOSCHANGING:
      // The message may come before the child exists, and there is then no field to measure.
      if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam); pos != nullptr && State(hwnd).combo != nullptr) {
        // A height beyond the field is the dropped list's, which the child keeps.
        const int field = FieldHeight(hwnd);
        // With a field of 24, a request for 200 gives the child 200 and leaves the control at 24.
        if (!(pos->flags & SWP_NOSIZE) && pos->cy > field) {
          RECT child{};
          GetWindowRect(State(hwnd).combo, &child);
          SetWindowPos(State(hwnd).combo, nullptr, 0, 0, child.right - child.left, pos->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        pos->cy = field;
      }
      return 0;
    case WM_NCDESTROY: DestroyState<ComboExState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Place(hwnd); return 0;
    // Keyboard input must reach the child, so the control does not keep the focus.
    case WM_SETFOCUS: SetFocus(State(hwnd).combo); return 0;
    case WM_ENABLE: EnableWindow(State(hwnd).combo, static_cast<BOOL>(wParam)); return 0;
    case WM_SETFONT:
      // The child's field takes the font's height, and the control the field's.
      SendMessageW(State(hwnd).combo, message, wParam, lParam);
      FitToField(hwnd);
      return 0;
    case WM_GETFONT:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return SendMessageW(State(hwnd).combo, message, wParam, lParam);
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw && draw->hwndItem == State(hwnd).combo) DrawItem(hwnd, *draw);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      int w = 0, h = 0;
      if (measure && State(hwnd).images && ImageList_GetIconSize(State(hwnd).images, &w, &h)) {
        // Rows grow to hold the image but do not shrink: images 32 high need 34, while small ones
        // leave the proposed height.
        measure->itemHeight = std::max<UINT>(measure->itemHeight, static_cast<UINT>(h + 2));
      }
      return TRUE;
    }
    case WM_COMMAND:
      // The child's notifications reach the parent as the extended combo box's own.
      if (reinterpret_cast<HWND>(lParam) == State(hwnd).combo) {
        if (HIWORD(wParam) == CBN_SELCHANGE) InvalidateRect(hwnd, nullptr, TRUE);
        if (HWND parent = GetParent(hwnd)) {
          // The handle is replaced by this control's own, so the parent does not see the inner
          // child as the sender.
          SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetWindowLongPtrW(hwnd, GWLP_ID), HIWORD(wParam)), reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      // Colours are decided by the outer parent, which gets the child's device context and handle
      // unchanged.
      if (HWND parent = GetParent(hwnd)) return SendMessageW(parent, message, wParam, lParam);
      break;
    case CBEM_INSERTITEMW: return Insert(hwnd, reinterpret_cast<const COMBOBOXEXITEMW*>(lParam));
    case CBEM_SETITEMW: {
      auto* from = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
      ComboExState& s = State(hwnd);
      // Unlike reading, setting needs an explicit index; -1 is refused.
      if (!from || from->iItem < 0 || static_cast<size_t>(from->iItem) >= s.items.size()) return FALSE;
      ExItem& item = s.items[static_cast<size_t>(from->iItem)];
      Fill(item, *from);
      if (from->mask & CBEIF_TEXT) {
        // A combo box has no message to replace a string, so it is deleted and inserted again at
        // the same index. Deleting can lose the selection, so it is saved first and restored
        // afterwards.
        const LRESULT chosen = SendMessageW(s.combo, CB_GETCURSEL, 0, 0);
        SendMessageW(s.combo, CB_DELETESTRING, static_cast<WPARAM>(from->iItem), 0);
        SendMessageW(s.combo, CB_INSERTSTRING, static_cast<WPARAM>(from->iItem), reinterpret_cast<LPARAM>(item.text.c_str()));
        if (chosen >= 0) SendMessageW(s.combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case CBEM_GETITEMW: return GetItem(hwnd, reinterpret_cast<COMBOBOXEXITEMW*>(lParam));
    case CBEM_DELETEITEM: {
      ComboExState& s = State(hwnd);
      if (wParam >= s.items.size()) return CB_ERR;
      s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return SendMessageW(s.combo, CB_DELETESTRING, wParam, 0);
    }
    case CB_RESETCONTENT:
      State(hwnd).items.clear();
      InvalidateRect(hwnd, nullptr, TRUE);
      return SendMessageW(State(hwnd).combo, message, wParam, lParam);
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      // The cast through int turns a position of -1, or 0xFFFFFFFF in a 64-bit wParam, into a
      // negative index, which Insert takes as append.
      COMBOBOXEXITEMW item{CBEIF_TEXT, message == CB_ADDSTRING ? -1 : static_cast<INT_PTR>(static_cast<int>(wParam)),
                           reinterpret_cast<LPWSTR>(lParam), 0, -1, -1, 0, 0, 0};
      return Insert(hwnd, &item);
    }
    case CB_FINDSTRINGEXACT:
      if (State(hwnd).extended & CBES_EX_CASESENSITIVE) return Find(hwnd, wParam, reinterpret_cast<LPCWSTR>(lParam));
      return SendMessageW(State(hwnd).combo, message, wParam, lParam);
    case CBEM_GETCOMBOCONTROL: return reinterpret_cast<LRESULT>(State(hwnd).combo);
    case CBEM_GETEDITCONTROL:
      // A drop-down list has no edit field.
      for (HWND child = GetWindow(State(hwnd).combo, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char16_t name[8] = {};
        GetClassNameW(child, name, 8);
        if (std::u16string_view(name) == u"EDIT") return reinterpret_cast<LRESULT>(child);
      }
      return 0;
    case CBEM_SETIMAGELIST: {
      // The previous list is handed back rather than destroyed, so the caller decides its fate.
      HIMAGELIST old = std::exchange(State(hwnd).images, reinterpret_cast<HIMAGELIST>(lParam));
      Place(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case CBEM_GETIMAGELIST: return reinterpret_cast<LRESULT>(State(hwnd).images);
    case CBEM_SETEXTENDEDSTYLE: {
      ComboExState& s = State(hwnd);
      // A zero mask means every bit is replaced. Otherwise only masked bits change: 0x1 with mask
      // 0x10 and value 0x10 becomes 0x11.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
      const DWORD old = std::exchange(s.extended, (s.extended & ~mask) | (static_cast<DWORD>(lParam) & mask));
      // CBES_EX_NOEDITIMAGE decides whether room is left for the image, so the child has to be
      // placed again.
      Place(hwnd);
      return old;
    }
    case CBEM_GETEXTENDEDSTYLE: return State(hwnd).extended;
    default:
      // Only messages without a case of their own get here. Those that add or remove items must
      // keep their cases, or the records would fall out of step.
      if (message >= CB_GETEDITSEL && message <= CB_GETCOMBOBOXINFO) {
        // The chosen item's image beside the field follows the choice.
        if (message == CB_SETCURSEL || message == CB_SELECTSTRING) InvalidateRect(hwnd, nullptr, TRUE);
        return SendMessageW(State(hwnd).combo, message, wParam, lParam);
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
