// The pen, colour and line property records that carry their value inline. Each record holds
// one value of one of four kinds (a 1-byte enumeration or mode, a flag, a real, a colour), and
// drawing it hands the value to the renderer as the current state. The kinds share their
// payload, comparison and dump here; each type code is a small class naming its default and
// its renderer call.
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "geometry/DLColor.h"

namespace OXU {

// Words the dump prints for the values of an enumeration, by value.
struct ZODValueName {
  int value;
  const char16_t* name;
};

template <typename T>
class ZODPropSetValue : public ZODPropSetByValue {
 public:
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  bool IsEqual(const ZODElement* other) const override {
    return ZODElement::IsEqual(other) && static_cast<const ZODPropSetValue*>(other)->value_ == value_;
  }
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  void Render(ZODRenderer& renderer, const ZODElement*) override { Apply(renderer); }

  const T& GetValue() const { return value_; }
  void SetValue(const T& value) { value_ = value; }

 protected:
  ZODPropSetValue(uint32_t typeCode, T initial) : ZODPropSetByValue(typeCode), value_(initial) {}
  virtual void Apply(ZODRenderer& renderer) const = 0;

  T value_;
};

// Enumerations and modes: a 32-bit value stored as one unsigned byte.
class ZODPropSetEnumValue : public ZODPropSetValue<int32_t> {
 public:
  // The loader passes a 32-bit integer.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetEnumValue(uint32_t typeCode, int32_t initial, const char16_t* title,
                      const ZODValueName* names = nullptr, int nameCount = 0,
                      const char16_t* otherName = nullptr)
      : ZODPropSetValue(typeCode, initial),
        title_(title),
        names_(names),
        nameCount_(nameCount),
        otherName_(otherName) {}

 private:
  const char16_t* title_;
  const ZODValueName* names_;
  int nameCount_;
  const char16_t* otherName_;  // the word for every value the names do not list, or none
};

// Flags: one byte, any nonzero byte read is true.
class ZODPropSetFlagValue : public ZODPropSetValue<bool> {
 public:
  // The loader passes one byte.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetFlagValue(uint32_t typeCode, bool initial, const char16_t* title)
      : ZODPropSetValue(typeCode, initial), title_(title) {}

 private:
  const char16_t* title_;
};

// Reals: a 4-byte float, taken from the loader unscaled unless a class scales it.
class ZODPropSetRealValue : public ZODPropSetValue<float> {
 public:
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetRealValue(uint32_t typeCode, float initial, const char16_t* title)
      : ZODPropSetValue(typeCode, initial), title_(title) {}

 private:
  const char16_t* title_;
};

class ZODPropSetColorValue : public ZODPropSetValue<DLColor> {
 public:
  // The loader passes three bytes red, green, blue.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Dump(ZODDumpList& dump) const override;

 protected:
  ZODPropSetColorValue(uint32_t typeCode, const char16_t* title)
      : ZODPropSetValue(typeCode, DLColor(0, 0, 0)), title_(title) {}

 private:
  const char16_t* title_;
};

}  // namespace OXU
