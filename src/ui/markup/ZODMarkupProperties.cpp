/*
 * Clears and compares a whole set of markup properties, the values together with the masks and the
 * source that say where they came from. The constructor relies on the clearing for its starting
 * state. Both functions name each field by hand, so a new field has to be added to both, or it
 * starts undefined and its changes go unnoticed.
 */
#include "ui/markup/ZODMarkupProperties.h"

namespace OXU {
namespace {

// Two empty texts are the same text too.
bool SameText(const DLString& a, const DLString& b) { return a.EqualsNoCase(b.GetData()); }

}  // namespace

// The numeric fields have no initialisers of their own, so this is what gives them defined values
// on construction.
void ZODMarkupProperties::Reset() {
  lineWidth = fontSize = 0.0f;
  drawStyle = lineStyle = opaque = bold = italic = underline = 0;
  color = secondaryColor = blockoutColor = Rgb{};
  font.Empty();
  hyperlink.Empty();
  comment.Empty();
  categoryGuid.Empty();
  hasArrow1 = 1;
  arrowType1 = arrowWidth1 = arrowLength1 = 0;
  hasArrow2 = arrowType2 = arrowWidth2 = arrowLength2 = 0;
  invertMeasurements = leaderVisible = signatureType = 0;
  // With both masks at 0 no value counts as supplied, so a reader that tests its bit first, as
  // EditHyperlinks does, ignores the cleared texts.
  propertyMask = applicableMask = 0;
  source = 0;
}

// Two sets with the same values still differ when their masks or source differ, for example when
// one selection agrees on a colour and the other does not. The floats are compared exactly,
// without a tolerance.
bool ZODMarkupProperties::Equals(const ZODMarkupProperties& other) const {
  return lineWidth == other.lineWidth && color == other.color && secondaryColor == other.secondaryColor &&
         blockoutColor == other.blockoutColor && drawStyle == other.drawStyle && lineStyle == other.lineStyle &&
         SameText(font, other.font) && SameText(hyperlink, other.hyperlink) &&
         SameText(comment, other.comment) && fontSize == other.fontSize && opaque == other.opaque &&
         bold == other.bold && italic == other.italic && underline == other.underline &&
         hasArrow1 == other.hasArrow1 && arrowType1 == other.arrowType1 && arrowWidth1 == other.arrowWidth1 &&
         arrowLength1 == other.arrowLength1 && hasArrow2 == other.hasArrow2 && arrowType2 == other.arrowType2 &&
         arrowWidth2 == other.arrowWidth2 && arrowLength2 == other.arrowLength2 &&
         SameText(categoryGuid, other.categoryGuid) && invertMeasurements == other.invertMeasurements &&
         leaderVisible == other.leaderVisible && signatureType == other.signatureType &&
         propertyMask == other.propertyMask && applicableMask == other.applicableMask && source == other.source;
}

}  // namespace OXU
