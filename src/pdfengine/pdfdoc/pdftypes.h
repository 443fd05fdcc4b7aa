// The PDF object model: every PDF object is an engine object of the PdfItem family. An item
// belongs to one document, knows whether it is an indirect object (object and generation
// number) and which item holds it, and takes part in change tracking, on-demand decryption of
// strings and purging. Containers own their elements; getters borrow, constructors give new
// references. The text form (lexer, parser, writer) is pdflex.h; streams are pdstream.h.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfDoc;
class PdfIndirect;
class PdfBoolean;
class PdfInteger;
class PdfDecimal;
class PdfString;
class PdfName;
class PdfArray;
class PdfDictionary;
class PdfStream;
class PdfDiterator;
class PgArray;
class StrMap;
class StrMapIterator;
struct PdfXRefEntry;

// Item flags.
enum : uint16_t {
  kPdfChanged = 0x01,
  kPdfBuilding = 0x02,     // being built by the parser: changes are not propagated
  kPdfDeleted = 0x04,
  kPdfFromObjStm = 0x08,   // read from an object stream: its strings are not decrypted
  kPdfRawString = 0x10,    // string data still as read from the file
  kPdfPinned = 0x20,       // never purged
  kPdfPurging = 0x40,
  kPdfHasObjStm = 0x400,
  kPdfXRefStream = 0x800,
  kPdfNotEncrypted = 0x1000,
  kPdfInlineImage = 0x4000,
};

class PdfItem : public Generic {
  GCO_CLASS(PdfItem)

 public:
  static PdfItem* New(ClassRecord* c, PdfDoc* doc);  // class operation 5

  PdfDoc* GetDoc() const { return fDoc; }                // 4
  PdfItem* GetHolder() const { return fHolder; }         // 5
  int32_t GetObjNum() const { return fObjNum; }          // 6
  int16_t GetGeneration() const { return fGeneration; }  // 7
  virtual int IsNull() const { return 0; }               // 8
  virtual PdfIndirect* AsIndirect() { return nullptr; }  // 9
  virtual PdfBoolean* AsBoolean() { return nullptr; }    // 10
  virtual PdfInteger* AsInteger() { return nullptr; }    // 11
  virtual PdfDecimal* AsDecimal() { return nullptr; }    // 12
  virtual PdfString* AsString() { return nullptr; }      // 13
  virtual PdfName* AsName() { return nullptr; }          // 14
  virtual PdfArray* AsArray() { return nullptr; }        // 15
  virtual PdfDictionary* AsDictionary() { return nullptr; }  // 16
  virtual PdfStream* AsStream() { return nullptr; }      // 17
  void MarkChanged();                                    // 18
  void MarkWritten(int32_t offset);                      // 19
  void Delete();                                         // 20
  // 21: writes the item as an indirect object definition to out (the document's output when
  // null); answers the position of the header.
  virtual int32_t WriteObject(FFs* out);
  void Write(FFs* out);                                  // 22: where it is used
  virtual void WriteValue(FFs* out);                     // 23
  virtual PdfItem* Resolve() { return this; }            // 24
  virtual PdfItem* AsReference();                        // 25: new reference
  void MakeIndirect();                                   // 26
  virtual void Purge();                                  // 27
  PdfItem* CopyToDoc(PdfDoc* doc) const;                 // 28: new reference

  // Numbered, and no reference: an object of its own, which containers hold by reference.
  bool IsIndirectObject() { return fObjNum != 0 && !AsIndirect(); }
  // A number of either kind, or false.
  bool NumberValue(double* out);
  uint16_t Flags() const { return fFlags; }
  void SetFlags(uint16_t mask, bool on) { fFlags = on ? (fFlags | mask) : (fFlags & ~mask); }
  void SetDoc(PdfDoc* doc) { fDoc = doc; }
  void SetHolder(PdfItem* holder) { fHolder = holder; }
  void SetNumber(int32_t number, int16_t generation) {
    fObjNum = number;
    fGeneration = generation;
  }
  // The nearest item up the holder chain that is an indirect object (this one included), or null.
  PdfItem* EnclosingObject();

  PdfItem() = default;

