/*
 * Turns the text of an oxt source into pages and step lists, one line at a time. ParseSource cuts
 * the lines and gives each its own Tokens, so neither a block nor a quoted text can run over a
 * line end. A section word moves the pointer through which later steps are added; another line
 * becomes a step there, its record read by ParseRecord and then the recursive ParseFields. A
 * reason found below ParseSource travels up without a place, and ParseSource puts the line number
 * in front and stops.
 */
#include "hosts/testloader/OxtSource.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace oxt {

namespace {

constexpr std::string_view kSignature = "oxt 1";

// Splits a line into tokens: quoted texts (kept with their quotes), brackets and words.
class Tokens {
 public:
  // Keeps only a view, so the characters of the line must outlive this object.
  explicit Tokens(std::string_view line) : line_(line) {}

  // False at the end of the line or of a comment.
  bool Next(std::string& token, std::string& error) {
    while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
    // Leaves `error` untouched, so a caller tells a plain end from an unclosed text by whether its
    // error string is still empty. A '#' counts as a comment only where a token would start: a#b
    // is one word.
    if (at_ >= line_.size() || line_[at_] == '#') return false;
    const size_t start = at_;
    if (line_[at_] == '[' || line_[at_] == ']') {
      token.assign(1, line_[at_++]);
      return true;
    }
    if (line_[at_] == '"') {
      for (++at_; at_ < line_.size() && line_[at_] != '"'; ++at_) {
        // Steps over the escaped character, so that \" does not close the text.
        if (line_[at_] == '\\') ++at_;
      }
      if (at_ >= line_.size()) {
        error = "a text without its closing quote";
        return false;
      }
      // The increment moves past the closing quote before the length is taken, so the token holds
      // both quotes. They later tell the text "null" from the bare word null.
      token.assign(line_.substr(start, ++at_ - start));
      return true;
    }
    while (at_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[at_])) && line_[at_] != '[' &&
           line_[at_] != ']' && line_[at_] != '"')
      ++at_;
    token.assign(line_.substr(start, at_ - start));
    return true;
  }

  // Looks at the next token without taking it.
  bool Peek(std::string& token) {
    const size_t saved = at_;
    std::string ignored;
    // The reason for a failure is dropped here. Since the position is put back, the next call of
    // Next meets the same unclosed text and reports it.
    const bool found = Next(token, ignored);
    at_ = saved;
    return found;
  }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

// Points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
// 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
void AppendCodePoint(std::u16string& out, uint32_t point) {
  if (point >= 0x10000) {
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(point));
  }
}

// A quoted UTF-8 text with its escapes, as UTF-16.
bool Unquote(const std::string& token, std::u16string& out, std::string& error) {
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
    error = "a quoted text was expected";
    return false;
  }
  const std::string_view body(token.data() + 1, token.size() - 2);
  out.clear();
  for (size_t i = 0; i < body.size();) {
    const auto c = static_cast<unsigned char>(body[i]);
    if (c == '\\' && i + 1 < body.size()) {
      const char e = body[i + 1];
      i += 2;
      switch (e) {
        case 'n': out.push_back(u'\n'); break;
        case 'r': out.push_back(u'\r'); break;
        case 't': out.push_back(u'\t'); break;
        case 'u': {
          if (i + 4 > body.size()) {
            error = "\\u needs four hexadecimal digits";
            return false;
          }
          char* end = nullptr;
          const std::string digits(body.substr(i, 4));
          const unsigned long point = std::strtoul(digits.c_str(), &end, 16);
          if (end != digits.c_str() + 4) {
            error = "\\u needs four hexadecimal digits";
            return false;
          }
          // One escape gives exactly one UTF-16 unit, so a character above 0xFFFF takes two
          // escapes, its high and its low surrogate.
          out.push_back(static_cast<char16_t>(point));
          i += 4;
          break;
        }
        default: out.push_back(static_cast<char16_t>(static_cast<unsigned char>(e))); break;
      }
      continue;
    }
    // UTF-8: the length from the lead byte; a malformed sequence is refused.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > body.size()) {
      error = "the text is not UTF-8";
      return false;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. The bytes E2 82 AC start as 2, grow to 0x82 and end as 0x20AC.
    uint32_t point = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(body[i + k]);
      if ((next & 0xC0) != 0x80) {
        error = "the text is not UTF-8";
        return false;
      }
      point = (point << 6) | (next & 0x3F);
    }
    AppendCodePoint(out, point);
    i += length;
  }
  return true;
}

