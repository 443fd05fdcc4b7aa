/*
 * Splits a typed name into its parts, turns the parts into named regular expression fragments and
 * judges whether a hit can be the name. SplitPersonName keeps full stops and CleanPersonName
 * removes them from first, middle and last name, so it belongs between splitting and
 * PersonNameSubExpressions when the stops should not be searched for. Prefixes and suffixes lose
 * theirs while their alternation is built.
 */
#include "markup/tools/PersonName.h"

#include <algorithm>

#include "markup/tools/PhraseCompiler.h"
#include "markup/tools/SearchText.h"

namespace OXU {

namespace {

std::u16string Trim(std::u16string_view text) { return std::u16string(Trimmed(text)); }

std::u16string Unquoted(std::u16string_view text) {
  std::u16string trimmed = Trim(text);
  // The inside is trimmed again, and a lone quote mark is kept because it is too short to be a
  // pair.
  if (trimmed.size() >= 2 && trimmed.front() == u'"' && trimmed.back() == u'"') trimmed = Trim(trimmed.substr(1, trimmed.size() - 2));
  return trimmed;
}

// Splits at the separator outside double quotes.
std::vector<std::u16string> SplitOutsideQuotes(std::u16string_view text, char16_t separator) {
  // Starts with one part, so even an empty text yields a first field. The quotes stay in the
  // parts, and after an unclosed one nothing more is split.
  std::vector<std::u16string> parts(1);
  bool quoted = false;
  for (char16_t c : text) {
    if (c == u'"') quoted = !quoted;
    if (c == separator && !quoted) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

std::vector<std::u16string> Words(std::u16string_view field) {
  std::vector<std::u16string> words;
  for (const std::u16string& word : SplitOutsideQuotes(field, u' ')) {
    std::u16string cleaned = Unquoted(word);
    // Runs of spaces produce empty parts, which are dropped here.
    if (!cleaned.empty()) words.push_back(std::move(cleaned));
  }
  return words;
}

std::u16string WithoutFullStop(std::u16string_view text) {
  std::u16string trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.back() == u'.') trimmed.pop_back();
  return trimmed;
}

std::u16string Escaped(std::u16string_view text) {
  std::u16string out;
  AppendRegexLiteral(out, text);
  return out;
}

// The parts longest first (the first of equal ones first), each escaped, joined by "|".
std::u16string Alternation(std::vector<std::u16string> parts) {
  // A regular expression that tries branches in order would settle for Mr before reaching Mrs, so
  // the longer part goes first. Lengths are compared before the full stop is removed.
  std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  std::u16string out;
  for (const std::u16string& part : parts) {
    const std::u16string cleaned = WithoutFullStop(part);
    // A part that was only a full stop would otherwise add an empty branch, which matches nothing
    // at all anywhere.
    if (cleaned.empty()) continue;
    if (!out.empty()) out += u'|';
    out += Escaped(cleaned);
  }
  return out;
}

}  // namespace

PersonName SplitPersonName(std::u16string_view text) {
  std::vector<std::u16string> fields = SplitOutsideQuotes(text, u',');
  PersonName name;
  std::u16string nameField;
  if (fields.size() == 1) {
    nameField = fields[0];
  } else {
    // Once there is a comma, the first field holds prefixes: "Dr., Ann B. Lee, Jr." gives the
    // prefix Dr., the three names and the suffix Jr.
    name.prefixes = Words(fields[0]);
    nameField = fields[1];
    if (fields.size() >= 3) name.suffixes = Words(fields[2]);
  }
  // Quotes around the whole field are removed before it is split, while quotes around one word
  // keep its spaces: "Mary Ann" Lee has the first name Mary Ann.
  const std::vector<std::u16string> words = Words(Unquoted(nameField));
  if (!words.empty()) name.first = words[0];
  if (words.size() == 2) name.last = words[1];
  // Two words are first and last name; from three on, the second is the middle name and the third
  // the last.
  if (words.size() >= 3) {
    name.middle = words[1];
    name.last = words[2];
  }
  return name;
}

PersonName CleanPersonName(const PersonName& name) {
  PersonName cleaned = name;
  cleaned.first = WithoutFullStop(name.first);
  cleaned.middle = WithoutFullStop(name.middle);
  cleaned.last = WithoutFullStop(name.last);
  return cleaned;
}

SubExpressionMap PersonNameSubExpressions(const PersonName& name) {
  // An empty part gives an empty initial.
  auto initial = [](const std::u16string& part) { return Escaped(part.substr(0, part.empty() ? 0 : 1)); };
  SubExpressionMap map;
  map.entries = {{u"firstname", Escaped(name.first)},   {u"firstinitial", initial(name.first)},
                 {u"middlename", Escaped(name.middle)}, {u"middleinitial", initial(name.middle)},
                 {u"lastname", Escaped(name.last)},     {u"lastinitial", initial(name.last)},
                 {u"prefix", Alternation(name.prefixes)}, {u"suffix", Alternation(name.suffixes)}};
  return map;
}

bool HitLooksLikeName(std::u16string_view hit, const PersonName& name) {
  const std::u16string text = Trim(hit);
  int letters = 0;
  bool allUpper = true;
  for (char16_t c : text) {
    if (!iswalpha(c)) continue;
    ++letters;
    if (!iswupper(c)) allUpper = false;
  }
  // Four letters are enough in any case. Shorter hits pass when they hold no lower-case letter,
  // which includes hits without letters.
  if (letters >= 4 || allUpper) return true;
  // A short mixed-case hit must equal a whole part: for the first name Ann, "ann" passes and "An"
  // does not.
  return EqualsIgnoringCase(text, name.first) || EqualsIgnoringCase(text, name.middle) || EqualsIgnoringCase(text, name.last);
}

}  // namespace OXU
