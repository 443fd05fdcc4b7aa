/*
 * Puts the drawing attributes back to the defaults of a fresh pass: solid black pen, brush and
 * text, with no pattern, layer or insert attached. The constructor runs it too, so fields without
 * an initialiser in the struct get their first value here.
 */
#include "render/ZODRenderState.h"

namespace OXU {

void ZODRenderState::Reset() {
  const DLColor black(0, 0, 0);
  const DLColor white(255, 255, 255);
  brushKind = kBrushSolid;
  brushColor = black;
  brushHatchStyle = 0;
  brushHatchOpaque = false;
  brushHatchBackground = white;
  brushPattern = nullptr;
  penFromBrush = false;
  penBrushKind = 0;
  penBrushColor = black;
  penHatchStyle = 0;
  penHatchOpaque = false;
  penHatchBackground = white;
  penPattern = nullptr;
  penColor = black;
  penWidth = 0.0f;
  penWeight = 0.0f;
  endcapStart = endcapEnd = 2;
  ropCode = 13;
  joinStyle = 0;
  miterLimit = 10.0f;
  layerId = 0;
  // Solid is -1; a zero here would select dashed lines.
  linestyleIndex = kLinestyleSolid;
  linestylePattern = nullptr;
  linestyleScale = 1.0f;
  linestyleScaleMethod = 0;
  linestyleJustification = 0;
  textColor = black;
  textHeight = 0.0f;
  textWidthX = 1.0f;
  textWeight = 1.0f;
  textItalic = false;
  textItalicAngle = 0.0f;
  textHeightByCharHeight = false;
  textAntiAliased = true;
  textPitchAndFamily = 0;
  textUnderline = textStrikeOut = false;
  fontName.Empty();
  textOrientation = 0.0f;
  alpha = 1.0f;
  textMonospacing = textGlyphText = false;
  textCharset = 3;
  textRightToLeft = false;
  clipActive = false;
  layerVisible = true;
  highlightMode = false;
  polyFillMode = 0;
  textStrokeEmbedded = false;
  colorBy = linestyleBy = lineWeightBy = DLCB_NORMAL;
  currentLayer = nullptr;
  currentInsert = nullptr;
  // The requested values copy the effective ones assigned above, so these lines must stay after
  // them; otherwise they would take over values from the previous pass.
  requestedPenColor = penColor;
  requestedBrushColor = brushColor;
  requestedTextColor = textColor;
  requestedLinestylePattern = nullptr;
  requestedPenWeight = penWeight;
  requestedLinestyleIndex = kLinestyleSolid;
  lineWeightEnabled = false;
}

}  // namespace OXU
