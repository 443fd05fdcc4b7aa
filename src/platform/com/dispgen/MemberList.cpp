/*
 * Parses the text of a member list into a MemberList, line by line, and stops at the first error.
 * The header comes first because the kind of list it sets decides how later lines are read;
 * imports are collected as they come, so an import must stand above the lines that use it. A
 * member line is split into words and a parameter text, then AddEvent or AddMembers stores it, a
 * `prop` becoming two members. Finish sorts the members and checks what can only be seen across
 * lines. The parsing steps return false through Fail, which writes the error text.
 */
#include "platform/com/dispgen/MemberList.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace dispgen {

namespace {

// What ParseType copies into a Type for a built-in name. The argument text is empty for bool16,
// which ParseType accepts in event lists only.
struct Basic {
  const char* cpp;
  const char* vt;
  const char* argument;
};

const std::map<std::string, Basic>& BasicTypes() {
  // Built on the first call and then shared, so the iterators ParseType gets from separate calls
  // belong to the same map and may be compared.
  static const std::map<std::string, Basic> types = {
      {"short", {"SHORT", "VT_I2", "i2"}},
      {"long", {"LONG", "VT_I4", "i4"}},
      {"int", {"INT", "VT_INT", "integer"}},
      {"float", {"FLOAT", "VT_R4", "r4"}},
      {"double", {"double", "VT_R8", "r8"}},
      {"BSTR", {"BSTR", "VT_BSTR", "text"}},
      {"VARIANT_BOOL", {"VARIANT_BOOL", "VT_BOOL", "boolean"}},
      {"VARIANT", {"VARIANT", "VT_VARIANT", "variant"}},
      {"IDispatch*", {"IDispatch*", "VT_DISPATCH", "dispatch"}},
      {"IUnknown*", {"IUnknown*", "VT_UNKNOWN", "object"}},
      {"bool16", {"LONG", "VT_BOOL", ""}},
  };
  return types;
}

bool IsIdentifier(const std::string& text) {
  // The cast to unsigned char matters: the character tests are undefined for a negative char,
  // which a non-ASCII byte can be.
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsGuid(const std::string& text) {
  // Two braces around 36 characters in groups of 8-4-4-4-12, which puts the dashes at 9, 14, 19
  // and 24. The length is tested first so that the loop can index up to 36.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Keeps references to the caller's file name, list and error text, so it must not outlive them.
// One Reader reads one text: the line counter is not set back.
class Reader {
 public:
  Reader(const std::string& file, MemberList& list, std::string& error) : file_(file), list_(list), error_(error) {}

  bool Read(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    bool header = false;
    while (std::getline(lines, line)) {
      ++lineNumber_;
      // The comment is cut before the line is split, but a '#' in a quoted default, as in `BSTR
      // color = "#fff"`, belongs to the text and stays.
      if (const size_t hash = HashOutsideQuotes(line); hash != std::string::npos) line.erase(hash);
      std::vector<std::string> words = Words(line);
      if (words.empty()) continue;
      if (!header) {
        if (!Header(words)) return false;
        header = true;
      } else if (words[0] == "import") {
        if (words.size() != 2 || !IsIdentifier(words[1])) return Fail("import takes one interface name");
        list_.imports.push_back(words[1]);
      } else if (!MemberLine(line)) {
        return false;
      }
    }
    // Reached when the text is empty or holds only blank lines and comments.
    if (!header) return Fail("the list has no header line");
    return Finish();
  }

 private:
  bool Fail(const std::string& reason) {
    // For example "a.members:12: unknown type foo". The result is false so that a caller can write
    // `return Fail(...)`.
    error_ = file_ + ":" + std::to_string(lineNumber_) + ": " + reason;
    return false;
  }

  static size_t HashOutsideQuotes(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == '#' && !quoted) return i;
    }
    return std::string::npos;
  }

  static std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }

