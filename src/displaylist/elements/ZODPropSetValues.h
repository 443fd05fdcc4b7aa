// The property records that carry their value inline: the pen, colour and line properties and
// the text properties. Each record holds one value of one kind (a flag, a 1-byte enumeration, a
// real, a colour, a text), and drawing it hands the value to one renderer setter as the current
// state. The kinds share their payload, comparison, default test and dump here; each type code
// is a small class naming its title, its value after construction and its setter.
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODElementBases.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

// Words the dump prints for the values of an enumeration, by value.
struct ZODValueName {
  int value;
  const char16_t* name;
};

// T is the value as held, Arg what the renderer's setter takes (a pointer for colours and texts).
template <typename T, typename Arg>
class ZODPropSetValue : public ZODPropSetByValue {
 public:
  using Setter = void (ZODRenderer::*)(Arg);

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  bool IsEqual(const ZODElement* other) const override;
  bool IsDefaultValue() const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Records without a setter set nothing.
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  const T& GetValue() const { return value_; }
  void SetValue(const T& value) { value_ = value; }

 protected:
  ZODPropSetValue(uint32_t typeCode, const char16_t* title, T initial, Setter setter)
      : ZODPropSetByValue(typeCode), title_(title), initial_(initial), setter_(setter), value_(initial) {}

  // What the loader's value becomes under the page's matrix, and what a value read from a page
  // file becomes; both unchanged unless a record scales or mends its value.
  virtual T FromLoader(const T& value, const DLMatrix&) const { return value; }
  virtual T FromStream(const T& value) const { return value; }

  static bool SameValue(const T& a, const T& b);

  const char16_t* title_;
  T initial_;
  Setter setter_;
  T value_;
};

// Switches: one byte. Records whose loader byte is normalised hold 1 for any nonzero byte; the
// others copy the byte, which goes out as it is and reads back as 1.
class ZODPropSetFlagValue : public ZODPropSetValue<uint8_t, bool> {
 public:
  enum class LoaderByte { kNormalised, kCopied };
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetFlagValue(uint32_t typeCode, const char16_t* title, bool initial, Setter setter,
                      LoaderByte loaderByte = LoaderByte::kNormalised)
      : ZODPropSetValue(typeCode, title, initial ? 1 : 0, setter), loaderByte_(loaderByte) {}
  uint8_t FromLoader(const uint8_t& byte, const DLMatrix&) const override;

 private:
  LoaderByte loaderByte_;
};

// Enumerations, modes and indexes: a 32-bit value stored as one unsigned byte; the loader passes
// a 32-bit integer.
class ZODPropSetEnumValue : public ZODPropSetValue<int32_t, int> {
 public:
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetEnumValue(uint32_t typeCode, const char16_t* title, int32_t initial, Setter setter,
                      const ZODValueName* names = nullptr, int nameCount = 0, const char16_t* otherName = nullptr)
      : ZODPropSetValue(typeCode, title, initial, setter), names_(names), nameCount_(nameCount), otherName_(otherName) {}

 private:
  const ZODValueName* names_;
  int nameCount_;
  const char16_t* otherName_;  // the word for every value the names do not list, or none
};

// Reals: a 4-byte float. The default is the value within a tolerance of a centre; a tolerance
// of 0 asks for the centre exactly.
class ZODPropSetRealValue : public ZODPropSetValue<float, float> {
 public:
  bool IsDefaultValue() const override;
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetRealValue(uint32_t typeCode, const char16_t* title, float initial, Setter setter,
                      float defaultCentre, float defaultTolerance)
      : ZODPropSetValue(typeCode, title, initial, setter),
        defaultCentre_(defaultCentre),
        defaultTolerance_(defaultTolerance) {}

 private:
  float defaultCentre_;
  float defaultTolerance_;
};

// Colours: three bytes; the loader passes red, green, blue. Colours this close to black count
// as the renderer's starting black.
class ZODPropSetColorValue : public ZODPropSetValue<DLColor, const DLColor*> {
 public:
  bool IsDefaultValue() const override;
  void Dump(ZODDumpList& dump) const override;
  bool CollectColors(ZODColorSet& colors) override;

 protected:
  ZODPropSetColorValue(uint32_t typeCode, const char16_t* title, Setter setter)
      : ZODPropSetValue(typeCode, title, DLColor(0, 0, 0), setter) {}
};

// Texts: a string as the record stream stores strings; the loader passes a zero-terminated
// wide string. Texts compare without regard to case.
using ZODPropSetTextValue = ZODPropSetValue<DLString, const DLString*>;

}  // namespace OXU
