// Engine settings: typed values (booleans, integers, reals, texts, objects) found by key in option
// databases, or by index in option arrays. rt_Options answers reads with a default, looking first
// in the calling thread's database (in per-thread mode) and then in the global one; a database can
// also be attached to any engine object, and filled from "key=value" lines.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PgArray;
class StrMap;
class StringPool;

struct OptEntry {
  enum Type : int32_t { kNone = 0, kText = 1, kBool = 2, kInt = 3, kReal = 4, kObject = 5 };

  Type type = kNone;
  const char* key = nullptr;  // empty in an option array
  int32_t traced = 0;         // set once the entry has been reported by a trace
  union {
    int32_t integer;  // booleans too
    double real;
    char* text;
    Generic* object;
  } value{};

  // The typed reads: false when the entry's type does not answer the read.
  bool ReadBool(bool* out) const;
  bool ReadInt(int32_t* out) const;
  bool ReadFloat(double* out) const;
  const char* ReadString() const { return type == kText ? value.text : nullptr; }
  Generic* ReadObject() const { return type == kObject ? value.object : nullptr; }
};

// The entries and texts shared by databases and arrays.
class OptStorage {
 public:
  OptStorage();
  ~OptStorage();
  OptStorage(const OptStorage&) = delete;
  OptStorage& operator=(const OptStorage&) = delete;

  OptEntry* At(int32_t index) const;
  OptEntry* Make(int32_t index);
  // Replace an entry's type and value (an object value is released first; a text not longer
  // than the old one is copied over it).
  void SetBool(OptEntry* entry, bool value);
  void SetInt(OptEntry* entry, int32_t value);
  void SetFloat(OptEntry* entry, double value);
  void SetString(OptEntry* entry, const char* text);
  void SetObject(OptEntry* entry, Generic* object);
  char* Copy(const char* text);
  int32_t Count() const { return fCount; }

 private:
  void Clear(OptEntry* entry);

  PgArray* fEntries;
  StringPool* fPool;
  int32_t fCount = 0;
};

class rt_OptDB : public Generic {
  GCO_CLASS(rt_OptDB)

 public:
  static rt_OptDB* New();  // class operation 5

  Generic* Clone() const override;                       // slot 3: fatal
  void SetBool(const char* key, bool value);             // 4
  void SetInt(const char* key, int32_t value);           // 5
  void SetFloat(const char* key, double value);          // 6
  void SetString(const char* key, const char* text);     // 7
  void SetObject(const char* key, Generic* object);      // 8: takes a new reference
  bool GetBool(const char* key, bool* out) const;        // 9
  bool GetInt(const char* key, int32_t* out) const;      // 10
  bool GetFloat(const char* key, double* out) const;     // 11
  const char* GetString(const char* key) const;          // 12
  Generic* GetObject(const char* key) const;             // 13: a new reference
  // 14: "key=value" lines separated by LF; "#" and ";" start comments.
  void ParseLine(const char* text);
  // Reads a text file of such lines in pieces of at most 1,023 bytes (a longer line is parsed as
  // several); 0 when the file cannot be opened, else 1.
  int ReadFile(const char* path);
  // A new database filled from the file; null (and nothing left behind) when it cannot be opened.
  static rt_OptDB* LoadFile(const char* path);
  int32_t Count() const { return fStorage.Count(); }    // 15
  OptEntry* EntryAt(int32_t index) const;                // 16
  OptEntry* Find(const char* key) const;

  rt_OptDB();
  ~rt_OptDB() override;

 private:
  OptEntry* Entry(const char* key);

  StrMap* fKeys;
  OptStorage fStorage;
};

class rt_OptAR : public Generic {
  GCO_CLASS(rt_OptAR)

 public:
  static rt_OptAR* New();  // class operation 5

  Generic* Clone() const override;  // slot 3: fatal
  int32_t Count() const { return fStorage.Count(); }  // 4
  // 5-9: a negative index appends; an index at or past the count extends the array.
  void SetBool(int32_t index, bool value);
  void SetInt(int32_t index, int32_t value);
  void SetFloat(int32_t index, double value);
  void SetString(int32_t index, const char* text);
  void SetObject(int32_t index, Generic* object);
  bool GetBool(int32_t index, bool* out) const;       // 10
  bool GetInt(int32_t index, int32_t* out) const;     // 11
  bool GetFloat(int32_t index, double* out) const;    // 12
  const char* GetString(int32_t index) const;         // 13
  Generic* GetObject(int32_t index) const;            // 14: a new reference
  OptEntry* EntryAt(int32_t index) const;             // 15

 private:
  OptEntry* Entry(int32_t index);
  OptStorage fStorage;
};

// Used only through its class operations.
class rt_Options : public Generic {
  GCO_CLASS(rt_Options)

 public:
  static void FactoryTerm(ClassRecord* c);  // releases the global database and the text map

  static void SetBool(const char* key, bool value);         // 5: into the current database
  static void SetInt(const char* key, int32_t value);       // 6
  static void SetFloat(const char* key, double value);      // 7
  static void SetString(const char* key, const char* text); // 8
  static bool GetBool(const char* key, bool fallback);      // 9
  static int32_t GetInt(const char* key, int32_t fallback); // 10
  static double GetFloat(const char* key, double fallback); // 11
  static const char* GetString(const char* key, const char* fallback);  // 12: borrowed
  static rt_OptDB* ThreadStore();         // 13
  static rt_OptDB* GlobalStore();         // 14
  static rt_OptDB* LookupStore();         // 15: the thread's in per-thread mode, else the global
  static rt_OptDB* ThreadStoreCreate();   // 16
  static rt_OptDB* GlobalStoreCreate();   // 17
  static rt_OptDB* CurrentStoreCreate();  // 18
  static void UsePerThread();             // 19
  static void ReleaseGlobal();            // 20
};

bool rt_OptGetBool(const char* key, bool fallback);
double rt_OptGetFloat(const char* key, double fallback);
// The global text map the font code loads from a map file: a text of it, or null.
const char* rt_OptMapString(const char* key);
// Makes the database the global text map (taking a reference; null clears it).
void rt_OptSetTextMap(rt_OptDB* map);
// The option database attached to an object as a property, created when asked.
rt_OptDB* rt_OptObjectStore(Generic* object, bool create);
// The boolean "PatternWarning" of the object's attached database.
bool rt_OptPatternWarning(Generic* object, bool* out);

}  // namespace pdfengine
