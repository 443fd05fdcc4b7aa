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

ZODElement* CreateDLElement(uint32_t typeCode) {
  using namespace TypeCode;
  switch (typeCode) {
    // Every text record version comes back as the newest text record, reading its own layout.
    case kTruetypeTextV0: return new (std::nothrow) ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant1007);
    case kTruetypeTextV1: return new (std::nothrow) ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant101F);
    case kTruetypeTextV2: return new (std::nothrow) ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant1026);
    case kTruetypeText: return new (std::nothrow) ZODDrawTruetypeText(ZODDrawTruetypeText::kVariant1027);
    case kBlock: return new (std::nothrow) ZODDrawBlock();
    case kAdvBlock: return new (std::nothrow) ZODDrawAdvBlock();
    case kAdvBlockWithName: return new (std::nothrow) ZODDrawAdvBlockWithName();
    case kBlockArray: return new (std::nothrow) ZODDrawBlockArray();
    case kPushPopClipRegion: return new (std::nothrow) ZODPropSetPushPopClipRegion();
    case kGlobalClipRegion: return new (std::nothrow) ZODPropSetGlobalClipRegion();
    case kDefineString: return new (std::nothrow) ZODTableDefineString();
    case TypeCode::kLineSegment: return new (std::nothrow) ZODDrawLineSegment();
    case TypeCode::kLineGroup: return new (std::nothrow) ZODDrawLineGroup();
    case TypeCode::kPolyLine: return new (std::nothrow) ZODDrawPolyLine();
    case TypeCode::kEllipse: return new (std::nothrow) ZODDrawEllipse();
    case TypeCode::kPolygon: return new (std::nothrow) ZODDrawPolygon();
    case TypeCode::kTriStrip: return new (std::nothrow) ZODDrawTriStrip();
    case TypeCode::kPoint: return new (std::nothrow) ZODDrawPoint();
    case TypeCode::kRun: return new (std::nothrow) ZODDrawRun();
    case kHyperLink: return new (std::nothrow) ZODDrawHyperLink();
    case kStartAttrib: return new (std::nothrow) ZODDrawStartAttrib();
    case kStartAttribEx: return new (std::nothrow) ZODDrawStartAttribEx();
    case kStartAttribAltText: return new (std::nothrow) ZODDrawStartAttribAltText();
    case kEndAttrib: return new (std::nothrow) ZODDrawEndAttrib();
    case kRasterLogo: return new (std::nothrow) ZODDrawRasterLogo();
    case kModifyClipRegion: return new (std::nothrow) ZODPropSetModifyClipRegion();
    case kDefineLayer: return new (std::nothrow) ZODTableDefineLayer();
    case kDefineAdvLayer: return new (std::nothrow) ZODTableDefineAdvLayer();
    case kDefineLinestyle: return new (std::nothrow) ZODTableDefineLinestyle();
    case kDefineBrush: return new (std::nothrow) ZODTableDefineBrush();
    case kSetLayer: return new (std::nothrow) ZODPropSetLayer();
    case kLinestyle: return new (std::nothrow) ZODPropSetLinestyle();
    case kBrush: return new (std::nothrow) ZODPropSetBrush();
    case kPenFromBrush: return new (std::nothrow) ZODPropSetPenFromBrush();
    case kPenColor: return new (std::nothrow) ZODPropSetPenColor();
    case kPenWidth: return new (std::nothrow) ZODPropSetPenWidth();
    case kLinestyleScale: return new (std::nothrow) ZODPropSetLinestyleScale();
    case kLinestyleScaleMethod: return new (std::nothrow) ZODPropSetLinestyleScaleMethod();
    case kLinestyleJustificationMethod: return new (std::nothrow) ZODPropSetLinestyleJustificationMethod();
    case kEndcapStyle: return new (std::nothrow) ZODPropSetEndcapStyle();
    case kJointJoinStyle: return new (std::nothrow) ZODPropSetJointJoinStyle();
    case kMiterLimit: return new (std::nothrow) ZODPropSetMiterLimit();
    case kPenWeight: return new (std::nothrow) ZODPropSetPenWeight();
    case kROPCode: return new (std::nothrow) ZODPropSetROPCode();
    case kPolyFillMode: return new (std::nothrow) ZODPropSetPolyFillMode();
    case kCCR: return new (std::nothrow) ZODPropSetCCR();
    case kHide: return new (std::nothrow) ZODPropSetHide();
    case kAternateProperties: return new (std::nothrow) ZODPropSetAternateProperties();
    case kToggleAternateProperties: return new (std::nothrow) ZODPropToggleAternateProperties();
    case kColorBy: return new (std::nothrow) ZODPropSetColorBy();
    case kLinestyleBy: return new (std::nothrow) ZODPropSetLinestyleBy();
    case kLineWeightBy: return new (std::nothrow) ZODPropSetLineWeightBy();
    case kEnableLineWeight: return new (std::nothrow) ZODPropEnableLineWeight();
    case kAlpha: return new (std::nothrow) ZODPropSetAlpha();
    case kEndcapStyleStart: return new (std::nothrow) ZODPropSetEndcapStyleStart();
    case kEndcapStyleEnd: return new (std::nothrow) ZODPropSetEndcapStyleEnd();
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
    case kDefineRasterImage: return new (std::nothrow) ZODDefineRasterImage();
    case kRasterReference: return new (std::nothrow) ZODDrawRasterReference();
    case kEmbeddedRaster: return new (std::nothrow) ZODDrawEmbeddedRaster();
    case kEmbeddedRasterCompressed: return new (std::nothrow) ZODDrawEmbeddedRasterCompressed();
    case kEmbeddedMonoRaster: return new (std::nothrow) ZODDrawEmbeddedMonoRaster();
    case kEmbeddedMonoRasterCompressed: return new (std::nothrow) ZODDrawEmbeddedMonoRasterCompressed();
    default: return nullptr;
  }
}

}  // namespace OXU
