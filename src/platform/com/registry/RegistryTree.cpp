#include "platform/com/registry/RegistryTree.h"

#include <algorithm>
#include <cstdio>

#include "platform/crt16/wide_string.h"
#include "platform/kernel/utf16_path.h"

namespace registry {

namespace {

int CompareNames(std::u16string_view a, std::u16string_view b) { return crt16::CompareIgnoringCase(a, b); }

// ---- writing ----

void AppendQuoted(std::string& out, std::u16string_view text) {
  out.push_back('"');
  for (const char c : kernel::ToUtf8(text)) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendHex(std::string& out, DWORD type, const std::vector<BYTE>& data) {
  char buffer[16];
  if (type == REG_BINARY_TYPE) {
    out += "hex:";
  } else {
    std::snprintf(buffer, sizeof buffer, "hex(%x):", type);
    out += buffer;
  }
  for (size_t i = 0; i < data.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", data[i]);
    out += buffer;
  }
}

// A REG_SZ whose text survives the quoted form: no controls, properly terminated.
bool PlainText(const Value& value, std::u16string& text) {
  if (value.type != REG_SZ_TYPE || value.data.size() % 2 != 0) return false;
  const size_t units = value.data.size() / 2;
  text.clear();
  for (size_t i = 0; i < units; ++i) {
    text.push_back(static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8)));
  }
  if (text.empty() || text.back() != u'\0') return false;
  text.pop_back();
  return std::none_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

void AppendValue(std::string& out, const Value& value) {
  if (value.name.empty()) out += "@";
  else AppendQuoted(out, value.name);
  out.push_back('=');
  std::u16string text;
  if (PlainText(value, text)) {
    AppendQuoted(out, text);
  } else if (value.type == REG_DWORD_TYPE && value.data.size() == 4) {
    char buffer[16];
    const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                         (static_cast<DWORD>(value.data[3]) << 24);
    std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    out += buffer;
  } else {
    AppendHex(out, value.type, value.data);
  }
  out.push_back('\n');
}

void AppendKey(std::string& out, const Key& key, const std::string& path) {
  out += "\n[" + path + "]\n";
  for (const Value& value : key.Values()) AppendValue(out, value);
  for (const auto& subkey : key.Subkeys()) {
    AppendKey(out, *subkey, path + "\\" + kernel::ToUtf8(subkey->Name()));
  }
}

// ---- reading ----

class Reader {
 public:
  Reader(std::string_view text, std::u16string_view hiveName, std::string& error)
      : text_(text), hive_(hiveName), error_(error) {}

  std::optional<Key> Read() {
    Key root{std::u16string(hive_)};
    Key* current = nullptr;
    std::string line;
    if (!NextLine(line) || line != "Windows Registry Editor Version 5.00") {
      Fail("the first line is not the registry file header");
      return std::nullopt;
    }
    while (NextLine(line)) {
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        if (!OpenKey(root, line, current)) return std::nullopt;
        continue;
      }
      if (current == nullptr) {
        Fail("a value stands before the first key");
        return std::nullopt;
      }
      if (!ReadValue(*current, line)) return std::nullopt;
    }
    return root;
  }

