#include "displaylist/document/RegexMatchStarts.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "displaylist/document/RegexAtoms.h"
#include "displaylist/document/SearchPattern.h"
#include "foundation/CpuFeatures.h"

namespace OXU {

// An expression repeats its atoms (\d\d\d-\d\d-\d\d\d\d) and is read more than once, and each
// question compiles the atom, so each thread keeps the answers it was given.
std::optional<std::bitset<128>> AsciiMatchesOf(std::u16string_view atom, bool matchCase) {
  constexpr size_t kKept = 256;
  thread_local std::map<std::pair<std::u16string, bool>, std::optional<std::bitset<128>>> known;
  std::pair<std::u16string, bool> key(atom, matchCase);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  std::optional<std::bitset<128>> matches;
  try {
    const boost::u32regex pattern = CompileSearchPattern(atom, matchCase);
    matches.emplace();
    for (UChar c = 0; c < 128; ++c)
      if (boost::u32regex_match(&c, &c + 1, pattern)) matches->set(c);
  } catch (const std::exception&) {
    matches.reset();
  }
  if (known.size() == kKept) known.clear();
  known.emplace(std::move(key), matches);
  return matches;
}

namespace {

// What a piece of an expression can start with, whether it can match empty text, how many
// characters it matches when that is always the same, and a character every match of it holds
// at the same offset from its start, when one is known.
struct Starts {
  static constexpr int kVaries = -1;
  static constexpr int kWidest = 1 << 20;

  MatchStarts chars;
  bool nullable = true;
  int width = 0;  // kVaries when it varies
  std::optional<FixedChar> fixed;

  void Add(const Starts& other) {
    chars.ascii |= other.chars.ascii;
    chars.nonAscii = chars.nonAscii || other.chars.nonAscii;
  }
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A recursive reading of the expression's structure: alternatives, sequences, groups,
// look-arounds, quantifiers and the atoms that match one character. Anything else ends the
// reading with nullopt, and the expression is searched without skipping.
class StartsReader {
 public:
  StartsReader(std::u16string_view expression, bool matchCase) : text_(expression), matchCase_(matchCase) {}

  std::optional<Starts> Read() {
    std::optional<Starts> all = ReadAlternatives();
    if (!all || at_ != text_.size()) return std::nullopt;
    return all;
  }

 private:
  char16_t Peek(size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : 0; }
  bool AtEnd(size_t ahead = 0) const { return at_ + ahead >= text_.size(); }

  std::optional<Starts> ReadAlternatives() {
    std::optional<Starts> all = ReadSequence();
    while (all && !AtEnd() && Peek() == u'|') {
      ++at_;
      std::optional<Starts> next = ReadSequence();
      if (!next) return std::nullopt;
      all->Add(*next);
      all->nullable = all->nullable || next->nullable;
      if (all->width != next->width) all->width = Starts::kVaries;
      all->fixed.reset();  // the alternatives' own are not followed
    }
    return all;
  }

  std::optional<Starts> ReadSequence() {
    Starts sequence;
    while (!AtEnd() && Peek() != u'|' && Peek() != u')') {
      std::optional<Starts> item = ReadAtom();
      if (!item || !ReadQuantifier(*item)) return std::nullopt;
      if (sequence.width != Starts::kVaries) {
        if (!sequence.fixed && item->fixed)
          sequence.fixed = FixedChar{static_cast<size_t>(sequence.width) + item->fixed->offset, item->fixed->unit};
        sequence.width = item->width == Starts::kVaries || sequence.width + item->width > Starts::kWidest
                             ? Starts::kVaries
                             : sequence.width + item->width;
      }
      if (!sequence.nullable) continue;
      sequence.Add(*item);
      sequence.nullable = item->nullable;
    }
    return sequence;
  }

  static Starts ZeroWidth() { return Starts{}; }

  std::optional<Starts> ReadAtom() {
    const size_t start = at_;
    switch (Peek()) {
      case u'(': return ReadGroup();
      case u'[': return ReadClass();
      case u'\\': return ReadEscape();
      case u'^':
      case u'$':
        ++at_;
        return ZeroWidth();
      case u'*':
      case u'+':
      case u'?':
      case u'{': return std::nullopt;
      case u'.':
        ++at_;
        return Probe(start, false);
      default: break;
    }
    const char16_t c = Peek();
    at_ += IsHighSurrogate(c) && !AtEnd(1) ? 2 : 1;
    if (c >= 128) return NonAsciiLiteral();
    return Probe(start, true);
  }

  static Starts NonAsciiLiteral() {
    Starts starts;
    starts.chars.nonAscii = true;
    starts.nullable = false;
    starts.width = 1;
    return starts;
  }

