#include "displaylist/elements/ZODPenProperties.h"

#include <cmath>
#include <cstring>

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
constexpr ZODValueName kOldEndcapNames[] = {{0, u"ROUND"}, {1, u"FLAT"}, {2, u"SQUARE"}};
constexpr ZODValueName kJoinNames[] = {{0, u"ROUND"}, {1, u"BEVEL"}, {2, u"MITER"}};
constexpr ZODValueName kRopNames[] = {
    {1, u"BLACK"},      {2, u"NOTMERGEPEN"}, {3, u"MASKNOTPEN"},  {4, u"NOTCOPYPEN"},
    {5, u"MASKPENNOT"}, {6, u"NOT"},         {7, u"XORPEN"},      {8, u"NOTMASKPEN"},
    {9, u"MASKPEN"},    {10, u"NOTXORPEN"},  {11, u"NOP"},        {12, u"MERGENOTPEN"},
    {13, u"COPYPEN"},   {14, u"MERGEPENNOT"}, {15, u"MERGEPEN"},  {16, u"WHITE"}};
constexpr ZODValueName kFillModeNames[] = {{0, u"ALTERNATE"}};
constexpr ZODValueName kScaleMethodNames[] = {{0, u"DEVICESPACE"}, {1, u"WORLDSPACE"}};
constexpr ZODValueName kJustificationNames[] = {{0, u"NONE"}, {1, u"PERSEGMENT"}, {2, u"PERPOLYLINE"}};

template <size_t N>
constexpr int Count(const ZODValueName (&)[N]) { return static_cast<int>(N); }

// The start and end caps keep NOANCHOR as FLAT.
constexpr int32_t kNoAnchor = 16;
int32_t WithoutNoAnchor(int32_t style) { return style == kNoAnchor ? 0 : style; }

float LoaderFloat(const void* record) {
  float value;
  std::memcpy(&value, record, sizeof(value));
  return value;
}

}  // namespace

ZODPropSetPenColor::ZODPropSetPenColor() : ZODPropSetColorValue(TypeCode::kPenColor, u"Set Pen Color") {}
bool ZODPropSetPenColor::IsDefaultValue() const { return value_.red <= 3 && value_.green <= 3 && value_.blue <= 3; }
void ZODPropSetPenColor::Apply(ZODRenderer& renderer) const { renderer.SetPenColor(&value_); }

ZODPropSetPenWidth::ZODPropSetPenWidth() : ZODPropSetRealValue(TypeCode::kPenWidth, 0.0f, u"Set Pen Width") {}
bool ZODPropSetPenWidth::IsDefaultValue() const { return value_ == 0.0f; }
void ZODPropSetPenWidth::Apply(ZODRenderer& renderer) const { renderer.SetPenWidth(value_); }

ZODPropSetLinestyleScale::ZODPropSetLinestyleScale() : ZODPropSetRealValue(TypeCode::kLinestyleScale, 1.0f, u"Set Linestyle Scale") {}
bool ZODPropSetLinestyleScale::IsDefaultValue() const { return std::fabs(value_ - 1.0f) < 1e-5f; }
void ZODPropSetLinestyleScale::Apply(ZODRenderer& renderer) const { renderer.SetLinestyleScale(value_); }

ZODPropSetLinestyleScaleMethod::ZODPropSetLinestyleScaleMethod()
    : ZODPropSetEnumValue(TypeCode::kLinestyleScaleMethod, 0, u"Set Linestyle Scale Method", kScaleMethodNames, Count(kScaleMethodNames)) {}
bool ZODPropSetLinestyleScaleMethod::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetLinestyleScaleMethod::Apply(ZODRenderer& renderer) const { renderer.SetLinestyleScaleMethod(value_); }

ZODPropSetLinestyleJustificationMethod::ZODPropSetLinestyleJustificationMethod()
    : ZODPropSetEnumValue(TypeCode::kLinestyleJustificationMethod, 0, u"Set Linestyle Justification Method", kJustificationNames, Count(kJustificationNames)) {}
bool ZODPropSetLinestyleJustificationMethod::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetLinestyleJustificationMethod::Apply(ZODRenderer& renderer) const { renderer.SetLinestyleJustificationMethod(value_); }