  bool Header(const std::vector<std::string>& w) {
    // The word count is tested before the later words are read. Each accepted form has at least
    // three words, so the reads of w[1] after the branches stay in range.
    if (w[0] == "interface" && (w.size() == 4 || (w.size() == 5 && w[4] == "defaults")) && w[2] == "dual") {
      list_.what = MemberList::What::Interface;
      list_.guid = w[3];
      list_.defaults = w.size() == 5;
    } else if (w[0] == "events" && (w.size() == 3 || (w.size() == 5 && w[3] == "proxy"))) {
      list_.what = MemberList::What::Events;
      list_.guid = w[2];
      // `events Foo {IID}` gets the proxy name CProxyFoo; a name after `proxy` replaces it whole,
      // without the prefix.
      list_.proxy = w.size() == 5 ? w[4] : "CProxy" + w[1];
      if (!IsIdentifier(list_.proxy)) return Fail("the proxy name is not an identifier");
    } else if (w[0] == "coclass" && w.size() == 11 && w[3] == "progid" && w[5] == "threading" &&
               w[7] == "default" && w[9] == "source") {
      list_.what = MemberList::What::CoClass;
      list_.guid = w[2];
      list_.progId = w[4];
      list_.threading = w[6];
      list_.defaultInterface = w[8];
      list_.defaultSource = w[10];
      if (list_.threading != "Apartment" && list_.threading != "Both") return Fail("threading is Apartment or Both");
      if (!IsIdentifier(list_.defaultInterface) || !IsIdentifier(list_.defaultSource)) {
        return Fail("default and source name interfaces");
      }
    } else {
      return Fail("the first line is not an interface, events or coclass header");
    }
    list_.name = w[1];
    if (!IsIdentifier(list_.name)) return Fail("the name is not an identifier");
    if (!IsGuid(list_.guid)) return Fail("the identifier is not a braced GUID");
    return true;
  }

  bool ParseType(std::string name, Type& type) {
    // `name` is a copy, so this reset cannot empty it even if a caller passes type.name itself.
    type = Type{};
    type.name = name;
    const auto basic = BasicTypes().find(name);
    if (basic != BasicTypes().end()) {
      if (name == "bool16" && list_.what != MemberList::What::Events) return Fail("bool16 is for events only");
      type.cppType = basic->second.cpp;
      type.varType = basic->second.vt;
      type.argument = basic->second.argument;
      return true;
    }
    // The imports are searched as they stand now, and the '*' must be joined to the name: with
    // `import IFoo` above, "IFoo*" finds IFoo. IDispatch* and IUnknown* were found in the table
    // before and need no import.
    if (name.size() > 1 && name.back() == '*') {
      const std::string interface = name.substr(0, name.size() - 1);
      if (std::find(list_.imports.begin(), list_.imports.end(), interface) == list_.imports.end()) {
        return Fail("the interface " + interface + " is not imported");
      }
      type.cppType = name;
      type.varType = "VT_DISPATCH";
      type.argument = "address";
      type.interface = interface;
      return true;
    }
    return Fail("unknown type " + name);
  }

  bool ParseParam(const std::string& text, Param& param) {
    std::string spec = text, defaultText;
    // Splits at the first '=', so a quoted default may hold further ones. `long n = 5` leaves the
    // spec "long n " and the default "5".
    if (const size_t equals = text.find('='); equals != std::string::npos) {
      spec = text.substr(0, equals);
      defaultText = text.substr(equals + 1);
      while (!defaultText.empty() && std::isspace(static_cast<unsigned char>(defaultText.front()))) defaultText.erase(0, 1);
      while (!defaultText.empty() && std::isspace(static_cast<unsigned char>(defaultText.back()))) defaultText.pop_back();
      // The outer quotes are dropped here, so a quoted "true" stays the text true, while the bare
      // word below becomes -1, the value of VARIANT_TRUE.
      if (defaultText.size() >= 2 && defaultText.front() == '"' && defaultText.back() == '"') {
        defaultText = defaultText.substr(1, defaultText.size() - 2);
      } else if (defaultText == "true") {
        defaultText = "-1";
      } else if (defaultText == "false") {
        defaultText = "0";
      } else if (defaultText.empty() || defaultText.find_first_not_of("+-.0123456789eE") != std::string::npos) {
        return Fail("a default is a number, a quoted text, true or false");
      }
      if (defaultText.find_first_of("\"\\") != std::string::npos) return Fail("a default text holds no quote or backslash");
      // The flag is needed beside the text: the default "" is stored as an empty defaultValue and
      // would otherwise look like no default.
      param.hasDefault = true;
      param.defaultValue = defaultText;
    }
    std::vector<std::string> words = Words(spec);
    if (!words.empty() && (words[0] == "in" || words[0] == "out" || words[0] == "inout")) {
      param.direction = words[0] == "in" ? Direction::In : words[0] == "out" ? Direction::Out : Direction::InOut;
      words.erase(words.begin());
    }
    // After the direction is taken off exactly two words must be left, which is why a type cannot
    // be written with a space, as in `IDispatch *`.
    if (words.size() != 2 || !IsIdentifier(words[1])) return Fail("a parameter is [in|out|inout] TYPE NAME");
    if (param.hasDefault && param.direction != Direction::In) return Fail("only in parameters have defaults");
    param.name = words[1];
    if (!ParseType(words[0], param.type)) return false;
    if (param.type.name == "bool16" && param.direction != Direction::In) return Fail("bool16 parameters are in");
    return true;
  }

