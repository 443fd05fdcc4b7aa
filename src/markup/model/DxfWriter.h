// The DXF writer of markups: a release 12 text drawing ("AC1009") that CAD programs overlay on
// the drawing the markups annotate. Groups are a code line and a value line; text values go
// out in the ANSI code page. The file is opened in text mode, so lines end with CR LF on disk.
//
// The export of a page writes the header, its layer table and the section ends; each markup
// writes its own entities through the entity writers, on the layer "Markup-" + its layer name.
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

struct OXU_FILE;

namespace OXU {

// One group: a text, an integer, or a real with five decimals.
void DxfGroupText(OXU_FILE* file, int code, const DLString& value);
void DxfGroupInt(OXU_FILE* file, int code, int value);
void DxfGroupReal(OXU_FILE* file, int code, double value);

// 1 to 7: each channel counts when it is 125 or more (none: 7).
int DxfColorIndex(const DLColor& color);
// Of a markup line style: "CONTINUOUS", "PHANTOM", "DASHED", "DASHDOT".
const char16_t* DxfLinetypeName(int lineStyle);

// The header section with the extents, then the tables section opened with its linetype and
// text style tables.
void DxfWriteHeader(OXU_FILE* file, const DLRect& extents);
// The layer table of the tables section: one "Markup-" layer per name.
void DxfWriteLayerTable(OXU_FILE* file, const std::vector<DLString>& layerNames);

// Entity writers; the layer name is given without the "Markup-" prefix.
void DxfWriteEntityHeader(OXU_FILE* file, const char16_t* entityType, const DLString& layerName, int colorNumber,
                          const char16_t* linetype);
// Codes 10 + k, 20 + k and 30 + k.
void DxfWritePoint(OXU_FILE* file, int codeOffset, float x, float y, float z);
void DxfWritePolylineHeader(OXU_FILE* file, const DLString& layerName, int colorNumber, bool closed,
                            const char16_t* linetype);
// A POLYLINE with one VERTEX per point (the first again when closed) and SEQEND.
void DxfWritePolyline(OXU_FILE* file, const DLString& layerName, int colorNumber, bool closed, const DLPoint* points,
                      int count, const char16_t* linetype);
// SOLIDs: a quadrilateral, a triangle, or a band of point pairs (forward along one side, back
// along the other) filled piece by piece.
void DxfWriteSolid(OXU_FILE* file, const DLString& layerName, int colorNumber, const DLPoint* points, int count,
                   const char16_t* linetype);
// One TEXT per line: lines break at line feeds and, between words, where the line would grow
// wider than maxWidth at 0.75 x height per character; each line lies 1.5 heights below the
// one before. The angle is in radians.
void DxfWriteText(OXU_FILE* file, const DLString& layerName, int colorNumber, const DLString& text, double angle,
                  double height, const char16_t* linetype, double maxWidth, float x, float y);

}  // namespace OXU
