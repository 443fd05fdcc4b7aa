/*
 * Implements the three kinds of entry: the text each shows, the fields it hands out, and the
 * checks on fields it takes back. GetFields and SetFields use the same field order, so what one
 * gives the other can read. A refused SetFields may already have changed a name or an address, but
 * never a telephone number.
 */
#include "ui/tasks/RedactionListItems.h"

#include <string>

namespace OXU {

namespace {

// Digits right-aligned in `width` characters, padded with "0".
std::u16string Padded(const DLString& digits, int width) {
  std::u16string text(digits.GetData(), static_cast<size_t>(digits.GetLength()));
  // Only short groups are filled: "7" in width 3 becomes "007", while a longer text is kept whole.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), u'0');
  return text;
}

}  // namespace

bool IsDigitGroup(const DLString& text, int length) {
  // The length is checked first, so the loop stays inside the text.
  if (text.GetLength() != length) return false;
  for (int i = 0; i < length; ++i)
    if (text.GetAt(i) < u'0' || text.GetAt(i) > u'9') return false;
  return true;
}

DLString RedactionListNameItem::GetDisplayText() const {
  DLString text;
  for (const DLString* part : {&prefix, &first, &middle, &last, &suffix}) {
    // Empty parts are skipped along with their blank: first "Ann" and last "Lee" show as "Ann
    // Lee", with no gap for the middle name.
    if (part->GetLength() == 0) continue;
    if (text.GetLength() > 0) text += u" ";
    text += *part;
  }
  return text;
}

void RedactionListNameItem::GetFields(std::vector<DLString>& fields) const {
  fields = {prefix, first, middle, last, suffix};
}

bool RedactionListNameItem::SetFields(const std::vector<DLString>& fields) {
  if (fields.size() != kFieldCount) return false;
  prefix = fields[0];
  first = fields[1];
  middle = fields[2];
  last = fields[3];
  suffix = fields[4];
  // The display text is empty exactly when all five parts are, so one filled part is enough.
  return GetDisplayText().GetLength() > 0;
}

bool RedactionListNameItem::IsEqual(const IRedactionListItem& other) const {
  // The pointer cast gives null for another kind of entry, which then counts as unequal. Parts are
  // compared place by place: "Lee" as a first name differs from "Lee" as a last name, though both
  // show the same.
  const auto* name = dynamic_cast<const RedactionListNameItem*>(&other);
  return name != nullptr && prefix.EqualsNoCase(name->prefix) && first.EqualsNoCase(name->first) &&
         middle.EqualsNoCase(name->middle) && last.EqualsNoCase(name->last) && suffix.EqualsNoCase(name->suffix);
}

void RedactionListEmailItem::GetFields(std::vector<DLString>& fields) const { fields = {address}; }

bool RedactionListEmailItem::SetFields(const std::vector<DLString>& fields) {
  if (fields.size() != 1) return false;
  address = fields[0];
  return address.GetLength() > 0;
}

bool RedactionListEmailItem::IsEqual(const IRedactionListItem& other) const {
  const auto* email = dynamic_cast<const RedactionListEmailItem*>(&other);
  return email != nullptr && address.EqualsNoCase(email->address);
}

DLString RedactionListUSPhoneNumberItem::GetDisplayText() const {
  std::u16string text;
  if (areaCode.GetLength() > 0) text = u"(" + Padded(areaCode, 3) + u") ";
  text += Padded(exchange, 3) + u"-" + Padded(lineNumber, 4);
  return DLString(text.c_str());
}

void RedactionListUSPhoneNumberItem::GetFields(std::vector<DLString>& fields) const {
  fields = {areaCode, exchange, lineNumber};
}

bool RedactionListUSPhoneNumberItem::SetFields(const std::vector<DLString>& fields) {
  // All three groups are checked before any is stored, so a refused set leaves the number as it
  // was. The area code is required here, although the display text can do without one.
  if (fields.size() != 3 || !IsDigitGroup(fields[0], 3) || !IsDigitGroup(fields[1], 3) || !IsDigitGroup(fields[2], 4))
    return false;
  areaCode = fields[0];
  exchange = fields[1];
  lineNumber = fields[2];
  return true;
}

bool RedactionListUSPhoneNumberItem::IsEqual(const IRedactionListItem& other) const {
  const auto* phone = dynamic_cast<const RedactionListUSPhoneNumberItem*>(&other);
  return phone != nullptr && areaCode.EqualsNoCase(phone->areaCode) && exchange.EqualsNoCase(phone->exchange) &&
         lineNumber.EqualsNoCase(phone->lineNumber);
}

}  // namespace OXU