 protected:
  PdfItem(const PdfItem& source, int) : Generic(source, 0), fDoc(source.fDoc), fFlags(source.fFlags & ~kPdfChanged) {}

 private:
  PdfDoc* fDoc = nullptr;
  PdfItem* fHolder = nullptr;
  int32_t fObjNum = 0;
  int16_t fGeneration = 0;
  uint16_t fFlags = 0;
};

class PdfNull : public PdfItem {
  GCO_CLASS(PdfNull)

 public:
  static PdfNull* New(PdfDoc* doc);
  int IsNull() const override { return 1; }

  PdfNull() = default;
  PdfNull(const PdfNull& s, int) : PdfItem(s, 0) {}
};

class PdfBoolean : public PdfItem {
  GCO_CLASS(PdfBoolean)

 public:
  static PdfBoolean* New(PdfDoc* doc, int32_t value);
  PdfBoolean* AsBoolean() override { return this; }
  void WriteValue(FFs* out) override;
  int32_t Get() const { return fValue; }  // 29
  void Set(int32_t value);                // 30

  PdfBoolean() = default;
  PdfBoolean(const PdfBoolean& s, int) : PdfItem(s, 0), fValue(s.fValue) {}

 private:
  int32_t fValue = 0;
};

class PdfInteger : public PdfItem {
  GCO_CLASS(PdfInteger)

 public:
  static PdfInteger* New(PdfDoc* doc, int32_t value);
  PdfInteger* AsInteger() override { return this; }
  void WriteValue(FFs* out) override;
  int32_t Get() const { return fValue; }
  void Set(int32_t value);

  PdfInteger() = default;
  PdfInteger(const PdfInteger& s, int) : PdfItem(s, 0), fValue(s.fValue) {}

 private:
  int32_t fValue = 0;
};

class PdfDecimal : public PdfItem {
  GCO_CLASS(PdfDecimal)

 public:
  // A number the engine made: written with at most four decimals.
  static PdfDecimal* New(PdfDoc* doc, double value);
  // A number read from a file: written with every digit it was read with, until it is set.
  static PdfDecimal* NewAsRead(PdfDoc* doc, double value);
  PdfDecimal* AsDecimal() override { return this; }
  void WriteValue(FFs* out) override;
  double Get() const { return fValue; }
  void Set(double value);

  PdfDecimal() = default;
  PdfDecimal(const PdfDecimal& s, int) : PdfItem(s, 0), fValue(s.fValue), fAsRead(s.fAsRead) {}

 private:
  double fValue = 0;
  bool fAsRead = false;
};

// Text data: the bytes, then two zero bytes (three when the length is odd), so the data reads
// as a narrow or a 16-bit zero-terminated text.
class PdfText : public PdfItem {
  GCO_CLASS(PdfText)

 public:
  // Replaces the data (length 0 measures the text); the buffer is reused when long enough.
  void StoreData(const void* bytes, int32_t length);
  int32_t Length() const { return fLength; }
  const uint8_t* RawData() const { return fData; }
  uint8_t* MutableData() { return fData; }
  void SetLength(int32_t length);  // shortens in place, terminating again

  PdfText() = default;
  PdfText(const PdfText& s, int);

 protected:
  ~PdfText() override;

 private:
  int32_t fLength = 0;
  int32_t fCapacity = 0;
  uint8_t* fData = nullptr;
};

class PdfString : public PdfText {
  GCO_CLASS(PdfString)

 public:
  static PdfString* New(ClassRecord* c, PdfDoc* doc, const void* bytes, int32_t length);  // 5
  static PdfString* New(PdfDoc* doc, const void* bytes, int32_t length) { return New(&gClass, doc, bytes, length); }
  static PdfString* NewDateNow(PdfDoc* doc);                                               // 7
  static PdfString* NewDate(PdfDoc* doc, int year, int month, int day, int hour, int minute, int second,
                            int zoneHours);                                                // 8
  PdfString* AsString() override { return this; }
  void WriteValue(FFs* out) override;
  const uint8_t* GetData(int32_t* length);      // 29: decrypted on first use
  void SetData(const void* bytes, int32_t length);  // 30

  PdfString() = default;
  PdfString(const PdfString& s, int) : PdfText(s, 0) {}

