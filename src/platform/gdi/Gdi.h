// The drawing interface the system is written against: device contexts, bitmaps, pens, brushes,
// drawing, blits, paths, regions, clipping, fonts and text. Everything draws into the pixels of
// the bitmap selected into a memory device context; other devices measure but keep no pixels.
#pragma once

#include "platform/gdi/GdiTypes.h"

// ---- device contexts -------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// A window's device context (the window system's): its client area, or the whole window with
// GetWindowDC; a null window gives the screen's. ReleaseDC also releases device contexts.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedDc);
int GetDeviceCaps(HDC hdc, int index);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL GdiFlush();
DWORD GetSysColor(int index);

// ---- objects ---------------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
int GetObjectW(HANDLE object, int size, LPVOID buffer);
inline int GetObject(HANDLE object, int size, LPVOID buffer) { return GetObjectW(object, size, buffer); }

// ---- bitmaps ---------------------------------------------------------------------------------

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Rows of `bits` are padded to 2 bytes, top row first.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits,
              BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// ---- block transfers -------------------------------------------------------------------------

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);

// ---- pens, brushes and drawing state ---------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF colour);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styleEntries);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
int SetROP2(HDC hdc, int rop);
int GetROP2(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
BOOL SetMiterLimit(HDC hdc, FLOAT limit, FLOAT* previous);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous);
int SetArcDirection(HDC hdc, int direction);

// ---- lines and shapes ------------------------------------------------------------------------

// One-pixel lines leave out their last pixel; shapes leave out their right and bottom edges.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC hdc, POINT* position);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle);

// Outside the clip nothing is drawn and CLR_INVALID answered.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);

// ---- paths -----------------------------------------------------------------------------------

// Between BeginPath and EndPath, lines, curves, shapes and text add to the path instead of
// drawing.
BOOL BeginPath(HDC hdc);
BOOL EndPath(HDC hdc);
BOOL AbortPath(HDC hdc);
BOOL CloseFigure(HDC hdc);
BOOL PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count);
BOOL FlattenPath(HDC hdc);
int GetPath(HDC hdc, POINT* points, BYTE* types, int size);
BOOL StrokePath(HDC hdc);
BOOL FillPath(HDC hdc);
BOOL StrokeAndFillPath(HDC hdc);
BOOL SelectClipPath(HDC hdc, int mode);
HRGN PathToRegion(HDC hdc);

// ---- regions and clipping --------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int polyFillMode);
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
int SelectClipRgn(HDC hdc, HRGN region);
int GetClipRgn(HDC hdc, HRGN region);
// Rectangles in logical units, combined into the clip region.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* rect);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rect);

// ---- fonts and text --------------------------------------------------------------------------

// Faces come from fontconfig; sizes and metrics follow the face's design metrics (cell height =
// winAscent + winDescent at the em size; a negative height asks for the em, a positive one for
// the cell). Bold and italic are made up when the face has none.
HFONT CreateFontIndirectW(const LOGFONTW* logical);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
// The installed outline faces in each script they cover: with an empty face name one entry per
// family (its regular face), with a name every face of that family; lfCharSet picks one script,
// DEFAULT_CHARSET all of them. Answers the callback's last answer (1 when nothing was listed).
int EnumFontFamiliesExW(HDC hdc, const LOGFONTW* logical, FONTENUMPROCW proc, LPARAM data, DWORD flags);
int GetTextFaceW(HDC hdc, int count, LPWSTR name);
// With GGI_MARK_NONEXISTING_GLYPHS a character the font lacks gives 0xFFFF.
DWORD GetGlyphIndicesW(HDC hdc, LPCWSTR text, int count, WORD* glyphs, DWORD flags);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT extents, SIZE* size);
BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* widths);
// Of `count` glyph indices: those listed in `glyphs`, or first, first + 1, ... without a list.
BOOL GetCharABCWidthsI(HDC hdc, UINT first, UINT count, const WORD* glyphs, ABC* widths);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
// Lines of text in a rectangle: DT_CALCRECT, DT_SINGLELINE, DT_WORDBREAK, DT_NOPREFIX,
// DT_NOCLIP, horizontal and vertical alignment. Answers the height of the text.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);
