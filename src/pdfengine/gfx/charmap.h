// The base of every character map: byte strings of one code form turned into another (codes to
// CIDs or Unicode, Unicode to codes, one encoding to another, one byte order to the other), and
// the small maps that need no table file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class WideCMap;

class CharMap : public Generic {
  GCO_CLASS(CharMap)

 public:
  virtual const char* GetName() const { return nullptr; }  // slot 4
  // Slot 5: translates the source into the destination, writing only what fits; stores the bytes
  // written and answers the bytes the whole translation needs.
  virtual int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                      int32_t* written) = 0;
};

// One byte to one 16-bit value (machine order), or to the several units a provider holds for it.
class ToWide : public CharMap {
  GCO_CLASS(ToWide)

 public:
  // Class operation 5: without values every value is 0xFFFF; with them a zeroed table takes them.
  static ToWide* New(const uint16_t* values = nullptr);

  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;                       // 5
  void SetValues(const uint16_t values[256]);                   // 6: values other than 0 and 0xFFFF
  int32_t GetCharset();                                         // 7: guessed once from the values
  void SetProvider(WideCMap* provider);                         // 8: takes a reference
  void SetFromMulti(const WideCMap* map);                       // 9: each entry's first unit
  void GetValues(uint16_t out[256]) const { std::copy(fValues, fValues + 256, out); }  // 10

  ~ToWide() override;

 private:
  uint16_t fValues[256] = {};
  WideCMap* fProvider = nullptr;
  int32_t fCharset = -1;  // not guessed yet
};

// 16-bit units (machine order) to one byte each: the smallest code that carries the value, 0
// for a value no code carries.
class ToNarrow : public CharMap {
  GCO_CLASS(ToNarrow)

 public:
  static ToNarrow* New(const uint16_t values[256]);  // every nonzero value maps back to its code
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;

 private:
  std::vector<std::pair<uint16_t, uint8_t>> fCodes;  // by value, then code
};

// A 16-bit index to a 16-bit value of a table (0 beyond it), in the byte orders given.
class WideToWide : public CharMap {
  GCO_CLASS(WideToWide)

 public:
  // Orders: positive reads or writes high byte first, else low byte first (0 counts as -1).
  static WideToWide* New(const uint16_t* values, int32_t n, int inputOrder, int outputOrder);
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;

 private:
  std::vector<uint16_t> fValues;
  bool fInHighFirst = false;
  bool fOutHighFirst = false;
};

// UTF-8 to UTF-16 in the machine's order; malformed sequences give "?".
class Utf8Map : public CharMap {
  GCO_CLASS(Utf8Map)

 public:
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
};

// Big-endian UTF-32 to UTF-16, low byte first; beyond the 16-bit range a surrogate pair, or a
// space when pairs are not wanted.
class Utf32Map : public CharMap {
  GCO_CLASS(Utf32Map)

 public:
  static Utf32Map* New(bool surrogates);
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;

 private:
  bool fSurrogates = false;
};

// 16-bit units copied unchanged.
class CleanCidMap : public CharMap {
  GCO_CLASS(CleanCidMap)

 public:
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
};

}  // namespace pdfengine
