#include "platform/res/rc/ScriptWords.h"

#include <cstdlib>

#include "platform/kernel/utf16_path.h"

namespace rc {

bool Unescape(const std::string& text, std::u16string& out, std::string& error) {
  std::string plain;
  out.clear();
  // Plain bytes are converted in runs, since one UTF-8 character may span several bytes.
  auto flush = [&]() {
    out += kernel::FromUtf8(plain);
    plain.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain.push_back(text[i]);
      continue;
    }
    if (++i >= text.size()) {
      error = "a backslash ends the text";
      return false;
    }
    switch (text[i]) {
      case 'n': plain.push_back('\n'); break;
      case 'r': plain.push_back('\r'); break;
      case 't': plain.push_back('\t'); break;
      case '\\': plain.push_back('\\'); break;
      case '"': plain.push_back('"'); break;
      case 'u': {
        long code = 0;
        if (i + 4 >= text.size() || !ParseNumber("0x" + text.substr(i + 1, 4), 0, 0xFFFF, code)) {
          error = "\\u takes four hexadecimal digits";
          return false;
        }
        // The run before the escape has to reach out first, or the order of the characters would
        // change.
        flush();
        // One UTF-16 unit per escape; a character above U+FFFF takes two of them.
        out.push_back(static_cast<char16_t>(code));
        i += 4;
        break;
      }
      default:
        error = std::string("unknown escape \\") + text[i];
        return false;
    }
  }
  flush();
  return true;
}

bool SplitWords(const std::string& line, std::vector<Word>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Word word;
    // A quote opens a text only at the start of a word; within a bare word, as in a"b, it is an
    // ordinary character.
    if (line[i] == '"') {
      std::string raw;
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          raw.push_back(line[i++]);
          raw.push_back(line[i]);
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        raw.push_back(line[i]);
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
      word.quoted = true;
      word.bare = raw;
      if (!Unescape(raw, word.text, error)) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.bare.push_back(line[i++]);
      word.text = kernel::FromUtf8(word.bare);
    }
    // Templates and menus end their texts and names with a NUL: one inside would cut the
    // text and misplace everything after it.
    if (word.text.find(u'\0') != std::u16string::npos) {
      error = "a word or text holds a NUL character";
      return false;
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool ScriptLines::Next(std::vector<Word>& words) {
  while (at_ < text_.size()) {
    size_t end = text_.find('\n', at_);
    if (end == std::string::npos) end = text_.size();
    const std::string line = text_.substr(at_, end - at_);
    // For a last line without a newline this lands one past the size, which ends the loop on the
    // next call.
    at_ = end + 1;
    ++number_;
    std::string reason;
    if (!SplitWords(line, words, reason)) return Fail(reason);
    // A quoted first word is a text even when it begins with '#'. An unquoted word has at least
    // one character, so bare[0] exists.
    if (!words.empty() && (words[0].quoted || words[0].bare[0] != '#')) return true;
  }
  return false;
}

bool ScriptLines::Fail(const std::string& reason) {
  error_ = "line " + std::to_string(number_) + ": " + reason;
  return false;
}

// value is left untouched on failure. Without 0x the base is 10, so 010 is ten; a bare "0x" stops
// at the x and is refused. A number too big for strtoll is clamped to its limit and then falls
// outside the ranges used here.
bool ParseNumber(const std::string& word, long low, long high, long& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const long long parsed = std::strtoll(word.c_str(), &end, hex ? 16 : 10);
  if (*end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<long>(parsed);
  return true;
}

}  // namespace rc
