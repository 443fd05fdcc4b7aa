// The drawing attributes a renderer carries from property records to primitives: pen, brush,
// text, line style, layer and colour-source modes. Saved and restored whole around nested
// drawings (block references), so it is a plain copyable record.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

class CRasterImage;
class DLLinestyle;
class DLRenderByLayerCallback;
class DLRenderByInsertCallback;

// Where colour, line style and line weight come from.
enum DLColorBy : int {
  DLCB_NORMAL = 0,          // the element's own properties
  DLCB_BYLAYER = 1,         // the current layer
  DLCB_BYINSERT = 2,        // the current block insert
  DLCB_BYINSERTLAYER = 3,   // the current block insert's layer
};

enum ZODBrushKind : int {
  kBrushSolid = 0,
  kBrushPattern = 1,
  kBrushHatch = 2,
  kBrushNull = 3,
  kBrushHide = 4,  // paint in the background colour
};

// Line-style index values with a meaning of their own; other negative codes pass through.
inline constexpr int kLinestyleDashed = 0;
inline constexpr int kLinestyleSolid = -1;
inline constexpr int kLinestyleInvisible = -6;

struct ZODRenderState {
  ZODRenderState() { Reset(); }

  // The defaults of a new pass. The paper and collision colours, the pen-width lock and the
  // grey and single-colour modes belong to the binding and survive it.
  void Reset();

  DLColor backgroundColor;
  DLColor collisionColor;
  bool penWidthLocked = false;
  bool greyMode = false;
  bool singleColorMode = false;

  int brushKind;
  DLColor brushColor;
  int brushHatchStyle;
  bool brushHatchOpaque;
  DLColor brushHatchBackground;
  CRasterImage* brushPattern;  // not owned

  bool penFromBrush;
  int penBrushKind;
  DLColor penBrushColor;
  int penHatchStyle;
  bool penHatchOpaque;
  DLColor penHatchBackground;
  CRasterImage* penPattern;  // not owned
  DLColor penColor;
  float penWidth;   // page units, 0 = thinnest
  float penWeight;  // inches
  int endcapStart;
  int endcapEnd;
  int ropCode;
  int joinStyle;
  float miterLimit;

  int layerId;
  int linestyleIndex;
  const DLLinestyle* linestylePattern;  // not owned
  float linestyleScale;
  int linestyleScaleMethod;  // 1: widths and dashes follow the zoom
  int linestyleJustification;

  DLColor textColor;
  float textHeight;
  float textWidthX;
  float textWeight;  // 1 normal, 2 bold
  bool textItalic;
  float textItalicAngle;
  bool textHeightByCharHeight;
  bool textAntiAliased;
  uint8_t textPitchAndFamily;
  bool textUnderline;
  bool textStrikeOut;
  DLString fontName;  // "DLFONT:..." names an embedded font
  float textOrientation;
  float alpha;
  bool textMonospacing;
  bool textGlyphText;  // the characters are glyph indices
  int textCharset;
  bool textRightToLeft;
  bool clipActive;
  bool layerVisible;
  bool highlightMode;  // highlights drawn with XOR instead of blending
  int polyFillMode;    // nonzero winding, 0 alternate
  bool textStrokeEmbedded;

  int colorBy;
  int linestyleBy;
  int lineWeightBy;
  DLRenderByLayerCallback* currentLayer;    // not owned
  DLRenderByInsertCallback* currentInsert;  // not owned

  // What the document asked for, before colour rules: re-applied when the rules change.
  DLColor requestedPenColor;
  DLColor requestedBrushColor;
  DLColor requestedTextColor;
  const DLLinestyle* requestedLinestylePattern;
  float requestedPenWeight;
  int requestedLinestyleIndex;
  bool lineWeightEnabled;  // pen weights instead of widths decide the drawn width
};

}  // namespace OXU