// Takes the token only if all of it is a number. Hexadecimal is read as an integer after its sign
// is set aside, so -0x10 gives -16; everything else goes through strtod.
bool ParseNumber(const std::string& token, double& value) {
  if (token.empty()) return false;
  const char* text = token.c_str();
  char* end = nullptr;
  errno = 0;
  const bool negative = text[0] == '-';
  const char* digits = negative ? text + 1 : text;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    const unsigned long long magnitude = std::strtoull(digits + 2, &end, 16);
    if (end == digits + 2 || *end != '\0' || errno != 0) return false;
    value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
    return true;
  }
  value = std::strtod(text, &end);
  // strtod also accepts words such as inf and nan, which the finite check turns away.
  return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool ScalarKind(const std::string& word, FieldKind& kind) {
  static const std::pair<const char*, FieldKind> kinds[] = {{"u8", FieldKind::U8},   {"u16", FieldKind::U16},
                                                           {"i32", FieldKind::I32}, {"u32", FieldKind::U32},
                                                           {"f32", FieldKind::F32}, {"f64", FieldKind::F64}};
  for (const auto& [name, value] : kinds) {
    if (word == name) {
      kind = value;
      return true;
    }
  }
  return false;
}

bool IsIntegerKind(FieldKind kind) {
  return kind == FieldKind::U8 || kind == FieldKind::U16 || kind == FieldKind::I32 || kind == FieldKind::U32;
}

// Appends to `bytes`, two digits each: 0a1b gives 0x0A and 0x1B. An empty text is accepted and
// adds nothing.
bool ParseHexBytes(const std::u16string& digits, std::vector<uint8_t>& bytes, std::string& error) {
  if (digits.size() % 2 != 0) {
    error = "hex needs pairs of digits";
    return false;
  }
  auto value = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int high = value(digits[i]);
    const int low = value(digits[i + 1]);
    if (high < 0 || low < 0) {
      error = "hex holds a character that is no hexadecimal digit";
      return false;
    }
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return true;
}

// Reads fields up to the end of the line at depth 0, or up to the matching ']' in a block. `error`
// must be empty on entry, because the check after the loop takes any content for a failure of
// Next.
bool ParseFields(Tokens& tokens, std::vector<Field>& fields, int depth, std::string& error) {
  std::string token;
  while (tokens.Next(token, error)) {
    if (token == "]") {
      if (depth == 0) {
        error = "a ']' without its '['";
        return false;
      }
      return true;
    }
    Field field;
    FieldKind scalar;
    if (ScalarKind(token, scalar)) {
      std::string value;
      int count = 0;
      // One kind word covers all the numbers after it, each becoming a field of its own: "u8 1 2
      // f32 0.5" makes three fields. Peeking leaves the word that ends the run for the outer loop.
      while (tokens.Peek(value) && value != "[" && value != "]" && value[0] != '"') {
        Field number;
        number.kind = scalar;
        // Only the name is stored, as its value is not known while parsing. With f32 or f64 a
        // $name falls through to ParseNumber and ends the run.
        if (value[0] == '$' && IsIntegerKind(scalar) && value.size() > 1) {
          number.variable = value.substr(1);
        } else if (!ParseNumber(value, number.number)) {
          break;
        }
        tokens.Next(value, error);
        fields.push_back(std::move(number));
        ++count;
      }
      if (count == 0) {
        error = "'" + token + "' needs at least one number";
        return false;
      }
      // The numbers were already added one by one, so the shared push at the end of the loop must
      // be skipped.
      continue;
    }
    if (token == "text" || token == "chars" || token == "hex") {
      std::string quoted;
      if (!tokens.Next(quoted, error)) {
        // An unclosed quote has already left its own reason, which is kept; only a line that
        // simply ended gets this one.
        if (error.empty()) error = "'" + token + "' needs a text";
        return false;
      }
      if (token == "text" && quoted == "null") {
        field.kind = FieldKind::NullText;
      } else {
        std::u16string text;
        if (!Unquote(quoted, text, error)) return false;
        if (token == "hex") {
          field.kind = FieldKind::Bytes;
          if (!ParseHexBytes(text, field.bytes, error)) return false;
        } else {
          field.kind = token == "text" ? FieldKind::Text : FieldKind::Chars;
          field.text = std::move(text);
        }
      }
    } else if (token == "buf") {
      std::string size;
      double capacity = 0;
      // The range and whole-number checks come before the cast to uint32_t, so 2.5 is refused
      // rather than cut to 2. Hexadecimal sizes work too: 0x100 is 256.
      if (!tokens.Next(size, error) || !ParseNumber(size, capacity) || capacity < 1 ||
          capacity > kMaxBufferCharacters || capacity != std::floor(capacity)) {
        error = "'buf' needs a size from 1 to " + std::to_string(kMaxBufferCharacters);
        return false;
      }
      field.kind = FieldKind::Buffer;
      field.capacity = static_cast<uint32_t>(capacity);
    } else if (token == "null") {
      field.kind = FieldKind::Null;
    } else if (token == "[") {
      // The record itself is depth 0, so eight nested blocks pass and a ninth is refused, which
      // also bounds the recursion.
      if (depth + 1 > kMaxBlockDepth) {
        error = "blocks nest too deep";
        return false;
      }
      field.kind = FieldKind::Block;
      // The inner call consumes the closing ']', and this loop goes on with the token behind it.
      if (!ParseFields(tokens, field.block, depth + 1, error)) return false;
    } else {
      error = "'" + token + "' is no field";
      return false;
    }
    fields.push_back(std::move(field));
  }
  if (!error.empty()) return false;
  if (depth > 0) {
    error = "a '[' without its ']'";
    return false;
  }
  return true;
}

