// The text property records: each sets one value of the renderer's text state, which every
// following text record is laid out and drawn with. They come in five value kinds (flag,
// real, colour, font name, byte); the classes of one kind differ only in their type code,
// their default, what a loader's value becomes and which renderer setter they call.
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

// A one-byte switch. Records whose loader value is normalised store 1 for any nonzero byte;
// the others copy the byte, which then reads back as 1 once written.
class ZODTextFlagProperty : public ZODPropSetByValue {
 public:
  using Setter = void (ZODRenderer::*)(bool);

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  bool IsDefaultValue() const override { return value_ == initial_; }
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  uint8_t GetValue() const { return value_; }
  void SetValue(uint8_t value) { value_ = value; }

 protected:
  ZODTextFlagProperty(uint32_t typeCode, const char16_t* title, uint8_t initial,
                      bool normalizeLoaderByte, Setter setter);

 private:
  const char16_t* title_;
  uint8_t initial_;
  bool normalizeLoaderByte_;
  Setter setter_;
  uint8_t value_;
};

// A 4-byte real; the default is the value within a tolerance of a centre.
class ZODTextRealProperty : public ZODPropSetByValue {
 public:
  using Setter = void (ZODRenderer::*)(float);

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  bool IsDefaultValue() const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  float GetValue() const { return value_; }
  void SetValue(float value) { value_ = value; }

  struct Kind {
    const char16_t* title;
    float initial;
    float defaultCentre;
    float defaultTolerance;
    Setter setter;
  };

 protected:
  ZODTextRealProperty(uint32_t typeCode, const Kind& kind);
  // What the loader's value becomes under the page's matrix; unchanged unless overridden.
  virtual float FromLoader(float value, const DLMatrix& matrix);
  // What a value read from a page file becomes.
  virtual float Validated(float value) const { return value; }

 private:
  const Kind& kind_;
  float value_;
};

class DLPropSetTextColor : public ZODPropSetByValue {
 public:
  DLPropSetTextColor();
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  // Colours this close to black count as the renderer's starting black.
  bool IsDefaultValue() const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool CollectColors(ZODColorSet& colors) override;

  const DLColor& GetColor() const { return color_; }
  void SetColor(const DLColor& color) { color_ = color; }

 private:
  DLColor color_;
};

class ZODPropSetTextFontName : public ZODPropSetByValue {
 public:
  ZODPropSetTextFontName();
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Font names compare without regard to case.
  bool IsEqual(const ZODElement* other) const override;
  bool IsDefaultValue() const override { return name_.GetLength() == 0; }
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  const DLString& GetName() const { return name_; }
  void SetName(const DLString& name) { name_ = name; }

 private:
  DLString name_;
};

// A one-byte value that is not a switch: the character-set index and the pitch-and-family byte.
class ZODTextByteProperty : public ZODPropSetByValue {
 public:
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  bool IsEqual(const ZODElement* other) const override;
  bool IsDefaultValue() const override { return value_ == initial_; }
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

  int32_t GetValue() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }

 protected:
  ZODTextByteProperty(uint32_t typeCode, int32_t initial)
      : ZODPropSetByValue(typeCode), initial_(initial), value_(initial) {}

  int32_t initial_;
  int32_t value_;
};

// Indexes outside the table stay stored and written as they are; fonts then take the default set.
class ZODPropSetTextCharset : public ZODTextByteProperty {
 public:
  ZODPropSetTextCharset();
  // The loader passes a 32-bit index.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Dump(ZODDumpList& dump) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

class ZODPropSetPitchAndFamily : public ZODTextByteProperty {
 public:
  ZODPropSetPitchAndFamily();
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Dump(ZODDumpList& dump) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

class ZODPropSetTextWeight : public ZODTextRealProperty {
 public:
  ZODPropSetTextWeight();
};

class ZODPropSetTextArbitraryItalicAngle : public ZODTextRealProperty {
 public:
  ZODPropSetTextArbitraryItalicAngle();
};

class ZODPropSetTextItalic : public ZODTextFlagProperty {
 public:
  ZODPropSetTextItalic();
};

class ZODPropSetTextUnderLine : public ZODTextFlagProperty {
 public:
  ZODPropSetTextUnderLine();
};

class ZODPropSetTextStrikeOut : public ZODTextFlagProperty {
 public:
  ZODPropSetTextStrikeOut();
};

class ZODPropSetTextRightToLeft : public ZODTextFlagProperty {
 public:
  ZODPropSetTextRightToLeft();
};

class ZODPropSetTextMonospacing : public ZODTextFlagProperty {
 public:
  ZODPropSetTextMonospacing();
};

class ZODPropSetTextGlyphText : public ZODTextFlagProperty {
 public:
  ZODPropSetTextGlyphText();
};

class ZODPropSetAntiAliasedFont : public ZODTextFlagProperty {
 public:
  ZODPropSetAntiAliasedFont();
};

class ZODPropSetTextHeightByCharHeight : public ZODTextFlagProperty {
 public:
  ZODPropSetTextHeightByCharHeight();
};

class ZODPropSetTextStrokeEmbedded : public ZODTextFlagProperty {
 public:
  ZODPropSetTextStrokeEmbedded();
};

// The height is transformed as a vector across the loader's baseline, so it is never negative.
class ZODPropSetTextHeight : public ZODTextRealProperty {
 public:
  ZODPropSetTextHeight();

 protected:
  float FromLoader(float value, const DLMatrix& matrix) override;
};

// The width factor follows the matrix's stretch along the baseline relative to across it.
class ZODPropSetTextWidthX : public ZODTextRealProperty {
 public:
  ZODPropSetTextWidthX();

 protected:
  float FromLoader(float value, const DLMatrix& matrix) override;
  float Validated(float value) const override;
};

// The baseline direction, turned by the page's matrix.
class ZODPropSetTextOrientation : public ZODTextRealProperty {
 public:
  ZODPropSetTextOrientation();

 protected:
  float FromLoader(float value, const DLMatrix& matrix) override;
};

// The display-list character-set index as the text dump names it, and as fonts are created
// with it: the Windows character set, the default set (1) for unknown indexes.
const char16_t* CharsetIndexName(int32_t index);
uint8_t CharsetIndexToWindows(int32_t index);

}  // namespace OXU
