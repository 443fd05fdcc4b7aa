/*
 * Keeps typed settings by key (rt_OptDB) or by index (rt_OptAR), parses them from text, and serves
 * them through the static calls of rt_Options. Both containers put their entries in an OptStorage,
 * which owns the entry pages, the string pool and a reference to each stored object. rt_Options
 * writes to one current store, the thread's own or the global one as gPerThread says. Its reads
 * start at that store, move on to the global one if no usable value is found, and end at the
 * caller's fallback. Stores are created by the first write, so a lookup can meet a null store.
 */
#include "pdfengine/gco/rt_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/oblist.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/stringpool.h"
#include "pdfengine/gco/strmap.h"

namespace pdfengine {

GCO_DEFINE_CLASS(rt_OptDB, Generic);
GCO_DEFINE_CLASS(rt_OptAR, Generic);
GCO_DEFINE_CLASS(rt_Options, Generic);

namespace {

constexpr int32_t kEntriesPerPage = 64;
constexpr int32_t kEntryTable = 256;
constexpr int32_t kPoolBlock = 1024;
// Bytes of a line that ParseLine looks at; the rest of a longer line is dropped.
constexpr size_t kLineLimit = 4095;

rt_OptDB* gGlobal = nullptr;
rt_OptDB* gTextMap = nullptr;
// Chooses the current store for reads and writes. The global store stays in use as the second
// place to look when this is true.
bool gPerThread = false;
ThreadVar* gThreadStore = nullptr;

void ReleaseStore(void* store) { gco_Release(static_cast<rt_OptDB*>(store)); }

// Strips blanks and control characters, the carriage return of a CRLF line end among them. The
// unsigned cast keeps bytes above 127 from comparing as negative and being stripped.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// One leading minus is allowed and at least one digit is required, so "-12" passes and a lone "-"
// or "." does not. "+5" fails too and ends up as text.
bool AllOf(std::string_view text, const char* allowed) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digit = false;
  for (char c : text) {
    if (!std::strchr(allowed, c)) return false;
    digit |= c >= '0' && c <= '9';
  }
  return digit;
}

}  // namespace

// An integer serves as a boolean when it is 0 or 1; 2 is refused and leaves *out untouched. This
// lets a line such as "key=1", stored as an integer, be read either way.
bool OptEntry::ReadBool(bool* out) const {
  if (type == kBool || (type == kInt && (value.integer == 0 || value.integer == 1))) {
    *out = value.integer != 0;
    return true;
  }
  return false;
}

bool OptEntry::ReadInt(int32_t* out) const {
  if (type == kInt) {
    *out = value.integer;
    return true;
  }
  // The range is tested before the cast, because converting a real that does not fit is undefined.
  // -2.7 gives -2, while 2147483648.0 and NaN are refused.
  if (type == kReal && std::isfinite(value.real) && std::fabs(value.real) < 2147483648.0) {
    *out = static_cast<int32_t>(value.real);  // toward zero
    return true;
  }
  return false;
}

bool OptEntry::ReadFloat(double* out) const {
  if (type == kInt || type == kReal) {
    *out = type == kInt ? value.integer : value.real;
    return true;
  }
  return false;
}

// Paged entries keep their addresses as the storage grows, which lets rt_OptDB hold entry pointers
// in its key map.
OptStorage::OptStorage()
    : fEntries(PgArray::New(sizeof(OptEntry), kEntriesPerPage, kEntryTable)), fPool(StringPool::New(kPoolBlock)) {}

OptStorage::~OptStorage() {
  // Object references must be dropped while the entry pages still exist. Indexes whose page was
  // never created are skipped.
  for (int32_t i = 0; i < fCount; ++i) {
    if (OptEntry* entry = At(i)) Clear(entry);
  }
  gco_Release(fEntries);
  gco_Release(fPool);
}