 private:
  // The next logical line: hex lists continue over lines ending with '\'.
  bool NextLine(std::string& line) {
    line.clear();
    while (position_ < text_.size()) {
      size_t end = text_.find('\n', position_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view part = text_.substr(position_, end - position_);
      position_ = end + 1;
      ++lineNumber_;
      if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
      if (!line.empty()) {
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
      }
      line += part;
      if (line.empty() || line.back() != '\\' || line.find("=hex") == std::string::npos) return true;
      line.pop_back();
    }
    return !line.empty();
  }

  // Records why the text was refused; false, for the readers' results.
  bool Fail(const std::string& reason) {
    error_ = "line " + std::to_string(lineNumber_) + ": " + reason;
    return false;
  }

  bool OpenKey(Key& root, const std::string& line, Key*& key) {
    if (line.size() < 2 || line.back() != ']') return Fail("a key header lacks its ']'");
    const std::u16string path = kernel::FromUtf8(std::string_view(line).substr(1, line.size() - 2));
    std::vector<std::u16string> names = SplitPath(path);
    if (names.empty() || !SameName(names.front(), hive_)) {
      return Fail("a key lies outside the hive");
    }
    if (names.size() - 1 > kMaxDepth) return Fail("keys nest too deep");
    key = &root;
    for (size_t i = 1; i < names.size(); ++i) {
      if (names[i].size() > kMaxKeyNameLength) return Fail("a key name is too long");
      key = &key->Ensure(names[i]);
    }
    return true;
  }

  // A quoted text from `at`; `at` moves past the closing quote.
  bool ReadQuoted(const std::string& line, size_t& at, std::string& text) {
    if (at >= line.size() || line[at] != '"') return false;
    text.clear();
    for (++at; at < line.size(); ++at) {
      char c = line[at];
      if (c == '"') {
        ++at;
        return true;
      }
      if (c == '\\') {
        if (++at >= line.size()) return false;
        c = line[at];
      }
      text.push_back(c);
    }
    return false;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool ReadHexList(std::string_view list, std::vector<BYTE>& data) {
    data.clear();
    size_t at = 0;
    while (at < list.size()) {
      while (at < list.size() && (list[at] == ' ' || list[at] == '\t')) ++at;
      if (at + 2 > list.size()) return false;
      const int high = HexDigit(list[at]);
      const int low = HexDigit(list[at + 1]);
      if (high < 0 || low < 0) return false;
      data.push_back(static_cast<BYTE>(high * 16 + low));
      if (data.size() > kMaxValueBytes) return false;
      at += 2;
      while (at < list.size() && (list[at] == ' ' || list[at] == '\t')) ++at;
      if (at < list.size()) {
        if (list[at] != ',') return false;
        ++at;
      }
    }
    return true;
  }

  bool ReadValue(Key& key, const std::string& line) {
    Value value;
    size_t at = 0;
    if (line[0] == '@') {
      at = 1;
    } else {
      std::string name;
      if (!ReadQuoted(line, at, name)) return Fail("a value name is not quoted");
      value.name = kernel::FromUtf8(name);
      if (value.name.empty() || value.name.size() > kMaxValueNameLength) {
        return Fail("a value name is empty or too long");
      }
    }
    if (at >= line.size() || line[at] != '=') return Fail("a value lacks its '='");
    ++at;
    const std::string_view rest = std::string_view(line).substr(at);
    if (!rest.empty() && rest[0] == '"') {
      std::string text;
      if (!ReadQuoted(line, at, text) || at != line.size()) return Fail("a text value is malformed");
      const std::u16string wide = kernel::FromUtf8(text);
      if (wide.size() * 2 + 2 > kMaxValueBytes) return Fail("a value is too long");
      value.type = REG_SZ_TYPE;
      for (const char16_t c : wide) {
        value.data.push_back(static_cast<BYTE>(c & 0xFF));
        value.data.push_back(static_cast<BYTE>(c >> 8));
      }
      value.data.push_back(0);
      value.data.push_back(0);
    } else if (rest.starts_with("dword:")) {
      const std::string_view digits = rest.substr(6);
      DWORD number = 0;
      if (digits.size() != 8) return Fail("a dword value is not eight hex digits");
      for (const char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return Fail("a dword value is not eight hex digits");
        number = number * 16 + static_cast<DWORD>(d);
      }
      value.type = REG_DWORD_TYPE;
      for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<BYTE>(number >> (8 * i)));
    } else if (rest.starts_with("hex")) {
      std::string_view list = rest.substr(3);
      value.type = REG_BINARY_TYPE;
      if (!list.empty() && list[0] == '(') {
        const size_t close = list.find(')');
        if (close == std::string_view::npos || close < 2 || close > 9) {
          return Fail("a hex value type is malformed");
        }
        DWORD type = 0;
        for (const char c : list.substr(1, close - 1)) {
          const int d = HexDigit(c);
          if (d < 0) return Fail("a hex value type is malformed");
          type = type * 16 + static_cast<DWORD>(d);
        }
        value.type = type;
        list.remove_prefix(close + 1);
      }
      if (list.empty() || list[0] != ':' || !ReadHexList(list.substr(1), value.data)) {
        return Fail("a hex value is malformed");
      }
    } else {
      return Fail("a value is of no known form");
    }
    key.SetValue(std::move(value));
    return true;
  }

  std::string_view text_;
  std::u16string_view hive_;
  std::string& error_;
  size_t position_ = 0;
  size_t lineNumber_ = 0;
};

}  // namespace

bool SameName(std::u16string_view a, std::u16string_view b) { return CompareNames(a, b) == 0; }

bool IsStorableName(std::u16string_view name, size_t limit) {
  if (name.size() > limit) return false;
  return std::none_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

std::vector<std::u16string> SplitPath(std::u16string_view path) {
  std::vector<std::u16string> names;
  std::u16string name;
  for (const char16_t c : path) {
    if (c == u'\\' || c == u'/') {
      if (!name.empty()) names.push_back(std::move(name));
      name.clear();
    } else {
      name.push_back(c);
    }
  }
  if (!name.empty()) names.push_back(std::move(name));
  return names;
}

Key* Key::Find(std::u16string_view name) const {
  const auto at = std::lower_bound(subkeys_.begin(), subkeys_.end(), name,
                                   [](const std::unique_ptr<Key>& k, std::u16string_view n) {
                                     return CompareNames(k->name_, n) < 0;
                                   });
  return at != subkeys_.end() && SameName((*at)->name_, name) ? at->get() : nullptr;
}

Key& Key::Ensure(std::u16string_view name, bool* created) {
  const auto at = std::lower_bound(subkeys_.begin(), subkeys_.end(), name,
                                   [](const std::unique_ptr<Key>& k, std::u16string_view n) {
                                     return CompareNames(k->name_, n) < 0;
                                   });
  const bool found = at != subkeys_.end() && SameName((*at)->name_, name);
  if (created) *created = !found;
  if (found) return **at;
  return **subkeys_.insert(at, std::make_unique<Key>(std::u16string(name)));
}

bool Key::RemoveSubkey(std::u16string_view name) {
  const auto at = std::find_if(subkeys_.begin(), subkeys_.end(),
                               [&](const std::unique_ptr<Key>& k) { return SameName(k->name_, name); });
  if (at == subkeys_.end()) return false;
  subkeys_.erase(at);
  return true;
}

const Value* Key::FindValue(std::u16string_view name) const {
  for (const Value& value : values_) {
    if (SameName(value.name, name)) return &value;
  }
  return nullptr;
}

void Key::SetValue(Value value) {
  for (Value& existing : values_) {
    if (SameName(existing.name, value.name)) {
      existing.type = value.type;
      existing.data = std::move(value.data);
      return;
    }
  }
  values_.push_back(std::move(value));
}

bool Key::RemoveValue(std::u16string_view name) {
  const auto at = std::find_if(values_.begin(), values_.end(),
                               [&](const Value& v) { return SameName(v.name, name); });
  if (at == values_.end()) return false;
  values_.erase(at);
  return true;
}

void Key::Clear() {
  subkeys_.clear();
  values_.clear();
}

std::unique_ptr<Key> Key::Clone() const {
  auto copy = std::make_unique<Key>(name_);
  copy->values_ = values_;
  for (const auto& subkey : subkeys_) copy->subkeys_.push_back(subkey->Clone());
  return copy;
}

std::string WriteText(const Key& root, std::u16string_view hiveName) {
  std::string out = "Windows Registry Editor Version 5.00\n";
  AppendKey(out, root, kernel::ToUtf8(hiveName));
  return out;
}

std::optional<Key> ReadText(std::string_view text, std::u16string_view hiveName, std::string& error) {
  return Reader(text, hiveName, error).Read();
}

}  // namespace registry
