// The common controls: trackbar, progress bar, up-down, tab control, tooltips, tree view, list
// view, month calendar, animation, rich edit and the extended combo box, with their styles,
// messages, notifications and records. Image lists have their own header.
#pragma once

#include <cstddef>

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/controls/ImageList.h"
#include "platform/win/dialogs/Dialogs.h"

// ---- shared notifications --------------------------------------------------------------------

constexpr UINT NM_CLICK = static_cast<UINT>(-2);
// Notification codes are negative numbers held in an unsigned field, so -3 is stored as
// 0xFFFFFFFD. The cast lets them be compared with NMHDR's code directly.
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
constexpr UINT NM_RELEASEDCAPTURE = static_cast<UINT>(-16);

// Custom draw: a control asks its parent before it paints, and before each item (and sub-item)
// when the parent asks for that; the parent may draw an item itself and skip the default.
constexpr DWORD CDDS_PREPAINT = 0x1;
// The low bits give the moment and the high bits the object, so a stage is a combination and is
// compared whole.
constexpr DWORD CDDS_POSTPAINT = 0x2;
constexpr DWORD CDDS_ITEM = 0x10000;
// Added to the item stage for a cell: CDDS_ITEMPREPAINT with this bit is 0x30001.
constexpr DWORD CDDS_SUBITEM = 0x20000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
// The parent's answers are bits that can be joined, except this one, which is zero and asks for
// nothing.
constexpr LRESULT CDRF_DODEFAULT = 0x0;
constexpr LRESULT CDRF_NEWFONT = 0x2;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
// Shares its value with CDRF_NOTIFYITEMDRAW. The stage being answered tells them apart: the whole
// control's prepaint asks for items, an item's prepaint for sub-items.
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x1;
constexpr UINT CDIS_FOCUS = 0x10;

// Like the other notification records here it starts with NMHDR, so a handler can read the code
// through that header first and then cast to the full type.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  // Identifies the item in the control's own terms: an index in a list view, an item handle in a
  // tree view.
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};

// Lies in a range shared by the common controls, which is why PBM_SETBKCOLOR is defined from it.
constexpr UINT CCM_SETBKCOLOR = 0x2001;

// ---- trackbar --------------------------------------------------------------------------------

inline const char16_t* const TRACKBAR_CLASSW = u"msctls_trackbar32";
constexpr DWORD TBS_AUTOTICKS = 0x1;
constexpr DWORD TBS_VERT = 0x2;
// Zero, so it cannot be tested with a mask; a trackbar is horizontal when TBS_VERT is absent.
constexpr DWORD TBS_HORZ = 0x0;
constexpr DWORD TBS_TOP = 0x4;
// The same bit as TBS_TOP; the orientation decides which side is meant.
constexpr DWORD TBS_LEFT = 0x4;
constexpr DWORD TBS_BOTH = 0x8;
constexpr DWORD TBS_NOTICKS = 0x10;
constexpr DWORD TBS_NOTHUMB = 0x80;

// Numbers from WM_USER up have meaning only within one window class. WM_USER + 1 is
// TBM_GETRANGEMIN here, PBM_SETRANGE for a progress bar and TTM_ACTIVATE for a tooltip.
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
// Packs both limits into lParam as 16-bit words, the minimum low and the maximum high: 0 to 100 is
// 0x00640000. Wider limits need the two separate messages.
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;

// These arrive in the low word of wParam with WM_HSCROLL or WM_VSCROLL, as a scroll bar's codes
// do.
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
// Only this code and TB_THUMBTRACK carry the position in the high word; for the others it is read
// with TBM_GETPOS.
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

// ---- progress bar ----------------------------------------------------------------------------

inline const char16_t* const PROGRESS_CLASSW = u"msctls_progress32";
constexpr DWORD PBS_SMOOTH = 0x1;
constexpr DWORD PBS_VERTICAL = 0x4;
constexpr DWORD PBS_MARQUEE = 0x8;

// Both limits are 16-bit words of lParam, minimum low; PBM_SETRANGE32 takes them as separate full
// integers.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
// wParam chooses which limit is returned, and a PBRANGE passed in lParam receives both.
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
constexpr UINT PBM_SETMARQUEE = WM_USER + 10;
constexpr UINT PBM_SETBKCOLOR = CCM_SETBKCOLOR;

// Signed 32-bit limits, so it can hold any range set through PBM_SETRANGE32.
struct PBRANGE {
  int iLow;
  int iHigh;
};

