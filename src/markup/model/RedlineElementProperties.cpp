/*
 * Compares and copies markup property sets through one visitor that pairs each property with its
 * mask bit. EqualsMasked and AssignMasked act on the bits they are given, while IsIdentical
 * ignores the bits and looks at everything. The two comparisons differ in strictness: one asks
 * whether values count as equal, the other whether they are stored alike.
 */
#include "markup/model/RedlineElementProperties.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/crt16/crt16.h"

namespace OXU {

bool SameTextNoCase(const DLString& a, const DLString& b) {
  if (a.GetLength() != b.GetLength()) return false;
  // Two empty texts return before GetData() is used, so a missing buffer never reaches the
  // comparison.
  return a.GetLength() == 0 || _wcsicmp(a.GetData(), b.GetData()) == 0;
}

namespace {

// Calls visit(bit, a's value, b's value) for each of the 27 properties in mask-bit order: the one
// list of them that comparing and copying go through.
template <typename A, typename B, typename Visit>
void VisitPropertyPairs(A& a, B& b, const Visit& visit) {
  using namespace RedlineMask;
  // A new property needs a line here as well as a member and a bit; without it, both comparisons
  // and the masked copy would pass over it.
  visit(kLineWidth, a.LineWidth, b.LineWidth);
  visit(kLineStyle, a.LineStyle, b.LineStyle);
  visit(kColor, a.Color, b.Color);
  visit(kDrawStyle, a.DrawStyle, b.DrawStyle);
  visit(kFontSize, a.FontSize, b.FontSize);
  visit(kItalic, a.Italic, b.Italic);
  visit(kBold, a.Bold, b.Bold);
  visit(kOpaque, a.Opaque, b.Opaque);
  visit(kFontName, a.FontName, b.FontName);
  visit(kUnderline, a.Underline, b.Underline);
  visit(kHyperlink, a.Hyperlink, b.Hyperlink);
  visit(kComment, a.Comment, b.Comment);
  visit(kSecondaryColor, a.SecondaryColor, b.SecondaryColor);
  visit(kHasArrow1, a.HasArrow1, b.HasArrow1);
  visit(kArrow1Type, a.Arrow1Type, b.Arrow1Type);
  visit(kArrow1Width, a.Arrow1Width, b.Arrow1Width);
  visit(kArrow1Length, a.Arrow1Length, b.Arrow1Length);
  visit(kHasArrow2, a.HasArrow2, b.HasArrow2);
  visit(kArrow2Type, a.Arrow2Type, b.Arrow2Type);
  visit(kArrow2Width, a.Arrow2Width, b.Arrow2Width);
  visit(kArrow2Length, a.Arrow2Length, b.Arrow2Length);
  visit(kBlockoutColor, a.BlockoutColor, b.BlockoutColor);
  visit(kBlockoutEdge, a.BlockoutEdge, b.BlockoutEdge);
  visit(kMeasureCategoryGuid, a.MeasureCategoryGuid, b.MeasureCategoryGuid);
  visit(kInvertMeasurements, a.InvertMeasurements, b.InvertMeasurements);
  visit(kLeaderVisible, a.LeaderVisible, b.LeaderVisible);
  visit(kSignatureType, a.SignatureType, b.SignatureType);
}

// Exact float comparison: a NaN differs from everything, itself included.
template <typename T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}
// Chosen over the template for texts, so "Arial" equals "ARIAL" here but not in SameStored.
bool SameValue(const DLString& a, const DLString& b) { return SameTextNoCase(a, b); }

template <typename T>
bool SameStored(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    // Comparing bytes makes a NaN equal to an identical NaN and tells 0.0 from -0.0, the reverse
    // of SameValue in both cases.
    return std::memcmp(&a, &b, sizeof a) == 0;
  } else {
    return a == b;
  }
}
bool SameStored(const DLString& a, const DLString& b) {
  // The length test must come first, because std::equal reads as many units from b as a holds.
  return a.GetLength() == b.GetLength() &&
         std::equal(a.GetData(), a.GetData() + a.GetLength(), b.GetData());
}

}  // namespace

bool CRedlineElementProperties::EqualsMasked(PropertyMask mask, const CRedlineElementProperties& other) const {
  bool same = true;
  VisitPropertyPairs(*this, other, [&](PropertyMask bit, const auto& a, const auto& b) {
    // The visitor cannot stop early; testing same keeps a later match from overwriting a
    // difference already found.
    if ((mask & bit) != 0 && same) same = SameValue(a, b);
  });
  return same;
}

bool CRedlineElementProperties::IsIdentical(const CRedlineElementProperties& other) const {
  bool same = true;
  VisitPropertyPairs(*this, other, [&](PropertyMask, const auto& a, const auto& b) {
    if (same) same = SameStored(a, b);
  });
  return same;
}

void CRedlineElementProperties::AssignMasked(PropertyMask mask, const CRedlineElementProperties& other) {
  VisitPropertyPairs(*this, other, [mask](PropertyMask bit, auto& to, const auto& from) {
    // A mask of 0x6 copies LineStyle and Color and leaves the other properties untouched.
    if ((mask & bit) != 0) to = from;
  });
}

}  // namespace OXU
