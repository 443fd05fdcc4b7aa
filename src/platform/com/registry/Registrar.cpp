#include "platform/com/registry/Registrar.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/com/registry/RegistryStore.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/kernel/utf16_path.h"

namespace com {

namespace {

using registry::Key;
using registry::Value;

enum class Mode { Normal, NoRemove, ForceRemove, Delete };

struct ScriptKey {
  std::u16string name;
  Mode mode = Mode::Normal;
  std::optional<Value> defaultValue;
  std::vector<Value> values;
  std::vector<ScriptKey> subkeys;
};

struct ScriptRoot {
  registry::Hive hive;
  std::vector<ScriptKey> keys;
  std::vector<Value> values;
};

constexpr size_t kMaxNesting = 64;

std::u16string Upper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = towupper(c);
  return upper;
}

bool HiveOf(std::u16string_view name, registry::Hive& hive) {
  const std::u16string upper = Upper(name);
  if (upper == u"HKCR" || upper == u"HKEY_CLASSES_ROOT") hive = registry::Hive::ClassesRoot;
  else if (upper == u"HKCU" || upper == u"HKEY_CURRENT_USER") hive = registry::Hive::CurrentUser;
  else if (upper == u"HKLM" || upper == u"HKEY_LOCAL_MACHINE") hive = registry::Hive::LocalMachine;
  else if (upper == u"HKU" || upper == u"HKEY_USERS") hive = registry::Hive::Users;
  else return false;
  return true;
}

bool StorableName(std::u16string_view name, size_t limit) {
  return !name.empty() && registry::IsStorableName(name, limit);
}

class Parser {
 public:
  Parser(std::u16string_view text, const std::map<std::u16string, std::u16string>& replacements,
         std::string& error)
      : text_(text), replacements_(replacements), error_(error) {}

  bool Parse(std::vector<ScriptRoot>& roots) {
    std::u16string word;
    while (Next(word)) {
      ScriptRoot root;
      if (!HiveOf(word, root.hive)) return Fail("unknown root key");
      if (!Expect(u"{") || !Block(root.keys, root.values, 1)) return false;
      roots.push_back(std::move(root));
    }
    return error_.empty();
  }

 private:
  bool Fail(const char* reason) {
    if (error_.empty()) {
      size_t line = 1;
      for (size_t i = 0; i < at_ && i < text_.size(); ++i) line += text_[i] == u'\n';
      error_ = "line " + std::to_string(line) + ": " + reason;
    }
    return false;
  }

  void SkipSpace() {
    while (at_ < text_.size() && iswspace(text_[at_])) ++at_;
  }

  // The next token: "{", "}", "=", a quoted text (quotes stripped, '' a quote) or a word.
  // A '{' directly followed by more than space begins a braced word such as a GUID.
  bool Next(std::u16string& token) {
    token.clear();
    quoted_ = false;
    SkipSpace();
    if (at_ >= text_.size()) return false;
    const char16_t c = text_[at_];
    if (c == u'}' || c == u'=' || (c == u'{' && (at_ + 1 >= text_.size() || iswspace(text_[at_ + 1]) || text_[at_ + 1] == u'}'))) {
      token = c;
      ++at_;
      return true;
    }
    if (c == u'\'') {
      quoted_ = true;
      for (++at_; at_ < text_.size(); ++at_) {
        if (text_[at_] == u'\'') {
          if (at_ + 1 < text_.size() && text_[at_ + 1] == u'\'') {
            token.push_back(u'\'');
            ++at_;
            continue;
          }
          ++at_;
          return Replace(token);
        }
        token.push_back(text_[at_]);
      }
      return Fail("a quoted text is not closed");
    }
    const bool braced = c == u'{';
    while (at_ < text_.size() && !iswspace(text_[at_]) && text_[at_] != u'=' &&
           (braced || (text_[at_] != u'{' && text_[at_] != u'}'))) {
      token.push_back(text_[at_]);
      if (braced && text_[at_] == u'}') {
        ++at_;
        break;
      }
      ++at_;
    }
    return Replace(token);
  }

  bool Replace(std::u16string& token) {
    std::u16string result;
    for (size_t i = 0; i < token.size(); ++i) {
      if (token[i] != u'%') {
        result.push_back(token[i]);
        continue;
      }
      const size_t end = token.find(u'%', i + 1);
      if (end == std::u16string::npos) return Fail("a '%' is not closed");
      if (end == i + 1) {
        result.push_back(u'%');
      } else {
        const auto found = replacements_.find(Upper(token.substr(i + 1, end - i - 1)));
        if (found == replacements_.end()) return Fail("unknown replacement name");
        result += found->second;
      }
      i = end;
    }
    token = std::move(result);
    return true;
  }

  bool Expect(std::u16string_view wanted) {
    std::u16string token;
    if (!Next(token) || quoted_ || token != wanted) return Fail("unexpected token");
    return true;
  }

