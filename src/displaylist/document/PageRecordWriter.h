// Builds a page the way a loader does, one insert record at a time, with short calls for the
// records that drawing samples and checks use most.
#pragma once

#include <cstdint>

#include "displaylist/document/ZODPage.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"

namespace OXU {

class PageRecordWriter {
 public:
  explicit PageRecordWriter(ZODPage& page) : page_(page) {}

  // Extents 0..width by 0..height page units; inchesPerUnit is the page's scale.
  void Header(float width, float height, float inchesPerUnit);
  void End();
  void Insert(uint32_t code, const void* record) { page_.InsertRecord(code, const_cast<void*>(record)); }

  void PenColor(const DLColor& color);
  void PenWidth(float width);
  // A built-in style for negative handles (-1 solid, -2 dashes, -3 dots...).
  void Linestyle(int32_t handle) { Insert(kLinestyleCode, &handle); }
  void SolidBrush(const DLColor& color);
  // Hatch styles 0..5: diagonal, cross, diagonal cross, forward diagonal, horizontal, vertical.
  void HatchBrush(const DLColor& color, int32_t style);
  void TextFont(const char16_t* face, float height, const DLColor& color);
  void TextWeight(float weight);
  void TextOrientation(float radians);

  void Line(const DLPoint& from, const DLPoint& to);
  void Polyline(const DLPoint* points, int32_t count, bool closed);
  void Polygon(const DLPoint* points, int32_t count, bool outline);
  void Circle(const DLPoint& centre, float radius, bool filled, bool stroked);
  // TrueType text on a baseline from origin, laid out by the page and fitted to `length`
  // (0: the text's own length).
  void Text(const char16_t* text, const DLPoint& origin, float length);
  // A hyperlink over the outline (closed: its last point repeats the first) with its label,
  // target and link type (1 an address, 2 a page of the document).
  void Hyperlink(const DLPoint* outline, int32_t count, const char16_t* label, const char16_t* target, int32_t type);

 private:
  static constexpr uint32_t kLinestyleCode = 0x2004;
  void Brush(int32_t type, const DLColor& color, int32_t hatch);

  ZODPage& page_;
  int32_t nextBrush_ = 1;
};

}  // namespace OXU
