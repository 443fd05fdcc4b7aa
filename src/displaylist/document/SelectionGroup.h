// Text selections as the controller keeps and exchanges them: a selection is a stretch of the
// document's text (its content and, optionally, its own colour), a group of them is the text
// selection or the search hits of a document, written to and read from an XML document. Reading
// a malformed document throws (xml_exception, with the operation as where-text).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/LegacyXml.h"
#include "geometry/DLColor.h"

namespace OXU {

// A stretch of text: start and length in the text of the whole document (its pages' texts
// joined in order), or on one page.
class SelectionRange {
 public:
  SelectionRange() = default;
  static SelectionRange InDocument(int32_t start, int32_t length) { return {-1, start, length}; }
  static SelectionRange OnPage(int32_t page, int32_t start, int32_t length) { return {page, start, length}; }

  bool IsEmpty() const { return length_ <= 0; }
  bool IsOnPage() const { return page_ >= 0; }
  int32_t GetPage() const { return page_; }
  int32_t GetStart() const { return start_; }
  int32_t GetLength() const { return length_; }

  // <Range start="" length="" [page=""]/>
  void XmlRead(const CXMLElement* element);
  void XmlWrite(CXMLElement* element) const;

 private:
  SelectionRange(int32_t page, int32_t start, int32_t length) : page_(page), start_(start), length_(length) {}

  int32_t page_ = -1;
  int32_t start_ = 0;
  int32_t length_ = 0;
};

class Selection {
 public:
  Selection() = default;
  Selection(const DLString& content, const SelectionRange& range, std::optional<DLColor> colour = std::nullopt)
      : content_(content), range_(range), colour_(colour) {}

  const DLString& GetContent() const { return content_; }
  const SelectionRange& GetRange() const { return range_; }
  const std::optional<DLColor>& GetColour() const { return colour_; }

  // <Selection [color="#rrggbb"]><Content>text</Content><Range .../></Selection>
  void XmlRead(const CXMLElement* element);
  void XmlWrite(CXMLElement* element) const;

 private:
  DLString content_;
  SelectionRange range_;
  std::optional<DLColor> colour_;
};

class SelectionGroup : public Legacy::Xml::XmlDocumentImpl<SelectionGroup> {
 public:
  // Selections without a colour of their own are drawn in the group's.
  static constexpr DLColor kDefaultColour{255, 255, 0};

  SelectionGroup() { Reset(); }

  static const char* XmlTypeName() { return "OXU::SelectionGroup"; }
  bool IsUtf16() const { return utf16_; }
  void SetUtf16(bool utf16) { utf16_ = utf16; }

  std::vector<Selection>& GetSelections() { return selections_; }
  const std::vector<Selection>& GetSelections() const { return selections_; }
  const DLColor& GetDefaultColour() const { return defaultColour_; }
  void SetDefaultColour(const DLColor& colour) { defaultColour_ = colour; }
  const DLString& GetCollation() const { return collation_; }
  void SetCollation(const DLString& collation) { collation_ = collation; }
  const Legacy::Xml::XmlDocumentProperties& GetProperties() const { return properties_; }

  // <SelectionGroup schema-version="" locale="" created="" modified="" default-color=""
  //   collation=""><Selection .../>...</SelectionGroup>
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) const override;
  void Reset() override;

 private:
  void XmlReadChildren(const CXMLElement* element);

  Legacy::Xml::XmlDocumentProperties properties_;
  std::vector<Selection> selections_;
  DLColor defaultColour_ = kDefaultColour;
  DLString collation_;
  bool utf16_ = false;
};

}  // namespace OXU