 protected:
  // The bytes as they go into the file: big-endian again, encrypted for the enclosing object.
  void WriteBytes(FFs* out, bool hex);
};

class PdfHexString : public PdfString {
  GCO_CLASS(PdfHexString)

 public:
  static PdfHexString* New(PdfDoc* doc, const void* bytes, int32_t length);
  static PdfHexString* FromText(PdfDoc* doc, const char* text);  // 9
  void WriteValue(FFs* out) override;

  PdfHexString() = default;
  PdfHexString(const PdfHexString& s, int) : PdfString(s, 0) {}
};

class PdfName : public PdfText {
  GCO_CLASS(PdfName)

 public:
  // A text without "/" is prefixed and cut to 126 characters after it.
  static PdfName* New(PdfDoc* doc, const char* text);
  PdfName* AsName() override { return this; }
  void WriteValue(FFs* out) override;
  const char* GetText() const { return reinterpret_cast<const char*>(RawData()); }  // 29

  PdfName() = default;
  PdfName(const PdfName& s, int) : PdfText(s, 0) {}
};

// A container that can carry one attached engine object (a page, a function, an object-stream
// reader made from it).
class PdfSmart : public PdfItem {
  GCO_CLASS(PdfSmart)

 public:
  Generic* GetAttached() const { return fAttached; }  // 29
  void SetAttached(Generic* object);                  // 30: takes over the reference
  void Purge() override;

  PdfSmart() = default;

 protected:
  ~PdfSmart() override;

 private:
  Generic* fAttached = nullptr;
};

class PdfArray : public PdfSmart {
  GCO_CLASS(PdfArray)

 public:
  static PdfArray* New(PdfDoc* doc);
  Generic* Clone() const override;  // fatal
  PdfArray* AsArray() override { return this; }
  void WriteValue(FFs* out) override;
  void Purge() override;

  int32_t Count() const { return fCount; }       // 31
  PdfItem* Get(int32_t index);                   // 32: resolved; RangeCheck outside
  PdfItem* GetRaw(int32_t index) const;          // 33
  void Put(int32_t index, PdfItem* item);        // 34
  void Append(PdfItem* item) { Put(fCount, item); }  // 35
  void Insert(int32_t index, PdfItem* item);     // 36
  void Remove(int32_t index);                    // 37
  PdfArray* Slice(int32_t first, int32_t end);   // 38
  int32_t GetBool(int32_t index);                // 39
  void GetBools(int32_t* values, int32_t n);     // 40
  int32_t GetInt(int32_t index);                 // 41
  int32_t GetIntOr(int32_t index, int32_t fallback);  // 42
  void GetInts(int32_t* values, int32_t n);      // 43
  int32_t GetIntRange(int32_t* values, int32_t first, int32_t n);  // 44
  double GetReal(int32_t index);                 // 45
  double GetRealOr(int32_t index, double fallback);  // 46
  void GetReals(double* values, int32_t n);      // 47
  int32_t GetRealRange(double* values, int32_t first, int32_t n);  // 48
  const char* GetName(int32_t index);            // 49
  const uint8_t* GetString(int32_t index, int32_t* length);  // 50
  PdfArray* GetArray(int32_t index);             // 51
  PdfDictionary* GetDict(int32_t index);         // 52
  PdfStream* GetStream(int32_t index);           // 53
  int Contains(PdfItem* item);                   // 54
  void PutNull(int32_t index);                   // 55
  void PutBool(int32_t index, int32_t value);    // 56
  void PutInt(int32_t index, int32_t value);     // 58
  void PutInts(const int32_t* values, int32_t n);  // 59
  void PutReal(int32_t index, double value);     // 60
  void PutReals(const double* values, int32_t n);  // 61
  void PutName(int32_t index, const char* text); // 62
  void PutString(int32_t index, const void* bytes, int32_t length);  // 63

  PdfArray() = default;

 protected:
  ~PdfArray() override;

 private:
  PdfItem** Place(int32_t index);
  PdfItem* TypedAt(int32_t index);  // resolved element, null outside the array
  void Changed();

  PgArray* fElements = nullptr;
  int32_t fCount = 0;
};

class PdfDictionary : public PdfSmart {
  GCO_CLASS(PdfDictionary)

