/*
 * Sets up the inline pen, colour and line records, mostly through constructor arguments: a type
 * code, a dump title, an initial value, a renderer setter and, for enumerations, a table of names.
 * The shared base classes then load, store, dump and render the value. A loader's value passes
 * through FromLoader with the page matrix and a stored one through FromStream, so the few
 * overrides here adjust a value on one route or on both before it is kept. Rendering hands the
 * kept value to the setter.
 */
#include "displaylist/elements/ZODPenProperties.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr ZODValueName kColorByNames[] = {
    {0, u"DLCB_NORMAL"}, {1, u"DLCB_BYLAYER"}, {2, u"DLCB_BYINSERT"}, {3, u"DLCB_BYINSERTLAYER"}};
constexpr ZODValueName kEndcapNames[] = {
    {0, u"FLAT"}, {1, u"SQUARE"}, {2, u"ROUND"}, {3, u"TRIANGLE"}, {16, u"NOANCHOR"},
    {17, u"SQUAREANCHOR"}, {18, u"ROUNDANCHOR"}, {19, u"DIAMONDANCHOR"}, {20, u"ARROWANCHOR"}};
// The same numbers mean other caps here than in kEndcapNames: 0 is ROUND here but FLAT there, and
// 2 is SQUARE here but ROUND there, so the two tables cannot be merged.
constexpr ZODValueName kOldEndcapNames[] = {{0, u"ROUND"}, {1, u"FLAT"}, {2, u"SQUARE"}};
constexpr ZODValueName kJoinNames[] = {{0, u"ROUND"}, {1, u"BEVEL"}, {2, u"MITER"}};
constexpr ZODValueName kRopNames[] = {
    {1, u"BLACK"},      {2, u"NOTMERGEPEN"}, {3, u"MASKNOTPEN"},  {4, u"NOTCOPYPEN"},
    {5, u"MASKPENNOT"}, {6, u"NOT"},         {7, u"XORPEN"},      {8, u"NOTMASKPEN"},
    {9, u"MASKPEN"},    {10, u"NOTXORPEN"},  {11, u"NOP"},        {12, u"MERGENOTPEN"},
    {13, u"COPYPEN"},   {14, u"MERGEPENNOT"}, {15, u"MERGEPEN"},  {16, u"WHITE"}};
// Only 0 has an entry; the record's constructor passes WINDING as the name for every other value.
constexpr ZODValueName kFillModeNames[] = {{0, u"ALTERNATE"}};
constexpr ZODValueName kScaleMethodNames[] = {{0, u"DEVICESPACE"}, {1, u"WORLDSPACE"}};
constexpr ZODValueName kJustificationNames[] = {{0, u"NONE"}, {1, u"PERSEGMENT"}, {2, u"PERPOLYLINE"}};

// Takes the array by reference so that its length is deduced at compile time; a table that gains a
// row needs no count changed by hand.
template <size_t N>
constexpr int Count(const ZODValueName (&)[N]) { return static_cast<int>(N); }

// Both numbers refer to kEndcapNames, not to the older cap numbering.
constexpr int32_t kNoAnchor = 16;
constexpr int32_t kRoundCap = 2;

}  // namespace

ZODPropSetPenColor::ZODPropSetPenColor()
    : ZODPropSetColorValue(TypeCode::kPenColor, u"Set Pen Color", &ZODRenderer::SetPenColor) {}

// The last two arguments are the centre and tolerance of the default test. With a tolerance of 0
// only a width of exactly 0 counts as default.
ZODPropSetPenWidth::ZODPropSetPenWidth()
    : ZODPropSetRealValue(TypeCode::kPenWidth, u"Set Pen Width", 0.0f, &ZODRenderer::SetPenWidth, 0.0f, 0.0f) {}

// Runs only for values from a loader. A width read back from a page file goes through FromStream
// instead, so it is not scaled a second time.
float ZODPropSetPenWidth::FromLoader(const float& width, const DLMatrix& matrix) const {
  return matrix.TransformLength(width);
}

// A scale within 1e-5 of 1 counts as default: 1.000005 does, 1.0001 does not.
ZODPropSetLinestyleScale::ZODPropSetLinestyleScale()
    : ZODPropSetRealValue(TypeCode::kLinestyleScale, u"Set Linestyle Scale", 1.0f, &ZODRenderer::SetLinestyleScale,
                          1.0f, 1e-5f) {}

