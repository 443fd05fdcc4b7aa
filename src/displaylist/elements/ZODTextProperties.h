// The text property records: each sets one value of the renderer's text state, which every
// following text record is laid out and drawn with. They share the value kinds of the other
// inline property records; the classes of one kind differ only in their type code, their
// default, what a loader's value becomes and which renderer setter they call.
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODPropSetValues.h"

namespace OXU {

class DLPropSetTextColor : public ZODPropSetColorValue {
 public:
  DLPropSetTextColor();
  const DLColor& GetColor() const { return GetValue(); }
  void SetColor(const DLColor& color) { SetValue(color); }
};

class ZODPropSetTextFontName : public ZODPropSetTextValue {
 public:
  ZODPropSetTextFontName();
  void Dump(ZODDumpList& dump) const override;

  const DLString& GetName() const { return GetValue(); }
  void SetName(const DLString& name) { SetValue(name); }
};

// Indexes outside the table stay stored and written as they are; fonts then take the default set.
class ZODPropSetTextCharset : public ZODPropSetEnumValue {
 public:
  ZODPropSetTextCharset();
  void Dump(ZODDumpList& dump) const override;
};

// The loader passes the byte itself.
class ZODPropSetPitchAndFamily : public ZODPropSetEnumValue {
 public:
  ZODPropSetPitchAndFamily();
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

class ZODPropSetTextWeight : public ZODPropSetRealValue {
 public:
  ZODPropSetTextWeight();
};

class ZODPropSetTextArbitraryItalicAngle : public ZODPropSetRealValue {
 public:
  ZODPropSetTextArbitraryItalicAngle();
};

class ZODPropSetTextItalic : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextItalic();
};

class ZODPropSetTextUnderLine : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextUnderLine();
};

class ZODPropSetTextStrikeOut : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextStrikeOut();
};

class ZODPropSetTextRightToLeft : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextRightToLeft();
};

class ZODPropSetTextMonospacing : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextMonospacing();
};

class ZODPropSetTextGlyphText : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextGlyphText();
};

class ZODPropSetAntiAliasedFont : public ZODPropSetFlagValue {
 public:
  ZODPropSetAntiAliasedFont();
};

class ZODPropSetTextHeightByCharHeight : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextHeightByCharHeight();
};

class ZODPropSetTextStrokeEmbedded : public ZODPropSetFlagValue {
 public:
  ZODPropSetTextStrokeEmbedded();
};

// The height is transformed as a vector across the loader's baseline, so it is never negative.
class ZODPropSetTextHeight : public ZODPropSetRealValue {
 public:
  ZODPropSetTextHeight();

 protected:
  float FromLoader(const float& value, const DLMatrix& matrix) const override;
};

// The width factor follows the matrix's stretch along the baseline relative to across it.
class ZODPropSetTextWidthX : public ZODPropSetRealValue {
 public:
  ZODPropSetTextWidthX();

 protected:
  float FromLoader(const float& value, const DLMatrix& matrix) const override;
  float FromStream(const float& value) const override;
};

// The baseline direction, turned by the page's matrix.
class ZODPropSetTextOrientation : public ZODPropSetRealValue {
 public:
  ZODPropSetTextOrientation();

 protected:
  float FromLoader(const float& value, const DLMatrix& matrix) const override;
};

// The display-list character-set index as the text dump names it, and as fonts are created
// with it: the Windows character set, the default set (1) for unknown indexes.
const char16_t* CharsetIndexName(int32_t index);
uint8_t CharsetIndexToWindows(int32_t index);

}  // namespace OXU