// ---- up-down ---------------------------------------------------------------------------------

inline const char16_t* const UPDOWN_CLASSW = u"msctls_updown32";
constexpr DWORD UDS_WRAP = 0x1;
constexpr DWORD UDS_SETBUDDYINT = 0x2;
constexpr DWORD UDS_ALIGNRIGHT = 0x4;
constexpr DWORD UDS_ALIGNLEFT = 0x8;
// The buddy is the window just before the control in z-order, so the order of creation matters.
constexpr DWORD UDS_AUTOBUDDY = 0x10;
constexpr DWORD UDS_ARROWKEYS = 0x20;
constexpr DWORD UDS_HORZ = 0x40;
constexpr DWORD UDS_NOTHOUSANDS = 0x80;

// The words are the other way round from TBM_SETRANGE: the upper limit is in the low word and the
// lower limit in the high word.
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
// The position is only the low word of the result; the high word reports an error. UDM_GETPOS32
// returns the full value and reports errors through lParam.
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

// Sent before the position changes: iPos is the present value and iDelta the proposed step. The
// parent may alter the step, or return nonzero to stop it.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

// ---- tab control -----------------------------------------------------------------------------

inline const char16_t* const WC_TABCONTROLW = u"SysTabControl32";
// Tab messages have a block of their own at 0x1300, clear of the WM_USER numbers.
constexpr UINT TCM_GETIMAGELIST = 0x1302;
constexpr UINT TCM_SETIMAGELIST = 0x1303;
constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_DELETEITEM = 0x1308;
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
constexpr UINT TCM_GETITEMRECT = 0x130A;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCM_HITTEST = 0x130D;
// Converts both ways: wParam TRUE turns a display area into the window rectangle around it, FALSE
// a window rectangle into its display area.
constexpr UINT TCM_ADJUSTRECT = 0x1328;
constexpr UINT TCM_GETCURFOCUS = 0x132F;
constexpr UINT TCM_SETCURFOCUS = 0x1330;
constexpr UINT TCM_GETITEMW = 0x133C;
constexpr UINT TCM_SETITEMW = 0x133D;
constexpr UINT TCM_INSERTITEMW = 0x133E;
constexpr UINT TCIF_TEXT = 0x1;
constexpr UINT TCIF_IMAGE = 0x2;
constexpr UINT TCIF_PARAM = 0x8;
constexpr UINT TCHT_NOWHERE = 0x1;
// Two bits, icon 0x2 and label 0x4, so a hit is tested with & and not with equality.
constexpr UINT TCHT_ONITEM = 0x6;
constexpr UINT TCN_KEYDOWN = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
// Comes before the change, and a nonzero answer keeps the current tab; TCN_SELCHANGE comes after
// it.
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

// The mask says which fields count. When text is read, pszText must point to a buffer and
// cchTextMax give its size; when it is set, the string's terminator ends it.
struct TCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

// ---- tooltips --------------------------------------------------------------------------------

inline const char16_t* const TOOLTIPS_CLASSW = u"tooltips_class32";
constexpr DWORD TTS_ALWAYSTIP = 0x1;
constexpr DWORD TTS_NOPREFIX = 0x2;
// Makes uId a window handle, so the tool is that whole window and the rectangle is not used.
constexpr UINT TTF_IDISHWND = 0x1;
constexpr UINT TTF_CENTERTIP = 0x2;
// The tooltip watches the tool window's mouse messages itself. Without it the owner has to pass
// them on with TTM_RELAYEVENT.
constexpr UINT TTF_SUBCLASS = 0x10;
constexpr UINT TTF_TRANSPARENT = 0x100;

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
// Setting a width also allows several lines; -1 means no limit.
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
constexpr UINT TTM_GETTEXTW = WM_USER + 56;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
// The TTDT values are the wParam of TTM_SETDELAYTIME and choose which delay the milliseconds in
// lParam apply to.
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;
constexpr UINT TTN_GETDISPINFOW = static_cast<UINT>(-530);
constexpr UINT TTN_SHOW = static_cast<UINT>(-521);
constexpr UINT TTN_POP = static_cast<UINT>(-522);
// A marker, not an address: text is to be supplied on request. Code that takes a string pointer
// must compare with it before reading, as the extended combo box does. The cast through intptr_t
// sets all bits at either pointer width.
inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<intptr_t>(-1));