  std::optional<Starts> ReadGroup() {
    ++at_;
    bool zeroWidth = false;
    if (Peek() == u'?') {
      ++at_;
      const char16_t kind = Peek();
      if (kind == u':' || kind == u'>') {
        ++at_;
      } else if (kind == u'=' || kind == u'!') {
        ++at_;
        zeroWidth = true;
      } else if (kind == u'<' && (Peek(1) == u'=' || Peek(1) == u'!')) {
        at_ += 2;
        zeroWidth = true;
      } else if (kind == u'#') {
        const size_t close = text_.find(u')', at_);
        if (close == std::u16string_view::npos) return std::nullopt;
        at_ = close + 1;
        return ZeroWidth();
      } else {
        return std::nullopt;  // inline options, named groups, conditions, recursion
      }
    }
    std::optional<Starts> inner = ReadAlternatives();
    if (!inner || AtEnd() || Peek() != u')') return std::nullopt;
    ++at_;
    return zeroWidth ? ZeroWidth() : inner;
  }

  std::optional<Starts> ReadClass() {
    const size_t start = at_;
    const std::optional<ClassAtom> atom = ReadClassAtom(text_, at_);
    if (!atom) return std::nullopt;
    at_ = atom->end;
    std::optional<Starts> starts = Probe(start, false);
    if (starts && atom->collating) starts->width = Starts::kVaries;
    return starts;
  }

  std::optional<Starts> ReadEscape() {
    const size_t start = at_;
    const std::optional<EscapeAtom> atom = ReadEscapeAtom(text_, at_);
    if (!atom) return std::nullopt;
    at_ = atom->end;
    if (atom->kind == EscapeAtom::kZeroWidth) return ZeroWidth();
    if (atom->kind == EscapeAtom::kCharacter) return Probe(start, false);
    if (text_[start + 1] >= 128) return NonAsciiLiteral();
    return Probe(start, true);
  }

  // A quantifier behind an item: the item may then match empty text, and its width vary; a
  // character it holds at a fixed offset stays there when it matches at least once.
  bool ReadQuantifier(Starts& item) {
    size_t least = 1;
    bool exact = false;
    switch (Peek()) {
      case u'*':
      case u'?':
        least = 0;
        ++at_;
        break;
      case u'+': ++at_; break;
      case u'{': {
        ++at_;
        if (!IsDigit(Peek())) return false;
        least = 0;
        while (IsDigit(Peek()) && least < 100000) least = least * 10 + (Peek() - u'0'), ++at_;
        exact = true;
        if (Peek() == u',') {
          ++at_;
          exact = false;
          while (IsDigit(Peek())) ++at_;
        }
        if (Peek() != u'}') return false;
        ++at_;
        break;
      }
      default: return true;
    }
    if (Peek() == u'?' || Peek() == u'+') ++at_;  // lazy or possessive
    if (least == 0) item.fixed.reset();
    const bool fits = item.width != Starts::kVaries && item.width * least <= static_cast<size_t>(Starts::kWidest);
    item.width = exact && fits ? static_cast<int>(item.width * least) : Starts::kVaries;
    if (least == 0) item.nullable = true;
    const char16_t next = Peek();
    return next != u'*' && next != u'+' && next != u'?' && next != u'{';
  }

  // The ASCII characters the one-character atom text_[start, at_) matches, asked of the engine.
  // Beyond ASCII anything may match, except for a literal ASCII character matched with case.
  // One character wide; a literal ASCII character that matches only itself is held at offset 0.
  std::optional<Starts> Probe(size_t start, bool asciiLiteral) const {
    Starts starts;
    starts.nullable = false;
    starts.width = 1;
    const char16_t literal = text_[at_ - 1];
    if (asciiLiteral && literal < 128 && (matchCase_ || !IsAsciiLetter(literal))) starts.fixed = FixedChar{0, literal};
    starts.chars.nonAscii = !(asciiLiteral && matchCase_);
    const std::optional<std::bitset<128>> matches = AsciiMatchesOf(text_.substr(start, at_ - start), matchCase_);
    if (!matches) return std::nullopt;
    starts.chars.ascii = *matches;
    return starts;
  }

