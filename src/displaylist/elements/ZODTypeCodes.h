// The record vocabulary: type codes of every display-list record and the family bits that
// classify them. Only the low 16 bits of a code are stored in a record.
#pragma once

#include <cstdint>

namespace OXU::TypeCode {

// Family bits.
constexpr uint32_t kDrawable = 0x1000;
constexpr uint32_t kPropertySet = 0x2000;
constexpr uint32_t kTableDefinition = 0x4000;
constexpr uint32_t kStructure = 0x8000;

constexpr uint32_t kDefineRasterImage = 0x0004;

constexpr uint32_t kLineSegment = 0x1001;
constexpr uint32_t kLineGroup = 0x1002;
constexpr uint32_t kPolyLine = 0x1003;
constexpr uint32_t kEllipse = 0x1004;
constexpr uint32_t kTruetypeTextV0 = 0x1007;
constexpr uint32_t kPolygon = 0x1008;
constexpr uint32_t kRasterReference = 0x100B;
constexpr uint32_t kPathElement = 0x100C;
constexpr uint32_t kTriStrip = 0x100D;
constexpr uint32_t kHyperLink = 0x100F;
constexpr uint32_t kStartAttrib = 0x1011;
constexpr uint32_t kEndAttrib = 0x1012;
constexpr uint32_t kEmbeddedRaster = 0x1013;
constexpr uint32_t kRasterLogo = 0x1014;
constexpr uint32_t kEmbeddedMonoRaster = 0x1015;
constexpr uint32_t kPoint = 0x1016;
constexpr uint32_t kEmbeddedRasterCompressed = 0x1017;
constexpr uint32_t kRun = 0x1018;
constexpr uint32_t kEmbeddedMonoRasterCompressed = 0x1019;
constexpr uint32_t kBlock = 0x101A;
constexpr uint32_t kStartAttribEx = 0x101B;
constexpr uint32_t kGradient = 0x101D;
constexpr uint32_t kAdvBlock = 0x101E;
constexpr uint32_t kTruetypeTextV1 = 0x101F;
constexpr uint32_t kAdvBlockWithName = 0x1021;
constexpr uint32_t kBlockArray = 0x1024;
constexpr uint32_t kTruetypeTextV2 = 0x1026;
constexpr uint32_t kTruetypeText = 0x1027;
constexpr uint32_t kStartAttribAltText = 0x1029;

constexpr uint32_t kSetLayer = 0x2001;
constexpr uint32_t kPenColor = 0x2002;
constexpr uint32_t kPenWidth = 0x2003;
constexpr uint32_t kLinestyle = 0x2004;
constexpr uint32_t kLinestyleScale = 0x2005;
constexpr uint32_t kLinestyleScaleMethod = 0x2006;
constexpr uint32_t kLinestyleJustificationMethod = 0x2007;
constexpr uint32_t kEndcapStyle = 0x2008;
constexpr uint32_t kJointJoinStyle = 0x2009;
constexpr uint32_t kMiterLimit = 0x200A;
constexpr uint32_t kBrush = 0x200B;
constexpr uint32_t kModifyClipRegion = 0x200C;
constexpr uint32_t kTextColor = 0x200D;
constexpr uint32_t kTextHeight = 0x200E;
constexpr uint32_t kTextWeight = 0x200F;
constexpr uint32_t kTextItalic = 0x2010;
constexpr uint32_t kTextUnderLine = 0x2011;
constexpr uint32_t kTextStrikeOut = 0x2012;
constexpr uint32_t kTextFontName = 0x2013;
constexpr uint32_t kTextWidthX = 0x2014;
constexpr uint32_t kTextCharset = 0x2015;
constexpr uint32_t kTextOrientation = 0x2016;
constexpr uint32_t kTextRightToLeft = 0x2017;
constexpr uint32_t kPenFromBrush = 0x2018;
constexpr uint32_t kPenWeight = 0x2019;
constexpr uint32_t kTextMonospacing = 0x201A;
constexpr uint32_t kTextGlyphText = 0x201B;
constexpr uint32_t kROPCode = 0x201C;
constexpr uint32_t kPolyFillMode = 0x201D;
constexpr uint32_t kAntiAliasedFont = 0x201E;
constexpr uint32_t kCCR = 0x201F;
constexpr uint32_t kTextHeightByCharHeight = 0x2020;
constexpr uint32_t kPitchAndFamily = 0x2021;
constexpr uint32_t kHide = 0x2022;
constexpr uint32_t kAternateProperties = 0x2023;
constexpr uint32_t kToggleAternateProperties = 0x2024;
constexpr uint32_t kTextStrokeEmbedded = 0x2025;
constexpr uint32_t kPushPopClipRegion = 0x2026;
constexpr uint32_t kColorBy = 0x2027;
constexpr uint32_t kLinestyleBy = 0x2028;
constexpr uint32_t kLineWeightBy = 0x2029;
constexpr uint32_t kEnableLineWeight = 0x202A;
constexpr uint32_t kTextArbitraryItalicAngle = 0x202B;
constexpr uint32_t kGlobalClipRegion = 0x202C;
constexpr uint32_t kAlpha = 0x202D;
constexpr uint32_t kEndcapStyleStart = 0x202E;
constexpr uint32_t kEndcapStyleEnd = 0x202F;

constexpr uint32_t kDefineLayer = 0x4001;
constexpr uint32_t kDefineLinestyle = 0x4004;
constexpr uint32_t kDefineBrush = 0x4005;
constexpr uint32_t kDefineString = 0x4006;
constexpr uint32_t kDefineAdvLayer = 0x4007;

constexpr uint32_t kHeader = 0x8001;
constexpr uint32_t kEnd = 0x8002;
constexpr uint32_t kLoaderComment = 0x8003;
constexpr uint32_t kBlockHeader = 0x8005;
constexpr uint32_t kBlockEnd = 0x8006;
constexpr uint32_t kDefineView = 0x8007;
constexpr uint32_t kElementGroup = 0x8009;
constexpr uint32_t kDisplayList = 0x800A;
constexpr uint32_t kPropTable = 0x800B;

constexpr bool IsDrawable(uint32_t code) { return (code & kDrawable) != 0; }
constexpr bool IsPropertySet(uint32_t code) { return (code & kPropertySet) != 0; }
constexpr bool IsTableDefinition(uint32_t code) { return (code & kTableDefinition) != 0; }
constexpr bool IsLayerDefinition(uint32_t code) {
  return code == kDefineLayer || code == kDefineAdvLayer;
}

}  // namespace OXU::TypeCode