 public:
  static PdfDictionary* New(PdfDoc* doc);
  Generic* Clone() const override;  // fatal
  PdfDictionary* AsDictionary() override { return this; }
  void WriteValue(FFs* out) override;
  void Purge() override;

  PdfItem* Get(const char* keyOrPath);            // 31: resolved, a path of keys and indexes
  PdfItem* GetRaw(const char* key) const;         // 32
  void Put(const char* key, PdfItem* item);       // 33: null removes the key
  PdfDictionary* LoadDict(const char* key);       // 34
  void PutRef(const char* key, PdfItem* item);    // 35
  int32_t GetBool(const char* key, int32_t fallback);  // 36
  int32_t GetInt(const char* key, int32_t fallback);   // 37
  double GetReal(const char* key, double fallback);    // 38
  const char* GetName(const char* key);           // 39
  const uint8_t* GetString(const char* key, int32_t* length);  // 40
  PdfArray* GetArray(const char* key);            // 41
  PdfDictionary* GetDict(const char* key);        // 42
  PdfStream* GetStream(const char* key);          // 43
  int32_t GetReals(const char* key, double* values, int32_t n);  // 44
  int32_t GetRealRange(const char* key, double* values, int32_t first, int32_t n);  // 45
  int32_t GetBools(const char* key, int32_t* values, int32_t n);  // 46
  int GetMatrix(double matrix[6], const char* key);  // 47
  int GetBBox(double box[4]);                     // 48
  PdfDiterator* NewIterator();                    // 49
  void PutNull(const char* key);                  // 50
  void PutBool(const char* key, int32_t value);   // 51
  void PutInt(const char* key, int32_t value);    // 53
  void PutInts(const char* key, const int32_t* values, int32_t n);  // 54
  void PutReal(const char* key, double value);    // 55
  void PutReals(const char* key, const double* values, int32_t n);  // 56
  void PutName(const char* key, const char* text);  // 57
  void PutString(const char* key, const void* bytes, int32_t length);  // 58
  void PutBBox(const double box[4]);              // 61
  // 62: files the item under "/" + the category's first letter + its object number in the
  // category sub-dictionary; the name goes to the caller's buffer.
  void AddResource(const char* category, PdfItem* item, char* name, int32_t nameSize);
  int32_t Count() const;                          // 63
  StrMap* Entries() const { return fEntries; }

  PdfDictionary() = default;

 protected:
  ~PdfDictionary() override;

 private:
  friend class PdfDiterator;
  StrMap* Map();

  StrMap* fEntries = nullptr;
};

class PdfIndirect : public PdfItem {
  GCO_CLASS(PdfIndirect)

 public:
  static PdfIndirect* New(PdfDoc* doc, int32_t number, int32_t generation);  // 5
  static PdfIndirect* NewTo(PdfItem* item);                                  // 7
  static PdfIndirect* NewReserved(PdfDoc* doc);                              // 8
  PdfIndirect* AsIndirect() override { return this; }
  void WriteValue(FFs* out) override;
  PdfItem* Resolve() override;
  PdfItem* AsReference() override;
  void Purge() override;
  void SetTarget(PdfItem* item);  // 29: takes over the reference

  PdfIndirect() = default;
  PdfIndirect(const PdfIndirect& s, int) : PdfItem(s, 0), fEntry(s.fEntry) {}

 private:
  PdfXRefEntry* fEntry = nullptr;
};

// Walks a dictionary's keys in ascending byte order.
class PdfDiterator : public Generic {
  GCO_CLASS(PdfDiterator)

 public:
  static PdfDiterator* New(PdfDictionary* dictionary);  // 5: standing on the first key
  Generic* Clone() const override;                       // fatal
  const char* Key() const;                               // 4: with "/", null when over
  PdfItem* Value();                                      // 5: resolved
  PdfItem* RawValue() const;                             // 6
  void Next();                                           // 7

  PdfDiterator() = default;

 protected:
  ~PdfDiterator() override;

 private:
  StrMapIterator* fIterator = nullptr;
};

// 1 when one of the array's entries, resolved, is the very item.
int PdfArray_ContainsItem(PdfArray* array, PdfItem* item);

}  // namespace pdfengine