  std::u16string_view text_;
  bool matchCase_;
  size_t at_ = 0;
};

}  // namespace

namespace {

size_t FindScalar(const MatchStarts& starts, const char16_t* text, size_t from, size_t end) {
  for (; from < end; ++from)
    if (starts.CanStartWith(text[from])) return from;
  return end;
}

size_t FindScalar(const MatchStarts& starts, const char* bytes, size_t from, size_t end) {
  for (; from < end; ++from)
    if (starts.CanStartWith(static_cast<unsigned char>(bytes[from]))) return from;
  return end;
}

#if defined(__x86_64__)
// The start table by the halves of a byte: bit h of byLow's entry l is set when the character
// 16 h + l is a start, and byHigh's entry h is bit h alone (none for a high half of 8 or more).
struct StartTables {
  __m256i byLow;
  __m256i byHigh;
};

__attribute__((target("avx2"), always_inline)) inline StartTables TablesOf(const MatchStarts& starts) {
  const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i*>(starts.byLowNibble.data()));
  return {_mm256_broadcastsi128_si256(table),
          _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0,
                           0, 0, 0, 0, 0)};
}

// Each byte's table bits, looked up by its two halves at once: not zero for a start.
__attribute__((target("avx2"), always_inline)) inline __m256i TableBits(const StartTables& tables, __m256i bytes) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_shuffle_epi8(tables.byLow, _mm256_and_si256(bytes, nibble));
  const __m256i high = _mm256_shuffle_epi8(tables.byHigh, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
  return _mm256_and_si256(low, high);
}

// Sixteen characters at a time, each looked up by its low byte: the cost does not grow with
// the number of possible starts. Characters beyond ASCII count when the expression can start
// with one.
__attribute__((target("avx2"))) size_t FindAvx2(const MatchStarts& starts, const char16_t* text, size_t from,
                                                size_t end) {
  const StartTables tables = TablesOf(starts);
  const __m256i lowByte = _mm256_set1_epi16(0x00FF);
  const __m256i beyondAscii = _mm256_set1_epi16(static_cast<short>(0xFF80));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i nonAscii = starts.nonAscii ? _mm256_set1_epi16(-1) : zero;
  for (; from + 16 <= end; from += 16) {
    const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + from));
    const __m256i notMember = _mm256_cmpeq_epi16(_mm256_and_si256(TableBits(tables, units), lowByte), zero);
    const __m256i ascii = _mm256_cmpeq_epi16(_mm256_and_si256(units, beyondAscii), zero);
    const __m256i found = _mm256_or_si256(_mm256_andnot_si256(notMember, ascii), _mm256_andnot_si256(ascii, nonAscii));
    const uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(found));
    if (mask != 0) return from + static_cast<size_t>(__builtin_ctz(mask)) / 2;
  }
  return FindScalar(starts, text, from, end);
}

// Thirty-two bytes at a time: a byte beyond ASCII has no table bits and counts by its top bit.
__attribute__((target("avx2"))) size_t FindBytesAvx2(const MatchStarts& starts, const char* bytes, size_t from,
                                                     size_t end) {
  const StartTables tables = TablesOf(starts);
  const __m256i zero = _mm256_setzero_si256();
  for (; from + 32 <= end; from += 32) {
    const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + from));
    uint32_t mask = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(TableBits(tables, units), zero)));
    if (starts.nonAscii) mask |= static_cast<uint32_t>(_mm256_movemask_epi8(units));
    if (mask != 0) return from + static_cast<size_t>(__builtin_ctz(mask));
  }
  return FindScalar(starts, bytes, from, end);
}
#endif

}  // namespace

size_t MatchStarts::Find(const char16_t* text, size_t from, size_t end) const {
#if defined(__x86_64__)
  if (HaveAvx2()) return FindAvx2(*this, text, from, end);
#endif
  return FindScalar(*this, text, from, end);
}

size_t MatchStarts::Find(const char* bytes, size_t from, size_t end) const {
#if defined(__x86_64__)
  if (HaveAvx2()) return FindBytesAvx2(*this, bytes, from, end);
#endif
  return FindScalar(*this, bytes, from, end);
}

std::optional<FixedChar> ReadFixedChar(std::u16string_view expression, bool matchCase) {
  const std::optional<Starts> read = StartsReader(expression, matchCase).Read();
  return read ? read->fixed : std::nullopt;
}

std::optional<MatchStarts> ReadMatchStarts(std::u16string_view expression, bool matchCase, size_t mostAscii) {
  const std::optional<Starts> starts = StartsReader(expression, matchCase).Read();
  if (!starts || starts->nullable || starts->chars.ascii.count() > mostAscii) return std::nullopt;
  MatchStarts found = starts->chars;
  for (size_t c = 0; c < 128; ++c)
    if (found.ascii[c]) found.byLowNibble[c % 16] |= static_cast<uint8_t>(1u << (c / 16));
  return found;
}

}  // namespace OXU
