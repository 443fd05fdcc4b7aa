// Filters made from queries by example: the properties a term sets with their mask bits, the
// type set and state conditions, what the made filter accepts, the messages of queries that
// markups cannot answer, and queries past the reader's bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "support/ScratchFolder.h"
#include "ui/markup/MarkupQuery.h"

namespace OXU {
namespace {

// A query of one expression holding the terms.
DLString Query(const std::u16string& terms) {
  // The terms are pasted in as raw XML, so callers must escape their values themselves.
  return DLString((u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\"><qbe-exp>" + terms + u"</qbe-exp></qbe-query>").c_str());
}

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// Keeps the outcome of one attempt together, so a test can check the filter after success or the
// reason after a refusal.
struct Made {
  bool ok;
  ZODRedlineElementFilter filter;
  std::u16string reason;
};

// Starts from a fresh filter and an empty reason each time, so nothing carries over from one query
// to the next within a test.
Made Make(const DLString& query) {
  Made made{false, {}, {}};
  DLString reason;
  made.ok = TryCreateFilterFromQuery(query, made.filter, &reason);
  made.reason = Text(reason);
  return made;
}

std::unique_ptr<CRedlineElement> Markup(int32_t type) { return CreateRedlineElement(type); }

TEST(MarkupQueryTest, ATextTermComparesWithoutCaseAndWholly) {
  const Made made = Make(Query(u"<string-equal-to name=\"comment\" value=\"Check\"/>"));
  ASSERT_TRUE(made.ok) << std::string(made.reason.begin(), made.reason.end());
  // The property is found although the query spells its name in lower case, and this is the only
  // bit set, so no other property is compared.
  EXPECT_EQ(made.filter.PropertyConditionMask, 0x800u);
  auto upper = Markup(kRedlineLine), longer = Markup(kRedlineLine);
  upper->SetComment(DLString(u"CHECK"));
  // Starts with the queried text, so a comparison by prefix would wrongly accept it.
  longer->SetComment(DLString(u"Checked"));
  EXPECT_TRUE(made.filter.Matches(upper.get()));
  EXPECT_FALSE(made.filter.Matches(longer.get()));
}

TEST(MarkupQueryTest, EachKindOfTermFillsItsPartOfTheFilter) {
  const Made width = Make(Query(u"<float-equal-to name=\"LineWidth\" value=\"0.5\"/>"));
  ASSERT_TRUE(width.ok);
  EXPECT_EQ(width.filter.PropertyConditionMask, 0x1u);
  auto half = Markup(kRedlineLine), near = Markup(kRedlineLine);
  half->SetLineWidth(0.5f);
  // The difference of 0.00001 is small but well above the precision of a float near 0.5, so this
  // fails any comparison with a looser tolerance.
  near->SetLineWidth(0.50001f);
  EXPECT_TRUE(width.filter.Matches(half.get()));
  EXPECT_FALSE(width.filter.Matches(near.get()));

  const Made blockouts = Make(Query(u"<type-equal-to name=\"Type\" value=\"Blockout\"/>"));
  ASSERT_TRUE(blockouts.ok);
  // A type term fills the set of types and leaves the property mask at zero; the two parts of the
  // filter are separate.
  EXPECT_EQ(blockouts.filter.ElementTypes, std::set<int32_t>{16});
  EXPECT_EQ(blockouts.filter.PropertyConditionMask, 0u);
  const Made unknown = Make(Query(u"<type-equal-to name=\"Type\" value=\"Scribble\"/>"));
  ASSERT_TRUE(unknown.ok);
  // An unknown type name is not an error. It puts type 0 in the set, which keeps the filter
  // distinct from one without a type term, whose set would be empty.
  EXPECT_EQ(unknown.filter.ElementTypes, std::set<int32_t>{0});

  // A term without a value reads as false, so both spellings ask for markups that are not deleted.
  for (const char16_t* term : {u"<bool-equal-to name=\"IsDeleted\" value=\"false\"/>", u"<bool-equal-to name=\"IsDeleted\"/>"}) {
    const Made deleted = Make(Query(term));
    ASSERT_TRUE(deleted.ok);
    EXPECT_EQ(deleted.filter.DeletedCondition, ZODRedlineElementFilter::kStateFalse);
  }
  const Made font = Make(Query(u"<string-equal-to name=\"FONTNAME\" value=\"Arial\"/>"));
  ASSERT_TRUE(font.ok);
  EXPECT_EQ(font.filter.PropertyConditionMask, 0x100u);
  // Of the four pairs of digits the last three are red, green and blue: FF, 00 and 00 give 255, 0,
  // 0.
  const Made red = Make(Query(u"<color-equal-to name=\"Color\" value=\"#FFFF0000\"/>"));
  ASSERT_TRUE(red.ok) << std::string(red.reason.begin(), red.reason.end());
  EXPECT_EQ(red.filter.PropertyValues.Color, DLColor(255, 0, 0));
  const Made category = Make(Query(u"<string-equal-to name=\"MeasureCategoryGuid\" value=\"0123\"/>"));
  EXPECT_TRUE(category.ok) << "a category GUID is asked as its text";

  // A query without an expression is valid and sets no condition, so its filter accepts any
  // markup.
  const Made empty = Make(DLString(u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\"/>"));
  ASSERT_TRUE(empty.ok);
  auto any = Markup(kRedlineText);
  EXPECT_TRUE(empty.filter.Matches(any.get()));
  EXPECT_EQ(empty.filter.PropertyConditionMask, 0u);
}

TEST(MarkupQueryTest, QueriesThatMarkupsCannotAnswerSayWhy) {
  // The refusals come from different checks. An operator other than equality fails even on a known
  // property, as with float-less on FontSize. Equality of the wrong value type fails in the
  // adaptor, as with a bool for Color. IsDeleted and Type are conditions of their own and not
  // ordinary properties, so a string term does not find them.
  const struct {
    DLString query;
    const char16_t* reason;
  } cases[] = {
      {DLString(u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\"><qbe-exp/><qbe-exp/></qbe-query>"), u"Compound queries are not supported"},
      {Query(u"<float-less name=\"FontSize\" value=\"3\"/>"),
       u"Type mismatch or unsupported operator in expression, property='FontSize'; only equality is currently supported"},
      {Query(u"<bool-equal-to name=\"Color\" value=\"true\"/>"), u"Type mismatch in property adaptor, property='Color'"},
      {Query(u"<guid-equal-to name=\"MeasureCategoryGuid\" value=\"{00000000-0000-0000-0000-000000000000}\"/>"),
       u"Type mismatch or unsupported operator in expression, property='MeasureCategoryGuid'; only equality is currently supported"},
      {Query(u"<string-equal-to name=\"IsDeleted\" value=\"x\"/>"), u"Property 'IsDeleted' not found"},
      {Query(u"<string-equal-to name=\"Type\" value=\"Blockout\"/>"), u"Property 'Type' not found"},
      {Query(u"<type-equal-to name=\"Color\" value=\"Blockout\"/>"), u"Property type 'type' not supported"},
      {Query(u"<float-equal-to name=\"Bold\" value=\"1\"/>"), u"Type mismatch in property adaptor, property='Bold'"},
  };
  for (const auto& c : cases) {
    const Made made = Make(c.query);
    // The messages are plain ASCII, so narrowing each character for the output loses nothing.
    EXPECT_FALSE(made.ok) << std::string(c.reason, c.reason + std::u16string(c.reason).size());
    EXPECT_EQ(made.reason, c.reason);
  }
}

TEST(MarkupQueryTest, AQueryPastTheBoundsIsRefusedWithItsReason) {
  std::u16string deep;
  // The tags are left open on purpose. The expected reason is the depth, so the limit has to stop
  // the reader before it can complain about missing end tags.
  for (int i = 0; i < 10000; ++i) deep += u"<qbe-exp>";
  const Made nested = Make(DLString((u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\">" + deep + u"</qbe-query>").c_str()));
  EXPECT_FALSE(nested.ok);
  EXPECT_EQ(nested.reason, u"The query is nested too deeply ");

  std::u16string many;
  // These terms are siblings, so the nesting stays shallow and only the number of terms can be the
  // cause of the refusal.
  for (int i = 0; i < 2000; ++i) many += u"<bool-equal-to name=\"Bold\" value=\"true\"/>";
  const Made wide = Make(Query(many));
  EXPECT_FALSE(wide.ok);
  EXPECT_EQ(wide.reason, u"The query holds too many terms ");

  // The value alone already has the largest permitted length, so the markup around it takes the
  // query over the limit.
  const Made huge = Make(Query(u"<string-equal-to name=\"Comment\" value=\"" + std::u16string(kLargestQueryText, u'x') + u"\"/>"));
  EXPECT_FALSE(huge.ok);
  EXPECT_EQ(huge.reason, u"The query is too long");

  // An entity the document declares is never expanded nor fetched.
  const Made entity = Make(DLString(
      u"<!DOCTYPE q [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><qbe-query schema-version=\"7.1.0\" locale=\"en-US\"><qbe-exp>"
      u"<string-equal-to name=\"Comment\" value=\"&x;\"/></qbe-exp></qbe-query>"));
  // Both outcomes pass: the query may be refused, or accepted with a comment that holds nothing of
  // the file's content. The word searched for is an account name normally found in that file.
  if (entity.ok) EXPECT_EQ(Text(entity.filter.PropertyValues.Comment).find(u"root"), std::u16string::npos);
}

TEST(MarkupQueryTest, WrittenTermsAreWellFormedAndKeepTheirValues) {
  auto term = std::make_shared<Extensibility::QbeRelational<float, std::equal_to<float>>>();
  CXMLTree read;
  ASSERT_TRUE(read.ReadString(DLString(u"<float-equal-to name=\"FontSize\" value=\"2.5\"/>")));
  // The term takes its value from one tree and writes itself into another, so the value has to
  // pass through the term's own number formatting.
  term->XmlRead(&read);
  CXMLTree written;
  written.SetName(u"qbe-query");
  written.AddAttribute(u"schema-version", u"7.1.0");
  written.AddAttribute(u"locale", u"en-US");
  CXMLElement* expression = written.AddChild(u"qbe-exp");
  term->XmlWrite(expression->NewChild(true));
  // The writer uses five decimals; 2.5 is exact in binary, so reading the text back at the end
  // gives the same float.
  EXPECT_EQ(Text(expression->GetChild(0)->GetAttributeValue(u"value")), u"2.50000");
  DLString text;
  written.WriteStringUTF8(text);
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("query.xml");
  {
    // The inner block closes the stream, which flushes the file before xmllint opens it.
    std::ofstream out(path);
    // The text is all ASCII here, so narrowing each character to one byte keeps it intact.
    for (int i = 0; i < text.GetLength(); ++i) out.put(static_cast<char>(text.GetAt(i)));
  }
  // Skipping returns from the test at once, so on a machine without xmllint the read-back below
  // does not run either.
  if (std::system("command -v xmllint >/dev/null") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  EXPECT_EQ(std::system(("xmllint --noout --nonet " + path).c_str()), 0);
  const Made made = Make(text);
  ASSERT_TRUE(made.ok);
  EXPECT_EQ(made.filter.PropertyValues.FontSize, 2.5f);
}

}  // namespace
}  // namespace OXU