// Takes `first` by value because the prefixes are peeled off it. For "?=parent 0x800F", the '?'
// sets query, "parent" goes into keep, and the next token becomes the code 32783. The '?' has to
// come before the '='.
bool ParseRecord(Tokens& tokens, std::string first, int line, Record& record, std::string& error) {
  record.line = line;
  if (!first.empty() && first[0] == '?') {
    record.query = true;
    first.erase(0, 1);
    if (first.empty() && !tokens.Next(first, error)) {
      error = "'?' needs a record";
      return false;
    }
  }
  if (!first.empty() && first[0] == '=') {
    record.keep = first.substr(1);
    if (record.keep.empty() || !tokens.Next(first, error)) {
      error = "'=' needs a name and a record";
      return false;
    }
  }
  double code = 0;
  // The limits are tested on the double, before the cast. 0x80000000 is 2147483648 here, one above
  // the largest int32_t, and is refused rather than wrapped to a negative code.
  if (!ParseNumber(first, code) || code != std::floor(code) || code < std::numeric_limits<int32_t>::min() ||
      code > std::numeric_limits<int32_t>::max()) {
    error = "'" + first + "' is no insert code";
    return false;
  }
  record.codeText = first;
  record.code = static_cast<int32_t>(code);
  return ParseFields(tokens, record.fields, 0, error);
}

}  // namespace

bool ParseSource(std::string_view text, Source& source, std::string& error) {
  // Clears what an earlier parse left. After a failure the source may hold the lines read so far,
  // so use it only when true is returned.
  source = Source();
  if (text.size() > kMaxSourceBytes) {
    error = "the source is too large";
    return false;
  }
  std::vector<Step>* steps = nullptr;
  int line = 0;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(at, end - at);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    at = end + 1;
    ++line;
    auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(line) + ": " + reason;
      return false;
    };
    if (line == 1) {
      if (content != kSignature) return fail("an oxt source begins with \"oxt 1\"");
      continue;
    }
    Tokens tokens(content);
    std::string word;
    std::string reason;
    // Blank and comment lines end here without a reason. They are still counted, so reported
    // numbers match the file.
    if (!tokens.Next(word, reason)) {
      if (!reason.empty()) return fail(reason);
      continue;
    }
    if (word == "page") {
      Page page;
      std::string name;
      if (tokens.Next(name, reason)) {
        if (!Unquote(name, page.name, reason)) return fail(reason);
        page.named = true;
      }
      if (!reason.empty()) return fail(reason);
      source.pages.push_back(std::move(page));
      // Must be taken again after each push: growing the vector may move the pages and leave the
      // old pointer dangling.
      steps = &source.pages.back().steps;
      continue;
    }
    if (word == "bookmarks" || word == "opening") {
      steps = word == "bookmarks" ? &source.bookmarks : &source.opening;
      continue;
    }
    if (!steps) {
      // Records before any page line make an unnamed first page.
      source.pages.emplace_back();
      steps = &source.pages.back().steps;
    }
    Step step;
    if (word == "fail" || word == "throw") {
      step.kind = word == "fail" ? Step::kFail : Step::kThrow;
    } else if (!ParseRecord(tokens, word, line, step.record, reason)) {
      return fail(reason);
    }
    steps->push_back(std::move(step));
  }
  // Records for bookmarks or opening make no page, so a source holding nothing else is refused.
  if (line == 0 || source.pages.empty()) {
    if (line <= 1) error = "line 1: an oxt source begins with \"oxt 1\"";
    if (error.empty()) error = "the source has no page";
    return false;
  }
  return true;
}

}  // namespace oxt
