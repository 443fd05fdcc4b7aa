// The control's copy of the default markup properties: what the controller would give the next
// markup of the current tool, or what the selected markups share. The panels read this copy
// instead of asking the controller for each value; the mask tells which values the controller
// supplied.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class ZODMarkupProperties {
 public:
  // The capacities of the text properties, without the terminating null.
  static constexpr int kFontCapacity = 511;
  static constexpr int kHyperlinkCapacity = 511;
  static constexpr int kCommentCapacity = 2047;
  static constexpr int kCategoryCapacity = 32;

  struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
    COLORREF AsColorRef() const {
      return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
    }
  };

  ZODMarkupProperties() { Reset(); }
  virtual ~ZODMarkupProperties() = default;

  // Every number 0 and every text empty, except hasArrow1, which is 1.
  void Reset();
  // Every value and both words equal, the four texts without regard to letter case.
  bool Equals(const ZODMarkupProperties& other) const;

  // Widths and sizes keep their fractions: the bar shows a width of 0.25 as "2.5".
  float lineWidth;
  Rgb color;
  Rgb secondaryColor;
  Rgb blockoutColor;
  int drawStyle;
  int lineStyle;
  DLString font;
  DLString hyperlink;
  DLString comment;
  float fontSize;
  int opaque;
  int bold;
  int italic;
  int underline;
  int hasArrow1;
  int arrowType1;
  int arrowWidth1;
  int arrowLength1;
  int hasArrow2;
  int arrowType2;
  int arrowWidth2;
  int arrowLength2;
  DLString categoryGuid;
  int invertMeasurements;
  int leaderVisible;
  int signatureType;
  // The properties whose values the controller supplied: those the selected markups agree on,
  // or every one of the current tool.
  uint32_t propertyMask;
  // The properties that apply to all the selected markups, or to the current tool.
  uint32_t applicableMask;
  // -1 when the controller had a current tool and a markup document, else 0.
  int source;
};

}  // namespace OXU
