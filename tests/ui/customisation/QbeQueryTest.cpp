// Queries by example: terms made through the relation registry, read, tested and written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "CustomisationTestSupport.h"
#include "ui/customisation/extensibility/QbeQuery.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

std::u16string Query(const std::u16string& expressions) {
  return u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\">" + expressions + u"</qbe-query>";
}

// Both steps fail loudly: at() throws for a name the expression does not hold, and the reference
// dynamic_cast throws std::bad_cast when the relation was registered with another value type or
// functor. The template arguments must therefore match the registration exactly; std::less<float>
// does not stand in for std::less_equal<float>.
template <typename T, typename Relation>
const QbeRelational<T, Relation>& Term(const QbeExpression& expression, const std::u16string& name) {
  return dynamic_cast<const QbeRelational<T, Relation>&>(*expression.terms.at(name));
}

// The registry lives as long as the process, and any test may have filled it: the query is read
// in a process of its own, started afresh, in which nothing has registered the relations yet.
TEST(QbeQueryDeathTest, ReadingBeforeTheRelationsAreRegisteredFails) {
  // The default "fast" style only forks, so the child would inherit a registry that earlier tests
  // had filled. "threadsafe" runs the test binary again for this test alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's stderr is matched against a regular expression, so the message and its place are
  // printed there with a bar between them. The question mark and the bar are escaped because both
  // are regex operators.
  EXPECT_EXIT(
      {
        const Raised raised = RaisedBy([] {
          QbeQuery::CreateFromText(Query(u"<qbe-exp><string-equal-to name=\"Comment\" value=\"x\"/></qbe-exp>").c_str());
        });
        std::fprintf(stderr, "%s|%s\n", raised.message.c_str(), raised.where.c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "Invalid element 'string-equal-to' encountered, did you remember to Register this value type\\? "
      "\\|OXU::Extensibility::QbeExpression::XmlReadChildren");
}

// SetUp runs before each test, so one process registers the same relations several times, and
// RegisterQbeRelations has to accept that.
class QbeQueryRegistered : public ::testing::Test {
 protected:
  void SetUp() override { RegisterQbeRelations(); }
};

TEST_F(QbeQueryRegistered, TheStampExampleReadsIntoOneExpressionOfTwoTerms) {
  auto query = QbeQuery::CreateFromText(Query(
      u"<qbe-exp><string-equal-to name=\"Comment\" value=\"approved\"/>"
      u"<type-equal-to name=\"Type\" value=\"stamp\"/>"
      u"<color-equal-to name=\"Color\" value=\"red\"/><color-equal-to name=\"color\" value=\"blue\"/>"
      u"</qbe-exp>").c_str());
  ASSERT_EQ(query->expressions.size(), 1u);
  const QbeExpression& expression = *query->expressions.front();
  ASSERT_EQ(expression.terms.size(), 3u);  // the second colour term for the same property is dropped
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments. 17 is the entity value that the text "stamp" reads as.
  EXPECT_EQ((Term<QbeEntity, std::equal_to<QbeEntity>>(expression, u"Type").GetValue().value), 17);
  // The term was written as "Color" and is found as "color", so property names are matched without
  // regard to case. Red, 0xFFFF0000, shows that the first of the two was kept.
  EXPECT_EQ((Term<QbeColor, std::equal_to<QbeColor>>(expression, u"color").GetValue().value), 0xFFFF0000u);
  EXPECT_EQ(expression.terms.at(u"Comment")->GetProperty().GetType(), 2);
}

TEST_F(QbeQueryRegistered, ElementNamesInCapitalsAreNotRegistered) {
  const Raised raised = RaisedBy([] {
    QbeQuery::CreateFromText(Query(u"<qbe-exp><STRING-EQUAL-TO name=\"Comment\" value=\"x\"/></qbe-exp>").c_str());
  });
  // Unlike property names, element names must match in letter case. The trailing space belongs to
  // the message.
  EXPECT_EQ(raised.message,
            "Invalid element 'STRING-EQUAL-TO' encountered, did you remember to Register this value type? ");
  EXPECT_EQ(RaisedBy([] {
              QbeQuery::CreateFromText(Query(u"<qbe-exp><float-less name=\"LineWidth\"/></qbe-exp>").c_str());
            }).message,
            "Element 'float-less' is missing required attribute 'value'. ");
  // A wrong child directly under the root is refused by the query itself, one level above the
  // expression that refuses unknown relations.
  EXPECT_EQ(RaisedBy([] { QbeQuery::CreateFromText(Query(u"<qbe-term/>").c_str()); }).where,
            "OXU::Extensibility::QbeQuery::XmlReadChildren");
}

TEST_F(QbeQueryRegistered, RelationsTestTheirValues) {
  auto query = QbeQuery::CreateFromText(Query(
      u"<qbe-exp><string-less-equal name=\"FontName\" value=\"b\"/><float-less name=\"LineWidth\" value=\"1\"/>"
      u"<bool-equal-to name=\"Bold\"/><bool-equal-to name=\"Italic\" value=\"True\"/></qbe-exp>").c_str());
  const QbeExpression& expression = *query->expressions.front();
  const auto& text = Term<std::u16string, std::less_equal<std::u16string>>(expression, u"FontName");
  // The document's value is the left operand: "b" <= "c" holds and "b" <= "a" does not. So
  // float-less with value 1 accepts 2, since 1 < 2, and refuses 1. Swapping the operands would
  // turn every ordering relation round.
  EXPECT_TRUE(text.Test(u"c"));
  EXPECT_FALSE(text.Test(u"a"));
  const auto& width = Term<float, std::less<float>>(expression, u"LineWidth");
  EXPECT_TRUE(width.Test(2.0f));
  EXPECT_FALSE(width.Test(1.0f));
  // A bool term may leave out its value and then reads as false, whereas float-less without a
  // value is refused.
  EXPECT_FALSE((Term<bool, std::equal_to<bool>>(expression, u"Bold").GetValue()));
  EXPECT_TRUE((Term<bool, std::equal_to<bool>>(expression, u"Italic").GetValue()));
}

TEST_F(QbeQueryRegistered, WritesFloatsWithFiveDecimalsAndReadsEveryTermBack) {
  auto query = QbeQuery::CreateFromText(Query(
      u"<qbe-exp><float-equal-to name=\"FontSize\" value=\"2.5\"/>"
      u"<guid-equal-to name=\"EntityID\" value=\"{6B29FC40-CA47-1067-B31D-00DD010662DA}\"/>"
      u"<string-greater-equal name=\"Hyperlink\" value=\"http\"/></qbe-exp>"
      u"<qbe-exp><type-equal-to name=\"Type\" value=\"MeasureRectagle\"/></qbe-exp>").c_str());
  const std::u16string written = query->WriteToString();
  const std::string text = Utf8(written);
  EXPECT_NE(text.find("<float-equal-to name=\"FontSize\" value=\"2.50000\""), std::string::npos) << text;
  // The GUID went in with braces and capitals and comes out bare and in lower case, so a text
  // comparison with the input would fail; Compare below works on the values read.
  EXPECT_NE(text.find("value=\"6b29fc40-ca47-1067-b31d-00dd010662da\""), std::string::npos) << text;
  EXPECT_NE(text.find("oxu-orlix-query.xsd"), std::string::npos) << text;
  QbeQuery reread;
  reread.ReadFromString(written.c_str());
  EXPECT_EQ(reread.Compare(*query), 0);
  auto other = QbeQuery::CreateFromText(Query(u"<qbe-exp><float-equal-to name=\"FontSize\" value=\"3\"/></qbe-exp>").c_str());
  // Compare answers 1 in both directions: it tells different from equal and gives no order to sort
  // by.
  EXPECT_EQ(other->Compare(*query), 1);
  EXPECT_EQ(query->Compare(*other), 1);
  // A GUID text that is none of the accepted forms fails the read in the documents' family.
  EXPECT_TRUE(RaisedBy([] {
                QbeQuery::CreateFromText(Query(u"<qbe-exp><guid-equal-to name=\"EntityID\" value=\"xyz\"/></qbe-exp>").c_str());
              }).raised);
}

TEST_F(QbeQueryRegistered, PropertyReferencesStandAlone) {
  EXPECT_EQ(RaisedBy([] { PropertyRef(2, nullptr); }).message, "Property Name is null");
  PropertyRef reference(6, u"LineWidth");
  OXU::CXMLElement element;
  reference.XmlWrite(&element);
  // Type 6 shows up twice in the output, in the element name and in the type attribute.
  EXPECT_EQ(Utf8(element.GetName().GetData()), "prop-float");
  EXPECT_EQ(Utf8(element.GetAttributeValue(u"type").GetData()), "float");
  EXPECT_TRUE(PropertyRef(6, u"linewidth") == reference);
  // The type is compared before the name: 2 comes before 6, although "Zeta" sorts after
  // "LineWidth".
  EXPECT_TRUE(PropertyRef(2, u"Zeta") < reference);
}

}  // namespace