  bool ParseParams(const std::string& text, std::vector<Param>& params) {
    std::string current;
    bool quoted = false;
    // Ends one parameter: parses what `current` has gathered, checks it against those already
    // stored and empties `current` for the next. Wholly empty text adds nothing and succeeds,
    // which is what lets `NAME()` through.
    auto flush = [&]() {
      if (current.find_first_not_of(" \t") == std::string::npos) return current.empty() ? true : Fail("an empty parameter");
      Param param;
      if (!ParseParam(current, param)) return false;
      for (const Param& other : params) {
        if (other.name == param.name) return Fail("two parameters named " + param.name);
      }
      // Only an in parameter is held to this, so an out or inout one, which cannot have a default,
      // may follow one that has.
      if (!param.hasDefault && !params.empty() && params.back().hasDefault && param.direction == Direction::In) {
        return Fail("parameters after one with a default have defaults too");
      }
      params.push_back(param);
      current.clear();
      return true;
    };
    for (const char c : text) {
      if (c == '"') quoted = !quoted;
      // A comma inside quotes is part of a default: `BSTR sep = ",", long n` is two parameters.
      if (c == ',' && !quoted) {
        if (!flush()) return false;
        if (params.empty()) return Fail("an empty parameter");
        continue;
      }
      current.push_back(c);
    }
    return flush();
  }

  bool MemberLine(const std::string& line) {
    // DISPID [KIND] NAME[(PARAMS)] [-> TYPE] FLAGS...
    std::string rest = line;
    std::string params;
    bool hasParams = false;
    // Takes from the first '(' to the last ')', so a default text may hold brackets. `5 method
    // Open(BSTR url) -> long` leaves the parameters "BSTR url" and the words 5, method, Open, ->
    // and long.
    if (const size_t open = line.find('('); open != std::string::npos) {
      const size_t close = line.rfind(')');
      if (close == std::string::npos || close < open) return Fail("a '(' is not closed");
      params = line.substr(open + 1, close - open - 1);
      rest = line.substr(0, open) + " " + line.substr(close + 1);
      hasParams = true;
    }
    std::vector<std::string> w = Words(rest);
    const bool events = list_.what == MemberList::What::Events;
    if (list_.what == MemberList::What::CoClass) return Fail("a coclass lists no members");
    // Three words are the least either form can have, so the DISPID, kind and name below are read
    // without further bounds checks.
    if (w.size() < 3) return Fail(events ? "an event line is DISPID NAME(...) counted|direct" : "a member line is DISPID KIND NAME ...");
    Member member;
    member.line = lineNumber_;
    char* end = nullptr;
    const long id = std::strtol(w[0].c_str(), &end, 10);
    // `end` must have reached the end of the word: "12x" stops at the x and is refused. Negative
    // DISPIDs are taken down to -1000.
    if (*end != '\0' || id < -1000 || id > 0x7FFFFFFF) return Fail("the DISPID is not a number");
    member.id = static_cast<int>(id);
    size_t at = 1;
    std::string kind = "method";
    if (!events) kind = w[at++];
    if (kind != "method" && kind != "get" && kind != "put" && kind != "prop") return Fail("the kind is method, get, put or prop");
    member.name = w[at++];
    if (!IsIdentifier(member.name)) return Fail("the member name is not an identifier");
    if (hasParams && !ParseParams(params, member.params)) return false;
    std::string resultType;
    while (at < w.size()) {
      // The words after the name may come in any order for an interface. A word that lacks its
      // operands, such as a closing `->`, fails its bounds test and falls through to the unknown
      // word error.
      const std::string& flag = w[at++];
      if (flag == "->" && at < w.size() && !events) {
        resultType = w[at++];
      } else if (flag == "guard" && !events) {
        member.guarded = true;
      } else if (flag == "persist" && at + 1 < w.size() && !events) {
        // atoi gives 0 for a word that is not a number, and the lower bound of 2 then refuses it.
        member.persistIndex = std::atoi(w[at++].c_str());
        if (!ParseType(w[at++], member.persistType) || member.persistType.interface.size() ||
            member.persistType.name == "VARIANT" || member.persistIndex < 2) {
          return Fail("persist takes an index from 2 and a value type");
        }
      } else if ((flag == "counted" || flag == "direct") && events) {
        // An event is stored from inside the loop, so leaving the loop means that neither closing
        // word was seen.
        if (at != w.size()) return Fail("counted or direct ends an event line");
        member.counted = flag == "counted";
        return AddEvent(member);
      } else {
        return Fail("unknown word " + flag);
      }
    }
    if (events) return Fail("an event line ends with counted or direct");
    return AddMembers(member, kind, resultType);
  }

