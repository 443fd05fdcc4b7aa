#include "foundation/XMLNodeText.h"

#include <algorithm>
#include <utility>

#include "platform/crt16/crt16.h"

namespace OXU {

const DLString& XMLNodeText::Get() const {
  if (held_) {
    string_ = DLString(held_, heldLength_);
    held_ = nullptr;
  }
  return string_;
}

std::u16string_view XMLNodeText::View() const {
  if (held_) return {held_, static_cast<size_t>(heldLength_)};
  return {string_.GetData(), static_cast<size_t>(string_.GetLength())};
}

bool XMLNodeText::IsBlank() const {
  const std::u16string_view text = View();
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return iswspace(c) != 0; });
}

bool XMLNodeText::EqualsNoCase(const char16_t* text) const {
  if (!held_) return string_.EqualsNoCase(text);
  if (!text) return false;  // held text is never empty
  const std::u16string_view own = View();
  const std::u16string_view other(text);
  // Held text has no character 0, so comparing the lengths first is comparing to the end.
  return own.size() == other.size() && (own == other || _wcsnicmp(own.data(), text, own.size()) == 0);
}

void XMLNodeText::Set(DLString text) {
  held_ = nullptr;
  string_ = std::move(text);
}

void XMLNodeText::Hold(std::u16string_view text) {
  string_.Empty();
  held_ = text.empty() ? nullptr : text.data();
  heldLength_ = static_cast<int32_t>(text.size());
}

void XMLNodeText::CopyFrom(const XMLNodeText& other) {
  held_ = nullptr;
  string_ = other.Get();
}

void XMLNodeText::Empty() {
  held_ = nullptr;
  string_.Empty();
}

}  // namespace OXU
