// Storage, assignment, appends, comparison, search, editing and substrings of DLString.
#include "foundation/DLString.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

// Largest number of spare characters a growing string reserves at once, and the least.
constexpr int kMaxSpare = 10000000;
constexpr int kMinSpare = 10;
// A first single character reserves room for this many more (character-by-character building).
constexpr int kFirstCharSpare = 9;

// The parentheses zero every character, so a buffer handed out by SetLength is terminated however
// little of it the caller fills.
char16_t* AllocateChars(size_t n) { return new char16_t[n](); }
// For buffers that are filled at once: nothing to zero.
char16_t* AllocateUninitialized(size_t n) { return new char16_t[n]; }

int TextLength(const char16_t* text) { return text ? static_cast<int>(wcslen(text)) : 0; }

}  // namespace

DLString::DLString(const DLString& other) {
  // Copied by length, so zeros inside the text survive. The spare room, the narrow copy and the
  // scratch are not copied.
  if (other.buffer_) Append(other.buffer_, other.length_);
}

DLString::DLString(DLString&& other) noexcept { TakeFields(other); }

DLString::DLString(const char16_t* text) { Append(text, TextLength(text)); }

DLString::DLString(const char16_t* text, int n) {
  if (text) Append(text, n);
}

DLString::DLString(const char* ansi) {
  if (ansi) AppendMultiByte(ansi, static_cast<int>(std::strlen(ansi)), EncANSI);
}

DLString::DLString(const char* ansi, int n) {
  if (ansi) AppendMultiByte(ansi, n, EncANSI);
}

DLString::DLString(double value, bool invariant) {
  if (invariant) {
    AppendRealInvariant(value);
  } else {
    AppendReal(value);
  }
}

DLString::DLString(unsigned int value) { *this += value; }

DLString::DLString(int value) { *this += value; }

DLString::DLString(int64_t value) { Format(u"%I64d", static_cast<long long>(value)); }

DLString::DLString(bool value) { *this = value; }

DLString::~DLString() {
  delete[] buffer_;
  delete[] narrow_;
  delete[] scratch_;
}

// Forgets the buffers without freeing them, so it is right only once another string owns them.
void DLString::ResetFields() noexcept {
  buffer_ = nullptr;
  narrow_ = nullptr;
  length_ = 0;
  spare_ = 0;
  narrowSize_ = 0;
  narrowPathMode_ = false;
  narrowEncoding_ = EncNone;
  narrowMark_ = false;
  scratch_ = nullptr;
  scratchSize_ = 0;
}

// Overwrites the pointers without freeing what they held, so the target must own nothing by then:
// the move constructor starts from null fields, and move assignment deletes its buffers first.
void DLString::TakeFields(DLString& other) noexcept {
  buffer_ = other.buffer_;
  narrow_ = other.narrow_;
  length_ = other.length_;
  spare_ = other.spare_;
  narrowSize_ = other.narrowSize_;
  narrowPathMode_ = other.narrowPathMode_;
  narrowEncoding_ = other.narrowEncoding_;
  narrowMark_ = other.narrowMark_;
  scratch_ = other.scratch_;
  scratchSize_ = other.scratchSize_;
  other.ResetFields();
}

DLString& DLString::operator=(const char16_t* text) {
  AssignText(text);
  return *this;
}

// True from begin up to, but not including, begin + count. The calls for buffer_ add 1 so that a
// pointer to the terminator is recognised too.
bool DLString::ContainsPointer(const char16_t* p, const char16_t* begin, int count) const {
  return begin && p >= begin && p < begin + count;
}

// The text may lie inside this string: a suffix of the buffer moves to the front, text in the
// scratch is copied before the scratch goes.
void DLString::AssignText(const char16_t* text) {
  if (text && text == buffer_) return;
  if (ContainsPointer(text, buffer_, length_ + 1)) {
    int n = TextLength(text);
    if (n == 0 || n > length_) {
      Empty();
      return;
    }
    // Assigning GetData() + 2 of "hello" moves 3 characters and the terminator to the front, and
    // spare_ gains 2. The ranges can overlap, hence memmove.
    std::memmove(buffer_, text, (static_cast<size_t>(n) + 1) * sizeof(char16_t));
    spare_ += length_ - n;
    length_ = n;
    FreeCaches();
    return;
  }
  if (ContainsPointer(text, scratch_, static_cast<int>(scratchSize_))) {
    char16_t* detached = scratch_;
    scratch_ = nullptr;
    scratchSize_ = 0;
    Empty();
    Append(text, TextLength(text));
    delete[] detached;
    return;
  }
  Empty();
  Append(text, TextLength(text));
  FreeCaches();
}