// The scale is a factor and not a length, so the matrix is applied to a length of 1 and the result
// multiplies the scale. With a matrix that doubles lengths, 0.5 is kept as 1.
float ZODPropSetLinestyleScale::FromLoader(const float& scale, const DLMatrix& matrix) const {
  return static_cast<float>(static_cast<double>(scale) * matrix.TransformLength(1.0f));
}

float ZODPropSetLinestyleScale::FromStream(const float& scale) const { return scale <= 0.0f ? 1.0f : scale; }

ZODPropSetLinestyleScaleMethod::ZODPropSetLinestyleScaleMethod()
    : ZODPropSetEnumValue(TypeCode::kLinestyleScaleMethod, u"Set Linestyle Scale Method", 0,
                          &ZODRenderer::SetLinestyleScaleMethod, kScaleMethodNames, Count(kScaleMethodNames)) {}

ZODPropSetLinestyleJustificationMethod::ZODPropSetLinestyleJustificationMethod()
    : ZODPropSetEnumValue(TypeCode::kLinestyleJustificationMethod, u"Set Linestyle Justification Method", 0,
                          &ZODRenderer::SetLinestyleJustificationMethod, kJustificationNames,
                          Count(kJustificationNames)) {}

// The null setter makes the inherited Render return without calling the renderer.
ZODPropSetEndcapStyle::ZODPropSetEndcapStyle()
    : ZODPropSetEnumValue(TypeCode::kEndcapStyle, u"Set Endcap Style", 0, nullptr, kOldEndcapNames,
                          Count(kOldEndcapNames)) {}

// Not even the record header goes out, so the stream holds no trace of the record.
void ZODPropSetEndcapStyle::Write(CDLIOOut&) {}
// Returns the size already held and, unlike the inherited version, neither computes nor stores a
// new one.
int ZODPropSetEndcapStyle::ComputeRecordSize(const CDLIOSizes&) { return GetRecordSize(); }

ZODPropSetJointJoinStyle::ZODPropSetJointJoinStyle()
    : ZODPropSetEnumValue(TypeCode::kJointJoinStyle, u"Set Joint Join Style", 0, &ZODRenderer::SetJoinStyle,
                          kJoinNames, Count(kJoinNames)) {}

// The limit counts as default within 0.01 of 10, so 9.995 is default and 9.9 is not.
ZODPropSetMiterLimit::ZODPropSetMiterLimit()
    : ZODPropSetRealValue(TypeCode::kMiterLimit, u"Set Miter Limit", 10.0f, &ZODRenderer::SetMiterLimit, 10.0f,
                          0.01f) {}

ZODPropSetPenWeight::ZODPropSetPenWeight()
    : ZODPropSetRealValue(TypeCode::kPenWeight, u"Set Pen Weight", 0.0f, &ZODRenderer::SetPenWeight, 0.0f, 0.0f) {}

// Scaled on the loader route only, as the pen width is.
float ZODPropSetPenWeight::FromLoader(const float& weight, const DLMatrix& matrix) const {
  return matrix.TransformLength(weight);
}

// The initial value 13 is COPYPEN in kRopNames; the numbering starts at 1, so 0 has no name there.
ZODPropSetROPCode::ZODPropSetROPCode()
    : ZODPropSetEnumValue(TypeCode::kROPCode, u"Set ROP Code", 13, &ZODRenderer::SetROPCode, kRopNames,
                          Count(kRopNames)) {}

ZODPropSetPolyFillMode::ZODPropSetPolyFillMode()
    : ZODPropSetEnumValue(TypeCode::kPolyFillMode, u"Set Poly Fill Mode", 0, &ZODRenderer::SetPolyFillMode,
                          kFillModeNames, Count(kFillModeNames), u"WINDING") {}

// The only flag here that starts as true, so for this record the set state is the default one.
ZODPropSetCCR::ZODPropSetCCR() : ZODPropSetFlagValue(TypeCode::kCCR, u"Set CCR", true, &ZODRenderer::SetCCR) {}

