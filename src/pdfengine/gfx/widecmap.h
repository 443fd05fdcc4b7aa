// Maps that run code tables: a font's codes to CIDs or Unicode through a CMap or table file, and
// the plain byte-order maps that stand in where a table has no companion.
#pragma once

#include <memory>

#include "pdfengine/gfx/charmap.h"

namespace pdfengine {

class FFs;
struct EncodingTable;

class WideCMap : public CharMap {
  GCO_CLASS(WideCMap)

 public:
  // Mode bits: values written high byte first; two-byte input codes read low byte first.
  enum Mode { kNativeOut = 0, kBigEndianOut = 1, kLowByteFirstIn = 8 };

  static void FactoryTerm(ClassRecord* c);             // class operation 1: clears the table cache
  static WideCMap* NewByName(const char* name);        // 5: mode 1
  static WideCMap* NewByNameNative(const char* name);  // 6: mode 0
  // 7: a decoded CMap stream, which the call releases; the parent is linked and the charset
  // guessed when the map names none.
  static WideCMap* NewFromStream(FFs* stream);
  // 8 and 9: a ToUnicode stream (codes of any width, or one byte), mode 0; null when the map
  // yields no usable Unicode.
  static WideCMap* NewToUnicode(FFs* stream);
  static WideCMap* NewToUnicodeOneByte(FFs* stream);
  // The same from bytes in memory.
  static WideCMap* NewFromBytes(const uint8_t* data, size_t size, int kind);
  // 10, 11, 12: the converters of text Unicode (machine order in and out) for fonts of no
  // particular kind, of the Symbol kind and of the dingbat kind, from the tables
  // "Override-UTF16", "Symbol-UTF16" and "ZapfDingbats-UTF16". A table that is missing is
  // remembered and not looked for again until the class shuts down (null).
  static WideCMap* OverrideUTF16();
  static WideCMap* SymbolUTF16();
  static WideCMap* ZapfDingbatsUTF16();

  const char* GetName() const override;                // 4
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;              // 5
  CharMap* GetToUnicodeMap();                          // 6
  CharMap* GetFromUnicodeMap();                        // 7
  CharMap* GetToUnicodeTable();                        // 8
  int32_t GetCharset() const;                          // 9
  int32_t GetMappingCount() const;                     // 10
  int32_t GetByteTable(uint16_t out[256]) const;       // 11
  bool IsIdentityUCS() const;                          // 12
  int32_t GetMultiCount() const;                       // 13
  // 14: the units of a code (own entries first, then the parent's); null when it has none.
  const uint16_t* FindMulti(uint16_t code, int32_t* count) const;

  // The bytes of the code at the front of the source by the codespace (two without one); 0 when
  // the source ends inside the code.
  int CodeWidth(const uint8_t* source, int32_t sourceLength) const;

  // The parent a CMap stream's dictionary gives (/UseCMap), taking the reference: linked to a
  // map read from a stream whose program names no parent of its own, else released.
  void UseParent(WideCMap* parent);

  const EncodingTable* Table() const { return fTable; }
  // A map over a table with the mode; null without a table. An owned table is freed with the map.
  static WideCMap* Make(const EncodingTable* table, int mode, std::unique_ptr<EncodingTable> owned);

  ~WideCMap() override;

 private:
  uint16_t Lookup(uint32_t code, int width) const;
  // Writes the units of a code at *out and moves it on; false when they do not fit.
  bool PutCode(uint32_t code, int width, uint8_t* destination, int32_t capacity, int32_t* out) const;
  int32_t MapByCodespace(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                         int32_t* written);
  int32_t MapTwoByte(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                     int32_t* written);
  void Put(uint16_t value, uint8_t* at) const;

  const EncodingTable* fTable = nullptr;
  int fMode = 0;
  EncodingTable* fOwned = nullptr;  // a table parsed from a stream, freed with the map
  WideCMap* fParentMap = nullptr;   // the map whose table the owned one was linked to
};

// Two-stage decoding: codes to CIDs by the first table, CIDs to Unicode by the second.
class uni2Map : public CharMap {
  GCO_CLASS(uni2Map)

 public:
  static uni2Map* New(const EncodingTable* codes, const EncodingTable* unicodes);  // class operation 5
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
  ~uni2Map() override;

 private:
  WideCMap* fFirst = nullptr;
  WideCMap* fSecond = nullptr;
};

// Swaps the two bytes of every 16-bit unit: big-endian to the machine's order.
class ProperToNativeMap : public CharMap {
  GCO_CLASS(ProperToNativeMap)

 public:
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
};

// The machine's order to big-endian; the same swap.
class NativeToProperMap : public ProperToNativeMap {
  GCO_CLASS(NativeToProperMap)
};

}  // namespace pdfengine
