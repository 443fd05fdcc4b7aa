// One line of an oxu-host script: a command word and its values. Values are numbers, "text"
// (with \" \\ \n \t), true, false, null, ? (an out parameter) or bare words (names, options).
#pragma once

#include <string>
#include <vector>

#include "platform/com/Variant.h"

namespace host {

struct Value {
  enum class Kind { Word, Number, Text, Boolean, Null, Out } kind = Kind::Word;
  std::string word;       // as written
  std::u16string text;    // Text: the decoded text
  double number = 0;
  bool integral = false;
  bool boolean = false;

  // The value as a VARIANT for a call (Word as a text, Out as VT_EMPTY).
  com::Variant ToVariant() const;
};

struct ScriptLine {
  std::string command;  // lower case
  std::vector<Value> values;
};

// False with `error` when a quote is not closed. A blank line or a comment gives no command.
bool ParseScriptLine(const std::string& line, ScriptLine& parsed, std::string& error);

// Names as the host compares them: ASCII letters in upper case.
std::u16string Upper(std::u16string text);

// A value as the host prints it: 5, 2.5, "text", true, null, <object>.
std::string FormatValue(const VARIANT& value);

}  // namespace host
