/*
 * Keeps a node's text either held, as a pointer to characters stored elsewhere, or owned, as a
 * string. Get turns held text into a string on first use, Hold drops the string and Set drops the
 * pointer, so at most one of the two is in force. heldLength_ has meaning only while held_ is set.
 */
#include "foundation/XMLNodeText.h"

#include <algorithm>
#include <utility>

#include "foundation/XMLCharacterClasses.h"
#include "platform/crt16/crt16.h"

namespace OXU {

const DLString& XMLNodeText::Get() const {
  if (held_) {
    string_ = std::make_unique<DLString>(held_, heldLength_);
    held_ = nullptr;
  } else if (!string_) {
    string_ = std::make_unique<DLString>();
  }
  return *string_;
}

std::u16string_view XMLNodeText::View() const {
  if (held_) return {held_, static_cast<size_t>(heldLength_)};
  if (!string_) return {};
  return {string_->GetData(), static_cast<size_t>(string_->GetLength())};
}

// Empty text does not count as blank.
bool XMLNodeText::IsBlank() const {
  const std::u16string_view text = View();
  return !text.empty() && std::all_of(text.begin(), text.end(), IsXMLSpace);
}

bool XMLNodeText::EqualsNoCase(const char16_t* text) const {
  // With no string either, the text is empty and equals a null or empty argument.
  if (!held_) return string_ ? string_->EqualsNoCase(text) : !text || *text == 0;
  if (!text) return false;  // held text is never empty
  const std::u16string_view own = View();
  const std::u16string_view other(text);
  // Held text has no character 0, so comparing the lengths first is comparing to the end.
  return own.size() == other.size() && (own == other || _wcsnicmp(own.data(), text, own.size()) == 0);
}

void XMLNodeText::Set(DLString text) {
  held_ = nullptr;
  if (string_) {
    *string_ = std::move(text);
  } else {
    string_ = std::make_unique<DLString>(std::move(text));
  }
}

void XMLNodeText::Hold(std::u16string_view text) {
  string_.reset();
  held_ = text.empty() ? nullptr : text.data();
  heldLength_ = static_cast<int32_t>(text.size());
}

// Get also makes the other's held text a string: its state changes, its text does not.
void XMLNodeText::CopyFrom(const XMLNodeText& other) { Set(other.Get()); }

void XMLNodeText::Empty() {
  held_ = nullptr;
  string_.reset();
}

}  // namespace OXU
