/*
 * Turns one line of script text into a lower-case command and typed values, and carries values to
 * and from COM. ParseScriptLine splits and classifies the words, ToVariant makes a call argument
 * from a value, and FormatValue prints a VARIANT that comes back. Printed texts use escapes that
 * the parser reads, so the two sides must change together.
 */
#include "hosts/host/ScriptLine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/utf16_path.h"

namespace host {

// `5` goes out as a LONG but `5.0` as a double, because `integral` is set from the spelling and
// not just the amount.
com::Variant Value::ToVariant() const {
  switch (kind) {
    case Kind::Number: return integral ? com::Variant(static_cast<LONG>(number)) : com::Variant(number);
    case Kind::Text: return com::Variant(std::u16string_view(text));
    case Kind::Boolean: return com::Variant::Bool(boolean);
    case Kind::Null: {
      com::Variant v;
      v.vt = VT_NULL;
      return v;
    }
    case Kind::Out: return com::Variant();
    case Kind::Word: return com::Variant(std::u16string_view(kernel::FromUtf8(word)));
  }
  return com::Variant();
}

// Clears `parsed` first and fills it only at the end, so a failed parse leaves it empty. `error`
// is written only on failure.
bool ParseScriptLine(const std::string& line, ScriptLine& parsed, std::string& error) {
  parsed = ScriptLine{};
  size_t i = 0;
  std::vector<Value> words;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    // `#` opens a comment only before the first word; in `put Color #FF0000` it belongs to a
    // value.
    if (c == '#' && words.empty()) break;
    Value value;
    if (c == '"') {
      std::string raw;
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        char d = line[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        if (d == '\\' && i + 1 < line.size()) {
          d = line[++i];
          // Only n and t are translated; a backslash before another character yields that
          // character, which covers \" and \\.
          d = d == 'n' ? '\n' : d == 't' ? '\t' : d;
        }
        raw.push_back(d);
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
      value.kind = Value::Kind::Text;
      value.word = raw;
      value.text = kernel::FromUtf8(raw);
    } else {
      // A quoted part inside a word (PARAM="some text") keeps its spaces and quotes.
      bool quoted = false;
      while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n'))) {
        // Keeps the backslash and lets the push below add the character after it, so \" does not
        // end the quoted part. The escapes stay undecoded because ScriptRunner::Reply parses the
        // part after '=' once more.
        if (line[i] == '\\' && quoted && i + 1 < line.size()) value.word.push_back(line[i++]);
        else if (line[i] == '"') quoted = !quoted;
        value.word.push_back(line[i++]);
      }
      char* end = nullptr;
      // A number must use up the whole word and start with a digit, minus or point. So `12px`
      // stays a word, and so do `inf` and `nan`, which strtod would accept.
      const double number = std::strtod(value.word.c_str(), &end);
      if (value.word == "true" || value.word == "false") {
        value.kind = Value::Kind::Boolean;
        value.boolean = value.word == "true";
      } else if (value.word == "null") {
        value.kind = Value::Kind::Null;
      } else if (value.word == "?") {
        value.kind = Value::Kind::Out;
      } else if (*end == '\0' && (std::isdigit(static_cast<unsigned char>(value.word[0])) || value.word[0] == '-' ||
                                   value.word[0] == '.')) {
        value.kind = Value::Kind::Number;
        value.number = number;
        // 2147483647 is integral; 2147483648 and `1e3` are not and travel as doubles.
        value.integral = value.word.find_first_of(".eE") == std::string::npos && number >= -2147483648.0 &&
                         number <= 2147483647.0;
      }
    }
    words.push_back(std::move(value));
  }
  if (words.empty()) return true;
  for (char c : words[0].word) parsed.command.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  parsed.values.assign(words.begin() + 1, words.end());
  return true;
}

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

std::string FormatValue(const VARIANT& value) {
  VARIANT plain;
  VariantInit(&plain);
  // Follows a by-reference VARIANT to its target and makes an owned copy, which VariantClear frees
  // at the end.
  if (FAILED(VariantCopyInd(&plain, &value))) return "<unprintable>";
  std::string text;
  switch (plain.vt) {
    case VT_EMPTY:
    case VT_NULL: text = "null"; break;
    case VT_BOOL:
      // A boolean that is neither -1 nor 0 prints as its number, so a stored 1 shows as 1 and not
      // as true.
      text = plain.boolVal == VARIANT_TRUE ? "true" : plain.boolVal == 0 ? "false" : std::to_string(plain.boolVal);
      break;
    case VT_BSTR: {
      text = "\"";
      for (const char c : kernel::ToUtf8(com::BstrView(plain.bstrVal))) {
        if (c == '"' || c == '\\') text += '\\';
        if (c == '\n') text += "\\n";
        else if (c == '\t') text += "\\t";
        else text += c;
      }
      text += "\"";
      break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: text = plain.punkVal ? "<object>" : "null"; break;
    case VT_ERROR: {
      char buffer[24];
      std::snprintf(buffer, sizeof buffer, "<error %08X>", static_cast<unsigned>(plain.scode));
      text = buffer;
      break;
    }
    default: {
      com::Variant converted;
      text = SUCCEEDED(VariantChangeType(&converted, &plain, 0, VT_BSTR)) ? kernel::ToUtf8(com::BstrView(converted.bstrVal))
                                                                          : "<unprintable>";
    }
  }
  VariantClear(&plain);
  return text;
}

}  // namespace host