DLString& DLString::operator=(const DLString& other) {
  if (this == &other) return *this;
  Empty();
  if (other.buffer_) Append(other.buffer_, other.length_);
  return *this;
}

DLString& DLString::operator=(DLString&& other) noexcept {
  // Without this test a string moved onto itself would free its own text and lose it.
  if (this == &other) return *this;
  delete[] buffer_;
  delete[] narrow_;
  delete[] scratch_;
  TakeFields(other);
  return *this;
}

DLString& DLString::operator=(const char* ansi) {
  if (ansi && ansi == narrow_) return *this;
  Empty();
  if (ansi) AppendMultiByte(ansi, static_cast<int>(std::strlen(ansi)), EncANSI);
  return *this;
}

DLString& DLString::operator=(char16_t c) {
  Empty();
  if (c) Append(&c, 1);
  return *this;
}

DLString& DLString::operator=(float value) { return *this = static_cast<double>(value); }

DLString& DLString::operator=(double value) {
  Empty();
  AppendReal(value);
  return *this;
}

DLString& DLString::operator=(int value) {
  Empty();
  return *this += value;
}

DLString& DLString::operator=(bool value) { return *this = (value ? u"true" : u"false"); }

// With keepCaches the narrow copy and the scratch stay allocated, so pointers into them remain
// valid although the text is gone.
void DLString::Empty(bool keepCaches) {
  delete[] buffer_;
  buffer_ = nullptr;
  length_ = 0;
  spare_ = 0;
  if (!keepCaches) FreeCaches();
}

char16_t* DLString::SetLength(int n) {
  Empty();
  if (n <= 0) return nullptr;
  buffer_ = AllocateChars(static_cast<size_t>(n) + 1);
  length_ = n;
  return buffer_;
}

void DLString::FreeCaches() {
  FreeMultiByteCache();
  FreeScratch();
}

void DLString::FreeMultiByteCache() {
  delete[] narrow_;
  narrow_ = nullptr;
  narrowSize_ = 0;
}

void DLString::FreeScratch() {
  delete[] scratch_;
  scratch_ = nullptr;
  scratchSize_ = 0;
}

// The scratch only grows here, so a large one serves later smaller requests. Growing discards the
// old contents, and reuse does not clear them.
int DLString::ReserveScratch(int n) {
  if (n < 0) n = 0;
  if (!scratch_ || scratchSize_ < static_cast<uint32_t>(n) + 1) {
    FreeScratch();
    scratchSize_ = static_cast<uint32_t>(n) + 1;
    scratch_ = AllocateChars(scratchSize_);
  }
  return static_cast<int>(scratchSize_);
}

const char16_t* DLString::SetScratch(const DLString& text) {
  ReserveScratch(text.length_);
  std::copy_n(text.GetData(), text.length_ + 1, scratch_);
  return scratch_;
}

// ---- access and comparison ----

char16_t* DLString::GetData() {
  if (!buffer_) {
    buffer_ = AllocateChars(1);
    length_ = 0;
    spare_ = 0;
  }
  return buffer_;
}

const char16_t* DLString::GetData() const { return buffer_ ? buffer_ : u""; }

char16_t DLString::GetAt(int i) const {
  if (!buffer_ || i < 0 || i >= length_) return 0;
  return buffer_[i];
}

bool DLString::IsBlank() const {
  // An empty string is not blank; at least one character is required.
  if (length_ == 0) return false;
  for (int i = 0; i < length_; ++i) {
    if (!iswspace(buffer_[i])) return false;
  }
  return true;
}