// A tool is identified by hwnd and uId together, so later messages about it must repeat both.
// cbSize tells which layout the caller filled in.
struct TOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  // Present only in records larger than TTTOOLINFOW_V1_SIZE, so cbSize must be checked before it
  // is touched. With 8-byte pointers it starts at 4 + 4 + 8 + 8 + 16 + 8 + 8 = 56.
  LPARAM lParam;
  void* lpReserved;
};
// The first layout of the record ends before the application value.
constexpr UINT TTTOOLINFOW_V1_SIZE = offsetof(TOOLINFOW, lParam);

struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  // Room for 79 characters and a terminator. Longer text goes in a buffer of the parent's own,
  // with lpszText pointing to it.
  char16_t szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};

// ---- tree view -------------------------------------------------------------------------------

struct TREEITEM;
using HTREEITEM = TREEITEM*;

inline const char16_t* const WC_TREEVIEWW = u"SysTreeView32";
constexpr DWORD TVS_HASBUTTONS = 0x1;
constexpr DWORD TVS_HASLINES = 0x2;
constexpr DWORD TVS_LINESATROOT = 0x4;
constexpr DWORD TVS_EDITLABELS = 0x8;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x10;
constexpr DWORD TVS_SHOWSELALWAYS = 0x20;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;

// These four are markers in the place of handles, from -0x10000 up to -0xFFFD, and must not be
// dereferenced. TVI_ROOT is given as a parent, the others as the place among siblings.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0xFFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0xFFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0xFFFD));

constexpr UINT TVIF_TEXT = 0x1;
constexpr UINT TVIF_IMAGE = 0x2;
constexpr UINT TVIF_PARAM = 0x4;
constexpr UINT TVIF_STATE = 0x8;
constexpr UINT TVIF_HANDLE = 0x10;
constexpr UINT TVIF_SELECTEDIMAGE = 0x20;
constexpr UINT TVIF_CHILDREN = 0x40;
constexpr UINT TVIS_SELECTED = 0x2;
constexpr UINT TVIS_BOLD = 0x10;
constexpr UINT TVIS_EXPANDED = 0x20;
// Bits 12 to 15 hold a state image number, not separate flags: 0x2000 is image 2, and 0 is none.
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

constexpr UINT TVM_DELETEITEM = 0x1101;
constexpr UINT TVM_EXPAND = 0x1102;
// The caller stores the item's handle at the start of the rectangle before sending, and the answer
// overwrites it.
constexpr UINT TVM_GETITEMRECT = 0x1104;
constexpr UINT TVM_GETCOUNT = 0x1105;
constexpr UINT TVM_GETINDENT = 0x1106;
constexpr UINT TVM_SETINDENT = 0x1107;
constexpr UINT TVM_GETIMAGELIST = 0x1108;
constexpr UINT TVM_SETIMAGELIST = 0x1109;
// wParam is a TVGN relation and lParam the item to start from.
constexpr UINT TVM_GETNEXTITEM = 0x110A;
// Uses the same TVGN values, but as an action: TVGN_CARET selects, TVGN_DROPHILITE marks a drop
// target and TVGN_FIRSTVISIBLE scrolls.
constexpr UINT TVM_SELECTITEM = 0x110B;
constexpr UINT TVM_GETVISIBLECOUNT = 0x1110;
constexpr UINT TVM_HITTEST = 0x1111;
constexpr UINT TVM_ENSUREVISIBLE = 0x1114;
constexpr UINT TVM_GETITEMHEIGHT = 0x111C;
constexpr UINT TVM_INSERTITEMW = 0x1132;
constexpr UINT TVM_GETITEMW = 0x113E;
constexpr UINT TVM_SETITEMW = 0x113F;
constexpr UINT TVM_GETEDITCONTROL = 0x110F;
constexpr UINT TVM_ENDEDITLABELNOW = 0x1116;
constexpr UINT TVM_EDITLABELW = 0x1141;