OptEntry* OptStorage::At(int32_t index) const {
  // Peek creates nothing, so reading a gap in a sparse array gives null or a zero-filled entry and
  // costs no memory.
  return index >= 0 && index < fCount ? static_cast<OptEntry*>(fEntries->Peek(index)) : nullptr;
}

OptEntry* OptStorage::Make(int32_t index) {
  auto* entry = static_cast<OptEntry*>(fEntries->Get(index));
  // The count is the highest index made plus one, not the number of values set: making index 10 in
  // an empty storage gives 11. Callers pass no negative index, for which Get would answer null.
  if (index >= fCount) fCount = index + 1;
  return entry;
}

char* OptStorage::Copy(const char* text) { return fPool->AddNarrow(text); }

// Drops what the entry holds before a setter stores a new value. The type is left for the setter
// to change, and text is not freed singly because it lives in the pool.
void OptStorage::Clear(OptEntry* entry) {
  if (entry->type == OptEntry::kObject) gco_Release(entry->value.object);
  if (entry->type != OptEntry::kText) entry->value.text = nullptr;
}

void OptStorage::SetBool(OptEntry* entry, bool value) {
  Clear(entry);
  entry->type = OptEntry::kBool;
  entry->value.integer = value;
}

void OptStorage::SetInt(OptEntry* entry, int32_t value) {
  Clear(entry);
  entry->type = OptEntry::kInt;
  entry->value.integer = value;
}

void OptStorage::SetFloat(OptEntry* entry, double value) {
  Clear(entry);
  entry->type = OptEntry::kReal;
  entry->value.real = value;
}

void OptStorage::SetString(OptEntry* entry, const char* text) {
  char* old = entry->type == OptEntry::kText ? entry->value.text : nullptr;
  Clear(entry);
  entry->type = OptEntry::kText;
  // Text that is no longer than the old one is written over it, so a pointer kept to the old text
  // sees the new one. Room is judged by the current text: after "abcdef" becomes "abc", setting
  // "abcd" takes a fresh copy. memmove allows the source to lie inside the old text.
  if (old && std::strlen(text) <= std::strlen(old)) {
    std::memmove(old, text, std::strlen(text) + 1);
    entry->value.text = old;
  } else {
    entry->value.text = Copy(text);
  }
}

void OptStorage::SetObject(OptEntry* entry, Generic* object) {
  // The new reference is taken first; otherwise storing the object the entry already holds could
  // destroy it in Clear.
  gco_AddRef(object);
  Clear(entry);
  entry->type = OptEntry::kObject;
  entry->value.object = object;
}

rt_OptDB::rt_OptDB() : fKeys(StrMap::New()) {}
rt_OptDB::~rt_OptDB() { gco_Release(fKeys); }

rt_OptDB* rt_OptDB::New() { return gco_New<rt_OptDB>(); }

Generic* rt_OptDB::Clone() const { rt_Fatal("unimplemented"); }

OptEntry* rt_OptDB::Find(const char* key) const { return static_cast<OptEntry*>(fKeys->Get(key)); }

// Finds the entry or appends one, so setting a key again reuses its entry and keeps its index. The
// key is copied into the pool, and the caller's string need not outlive the call.
OptEntry* rt_OptDB::Entry(const char* key) {
  if (OptEntry* entry = Find(key)) return entry;
  OptEntry* entry = fStorage.Make(fStorage.Count());
  entry->key = fStorage.Copy(key);
  fKeys->Set(entry->key, entry);
  return entry;
}

void rt_OptDB::SetBool(const char* key, bool value) { fStorage.SetBool(Entry(key), value); }
void rt_OptDB::SetInt(const char* key, int32_t value) { fStorage.SetInt(Entry(key), value); }
void rt_OptDB::SetFloat(const char* key, double value) { fStorage.SetFloat(Entry(key), value); }
void rt_OptDB::SetString(const char* key, const char* text) { fStorage.SetString(Entry(key), text); }
void rt_OptDB::SetObject(const char* key, Generic* object) { fStorage.SetObject(Entry(key), object); }

