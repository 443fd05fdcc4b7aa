// The anti-aliased drawing interface the renderers are written against: a graphics object on a
// device context, pens, brushes (solid, hatch, texture, path gradient), paths, regions and
// clipping, in device pixels. Every call answers a status; objects are opaque handles made and
// freed through the calls.
//
// Drawing goes into the pixels of the bitmap selected into the device context, composed over
// what is there (source-over); clips are sets of whole device pixels, shared with the device
// context's own clip as regions.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

using REAL = float;
using ARGB = uint32_t;
using GraphicsState = uint32_t;

enum GpStatus : int {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
};

enum GpUnit : int { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5,
                    UnitMillimeter = 6 };
enum GpFillMode : int { FillModeAlternate = 0, FillModeWinding = 1 };
enum GpSmoothingMode : int { SmoothingModeInvalid = -1, SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1,
                             SmoothingModeHighQuality = 2, SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum GpPixelOffsetMode : int { PixelOffsetModeInvalid = -1, PixelOffsetModeDefault = 0, PixelOffsetModeHighSpeed = 1,
                               PixelOffsetModeHighQuality = 2, PixelOffsetModeNone = 3, PixelOffsetModeHalf = 4 };
enum GpCompositingQuality : int { CompositingQualityInvalid = -1, CompositingQualityDefault = 0,
                                  CompositingQualityHighSpeed = 1, CompositingQualityHighQuality = 2,
                                  CompositingQualityGammaCorrected = 3, CompositingQualityAssumeLinear = 4 };
enum GpCompositingMode : int { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum GpCombineMode : int { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2,
                           CombineModeXor = 3, CombineModeExclude = 4, CombineModeComplement = 5 };
enum GpLineCap : int { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
enum GpDashCap : int { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum GpLineJoin : int { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum GpHatchStyle : int { HatchStyleHorizontal = 0, HatchStyleVertical = 1, HatchStyleForwardDiagonal = 2,
                          HatchStyleBackwardDiagonal = 3, HatchStyleCross = 4, HatchStyleDiagonalCross = 5 };
enum GpWrapMode : int { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3,
                        WrapModeClamp = 4 };
enum GpBrushType : int { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2,
                         BrushTypePathGradient = 3, BrushTypeLinearGradient = 4 };
enum GpFlushIntention : int { FlushIntentionFlush = 0, FlushIntentionSync = 1 };
enum GpInterpolationMode : int { InterpolationModeDefault = 0, InterpolationModeLowQuality = 1,
                                 InterpolationModeHighQuality = 2, InterpolationModeBilinear = 3,
                                 InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5,
                                 InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7 };
enum GpTextRenderingHint : int { TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit = 1,
                                 TextRenderingHintSingleBitPerPixel = 2, TextRenderingHintAntiAliasGridFit = 3,
                                 TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5 };
enum GpFontStyle : int { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3 };
enum GpStringAlignment : int { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum GpStringTrimming : int { StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2,
                              StringTrimmingEllipsisCharacter = 3, StringTrimmingEllipsisWord = 4,
                              StringTrimmingEllipsisPath = 5 };
enum GpColorAdjustType : int { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };
enum GpColorMatrixFlags : int { ColorMatrixFlagsDefault = 0 };

// Point types of a path: the kind in the low bits, flags above.
enum GpPathPointType : uint8_t {
  PathPointTypeStart = 0,
  PathPointTypeLine = 1,
  PathPointTypeBezier = 3,
  PathPointTypePathTypeMask = 0x07,
  PathPointTypeDashMode = 0x10,
  PathPointTypePathMarker = 0x20,
  PathPointTypeCloseSubpath = 0x80,
};

struct GpPointF {
  REAL X;
  REAL Y;
};
struct GpPoint {
  INT X;
  INT Y;
};
struct GpRectF {
  REAL X;
  REAL Y;
  REAL Width;
  REAL Height;
};
struct GpRect {
  INT X;
  INT Y;
  INT Width;
  INT Height;
};

// A colour transform on (red, green, blue, alpha, 1) as a row vector, values 0 to 1.
struct ColorMatrix {
  REAL m[5][5];
};

struct GpGraphics;
struct GpPen;
struct GpImageAttributes;
struct GpFontFamily;
struct GpFont;
struct GpStringFormat;
struct GpPath;
struct GpRegion;

// Brush kinds are brushes and bitmaps are images: the handles convert to the base handle the
// shared calls take. The objects themselves are made only by the calls below.
struct GpBrush {
  virtual ~GpBrush() = default;

 protected:
  GpBrush() = default;
};
struct GpSolidFill : GpBrush {};
struct GpHatch : GpBrush {};
struct GpTexture : GpBrush {};
struct GpPathGradient : GpBrush {};
struct GpImage {
  virtual ~GpImage() = default;

 protected:
  GpImage() = default;
};
struct GpBitmap : GpImage {};

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// ---- start-up --------------------------------------------------------------------------------

// Calls outside a start-up answer GdiplusNotInitialized.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

// ---- graphics --------------------------------------------------------------------------------

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipFlush(GpGraphics* graphics, GpFlushIntention intention);
// Hands the device context to GDI until GdipReleaseDC; the graphics draws nothing meanwhile.
GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc);
GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode);
GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode mode);
GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode* mode);
// Nearest neighbour samples pictures pixel by pixel; every other mode filters them.
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, GpInterpolationMode mode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, GpInterpolationMode* mode);
// The anti-aliasing hints draw smooth text; the others draw it in whole pixels.
GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, GpTextRenderingHint hint);
GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, GpTextRenderingHint* hint);
GpStatus GdipSetCompositingQuality(GpGraphics* graphics, GpCompositingQuality quality);
GpStatus GdipGetCompositingQuality(GpGraphics* graphics, GpCompositingQuality* quality);
GpStatus GdipSetCompositingMode(GpGraphics* graphics, GpCompositingMode mode);
GpStatus GdipGetCompositingMode(GpGraphics* graphics, GpCompositingMode* mode);
GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
GpStatus GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit);
GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state);
GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state);

