/*
 * Reads bracketed text into a tree in which each node has a head token and child nodes, then lets
 * callers pick groups out of it by keyword. ReadGroupAt builds the tree recursively, within a
 * depth limit and an optional markup budget, and reports a breach through the stream's failbit.
 * The lookups take the first child whose head matches, without regard to case. Most of them remove
 * that child, so a repeated call reaches the next group of the same name, and what remains is what
 * nobody has asked for.
 */
#include "markup/model/CTokenList.h"

#include <algorithm>

namespace OXU {

namespace {

bool IsNumber(const CToken& token) { return token.kind == CToken::kInteger || token.kind == CToken::kReal; }

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// An integer token leaves realValue unset, so the kind decides which field counts. This lets a
// file write 3 where 3.0 is meant.
double RealOf(const CToken& token) {
  return token.kind == CToken::kReal ? token.realValue : static_cast<double>(token.integerValue);
}

// One line of uuencoding: its length character, then groups of four characters for three bytes.
void DecodeUuLine(const DLString& line, DLString& out) {
  if (line.GetLength() == 0) return;
  // Each character carries six bits, offset by 32. The mask makes the grave accent (96) read as 0,
  // just like the blank (32).
  const auto six = [](char16_t c) { return static_cast<unsigned>((c - 32) & 63); };
  const char16_t* data = line.GetData();
  int remaining = static_cast<int>(six(data[0]));
  // Stops at the announced byte count or when fewer than four characters are left. For "#0V%T" the
  // first character gives 3 bytes, and the values 16, 54, 5 and 52 join into the bytes of "Cat".
  for (int at = 1; remaining > 0 && at + 3 < line.GetLength(); at += 4) {
    const unsigned group = six(data[at]) << 18 | six(data[at + 1]) << 12 | six(data[at + 2]) << 6 | six(data[at + 3]);
    for (int k = 0; k < 3 && remaining > 0; ++k, --remaining) {
      char16_t byte = static_cast<char16_t>((group >> (16 - 8 * k)) & 0xFF);
      // A zero byte is replaced so that the decoded text holds no zero characters.
      if (byte == 0) byte = u':';
      out.Append(&byte, 1);
    }
  }
}

// What a group's values are to the markup budget: markup records, or the values of a point list.
enum class BudgetRole { kNone, kRecords, kPoints };

BudgetRole RoleOf(const CToken& head) {
  if (head.text.EqualsNoCase(u"PAGE_DATA") || head.text.EqualsNoCase(u"GROUP")) return BudgetRole::kRecords;
  if (head.text.EqualsNoCase(u"PTS")) return BudgetRole::kPoints;
  return BudgetRole::kNone;
}

// Charges the value about to be read at the index; false past the budget. A point list holds
// the count, then x and y of each point: the second coordinate completes a point.
bool Charge(ZODMarkupBudget& budget, BudgetRole role, size_t index, bool group) {
  // In a record group only a nested group costs a markup; plain values between them are free.
  if (role == BudgetRole::kRecords) return !group || budget.ChargeMarkup();
  // Index 0 is the count and odd indexes are x values, so for two points the charges fall at
  // indexes 2 and 4.
  return group || index == 0 || index % 2 == 1 || budget.ChargePoints(1);
}

}  // namespace

// Discards what the node held, then reads one group up to its closing bracket. Input that ends
// early closes the open groups too, and what was read so far stays in the tree.
std::istream& CTokenList::ReadGroupAt(std::istream& in, int depth, ZODMarkupBudget* budget) {
  children_.clear();
  head_ = CToken();
  if (depth > kMaxDepth) {
    // The failbit stops the enclosing levels as well: each of them checks it after adding its
    // child.
    in.setstate(std::ios::failbit);
    return in;
  }
  head_.ReadNext(in);
  // A nested call starts after its bracket was consumed by the caller, while the outermost one may
  // still have it ahead.
  if (head_.IsCharacter(u'<')) head_.ReadNext(in);
  const bool counted = head_.kind == CToken::kIdentifier && head_.text.EqualsNoCase(u"SLNGTH");
  const BudgetRole role = budget != nullptr ? RoleOf(head_) : BudgetRole::kNone;
  if (role == BudgetRole::kPoints) budget->StartPoints();
  bool countSet = false;
  int32_t pending = 0;
  for (;;) {
    // A fresh token for each value, so a counted length applies to one read only.
    CToken token;
    token.countedLength = pending;
    pending = 0;
    token.ReadNext(in);
    if (token.kind == CToken::kEnd || token.IsCharacter(u'>')) break;
    // The charge comes before the child is created, so a value past the budget is neither stored
    // nor read further.
    if (role != BudgetRole::kNone && !Charge(*budget, role, children_.size(), token.IsCharacter(u'<'))) {
      in.setstate(std::ios::failbit);
      break;
    }
    auto child = std::make_unique<CTokenList>();
    if (token.IsCharacter(u'<')) {
      child->ReadGroupAt(in, depth + 1, budget);
    } else {
      if (counted && !countSet) {
        // The first value of an SLNGTH group is the length of the string after it: 5 makes the
        // next token a string of five counted characters. If it is not a positive integer, the
        // next token is read in the usual way.
        countSet = true;
        pending = token.kind == CToken::kInteger && token.integerValue > 0 ? token.integerValue : 0;
      }
      child->head_ = token;
    }
    children_.push_back(std::move(child));
    // The same exit serves an exhausted budget in a nested group. Reading past the end also sets
    // the failbit, for instance in an unclosed string, and eof tells that case apart; the next
    // read then gives the end token.
    if (in.fail() && !in.eof()) break;  // nesting too deep: the rest is not read
  }
  return in;
}

int CTokenList::FindChild(const char16_t* keyword) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->head_.text.EqualsNoCase(keyword)) return static_cast<int>(i);
  }
  return -1;
}