bool rt_OptDB::GetBool(const char* key, bool* out) const {
  OptEntry* entry = Find(key);
  return entry && entry->ReadBool(out);
}
bool rt_OptDB::GetInt(const char* key, int32_t* out) const {
  OptEntry* entry = Find(key);
  return entry && entry->ReadInt(out);
}
bool rt_OptDB::GetFloat(const char* key, double* out) const {
  OptEntry* entry = Find(key);
  return entry && entry->ReadFloat(out);
}
const char* rt_OptDB::GetString(const char* key) const {
  OptEntry* entry = Find(key);
  return entry ? entry->ReadString() : nullptr;
}
Generic* rt_OptDB::GetObject(const char* key) const {
  OptEntry* entry = Find(key);
  Generic* object = entry ? entry->ReadObject() : nullptr;
  // The reference added here belongs to the caller, who must release it.
  gco_AddRef(object);
  return object;
}

OptEntry* rt_OptDB::EntryAt(int32_t index) const { return fStorage.At(index); }

// Reads "key=value" lines, several at once if the text holds newlines. A later line with the same
// key replaces the earlier value, and a line without "=" is ignored.
void rt_OptDB::ParseLine(const char* text) {
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    line = line.substr(0, kLineLimit);
    // The comment mark must be the very first character; " #a=1" with a leading blank sets the key
    // "#a".
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string key(Trim(line.substr(0, equals)));
    std::string_view value = Trim(line.substr(equals + 1));
    // The tests run from narrow to wide: one-letter booleans, integers, reals, then text. "12"
    // becomes an integer and "1.5" a real. "3000000000" overflows the integer parse and is
    // therefore stored as a real.
    if (value.size() == 1 && std::strchr("+TYty", value[0])) {
      SetBool(key.c_str(), true);
    } else if (value.size() == 1 && std::strchr("-FNfn", value[0])) {
      SetBool(key.c_str(), false);
    } else if (int32_t integer; AllOf(value, "0123456789") &&
                                std::from_chars(value.data(), value.data() + value.size(), integer).ec == std::errc()) {
      SetInt(key.c_str(), integer);
    } else if (double real; AllOf(value, "0123456789.") &&
                            std::from_chars(value.data(), value.data() + value.size(), real).ec == std::errc()) {
      SetFloat(key.c_str(), real);
    } else {
      // Quotes come off after trimming, so blanks inside them survive. A quoted "12" has already
      // failed the number tests and stays text.
      if (!value.empty() && value.front() == '"') value.remove_prefix(1);
      if (!value.empty() && value.back() == '"') value.remove_suffix(1);
      SetString(key.c_str(), std::string(value).c_str());
    }
  }
}

// Answers 0 for a null path or a file that does not open, and the database is then unchanged.
// Otherwise the settings are merged over those already present.
int rt_OptDB::ReadFile(const char* path) {
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return 0;
  char piece[1024];
  while (std::fgets(piece, sizeof piece, file)) ParseLine(piece);
  std::fclose(file);
  return 1;
}

// The caller owns the database returned; when the file cannot be opened the new one is released
// and the answer is null.
rt_OptDB* rt_OptDB::LoadFile(const char* path) {
  rt_OptDB* db = New();
  if (db->ReadFile(path)) return db;
  db->Release();
  return nullptr;
}

rt_OptAR* rt_OptAR::New() { return gco_New<rt_OptAR>(); }

Generic* rt_OptAR::Clone() const { rt_Fatal("unimplemented"); }

// A negative index appends: with three entries, -1 makes index 3. An index past the end leaves a
// gap before it.
OptEntry* rt_OptAR::Entry(int32_t index) { return fStorage.Make(index < 0 ? fStorage.Count() : index); }

