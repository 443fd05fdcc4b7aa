// The user-visible properties of a markup: line, colours, fill, font, hyperlink and comment,
// arrow heads, measure category, leader and signature kind, as one value object.
//
// The same object is a markup's own property block, the template a filter compares against,
// and what undo events, property bars and the clipboard copy between markups. Which of the 27
// properties mean anything for a kind of markup is told by its property mask: one bit per
// property (the bit order is not the member order).
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

// The enumerations are stored as they stand: a value outside the named ones survives a copy.
enum RedlineLineStyle : int32_t { kLineSolid = 0, kLineDot = 1, kLineDash = 2, kLineDashDot = 3 };
enum RedlineDrawStyle : int32_t { kDrawHollow = 0, kDrawSolid = 1, kDrawHighlight = 2, kDrawHide = 3 };
enum RedlineOpaqueMode : int32_t { kOpaqueTransparent = 0, kOpaqueHide = 1, kOpaqueSecondaryColor = 2 };
enum RedlineArrowType : int32_t {
  kArrowNormal = 0,
  kArrowBarbed = 1,
  kArrowLine = 2,
  kArrowSlash = 3,
  kArrowDiamond = 4,
  kArrowCircle = 5,
};
enum RedlineSignatureType : int32_t {
  kSignatureSign = 0,
  kSignatureInitial = 1,
  kSignatureName = 2,
  kSignatureDate = 3,
  kSignatureSeal = 4,
  kSignatureTitle = 5,
};

// One bit per property; bits 27 to 31 are never used.
using PropertyMask = uint32_t;

namespace RedlineMask {
inline constexpr PropertyMask kLineWidth = 0x1;
inline constexpr PropertyMask kLineStyle = 0x2;
inline constexpr PropertyMask kColor = 0x4;
inline constexpr PropertyMask kDrawStyle = 0x8;
inline constexpr PropertyMask kFontSize = 0x10;
inline constexpr PropertyMask kItalic = 0x20;
inline constexpr PropertyMask kBold = 0x40;
inline constexpr PropertyMask kOpaque = 0x80;
inline constexpr PropertyMask kFontName = 0x100;
inline constexpr PropertyMask kUnderline = 0x200;
inline constexpr PropertyMask kHyperlink = 0x400;
inline constexpr PropertyMask kComment = 0x800;
inline constexpr PropertyMask kSecondaryColor = 0x1000;
inline constexpr PropertyMask kHasArrow1 = 0x2000;
inline constexpr PropertyMask kArrow1Type = 0x4000;
inline constexpr PropertyMask kArrow1Width = 0x8000;
inline constexpr PropertyMask kArrow1Length = 0x10000;
inline constexpr PropertyMask kHasArrow2 = 0x20000;
inline constexpr PropertyMask kArrow2Type = 0x40000;
inline constexpr PropertyMask kArrow2Width = 0x80000;
inline constexpr PropertyMask kArrow2Length = 0x100000;
inline constexpr PropertyMask kBlockoutColor = 0x200000;
inline constexpr PropertyMask kBlockoutEdge = 0x400000;
inline constexpr PropertyMask kMeasureCategoryGuid = 0x800000;
inline constexpr PropertyMask kInvertMeasurements = 0x1000000;
inline constexpr PropertyMask kLeaderVisible = 0x2000000;
inline constexpr PropertyMask kSignatureType = 0x4000000;
inline constexpr PropertyMask kAll = 0x7FFFFFF;
}  // namespace RedlineMask

class CRedlineElementProperties {
 public:
  CRedlineElementProperties() = default;
  CRedlineElementProperties(const CRedlineElementProperties&) = default;
  // Copies all 27 values; the strings are deep copies.
  CRedlineElementProperties& operator=(const CRedlineElementProperties&) = default;
  virtual ~CRedlineElementProperties() = default;

  // True when every property named by the mask has the same value in both sets: floats exactly
  // (a NaN never equals, not even itself), colours byte by byte, the four texts without regard
  // to case. A mask of 0 is true.
  bool EqualsMasked(PropertyMask mask, const CRedlineElementProperties& other) const;
  // Copies the properties the mask names from the other set.
  void AssignMasked(PropertyMask mask, const CRedlineElementProperties& other);
  // True when both sets store the same values: floats bit for bit, texts unit for unit.
  bool IsIdentical(const CRedlineElementProperties& other) const;

  float LineWidth = 0.3f;
  RedlineLineStyle LineStyle = kLineSolid;
  DLColor Color;
  DLColor SecondaryColor;
  DLColor BlockoutColor;
  bool BlockoutEdge = true;
  RedlineDrawStyle DrawStyle = kDrawHollow;
  float FontSize = 0.5f;
  bool Italic = false;
  bool Bold = false;
  bool Underline = false;
  RedlineOpaqueMode Opaque = kOpaqueTransparent;
  DLString FontName = DLString(u"Arial");
  DLString Hyperlink;
  DLString Comment;
  bool HasArrow1 = false;
  RedlineArrowType Arrow1Type = kArrowNormal;
  float Arrow1Width = 1.0f;
  float Arrow1Length = 1.0f;
  bool HasArrow2 = false;
  RedlineArrowType Arrow2Type = kArrowNormal;
  float Arrow2Width = 1.0f;
  float Arrow2Length = 1.0f;
  DLString MeasureCategoryGuid;
  bool InvertMeasurements = false;
  bool LeaderVisible = false;
  RedlineSignatureType SignatureType = kSignatureSign;
};

// Same length and equal without regard to case; two empty texts are equal whether or not they
// hold a buffer. Markup texts (names, hyperlinks, comments, category GUIDs) compare this way.
bool SameTextNoCase(const DLString& a, const DLString& b);

}  // namespace OXU