  bool AddEvent(const Member& member) {
    for (const Param& p : member.params) {
      // A non-empty `interface` marks an imported pointer. Interface pointers pass this test but
      // not the one below, so an event has them as in parameters only.
      if (p.type.name != "BSTR" && p.type.name != "long" && p.type.name != "bool16" && p.type.name != "IUnknown*" &&
          p.type.name != "IDispatch*" && p.type.interface.empty()) {
        return Fail("events pass BSTR, long, bool16 and interface pointers");
      }
      if (p.direction != Direction::In && p.type.name != "BSTR" && p.type.name != "long") {
        return Fail("events pass only long and BSTR by reference");
      }
    }
    // The kind is still Method, so Finish allows one event for each DISPID.
    list_.members.push_back(member);
    return true;
  }

  bool AddMembers(Member member, const std::string& kind, const std::string& resultType) {
    Param result;
    if (!resultType.empty()) {
      result.direction = Direction::RetVal;
      result.name = "result";
      if (!ParseType(resultType, result.type)) return false;
    }
    // -1 means that no `persist` was given; MemberLine lets through indexes from 2 up.
    const bool persisted = member.persistIndex >= 0;
    if (kind == "method") {
      if (persisted) return Fail("methods are not persisted");
      if (!resultType.empty()) member.params.push_back(result);
      list_.members.push_back(member);
      return true;
    }
    if (resultType.empty()) return Fail("a property names its type with ->");
    if (kind == "get" || kind == "prop") {
      Member get = member;
      get.kind = Kind::Get;
      // Only the setter of a `prop` carries the index, or Finish would find it used twice. `3 prop
      // Zoom -> long persist 4 long` gives a Get with the [out, retval] `result` and index -1, and
      // a Put with the in parameter `value` and index 4.
      get.persistIndex = -1;
      get.params.push_back(result);
      list_.members.push_back(get);
    }
    if (kind == "put" || kind == "prop") {
      Member put = member;
      put.kind = Kind::Put;
      Param value = result;
      value.direction = Direction::In;
      value.name = "value";
      // Added last, after any parameters of the property itself.
      put.params.push_back(value);
      list_.members.push_back(put);
    } else if (persisted) {
      return Fail("only properties that can be set are persisted");
    }
    return true;
  }

  bool Finish() {
    auto order = [](const Member& a, const Member& b) {
      return a.id != b.id ? a.id < b.id : static_cast<int>(a.kind) < static_cast<int>(b.kind);
    };
    // Get is declared before Put, so the cast puts a getter before its setter. The sort is stable,
    // so of two members with the same DISPID and kind the later line comes second and is the one
    // reported below.
    std::stable_sort(list_.members.begin(), list_.members.end(), order);
    std::set<std::pair<int, int>> seen;
    std::set<int> persisted;
    std::map<int, std::string> names;
    for (const Member& m : list_.members) {
      // Makes Fail name the member's own line rather than the last line of the text.
      lineNumber_ = m.line;
      if (!seen.insert({m.id, static_cast<int>(m.kind)}).second) return Fail("DISPID " + std::to_string(m.id) + " is used twice");
      // emplace keeps a name already stored, so a getter and setter may share a DISPID only under
      // one name.
      auto [named, fresh] = names.emplace(m.id, m.name);
      if (!fresh && named->second != m.name) return Fail("DISPID " + std::to_string(m.id) + " has two names");
      if (m.persistIndex >= 0 && !persisted.insert(m.persistIndex).second) return Fail("persist index used twice");
    }
    return true;
  }

  const std::string& file_;
  MemberList& list_;
  std::string& error_;
  int lineNumber_ = 0;
};

}  // namespace

bool ReadMemberList(const std::string& text, const std::string& file, MemberList& list, std::string& error) {
  // Drops what the caller's list held. After a failure the list keeps what was read up to the
  // error, so use it only when the result is true.
  list = MemberList{};
  return Reader(file, list, error).Read(text);
}

}  // namespace dispgen
