#include "displaylist/elements/ZODTextProperties.h"

#include <cmath>
#include <cstring>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

uint8_t LoaderByte(const void* record) { return *static_cast<const uint8_t*>(record); }

float LoaderReal(const void* record) {
  float value;
  std::memcpy(&value, record, sizeof value);
  return value;
}

// The image of the vector of the given length and angle under the matrix's linear part,
// computed in double and rounded to float.
DLVector TransformedVector(const DLMatrix& matrix, double length, double angle) {
  const double x = length * std::cos(angle);
  const double y = length * std::sin(angle);
  return DLVector(static_cast<float>(x * matrix.m00() + y * matrix.m10()),
                  static_cast<float>(x * matrix.m01() + y * matrix.m11()));
}

float TransformedLength(const DLMatrix& matrix, double length, double angle) {
  const DLVector v = TransformedVector(matrix, length, angle);
  return static_cast<float>(std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y));
}

struct CharsetEntry {
  const char16_t* name;
  uint8_t windowsCharset;
};

constexpr CharsetEntry kCharsets[] = {
    {u"ANSI", 0},       {u"BALTIC", 186},  {u"CHINESEBIG5", 136}, {u"DEFAULT", 1},   {u"EASTEUROPE", 238},
    {u"GB2312", 134},   {u"GREEK", 161},   {u"HANGUL", 129},      {u"MAC", 77},      {u"OEM", 255},
    {u"RUSSIAN", 204},  {u"SHIFTJIS", 128}, {u"SYMBOL", 2},       {u"TURKISH", 162}, {u"HEBREW", 177},
    {u"ARABIC", 178},   {u"THAI", 222},
};
constexpr int32_t kCharsetCount = static_cast<int32_t>(sizeof kCharsets / sizeof kCharsets[0]);
constexpr int32_t kDefaultCharsetIndex = 3;

}  // namespace

const char16_t* CharsetIndexName(int32_t index) {
  return index >= 0 && index < kCharsetCount ? kCharsets[index].name : u"UNKNOWN";
}

uint8_t CharsetIndexToWindows(int32_t index) {
  return index >= 0 && index < kCharsetCount ? kCharsets[index].windowsCharset
                                             : kCharsets[kDefaultCharsetIndex].windowsCharset;
}

// --- Flags ---

ZODTextFlagProperty::ZODTextFlagProperty(uint32_t typeCode, const char16_t* title, uint8_t initial,
                                         bool normalizeLoaderByte, Setter setter)
    : ZODPropSetByValue(typeCode),
      title_(title),
      initial_(initial),
      normalizeLoaderByte_(normalizeLoaderByte),
      setter_(setter),
      value_(initial) {}

void ZODTextFlagProperty::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const uint8_t byte = LoaderByte(record);
  value_ = normalizeLoaderByte_ ? (byte != 0) : byte;
}

void ZODTextFlagProperty::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  bool flag = value_ != 0;
  in.ReadBool(flag);
  value_ = flag;
}

// A copied loader byte goes out as it is; it reads back as a switch.
void ZODTextFlagProperty::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(value_);
}

void ZODTextFlagProperty::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Value", value_ != 0);
}

bool ZODTextFlagProperty::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && static_cast<const ZODTextFlagProperty*>(other)->value_ == value_;
}

int ZODTextFlagProperty::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfBool());
}

void ZODTextFlagProperty::Render(ZODRenderer& renderer, const ZODElement*) { (renderer.*setter_)(value_ != 0); }

ZODPropSetTextItalic::ZODPropSetTextItalic()
    : ZODTextFlagProperty(TypeCode::kTextItalic, u"Set Text Italic", 0, true, &ZODRenderer::SetTextItalic) {}
ZODPropSetTextUnderLine::ZODPropSetTextUnderLine()
    : ZODTextFlagProperty(TypeCode::kTextUnderLine, u"Set Text Underline", 0, true, &ZODRenderer::SetTextUnderline) {}
ZODPropSetTextStrikeOut::ZODPropSetTextStrikeOut()
    : ZODTextFlagProperty(TypeCode::kTextStrikeOut, u"Set Text StrikeOut", 0, true, &ZODRenderer::SetTextStrikeOut) {}
ZODPropSetTextRightToLeft::ZODPropSetTextRightToLeft()
    : ZODTextFlagProperty(TypeCode::kTextRightToLeft, u"Set Text Right To Left", 0, true,
                          &ZODRenderer::SetTextRightToLeft) {}
ZODPropSetTextMonospacing::ZODPropSetTextMonospacing()
    : ZODTextFlagProperty(TypeCode::kTextMonospacing, u"Set Text Monospacing", 0, false,
                          &ZODRenderer::SetTextMonospacing) {}
