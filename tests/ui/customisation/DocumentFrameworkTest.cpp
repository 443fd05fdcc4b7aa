// The document framework: schema versions, the locale, ISO 8601 date-times, booleans and the
// read operations' argument checks.
#include <gtest/gtest.h>

#include "CustomisationTestSupport.h"
#include "support/ScratchFolder.h"
#include "ui/customisation/extensibility/CommandSequence.h"
#include "ui/customisation/extensibility/ShortTypeName.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

// Rules shared by the documents are checked here, mostly with a minimal command sequence as the
// carrier. A test puts root attributes around one fixed block, reads the text and looks either at
// the resulting properties or at the exception that RaisedBy caught. Date-time, boolean, type name
// and system error helpers are called directly. Tests of failing reads compare message and place
// literally, so rewording an exception or renaming a method means changing the expected texts too.
std::string SequenceWithRoot(const std::string& attributes) {
  return "<cmd-sequence " + attributes + "><cmd-block><cmd-null target=\"1\"/></cmd-block></cmd-sequence>";
}

TEST(DocumentFramework, SchemaVersionsAreGatedBetweenSevenAndSevenOne) {
  struct Case {
    const char* attributes;
    const char* readsAs;  // the version read, or null when the read fails
    const char* message;  // the start of the failure's message
  } cases[] = {
      {"locale=\"en-US\"", nullptr,
       "Schema version '0.0.0' not supported, minimum supported version is '7.0.0' "},
      {"schema-version=\"7.0.0\" locale=\"en-US\"", "7.0.0", nullptr},
      {"schema-version=\"7.0.9\" locale=\"en-US\"", "7.0.9", nullptr},
      {"schema-version=\"7.1.0\" locale=\"de-DE\"", "7.1.0", nullptr},
      {"schema-version=\"7\" locale=\"en-US\"", "7.0.0", nullptr},
      {"schema-version=\"7.1.0.5\" locale=\"en-US\"", "7.1.0", nullptr},
      {"schema-version=\"7.1.1\" locale=\"en-US\"", nullptr,
       "Schema version '7.1.1' was created by a more recent version of the product, contact your "
       "supplier to upgrade your version '7.1.0' of the software "},
      {"schema-version=\"8.0.0\" locale=\"en-US\"", nullptr, "Schema version '8.0.0' was created"},
      {"schema-version=\"7.1.0\"", nullptr,
       "Element 'cmd-sequence' is missing required attribute 'locale'. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // A new document for each row keeps the properties of an earlier read from passing for the
    // result of this one.
    CommandSequence sequence;
    const Raised raised = RaisedBy([&] { sequence.ReadFromString(Wide(SequenceWithRoot(c.attributes)).c_str()); });
    if (c.readsAs) {
      EXPECT_FALSE(raised.raised) << raised.message;
      EXPECT_EQ(Utf8(sequence.Properties().schemaVersion.ToString().GetData()), c.readsAs);
    } else {
      // Stops the row when nothing was raised, since message and place would then be empty.
      ASSERT_TRUE(raised.raised);
      // A search that may match only at position 0 is a test for "starts with", which lets a row
      // give just the beginning of a long message.
      EXPECT_EQ(raised.message.rfind(c.message, 0), 0u) << raised.message;
      EXPECT_EQ(raised.where, "OXU::Extensibility::XmlDocumentProperties::Read");
    }
  }
}

TEST(DocumentFramework, IsoDateTimesReadAsUtcAndWriteBack) {
  OleDateTime zulu, offset, midnight, invalid;
  ASSERT_TRUE(ParseIsoDateTime(u"2010-09-08T18:06:53Z", zulu));
  // 20:06:53 at two hours ahead of UTC is 18:06:53 UTC, so both values must be the same number.
  ASSERT_TRUE(ParseIsoDateTime(u"2010-09-08T20:06:53+02:00", offset));
  EXPECT_EQ(zulu.status, OleDateTime::Valid);
  EXPECT_DOUBLE_EQ(zulu.date, offset.date);
  EXPECT_EQ(Utf8(FormatIsoDateTime(offset)), "2010-09-08T18:06:53Z");
  ASSERT_TRUE(ParseIsoDateTime(u"2010-09-08", midnight));
  EXPECT_EQ(Utf8(FormatIsoDateTime(midnight)), "2010-09-08T00:00:00Z");
  // Parsing returns true for text of the right shape even when the day does not exist. Only the
  // status tells that 30 February is invalid, so a caller has to look at both.
  ASSERT_TRUE(ParseIsoDateTime(u"2010-02-30", invalid));
  EXPECT_EQ(invalid.status, OleDateTime::Invalid);
  EXPECT_EQ(Utf8(FormatIsoDateTime(invalid)), "Invalid DateTime");
  // A null date gives an empty text, unlike an invalid one, which gives words.
  EXPECT_EQ(FormatIsoDateTime(OleDateTime{0, OleDateTime::Null}), u"");
  OleDateTime ignored;
  // The refused shapes are a month of one digit, an offset without a colon, a year of two digits,
  // and slashes as separators.
  for (const char16_t* rejected : {u"2010-9-08", u"2010-09-08T18:06:53+0200", u"10-09-08", u"2010/09/08"})
    EXPECT_FALSE(ParseIsoDateTime(rejected, ignored)) << Utf8(rejected);
  // 1 January 1900, noon, is day 2.5 of the calendar the values count.
  OleDateTime noon;
  // Day 0 of OLE dates is 30 December 1899, so 1 January 1900 is day 2, and noon adds one half.
  ASSERT_TRUE(ParseIsoDateTime(u"1900-01-01T12:00:00Z", noon));
  EXPECT_DOUBLE_EQ(noon.date, 2.5);
}

// "2010-9-08" has the wrong shape and fails the read, in contrast to a well-shaped date that is
// not in the calendar.
TEST(DocumentFramework, DocumentDatesThatDoNotParseFailTheRead) {
  CommandSequence sequence;
  const Raised raised = RaisedBy([&] {
    sequence.ReadFromString(
        Wide(SequenceWithRoot("schema-version=\"7.1.0\" locale=\"en-US\" created=\"2010-9-08\"")).c_str());
  });
  ASSERT_TRUE(raised.raised);
  EXPECT_EQ(raised.message, "Failed to convert 'created' attribute to datetime: 2010-9-08 ");
  EXPECT_EQ(raised.where, "OXU::Extensibility::ReadDateTimeISOElement");
}

// 30 February passes the read because its shape is right, and is written out as words. The version
// written is the 7.0.0 that was read and not the newest supported one.
TEST(DocumentFramework, AnInvalidDateIsWrittenBackAsInvalid) {
  CommandSequence sequence;
  sequence.ReadFromString(
      Wide(SequenceWithRoot("schema-version=\"7.0.0\" locale=\"en-US\" created=\"2010-02-30\"")).c_str());
  const std::string written = Utf8(sequence.WriteToString());
  EXPECT_NE(written.find("created=\"Invalid DateTime\""), std::string::npos) << written;
  EXPECT_NE(written.find("schema-version=\"7.0.0\""), std::string::npos) << written;
}

TEST(DocumentFramework, NullArgumentsFailAndLeaveTheDocumentAsItWas) {
  CommandSequence sequence;
  // A good read comes first, so that the document holds one block which the three failures below
  // could destroy.
  sequence.ReadFromString(Wide(SequenceWithRoot("schema-version=\"7.1.0\" locale=\"en-US\"")).c_str());
  Raised raised = RaisedBy([&] { sequence.ReadFromString(nullptr); });
  EXPECT_EQ(raised.message, "Content is null");
  EXPECT_EQ(raised.where,
            "OXU::Extensibility::XmlDocumentImpl<class OXU::Extensibility::CommandSequence>::ReadFromString");
  // The root element is cut off, so this fails in the parser, after the check for null has passed.
  raised = RaisedBy([&] { sequence.ReadFromString(u"<cmd-sequence"); });
  EXPECT_EQ(raised.message.rfind("Failed to read buffer contents", 0), 0u) << raised.message;
  EXPECT_EQ(RaisedBy([&] { sequence.Read(nullptr); }).message, "File name is null");
  EXPECT_EQ(sequence.blocks.size(), 1u);
}

// A missing folder is reported by the return value and not by an exception. The last write uses
// the same document in an existing folder, which shows that the folder was the cause.
TEST(DocumentFramework, WriteReportsAFolderThatDoesNotExistAndCreatesNothing) {
  testsupport::ScratchFolder folder;
  CommandSequence sequence;
  const std::string missing = folder.Native("no-such-folder/out.xml");
  EXPECT_FALSE(sequence.Write(Wide(missing).c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no-such-folder"));
  EXPECT_TRUE(sequence.Write(Wide(folder.Native("out.xml")).c_str()));
}

TEST(DocumentFramework, BooleansAndShortTypeNames) {
  // Only the word "true" counts, in any case and with spaces around it. "1" and "yes" are false,
  // and so are empty and null text.
  EXPECT_TRUE(BoolFromText(u" TRUE "));
  for (const char16_t* text : {u"1", u"yes", u"false", u"", static_cast<const char16_t*>(nullptr)})
    EXPECT_FALSE(BoolFromText(text));
  // The short name drops the leading "class" or "struct", the namespaces and the template
  // arguments: "struct std::equal_to<float>" becomes "equal_to".
  EXPECT_EQ(OXU::System::GetShortTypeName("class OXU::Extensibility::MenuTextDecl"), u"MenuTextDecl");
  EXPECT_EQ(OXU::System::GetShortTypeName("struct std::equal_to<float>"), u"equal_to");
  EXPECT_EQ(OXU::System::GetShortTypeName(typeid(std::less_equal<float>)), u"less_equal");
}

TEST(DocumentFramework, SystemErrorTextsEndWithoutLineEnds) {
  EXPECT_EQ(OXU::System::SystemErrorText(2), u"The system cannot find the file specified.");
  // A code without a text of its own gives the text of the failed look-up.
  EXPECT_EQ(Utf8(OXU::System::SystemErrorText(99999)).rfind("The system cannot find message text", 0), 0u);
  // The message joins the given text, "; Error: " and the system's text for code 5. The expected
  // texts are the English ones.
  const OXU::System::SystemException error(u"here", u"Opening", 5);
  EXPECT_EQ(error.Message(), u"Opening; Error: Access is denied.");
}

}  // namespace
