/*
 * Checks the pieces that XML documents of this kind are built from: ISO 8601 times, colour
 * attributes, the header with its version and locale, and the base class that reads and writes
 * whole documents. Most failures are compared by message text, which ThrownMessage extracts from
 * the exception. NoteDocument is a minimal document type that supplies the hooks the base class
 * calls, so strings and files can be taken through a full round trip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "XMLTestText.h"
#include "foundation/ColorRefDecl.h"
#include "foundation/DateTimeIso8601.h"
#include "foundation/LegacyXml.h"

using OXU::CXMLElement;
using OXU::CXMLTree;
using OXU::DLString;
using OXU::Legacy::Xml::XmlDocumentProperties;
using OXU::Legacy::Xml::XmlVersion;
using OXU::System::ColorRefDecl;
using OXU::System::DateTimeIso8601;
using OXU::System::xml_exception;

namespace {

std::string Message(const OXU::System::base_exception& error) {
  return Utf8(DLString(error.message().c_str()));
}

// The message of the xml_exception that `action` throws.
template <typename Action>
std::string ThrownMessage(Action action) {
  // An exception of another type passes through and fails the test, so the type is checked along
  // with the text.
  try {
    action();
  } catch (const xml_exception& error) {
    return Message(error);
  }
  return "(nothing thrown)";
}

// Parses and formats again, so one string comparison covers both directions; "fails" stands for a
// refused text.
std::string Iso(const char* text) {
  SYSTEMTIME time{};
  if (!DateTimeIso8601::Parse(Wide(text).GetData(), time)) return "fails";
  return Utf8(DateTimeIso8601::Format(time));
}

TEST(DateTimeIso8601Test, ParsesToUtcAndFormats) {
  EXPECT_EQ(Iso("2021-03-04"), "2021-03-04T00:00:00Z");
  EXPECT_EQ(Iso("2021"), "2021-01-01T00:00:00Z");
  EXPECT_EQ(Iso("2021-13-01"), "fails");
  EXPECT_EQ(Iso("2021-03-04T10:20Z"), "fails");
  // The fraction is accepted, but the formatted text has whole seconds.
  EXPECT_EQ(Iso("2021-03-04T10:20:30.125Z"), "2021-03-04T10:20:30Z");
  // The offset is subtracted to reach UTC: 10:00 at +02:00 is 08:00Z, and at -02:00 it is 12:00Z.
  EXPECT_EQ(Iso("2021-03-04T10:00:00+02:00"), "2021-03-04T08:00:00Z");
  EXPECT_EQ(Iso("2021-03-04T10:00:00-02:00"), "2021-03-04T12:00:00Z");
  EXPECT_EQ(Iso("2021-03-04T10:00:00+02"), "fails");
  // An hour of 25 rolls over to 01:00 of the next day, whereas month 13 above is refused.
  EXPECT_EQ(Iso("2021-03-04T25:00:00"), "2021-03-05T01:00:00Z");
  EXPECT_EQ(Iso("1969-12-31"), "fails");
  EXPECT_EQ(Iso("21-03-04"), "fails");
  SYSTEMTIME unchanged{};
  EXPECT_FALSE(DateTimeIso8601::Parse(nullptr, unchanged));

  SYSTEMTIME early{};
  // A year of three digits is padded to four places with a space, month and day with zeros.
  early.wYear = 999;
  early.wMonth = 1;
  early.wDay = 2;
  EXPECT_EQ(Utf8(DateTimeIso8601::Format(early)), " 999-01-02T00:00:00Z");
}

TEST(ColorRefDeclTest, ReadsHexadecimalAndComponentColours) {
  EXPECT_EQ(ColorRefDecl::ParseHexColor(u"FF0000"), RGB(255, 0, 0));
  EXPECT_EQ(ColorRefDecl::ParseHexColor(u"#0a0B0c"), RGB(10, 11, 12));
  // Short forms are not expanded digit by digit: FFF is the number 0x000FFF, so red is 0, green
  // 0x0F and blue 0xFF.
  EXPECT_EQ(ColorRefDecl::ParseHexColor(u"#FFF"), RGB(0, 0x0F, 0xFF));
  // Unreadable text gives 0, which a caller cannot tell from black.
  EXPECT_EQ(ColorRefDecl::ParseHexColor(u"#GG0000"), 0u);
  EXPECT_EQ(ColorRefDecl::ParseHexColor(u"#"), 0u);
  EXPECT_EQ(ColorRefDecl::ParseHexColor(nullptr), 0u);
  EXPECT_EQ(Utf8(ColorRefDecl::ToHexString(RGB(255, 0, 16))), "#ff0010");

  CXMLElement element;
  element.SetName(u"fill");
  // With neither "color" nor a component present the read throws; a single component is enough,
  // and the others then count as 0.
  EXPECT_EQ(ThrownMessage([&] { ColorRefDecl::XmlReadAttribute(&element); }),
            "Element 'fill' is missing required attribute 'color'");
  element.AddAttribute(u"g", u"128");
  EXPECT_EQ(ColorRefDecl::XmlReadAttribute(&element), RGB(0, 128, 0));
  // The element now has both forms, and "color" wins over "g".
  element.AddAttribute(u"color", u"#102030");
  EXPECT_EQ(ColorRefDecl::XmlReadAttribute(&element), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(ColorRefDecl::XmlReadAttribute(nullptr), 0u);
}

TEST(XmlDocumentPropertiesTest, AcceptsOnlyKnownVersionsAndLocale) {
  struct Case {
    const char* attributes;
    const char* error;  // empty when accepted
  } cases[] = {
      {"schema-version=\"4.0.1\" locale=\"EN-us\"", ""},
      {"schema-version=\"4-0-0\" locale=\"en-US\" created=\"2020-01-02T03:04:05Z\"", ""},
      {"locale=\"en-US\"",
       "Schema version '0.0.0' not supported, minimum supported version is '4.0.0'"},
      {"schema-version=\"4.1.0\" locale=\"en-US\"",
       "Schema version '4.1.0' was created by a more recent version of the product, contact OXU "
       "to upgrade your version '4.0.1' of the software"},
      {"schema-version=\"4.0.0\"", "Element 'header' is missing required attribute 'locale'"},
      {"schema-version=\"4.0.0\" locale=\"de-DE\"",
       "Locale 'de-DE' not supported. Localized variants are not currently supported. Locale "
       "should be set to 'en-US'"},
      {"schema-version=\"4.0.0\" locale=\"en-US\" modified=\"yesterday\"",
       "Failed to convert 'modified' attribute to datetime: yesterday"},
  };
  // Each row gets a tree and properties of its own, so nothing read from one header carries over
  // to the next. A missing schema-version is reported as 0.0.0, and dashes are accepted between
  // the numbers as well as dots.
  for (const Case& c : cases) {
    CXMLTree tree;
    ASSERT_TRUE(tree.ReadString(Wide(std::string("<header ") + c.attributes + "/>")));
    XmlDocumentProperties properties;
    EXPECT_EQ(ThrownMessage([&] { properties.Read(&tree); }),
              *c.error ? c.error : "(nothing thrown)")
        << c.attributes;
  }
}

TEST(XmlDocumentPropertiesTest, WritesTheHeaderAttributes) {
  XmlDocumentProperties properties;
  // SYSTEMTIME has the day of the week before the day: the first 4 is Thursday, the second the day
  // of the month.
  properties.created = {2021, 3, 4, 4, 5, 6, 7, 0};
  CXMLElement element;
  element.SetAttribute(u"schema-version", u"4.0.1");
  properties.Write(&element);
  EXPECT_EQ(Utf8(element.GetAttributeValue(u"schema-version")), "4.0.1");
  EXPECT_EQ(Utf8(element.GetAttributeValue(u"locale")), "en-US");
  EXPECT_EQ(Utf8(element.GetAttributeValue(u"created")), "2021-03-04T05:06:07Z");
  EXPECT_EQ(Utf8(element.GetAttributeValue(u"xmlns:xsi")),
            "http://www.w3.org/2001/XMLSchema-instance");
  EXPECT_THROW(properties.Write(nullptr), xml_exception);
  EXPECT_THROW(XmlVersion(4, 0, 0).Write(nullptr), xml_exception);
  // The first differing number decides, so 3.9.9 is below 4.0.0 despite its larger later parts.
  EXPECT_TRUE(XmlVersion(4, 0, 1) > XmlVersion(4, 0, 0));
  EXPECT_TRUE(XmlVersion(3, 9, 9) < XmlVersion(4, 0, 0));
}

// A document type as the object models that persist themselves define one.
class NoteDocument : public OXU::Legacy::Xml::XmlDocumentImpl<NoteDocument> {
 public:
  // The base class puts this name into the where() text of its exceptions, as the failed read
  // below shows.
  static const char* XmlTypeName() { return "OXU::NoteDocument"; }
  bool IsUtf16() const { return utf16; }
  void Reset() override { text.clear(); }
  void XmlRead(const CXMLElement* element) override {
    // The null check has to come first, since the next statement already uses the element.
    if (!element) OXU::Legacy::Xml::ThrowElementIsNull("OXU::NoteDocument::XmlRead");
    if (!element->GetName().EqualsNoCase(u"note"))
      OXU::Legacy::Xml::ThrowInvalidElement("OXU::NoteDocument::XmlRead",
                                            element->GetName().GetData(), u"note");
    text = Utf8(element->GetValue());
  }
  // The element arrives without the right name, so the document names it as well as filling it.
  void XmlWrite(CXMLElement* element) const override {
    element->SetName(u"note");
    element->SetValue(Wide(text).GetData());
  }

  std::string text;
  bool utf16 = false;
};

TEST(XmlDocumentImplTest, ReadsAndWritesFilesAndStrings) {
  NoteDocument document;
  document.text = "hello <world>";
  // The string form declares UTF-16 although the utf16 flag is false here.
  const std::u16string written = document.WriteToString();
  EXPECT_EQ(Utf8(DLString(written.c_str())),
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<note>hello &lt;world&gt;</note>");

  NoteDocument copy;
  copy.ReadFromString(written.c_str());
  EXPECT_EQ(copy.text, "hello <world>");

  try {
    // Cut off inside the tag, so parsing fails before XmlRead can touch the text.
    copy.ReadFromString(u"<note");
    FAIL();
  } catch (const xml_exception& error) {
    EXPECT_EQ(error.where(), "OXU::Legacy::Xml::XmlDocumentImpl<class OXU::NoteDocument>::ReadFromString");
    EXPECT_EQ(Message(error), "Failed to read buffer contents");
  }
  EXPECT_EQ(copy.text, "hello <world>");  // a failed read leaves the document alone
  // This text parses, so the exception comes from the name check in XmlRead.
  EXPECT_EQ(ThrownMessage([&] { copy.ReadFromString(u"<other/>"); }),
            "Invalid element 'other' encountered, expecting 'note'");
  EXPECT_THROW(copy.ReadFromString(nullptr), OXU::System::argument_null_exception);
  EXPECT_THROW(copy.Read(nullptr), OXU::System::argument_null_exception);

  const std::string path = testing::TempDir() + "legacy_note.xml";
  // Writes the file once per encoding. The reading document keeps its own flag at false both
  // times, so the reader has to find the encoding from the file.
  for (bool utf16 : {false, true}) {
    document.utf16 = utf16;
    document.Write(Wide(path).GetData());
    NoteDocument fromFile;
    fromFile.Read(Wide(path).GetData());
    EXPECT_EQ(fromFile.text, "hello <world>");
  }
  std::filesystem::remove(path);
  // The file was just removed, and the message must name the path it was given.
  EXPECT_EQ(ThrownMessage([&] { copy.Read(Wide(path).GetData()); }),
            "Unable to read file '" + path + "'");
}

}  // namespace