constexpr WPARAM TVE_COLLAPSE = 0x1;
constexpr WPARAM TVE_EXPAND = 0x2;
// One of three alternatives, though its value equals the other two joined; compare the whole value
// rather than testing bits.
constexpr WPARAM TVE_TOGGLE = 0x3;
constexpr WPARAM TVGN_ROOT = 0x0;
constexpr WPARAM TVGN_NEXT = 0x1;
constexpr WPARAM TVGN_PREVIOUS = 0x2;
constexpr WPARAM TVGN_PARENT = 0x3;
constexpr WPARAM TVGN_CHILD = 0x4;
constexpr WPARAM TVGN_FIRSTVISIBLE = 0x5;
constexpr WPARAM TVGN_NEXTVISIBLE = 0x6;
constexpr WPARAM TVGN_PREVIOUSVISIBLE = 0x7;
constexpr WPARAM TVGN_DROPHILITE = 0x8;
constexpr WPARAM TVGN_CARET = 0x9;
constexpr WPARAM TVSIL_NORMAL = 0;
// The value 1 is not used by tree views; in the list view it stands for the small images.
constexpr WPARAM TVSIL_STATE = 2;
// The TVC values appear in the action field of NMTREEVIEWW and tell a user's selection from one
// made by the program.
constexpr UINT TVC_UNKNOWN = 0x0;
constexpr UINT TVC_BYMOUSE = 0x1;
constexpr UINT TVC_BYKEYBOARD = 0x2;

constexpr UINT TVHT_NOWHERE = 0x1;
constexpr UINT TVHT_ONITEMICON = 0x2;
constexpr UINT TVHT_ONITEMLABEL = 0x4;
// Equals 0x6. A click on the expand button (0x10), on the indent or to the right of the label is
// therefore not on the item.
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;
constexpr UINT TVHT_ONITEMINDENT = 0x8;
constexpr UINT TVHT_ONITEMBUTTON = 0x10;
constexpr UINT TVHT_ONITEMRIGHT = 0x20;
constexpr UINT TVHT_ABOVE = 0x100;
constexpr UINT TVHT_BELOW = 0x200;
constexpr UINT TVHT_TORIGHT = 0x400;
constexpr UINT TVHT_TOLEFT = 0x800;

constexpr UINT TVN_KEYDOWN = static_cast<UINT>(-412);
// A nonzero answer refuses the new selection; TVN_SELCHANGEDW follows only when it goes through.
constexpr UINT TVN_SELCHANGINGW = static_cast<UINT>(-450);
constexpr UINT TVN_SELCHANGEDW = static_cast<UINT>(-451);
constexpr UINT TVN_GETDISPINFOW = static_cast<UINT>(-452);
constexpr UINT TVN_ITEMEXPANDINGW = static_cast<UINT>(-454);
constexpr UINT TVN_ITEMEXPANDEDW = static_cast<UINT>(-455);
// The last chance to release whatever the item's lParam refers to.
constexpr UINT TVN_DELETEITEMW = static_cast<UINT>(-458);
constexpr UINT TVN_BEGINLABELEDITW = static_cast<UINT>(-459);
// A null pszText here means the edit was cancelled.
constexpr UINT TVN_ENDLABELEDITW = static_cast<UINT>(-460);

struct TVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // Names the bits of state that count. State TVIS_BOLD with a mask of TVIS_BOLD | TVIS_EXPANDED
  // sets bold and clears expanded, leaving the rest alone.
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};

struct TVINSERTSTRUCTW {
  HTREEITEM hParent;
  // Either an existing sibling or one of TVI_FIRST, TVI_LAST and TVI_SORT.
  HTREEITEM hInsertAfter;
  TVITEMW item;
};

// The caller fills in the point, in client coordinates; the flags and the item come back.
struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};

// Which of the two items is filled depends on the code: a selection change uses both, an expansion
// the new one, a deletion the old one.
struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
};

struct NMTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
};

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// ---- list view -------------------------------------------------------------------------------

inline const char16_t* const WC_LISTVIEWW = u"SysListView32";
constexpr DWORD LVS_ICON = 0x0;
constexpr DWORD LVS_REPORT = 0x1;
constexpr DWORD LVS_SMALLICON = 0x2;
// The view is a two-bit number, so mask with LVS_TYPEMASK and compare. This value contains the
// bits of LVS_REPORT and LVS_SMALLICON, and LVS_ICON has none.
constexpr DWORD LVS_LIST = 0x3;
constexpr DWORD LVS_TYPEMASK = 0x3;
constexpr DWORD LVS_SINGLESEL = 0x4;
constexpr DWORD LVS_SHOWSELALWAYS = 0x8;
constexpr DWORD LVS_SORTASCENDING = 0x10;
constexpr DWORD LVS_SORTDESCENDING = 0x20;
// The control stores no item data: the program gives a count with LVM_SETITEMCOUNT and answers
// LVN_GETDISPINFOW for what is shown.
constexpr DWORD LVS_OWNERDATA = 0x1000;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
// Extended styles are a separate set, sent with LVM_SETEXTENDEDLISTVIEWSTYLE. Their numbers
// overlap the window styles: 0x4 is LVS_SINGLESEL there and LVS_EX_CHECKBOXES here.
constexpr DWORD LVS_EX_GRIDLINES = 0x1;
constexpr DWORD LVS_EX_CHECKBOXES = 0x4;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;

constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_IMAGE = 0x2;
constexpr UINT LVIF_PARAM = 0x4;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Image 2 becomes 0x2000. Only 0 to 15 fit LVIS_STATEIMAGEMASK; 16 would give 0x10000, outside it.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }

constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
constexpr UINT LVCF_SUBITEM = 0x8;
constexpr int LVCFMT_LEFT = 0x0;
constexpr int LVCFMT_RIGHT = 0x1;
constexpr int LVCFMT_CENTER = 0x2;
// Negative, so it cannot be mistaken for a width in pixels.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVNI_ALL = 0x0;
constexpr UINT LVNI_FOCUSED = 0x1;
constexpr UINT LVNI_SELECTED = 0x2;
constexpr UINT LVHT_NOWHERE = 0x1;
constexpr UINT LVHT_ONITEMICON = 0x2;
constexpr UINT LVHT_ONITEMLABEL = 0x4;
constexpr UINT LVHT_ONITEMSTATEICON = 0x8;
// Equals 0xE, so unlike TVHT_ONITEM it counts a click on the state icon, where check boxes are
// drawn.
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr WPARAM LVSIL_NORMAL = 0;
constexpr WPARAM LVSIL_SMALL = 1;
constexpr WPARAM LVSIL_STATE = 2;

constexpr UINT LVM_SETBKCOLOR = 0x1001;
constexpr UINT LVM_GETIMAGELIST = 0x1002;
constexpr UINT LVM_SETIMAGELIST = 0x1003;
constexpr UINT LVM_GETITEMCOUNT = 0x1004;
constexpr UINT LVM_DELETEITEM = 0x1008;
constexpr UINT LVM_DELETEALLITEMS = 0x1009;
// The search begins after the item in wParam, so -1 starts at the top and passing each result back
// walks through all matches.
constexpr UINT LVM_GETNEXTITEM = 0x100C;
constexpr UINT LVM_GETITEMRECT = 0x100E;
constexpr UINT LVM_HITTEST = 0x1012;
constexpr UINT LVM_ENSUREVISIBLE = 0x1013;
constexpr UINT LVM_REDRAWITEMS = 0x1015;
constexpr UINT LVM_DELETECOLUMN = 0x101C;
constexpr UINT LVM_GETCOLUMNWIDTH = 0x101D;
constexpr UINT LVM_SETCOLUMNWIDTH = 0x101E;
constexpr UINT LVM_GETTOPINDEX = 0x1027;
constexpr UINT LVM_GETCOUNTPERPAGE = 0x1028;
// Takes the bits from state and stateMask of an LVITEMW; an index of -1 applies them to every
// item.
constexpr UINT LVM_SETITEMSTATE = 0x102B;
constexpr UINT LVM_GETITEMSTATE = 0x102C;
constexpr UINT LVM_SETITEMCOUNT = 0x102F;
constexpr UINT LVM_GETSELECTEDCOUNT = 0x1032;
// wParam is a mask of the styles to change, and zero means all, the same rule
// CBEM_SETEXTENDEDSTYLE follows.
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037;
constexpr UINT LVM_GETITEMW = 0x104B;
constexpr UINT LVM_SETITEMW = 0x104C;
constexpr UINT LVM_INSERTITEMW = 0x104D;
constexpr UINT LVM_GETCOLUMNW = 0x105F;
constexpr UINT LVM_SETCOLUMNW = 0x1060;
constexpr UINT LVM_INSERTCOLUMNW = 0x1061;
constexpr UINT LVM_GETITEMTEXTW = 0x1073;
constexpr UINT LVM_SETITEMTEXTW = 0x1074;

// Sent before the change, and a nonzero answer prevents it; LVN_ITEMCHANGED reports it afterwards.
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_INSERTITEM = static_cast<UINT>(-102);
constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
constexpr UINT LVN_DELETEALLITEMS = static_cast<UINT>(-104);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);
constexpr UINT LVN_GETDISPINFOW = static_cast<UINT>(-177);