void rt_OptAR::SetBool(int32_t index, bool value) { fStorage.SetBool(Entry(index), value); }
void rt_OptAR::SetInt(int32_t index, int32_t value) { fStorage.SetInt(Entry(index), value); }
void rt_OptAR::SetFloat(int32_t index, double value) { fStorage.SetFloat(Entry(index), value); }
void rt_OptAR::SetString(int32_t index, const char* text) { fStorage.SetString(Entry(index), text); }
void rt_OptAR::SetObject(int32_t index, Generic* object) { fStorage.SetObject(Entry(index), object); }

bool rt_OptAR::GetBool(int32_t index, bool* out) const {
  OptEntry* entry = fStorage.At(index);
  return entry && entry->ReadBool(out);
}
bool rt_OptAR::GetInt(int32_t index, int32_t* out) const {
  OptEntry* entry = fStorage.At(index);
  return entry && entry->ReadInt(out);
}
bool rt_OptAR::GetFloat(int32_t index, double* out) const {
  OptEntry* entry = fStorage.At(index);
  return entry && entry->ReadFloat(out);
}
const char* rt_OptAR::GetString(int32_t index) const {
  OptEntry* entry = fStorage.At(index);
  return entry ? entry->ReadString() : nullptr;
}
Generic* rt_OptAR::GetObject(int32_t index) const {
  OptEntry* entry = fStorage.At(index);
  Generic* object = entry ? entry->ReadObject() : nullptr;
  gco_AddRef(object);
  return object;
}
OptEntry* rt_OptAR::EntryAt(int32_t index) const { return fStorage.At(index); }

namespace {

// A read through rt_Options: the first database, then the global one when the first is another
// and has no value. The entry the value came from is traced on its first read.
template <class Value, class Reader>
Value ReadOption(const char* key, Value fallback, const char* format, Reader&& read) {
  rt_Options::Class();
  rt_OptDB* first = rt_Options::LookupStore();
  Value value = fallback;
  OptEntry* entry = first ? first->Find(key) : nullptr;
  bool fromGlobal = false;
  // A value of the wrong type counts as missing, so the global store may still supply a usable
  // one.
  if (!entry || !read(*entry, &value)) {
    rt_OptDB* global = gGlobal;
    // Returns the fallback and not value, because the string reader may have set value to null. A
    // first store that is the global one is not searched twice.
    if (first == global || !global) return fallback;
    entry = global->Find(key);
    if (!entry || !read(*entry, &value)) return fallback;
    fromGlobal = true;
  }
  if (!entry->traced) {
    // Marked even when tracing is off, and the setters here do not clear the mark, so a later
    // change of the value is not traced again.
    entry->traced = 1;
    const char* where = fromGlobal ? " (in global)" : " (in thread)";
    if constexpr (std::is_same_v<Value, bool>) {
      rt_Trace(kTraceOptions, format, key, "", value ? "T" : "F", where);
    } else {
      rt_Trace(kTraceOptions, format, key, "", value, where);
    }
  }
  return value;
}

}  // namespace

// Returns the shared state to its start: no global store, no text map and shared mode, before the
// base class is terminated.
void rt_Options::FactoryTerm(ClassRecord* c) {
  ReleaseGlobal();
  rt_OptSetTextMap(nullptr);
  gPerThread = false;
  Generic::FactoryTerm(c);
}

// In per-thread mode a write lands in the thread's own store and hides the global value from this
// thread alone.
void rt_Options::SetBool(const char* key, bool value) { CurrentStoreCreate()->SetBool(key, value); }
void rt_Options::SetInt(const char* key, int32_t value) { CurrentStoreCreate()->SetInt(key, value); }
void rt_Options::SetFloat(const char* key, double value) { CurrentStoreCreate()->SetFloat(key, value); }
void rt_Options::SetString(const char* key, const char* text) { CurrentStoreCreate()->SetString(key, text); }

