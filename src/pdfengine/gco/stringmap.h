// Tables built on StrMap: interned texts (StringSet), texts to texts read from key-value lines
// (StringMap) and numbered texts (StringIndex).
#pragma once

#include <cstdint>

#include "pdfengine/gco/strmap.h"

namespace pdfengine {

class StringPool;
class StringArray;

class StringSet : public Generic {
  GCO_CLASS(StringSet)

 public:
  static StringSet* New();  // class operation 5

  // The one stored copy of a text: the first interning stores it with its second value, later
  // ones answer the same copy and change nothing.
  const char* Intern(const char* text);                                          // slot 4
  const char* InternN(const char* bytes, int32_t length);                        // 5
  const char* InternWith(const char* text, void* second);                        // 6
  const char* InternNWith(const char* bytes, int32_t length, void* second);      // 7
  int Contains(const char* text) const;                                          // 8
  void* SecondValueOf(const char* interned) const;                               // 9

  ~StringSet() override;

 private:
  StrMap* fMap = nullptr;
  StringPool* fPool = nullptr;
};

class StringMap : public StrMap {
  GCO_CLASS(StringMap)

 public:
  static StringMap* New();  // class operation 5
  // 8: from lines; each line that is neither blank nor a comment is cut at the first separator
  // (the first blank when the separator is 0) into a trimmed key and value; lines without one
  // are skipped. The map keeps the lines.
  static StringMap* NewFromLines(StringArray* lines, char separator, char comment);
  static StringMap* NewFromText(const char* text, char separator, char comment);  // 9: a copy
  static StringMap* NewFromOwnText(char* text, char separator, char comment);     // 10: takes it

  // Slot 7: the value text is copied into the map's pool first.
  void* SetPair(const char* key, void* valueText, void* second) override;
  const char* GetText(const char* key) const { return static_cast<const char*>(Get(key)); }

  ~StringMap() override;

 private:
  StringArray* fLines = nullptr;
  StringPool* fPool = nullptr;
};

class StringIndex : public Generic {
  GCO_CLASS(StringIndex)

 public:
  static StringIndex* New();                                        // class operation 5
  static StringIndex* NewFrom(const char* const* texts, int32_t count);  // 6

  void SetAt(int32_t index, const char* text);   // slot 4
  const char* TextAt(int32_t index) const;       // 5: null outside 0..count-1
  int32_t IndexOf(const char* text) const;       // 6: -1 when absent
  int32_t Count() const;                         // 7
  void SetCount(int32_t n);                      // 8
  int32_t Add(const char* text);                 // 9: answers its index

  StringIndex();
  ~StringIndex() override;

 private:
  StringArray* fTexts = nullptr;
  StrMap* fIndexes = nullptr;  // text to index + 1
};

}  // namespace pdfengine
