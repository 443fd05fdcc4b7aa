#include "displaylist/elements/CreateDLElement.h"

#include <new>

#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODDefineView.h"
#include "displaylist/elements/ZODDrawGradient.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODLoaderComment.h"
#include "displaylist/elements/ZODTableDefineString.h"
#include "displaylist/elements/ZODTextProperties.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "displaylist/elements/ZODUnfilledElement.h"

namespace OXU {

namespace {

using namespace TypeCode;

// The intermediate base of the record families whose classes come with their own families.
enum class Base { Drawable, ByValue, ByRef, TableEntry, Element };

struct FamilyEntry {
  uint32_t code;
  Base base;
};

constexpr FamilyEntry kFamilies[] = {
    {kDefineRasterImage, Base::Element},
    {TypeCode::kLineSegment, Base::Drawable},
    {kLineGroup, Base::Drawable},
    {kPolyLine, Base::Drawable},
    {kEllipse, Base::Drawable},
    {kPolygon, Base::Drawable},
    {kRasterReference, Base::Drawable},
    {kTriStrip, Base::Drawable},
    {kHyperLink, Base::Drawable},
    {kStartAttrib, Base::Element},
    {kEndAttrib, Base::Element},
    {kEmbeddedRaster, Base::Drawable},
    {kRasterLogo, Base::Drawable},
    {kEmbeddedMonoRaster, Base::Drawable},
    {kPoint, Base::Drawable},
    {kEmbeddedRasterCompressed, Base::Drawable},
    {kRun, Base::Drawable},
    {kEmbeddedMonoRasterCompressed, Base::Drawable},
    {kStartAttribEx, Base::Element},
    {kStartAttribAltText, Base::Element},
    {kSetLayer, Base::ByRef},
    {kPenColor, Base::ByValue},
    {kPenWidth, Base::ByValue},
    {kLinestyle, Base::ByRef},
    {kLinestyleScale, Base::ByValue},
    {kLinestyleScaleMethod, Base::ByValue},
    {kLinestyleJustificationMethod, Base::ByValue},
    {kEndcapStyle, Base::ByValue},
    {kJointJoinStyle, Base::ByValue},
    {kMiterLimit, Base::ByValue},
    {kBrush, Base::ByRef},
    {kModifyClipRegion, Base::ByValue},
    {kPenFromBrush, Base::ByRef},
    {kPenWeight, Base::ByValue},
    {kROPCode, Base::ByValue},
    {kPolyFillMode, Base::ByValue},
    {kCCR, Base::ByValue},
    {kHide, Base::ByValue},
    {kAternateProperties, Base::ByValue},
    {kToggleAternateProperties, Base::ByValue},
    {kColorBy, Base::ByValue},
    {kLinestyleBy, Base::ByValue},
    {kLineWeightBy, Base::ByValue},
    {kEnableLineWeight, Base::ByValue},
    {kAlpha, Base::ByValue},
    {kEndcapStyleStart, Base::ByValue},
    {kEndcapStyleEnd, Base::ByValue},
    {kDefineLayer, Base::TableEntry},
    {kDefineLinestyle, Base::TableEntry},
    {kDefineBrush, Base::TableEntry},
    {kDefineAdvLayer, Base::TableEntry},
};

ZODElement* CreateUnfilled(uint32_t code, Base base) {
  switch (base) {
    case Base::Drawable: return new (std::nothrow) ZODUnfilledElement<ZODElementDrawable>(code);
    case Base::ByValue: return new (std::nothrow) ZODUnfilledElement<ZODPropSetByValue>(code);
    case Base::ByRef: return new (std::nothrow) ZODPropSetByRef(code);
    case Base::TableEntry: return new (std::nothrow) ZODUnfilledElement<ZODElementTableEntry>(code);
    case Base::Element: return new (std::nothrow) ZODUnfilledElement<ZODElement>(code);
  }
  return nullptr;
}

}  // namespace

ZODElement* CreateDLElement(uint32_t typeCode) {
  switch (typeCode) {
    // Every text record version comes back as the newest text record.
    case kTruetypeTextV0:
    case kTruetypeTextV1:
    case kTruetypeTextV2:
    case kTruetypeText: return CreateUnfilled(kTruetypeText, Base::Drawable);
    case kBlock: return new (std::nothrow) ZODDrawBlock();
    case kAdvBlock: return new (std::nothrow) ZODDrawAdvBlock();
    case kAdvBlockWithName: return new (std::nothrow) ZODDrawAdvBlockWithName();
    case kBlockArray: return new (std::nothrow) ZODDrawBlockArray();
    case kPushPopClipRegion: return new (std::nothrow) ZODPropSetPushPopClipRegion();
    case kGlobalClipRegion: return new (std::nothrow) ZODPropSetGlobalClipRegion();
    case kDefineString: return new (std::nothrow) ZODTableDefineString();
    case kHeader: return new (std::nothrow) ZODHeader();
    case kEnd: return new (std::nothrow) ZODEnd();
    case kLoaderComment: return new (std::nothrow) ZODLoaderComment();
    case kBlockHeader: return new (std::nothrow) ZODBlockHeader();
    case kBlockEnd: return new (std::nothrow) ZODBlockEnd();
    case kDefineView: return new (std::nothrow) ZODDefineView();
    case kGradient: return new (std::nothrow) ZODDrawGradient();
    case kPathElement: return new (std::nothrow) CEvaluatableElement();
    case kTextColor: return new (std::nothrow) DLPropSetTextColor();
    case kTextHeight: return new (std::nothrow) ZODPropSetTextHeight();
    case kTextWeight: return new (std::nothrow) ZODPropSetTextWeight();
    case kTextItalic: return new (std::nothrow) ZODPropSetTextItalic();
    case kTextUnderLine: return new (std::nothrow) ZODPropSetTextUnderLine();
    case kTextStrikeOut: return new (std::nothrow) ZODPropSetTextStrikeOut();
    case kTextFontName: return new (std::nothrow) ZODPropSetTextFontName();
    case kTextWidthX: return new (std::nothrow) ZODPropSetTextWidthX();
    case kTextCharset: return new (std::nothrow) ZODPropSetTextCharset();
    case kTextOrientation: return new (std::nothrow) ZODPropSetTextOrientation();
    case kTextRightToLeft: return new (std::nothrow) ZODPropSetTextRightToLeft();
    case kTextMonospacing: return new (std::nothrow) ZODPropSetTextMonospacing();
    case kTextGlyphText: return new (std::nothrow) ZODPropSetTextGlyphText();
    case kAntiAliasedFont: return new (std::nothrow) ZODPropSetAntiAliasedFont();
    case kTextHeightByCharHeight: return new (std::nothrow) ZODPropSetTextHeightByCharHeight();
    case kPitchAndFamily: return new (std::nothrow) ZODPropSetPitchAndFamily();
    case kTextStrokeEmbedded: return new (std::nothrow) ZODPropSetTextStrokeEmbedded();
    case kTextArbitraryItalicAngle: return new (std::nothrow) ZODPropSetTextArbitraryItalicAngle();
    default: break;
  }
  for (const FamilyEntry& family : kFamilies)
    if (family.code == typeCode) return CreateUnfilled(family.code, family.base);
  return nullptr;
}

}  // namespace OXU