bool rt_Options::GetBool(const char* key, bool fallback) {
  return ReadOption(key, fallback, "Ini: GetBool   %s=%s%s%s",
                    [](const OptEntry& entry, bool* out) { return entry.ReadBool(out); });
}

int32_t rt_Options::GetInt(const char* key, int32_t fallback) {
  return ReadOption(key, fallback, "Ini: GetInt    %s=%s%d%s",
                    [](const OptEntry& entry, int32_t* out) { return entry.ReadInt(out); });
}

double rt_Options::GetFloat(const char* key, double fallback) {
  return ReadOption(key, fallback, "Ini: GetFloat  %s=%s%g%s",
                    [](const OptEntry& entry, double* out) { return entry.ReadFloat(out); });
}

const char* rt_Options::GetString(const char* key, const char* fallback) {
  return ReadOption(key, fallback, "Ini: GetString %s=%s'%s'%s", [](const OptEntry& entry, const char** out) {
    *out = entry.ReadString();
    return *out != nullptr;
  });
}

rt_OptDB* rt_Options::ThreadStore() {
  Class();
  return static_cast<rt_OptDB*>(ThreadVar_Access(&gThreadStore, ReleaseStore));
}

rt_OptDB* rt_Options::GlobalStore() {
  Class();
  return gGlobal;
}

rt_OptDB* rt_Options::LookupStore() { return gPerThread ? ThreadStore() : GlobalStore(); }

rt_OptDB* rt_Options::ThreadStoreCreate() {
  rt_OptDB* store = ThreadStore();
  if (!store) {
    store = rt_OptDB::New();
    // Relies on the ThreadStore call above, which hands over the address of gThreadStore so that
    // the variable exists by now.
    gThreadStore->Set(store);
  }
  return store;
}

rt_OptDB* rt_Options::GlobalStoreCreate() {
  Class();
  if (!gGlobal) gGlobal = rt_OptDB::New();
  return gGlobal;
}

rt_OptDB* rt_Options::CurrentStoreCreate() { return gPerThread ? ThreadStoreCreate() : GlobalStoreCreate(); }

// Values already in the global store are not copied; they remain reachable as the second lookup.
// Only FactoryTerm turns the mode off again.
void rt_Options::UsePerThread() {
  Class();
  gPerThread = true;
}

void rt_Options::ReleaseGlobal() {
  // The pointer is cleared before the release, so code run by the destruction cannot reach the
  // dying store through it.
  rt_OptDB* global = gGlobal;
  gGlobal = nullptr;
  gco_Release(global);
}

bool rt_OptGetBool(const char* key, bool fallback) { return rt_Options::GetBool(key, fallback); }
double rt_OptGetFloat(const char* key, double fallback) { return rt_Options::GetFloat(key, fallback); }

const char* rt_OptMapString(const char* key) { return gTextMap ? gTextMap->GetString(key) : nullptr; }

void rt_OptSetTextMap(rt_OptDB* map) {
  if (map) rt_Options::Class();
  // The reference is taken before the old map is released, so setting the same map again does not
  // destroy it. Null removes the map.
  gco_AddRef(map);
  rt_OptDB* old = gTextMap;
  gTextMap = map;
  gco_Release(old);
}

// The store hangs on the object as a property found by its class, so repeated calls give the same
// one. Without create, an object that has none answers null.
rt_OptDB* rt_OptObjectStore(Generic* object, bool create) {
  if (!object) return nullptr;
  auto* store = static_cast<rt_OptDB*>(Props::Find(object, rt_OptDB::Class()));
  if (!store && create) {
    store = rt_OptDB::New();
    Props::Attach(object, store);
  }
  return store;
}

// False means no answer, whether the object, its store, the key or a boolean value is missing;
// *out then keeps what the caller put there.
bool rt_OptPatternWarning(Generic* object, bool* out) {
  rt_OptDB* store = rt_OptObjectStore(object, false);
  return store && store->GetBool("PatternWarning", out);
}

}  // namespace pdfengine
