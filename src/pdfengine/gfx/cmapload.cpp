/*
 * Turns the text of a CMap program into an EncodingTable and, separately, guesses a Windows
 * character set from the values of a finished table. The parser makes one pass: tokens become
 * names, keywords or operands, and operands collect until the open section has enough for one
 * entry. Codespace, not-def and mapping entries share working lists by code length; each change of
 * section moves out the first two kinds, so the mappings are what remains at the end. Malformed
 * input raises from wherever it is met; one entry point lets the error through, the other turns it
 * into a warning and null.
 */
#include "pdfengine/gfx/cmapload.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

namespace {

constexpr int kMaxOperands = 128;
constexpr size_t kTokenLimit = 255;
constexpr size_t kNameLimit = 63;
constexpr uint32_t kMultiRangeLimit = 0x7FFF;
constexpr size_t kMultiLimit = size_t{1} << 20;  // more entries than 16-bit codes can use, many times over

// The order matters: a value indexes kEndKeywords, kBeginKeywords[i] opens section i + 1, and
// tests such as ">= kCodespace" mean "inside a section that takes operands".
enum Section { kOutside, kInCMap, kCodespace, kNotdef, kBfRange, kCidRange, kBfChar, kCidChar };
constexpr const char* kBeginKeywords[] = {"begincmap", "begincodespacerange", "beginnotdefrange", "beginbfrange",
                                          "begincidrange", "beginbfchar", "begincidchar"};
constexpr const char* kEndKeywords[] = {"", "endcmap", "endcodespacerange", "endnotdefrange", "endbfrange",
                                        "endcidrange", "endbfchar", "endcidchar"};

// One hexadecimal string or number. The string is kept twice: value holds its first four bytes as
// one big-endian number, for codes and short destinations, and units holds it as 16-bit units, for
// longer destinations. A number fills value only, and its length of 0 is how Map and CodeLength
// tell it apart.
struct Operand {
  uint32_t value = 0;
  int32_t length = 0;  // bytes of a hexadecimal string; 0 for a number
  int32_t unitCount = 0;
  uint16_t units[EncodingTable::kMaxUnits] = {};
};

[[noreturn]] void Invalid() { RaiseErrorMsg<Error>(Error::SyntaxError, "invalid cmap"); }
[[noreturn]] void TooMany() { RaiseErrorMsg<Error>(Error::RangeCheck, "too many values"); }
[[noreturn]] void NotEnough() { RaiseErrorMsg<Error>(Error::RangeCheck, "not enough values"); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "<0041>" as an operand; blanks were dropped by the tokenizer.
Operand HexOperand(const std::string& token) {
  // The tokenizer cuts a string at kTokenLimit characters or at the end of the input; such a piece
  // has no closing '>' and fails here.
  if (token.size() < 2 || token.back() != '>') Invalid();
  Operand op;
  std::string digits = token.substr(1, token.size() - 2);
  // All digits are checked before any is used, because the -1 of HexValue would otherwise be
  // shifted into the bytes.
  for (char c : digits) {
    if (HexValue(c) < 0) Invalid();
  }
  op.length = static_cast<int32_t>(digits.size() / 2);
  for (int32_t i = 0; i < op.length; ++i) {
    auto byte = static_cast<uint8_t>(HexValue(digits[2 * i]) << 4 | HexValue(digits[2 * i + 1]));
    // For "<D83DDE00>" the length is 4, value becomes 0xD83DDE00 and the units are 0xD83D and
    // 0xDE00. Bytes after the fourth reach units only.
    if (i < 4) op.value = op.value << 8 | byte;
    if (i / 2 < EncodingTable::kMaxUnits) op.units[i / 2] = static_cast<uint16_t>(op.units[i / 2] << 8 | byte);
  }
  op.unitCount = std::min<int32_t>(op.length / 2, EncodingTable::kMaxUnits);
  return op;
}

// Reads the leading digits and stops at the first other character, so "12.5" gives 12 and a token
// without a leading digit gives 0.
Operand NumberOperand(const std::string& token) {
  Operand op;
  for (char c : token) {
    if (!IsDigit(c)) break;
    op.value = op.value * 10 + static_cast<uint32_t>(c - '0');
  }
  return op;
}

std::string Clipped(std::string text) { return text.substr(0, kNameLimit); }

// State of one parse; Run is called once, since it gives the table away at the end. The data is
// not copied and must outlive the call.
class Parser {
 public:
  Parser(const uint8_t* data, size_t size, int kind) : fAt(data), fEnd(data + size), fKind(kind) {}
  std::unique_ptr<EncodingTable> Run();

 private:
  bool NextToken(std::string* token);
  void Name(const std::string& token);
  void Keyword(const std::string& token);
  void Array();
  void Push(const Operand& op);
  void Emit();
  int CodeLength() const;
  void Map(const Operand& lo, const Operand& hi, const Operand& destination);
  void AddMulti(uint32_t lo, uint32_t hi, const uint16_t* units, int32_t count);
  void Enter(int section);
  void Finish();
  void Companions();
  std::vector<EncodingTable::Range>& ListFor(int codeLength) { return codeLength <= 1 ? fList1 : fList2; }

  const uint8_t* fAt;
  const uint8_t* fEnd;
  int fKind;
  int fSection = kOutside;
  // Operands of the entry being collected. Emit sets fCount back to 0 when an entry is complete,
  // and Enter does so at each change of section.
  Operand fOperands[kMaxOperands];
  int fCount = 0;
  std::string fCMapName, fOrdering, fLastName, fParentName;
  // Working lists for one-byte, two-byte and four-byte codes, in the order of the program; sorting
  // waits until Finish.
  std::vector<EncodingTable::Range> fList1, fList2, fList4;
  size_t fStart1 = 0, fStart2 = 0, fStart4 = 0;  // where the current section's entries begin
  std::unique_ptr<EncodingTable> fTable = std::make_unique<EncodingTable>();
};

// Gives the next token, or false at the end of the input. After true the token has at least one
// character, which lets the callers look at token[0] without a test.
bool Parser::NextToken(std::string* token) {
  while (fAt < fEnd) {
    if (*fAt <= 0x20) {
      ++fAt;
    } else if (*fAt == '%') {
      while (fAt < fEnd && *fAt != '\r' && *fAt != '\n') ++fAt;
    } else {
      break;
    }
  }
  // Blanks and comments are gone by now, so the bytes read below exist.
  if (fAt == fEnd) return false;
  token->clear();
  // The dictionary mark has to be recognised before the hexadecimal string, which starts with the
  // same character.
  if (*fAt == '<' && fEnd - fAt > 1 && fAt[1] == '<') {
    *token = "<<";
    fAt += 2;
    return true;
  }
  if (*fAt == '<') {  // a hexadecimal string, blanks inside skipped
    while (fAt < fEnd && token->size() < kTokenLimit) {
      char c = static_cast<char>(*fAt++);
      if (static_cast<uint8_t>(c) <= 0x20) continue;
      token->push_back(c);
      if (c == '>') break;
    }
    return true;
  }
  token->push_back(static_cast<char>(*fAt++));
  // A '>' stands alone, so the end of a dictionary, ">>", arrives as two tokens.
  if ((*token)[0] == '>') return true;
  const bool string = (*token)[0] == '(';
  while (fAt < fEnd && *fAt > 0x20 && token->size() < kTokenLimit) {
    char c = static_cast<char>(*fAt);
    // Inside a parenthesised string the delimiters are ordinary characters, which keeps "(Japan1)"
    // in one piece with its brackets; Name strips them.
    if (!string && std::strchr("/<[]()", c)) break;
    token->push_back(c);
    ++fAt;
    if (c == '>') break;
  }
  return true;
}

// Emit runs after each operand, so an entry is stored the moment its last operand arrives, and the
// array fills up only where nothing consumes operands.
void Parser::Push(const Operand& op) {
  if (fCount == kMaxOperands) TooMany();
  fOperands[fCount++] = op;
  Emit();
}

// The longer of the two bounds decides: <00> <FFFF> counts as a two-byte range.
int Parser::CodeLength() const {
  if (fCount < 2) NotEnough();
  return std::max(fOperands[0].length, fOperands[1].length);
}

// Writes one entry per code, because FindMulti looks up single codes and not ranges. With lo 0x10,
// hi 0x12 and the units D83D DE00, the codes get D83D DE00, D83D DE01 and D83D DE02. Map has
// already dropped ranges with hi below lo, so the unsigned differences here cannot wrap.
void Parser::AddMulti(uint32_t lo, uint32_t hi, const uint16_t* units, int32_t count) {
  if (hi - lo >= kMultiRangeLimit) Invalid();
  // Multi-unit entries are kept for 16-bit codes only: the part of a range above them adds
  // nothing, and a loop that ran on to the last 32-bit code would wrap and never end.
  if (lo > 0xFFFF) return;
  hi = std::min<uint32_t>(hi, 0xFFFF);
  // Checked before anything is added, so a program with many wide ranges stops at the limit
  // instead of growing the vector first.
  if (fTable->multi.size() + (hi - lo + 1) > kMultiLimit) RaiseErrorMsg<Error>(Error::LimitCheck, "too many values");
  EncodingTable::Multi entry{};
  entry.count = static_cast<uint16_t>(count);
  // count is at most kMaxUnits: Map passes either two units or the unitCount that HexOperand has
  // clipped.
  std::copy(units, units + count, entry.units);
  for (uint32_t code = lo; code <= hi; ++code) {
    entry.code = static_cast<uint16_t>(code);
    fTable->multi.push_back(entry);
    if (count == 2 && ++entry.units[1] == 0) ++entry.units[0];  // the low unit carries into the high
    // For other lengths only the last unit counts up, with no carry into the one before it.
    if (count != 2) ++entry.units[count - 1];
  }
}

// Stores one mapping of the codes lo to hi. The destination picks the form: four bytes or more
// become multi-unit entries, while a number or a shorter string becomes a range whose value grows
// with the code. The code length then picks the list.
void Parser::Map(const Operand& lo, const Operand& hi, const Operand& destination) {
  int codeLength = fKind == kCMapOneByteToUnicode ? 1 : std::max(lo.length, hi.length);
  uint32_t first = lo.value, last = hi.value;
  // This kind has one-byte codes whatever the strings say, so <0041> is read as code 0x41.
  if (fKind == kCMapOneByteToUnicode) first &= 0xFF, last &= 0xFF;
  // A reversed range is skipped without an error; AddMulti and the loop below rely on that.
  if (last < first) return;
  if (destination.length == 4) {
    // A four-byte destination fits in value whole, and its upper half is the first unit.
    const uint16_t units[2] = {static_cast<uint16_t>(destination.value >> 16), static_cast<uint16_t>(destination.value)};
    AddMulti(first, last, units, 2);
    return;
  }
  if (destination.length > 4) {
    AddMulti(first, last, destination.units, destination.unitCount);
    return;
  }
  auto value = static_cast<uint16_t>(destination.value);
  if (codeLength == 4) {
    fList4.push_back({first, last, value});
    return;
  }
  first &= 0xFFFF, last &= 0xFFFF;
  if ((first >> 8) == (last >> 8)) {
    ListFor(codeLength).push_back({first, last, value});
    return;
  }
  // A range across several high bytes covers the same low bytes under each of them.
  const uint32_t low = first & 0xFF, high = last & 0xFF;
  if (high < low) return;
  // <8140> <827E> with value 1 becomes 0x8140 to 0x817E from 1 and 0x8240 to 0x827E from 64, since
  // each high byte uses up 0x7E - 0x40 + 1 = 63 values.
  for (uint32_t h = first >> 8; h <= last >> 8; ++h) {
    ListFor(codeLength).push_back({h << 8 | low, h << 8 | high, value});
    value = static_cast<uint16_t>(value + high - low + 1);
  }
}

// Stores an entry if the open section has all its operands: two for a codespace range or a single
// character, three for a not-def or mapping range. With fewer it does nothing and waits for the
// next Push.
void Parser::Emit() {
  const Operand* op = fOperands;
  switch (fSection) {
    case kCodespace:
      if (fCount == 2) {
        int length = CodeLength();
        uint32_t hi = op[1].value;
        if (fKind == kCMapOneByteToUnicode) length = 1, hi &= 0xFF;
        if (length == 4) {
          fList4.push_back({op[0].value, hi, 0});
        } else {
          ListFor(length).push_back({op[0].value & 0xFFFF, hi & 0xFFFF, 0});
        }
        fCount = 0;
      }
      break;
    case kNotdef:
      if (fCount == 3) {
        // Not-def entries go to the one-byte list whatever their length, and that is the only list
        // Enter empties for this section.
        fList1.push_back({op[0].value & 0xFFFF, op[1].value & 0xFFFF, static_cast<uint16_t>(op[2].value)});
        fCount = 0;
      }
      break;
    case kBfChar:
    case kCidChar:
      if (fCount == 2) {
        // Only the count is reset; the operands stay in the array, so op is still valid for the
        // call to Map.
        fCount = 0;
        Map(op[0], op[0], op[1]);
      }
      break;
    case kBfRange:
    case kCidRange:
      if (fCount == 3) {
        fCount = 0;
        Map(op[0], op[1], op[2]);
      }
      break;
    default:
      break;
  }
}

// Closes the current section and opens another. Entries of a mapping section are left in the
// working lists, where Finish picks them up as CIDs.
void Parser::Enter(int section) {
  // Codespace and not-def ranges share the lists with the mappings: only what their own section
  // added leaves the lists, so sections in any order read alike.
  auto take = [](std::vector<EncodingTable::Range>& list, size_t from, std::vector<EncodingTable::Range>& to) {
    to.insert(to.end(), list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
    list.resize(from);
  };
  if (fSection == kCodespace) {
    take(fList1, fStart1, fTable->ranges1);
    take(fList2, fStart2, fTable->ranges2);
    take(fList4, fStart4, fTable->ranges4);
  } else if (fSection == kNotdef) {
    take(fList1, fStart1, fTable->notdefs);
  }
  fSection = section;
  // Operands of an unfinished entry are dropped here and never run over into the next section.
  fCount = 0;
  // Must follow the moves above, because they shorten the lists that these marks measure.
  fStart1 = fList1.size(), fStart2 = fList2.size(), fStart4 = fList4.size();
}

// Handles a token that starts with '/'. Some keys take the next token as their value; any other
// name is remembered, since "/Name usecmap" gives the parent before the operator.
void Parser::Name(const std::string& token) {
  std::string next;
  if (token == "/Ordering") {
    if (NextToken(&next)) {
      if (next.size() >= 2 && next.front() == '(') next = next.substr(1, next.size() - 2);
      fOrdering = Clipped(next);
    }
  } else if (token == "/Registry") {
    NextToken(&next);
  } else if (token == "/Supplement") {
    if (NextToken(&next) && IsDigit(next[0]) && fSection >= kCodespace) Push(NumberOperand(next));
  } else if (token == "/CMapName") {
    if (NextToken(&next)) fCMapName = Clipped(next[0] == '/' ? next.substr(1) : next);
  } else {
    fLastName = Clipped(token.substr(1));
  }
}

// The end keyword of the open section is tried first. Begin keywords count only outside an operand
// section, so one that appears before the matching end is ignored.
void Parser::Keyword(const std::string& token) {
  if (fSection >= kInCMap && token == kEndKeywords[fSection]) {
    // Ending an operand section returns to the CMap body, while endcmap itself leads outside.
    Enter(fSection >= kCodespace ? kInCMap : kOutside);
    Emit();
    return;
  }
  if (token == "usecmap") {
    fParentName = fLastName;
    return;
  }
  if (fSection > kInCMap) return;
  for (int i = 0; i < 7; ++i) {
    if (token == kBeginKeywords[i]) {
      Enter(i + 1);
      Emit();
      return;
    }
  }
}

// Within a bfrange section the array gives each code of the range its own destination: <01> <03>
// [<0041> <0042> <0043>] maps 1, 2 and 3 one by one. Elsewhere the elements are pushed like
// operands written without brackets.
void Parser::Array() {
  std::string token;
  if (fSection != kBfRange) {
    while (NextToken(&token) && token != "]") Push(token[0] == '<' ? HexOperand(token) : NumberOperand(token));
    return;
  }
  if (fCount != 2) NotEnough();
  const Operand lo = fOperands[0], hi = fOperands[1];
  // The two bounds are copied and released first, since the elements go straight to Map and not
  // through Push.
  fCount = 0;
  Operand code = lo;
  bool open = true;
  while (NextToken(&token) && token != "]") {
    Operand element = token[0] == '<' ? HexOperand(token) : NumberOperand(token);
    // Elements beyond the last code are still read, so that parsing resumes after the "]", but
    // they map nothing.
    if (!open) continue;
    Map(code, code, element);
    if (++code.value > hi.value) open = false;
  }
}

// Fills in the names of the related Unicode tables and the character set, from the CMap's name or,
// failing that, its ordering. It needs t to carry nothing from the program itself, as it works on
// fCMapName and fOrdering.
void Parser::Companions() {
  struct Pair {
    const char* toUnicode;
    const char* fromUnicode;
  };
  static constexpr Pair kPairs[] = {{"Adobe-Japan1-UCS2", "UniJIS-UCS2"},
                                    {"Adobe-Korea1-UCS2", "UniKS-UCS2"},
                                    {"Adobe-CNS1-UCS2", "UniCNS-UCS2"},
                                    {"Adobe-GB1-UCS2", "UniGB-UCS2"}};
  auto pairOf = [](const std::string& name) -> const char* {
    for (const Pair& pair : kPairs) {
      if (name == pair.toUnicode) return pair.fromUnicode;
    }
    return nullptr;
  };
  const std::string& name = fCMapName;
  EncodingTable& t = *fTable;
  if (const char* from = pairOf(name)) {
    t.toUnicodeName = name;
    t.fromUnicodeName = from;
  } else if (name.size() >= 4 && name.compare(0, 3, "Uni") == 0 && name.compare(3, 4, "docs") != 0) {
    t.fromUnicodeName = name;
  } else {
    // An ordering of Japan1 gives "Adobe-Japan1-UCS2", which the pair list turns into
    // "UniJIS-UCS2". An ordering that is not in the list leaves the second name empty.
    t.toUnicodeName = Clipped("Adobe-" + fOrdering + "-UCS2");
    const char* from = pairOf(t.toUnicodeName);
    t.fromUnicodeName = from ? from : "";
  }
  struct Prefix {
    const char* prefix;
    int32_t charset;
  };
  auto byPrefix = [](const std::string& text, std::initializer_list<Prefix> prefixes) {
    for (const Prefix& p : prefixes) {
      if (text.compare(0, std::strlen(p.prefix), p.prefix) == 0) return p.charset;
    }
    return 0;
  };
  // For a "Uni" name toUnicodeName was left empty above, so the name itself is tested by its
  // prefix.
  int32_t charset = !t.toUnicodeName.empty()
                        ? byPrefix(t.toUnicodeName, {{"Adobe-Japan1", 128}, {"Adobe-Korea1", 129}, {"Adobe-CNS1", 136}, {"Adobe-GB1", 134}})
                        : byPrefix(name, {{"UniJIS", 128}, {"UniKS", 129}, {"UniCNS", 136}, {"UniGB", 134}});
  if (charset == 0 && fOrdering.size() >= 2) {
    std::string ordering = fOrdering;
    // Dropping the final digit lets other numbers of a known ordering match: Japan2 has no
    // "Adobe-Japan1" prefix, but becomes "Japan" and gives 128.
    if (ordering.back() >= '1' && ordering.back() <= '9') ordering.pop_back();
    charset = byPrefix(ordering, {{"Japan", 128}, {"Korea", 129}, {"CNS", 136}, {"GB", 134}});
  }
  t.charset = charset;
}

// Moves the remaining entries into the table, builds the byte map and sorts. Every section must
// have been closed with Enter before, or codespace entries would end up among the CIDs.
void Parser::Finish() {
  EncodingTable& t = *fTable;
  t.cids1 = std::move(fList1);
  t.cids2 = std::move(fList2);
  t.cids4 = std::move(fList4);
  t.name = fCMapName;
  t.parentName = fParentName;
  // One-byte mappings under a codespace written with two-byte codes: the codespace is moved to the
  // one-byte list, which also switches on the byte map below.
  if (t.ranges1.empty() && !t.cids1.empty() && !t.ranges2.empty() && t.cids2.empty()) {
    t.ranges1 = std::move(t.ranges2);
    t.ranges2.clear();
  }
  if (!t.ranges1.empty()) {
    t.hasByteMap = true;
    // Not-def values go in first, so that real mappings overwrite them. A not-def range gives the
    // same value to all its codes.
    for (const auto& r : t.notdefs) {
      for (uint32_t code = r.lo; code <= std::min<uint32_t>(r.hi, 255); ++code) t.byteMap[code] = r.value;
    }
    for (const auto& r : t.cids1) {
      for (uint32_t code = r.lo; code <= std::min<uint32_t>(r.hi, 255); ++code) {
        // CIDs count up with the code: for a range from 0x20 with value 1, code 0x41 gets 1 + 0x41
        // - 0x20 = 34.
        t.byteMap[code] = static_cast<uint16_t>(r.value + code - r.lo);
      }
    }
  }
  t.Sort();
  if (fKind == kCMapCodes) Companions();
}

std::unique_ptr<EncodingTable> Parser::Run() {
  std::string token;
  while (NextToken(&token)) {
    char c = token[0];
    if (c == '/') {
      Name(token);
    } else if (c == '<' && token != "<<") {
      // A lone "<" is what the tokenizer returns when the input ends right after it, and it is
      // passed over.
      if (token != "<") Push(HexOperand(token));
    } else if (c == '[') {
      Array();
    } else if (IsDigit(c)) {
      if (fSection >= kCodespace) Push(NumberOperand(token));
    } else if (IsLetter(c)) {
      Keyword(token);
    }
  }
  // Collects the entries of a section that the input left open; Finish depends on it.
  Enter(kOutside);
  Finish();
  return std::move(fTable);
}

// ---- The charset guess

struct Block {
  uint16_t lo, hi;
};
// Sorted by lo and without overlaps, as the binary search in BlockOf needs. There are gaps between
// some blocks.
constexpr Block kBlocks[] = {
    {0x0000, 0x007F}, {0x0080, 0x00FF}, {0x0100, 0x017F}, {0x0180, 0x024F}, {0x0250, 0x02AF}, {0x02B0, 0x02FF},
    {0x0300, 0x036F}, {0x0370, 0x03FF}, {0x0400, 0x04FF}, {0x0500, 0x052F}, {0x0530, 0x058F}, {0x0590, 0x05FF},
    {0x0600, 0x06FF}, {0x0700, 0x074F}, {0x0780, 0x07BF}, {0x0900, 0x097F}, {0x0980, 0x09FF}, {0x0A00, 0x0A7F},
    {0x0A80, 0x0AFF}, {0x0B00, 0x0B7F}, {0x0B80, 0x0BFF}, {0x0C00, 0x0C7F}, {0x0C80, 0x0CFF}, {0x0D00, 0x0D7F},
    {0x0D80, 0x0DFF}, {0x0E00, 0x0E7F}, {0x0E80, 0x0EFF}, {0x0F00, 0x0FFF}, {0x1000, 0x109F}, {0x10A0, 0x10FF},
    {0x1100, 0x11FF}, {0x1200, 0x137F}, {0x13A0, 0x13FF}, {0x1400, 0x167F}, {0x1680, 0x169F}, {0x16A0, 0x16FF},
    {0x1700, 0x171F}, {0x1720, 0x173F}, {0x1740, 0x175F}, {0x1760, 0x177F}, {0x1780, 0x17FF}, {0x1800, 0x18AF},
    {0x1900, 0x194F}, {0x1950, 0x197F}, {0x19E0, 0x19FF}, {0x1D00, 0x1D7F}, {0x1E00, 0x1E8F}, {0x1EA0, 0x1EF1},
    {0x1EF2, 0x1EFF}, {0x1F00, 0x1FFF}, {0x2000, 0x206F}, {0x2070, 0x209F}, {0x20A0, 0x20CF}, {0x20D0, 0x20FF},
    {0x2100, 0x214F}, {0x2150, 0x218F}, {0x2190, 0x21FF}, {0x2200, 0x22FF}, {0x2300, 0x23FF}, {0x2400, 0x243F},
    {0x2440, 0x245F}, {0x2460, 0x24FF}, {0x2500, 0x257F}, {0x2580, 0x259F}, {0x25A0, 0x25FF}, {0x2600, 0x26FF},
    {0x2700, 0x27BF}, {0x27C0, 0x27EF}, {0x27F0, 0x27FF}, {0x2800, 0x28FF}, {0x2900, 0x297F}, {0x2980, 0x29FF},
    {0x2A00, 0x2AFF}, {0x2B00, 0x2BFF}, {0x2E80, 0x2EFF}, {0x2F00, 0x2FDF}, {0x2FF0, 0x2FFF}, {0x3000, 0x303F},
    {0x3040, 0x309F}, {0x30A0, 0x30FF}, {0x3100, 0x312F}, {0x3130, 0x318F}, {0x3190, 0x319F}, {0x31A0, 0x31BF},
    {0x31F0, 0x31FF}, {0x3200, 0x32FF}, {0x3300, 0x33FF}, {0x3400, 0x4DBF}, {0x4DC0, 0x4DFF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA48F}, {0xA490, 0xA4CF}, {0xAC00, 0xD7AF}, {0xD800, 0xDB7F}, {0xDB80, 0xDBFF}, {0xDC00, 0xDFFF},
    {0xE000, 0xF8FF}, {0xF900, 0xFAFF}, {0xFB00, 0xFB4F}, {0xFB50, 0xFDFF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xFE30, 0xFE4F}, {0xFE50, 0xFE6F}, {0xFE70, 0xFEFF}, {0xFF00, 0xFFEF}, {0xFFF0, 0xFFFE}, {0xFFFF, 0xFFFF},
};
constexpr int kBlockCount = static_cast<int>(std::size(kBlocks));
static_assert(kBlockCount == 108);

// Index of the block that holds value, or -1 in a gap: 0x0750 finds the block that starts at
// 0x0700, lies above its end 0x074F and gives -1.
int BlockOf(uint16_t value) {
  const Block* at = std::upper_bound(std::begin(kBlocks), std::end(kBlocks), value,
                                     [](uint16_t v, const Block& b) { return v < b.lo; });
  if (at == std::begin(kBlocks)) return -1;
  --at;
  return value <= at->hi ? static_cast<int>(at - kBlocks) : -1;
}

// Counts how the table's values spread over the blocks. A range counts once, by its first value,
// however many codes it covers; each unit of a multi-unit entry counts by itself.
class Histogram {
 public:
  explicit Histogram(const EncodingTable& table) : fTable(table) {
    // The byte map stands in for cids1, so one-byte mappings are not counted twice. A zero there
    // means no mapping.
    if (table.hasByteMap) {
      for (uint16_t v : table.byteMap) {
        if (v) Add(v);
      }
    } else {
      for (const auto& r : table.cids1) Add(r.value);
    }
    for (const auto& r : table.cids2) Add(r.value);
    for (const auto& r : table.cids4) Add(r.value);
    for (const auto& m : table.multi) {
      for (int i = 0; i < m.count; ++i) Add(m.units[i]);
    }
  }
  // The argument must lie in one of the blocks, because the -1 of BlockOf would index outside the
  // array.
  int32_t In(uint16_t blockStart) const { return fCounts[BlockOf(blockStart)]; }
  int32_t Total() const { return fTotal - In(0xFFFF); }
  // Whether one of the values starts a mapping or stands in a multi-unit entry.
  bool Occurs(std::initializer_list<uint16_t> values) const {
    for (uint16_t v : values) {
      for (const auto* list : {&fTable.cids1, &fTable.cids2, &fTable.cids4}) {
        if (std::any_of(list->begin(), list->end(), [v](const EncodingTable::Range& r) { return r.value == v; })) return true;
      }
      for (const auto& m : fTable.multi) {
        if (std::find(m.units, m.units + m.count, v) != m.units + m.count) return true;
      }
    }
    return false;
  }

 private:
  void Add(uint16_t value) {
    int block = BlockOf(value);
    if (block < 0) return;
    ++fCounts[block];
    ++fTotal;
  }
  const EncodingTable& fTable;
  int32_t fCounts[kBlockCount] = {};
  int32_t fTotal = 0;
};

}  // namespace

int32_t EncodingTable_GuessCharset(const EncodingTable& table) {
  const Histogram h(table);
  const int32_t n = h.Total();
  // Shares come first: with 80 counted values, more than 10 in this block decide the result, and
  // the next test needs more than half.
  if (h.In(0xFFF0) > n / 8) return 0x8000;
  if (h.In(0xE000) > n / 2) return 0x1000;
  auto any = [&h](std::initializer_list<uint16_t> blocks) {
    return std::any_of(blocks.begin(), blocks.end(), [&h](uint16_t b) { return h.In(b) > 0; });
  };
  // From here a single value in a block is enough, so the order of the tests is the order of
  // precedence. A table with values at both 0xAC00 and 0x3040 gives 129.
  if (any({0xAC00, 0x3130})) return 129;
  if (any({0x3100, 0x31A0})) return 136;
  if (any({0x2F00})) return 128;
  if (any({0x3000, 0x3040, 0x30A0, 0x31F0, 0x3200, 0x3300, 0x3400, 0x4E00})) return 128;
  if (any({0xF900, 0xFE30, 0xD800, 0x2460})) return 128;
  if (any({0x0590})) return 177;
  if (any({0x1EA0})) return 163;
  if (any({0x0600})) return 178;
  if (any({0x0E00})) return 222;
  if (any({0x0370, 0x1F00})) return 161;
  if (any({0x0250, 0x1D00})) return 222;
  if (any({0x0400})) return 204;
  if (any({0x0180, 0x0300}) && h.Occurs({0x0102, 0x0103, 0x0110, 0x0111, 0x0128, 0x0129, 0x0168, 0x0169, 0x01A0, 0x01A1,
                                          0x01AF, 0x01B0, 0x0300, 0x0301, 0x0303, 0x0309, 0x0323})) {
    return 163;
  }
  if (any({0x0100})) {
    // The lists overlap, so their order matters too: 0x015E and 0x015A give 238 here, although
    // they also stand in the lists for 162 and 186.
    if (h.Occurs({0x010E, 0x010F, 0x011A, 0x011B, 0x0139, 0x013A, 0x013D, 0x013E, 0x0147, 0x0148, 0x0150, 0x0151, 0x0154, 0x0155,
                  0x0158, 0x0159, 0x015A, 0x015B, 0x015E, 0x015F, 0x0162, 0x0163, 0x0164, 0x0165, 0x016E, 0x016F, 0x0170, 0x0171})) {
      return 238;
    }
    if (h.Occurs({0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F})) return 162;
    if (h.Occurs({0x0100, 0x0101, 0x0112, 0x0113, 0x0116, 0x0117, 0x0122, 0x0123, 0x012A, 0x012B, 0x012E, 0x012F, 0x0136, 0x0137,
                  0x013B, 0x013C, 0x0145, 0x0146, 0x014C, 0x014D, 0x0156, 0x0157, 0x015A, 0x015B, 0x016A, 0x016B, 0x0172, 0x0173})) {
      return 186;
    }
  }
  if (any({0x2300})) return 130;
  int32_t latin = 0;
  for (uint16_t b : {0x0000, 0x0080, 0x0100, 0x02B0, 0x2000, 0x20A0, 0x2100, 0x2200}) latin += h.In(b);
  // The listed blocks must hold about nine tenths of the values: of 20, at least 18.
  return n / 10 + latin >= n ? 1 : 0;
}

std::unique_ptr<EncodingTable> CMapLoad_ParseOrRaise(const uint8_t* data, size_t size, int kind) {
  return Parser(data, size, kind).Run();
}

std::unique_ptr<EncodingTable> CMapLoad_Parse(const uint8_t* data, size_t size, int kind) {
  std::unique_ptr<EncodingTable> table;
  rt_ErrorValues error;
  // rt_Protect returns false when the parse raised an error; table is then not used.
  if (!rt_Protect(error, [&] { table = CMapLoad_ParseOrRaise(data, size, kind); })) {
    rt_Warn("cmap (/ToUnicode) failed to load");
    return nullptr;
  }
  return table;
}

}  // namespace pdfengine
