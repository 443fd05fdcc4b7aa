// One ARGB colour of a customisation document ("#aarrggbb", a shorter run of hexadecimal
// digits, a colour name, or the channel attributes "a", "r", "g", "b") and the named colours.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/XMLElement.h"
#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

// Alpha in bits 24-31, then red, green and blue.
using ARGB = uint32_t;

// What a colour text that cannot be understood reads as.
constexpr ARGB kDefaultColor = 0xFFA9A9A9;  // DarkGray

class ColorDecl : public System::IOrderable<ColorDecl> {
 public:
  ColorDecl() = default;
  explicit ColorDecl(ARGB value) : m_value(value) {}

  ARGB GetValue() const { return m_value; }
  void SetValue(ARGB value) { m_value = value; }

  // By the ARGB values taken as unsigned numbers.
  int Compare(const ColorDecl& other) const override;

  // The value of a colour name, matched without regard to case; ArgumentRangeException for a
  // text that names no colour.
  static ARGB ColorFromString(const char16_t* name);
  // The attribute (default "value") as a colour text, else the channel attributes.
  static ARGB Read(const CXMLElement* element, const char16_t* attribute = nullptr);
  // "#" and eight lower-case hexadecimal digits, alpha first.
  std::u16string ToString() const;
  void Write(CXMLElement* element, const char16_t* attribute = nullptr) const;

 private:
  ARGB m_value = 0;
};

// A colour text as a value; never raises: what is no colour gives kDefaultColor.
ARGB ParseColorText(const char16_t* text);

// Fills the name tables; raises InvalidOperationException when they are filled already.
// The readers fill them once, on first use, whatever thread comes first.
void InitializeColorDeclLookupTables();

}  // namespace OXU::Extensibility