bool CTokenList::GetIntegers(const char16_t* keyword, int* a, int* b, int* c) {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  const CTokenList& child = *children_[index];
  int* outs[3] = {a, b, c};
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    // A null output skips its position without shifting the others. Outputs found are written even
    // when another one is missing, and the group is removed in both cases.
    if (outs[i] == nullptr) continue;
    if (i < static_cast<int>(child.children_.size()) && child.children_[i]->head_.kind == CToken::kInteger) {
      *outs[i] = child.children_[i]->head_.integerValue;
    } else {
      ok = false;
    }
  }
  RemoveChild(index);
  return ok;
}

// Leaves the group in the tree, so a caller can look at a value before deciding which lookup
// consumes it.
bool CTokenList::PeekInteger(const char16_t* keyword, int* out) const {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  const CTokenList& child = *children_[index];
  if (child.children_.empty() || child.children_[0]->head_.kind != CToken::kInteger) return false;
  if (out != nullptr) *out = child.children_[0]->head_.integerValue;
  return true;
}

bool CTokenList::GetReals(const char16_t* keyword, double* a, double* b, double* c, double* d, bool consume) {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  const CTokenList& child = *children_[index];
  double* outs[4] = {a, b, c, d};
  bool ok = true;
  for (int i = 0; i < 4; ++i) {
    if (outs[i] == nullptr) continue;
    if (i < static_cast<int>(child.children_.size()) && IsNumber(child.children_[i]->head_)) {
      *outs[i] = RealOf(child.children_[i]->head_);
    } else {
      ok = false;
    }
  }
  if (consume) RemoveChild(index);
  return ok;
}

bool CTokenList::GetPoints(const char16_t* keyword, std::vector<DLPoint>& points) {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  // The group is moved out first so that its values outlive the removal. It is therefore gone even
  // when the points turn out to be unusable.
  std::unique_ptr<CTokenList> child = std::move(children_[index]);
  RemoveChild(index);
  const auto& values = child->children_;
  if (values.empty() || values[0]->head_.kind != CToken::kInteger || values[0]->head_.integerValue < 0) return false;
  // The count a file gives is believed only as far as values follow it.
  const size_t present = (values.size() - 1) / 2;
  // A count of 5 followed by seven values gives three points; the odd value is ignored. This also
  // keeps the reserve below from following a huge count.
  const size_t count = std::min(static_cast<size_t>(values[0]->head_.integerValue), present);
  points.clear();
  points.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const CToken& x = values[1 + 2 * i]->head_;
    const CToken& y = values[2 + 2 * i]->head_;
    // The points before the bad coordinate are already in the vector, so its content is meaningful
    // only when the result is true.
    if (!IsNumber(x) || !IsNumber(y)) return false;
    points.emplace_back(static_cast<float>(RealOf(x)), static_cast<float>(RealOf(y)));
  }
  return true;
}