// ---- clipping --------------------------------------------------------------------------------

GpStatus GdipResetClip(GpGraphics* graphics);
GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode mode);
GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, GpCombineMode mode);
GpStatus GdipSetClipHrgn(GpGraphics* graphics, HRGN hrgn, GpCombineMode mode);
GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode mode);
// Copies the clip into an existing region (an infinite region when there is no clip).
GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region);
GpStatus GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result);
// TRUE when every pixel of the rectangle can be drawn on: inside the surface, the device
// context's clip and the clip.
GpStatus GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result);

// ---- regions ---------------------------------------------------------------------------------

// A new region is infinite.
GpStatus GdipCreateRegion(GpRegion** region);
GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region);
GpStatus GdipCreateRegionHrgn(HRGN hrgn, GpRegion** region);
GpStatus GdipDeleteRegion(GpRegion* region);
GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode);
GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, GpCombineMode mode);
GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* other, GpCombineMode mode);
GpStatus GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
// A GDI region of the same pixels; null for an infinite region. The caller deletes it.
GpStatus GdipGetRegionHRgn(GpRegion* region, GpGraphics* graphics, HRGN* hrgn);

// ---- pens ------------------------------------------------------------------------------------

GpStatus GdipCreatePen1(ARGB colour, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap);
GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap);
GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap cap);
GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap start, GpLineCap end, GpDashCap dash);
GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join);
GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL limit);
GpStatus GdipGetPenWidth(GpPen* pen, REAL* width);

// ---- brushes ---------------------------------------------------------------------------------

GpStatus GdipCreateSolidFill(ARGB colour, GpSolidFill** brush);
GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* colour);
GpStatus GdipCreateHatchBrush(GpHatchStyle style, ARGB foreground, ARGB background, GpHatch** brush);
GpStatus GdipCreateTexture(GpImage* image, GpWrapMode mode, GpTexture** brush);
GpStatus GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode mode, GpPathGradient** brush);
GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, INT* count);
GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB colour);
// `count` in: colours given; out: colours taken.
GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* colours, INT* count);
GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode mode);
GpStatus GdipGetBrushType(GpBrush* brush, GpBrushType* type);
GpStatus GdipDeleteBrush(GpBrush* brush);

// ---- images ----------------------------------------------------------------------------------

// A private copy of a device bitmap's pixels (the palette is used for palette formats when none
// is given).
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbitmap, HPALETTE palette, GpBitmap** bitmap);
// A 32-bit device bitmap of the picture composed over an opaque background colour; the caller
// deletes it.
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background);
GpStatus GdipDisposeImage(GpImage* image);
// A picture decoded from the bytes of a PNG file, as a stream over them would give it; a picture
// wider or taller than `maxSide` is refused (InvalidParameter) before it is decoded.
GpStatus GdipCreateBitmapFromPngData(const BYTE* data, UINT size, UINT maxSide, GpBitmap** bitmap);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
// The colour of a picture's pixel, not premultiplied.
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* colour);

// How pictures are drawn: a colour matrix and a gamma applied to every pixel (gamma first).
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable,
                                           const ColorMatrix* matrix, const ColorMatrix* grayMatrix,
                                           GpColorMatrixFlags flags);
GpStatus GdipSetImageAttributesGamma(GpImageAttributes* attributes, GpColorAdjustType type, BOOL enable, REAL gamma);
// The source rectangle of the picture (pixels) stretched over the target rectangle.
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height, INT srcX,
                                INT srcY, INT srcWidth, INT srcHeight, GpUnit srcUnit,
                                const GpImageAttributes* attributes, void* callback, void* callbackData);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);

// ---- text ------------------------------------------------------------------------------------

// FontFamilyNotFound when no installed face has that family name (the metric-compatible faces
// answer for "Arial", "Times New Roman" and "Courier New").
GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, void* collection, GpFontFamily** family);
GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus GdipDeleteFontFamily(GpFontFamily* family);
// Sizes in points or pixels (world units are pixels).
GpStatus GdipCreateFont(const GpFontFamily* family, REAL size, INT style, GpUnit unit, GpFont** font);
GpStatus GdipDeleteFont(GpFont* font);
GpStatus GdipCreateStringFormat(INT flags, WORD language, GpStringFormat** format);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);
GpStatus GdipSetStringFormatAlign(GpStringFormat* format, GpStringAlignment align);
GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, GpStringAlignment align);
GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, GpStringTrimming trimming);
// Text is laid out in lines broken at line feeds, never wrapped. A layout box of zero width
// and height places the text at its corner (aligned about it); otherwise the text is aligned
// in the box, cut to its width, and trimmed there as the format says. Without a format the
// text is near-aligned and trimmed at a character. The measured box includes the sixth of an
// em that pads each side of a line.
GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                           const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                           INT* codepointsFitted, INT* linesFilled);
GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font, const GpRectF* layout,
                        const GpStringFormat* format, const GpBrush* brush);

// ---- paths -----------------------------------------------------------------------------------

GpStatus GdipCreatePath(GpFillMode mode, GpPath** path);
GpStatus GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode mode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipGetPointCount(GpPath* path, INT* count);

// ---- drawing ---------------------------------------------------------------------------------

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
// Angles in degrees, clockwise from the x axis on the screen (y down).
GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                     REAL sweepAngle);
GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode mode);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);

