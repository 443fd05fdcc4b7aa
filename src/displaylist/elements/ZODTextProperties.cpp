#include "displaylist/elements/ZODTextProperties.h"

#include <cmath>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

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

ZODPropSetTextItalic::ZODPropSetTextItalic()
    : ZODPropSetFlagValue(TypeCode::kTextItalic, u"Set Text Italic", false, &ZODRenderer::SetTextItalic) {}
ZODPropSetTextUnderLine::ZODPropSetTextUnderLine()
    : ZODPropSetFlagValue(TypeCode::kTextUnderLine, u"Set Text Underline", false, &ZODRenderer::SetTextUnderline) {}
ZODPropSetTextStrikeOut::ZODPropSetTextStrikeOut()
    : ZODPropSetFlagValue(TypeCode::kTextStrikeOut, u"Set Text StrikeOut", false, &ZODRenderer::SetTextStrikeOut) {}
ZODPropSetTextRightToLeft::ZODPropSetTextRightToLeft()
    : ZODPropSetFlagValue(TypeCode::kTextRightToLeft, u"Set Text Right To Left", false,
                          &ZODRenderer::SetTextRightToLeft) {}
ZODPropSetTextMonospacing::ZODPropSetTextMonospacing()
    : ZODPropSetFlagValue(TypeCode::kTextMonospacing, u"Set Text Monospacing", false,
                          &ZODRenderer::SetTextMonospacing, LoaderByte::kCopied) {}
ZODPropSetTextGlyphText::ZODPropSetTextGlyphText()
    : ZODPropSetFlagValue(TypeCode::kTextGlyphText, u"Set Text Glyph Text", false, &ZODRenderer::SetTextGlyphText,
                          LoaderByte::kCopied) {}
ZODPropSetAntiAliasedFont::ZODPropSetAntiAliasedFont()
    : ZODPropSetFlagValue(TypeCode::kAntiAliasedFont, u"Set Anti Aliased Font", true,
                          &ZODRenderer::SetTextAntiAliased, LoaderByte::kCopied) {}
ZODPropSetTextHeightByCharHeight::ZODPropSetTextHeightByCharHeight()
    : ZODPropSetFlagValue(TypeCode::kTextHeightByCharHeight, u"Set Text Height By Char Height", false,
                          &ZODRenderer::SetTextHeightByCharHeight) {}
ZODPropSetTextStrokeEmbedded::ZODPropSetTextStrokeEmbedded()
    : ZODPropSetFlagValue(TypeCode::kTextStrokeEmbedded, u"Set Text Stroke Embedded", false,
                          &ZODRenderer::SetTextStrokeEmbedded, LoaderByte::kCopied) {}

// --- Reals ---

namespace {
// Width factors that would squash text to nothing, or are not numbers, mean the face's own width.
float SaneWidthFactor(float factor) { return std::isfinite(factor) && factor >= 0.05f ? factor : 1.0f; }
}  // namespace

ZODPropSetTextHeight::ZODPropSetTextHeight()
    : ZODPropSetRealValue(TypeCode::kTextHeight, u"Set Text Height", 0.0f, &ZODRenderer::SetTextHeight, 0.0f, 1e-5f) {}
ZODPropSetTextWeight::ZODPropSetTextWeight()
    : ZODPropSetRealValue(TypeCode::kTextWeight, u"Set Text Weight", 1.0f, &ZODRenderer::SetTextWeight, 1.0f, 0.001f) {}
ZODPropSetTextWidthX::ZODPropSetTextWidthX()
    : ZODPropSetRealValue(TypeCode::kTextWidthX, u"Set Text Width X", 0.0f, &ZODRenderer::SetTextWidthX, 1.0f, 0.01f) {}
ZODPropSetTextOrientation::ZODPropSetTextOrientation()
    : ZODPropSetRealValue(TypeCode::kTextOrientation, u"Set Text Orientation", 0.0f, &ZODRenderer::SetTextOrientation,
                          0.0f, 1e-4f) {}
ZODPropSetTextArbitraryItalicAngle::ZODPropSetTextArbitraryItalicAngle()
    : ZODPropSetRealValue(TypeCode::kTextArbitraryItalicAngle, u"Set Text Italic Angle", 0.0f,
                          &ZODRenderer::SetTextItalicAngle, 0.0f, 1e-5f) {}

float ZODPropSetTextHeight::FromLoader(const float& value, const DLMatrix& matrix) const {
  ZODLoadingTextState& state = ZODLoadingTextState::Current();
  state.height = value;
  const double angle = std::atan2(static_cast<double>(value), 0.0) + state.orientation;
  return TransformedLength(matrix, std::fabs(value), angle);
}

float ZODPropSetTextWidthX::FromLoader(const float& value, const DLMatrix& matrix) const {
  ZODLoadingTextState& state = ZODLoadingTextState::Current();
  state.widthFactor = value;
  const double o = state.orientation;
  const double along = TransformedLength(matrix, 1.0, o);
  const double across = TransformedLength(matrix, 1.0, o + M_PI / 2);
  return SaneWidthFactor(static_cast<float>(std::fabs(value * along / across)));
}

float ZODPropSetTextWidthX::FromStream(const float& value) const { return SaneWidthFactor(value); }

float ZODPropSetTextOrientation::FromLoader(const float& value, const DLMatrix& matrix) const {
  ZODLoadingTextState::Current().orientation = value;
  const DLVector v = TransformedVector(matrix, 1.0, value);
  return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)));
}

// --- Colour and font name ---

DLPropSetTextColor::DLPropSetTextColor()
    : ZODPropSetColorValue(TypeCode::kTextColor, u"Set Text Color", &ZODRenderer::SetTextColor) {}

ZODPropSetTextFontName::ZODPropSetTextFontName()
    : ZODPropSetTextValue(TypeCode::kTextFontName, u"Set Text Font Name", DLString(), &ZODRenderer::SetTextFontName) {}

void ZODPropSetTextFontName::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Font Name", value_);
}

// --- Bytes ---

ZODPropSetTextCharset::ZODPropSetTextCharset()
    : ZODPropSetEnumValue(TypeCode::kTextCharset, u"Set Text Charset", kDefaultCharsetIndex,
                          &ZODRenderer::SetTextCharset) {}

void ZODPropSetTextCharset::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Charset", DLString(CharsetIndexName(value_)));
}

ZODPropSetPitchAndFamily::ZODPropSetPitchAndFamily()
    : ZODPropSetEnumValue(TypeCode::kPitchAndFamily, u"Set Pitch And Family", 0, nullptr) {}

void ZODPropSetPitchAndFamily::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  value_ = *static_cast<const uint8_t*>(record);
}

void ZODPropSetPitchAndFamily::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.SetTextPitchAndFamily(static_cast<uint8_t>(value_));
}

}  // namespace OXU