ZODPropSetHide::ZODPropSetHide() : ZODPropSetFlagValue(TypeCode::kHide, u"Set Hide", false, &ZODRenderer::SetHide) {}

ZODPropSetAternateProperties::ZODPropSetAternateProperties()
    : ZODPropSetFlagValue(TypeCode::kAternateProperties, u"Set Alternate Properties", false,
                          &ZODRenderer::SetAlternateProperties) {}

ZODPropSetColorBy::ZODPropSetColorBy()
    : ZODPropSetEnumValue(TypeCode::kColorBy, u"Set Color By", 0, &ZODRenderer::SetColorBy, kColorByNames,
                          Count(kColorByNames)) {}

// Shares the names of the colour record, as the line weight record below does; a change to
// kColorByNames shows in the dumps of all three.
ZODPropSetLinestyleBy::ZODPropSetLinestyleBy()
    : ZODPropSetEnumValue(TypeCode::kLinestyleBy, u"Set Linestyle By", 0, &ZODRenderer::SetLinestyleBy,
                          kColorByNames, Count(kColorByNames)) {}

ZODPropSetLineWeightBy::ZODPropSetLineWeightBy()
    : ZODPropSetEnumValue(TypeCode::kLineWeightBy, u"Set Line Weight By", 0, &ZODRenderer::SetLineWeightBy,
                          kColorByNames, Count(kColorByNames)) {}

ZODPropEnableLineWeight::ZODPropEnableLineWeight()
    : ZODPropSetFlagValue(TypeCode::kEnableLineWeight, u"Enable Line Weight", false, &ZODRenderer::EnableLineWeight) {}

// Read assigns this result to value_, which still holds the earlier flag at this point. A record
// holding 1 therefore stays 1 after a zero byte, and a new one stays 0.
uint8_t ZODPropEnableLineWeight::FromStream(const uint8_t& byte) const { return byte ? 1 : value_; }

// An alpha less than 0.01 away from 1 counts as default: 0.995 does, 0.98 does not.
ZODPropSetAlpha::ZODPropSetAlpha()
    : ZODPropSetRealValue(TypeCode::kAlpha, u"Set Alpha", 1.0f, &ZODRenderer::SetAlpha, 1.0f, 0.01f) {}

void ZODPropSetAlpha::Render(ZODRenderer& renderer, const ZODElement* block) {
  if (renderer.IsDrawingEnabled()) ZODPropSetRealValue::Render(renderer, block);
}

// Both caps start as 2, which is ROUND in kEndcapNames, so a start or end cap of FLAT is not the
// default.
ZODPropSetAnchorEndcap::ZODPropSetAnchorEndcap(uint32_t typeCode, const char16_t* title, Setter setter)
    : ZODPropSetEnumValue(typeCode, title, kRoundCap, setter, kEndcapNames, Count(kEndcapNames)) {}

// Forwards to FromStream so that both routes share one mapping; the matrix plays no part because a
// style has no length.
int32_t ZODPropSetAnchorEndcap::FromLoader(const int32_t& style, const DLMatrix&) const { return FromStream(style); }
// Only 16 is replaced, by 0. The other anchors, 17 to 20, are kept as they are.
int32_t ZODPropSetAnchorEndcap::FromStream(const int32_t& style) const { return style == kNoAnchor ? 0 : style; }

ZODPropSetEndcapStyleStart::ZODPropSetEndcapStyleStart()
    : ZODPropSetAnchorEndcap(TypeCode::kEndcapStyleStart, u"Set Endcap Style Start",
                             &ZODRenderer::SetEndcapStyleStart) {}

ZODPropSetEndcapStyleEnd::ZODPropSetEndcapStyleEnd()
    : ZODPropSetAnchorEndcap(TypeCode::kEndcapStyleEnd, u"Set Endcap Style End", &ZODRenderer::SetEndcapStyleEnd) {}

ZODPropToggleAternateProperties::ZODPropToggleAternateProperties()
    : ZODPropSetByValue(TypeCode::kToggleAternateProperties) {}

void ZODPropToggleAternateProperties::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Toggle Alternate Properties");
}

// The record holds no value, so its effect depends on which set the renderer is using: rendering
// it twice brings back the first one.
void ZODPropToggleAternateProperties::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.ToggleAlternateProperties();
}

}  // namespace OXU
