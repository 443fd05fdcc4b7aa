// Texts kept by the engine: StringPool hands out byte runs from blocks that live until the pool
// dies; StringArray is a list of texts whose copies the array owns.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PgArray;

class StringPool : public Generic {
  GCO_CLASS(StringPool)

 public:
  static StringPool* New(int32_t blockSize);  // class operation 5

  // Slot 4: memory for n bytes. A request larger than a block, or one that does not fit the
  // current block while less than half of it is used, gets a block of its own.
  void* AllocBytes(int32_t n);
  // Slot 5: a copy of the text with its terminator; a text starting with the byte-order mark
  // FE FF or FF FE is a 16-bit text, which must end in two zero bytes at an even offset.
  char* AddString(const char* text);
  // A copy of a narrow text, whatever its first bytes: texts read from files go through here.
  char* AddNarrow(const char* text);

  int32_t BlockSize() const;

  ~StringPool() override;

 private:
  // length bytes, then zero bytes up to an even size with at least two of them.
  char* CopyWithTerminator(const char* text, int64_t length);

  struct LargeBlock {
    LargeBlock* next;
  };
  PgArray* fBytes = nullptr;
  int32_t fOffset = 0;
  LargeBlock* fLarge = nullptr;
};

class StringArray : public Generic {
  GCO_CLASS(StringArray)

 public:
  static StringArray* New();  // class operation 5
  // 6: takes the buffer (from rt_alloc, or null) and the pointers as they are.
  static StringArray* NewAdopt(char* buffer, char* const* texts, int32_t count);
  // 7: copies every non-null text.
  static StringArray* NewFrom(const char* const* texts, int32_t count);
  // 8: cuts the text (from rt_alloc) in place at CR, LF and CR LF and adopts it. Splitting stops
  // at the first empty line.
  static StringArray* SplitLines(char* text);
  static StringArray* SplitLinesCopy(const char* text);  // 9

  Generic* Clone() const override;  // slot 3: copies every text
  int32_t Count() const { return fCount; }                  // 4
  int32_t SetCount(int32_t n);                              // 5: answers the strings dropped
  void EnsureCount(int32_t n);                              // 6: grows only
  int32_t Append(const char* text);                         // 7: a copy; answers its index
  char* Get(int32_t i) const;                               // 8
  void Set(int32_t i, const char* text);                    // 9: a copy
  void Remove(int32_t first, int32_t n);                    // 10

  StringArray();
  ~StringArray() override;

 private:
  char** Slot(int32_t i) const;

  PgArray* fTexts = nullptr;
  StringPool* fPool = nullptr;
  int32_t fCount = 0;
  char* fAdopted = nullptr;
};

}  // namespace pdfengine
