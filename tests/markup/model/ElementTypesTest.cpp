// The property set, the property masks and the thirty markup types built by type id.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/RedlineTextElement.h"
#include "MarkupFakes.h"

using namespace OXU;
using markuptest::Utf8;

namespace {

TEST(RedlinePropertiesTest, DefaultsAndMaskedComparison) {
  const CRedlineElementProperties defaults;
  EXPECT_FLOAT_EQ(defaults.LineWidth, 0.3f);
  EXPECT_FLOAT_EQ(defaults.FontSize, 0.5f);
  EXPECT_EQ(Utf8(defaults.FontName), "Arial");
  EXPECT_TRUE(defaults.BlockoutEdge);
  EXPECT_FLOAT_EQ(defaults.Arrow1Width * defaults.Arrow1Length * defaults.Arrow2Width * defaults.Arrow2Length, 1.0f);
  EXPECT_EQ(defaults.LineStyle, kLineSolid);
  EXPECT_FALSE(defaults.HasArrow1 || defaults.Bold || defaults.InvertMeasurements);
  EXPECT_EQ(defaults.Comment.GetLength(), 0);

  CRedlineElementProperties capitals;
  capitals.FontName = u"ARIAL";
  capitals.LineWidth = 2.0f;
  // Font names are compared without regard to case. The next check fails on the width, 0.3 against
  // 2, since all masked properties must match, and a mask of 0 compares nothing and so holds.
  EXPECT_TRUE(defaults.EqualsMasked(RedlineMask::kFontName, capitals));
  EXPECT_FALSE(defaults.EqualsMasked(RedlineMask::kFontName | RedlineMask::kLineWidth, capitals));
  EXPECT_TRUE(defaults.EqualsMasked(0, capitals));
  // Two empty texts are the same text, whether or not one of them ever held a buffer.
  capitals.Comment = u"x";
  capitals.Comment = u"";
  EXPECT_TRUE(defaults.EqualsMasked(RedlineMask::kComment, capitals));

  CRedlineElementProperties nan;
  nan.LineWidth = std::numeric_limits<float>::quiet_NaN();
  // NaN is not equal to itself, so a set holding one does not match even when compared with
  // itself.
  EXPECT_FALSE(nan.EqualsMasked(RedlineMask::kLineWidth, nan));

  CRedlineElementProperties copy;
  // Only the masked properties are taken over: the width becomes 2, while the font name keeps its
  // own spelling instead of turning into capitals.
  copy.AssignMasked(RedlineMask::kLineWidth | RedlineMask::kComment, capitals);
  EXPECT_FLOAT_EQ(copy.LineWidth, 2.0f);
  EXPECT_EQ(Utf8(copy.FontName), "Arial");
}

// Sets are shared only while they store the same values: a float's sign and a text's case
// count; a markup that changes a shared set changes only its own.
TEST(RedlinePropertiesTest, MarkupsShareOnlyIdenticalSetsAndCopyOnChange) {
  CRedlineElementProperties zero;
  zero.LineWidth = 0.0f;
  // As numbers 0 and -0 are equal, so the masked comparison passes, but the stored bits differ.
  // Sharing needs the stricter test, or a markup could come back with another sign than it was
  // given.
  CRedlineElementProperties negativeZero;
  negativeZero.LineWidth = -0.0f;
  CRedlineElementProperties capitals;
  capitals.FontName = u"ARIAL";
  EXPECT_TRUE(zero.IsIdentical(CRedlineElementProperties(zero)));
  EXPECT_FALSE(zero.IsIdentical(negativeZero));
  EXPECT_TRUE(zero.EqualsMasked(RedlineMask::kAll, negativeZero));
  EXPECT_FALSE(CRedlineElementProperties().IsIdentical(capitals));

  // Passed from one markup to the next as the set to share. The second finds the first one's set
  // in it and uses the same one, while the third differs in the case of its comment and keeps its
  // own.
  CopyOnWrite<CRedlineElementProperties> handedOver;
  CRedlineBlockoutElement first, second, other;
  for (CRedlineBlockoutElement* blockout : {&first, &second, &other}) blockout->SetComment(u"Privacy");
  other.SetComment(u"PRIVACY");
  first.SharePropertiesWhenSame(handedOver);
  second.SharePropertiesWhenSame(handedOver);
  other.SharePropertiesWhenSame(handedOver);
  // Going through const access keeps the question from counting as a change, which could part a
  // shared set.
  EXPECT_EQ(std::as_const(first).GetProperties(), std::as_const(second).GetProperties());
  EXPECT_NE(std::as_const(first).GetProperties(), std::as_const(other).GetProperties());

  // Writing to a shared set first gives this markup a copy of its own. The first keeps its text,
  // and the copy keeps the blockout's line width of 0.
  second.SetComment(u"Legal");
  EXPECT_EQ(Utf8(first.GetComment()), "Privacy");
  EXPECT_EQ(Utf8(second.GetComment()), "Legal");
  EXPECT_EQ(Utf8(other.GetComment()), "PRIVACY");
  EXPECT_FLOAT_EQ(second.GetLineWidth(), 0.0f);
}

// What one type id must give: the mask of its properties, the name, and whether its outline is
// closed.
struct TypeRow {
  int typeId;
  PropertyMask mask;
  const char* name;  // null: no class
  bool closed;
};

// The ids run from 0 to 31, one beyond each end of the range in use. Type 9 has a mask but no
// class, and the two reply types have a class but an empty mask, so neither can be worked out from
// the other.
const TypeRow kTypes[] = {
    {0, 0, nullptr, false},
    {1, 0xC07, "Line", false},
    {2, 0xC07, "Polyline", false},
    {3, 0xC07, "NonEditPolyline", false},
    {4, 0xC07, "Arc", false},
    {5, 0xC0F, "Ellipse", true},
    {6, 0xC0F, "Polygon", true},
    {7, 0xC0F, "NonEditPolygon", true},
    {8, 0xC07, "GeometryGroup", false},
    {9, 0xC04, nullptr, false},
    {10, 0x1FF4, "Text", true},
    {11, 0xC04, "Changemark", true},
    {12, 0xC05, "Cloud", true},
    {13, 0xC04, "Raster", false},
    {14, 0xC07, "Squigle", false},
    {15, 0xC07, "NonEditSquigle", false},
    {16, 0x600C00, "Blockout", true},
    {17, 0xC00, "Stamp", false},
    {18, 0xC07, "ArrowLine", false},
    {19, 0x1FEC07, "ByzantineArrowLine", false},
    {20, 0x2800C00, "MeasureLine", false},
    {21, 0x2800C00, "MeasurePolyline", false},
    {22, 0x3800C00, "MeasurePolygon", false},
    {23, 0x3800C00, "MeasureRectangle", false},
    {24, 0x3800C00, "MeasureCircle", false},
    {25, 0x800C00, "MeasureCount", false},
    {26, 0, "ChangemarkReply", false},
    {27, 0xC04, "Highlight", true},
    {28, 0x4000C00, "Signature", true},
    {29, 0xC04, "Checkview", true},
    {30, 0, "CheckviewReply", false},
    {31, 0, nullptr, false},
};

TEST(RedlineElementTypesTest, EveryTypeIdHasItsMaskNameAndOutline) {
  // Bits 13 to 20. Of the masks in the table only 0x1FEC07 reaches into them; the text mask 0x1FF4
  // stops at bit 12.
  constexpr PropertyMask kArrowBits = 0x1FE000;
  for (const TypeRow& row : kTypes) {
    SCOPED_TRACE(row.typeId);
    // Asked by type id without an object, so it is checked before the row may end for want of a
    // class.
    EXPECT_EQ(CRedlineElement::PropertyMaskForType(row.typeId), row.mask);
    const std::unique_ptr<CRedlineElement> markup = CreateRedlineElement(row.typeId);
    if (row.name == nullptr) {
      EXPECT_EQ(markup, nullptr);
      continue;
    }
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(markup->GetTypeId(), row.typeId);
    EXPECT_EQ(Utf8(markup->GetTypeName()), row.name);
    EXPECT_EQ(markup->IsClosed(), row.closed);
    EXPECT_EQ(markup->GetMask(), row.mask);
    EXPECT_EQ((markup->GetMask() & kArrowBits) != 0, row.typeId == kRedlineByzantineArrowLine);
    // A new markup starts with sequence id 0, unlike a clone, which gets -1.
    EXPECT_EQ(markup->GetSequenceId(), 0);
  }
}

TEST(RedlineElementTypesTest, ConstructorsAndSmallOverrides) {
  auto blockout = CreateRedlineElement(kRedlineBlockout);
  CRedlineElementProperties wide;
  wide.LineWidth = 2.0f;
  // A blockout holds its line width at 0, both when a whole set is assigned and when the width is
  // set alone.
  blockout->SetProperties(wide);
  EXPECT_EQ(blockout->GetLineWidth(), 0.0f);
  blockout->SetLineWidth(3.0f);
  EXPECT_EQ(blockout->GetLineWidth(), 0.0f);
  EXPECT_FALSE(blockout->IsCopyable());
  EXPECT_TRUE(blockout->IsHideArea());
  EXPECT_FALSE(blockout->IsDrawnAsMarkup());

  auto count = CreateRedlineElement(kRedlineMeasureCount);
  count->SetDrawStyle(kDrawHollow);
  EXPECT_EQ(count->GetDrawStyle(), kDrawSolid);
  auto area = CreateRedlineElement(kRedlineMeasureRectangle);
  // Assigning a default set would also replace the draw style, so the area puts its highlight
  // style back. A count likewise stays solid whatever style it is given.
  area->SetProperties(CRedlineElementProperties());
  EXPECT_EQ(area->GetDrawStyle(), kDrawHighlight);
  EXPECT_TRUE(area->IsArea() && area->IsMeasurement() && area->UsesHighlightFill());

  EXPECT_FALSE(CreateRedlineElement(kRedlineChangemark)->IsCopyable());
  EXPECT_TRUE(CreateRedlineElement(kRedlineLine)->IsCopyable());
  // A text has its two points from the start, before one is added.
  EXPECT_EQ(CreateRedlineElement(kRedlineText)->GetPointCount(), 2);
  auto signature = CreateRedlineElement(kRedlineSignature);
  EXPECT_TRUE(signature->GetViewStatePointer()->IsFitToWindow());
  EXPECT_FALSE(signature->GetViewStatePointer()->IsFitToWidth());

  CRedlineGeometryGroupElement group;
  // The second argument is the number of points of the new part. An index outside the list is
  // answered with 0 points or kind -1 rather than being read.
  group.AddGeometry(3, 4);
  EXPECT_EQ(group.GetGeometryCount(), 1);
  EXPECT_EQ(group.GetGeometryPointCount(0), 4);
  EXPECT_EQ(group.GetGeometryPointCount(1), 0);
  EXPECT_EQ(group.GetGeometryKind(-1), -1);
}

// Hide areas, highlight fills and the colours that exports collect, by type and draw style.
TEST(RedlineElementTypesTest, ShapesByDrawStyle) {
  // The draw style to set on a type and the answers expected from it, with the number of colours
  // it adds to an empty set.
  struct Row {
    int typeId;
    RedlineDrawStyle style;
    bool hideArea;
    bool highlightFill;
    bool collectsHighlight;
    size_t colors;
  };
  // The style counts only for types that have a fill: hiding makes an ellipse a hide area but not
  // an arc, which stays an ordinary line with one colour. A highlight markup uses the highlight
  // fill even when set to hollow.
  const Row rows[] = {
      {kRedlinePolygon, kDrawHollow, false, false, false, 1},
      {kRedlinePolygon, kDrawHighlight, false, true, true, 0},
      {kRedlineNonEditPolygon, kDrawHide, true, false, false, 0},
      {kRedlineEllipse, kDrawSolid, false, false, false, 1},
      {kRedlineEllipse, kDrawHide, true, false, false, 0},
      {kRedlineArc, kDrawHide, false, false, false, 1},
      {kRedlineArc, kDrawHighlight, false, false, false, 1},
      {kRedlineHighlight, kDrawHollow, false, true, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typeId * 10 + row.style);
    auto markup = CreateRedlineElement(row.typeId);
    markup->SetDrawStyle(row.style);
    EXPECT_EQ(markup->IsHideArea(), row.hideArea);
    // In these rows a hide area is exactly what is not drawn as markup.
    EXPECT_EQ(markup->IsDrawnAsMarkup(), !row.hideArea);
    EXPECT_EQ(markup->UsesHighlightFill(), row.highlightFill);
    RedlineColorSet colors;
    // The return value reports a highlight and the set takes the ordinary colours. A highlighted
    // polygon gives true and adds none, and a hidden one gives false and adds none.
    EXPECT_EQ(markup->CollectColors(colors), row.collectsHighlight);
    EXPECT_EQ(colors.size(), row.colors);
  }

  CRedlineTextElement text;
  text.SetColor(DLColor(1, 2, 3));
  text.SetSecondaryColor(DLColor(4, 5, 6));
  RedlineColorSet colors;
  text.CollectColors(colors);
  EXPECT_EQ(colors.size(), 1u);
  // The secondary colour counts only in this mode. The set is not cleared in between, and the main
  // colour, added a second time, is held once, so the size is 2.
  text.SetOpaque(kOpaqueSecondaryColor);
  text.CollectColors(colors);
  EXPECT_EQ(colors.size(), 2u);

  CRedlineBlockoutElement blockout;
  blockout.SetBlockoutColor(DLColor(9, 9, 9));
  colors.clear();
  // Although it is a hide area, a blockout does add a colour, its own blockout colour, and it
  // reports no highlight.
  EXPECT_FALSE(blockout.CollectColors(colors));
  EXPECT_EQ(colors.count(DLColor(9, 9, 9)), 1u);
}

}  // namespace