struct LVITEMW {
  UINT mask;
  int iItem;
  // Zero is the item itself, and report columns after the first count from 1.
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};

struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
};

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

// Comparing the old and new state shows what happened: LVIS_SELECTED in uNewState but not in
// uOldState means the item has just been selected.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};

struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
};

// The list view's custom-draw record: the text colours the default drawing of the item or
// sub-item uses, which the parent may change.
struct NMLVCUSTOMDRAW {
  // Must stay first, so that a pointer to the header, to NMCUSTOMDRAW or to this record is the
  // same address.
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// Repeats the fields of NMLISTVIEW in the same order and adds the modifier keys, so code that
// knows only the shorter record can still read it.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};

// ---- month calendar --------------------------------------------------------------------------

inline const char16_t* const MONTHCAL_CLASSW = u"SysMonthCal32";
constexpr DWORD MCS_NOTODAY = 0x10;
// The numbers overlap the list view's: 0x1002 is MCM_SETCURSEL here and LVM_GETIMAGELIST there, so
// the window's class decides.
constexpr UINT MCM_GETCURSEL = 0x1001;
constexpr UINT MCM_SETCURSEL = 0x1002;
constexpr UINT MCM_GETMINREQRECT = 0x1009;
constexpr UINT MCM_SETTODAY = 0x100C;
// lParam is a pair of SYSTEMTIME values, minimum first, and the GDTR flags in wParam say which of
// them are valid.
constexpr UINT MCM_SETRANGE = 0x1012;
constexpr WPARAM GDTR_MIN = 0x1;
constexpr WPARAM GDTR_MAX = 0x2;
constexpr UINT MCM_GETTODAY = 0x100D;
constexpr UINT MCM_HITTEST = 0x100E;
constexpr UINT MCN_SELCHANGE = static_cast<UINT>(-749);
// Reports a date the user picked, while MCN_SELCHANGE comes with any change of the selection.
constexpr UINT MCN_SELECT = static_cast<UINT>(-746);
constexpr UINT MCHT_NOWHERE = 0x0;
constexpr UINT MCHT_CALENDARDATE = 0x20001;
constexpr UINT MCHT_TITLEBTNNEXT = 0x1010003;
// Differs from MCHT_TITLEBTNNEXT only in the top byte, so the two need a comparison of the whole
// value.
constexpr UINT MCHT_TITLEBTNPREV = 0x2010003;

struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};
using NMSELECT = NMSELCHANGE;

// The caller sets cbSize and the point; uHit and the date are results.
struct MCHITTESTINFO {
  UINT cbSize;
  POINT pt;
  UINT uHit;
  SYSTEMTIME st;
};

// ---- animation -------------------------------------------------------------------------------

inline const char16_t* const ANIMATE_CLASSW = u"SysAnimate32";
constexpr DWORD ACS_CENTER = 0x1;
constexpr DWORD ACS_TRANSPARENT = 0x2;
constexpr DWORD ACS_AUTOPLAY = 0x4;
constexpr UINT ACM_OPENW = WM_USER + 103;
// wParam is the number of repeats, with -1 for endless play, and lParam packs the first and last
// frame.
constexpr UINT ACM_PLAY = WM_USER + 101;
constexpr UINT ACM_STOP = WM_USER + 102;
constexpr UINT ACM_ISPLAYING = WM_USER + 104;
// Arrives as the high word of wParam in WM_COMMAND, not through NMHDR.
constexpr WORD ACN_START = 1;
constexpr WORD ACN_STOP = 2;
// The resource type an animation's frames are stored under: one picture with the frames side
// by side, after two little-endian words (the frame count and the period in milliseconds).
inline const char16_t* const RT_ANIMATION = u"ANIMATION";

// ---- rich edit -------------------------------------------------------------------------------

inline const char16_t* const RICHEDIT_CLASSW = u"RichEdit20W";
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
// Rich edit sends only the notifications enabled here: EN_LINK needs ENM_LINK as well as text
// marked as a link.
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
constexpr UINT EM_AUTOURLDETECT = WM_USER + 91;
constexpr UINT EM_GETAUTOURLDETECT = WM_USER + 92;
constexpr WORD EN_LINK = 0x070B;
constexpr DWORD ENM_CHANGE = 0x1;
constexpr DWORD ENM_LINK = 0x04000000;