  // `= TYPE VALUE` after the '=' has been read.
  bool ReadValue(Value& value) {
    std::u16string type, text;
    if (!Next(type) || !Next(text)) return Fail("a value is incomplete");
    const std::u16string kind = Upper(type);
    value.data.clear();
    if (kind == u"S") {
      value.type = registry::REG_SZ_TYPE;
      for (const char16_t c : text) {
        value.data.push_back(static_cast<BYTE>(c & 0xFF));
        value.data.push_back(static_cast<BYTE>(c >> 8));
      }
      value.data.insert(value.data.end(), {0, 0});
    } else if (kind == u"D") {
      const std::string digits = kernel::ToUtf8(text);
      char* end = nullptr;
      const unsigned long long number = std::strtoull(digits.c_str(), &end, 0);
      if (digits.empty() || *end != '\0' || number > 0xFFFFFFFFull) return Fail("a d value is not a number");
      value.type = registry::REG_DWORD_TYPE;
      for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<BYTE>(number >> (8 * i)));
    } else if (kind == u"B") {
      if (text.size() % 2 != 0) return Fail("a b value has an odd number of digits");
      value.type = registry::REG_BINARY_TYPE;
      for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return Fail("a b value is not hexadecimal");
        value.data.push_back(static_cast<BYTE>(high * 16 + low));
      }
    } else {
      return Fail("unknown value type");
    }
    return true;
  }

  static int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  }

  // Keys and values up to the closing '}'.
  bool Block(std::vector<ScriptKey>& keys, std::vector<Value>& values, size_t depth) {
    if (depth > kMaxNesting) return Fail("keys nest too deep");
    std::u16string token;
    while (true) {
      if (!Next(token)) return Fail("a '{' is not closed");
      if (!quoted_ && token == u"}") return true;
      if (!quoted_ && (token == u"{" || token == u"=")) return Fail("a key name is missing");
      const std::u16string word = quoted_ ? std::u16string() : Upper(token);
      if (word == u"VAL") {
        Value value;
        if (!Next(value.name) || !StorableName(value.name, registry::kMaxValueNameLength) || !Expect(u"=") ||
            !ReadValue(value)) {
          return Fail("a val is malformed");
        }
        values.push_back(std::move(value));
        continue;
      }
      ScriptKey key;
      if (word == u"NOREMOVE" || word == u"FORCEREMOVE" || word == u"DELETE") {
        key.mode = word == u"NOREMOVE" ? Mode::NoRemove : word == u"FORCEREMOVE" ? Mode::ForceRemove : Mode::Delete;
        if (!Next(token)) return Fail("a key name is missing");
      }
      key.name = token;
      if (!StorableName(key.name, registry::kMaxKeyNameLength) || key.name.find(u'\\') != std::u16string::npos) {
        return Fail("a key name is empty, too long or holds '\\' or a control character");
      }
      // What follows the name: '=' value, '{' block, or the next key.
      const size_t before = at_;
      if (Next(token) && !quoted_ && token == u"=") {
        Value value;
        if (!ReadValue(value)) return false;
        key.defaultValue = std::move(value);
      } else {
        at_ = before;
      }
      const size_t beforeBlock = at_;
      if (Next(token) && !quoted_ && token == u"{") {
        if (!Block(key.subkeys, key.values, depth + 1)) return false;
      } else {
        at_ = beforeBlock;
      }
      keys.push_back(std::move(key));
    }
  }

  std::u16string_view text_;
  const std::map<std::u16string, std::u16string>& replacements_;
  std::string& error_;
  size_t at_ = 0;
  bool quoted_ = false;
};

void RegisterKey(Key& parent, const ScriptKey& key) {
  if (key.mode == Mode::Delete || key.mode == Mode::ForceRemove) parent.RemoveSubkey(key.name);
  if (key.mode == Mode::Delete) return;
  Key& made = parent.Ensure(key.name);
  if (key.defaultValue) made.SetValue(*key.defaultValue);
  for (const Value& value : key.values) made.SetValue(value);
  for (const ScriptKey& subkey : key.subkeys) RegisterKey(made, subkey);
}

void UnregisterKey(Key& parent, const ScriptKey& key) {
  Key* found = parent.Find(key.name);
  if (found == nullptr || key.mode == Mode::Delete) return;
  if (key.mode == Mode::ForceRemove) {
    parent.RemoveSubkey(key.name);
    return;
  }
  for (const ScriptKey& subkey : key.subkeys) UnregisterKey(*found, subkey);
  for (const Value& value : key.values) found->RemoveValue(value.name);
  if (key.mode == Mode::NoRemove) return;
  if (key.defaultValue) found->RemoveValue(u"");
  if (found->Subkeys().empty() && found->Values().empty()) parent.RemoveSubkey(key.name);
}

}  // namespace

void Registrar::AddReplacement(std::u16string_view name, std::u16string_view value) {
  replacements_[Upper(name)] = std::u16string(value);
}

HRESULT Registrar::Run(std::u16string_view script, bool registering) {
  error_.clear();
  std::vector<ScriptRoot> roots;
  if (!Parser(script, replacements_, error_).Parse(roots)) return E_INVALIDARG;
  for (const ScriptRoot& root : roots) {
    const LONG status = registry::Modify(root.hive, [&](Key& hive, bool& modified) -> LONG {
      for (const ScriptKey& key : root.keys) {
        if (registering) RegisterKey(hive, key);
        else UnregisterKey(hive, key);
      }
      for (const Value& value : root.values) {
        if (registering) hive.SetValue(value);
        else hive.RemoveValue(value.name);
      }
      modified = true;
      return 0;
    });
    if (status != 0) {
      error_ = registry::LastProblem();
      return REGDB_E_WRITEREGDB;
    }
  }
  return S_OK;
}

}  // namespace com
