/*
 * Scans search text one character at a time, either to recognise its form or to build
 * regular-expression source from it. The functions keep no state between calls; they share only
 * the character tables below. CompilePhrase passes its literal characters through
 * AppendRegexLiteral, so escaping is decided in one place.
 */
#include "markup/tools/PhraseCompiler.h"

#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

constexpr std::u16string_view kPhraseSpecials = u"+\\.*?^$[]()|{}/#";
// Escapes after which a text is a pattern, not a phrase.
constexpr std::u16string_view kPatternEscapes = u"#$%&'*+.?\\^_acn{}~";

bool IsMacroNameChar(char16_t c) { return iswalnum(c) || c == u'_' || c == u'-'; }

}  // namespace

bool ParseMacroReference(std::u16string_view text, std::u16string& name) {
  std::u16string_view inner;
  if (text.size() >= 3 && text.substr(0, 2) == u"\\[" && text.back() == u']') {
    inner = text.substr(2, text.size() - 3);
  } else if (text.size() >= 4 && text.substr(0, 2) == u"[:" && text.substr(text.size() - 2) == u":]") {
    inner = text.substr(2, text.size() - 4);
  } else {
    return false;
  }
  for (char16_t c : inner)
    if (!IsMacroNameChar(c)) return false;
  name = inner;
  return true;
}

bool IsPlainPhrase(std::u16string_view text, PlainPhrase& phrase) {
  phrase = PlainPhrase();
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A backslash at the very end has nothing to escape and is kept as text.
    if (c != u'\\' || i + 1 == text.size()) {
      phrase.text += c;
      continue;
    }
    const char16_t next = text[++i];
    // On this return the phrase holds only what came before the escape, so callers must not use it
    // after false.
    if (kPatternEscapes.find(next) != std::u16string_view::npos) return false;
    if (next == u'<') {
      phrase.beginWord = true;
    } else if (next == u'>') {
      phrase.endWord = true;
    } else {
      phrase.text += c;
      phrase.text += next;
    }
  }
  return true;
}

void AppendRegexLiteral(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (kPhraseSpecials.find(c) != std::u16string_view::npos) out += u'\\';
    out += c;
  }
}

std::u16string CompilePhrase(std::u16string_view phrase, bool wholeWord, bool looseSpacing) {
  std::u16string out;
  if (wholeWord) out += u"\\b";
  for (size_t i = 0; i < phrase.size(); ++i) {
    const char16_t c = phrase[i];
    if (iswspace(c)) {
      out += looseSpacing ? u"\\s*" : u"\\s";
      continue;
    }
    // A gap goes in only between two characters that are not white space, since a space has
    // already written its own. Loosely, "ab 1" becomes a(\s*-\s*)?b\s*1.
    if (looseSpacing && i > 0 && !iswspace(phrase[i - 1]))
      out += iswalpha(phrase[i - 1]) && iswalpha(c) ? u"(\\s*-\\s*)?" : u"\\s*";
    AppendRegexLiteral(out, std::u16string_view(&phrase[i], 1));
  }
  if (wholeWord) out += u"\\b";
  return out;
}

std::vector<std::u16string> SplitAnyOf(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string current;
  bool quoted = false;
  auto finish = [&] {
    if (!current.empty()) words.push_back(current);
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\' && i + 1 < text.size() && text[i + 1] == u'"') {
      current += u'"';
      ++i;
    } else if (c == u'"') {
      if (quoted) {
        finish();
      } else {
        current.clear();  // a quote discards what was collected since the last separator
      }
      quoted = !quoted;
    } else if (c == u' ' && !quoted) {
      finish();
    } else {
      current += c;
    }
  }
  // Ends the last word, and also a quoted phrase whose closing quote is absent.
  finish();
  return words;
}

std::vector<std::u16string> SplitRegexAlternatives(std::u16string_view text) {
  std::u16string lower(text);
  // Lowering character by character keeps the length, so positions found in the copy also fit the
  // text, and the pieces keep their case: "A[:OR:]b" gives "A" and "b".
  for (char16_t& c : lower) c = towlower(c);
  constexpr std::u16string_view kSeparator = u"[:or:]";
  std::vector<std::u16string> pieces;
  for (size_t start = 0;;) {
    const size_t end = lower.find(kSeparator, start);
    const std::u16string_view piece = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (piece.empty()) break;
    pieces.emplace_back(piece);
    if (end == std::u16string::npos) break;
    start = end + kSeparator.size();
  }
  return pieces;
}

}  // namespace OXU