// The CFM bits say which attributes a CHARFORMAT2W speaks about, and the CFE bits with the same
// values give their state. CFM_BOLD without CFE_BOLD turns bold off; with neither, bold is left
// alone.
constexpr DWORD CFM_BOLD = 0x1;
constexpr DWORD CFM_ITALIC = 0x2;
constexpr DWORD CFM_UNDERLINE = 0x4;
constexpr DWORD CFM_STRIKEOUT = 0x8;
constexpr DWORD CFM_LINK = 0x20;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x1;
constexpr DWORD CFE_ITALIC = 0x2;
constexpr DWORD CFE_UNDERLINE = 0x4;
constexpr DWORD CFE_STRIKEOUT = 0x8;
constexpr DWORD CFE_LINK = 0x20;
constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
// Shares the bit of CFM_COLOR. When set in the effects, the system's text colour is used and
// crTextColor is ignored.
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
constexpr WPARAM SCF_DEFAULT = 0x0;
constexpr WPARAM SCF_SELECTION = 0x1;
constexpr WPARAM SCF_ALL = 0x4;

// The end is exclusive: 2 to 5 covers three characters. 0 to -1 selects everything.
struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};

struct TEXTRANGEW {
  CHARRANGE chrg;
  // The buffer belongs to the caller and needs cpMax - cpMin + 1 places, the last for the
  // terminator.
  LPWSTR lpstrText;
};

struct CHARFORMAT2W {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  // A twentieth of a point, so 12 points is 240.
  LONG yHeight;  // twips
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  char16_t szFaceName[LF_FACESIZE];
  // The first field beyond CHARFORMATW_SIZE; it and those below count only when cbSize gives the
  // larger layout.
  WORD wWeight;
  SHORT sSpacing;
  COLORREF crBackColor;
  DWORD lcid;
  DWORD dwCookie;
  SHORT sStyle;
  WORD wKerning;
  BYTE bUnderlineType;
  BYTE bAnimation;
  BYTE bRevAuthor;
  BYTE bUnderlineColor;
};
// The first layout of the record ends before the weight.
constexpr UINT CHARFORMATW_SIZE = offsetof(CHARFORMAT2W, wWeight);

// Carries the mouse message that happened over the link, with its own parameters, and the range of
// the link's text.
struct ENLINK {
  NMHDR nmhdr;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  CHARRANGE chrg;
};

// ---- extended combo box ----------------------------------------------------------------------

inline const char16_t* const WC_COMBOBOXEXW = u"ComboBoxEx32";
constexpr UINT CBEM_SETIMAGELIST = WM_USER + 2;
constexpr UINT CBEM_GETIMAGELIST = WM_USER + 3;
// The same number as CB_DELETESTRING, so one case in the window procedure serves both, and a
// second case for the other name would not compile.
constexpr UINT CBEM_DELETEITEM = CB_DELETESTRING;
constexpr UINT CBEM_GETCOMBOCONTROL = WM_USER + 6;
constexpr UINT CBEM_GETEDITCONTROL = WM_USER + 7;
constexpr UINT CBEM_GETEXTENDEDSTYLE = WM_USER + 9;
constexpr UINT CBEM_INSERTITEMW = WM_USER + 11;
constexpr UINT CBEM_SETITEMW = WM_USER + 12;
constexpr UINT CBEM_GETITEMW = WM_USER + 13;
constexpr UINT CBEM_SETEXTENDEDSTYLE = WM_USER + 14;
// These bits choose fields in both directions, for what is taken on insert or set and what is
// filled in on get.
constexpr UINT CBEIF_TEXT = 0x1;
constexpr UINT CBEIF_IMAGE = 0x2;
constexpr UINT CBEIF_SELECTEDIMAGE = 0x4;
constexpr UINT CBEIF_INDENT = 0x10;
constexpr UINT CBEIF_LPARAM = 0x20;
constexpr DWORD CBES_EX_NOEDITIMAGE = 0x1;
constexpr DWORD CBES_EX_CASESENSITIVE = 0x10;
constexpr UINT CBEN_INSERTITEM = static_cast<UINT>(-801);
constexpr UINT CBEN_DELETEITEM = static_cast<UINT>(-802);

struct COMBOBOXEXITEMW {
  UINT mask;
  // A negative index means append when inserting and the chosen item when reading, and is refused
  // when setting.
  INT_PTR iItem;
  LPWSTR pszText;
  // Counts the terminator and matters only when text is read.
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;
  LPARAM lParam;
};