ZODPropSetEndcapStyle::ZODPropSetEndcapStyle()
    : ZODPropSetEnumValue(TypeCode::kEndcapStyle, 0, u"Set Endcap Style", kOldEndcapNames, Count(kOldEndcapNames)) {}
bool ZODPropSetEndcapStyle::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetEndcapStyle::Apply(ZODRenderer&) const {}

ZODPropSetJointJoinStyle::ZODPropSetJointJoinStyle()
    : ZODPropSetEnumValue(TypeCode::kJointJoinStyle, 0, u"Set Joint Join Style", kJoinNames, Count(kJoinNames)) {}
bool ZODPropSetJointJoinStyle::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetJointJoinStyle::Apply(ZODRenderer& renderer) const { renderer.SetJoinStyle(value_); }

ZODPropSetMiterLimit::ZODPropSetMiterLimit() : ZODPropSetRealValue(TypeCode::kMiterLimit, 10.0f, u"Set Miter Limit") {}
bool ZODPropSetMiterLimit::IsDefaultValue() const { return std::fabs(value_ - 10.0f) < 0.01f; }
void ZODPropSetMiterLimit::Apply(ZODRenderer& renderer) const { renderer.SetMiterLimit(value_); }

ZODPropSetPenWeight::ZODPropSetPenWeight() : ZODPropSetRealValue(TypeCode::kPenWeight, 0.0f, u"Set Pen Weight") {}
bool ZODPropSetPenWeight::IsDefaultValue() const { return value_ == 0.0f; }
void ZODPropSetPenWeight::Apply(ZODRenderer& renderer) const { renderer.SetPenWeight(value_); }

ZODPropSetROPCode::ZODPropSetROPCode()
    : ZODPropSetEnumValue(TypeCode::kROPCode, 13, u"Set ROP Code", kRopNames, Count(kRopNames)) {}
bool ZODPropSetROPCode::IsDefaultValue() const { return value_ == 13; }
void ZODPropSetROPCode::Apply(ZODRenderer& renderer) const { renderer.SetROPCode(value_); }

ZODPropSetPolyFillMode::ZODPropSetPolyFillMode()
    : ZODPropSetEnumValue(TypeCode::kPolyFillMode, 0, u"Set Poly Fill Mode", kFillModeNames, Count(kFillModeNames),
                          u"WINDING") {}
bool ZODPropSetPolyFillMode::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetPolyFillMode::Apply(ZODRenderer& renderer) const { renderer.SetPolyFillMode(value_); }

ZODPropSetCCR::ZODPropSetCCR() : ZODPropSetFlagValue(TypeCode::kCCR, true, u"Set CCR") {}
bool ZODPropSetCCR::IsDefaultValue() const { return value_; }
void ZODPropSetCCR::Apply(ZODRenderer& renderer) const { renderer.SetCCR(value_); }

ZODPropSetHide::ZODPropSetHide() : ZODPropSetFlagValue(TypeCode::kHide, false, u"Set Hide") {}
bool ZODPropSetHide::IsDefaultValue() const { return !value_; }
void ZODPropSetHide::Apply(ZODRenderer& renderer) const { renderer.SetHide(value_); }

ZODPropSetAternateProperties::ZODPropSetAternateProperties() : ZODPropSetFlagValue(TypeCode::kAternateProperties, false, u"Set Alternate Properties") {}
bool ZODPropSetAternateProperties::IsDefaultValue() const { return !value_; }
void ZODPropSetAternateProperties::Apply(ZODRenderer& renderer) const { renderer.SetAlternateProperties(value_); }

ZODPropSetColorBy::ZODPropSetColorBy()
    : ZODPropSetEnumValue(TypeCode::kColorBy, 0, u"Set Color By", kColorByNames, Count(kColorByNames)) {}
bool ZODPropSetColorBy::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetColorBy::Apply(ZODRenderer& renderer) const { renderer.SetColorBy(value_); }

ZODPropSetLinestyleBy::ZODPropSetLinestyleBy()
    : ZODPropSetEnumValue(TypeCode::kLinestyleBy, 0, u"Set Linestyle By", kColorByNames, Count(kColorByNames)) {}
bool ZODPropSetLinestyleBy::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetLinestyleBy::Apply(ZODRenderer& renderer) const { renderer.SetLinestyleBy(value_); }

ZODPropSetLineWeightBy::ZODPropSetLineWeightBy()
    : ZODPropSetEnumValue(TypeCode::kLineWeightBy, 0, u"Set Line Weight By", kColorByNames, Count(kColorByNames)) {}
