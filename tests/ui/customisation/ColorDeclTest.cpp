// Colour texts, names and channel attributes of the customisation documents.
#include <gtest/gtest.h>

#include "CustomisationTestSupport.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/extensibility/ColorDecl.h"

namespace {

using namespace OXU;
using namespace OXU::Extensibility;
using namespace customisation_test;

// Checks how colours are read from element attributes, parsed from bare text and written back.
// This helper puts a text in the "value" attribute and reads it with no attribute name given,
// which takes the same path as a document. Later tests name an attribute or set single channels
// instead.
ARGB ReadAttribute(const char16_t* value) {
  CXMLElement element;
  element.SetName(u"fill");
  element.SetAttribute(u"value", value);
  return ColorDecl::Read(&element, nullptr);
}

TEST(ColorDecl, TextsReadAsTheirValues) {
  // Six digits get full alpha and eight carry their own. Short forms are not doubled, so "#F00" is
  // the number 0xF00, and a ninth digit is dropped. Unreadable texts read as 0xFFA9A9A9.
  struct Case {
    const char16_t* text;
    ARGB value;
  } cases[] = {
      {u"#FF0000", 0xFFFF0000}, {u"FF0000", 0xFFFF0000},   {u"#80FF0000", 0x80FF0000},
      {u"#F00", 0xFF000F00},    {u"#123456789", 0x12345678}, {u"red", 0xFFFF0000},
      {u"Red", 0xFFFF0000},     {u"RED", 0xFFFF0000},      {u"Transparent", 0x00FFFFFF},
      {u"Cyan", 0xFF00FFFF},    {u"CYANIDE", 0xFF00FFFF},  {u"Magenta", 0xFFFF00FF},
      {u"Aqua", 0xFF00FFFF},    {u"Fuchsia", 0xFFFF00FF},  {u"OrangeRed", 0xFFFF4500},
      {u"#red", 0xFFA9A9A9},    {u"0xFF0000", 0xFFA9A9A9}, {u"", 0xFFA9A9A9},
      {u"#", 0xFFA9A9A9},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAttribute(c.text), c.value) << Utf8(c.text);
}

TEST(ColorDecl, ColorFromStringRaisesForTextThatNamesNoColour) {
  // The same four texts that Read turns into 0xFFA9A9A9 raise when parsed directly.
  for (const char16_t* text : {u"#red", u"0xFF0000", u"", u"#"}) {
    const Raised raised = RaisedBy([&] { ColorDecl::ColorFromString(text); });
    EXPECT_EQ(raised.message, "Color '" + Utf8(text) + "' invalid");
    EXPECT_EQ(raised.where, "OXU::Extensibility::ColorDecl::ColorFromString");
  }
  // The tables are filled once: a second fill is refused.
  EXPECT_TRUE(RaisedBy(InitializeColorDeclLookupTables).raised);
}

TEST(ColorDecl, ChannelAttributesKeepTheirLowByte) {
  CXMLElement element;
  element.SetName(u"region");
  element.SetAttribute(u"r", u"300");
  // 300 is 0x12C, whose low byte 0x2C lands in red; absent channels count as 0, absent alpha as
  // 0xFF.
  EXPECT_EQ(ColorDecl::Read(&element, u"foreground"), 0xFF2C0000u);
  CXMLElement alpha;
  alpha.SetName(u"region");
  alpha.SetAttribute(u"a", u"0");
  EXPECT_EQ(ColorDecl::Read(&alpha, u"foreground"), 0x00000000u);
  CXMLElement none;
  none.SetName(u"region");
  // With neither a channel nor the named attribute there is no fallback colour.
  const Raised raised = RaisedBy([&] { ColorDecl::Read(&none, u"foreground"); });
  EXPECT_EQ(raised.message, "Element 'region' is missing required attribute 'foreground'. ");
  EXPECT_EQ(raised.where, "OXU::Extensibility::ColorDecl::Read");
}

TEST(ColorDecl, WritesEightDigitsAlphaFirstAndOrdersUnsigned) {
  EXPECT_EQ(ColorDecl(0xFFFF0000).ToString(), u"#ffff0000");
  EXPECT_EQ(ColorDecl(0x00FFFFFF).ToString(), u"#00ffffff");
  EXPECT_TRUE(ColorDecl(0xFFFF0000) > ColorDecl(0x80FF0000));
  EXPECT_TRUE(ColorDecl(0x80FF0000) != ColorDecl(0xFFFF0000));
  CXMLElement element;
  // Four different bytes, so a swapped channel would show after the round trip.
  ColorDecl(0x12345678).Write(&element);
  EXPECT_EQ(ColorDecl::Read(&element), 0x12345678u);
}

}  // namespace
