// The text of a node: its name, value or raw value. Text a reading of a document gives stays in
// the tree's arena, where the node points at it; a string is made of it only when a caller asks
// for one, so that reading a document makes no string per name or value. Setting the text from
// outside makes it an ordinary string. The string lives apart from the node, which stays small:
// a large document's nodes then take a fraction of the memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/DLString.h"

namespace OXU {

class XMLNodeText {
 public:
  XMLNodeText() = default;
  XMLNodeText(const XMLNodeText&) = delete;
  XMLNodeText& operator=(const XMLNodeText&) = delete;

  // The text as a string, made from the arena's text the first time.
  const DLString& Get() const;
  std::u16string_view View() const;
  int Length() const { return held_ ? heldLength_ : string_ ? string_->GetLength() : 0; }
  bool IsBlank() const;
  // As DLString::EqualsNoCase.
  bool EqualsNoCase(const char16_t* text) const;

  void Set(DLString text);
  // Text that outlives the node (the tree's arena); empty text holds nothing.
  void Hold(std::u16string_view text);
  // A copy that no longer points into the other's arena.
  void CopyFrom(const XMLNodeText& other);
  void Empty();

 private:
  // Made when first set or asked for; none for text that is held or empty.
  mutable std::unique_ptr<DLString> string_;
  mutable const char16_t* held_ = nullptr;  // arena text not yet made a string
  int32_t heldLength_ = 0;
};

}  // namespace OXU
