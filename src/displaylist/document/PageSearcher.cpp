#include "displaylist/document/PageSearcher.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace OXU {

namespace {

// Skipping to the places where a match can start pays while they lie far enough apart: an
// anchored try of the engine costs about as much as its own scan over this many characters.
constexpr long kCharactersPerTry = 32;
// Tries made before skipping is judged.
constexpr long kTriesBeforeJudging = 64;

// A search from inside the text: look-behinds and word boundaries see the characters before
// the start (the text's start is the search's base), and the start is no buffer start.
boost::match_flag_type FlagsFrom(int from) {
  return from > 0 ? boost::match_default | boost::match_prev_avail | boost::match_not_bob : boost::match_default;
}

bool IsSurrogatePair(const char16_t* text) {
  return text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF;
}

// ASCII text has no pairs.
bool IsSurrogatePair(const char*) { return false; }

// The engine's types for a page's code units: ICU's UTF-16 units, or bytes read as UTF-8.
template <typename Unit>
struct Engine;

template <>
struct Engine<char16_t> {
  using Iterator = const UChar*;
  static Iterator Begin(const char16_t* text) { return reinterpret_cast<Iterator>(text); }
};

template <>
struct Engine<char> {
  using Iterator = const char*;
  static Iterator Begin(const char* text) { return text; }
};

template <typename Unit>
using Match = boost::match_results<typename Engine<Unit>::Iterator>;

// A match found: by the engine, with its groups, or by the automaton, as a stretch.
template <typename Unit>
struct Found {
  Match<Unit> match;
  bool byAutomaton = false;
  HitSpan span;  // by the automaton
};

// One try anchored at `start`: by the expression's automaton where it decides, else by the
// engine.
template <typename Unit>
bool TryAt(const Unit* text, int start, const Unit* textEnd, const CompiledExpression& expression,
           Found<Unit>& found) {
  if (expression.ascii) {
    const long end = expression.ascii->MatchAt(text, static_cast<size_t>(start), static_cast<size_t>(textEnd - text));
    if (end != AsciiMatcher::kUndecided) {
      found.byAutomaton = true;
      found.span = HitSpan{start, static_cast<int>(end)};
      return end != AsciiMatcher::kNoMatch;
    }
  }
  found.byAutomaton = false;
  const auto begin = Engine<Unit>::Begin(text);
  return boost::u32regex_search(begin + start, Engine<Unit>::Begin(textEnd), found.match, expression.pattern,
                                FlagsFrom(start) | boost::match_continuous, begin);
}

// The first match that starts at `from` or after it, before `last`. With the expression's
// possible starts known, the text between them is skipped by a plain scan and the engine is
// run anchored at each start left, in text order: the first anchored match is the match an
// unanchored search from `from` finds, look-behinds, word boundaries and anchors seeing the
// same text before it. The engine steps whole characters, so the second half of a surrogate
// pair is no start.
template <typename Unit>
bool SearchFrom(const Unit* text, int from, int last, const Unit* textEnd, const CompiledExpression& expression,
                Found<Unit>& found);

// Whether skipping has made enough anchored tries, over too little text, to go on paying.
bool SkippingFails(const CompiledExpression& expression) {
  return ++expression.tries >= kTriesBeforeJudging && expression.covered < expression.tries * kCharactersPerTry;
}

// The same over an ASCII page by the character every match holds `offset` characters after its
// start, one byte a character: the places it lies are found by memchr, and the engine is tried
// `offset` bytes before each, in text order, where a match can start. Too many tries and the
// search goes on by the starts.
bool SearchByFixedChar(const char* text, int from, int last, const char* textEnd, const CompiledExpression& expression,
                       Found<char>& found) {
  const size_t offset = expression.fixed->offset;
  const char unit = static_cast<char>(expression.fixed->unit);
  const size_t end = std::min(static_cast<size_t>(textEnd - text), static_cast<size_t>(last) + offset);
  int covered = from;
  for (size_t at = static_cast<size_t>(from) + offset; at < end; ++at) {
    const void* place = std::memchr(text + at, unit, end - at);
    if (place == nullptr) break;
    at = static_cast<size_t>(static_cast<const char*>(place) - text);
    const int start = static_cast<int>(at - offset);
    expression.covered += start + 1 - covered;
    covered = start + 1;
    if (expression.starts && !expression.starts->CanStartWith(static_cast<unsigned char>(text[start]))) continue;
    if (TryAt(text, start, textEnd, expression, found)) return true;
    if (SkippingFails(expression)) {
      expression.fixed.reset();
      expression.tries = expression.covered = 0;  // the starts are judged afresh
      return SearchFrom(text, start + 1, last, textEnd, expression, found);
    }
  }
  expression.covered += last - covered;
  return false;
}

template <typename Unit>
bool SearchFrom(const Unit* text, int from, int last, const Unit* textEnd, const CompiledExpression& expression,
                Found<Unit>& found) {
  if constexpr (std::is_same_v<Unit, char>) {
    if (expression.fixed) return SearchByFixedChar(text, from, last, textEnd, expression, found);
  }
  if (!expression.starts) {
    const auto begin = Engine<Unit>::Begin(text);
    found.byAutomaton = false;
    return boost::u32regex_search(begin + from, Engine<Unit>::Begin(textEnd), found.match, expression.pattern,
                                  FlagsFrom(from), begin);
  }
  for (int at = from;; ++at) {
    const int previous = at;
    at = static_cast<int>(expression.starts->Find(text, static_cast<size_t>(at), static_cast<size_t>(last)));
    expression.covered += at - previous + 1;
    if (at >= last) return false;
    if (at > from && IsSurrogatePair(text + at - 1)) continue;
    if (TryAt(text, at, textEnd, expression, found)) return true;
    if (SkippingFails(expression)) {
      // The starts are too common in this text: the engine scans on from here by itself.
      expression.starts.reset();
      const int next = at + (at + 1 < last && IsSurrogatePair(text + at) ? 2 : 1);
      return SearchFrom(text, next, last, textEnd, expression, found);
    }
  }
}

}  // namespace