ZODPropSetTextGlyphText::ZODPropSetTextGlyphText()
    : ZODTextFlagProperty(TypeCode::kTextGlyphText, u"Set Text Glyph Text", 0, false, &ZODRenderer::SetTextGlyphText) {}
ZODPropSetAntiAliasedFont::ZODPropSetAntiAliasedFont()
    : ZODTextFlagProperty(TypeCode::kAntiAliasedFont, u"Set Anti Aliased Font", 1, false,
                          &ZODRenderer::SetTextAntiAliased) {}
ZODPropSetTextHeightByCharHeight::ZODPropSetTextHeightByCharHeight()
    : ZODTextFlagProperty(TypeCode::kTextHeightByCharHeight, u"Set Text Height By Char Height", 0, true,
                          &ZODRenderer::SetTextHeightByCharHeight) {}
ZODPropSetTextStrokeEmbedded::ZODPropSetTextStrokeEmbedded()
    : ZODTextFlagProperty(TypeCode::kTextStrokeEmbedded, u"Set Text Stroke Embedded", 0, false,
                          &ZODRenderer::SetTextStrokeEmbedded) {}

// --- Reals ---

ZODTextRealProperty::ZODTextRealProperty(uint32_t typeCode, const Kind& kind)
    : ZODPropSetByValue(typeCode), kind_(kind), value_(kind.initial) {}

void ZODTextRealProperty::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  value_ = FromLoader(LoaderReal(record), matrix);
}

float ZODTextRealProperty::FromLoader(float value, const DLMatrix&) { return value; }

void ZODTextRealProperty::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadValue(value_);
  value_ = Validated(value_);
}

void ZODTextRealProperty::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(value_);
}

void ZODTextRealProperty::Dump(ZODDumpList& dump) const {
  dump.AddTitle(kind_.title);
  dump.AddField(u"Value", value_);
}

bool ZODTextRealProperty::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && static_cast<const ZODTextRealProperty*>(other)->value_ == value_;
}

bool ZODTextRealProperty::IsDefaultValue() const {
  return std::fabs(value_ - kind_.defaultCentre) < kind_.defaultTolerance;
}

int ZODTextRealProperty::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(4));
}

void ZODTextRealProperty::Render(ZODRenderer& renderer, const ZODElement*) { (renderer.*kind_.setter)(value_); }

namespace {
const ZODTextRealProperty::Kind kHeightKind{u"Set Text Height", 0.0f, 0.0f, 1e-5f, &ZODRenderer::SetTextHeight};
const ZODTextRealProperty::Kind kWeightKind{u"Set Text Weight", 1.0f, 1.0f, 0.001f, &ZODRenderer::SetTextWeight};
const ZODTextRealProperty::Kind kWidthKind{u"Set Text Width X", 0.0f, 1.0f, 0.01f, &ZODRenderer::SetTextWidthX};
const ZODTextRealProperty::Kind kOrientationKind{u"Set Text Orientation", 0.0f, 0.0f, 1e-4f,
                                                 &ZODRenderer::SetTextOrientation};
const ZODTextRealProperty::Kind kItalicAngleKind{u"Set Text Italic Angle", 0.0f, 0.0f, 1e-5f,
                                                 &ZODRenderer::SetTextItalicAngle};

// Width factors that would squash text to nothing, or are not numbers, mean the face's own width.
float SaneWidthFactor(float factor) { return std::isfinite(factor) && factor >= 0.05f ? factor : 1.0f; }
}  // namespace

ZODPropSetTextHeight::ZODPropSetTextHeight() : ZODTextRealProperty(TypeCode::kTextHeight, kHeightKind) {}
ZODPropSetTextWeight::ZODPropSetTextWeight() : ZODTextRealProperty(TypeCode::kTextWeight, kWeightKind) {}
ZODPropSetTextWidthX::ZODPropSetTextWidthX() : ZODTextRealProperty(TypeCode::kTextWidthX, kWidthKind) {}
ZODPropSetTextOrientation::ZODPropSetTextOrientation()
    : ZODTextRealProperty(TypeCode::kTextOrientation, kOrientationKind) {}
ZODPropSetTextArbitraryItalicAngle::ZODPropSetTextArbitraryItalicAngle()
    : ZODTextRealProperty(TypeCode::kTextArbitraryItalicAngle, kItalicAngleKind) {}

float ZODPropSetTextHeight::FromLoader(float value, const DLMatrix& matrix) {
  ZODLoadingTextState& state = ZODLoadingTextState::Current();
  state.height = value;
  const double angle = std::atan2(static_cast<double>(value), 0.0) + state.orientation;
  return TransformedLength(matrix, std::fabs(value), angle);
}

