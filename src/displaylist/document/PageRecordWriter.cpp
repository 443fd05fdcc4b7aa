/*
 * Turns short drawing calls into insert records and hands them to the page one by one, in call
 * order. Header opens the page's loading context and End releases it, so the other records belong
 * between the two. Colours, widths, brushes and text properties are records of their own, sent
 * before the shapes or text they are meant for. Records are built as locals that refer to the
 * caller's points and strings, which must therefore stay valid during the call.
 */
#include "displaylist/document/PageRecordWriter.h"

#include <string>

#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {
namespace {

// A full turn in radians, the end angle that makes an ellipse record a whole circle.
constexpr float kFullTurn = 6.2831853f;

}  // namespace

void PageRecordWriter::Header(float width, float height, float inchesPerUnit) {
  // Text is laid out as it arrives, in the text state the property records before it set.
  page_.CreateLoadingContext();
  // The lower corner is the origin, then comes the opposite corner in page units. At 0.01 inches
  // per unit, a width of 850 stands for 8.5 inches.
  const float corners[4] = {0, 0, width, height};
  DLInsertHeader header{corners, inchesPerUnit, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
  Insert(TypeCode::kHeader, &header);
}

void PageRecordWriter::End() {
  // This record is passed as the address of a string pointer, unlike the font name, which is
  // passed as the string itself.
  const char16_t* none = u"";
  Insert(TypeCode::kEnd, &none);
  page_.ReleaseLoadingContext();
}

void PageRecordWriter::PenColor(const DLColor& color) {
  const uint8_t bytes[3] = {color.red, color.green, color.blue};
  Insert(TypeCode::kPenColor, bytes);
}

void PageRecordWriter::PenWidth(float width) { Insert(TypeCode::kPenWidth, &width); }

// Sends two records: one defines the brush under a new handle, the next selects that handle, so
// the definition has to come first. Handles count up from 1 and are not reused: a solid brush
// followed by a hatch brush gets 1 and 2, and repeating a colour defines another brush.
void PageRecordWriter::Brush(int32_t type, const DLColor& color, int32_t hatch) {
  DLInsertBrush brush{};
  brush.brushType = type;
  brush.color[0] = color.red;
  brush.color[1] = color.green;
  brush.color[2] = color.blue;
  brush.hatchType = hatch;
  brush.handle = nextBrush_++;
  Insert(TypeCode::kDefineBrush, &brush);
  Insert(TypeCode::kBrush, &brush.handle);
}

void PageRecordWriter::SolidBrush(const DLColor& color) { Brush(ZODTableDefineBrush::kSolid, color, 0); }

void PageRecordWriter::HatchBrush(const DLColor& color, int32_t style) {
  Brush(ZODTableDefineBrush::kHatch, color, style);
}

// Sends face, height and colour as three records. Weight and orientation have their own calls and
// are not reset here.
void PageRecordWriter::TextFont(const char16_t* face, float height, const DLColor& color) {
  Insert(TypeCode::kTextFontName, face);
  Insert(TypeCode::kTextHeight, &height);
  const uint8_t bytes[3] = {color.red, color.green, color.blue};
  Insert(TypeCode::kTextColor, bytes);
}

void PageRecordWriter::TextWeight(float weight) { Insert(TypeCode::kTextWeight, &weight); }

void PageRecordWriter::TextOrientation(float radians) { Insert(TypeCode::kTextOrientation, &radians); }

void PageRecordWriter::Line(const DLPoint& from, const DLPoint& to) {
  const DLInsertLineSegment segment{from, to};
  Insert(TypeCode::kLineSegment, &segment);
}

void PageRecordWriter::Polyline(const DLPoint* points, int32_t count, bool closed) {
  const DLInsertFlaggedPoints record{static_cast<uint8_t>(closed ? 1 : 0), count, points};
  Insert(TypeCode::kPolyLine, &record);
}

// Shares the polyline's record layout, but here the flag asks for an outline rather than for
// closing the figure.
void PageRecordWriter::Polygon(const DLPoint* points, int32_t count, bool outline) {
  const DLInsertFlaggedPoints record{static_cast<uint8_t>(outline ? 1 : 0), count, points};
  Insert(TypeCode::kPolygon, &record);
}

void PageRecordWriter::Circle(const DLPoint& centre, float radius, bool filled, bool stroked) {
  DLInsertEllipse circle{};
  circle.first = centre;
  circle.radiusX = circle.radiusY = radius;
  circle.endAngle = kFullTurn;
  circle.filled = filled ? 1 : 0;
  circle.stroked = stroked ? 1 : 0;
  Insert(TypeCode::kEllipse, &circle);
}

void PageRecordWriter::Text(const char16_t* text, const DLPoint& origin, float length) {
  // Counts UTF-16 units up to the terminating zero, so a character stored as a surrogate pair
  // counts as two.
  const auto count = static_cast<int32_t>(std::u16string_view(text).size());
  const DLInsertTruetypeText record{count, text, origin.x, origin.y, length, 0, {255, 255, 255}, 0, nullptr};
  Insert(TypeCode::kTruetypeText, &record);
}

void PageRecordWriter::Hyperlink(const DLPoint* outline, int32_t count, const char16_t* label, const char16_t* target,
                                 int32_t type) {
  // `count` includes the repeated closing point: a rectangular link area passes five points, not
  // four.
  const DLInsertHyperLink record{count, outline, label, target, type};
  Insert(TypeCode::kHyperLink, &record);
}

}  // namespace OXU