int DLString::Compare(const char16_t* text) const {
  // The comparison stops at the first zero character, whatever length_ says, and the result is
  // reduced to -1, 0 or 1.
  int c = wcscmp(GetData(), text ? text : u"");
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool DLString::operator<(const DLString& other) const { return Compare(other.GetData()) < 0; }

int DLString::CompareNoCase(const char16_t* text) const {
  return _wcsicmp(GetData(), text ? text : u"");
}

int DLString::CompareNoCase(const char16_t* text, int n) const {
  if (n <= 0) return 0;
  return _wcsnicmp(GetData(), text ? text : u"", static_cast<size_t>(n));
}

bool DLString::EqualsNoCase(const char16_t* text) const {
  if (!text) return !buffer_ || length_ == 0;
  return TextLength(text) == length_ && _wcsicmp(GetData(), text) == 0;
}

// A string without a buffer is as empty as one with an empty buffer: only lengths and text count.
bool DLString::EqualsNoCase(const DLString& other) const {
  return length_ == other.length_ && _wcsicmp(GetData(), other.GetData()) == 0;
}

// ---- search ----

int DLString::Find(const char16_t* pattern) const {
  // With length 0 buffer_ may be null, so it must not reach wcsstr. An empty string therefore
  // finds nothing, not even an empty pattern, whereas in other texts an empty pattern is found at
  // 0.
  if (length_ == 0 || !pattern) return -1;
  const char16_t* hit = wcsstr(buffer_, pattern);
  return hit ? static_cast<int>(hit - buffer_) : -1;
}

// On a match the result is the start of the whole text, not the place after the prefix. An empty
// prefix matches only a text that is not empty.
const char16_t* DLString::StartsWith(const char16_t* text) const {
  if (length_ == 0 || !text) return nullptr;
  int n = TextLength(text);
  if (n > length_ || wcsncmp(buffer_, text, static_cast<size_t>(n)) != 0) return nullptr;
  return buffer_;
}

// Unlike StartsWith, this accepts an empty suffix on an empty string, and it answers with the
// place where the suffix begins.
const char16_t* DLString::EndsWith(const char16_t* text) const {
  if (!text) return nullptr;
  int n = TextLength(text);
  if (n > length_) return nullptr;
  const char16_t* suffix = GetData() + (length_ - n);
  return wcsncmp(suffix, text, static_cast<size_t>(n)) == 0 ? suffix : nullptr;
}

char16_t* DLString::RemovePrefixNoCase(const char16_t* text) {
  int n = TextLength(text);
  if (n > 0 && n <= length_ && _wcsnicmp(buffer_, text, static_cast<size_t>(n)) == 0) {
    DeleteLeft(n);
  }
  return GetData();
}

// ---- appends ----

void DLString::Append(const char16_t* source, int n) {
  // The range covers the spare room too, so any pointer into the allocation is caught. Appending a
  // string to itself comes this way.
  if (n > 0 && ContainsPointer(source, buffer_, length_ + spare_ + 1)) {
    DLString copy(source, n);  // the buffer may move while growing
    AppendGrown(copy.buffer_, n, false);
    return;
  }
  AppendGrown(source, n, false);
}

void DLString::Reserve(int n) {
  if (n <= length_ + spare_) return;
  char16_t* grown = AllocateUninitialized(static_cast<size_t>(n) + 1);
  std::copy_n(GetData(), length_ + 1, grown);
  delete[] buffer_;
  buffer_ = grown;
  spare_ = n - length_;
}

char16_t* DLString::Extend(int n) {
  AppendGrown(nullptr, n, false);
  // Extending "ab" by 3 gives length 5 and a pointer to index 2, with the terminator already
  // written at index 5. For n <= 0 the result points at the terminator.
  return GetData() + length_ - std::max(n, 0);
}

// Small strings start exact, then grow by doubling with at most kMaxSpare characters in reserve.
// strictSpare: reuse the buffer only when the spare exceeds n (the narrow converters write a
// terminator of their own after the n characters).
void DLString::AppendGrown(const char16_t* source, int n, bool strictSpare) {
  if (n <= 0) {
    GetData();
    return;
  }
  // Room without any text is left by Reserve or by deletions, and it is used here too.
  if (length_ > 0 || spare_ > 0) {
    bool fits = strictSpare ? spare_ > n : spare_ >= n;
    if (fits) {
      spare_ -= n;
    } else {
      int newLength = length_ + n;
      // A text of 30 with no spare that gets 5 more has length 35, spare 35 and an allocation of
      // 71 characters. At length 4 the spare is 10, and beyond ten million it stays at that limit.
      int newSpare = std::max(std::min(newLength, kMaxSpare), kMinSpare);
      char16_t* grown = AllocateUninitialized(static_cast<size_t>(newLength) + newSpare + 1);
      if (buffer_) std::copy_n(buffer_, length_, grown);
      delete[] buffer_;
      buffer_ = grown;
      spare_ = newSpare;
    }
  } else {
    delete[] buffer_;
    // "abc" as first text takes exactly 4 characters with its terminator; a single character takes
    // 11, leaving room for 9 more.
    spare_ = (n == 1) ? kFirstCharSpare : 0;
    buffer_ = AllocateUninitialized(static_cast<size_t>(n) + spare_ + 1);
  }
  if (n == 1 && source) {
    buffer_[length_] = *source;  // character-by-character building
  } else if (source) {
    std::copy_n(source, n, buffer_ + length_);
  }
  length_ += n;
  buffer_[length_] = 0;
  // This has to come last, since the source may lie in this string's scratch, which must exist
  // until the copy is done.
  FreeCaches();
}

DLString& DLString::operator+=(const char16_t* text) {
  Append(text, TextLength(text));
  return *this;
}

DLString& DLString::operator+=(const DLString& other) {
  Append(other.GetData(), other.length_);
  return *this;
}

DLString& DLString::operator+=(const char* ansi) {
  if (!ansi) return *this;
  std::string copy(ansi);  // it may be this string's own narrow cache, which the append drops
  AppendMultiByte(copy.data(), static_cast<int>(copy.size()), EncANSI);
  return *this;
}

DLString& DLString::operator+=(char byte) {
  // The cast makes byte 0xE9 become U+00E9; a negative char would otherwise be sign-extended to
  // 0xFFE9. A zero byte appends nothing.
  char16_t c = static_cast<unsigned char>(byte);
  if (c) Append(&c, 1);
  return *this;
}

DLString& DLString::operator+=(unsigned int value) {
  char16_t digits[16];
  swprintf_s(digits, 16, u"%u", value);
  return *this += digits;
}

DLString& DLString::operator+=(int value) {
  char16_t digits[16];
  swprintf_s(digits, 16, u"%d", value);
  return *this += digits;
}

// ---- editing ----

void DLString::Insert(char16_t c, int i) {
  if (i == length_) {
    Append(&c, 1);
    return;
  }
  if (i < 0 || i > length_) return;
  if (spare_ > 0) {
    std::memmove(buffer_ + i + 1, buffer_ + i, (static_cast<size_t>(length_ - i) + 1) * 2);
    buffer_[i] = c;
    ++length_;
    --spare_;
    FreeMultiByteCache();
    return;
  }
  // No room left: the text is rebuilt in a new string that takes this one's place, so pointers
  // into the old buffer and the scratch end here.
  DLString rebuilt(buffer_, i);
  rebuilt.Append(&c, 1);
  rebuilt.Append(buffer_ + i, length_ - i);
  *this = std::move(rebuilt);
}

void DLString::Delete(int i) {
  if (i < 0 || i >= length_) return;
  std::memmove(buffer_ + i, buffer_ + i + 1, static_cast<size_t>(length_ - i) * 2);
  --length_;
  ++spare_;
  FreeMultiByteCache();
}

void DLString::DeleteLeft(int n) {
  // A count beyond the length is ignored, not cut down to it; DeleteRight does the same.
  if (n < 1 || n > length_) return;
  std::memmove(buffer_, buffer_ + n, (static_cast<size_t>(length_ - n) + 1) * 2);
  length_ -= n;
  spare_ += n;
  FreeMultiByteCache();
}

void DLString::DeleteRight(int n) {
  if (n < 1 || n > length_) return;
  length_ -= n;
  spare_ += n;
  buffer_[length_] = 0;
  FreeMultiByteCache();
}

void DLString::Trim(bool start, bool end) {
  if (length_ == 0) return;
  // The end goes first, so the move for the start has less text to shift. A text of white space
  // alone is emptied here, and the second step finds nothing.
  if (end) {
    int n = 0;
    while (n < length_ && iswspace(buffer_[length_ - 1 - n])) ++n;
    if (n) DeleteRight(n);
  }
  if (start) {
    int n = 0;
    while (n < length_ && iswspace(buffer_[n])) ++n;
    if (n) DeleteLeft(n);
  }
}

void DLString::MakeLower() {
  if (length_ == 0) return;
  _wcslwr_s(buffer_, static_cast<size_t>(length_) + 1);
  FreeMultiByteCache();
}

void DLString::Replace(char16_t from, char16_t to) {
  bool changed = false;
  for (int i = 0; i < length_; ++i) {
    if (buffer_[i] == from) {
      buffer_[i] = to;
      changed = true;
    }
  }
  if (changed) FreeMultiByteCache();
}

int DLString::Replace(const char16_t* pattern, const char16_t* with) {
  int patternLength = TextLength(pattern);
  if (patternLength == 0 || length_ == 0) return 0;
  if (!with) with = u"";
  int withLength = TextLength(with);
  int count = 0;
  if (wcsstr(with, pattern)) {
    // One pass: the replacement would otherwise match again without end.
    DLString rebuilt;
    // Replacing "a" by "aa" turns "aba" into "aabaa" with count 2, since inserted text is not
    // searched.
    for (int i = 0; i < length_;) {
      if (wcsncmp(buffer_ + i, pattern, static_cast<size_t>(patternLength)) == 0) {
        rebuilt.Append(with, withLength);
        i += patternLength;
        ++count;
      } else {
        rebuilt.Append(buffer_ + i, 1);
        ++i;
      }
    }
    *this = std::move(rebuilt);
    return count;
  }
  // Repeated passes: matches that a replacement forms with its neighbours are replaced too.
  // A new match can begin at most patternLength - 1 characters before the last replacement.
  int from = 0;
  for (;;) {
    const char16_t* hit = wcsstr(buffer_ + from, pattern);
    if (!hit) break;
    int at = static_cast<int>(hit - buffer_);
    DLString rebuilt(buffer_, at);
    rebuilt.Append(with, withLength);
    rebuilt.Append(buffer_ + at + patternLength, length_ - at - patternLength);
    *this = std::move(rebuilt);
    ++count;
    // Removing "ab" from "aabb": the hit at 1 leaves "ab", the search resumes at 1 - 1 = 0, finds
    // the new match and ends with an empty text and count 2.
    from = std::max(0, at - (patternLength - 1));
    if (length_ == 0) break;
  }
  return count;
}

void DLString::ReplaceControlChars() {
  bool changed = false;
  for (int i = 0; i < length_; ++i) {
    char16_t c = buffer_[i];
    // Line feed (10) is not in the list, so line breaks stay. Each of the others becomes one
    // space, so the length does not change.
    if (c == 7 || c == 8 || c == 9 || c == 11 || c == 12 || c == 13) {
      buffer_[i] = u' ';
      changed = true;
    }
  }
  if (changed) FreeMultiByteCache();
}

void DLString::ToCRLF() {
  DLString rebuilt;
  for (int i = 0; i < length_; ++i) {
    // Only an LF without a CR before it gets one, so existing CR LF pairs are not doubled and a
    // lone CR stays alone.
    if (buffer_[i] == u'\n' && (i == 0 || buffer_[i - 1] != u'\r')) rebuilt.Append(u"\r", 1);
    rebuilt.Append(buffer_ + i, 1);
  }
  // The loop only adds characters, so equal lengths mean equal text, and then the buffer and
  // caches are kept.
  if (rebuilt.length_ != length_) *this = std::move(rebuilt);
}

// Repeating "CR LF becomes LF" until none is left removes every run of CRs before an LF.
void DLString::ToLF() {
  // Rewrites in place: out never passes i, so no character is overwritten before it is read. A CR
  // that no LF follows, directly or after more CRs, stays in the text.
  int out = 0;
  for (int i = 0; i < length_;) {
    if (buffer_[i] == u'\r') {
      int run = i;
      while (run < length_ && buffer_[run] == u'\r') ++run;
      if (run < length_ && buffer_[run] == u'\n') {
        i = run;
        continue;
      }
      while (i < run) buffer_[out++] = buffer_[i++];
      continue;
    }
    buffer_[out++] = buffer_[i++];
  }
  if (out == length_) return;
  spare_ += length_ - out;
  length_ = out;
  buffer_[length_] = 0;
  FreeMultiByteCache();
}

void DLString::RemoveCR() {
  // Most texts hold no CR: find the first before moving anything.
  int out = static_cast<int>(std::find(buffer_, buffer_ + length_, u'\r') - buffer_);
  if (out == length_) return;
  for (int i = out; i < length_; ++i) {
    if (buffer_[i] != u'\r') buffer_[out++] = buffer_[i];
  }
  if (out == length_) return;
  spare_ += length_ - out;
  length_ = out;
  buffer_[length_] = 0;
  FreeMultiByteCache();
}

// ---- substrings ----

// Any range that does not lie inside the text gives an empty string.
DLString DLString::Mid(int start, int count) const {
  // The sum is taken in 64 bits, as start + count could overflow an int. In "hello", Mid(2, 4)
  // would end at 6, so it gives an empty string and is not cut to "llo".
  if (start < 0 || start > length_ ||
      static_cast<int64_t>(start) + count > static_cast<int64_t>(length_)) {
    return DLString();
  }
  int remaining = length_ - start;
  // A negative count passes the check above and means the rest: Mid(2, -1) of "hello" is "llo".
  int n = (count >= 0 && count < remaining) ? count : remaining;
  return DLString(GetData() + start, n);
}

DLString DLString::Left(int n) const { return Mid(0, n); }

DLString DLString::Right(int n) const {
  // Right(2) of "hello" starts at 5 - 2 = 3. A negative n gives an empty string here, not the rest
  // as in Mid.
  if (n < 0 || n > length_) return DLString();
  return Mid(length_ - n, n);
}

}  // namespace OXU
