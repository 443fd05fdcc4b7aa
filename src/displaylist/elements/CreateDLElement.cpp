/*
 * Turns a numeric type code into a new element object through one switch, with a wrapper that
 * turns a failed allocation into null. The element comes back without record content: its class
 * and, for text, its layout variant are settled here, and the caller then fills it through the
 * element's own virtual methods. Null therefore has two causes, an unknown code and a lack of
 * memory, and a caller cannot tell them apart. Nothing is cached or shared, so two calls with the
 * same code give two independent objects.
 */
#include "displaylist/elements/CreateDLElement.h"

#include <new>

#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODDefineView.h"
#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "displaylist/elements/ZODDrawGradient.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODDrawRasterLogo.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODLoaderComment.h"
#include "displaylist/elements/ZODPenProperties.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "displaylist/elements/ZODPropSetRefs.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTableDefineLayer.h"
#include "displaylist/elements/ZODTableDefineLinestyle.h"
#include "displaylist/elements/ZODTableDefineString.h"
#include "displaylist/elements/ZODTextProperties.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

// Allocates with plain new, so running out of memory leaves this function as an exception;
// CreateDLElement is what turns it into null. A new record type needs a case here, or its code is
// treated as unknown.
ZODElement* MakeElement(uint32_t typeCode) {
  using namespace TypeCode;
  // Each code has its own case and no case falls through, so the order of the cases has no effect
  // on the result.
  switch (typeCode) {
    // Every text record version comes back as the newest text record, reading its own layout.
    case kTruetypeTextV0: return new ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant1007);
    // One class serves four type codes, so the constructor argument is the only thing that tells
    // the new object which layout it has to read. Mixing up two variants would still compile, but
    // would read the record with the wrong layout.
    case kTruetypeTextV1: return new ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant101F);
    case kTruetypeTextV2: return new ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant1026);
    case kTruetypeText: return new ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant1027);
    // The block kinds are separate classes, unlike the text versions above, so each code must be
    // paired with its own class.
    case kBlock: return new ZODDrawBlock();
    case kAdvBlock: return new ZODDrawAdvBlock();
    case kAdvBlockWithName: return new ZODDrawAdvBlockWithName();
    case kBlockArray: return new ZODDrawBlockArray();
    case kPushPopClipRegion: return new ZODPropSetPushPopClipRegion();
    case kGlobalClipRegion: return new ZODPropSetGlobalClipRegion();
    case kDefineString: return new ZODTableDefineString();
    // The qualifier is needed here: OXU also has a kLineSegment, the segment kind used by the path
    // element, and the using directive alone would leave the plain name ambiguous.
    case TypeCode::kLineSegment: return new ZODDrawLineSegment();
    case TypeCode::kLineGroup: return new ZODDrawLineGroup();
    case TypeCode::kPolyLine: return new ZODDrawPolyLine();
    case TypeCode::kEllipse: return new ZODDrawEllipse();
    case TypeCode::kPolygon: return new ZODDrawPolygon();
    case TypeCode::kTriStrip: return new ZODDrawTriStrip();
    case TypeCode::kPoint: return new ZODDrawPoint();
    case TypeCode::kRun: return new ZODDrawRun();
    case kHyperLink: return new ZODDrawHyperLink();
    case kStartAttrib: return new ZODDrawStartAttrib();
    case kStartAttribEx: return new ZODDrawStartAttribEx();
    case kStartAttribAltText: return new ZODDrawStartAttribAltText();
    case kEndAttrib: return new ZODDrawEndAttrib();
    case kRasterLogo: return new ZODDrawRasterLogo();
    case kModifyClipRegion: return new ZODPropSetModifyClipRegion();
    case kDefineLayer: return new ZODTableDefineLayer();
    case kDefineAdvLayer: return new ZODTableDefineAdvLayer();
    case kDefineLinestyle: return new ZODTableDefineLinestyle();
    case kDefineBrush: return new ZODTableDefineBrush();
    // Defining a layer and selecting one are different records: kDefineLayer above makes a table
    // element, kSetLayer a property element. Linestyles and brushes are split in the same way.
    case kSetLayer: return new ZODPropSetLayer();
    case kLinestyle: return new ZODPropSetLinestyle();
    case kBrush: return new ZODPropSetBrush();
    case kPenFromBrush: return new ZODPropSetPenFromBrush();
    case kPenColor: return new ZODPropSetPenColor();
    case kPenWidth: return new ZODPropSetPenWidth();
    case kLinestyleScale: return new ZODPropSetLinestyleScale();
    case kLinestyleScaleMethod: return new ZODPropSetLinestyleScaleMethod();
    case kLinestyleJustificationMethod: return new ZODPropSetLinestyleJustificationMethod();
    case kEndcapStyle: return new ZODPropSetEndcapStyle();
    case kJointJoinStyle: return new ZODPropSetJointJoinStyle();
    case kMiterLimit: return new ZODPropSetMiterLimit();
    case kPenWeight: return new ZODPropSetPenWeight();
    case kROPCode: return new ZODPropSetROPCode();
    case kPolyFillMode: return new ZODPropSetPolyFillMode();
    case kCCR: return new ZODPropSetCCR();
    case kHide: return new ZODPropSetHide();
    case kAternateProperties: return new ZODPropSetAternateProperties();
    case kToggleAternateProperties: return new ZODPropToggleAternateProperties();
    case kColorBy: return new ZODPropSetColorBy();
    case kLinestyleBy: return new ZODPropSetLinestyleBy();
    case kLineWeightBy: return new ZODPropSetLineWeightBy();
    case kEnableLineWeight: return new ZODPropEnableLineWeight();
    case kAlpha: return new ZODPropSetAlpha();
    // The start and end caps have codes of their own beside kEndcapStyle, so three separate
    // classes deal with end caps.
    case kEndcapStyleStart: return new ZODPropSetEndcapStyleStart();
    case kEndcapStyleEnd: return new ZODPropSetEndcapStyleEnd();
    case kHeader: return new ZODHeader();
    case kEnd: return new ZODEnd();
    case kLoaderComment: return new ZODLoaderComment();
    case kBlockHeader: return new ZODBlockHeader();
    case kBlockEnd: return new ZODBlockEnd();
    case kDefineView: return new ZODDefineView();
    case kGradient: return new ZODDrawGradient();
    // The new path starts out stroked, neither filled nor a clip, and without loops. Read or
    // Initialize supplies the real flags and geometry.
    case kPathElement: return new CEvaluatableElement();
    case kTextColor: return new DLPropSetTextColor();
    case kTextHeight: return new ZODPropSetTextHeight();
    case kTextWeight: return new ZODPropSetTextWeight();
    case kTextItalic: return new ZODPropSetTextItalic();
    case kTextUnderLine: return new ZODPropSetTextUnderLine();
    case kTextStrikeOut: return new ZODPropSetTextStrikeOut();
    case kTextFontName: return new ZODPropSetTextFontName();
    case kTextWidthX: return new ZODPropSetTextWidthX();
    case kTextCharset: return new ZODPropSetTextCharset();
    case kTextOrientation: return new ZODPropSetTextOrientation();
    case kTextRightToLeft: return new ZODPropSetTextRightToLeft();
    case kTextMonospacing: return new ZODPropSetTextMonospacing();
    case kTextGlyphText: return new ZODPropSetTextGlyphText();
    case kAntiAliasedFont: return new ZODPropSetAntiAliasedFont();
    case kTextHeightByCharHeight: return new ZODPropSetTextHeightByCharHeight();
    case kPitchAndFamily: return new ZODPropSetPitchAndFamily();
    case kTextStrokeEmbedded: return new ZODPropSetTextStrokeEmbedded();
    case kTextArbitraryItalicAngle: return new ZODPropSetTextArbitraryItalicAngle();
    case kDefineRasterImage: return new ZODDefineRasterImage();
    case kRasterReference: return new ZODDrawRasterReference();
    case kEmbeddedRaster: return new ZODDrawEmbeddedRaster();
    // A compressed raster has its own code and class, rather than a flag on the plain one; the
    // mono rasters below follow the same pattern.
    case kEmbeddedRasterCompressed: return new ZODDrawEmbeddedRasterCompressed();
    case kEmbeddedMonoRaster: return new ZODDrawEmbeddedMonoRaster();
    case kEmbeddedMonoRasterCompressed: return new ZODDrawEmbeddedMonoRasterCompressed();
    // An unknown code is an ordinary result, not an exception, so callers must test for null
    // before using the element.
    default: return nullptr;
  }
}

}  // namespace

// Out of memory, an element is no more known than one of an unknown type.
ZODElement* CreateDLElement(uint32_t typeCode) {
  // Covers the allocation of the object and any memory its constructor asks for. If a constructor
  // throws, the language releases the object's storage, so nothing leaks. Exceptions other than
  // bad_alloc pass through to the caller.
  try {
    return MakeElement(typeCode);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace OXU
