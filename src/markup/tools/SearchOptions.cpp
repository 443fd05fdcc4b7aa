/*
 * Cuts a search text into its form, options block and text, and turns the options block into the
 * fields of SearchOptions. SplitQuery works on views alone, so the query's characters must outlive
 * the parts it returns. ParseSearchOptions runs OptionReader over the block, where the option
 * methods share one cursor that only moves forward, and afterwards fills the expression colours
 * the block left open. That second pass has to follow the whole reading, since a plain C option
 * may stand behind an indexed one.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/WarningList.h"
#include "generator/CDisplayListApp.h"
#include "markup/tools/SearchQuery.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

struct Prefix {
  std::u16string_view text;
  SearchForm form;
};

// Tested in this order.
constexpr std::array<Prefix, 6> kPrefixes{{{u"phrase:", SearchForm::kPhrase},
                                          {u"anyof:", SearchForm::kAnyOf},
                                          {u"macro:", SearchForm::kMacro},
                                          {u"oxu:", SearchForm::kPattern},
                                          {u"regex:", SearchForm::kRegex},
                                          {u"name:", SearchForm::kName}}};

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (towlower(text[i]) != towlower(prefix[i])) return false;
  return true;
}

// The ends of a colour token: ']' closes the index, '|' parts the components and ')' closes the
// colour.
bool IsStop(char16_t c) { return c == u']' || c == u'|' || c == u')'; }

// Reads the options block left to right.
class OptionReader {
 public:
  OptionReader(std::u16string_view block, SearchOptions& options) : block_(block), options_(options) {}

  void Read() {
    while (at_ < block_.size()) {
      // The letter is taken before its option runs, so each turn moves on by at least one
      // character and the loop ends on any input. An on/off option given twice keeps the later
      // value.
      const char16_t c = block_[at_++];
      if (iswspace(c)) continue;
      switch (towupper(c)) {
        case u'W': options_.wholeWord = Sign(); break;
        case u'I': options_.matchCase = !Sign(); break;
        case u'B': options_.spanPieces = Sign(); break;
        case u'P': options_.fromCurrent = Sign(); break;
        case u'F': options_.forward = Sign(); break;
        // Takes the sign and changes nothing; left in place, the + or - would count as an unknown
        // option and add a warning.
        case u'A': Sign(); break;
        case u'S': SubExpression(); break;
        case u'C': Colour(); break;
        case u'M': Macro(); break;
        default: GetWarningList().AddWarning(29, DLString(u"Invalid Parameter"));
      }
    }
  }

 private:
  // An optional + or -: true unless it is "-". Any other character stays for the next option.
  bool Sign() {
    if (at_ < block_.size() && (block_[at_] == u'+' || block_[at_] == u'-')) return block_[at_++] == u'+';
    return true;
  }

  void SubExpression() {
    // Without a digit the earlier value stays and nothing is consumed.
    if (at_ >= block_.size() || !iswdigit(block_[at_])) return;
    int64_t value = 0;
    // Clamped after each digit, so a long run of digits ends at INT32_MAX and the 64-bit product
    // cannot overflow.
    for (; at_ < block_.size() && iswdigit(block_[at_]); ++at_)
      value = std::min<int64_t>(value * 10 + (block_[at_] - u'0'), INT32_MAX);
    options_.subExpression = static_cast<int>(value);
  }

  // A token of a colour: decimal, or hexadecimal after 0x; empty is 0. Leading white space is
  // skipped; a stop character that ends the token is consumed.
  int64_t Token() {
    while (at_ < block_.size() && iswspace(block_[at_])) ++at_;
    const size_t start = at_;
    while (at_ < block_.size() && !iswspace(block_[at_]) && !IsStop(block_[at_])) ++at_;
    const std::u16string_view token = block_.substr(start, at_ - start);
    // Only one stop character goes with the token. For "(255|128|0)" the three calls made by
    // Colour read 255, 128 and 0 and leave the cursor behind the ')'.
    if (at_ < block_.size() && IsStop(block_[at_])) ++at_;
    const bool hex = token.size() >= 2 && token[0] == u'0' && (token[1] == u'x' || token[1] == u'X');
    int64_t value = 0;
    for (size_t i = hex ? 2 : 0; i < token.size(); ++i) {
      int digit = -1;
      const char16_t d = token[i];
      if (d >= u'0' && d <= u'9') digit = d - u'0';
      else if (hex && d >= u'a' && d <= u'f') digit = d - u'a' + 10;
      else if (hex && d >= u'A' && d <= u'F') digit = d - u'A' + 10;
      if (digit < 0) break;  // the number ends at the first character that is no digit
      value = std::min<int64_t>(value * (hex ? 16 : 10) + digit, INT32_MAX);
    }
    return value;
  }

  void Colour() {
    // -1 stands for a C without brackets. Token never yields a negative number, as '-' is no
    // digit, so the two cases cannot mix.
    int64_t index = -1;
    if (at_ < block_.size() && block_[at_] == u'[') {
      ++at_;
      index = Token();
    }
    if (at_ < block_.size() && block_[at_] == u'(') ++at_;
    const uint8_t red = static_cast<uint8_t>(Token());
    const uint8_t green = static_cast<uint8_t>(Token());
    const uint8_t blue = static_cast<uint8_t>(Token());
    const DLColor colour{red, green, blue};
    if (index < 0) {
      options_.colour = colour;
      options_.colourSet = true;
      return;
    }
    // An index beyond any query's expressions would only grow the list.
    if (index > kMaxColourIndex) return;
    SearchColours& list = options_.colours;
    const size_t size = static_cast<size_t>(index) + 1;
    // Entries below a new index are placeholders marked as not set: C[2] on an empty list makes
    // three entries, with 0 and 1 left for ParseSearchOptions to fill. The two vectors must keep
    // the same length.
    if (list.colours.size() < size) {
      list.colours.resize(size, options_.colour);
      list.explicitlySet.resize(size, false);
    }
    list.colours[static_cast<size_t>(index)] = colour;
    list.explicitlySet[static_cast<size_t>(index)] = true;
  }

  // (name=value): nothing is trimmed.
  void Macro() {
    if (at_ >= block_.size() || block_[at_] != u'(') return;
    ++at_;
    // A missing '=' or ')' counts as standing at the end of the block: "(x=1)" gives name x and
    // value 1, "(x" gives name x and an empty value.
    const size_t equals = std::min(block_.find(u'=', at_), block_.size());
    SubExpressionEntry entry;
    entry.name = block_.substr(at_, equals - at_);
    at_ = std::min(equals + 1, block_.size());
    const size_t close = std::min(block_.find(u')', at_), block_.size());
    entry.value = block_.substr(at_, close - at_);
    at_ = std::min(close + 1, block_.size());
    options_.subExpressions.entries.push_back(std::move(entry));
  }

  std::u16string_view block_;
  SearchOptions& options_;
  size_t at_ = 0;
};

}  // namespace

QueryParts SplitQuery(std::u16string_view query) {
  QueryParts parts;
  for (const Prefix& prefix : kPrefixes) {
    if (!StartsWithNoCase(query, prefix.text)) continue;
    parts.form = prefix.form;
    const std::u16string_view rest = query.substr(prefix.text.size());
    // The first colon behind the prefix ends the options and later ones belong to the text:
    // "regex:I-:a:b" has options I- and text a:b, and "regex::a:b" has an empty block.
    const size_t colon = rest.find(u':');
    if (colon != std::u16string_view::npos) {
      parts.hasOptions = true;
      parts.options = rest.substr(0, colon);
      parts.text = rest.substr(colon + 1);
    }
    return parts;
  }
  parts.text = query;
  return parts;
}

DLColor SearchPalette::GetPaletteColor(int index) const {
  return app_ != nullptr ? app_->GetPaletteColor(index) : DLColor();
}

DLColor SearchPalette::NextPaletteColor() {
  if (app_ != nullptr) return app_->NextPaletteColor(cursor_);
  return DLColor();
}

DLColor SearchPalette::GetHighlightColor() const { return app_ != nullptr ? app_->GetColorA() : DLColor(); }

void ParseSearchOptions(std::u16string_view block, SearchOptions& options, SearchPalette& palette) {
  OptionReader(block, options).Read();
  SearchColours& list = options.colours;
  for (size_t i = 0; i < list.colours.size(); ++i) {
    if (list.explicitlySet[i]) continue;
    // After C[2](255|0|0)C(0|0|255) entry 2 stays red and entries 0 and 1 turn blue; without the
    // second C each of them asks the palette once.
    list.colours[i] = options.colourSet ? options.colour : palette.NextPaletteColor();
  }
}

}  // namespace OXU
