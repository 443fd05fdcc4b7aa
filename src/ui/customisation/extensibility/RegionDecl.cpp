/*
 * Reads, writes and orders a theme region and its background. A region element carries type,
 * darkness and foreground as attributes and the background as a child element, whose name selects
 * fill, image or symbol. RegionDecl checks the child's name and hands the child to the one
 * BackgroundDecl it owns, so several children are read into the same object in turn. Writing gives
 * a single background child, of the current kind.
 */
#include "ui/customisation/extensibility/RegionDecl.h"

#include "ui/customisation/extensibility/Ordering.h"

namespace OXU::Extensibility {

namespace {

constexpr const char16_t* kFillName = u"background-fill";
constexpr const char16_t* kImageName = u"background-image";
constexpr const char16_t* kSymbolName = u"background-symbol";

// Stands where other readers pass the one expected name to ThrowInvalidElement, since three names
// are accepted.
std::u16string BackgroundChoice() { return NameChoice({kFillName, kImageName, kSymbolName}); }

void ReadStretch(const CXMLElement& element, BackgroundDecl& background) {
  // A missing attribute leaves its flag as it was, which is false in a new background.
  if (const char16_t* x = FindAttributeText(&element, u"stretch-x")) background.stretchX = BoolFromText(x);
  if (const char16_t* y = FindAttributeText(&element, u"stretch-y")) background.stretchY = BoolFromText(y);
}

void WriteStretch(CXMLElement& element, const BackgroundDecl& background) {
  element.SetAttribute(u"stretch-x", TextFromBool(background.stretchX));
  element.SetAttribute(u"stretch-y", TextFromBool(background.stretchY));
}

}  // namespace

int BackgroundDecl::Compare(const BackgroundDecl& other) const {
  // The first difference found decides. Fields of the other kinds count as well, so two fills of
  // one colour differ when an earlier read left an image path in one of them.
  if (const int byKind = Order(kind, other.kind)) return byKind;
  if (const int byColour = colour.Compare(other.colour)) return byColour;
  if (const int byPath = OrderNoCase(imagePath, other.imagePath)) return byPath;
  if (const int bySymbol = Order(symbol, other.symbol)) return bySymbol;
  if (const int byX = Order(stretchX, other.stretchX)) return byX;
  return Order(stretchY, other.stretchY);
}

void BackgroundDecl::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::BackgroundDecl::XmlRead";
  if (!element) return;
  const DLString& name = element->GetName();
  if (name.EqualsNoCase(kFillName)) {
    // A fill has no stretch flags in its element: they are neither read here nor written for this
    // kind.
    kind = kFill;
    colour.SetValue(ColorDecl::Read(element, u"value"));
  } else if (name.EqualsNoCase(kImageName)) {
    kind = kImage;
    imagePath = RequiredAttributeText(where, element, u"value");
    ReadStretch(*element, *this);
  } else if (name.EqualsNoCase(kSymbolName)) {
    kind = kSymbol;
    symbol = IntegerFromText(RequiredAttributeText(where, element, u"value"));
    ReadStretch(*element, *this);
  } else {
    ThrowInvalidElement(where, name.GetData(), BackgroundChoice().c_str());
  }
}

void BackgroundDecl::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::BackgroundDecl::XmlWrite");
  switch (kind) {
    case kImage:
      element->SetName(kImageName);
      element->SetAttribute(u"value", imagePath.c_str());
      WriteStretch(*element, *this);
      break;
    case kSymbol:
      element->SetName(kSymbolName);
      element->SetAttribute(u"value", TextFromInteger(symbol).c_str());
      WriteStretch(*element, *this);
      break;
    // The kind is a plain integer, and a number other than those of image and symbol is written as
    // a fill.
    default:
      element->SetName(kFillName);
      colour.Write(element, u"value");
      break;
  }
}

int RegionDecl::Compare(const RegionDecl& other) const {
  if (const int byType = Order(type, other.type)) return byType;
  if (const int byDark = Order(dark, other.dark)) return byDark;
  if (const int byForeground = foreground.Compare(other.foreground)) return byForeground;
  return background.Compare(other.background);
}

void RegionDecl::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::RegionDecl::XmlRead";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(u"region"))
    ThrowInvalidElement(where, element->GetName().GetData(), u"region");
  type = RegionDeclTypeFromString(RequiredAttributeText(where, element, u"name"));
  const char16_t* darkText = FindAttributeText(element, u"dark");
  // Unlike the stretch flags, a missing "dark" resets the field to false.
  dark = darkText ? BoolFromText(darkText) : false;
  foreground.SetValue(ColorDecl::Read(element, u"foreground"));
  XmlReadChildren(element);
}

void RegionDecl::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::RegionDecl::XmlReadChildren";
  if (!element) return;
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    const DLString& name = child.GetName();
    // BackgroundDecl::XmlRead tests the name too; testing it here makes the error name the
    // region's reader.
    if (!name.EqualsNoCase(kFillName) && !name.EqualsNoCase(kImageName) && !name.EqualsNoCase(kSymbolName))
      ThrowInvalidElement(where, name.GetData(), BackgroundChoice().c_str());
    // An image child followed by a fill child leaves the kind at kFill with the image path still
    // held, and XmlWrite then writes the fill alone. Without children the background keeps what it
    // had.
    background.XmlRead(&child);
  });
}

void RegionDecl::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::RegionDecl::XmlWrite");
  element->SetName(u"region");
  element->SetAttribute(u"name", RegionDeclTypeToString(type).c_str());
  element->SetAttribute(u"dark", TextFromBool(dark));
  foreground.Write(element, u"foreground");
  // Written even when the region was read without a background: a new region then gains a
  // "background-fill" child with the default colour.
  background.XmlWrite(AppendChildElement(element));
}

}  // namespace OXU::Extensibility
