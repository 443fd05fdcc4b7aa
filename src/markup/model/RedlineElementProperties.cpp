#include "markup/model/RedlineElementProperties.h"

#include "platform/crt16/crt16.h"

namespace OXU {

bool SameTextNoCase(const DLString& a, const DLString& b) {
  if (a.GetLength() != b.GetLength()) return false;
  return a.GetLength() == 0 || _wcsicmp(a.GetData(), b.GetData()) == 0;
}

bool CRedlineElementProperties::EqualsMasked(PropertyMask mask, const CRedlineElementProperties& other) const {
  using namespace RedlineMask;
  // Exact float comparison: a NaN differs from everything, itself included.
  const auto differs = [mask](PropertyMask bit, bool same) { return (mask & bit) != 0 && !same; };
  const CRedlineElementProperties& o = other;
  return !(differs(kLineWidth, LineWidth == o.LineWidth) || differs(kLineStyle, LineStyle == o.LineStyle) ||
           differs(kColor, Color == o.Color) || differs(kDrawStyle, DrawStyle == o.DrawStyle) ||
           differs(kFontSize, FontSize == o.FontSize) || differs(kItalic, Italic == o.Italic) ||
           differs(kBold, Bold == o.Bold) || differs(kOpaque, Opaque == o.Opaque) ||
           differs(kFontName, SameTextNoCase(FontName, o.FontName)) ||
           differs(kUnderline, Underline == o.Underline) ||
           differs(kHyperlink, SameTextNoCase(Hyperlink, o.Hyperlink)) ||
           differs(kComment, SameTextNoCase(Comment, o.Comment)) ||
           differs(kSecondaryColor, SecondaryColor == o.SecondaryColor) ||
           differs(kHasArrow1, HasArrow1 == o.HasArrow1) || differs(kArrow1Type, Arrow1Type == o.Arrow1Type) ||
           differs(kArrow1Width, Arrow1Width == o.Arrow1Width) ||
           differs(kArrow1Length, Arrow1Length == o.Arrow1Length) ||
           differs(kHasArrow2, HasArrow2 == o.HasArrow2) || differs(kArrow2Type, Arrow2Type == o.Arrow2Type) ||
           differs(kArrow2Width, Arrow2Width == o.Arrow2Width) ||
           differs(kArrow2Length, Arrow2Length == o.Arrow2Length) ||
           differs(kBlockoutColor, BlockoutColor == o.BlockoutColor) ||
           differs(kBlockoutEdge, BlockoutEdge == o.BlockoutEdge) ||
           differs(kMeasureCategoryGuid, SameTextNoCase(MeasureCategoryGuid, o.MeasureCategoryGuid)) ||
           differs(kInvertMeasurements, InvertMeasurements == o.InvertMeasurements) ||
           differs(kLeaderVisible, LeaderVisible == o.LeaderVisible) ||
           differs(kSignatureType, SignatureType == o.SignatureType));
}

void CRedlineElementProperties::AssignMasked(PropertyMask mask, const CRedlineElementProperties& other) {
  using namespace RedlineMask;
  const auto copy = [mask](PropertyMask bit, auto& to, const auto& from) {
    if ((mask & bit) != 0) to = from;
  };
  const CRedlineElementProperties& o = other;
  copy(kLineWidth, LineWidth, o.LineWidth);
  copy(kLineStyle, LineStyle, o.LineStyle);
  copy(kColor, Color, o.Color);
  copy(kDrawStyle, DrawStyle, o.DrawStyle);
  copy(kFontSize, FontSize, o.FontSize);
  copy(kItalic, Italic, o.Italic);
  copy(kBold, Bold, o.Bold);
  copy(kOpaque, Opaque, o.Opaque);
  copy(kFontName, FontName, o.FontName);
  copy(kUnderline, Underline, o.Underline);
  copy(kHyperlink, Hyperlink, o.Hyperlink);
  copy(kComment, Comment, o.Comment);
  copy(kSecondaryColor, SecondaryColor, o.SecondaryColor);
  copy(kHasArrow1, HasArrow1, o.HasArrow1);
  copy(kArrow1Type, Arrow1Type, o.Arrow1Type);
  copy(kArrow1Width, Arrow1Width, o.Arrow1Width);
  copy(kArrow1Length, Arrow1Length, o.Arrow1Length);
  copy(kHasArrow2, HasArrow2, o.HasArrow2);
  copy(kArrow2Type, Arrow2Type, o.Arrow2Type);
  copy(kArrow2Width, Arrow2Width, o.Arrow2Width);
  copy(kArrow2Length, Arrow2Length, o.Arrow2Length);
  copy(kBlockoutColor, BlockoutColor, o.BlockoutColor);
  copy(kBlockoutEdge, BlockoutEdge, o.BlockoutEdge);
  copy(kMeasureCategoryGuid, MeasureCategoryGuid, o.MeasureCategoryGuid);
  copy(kInvertMeasurements, InvertMeasurements, o.InvertMeasurements);
  copy(kLeaderVisible, LeaderVisible, o.LeaderVisible);
  copy(kSignatureType, SignatureType, o.SignatureType);
}

}  // namespace OXU