bool ZODPropSetLineWeightBy::IsDefaultValue() const { return value_ == 0; }
void ZODPropSetLineWeightBy::Apply(ZODRenderer& renderer) const { renderer.SetLineWeightBy(value_); }

ZODPropEnableLineWeight::ZODPropEnableLineWeight() : ZODPropSetFlagValue(TypeCode::kEnableLineWeight, false, u"Enable Line Weight") {}
bool ZODPropEnableLineWeight::IsDefaultValue() const { return !value_; }
void ZODPropEnableLineWeight::Apply(ZODRenderer& renderer) const { renderer.EnableLineWeight(value_); }

ZODPropSetAlpha::ZODPropSetAlpha() : ZODPropSetRealValue(TypeCode::kAlpha, 1.0f, u"Set Alpha") {}
bool ZODPropSetAlpha::IsDefaultValue() const { return std::fabs(value_ - 1.0f) < 0.01f; }
void ZODPropSetAlpha::Apply(ZODRenderer& renderer) const { if (renderer.IsDrawingEnabled()) renderer.SetAlpha(value_); }

ZODPropSetEndcapStyleStart::ZODPropSetEndcapStyleStart()
    : ZODPropSetEnumValue(TypeCode::kEndcapStyleStart, 2, u"Set Endcap Style Start", kEndcapNames, Count(kEndcapNames)) {}
bool ZODPropSetEndcapStyleStart::IsDefaultValue() const { return value_ == 2; }
void ZODPropSetEndcapStyleStart::Apply(ZODRenderer& renderer) const { renderer.SetEndcapStyleStart(value_); }

ZODPropSetEndcapStyleEnd::ZODPropSetEndcapStyleEnd()
    : ZODPropSetEnumValue(TypeCode::kEndcapStyleEnd, 2, u"Set Endcap Style End", kEndcapNames, Count(kEndcapNames)) {}
bool ZODPropSetEndcapStyleEnd::IsDefaultValue() const { return value_ == 2; }
void ZODPropSetEndcapStyleEnd::Apply(ZODRenderer& renderer) const { renderer.SetEndcapStyleEnd(value_); }

bool ZODPropSetPenColor::CollectColors(ZODColorSet& colors) {
  colors.insert(value_);
  return false;
}

void ZODPropSetPenWidth::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  value_ = matrix.TransformLength(LoaderFloat(record));
}

void ZODPropSetPenWeight::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  value_ = matrix.TransformLength(LoaderFloat(record));
}

void ZODPropSetLinestyleScale::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  value_ = static_cast<float>(static_cast<double>(LoaderFloat(record)) * matrix.TransformLength(1.0f));
}

void ZODPropSetLinestyleScale::Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) {
  ZODPropSetRealValue::Read(in, recordLength, page);
  if (value_ <= 0.0f) value_ = 1.0f;
}

void ZODPropSetEndcapStyle::Write(CDLIOOut&) {}
int ZODPropSetEndcapStyle::ComputeRecordSize(const CDLIOSizes&) { return GetRecordSize(); }

void ZODPropEnableLineWeight::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  bool on = false;
  in.ReadBool(on);
  if (on) value_ = true;
}

void ZODPropSetEndcapStyleStart::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  ZODPropSetEnumValue::Initialize(record, matrix, page);
  value_ = WithoutNoAnchor(value_);
}

void ZODPropSetEndcapStyleStart::Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) {
  ZODPropSetEnumValue::Read(in, recordLength, page);
  value_ = WithoutNoAnchor(value_);
}

void ZODPropSetEndcapStyleEnd::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  ZODPropSetEnumValue::Initialize(record, matrix, page);
  value_ = WithoutNoAnchor(value_);
}

void ZODPropSetEndcapStyleEnd::Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) {
  ZODPropSetEnumValue::Read(in, recordLength, page);
  value_ = WithoutNoAnchor(value_);
}

ZODPropToggleAternateProperties::ZODPropToggleAternateProperties()
    : ZODPropSetByValue(TypeCode::kToggleAternateProperties) {}

void ZODPropToggleAternateProperties::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Toggle Alternate Properties");
}

void ZODPropToggleAternateProperties::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.ToggleAlternateProperties();
}

}  // namespace OXU