float ZODPropSetTextWidthX::FromLoader(float value, const DLMatrix& matrix) {
  ZODLoadingTextState& state = ZODLoadingTextState::Current();
  state.widthFactor = value;
  const double o = state.orientation;
  const double along = TransformedLength(matrix, 1.0, o);
  const double across = TransformedLength(matrix, 1.0, o + M_PI / 2);
  return SaneWidthFactor(static_cast<float>(std::fabs(value * along / across)));
}

float ZODPropSetTextWidthX::Validated(float value) const { return SaneWidthFactor(value); }

float ZODPropSetTextOrientation::FromLoader(float value, const DLMatrix& matrix) {
  ZODLoadingTextState::Current().orientation = value;
  const DLVector v = TransformedVector(matrix, 1.0, value);
  return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)));
}

// --- Colour ---

DLPropSetTextColor::DLPropSetTextColor() : ZODPropSetByValue(TypeCode::kTextColor) {}

void DLPropSetTextColor::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const uint8_t* bytes = static_cast<const uint8_t*>(record);
  color_ = DLColor(bytes[0], bytes[1], bytes[2]);
}

void DLPropSetTextColor::Read(CDLIOIn& in, int32_t, ZODPageContext*) { in.ReadColor(color_); }

void DLPropSetTextColor::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteColor(color_);
}

void DLPropSetTextColor::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Set Text Color");
  dump.AddField(u"Color", color_);
}

bool DLPropSetTextColor::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && static_cast<const DLPropSetTextColor*>(other)->color_ == color_;
}

bool DLPropSetTextColor::IsDefaultValue() const {
  return color_.red <= 3 && color_.green <= 3 && color_.blue <= 3;
}

int DLPropSetTextColor::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfColor());
}

void DLPropSetTextColor::Render(ZODRenderer& renderer, const ZODElement*) { renderer.SetTextColor(&color_); }

bool DLPropSetTextColor::CollectColors(ZODColorSet& colors) {
  colors.insert(color_);
  return true;
}

// --- Font name ---

ZODPropSetTextFontName::ZODPropSetTextFontName() : ZODPropSetByValue(TypeCode::kTextFontName) {}

void ZODPropSetTextFontName::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  name_ = DLString(static_cast<const char16_t*>(record));
}

void ZODPropSetTextFontName::Read(CDLIOIn& in, int32_t, ZODPageContext*) { in.ReadString(name_); }

void ZODPropSetTextFontName::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteString(name_);
}

void ZODPropSetTextFontName::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Set Text Font Name");
  dump.AddField(u"Font Name", name_);
}

bool ZODPropSetTextFontName::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) &&
         SameTextNoCase(static_cast<const ZODPropSetTextFontName*>(other)->name_, name_);
}

int ZODPropSetTextFontName::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfString(name_));
}

void ZODPropSetTextFontName::Render(ZODRenderer& renderer, const ZODElement*) { renderer.SetTextFontName(&name_); }

// --- Bytes ---

void ZODTextByteProperty::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  uint8_t byte = static_cast<uint8_t>(value_);
  in.ReadValue(byte);
  value_ = byte;
}

void ZODTextByteProperty::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(static_cast<uint8_t>(value_ & 0xFF));
}

bool ZODTextByteProperty::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && static_cast<const ZODTextByteProperty*>(other)->value_ == value_;
}

int ZODTextByteProperty::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(1));
}

ZODPropSetTextCharset::ZODPropSetTextCharset() : ZODTextByteProperty(TypeCode::kTextCharset, kDefaultCharsetIndex) {}

void ZODPropSetTextCharset::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  std::memcpy(&value_, record, sizeof value_);
}

void ZODPropSetTextCharset::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Set Text Charset");
  dump.AddField(u"Charset", DLString(CharsetIndexName(value_)));
}

void ZODPropSetTextCharset::Render(ZODRenderer& renderer, const ZODElement*) { renderer.SetTextCharset(value_); }

ZODPropSetPitchAndFamily::ZODPropSetPitchAndFamily() : ZODTextByteProperty(TypeCode::kPitchAndFamily, 0) {}

void ZODPropSetPitchAndFamily::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  value_ = LoaderByte(record);
}

void ZODPropSetPitchAndFamily::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Set Pitch And Family");
  dump.AddField(u"Value", static_cast<int>(value_));
}

void ZODPropSetPitchAndFamily::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.SetTextPitchAndFamily(static_cast<uint8_t>(value_));
}

}  // namespace OXU
