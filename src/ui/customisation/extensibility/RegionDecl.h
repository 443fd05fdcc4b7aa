// One region of a theme: the part of the user interface it colours (its type), the background
// (a fill colour, an image path or a bitmap resource number, with stretch flags), the foreground
// colour of text and glyphs, and whether the region is dark.
#pragma once

#include <cstdint>
#include <string>

#include "ui/customisation/extensibility/ColorDecl.h"
#include "ui/customisation/extensibility/ValueTables.h"
#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

class BackgroundDecl : public System::IOrderable<BackgroundDecl>, public IXmlLegacySerializable {
 public:
  enum Kind : int32_t { kFill = 0, kImage = 1, kSymbol = 2 };

  explicit BackgroundDecl(ColorDecl colour) : colour(colour) {}

  // Kind, colour, image path without regard to case, symbol, then the two stretch flags.
  int Compare(const BackgroundDecl& other) const override;
  // The element's name decides the kind; fields it does not name keep their values.
  void XmlRead(const CXMLElement* element) override;
  // Only the fields of the current kind.
  void XmlWrite(CXMLElement* element) override;

  int32_t kind = kFill;
  ColorDecl colour;
  std::u16string imagePath;
  int32_t symbol = 0;
  bool stretchX = false;
  bool stretchY = false;
};

// What a region without a background child is filled with: OrangeRed.
constexpr ARGB kDefaultRegionFill = 0xFFFF4500;

class RegionDecl : public System::IOrderable<RegionDecl>, public IXmlLegacySerializable {
 public:
  RegionDecl() : background(ColorDecl(kDefaultRegionFill)) {}

  // Type, dark (false first), foreground, then background.
  int Compare(const RegionDecl& other) const override;
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  RegionDeclType type = 0;
  ColorDecl foreground;
  BackgroundDecl background;
  bool dark = false;

 protected:
  // Every child is one of the three background elements; the last one decides the kind.
  virtual void XmlReadChildren(const CXMLElement* element);
};

}  // namespace OXU::Extensibility