template <typename Unit>
void PageSearcher<Unit>::FindAll(const PageText<Unit>& page, int pageIndex, std::vector<HitRecord>& results) const {
  // One expression's hits come in text order: they are reported as found, with no list.
  const bool inOrder = expressions_.size() == 1;
  std::vector<std::pair<HitSpan, const CompiledExpression*>> hits;
  for (const CompiledExpression& expression : expressions_) {
    for (int from = 0; from < page.OwnLength();) {
      std::optional<HitSpan> hit = NextHit(page, expression, from);
      if (!hit) break;
      if (inOrder) Report(page, pageIndex, *hit, expression.colour, results);
      else hits.emplace_back(*hit, &expression);
      from = std::max(hit->end, hit->start + 1);
    }
  }
  if (inOrder) return;
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first.start < b.first.start; });
  for (const auto& [span, expression] : hits) Report(page, pageIndex, span, expression->colour, results);
}

template <typename Unit>
std::optional<std::pair<HitSpan, DLColor>> PageSearcher<Unit>::FindOne(const PageText<Unit>& page, int from,
                                                                       int before, bool forward) const {
  std::optional<std::pair<HitSpan, DLColor>> best;
  for (const CompiledExpression& expression : expressions_) {
    if (forward) {
      std::optional<HitSpan> hit = NextHit(page, expression, from);
      if (hit && (!best || hit->start < best->first.start)) best.emplace(*hit, expression.colour);
      continue;
    }
    for (int at = 0; at < std::min(before, page.OwnLength());) {
      std::optional<HitSpan> hit = NextHit(page, expression, at);
      if (!hit || hit->start >= before) break;
      if (!best || hit->start > best->first.start) best.emplace(*hit, expression.colour);
      at = std::max(hit->end, hit->start + 1);
    }
  }
  return best;
}

template <typename Unit>
void PageSearcher<Unit>::Report(const PageText<Unit>& page, int pageIndex, const HitSpan& span, DLColor colour,
                                std::vector<HitRecord>& results) const {
  const int ownEnd = std::min(span.end, page.OwnLength());
  results.push_back(HitRecord{pageIndex, span.start, ownEnd - 1, colour, 1});
  if (span.end > page.OwnLength())
    results.push_back(HitRecord{pageIndex + 1, 0, span.end - page.OwnLength() - 1, colour, 0});
}

// The next acceptable hit of one expression starting at or after `from` in the page's own text.
template <typename Unit>
std::optional<HitSpan> PageSearcher<Unit>::NextHit(const PageText<Unit>& page, const CompiledExpression& expression,
                                                   int from) const {
  const Unit* text = page.Text().data();
  const auto begin = Engine<Unit>::Begin(text);
  Found<Unit> found;
  const Match<Unit>& match = found.match;
  while (from < page.OwnLength()) {
    // A match starting beyond the page's own text belongs to the next page.
    if (!SearchFrom(text, from, page.OwnLength(), text + page.Text().size(), expression, found)) return std::nullopt;
    const int start = found.byAutomaton ? found.span.start : static_cast<int>(match[0].first - begin);
    if (start >= page.OwnLength()) return std::nullopt;
    // The next try starts at the next character: the engine cannot start inside a pair.
    from = start + (start + 1 < static_cast<int>(page.Text().size()) && IsSurrogatePair(text + start) ? 2 : 1);
    HitSpan span = found.span;
    if (!found.byAutomaton) {
      // A group number beyond the expression's groups reports the whole match.
      const bool hasGroup = query_.subExpression > 0 && static_cast<size_t>(query_.subExpression) < match.size();
      const auto& group = match[hasGroup ? query_.subExpression : 0];
      if (!group.matched) continue;
      span = HitSpan{static_cast<int>(group.first - begin), static_cast<int>(group.second - begin)};
    }
    if (span.end <= span.start || !Acceptable(page, span) || !ApplyContext(page, expression, span)) continue;
    return span;
  }
  return std::nullopt;
}

template <typename Unit>
bool PageSearcher<Unit>::Acceptable(const PageText<Unit>& page, const HitSpan& span) const {
  if (span.start >= page.OwnLength()) return false;
  if (span.end > page.OwnLength() && span.end - span.start > ZODTextSearchDocument::kMaxSpanLength) return false;
  const std::basic_string_view<Unit> text = page.Text();
  if (query_.singleLine && text.substr(span.start, span.end - span.start).find(Unit('\n')) != text.npos) return false;
  return true;
}

// A hit with a context expression is kept only when the context follows it; the stretch up
// to the context (and with context hits the context itself) joins the hit.
template <typename Unit>
bool PageSearcher<Unit>::ApplyContext(const PageText<Unit>& page, const CompiledExpression& expression,
                                      HitSpan& span) const {
  if (!expression.context) return true;
  const auto begin = Engine<Unit>::Begin(page.Text().data());
  Match<Unit> match;
  if (!boost::u32regex_search(begin + span.end, begin + page.Text().size(), match, *expression.context,
                              FlagsFrom(span.end), begin))
    return false;
  const int contextStart = static_cast<int>(match[0].first - begin);
  const int contextEnd = static_cast<int>(match[0].second - begin);
  span.end = query_.contextHits ? contextEnd : std::max(span.end, contextStart);
  return true;
}

template class PageSearcher<char>;
template class PageSearcher<char16_t>;

}  // namespace OXU