DLString CTokenList::ValueOf(const CTokenList& value) {
  // A counted string is a group of its own with the length first and the text second, so the text
  // is taken from the second child.
  if (value.head_.kind == CToken::kIdentifier && value.head_.text.EqualsNoCase(u"SLNGTH") && !value.IsLeaf())
    return value.children_.size() >= 2 ? CToken::ValueText(value.children_[1]->head_) : DLString();
  return CToken::ValueText(value.head_);
}

bool CTokenList::GetText(const char16_t* keyword, DLString* textOut, std::vector<DLString>* listOut) {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  const CTokenList& child = *children_[index];
  // Several values go to the list, which is added to and not cleared. A single value, or a call
  // without a list, yields only the first value as text. An empty group still counts as found and
  // leaves both outputs alone.
  if (child.children_.size() > 1 && listOut != nullptr) {
    for (const std::unique_ptr<CTokenList>& value : child.children_) listOut->push_back(ValueOf(*value));
  } else if (!child.children_.empty() && textOut != nullptr) {
    *textOut = ValueOf(*child.children_[0]);
  }
  RemoveChild(index);
  return true;
}

bool CTokenList::TakeTextGroup(const char16_t* keyword, DLString& value, std::vector<DLString>& unicode) {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  CTokenList& group = *children_[index];
  value.Empty();
  // Only a plain first value becomes the text; when the group starts with a nested group, the
  // value stays empty.
  if (!group.children_.empty() && group.children_[0]->IsLeaf()) value = ValueOf(*group.children_[0]);
  const int codes = group.FindChild(u"UNICODE");
  if (codes >= 0)
    for (const std::unique_ptr<CTokenList>& code : group.children_[codes]->children_) unicode.push_back(ValueOf(*code));
  RemoveChild(index);
  return true;
}

void CTokenList::AppendHexCodeUnits(const DLString& digits, DLString& out) {
  // Four digits make one code unit: "00410042" appends "AB". A shorter last group is read as it
  // stands, a character that is no hex digit ends its own group only, and a zero unit is left out.
  for (int i = 0; i < digits.GetLength(); i += 4) {
    int unit = 0;
    for (int k = i; k < std::min(i + 4, digits.GetLength()); ++k) {
      const int digit = HexDigit(digits.GetAt(k));
      if (digit < 0) break;
      unit = unit * 16 + digit;
    }
    const char16_t c = static_cast<char16_t>(unit);
    if (c != 0) out.Append(&c, 1);
  }
}

bool CTokenList::TakeTextWithInteger(const char16_t* keyword, const char16_t* inner, DLString& text, int& value) {
  const int index = FindChild(keyword);
  if (index < 0) return false;
  const CTokenList& group = *children_[index];
  // The text may stand before or after the inner group, since the first plain value is taken
  // wherever it is.
  const auto plain = std::find_if(group.children_.begin(), group.children_.end(),
                                  [](const std::unique_ptr<CTokenList>& child) { return child->IsLeaf(); });
  const int innerIndex = group.FindChild(inner);
  int number = 0;
  // Both parts must be there before anything changes; otherwise the outputs and the tree stay as
  // they were.
  if (plain == group.children_.end() || innerIndex < 0 || !group.children_[innerIndex]->HeadIsInteger(inner, &number))
    return false;
  text = ValueOf(**plain);
  value = number;
  // Comes last because the group and the text found in it belong to the child removed here.
  RemoveChild(index);
  return true;
}

bool CTokenList::HeadIsInteger(const char16_t* keyword, int* out) const {
  if (!head_.text.EqualsNoCase(keyword) || children_.empty() || children_[0]->head_.kind != CToken::kInteger)
    return false;
  if (out != nullptr) *out = children_[0]->head_.integerValue;
  return true;
}

bool CTokenList::GetUuencoded(DLString& textOut) {
  const int index = FindChild(u"UUE");
  if (index < 0) return false;
  CTokenList& child = *children_[index];
  for (const std::unique_ptr<CTokenList>& line : child.children_) {
    // COUNT and nested groups are not data lines. The decoded lines are joined onto what the
    // output already holds.
    if (line->IsLeaf() && !line->head_.text.EqualsNoCase(u"COUNT")) DecodeUuLine(CToken::ValueText(line->head_), textOut);
  }
  // The group itself stays, only without its lines, so a second call still finds it but adds
  // nothing.
  child.children_.clear();
  return true;
}

}  // namespace OXU
