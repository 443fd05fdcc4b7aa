#include <gtest/gtest.h>

#include <string>

#include "XMLTestText.h"
#include "foundation/WarningList.h"
#include "foundation/XMLParser.h"
#include "foundation/XMLTree.h"

using OXU::CXMLElement;
using OXU::CXMLTree;

namespace {

class XMLReaderTest : public testing::Test {
 protected:
  void SetUp() override { GetWarningList().Clear(); }
  void TearDown() override { GetWarningList().Clear(); }

  bool Read(const std::string& text) { return tree.ReadString(Wide(text)); }
  std::vector<DLWarning> Warnings() const { return GetWarningList().GetEntries(); }

  CXMLTree tree;
};

TEST_F(XMLReaderTest, ReadsElementsAttributesTextAndNesting) {
  ASSERT_TRUE(Read("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<?other x?>\n<root a=\"1\" b = \"two\">\n"
                   "  <child>text</child>\n  <empty/>\n</root>"));
  EXPECT_EQ(Utf8(tree.GetName()), "root");
  EXPECT_EQ(Utf8(tree.GetAttributeValue(u"B")), "two");
  ASSERT_EQ(tree.GetChildCount(), 2);
  EXPECT_EQ(Utf8(tree.GetChildValue(u"CHILD")), "text");
  EXPECT_EQ(tree.FindChild(u"empty"), tree.GetChild(1));
  EXPECT_EQ(tree.GetChild(1)->GetParent(), &tree);
  // White space around children is no text of the parent.
  EXPECT_EQ(tree.GetValue().GetLength(), 0);
  EXPECT_EQ(tree.GetRawValue().GetLength(), 0);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(XMLReaderTest, ToleratesWhatTheWriterNeverProduces) {
  struct Case {
    const char* text;
    const char* rootName;
    int children;
  } cases[] = {
      {"\xEF\xBB\xBF<a/>", "a", 0},                    // byte-order mark as text
      {"<a></A>", "a", 0},                              // end tag in other letter case
      {"<a><b>", "a", 1},                               // missing end tags at the end
      {"<a><b></c></a><z/>", "a", 1},                   // a mismatched end tag is skipped
      {"<!-- note --><a/>", "a", 0},                    // the root is the first element,
      {"<?pi x?>\n<!-- <b/> -->\n<?p?><a><!--c--></a>", "a", 1},  // after any comments and
      {"<!----><!-- x --> <a/>", "a", 0},               // instructions
  };
  for (const Case& c : cases) {
    CXMLTree fresh;
    EXPECT_TRUE(fresh.ReadString(Wide(c.text))) << c.text;
    EXPECT_EQ(Utf8(fresh.GetName()), c.rootName) << c.text;
    EXPECT_EQ(fresh.GetChildCount(), c.children) << c.text;
  }
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(XMLReaderTest, DecodesEntitiesAndCharacterReferences) {
  ASSERT_TRUE(Read("<a v=\"&quot;x&apos;&amp;\">a &lt; b &#x41; &#65; &foo; &#; &#x1F600;</a>"));
  EXPECT_EQ(Utf8(tree.GetValue()), "a < b A A &foo; &#; \xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8(tree.GetAttributeValue(u"v")), "\"x'&");
}

TEST_F(XMLReaderTest, KeepsUntrimmedTextAsRawValue) {
  ASSERT_TRUE(Read("<a k=\"  padded \"> text </a>"));
  EXPECT_EQ(Utf8(tree.GetAttributeValue(u"k")), "padded");
  EXPECT_EQ(Utf8(tree.GetAttributeValue(u"k", true)), "  padded ");
  EXPECT_EQ(Utf8(tree.GetValue()), "text");
  EXPECT_EQ(Utf8(tree.GetRawValue()), " text ");
}

TEST_F(XMLReaderTest, ReadsCommentAndCDataNodes) {
  ASSERT_TRUE(Read("<a><!-- c <b> --><![CDATA[x < y & z]]><b/></a>"));
  ASSERT_EQ(tree.GetChildCount(), 3);
  EXPECT_EQ(tree.GetChild(0)->GetKind(), OXU::XMLNodeComment);
  EXPECT_EQ(Utf8(tree.GetChild(0)->GetName()), "Comment");
  EXPECT_EQ(Utf8(tree.GetChild(0)->GetValue()), "c <b>");
  EXPECT_EQ(tree.FindCDataChild(), tree.GetChild(1));
  EXPECT_EQ(Utf8(tree.GetChild(1)->GetValue()), "x < y & z");
}

TEST_F(XMLReaderTest, ReadsTheStylesheetInstruction) {
  ASSERT_TRUE(Read("<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"log.xsl\"?>"
                   "<LogDocument/>"));
  EXPECT_TRUE(tree.HasStylesheet());
  EXPECT_EQ(Utf8(tree.GetStylesheetType()), "text/xsl");
  EXPECT_EQ(Utf8(tree.GetStylesheetHref()), "log.xsl");
}

TEST_F(XMLReaderTest, MalformedInputFailsWithWarning31AndItsLine) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"<a>\n\n<b x='1'/></a>", 3},      // values only in double quotes
      {"<a x=\"1\" y>", 1},              // attribute without '='
      {"<a x=\"1\"", 1},                 // attributes run into the end
      {"<a /x>", 1},                     // '/' without '>'
      {"<a><!-- open", 1},               // comment without terminator
      {"<!-- open\n<a/>", 2},            // the same before the root
      {"<a><![CDATA[open", 1},           // CDATA without terminator
      {"text", 1},                       // no '<'
      {"<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>&xxe;</a>", 1},
  };
  for (const Case& c : cases) {
    GetWarningList().Clear();
    CXMLTree fresh;
    EXPECT_FALSE(fresh.ReadString(Wide(c.text))) << c.text;
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    EXPECT_EQ(warnings[0].kind, 31);
    EXPECT_EQ(Utf8(warnings[0].message),
              "XML parsing error around line #: " + std::to_string(c.line) + " in file: ")
        << c.text;
  }
}

// The well-formed reading takes every document the tolerant one reads as the writer writes it,
// and refuses with warning 31 and the line what the tolerant one reads in part.
TEST_F(XMLReaderTest, TheWellFormedReadingRefusesADocumentReadInPart) {
  const auto readWellFormed = [](CXMLTree& fresh, const std::string& text) {
    const OXU::DLString wide = Wide(text);
    OXU::CXMLInString input(wide);
    return fresh.Read(input, nullptr, OXU::XMLReading::kWellFormed);
  };
  struct Case {
    const char* text;
    int line;  // 0: read
    int children;
  } cases[] = {
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -->\n<a x=\"1\">\n <b>t</b>\n <c/>\n</a>\n<!-- e -->\n<?p?>\n", 0, 2},
      {"<a></A>", 0, 0},                            // end tags compare without case, as readers do
      {"<a x='1' y=\"2\"/>", 0, 0},                 // either quote
      {"<a><b/>text between<c/></a>", 0, 2},        // text between children is stepped over
      {"<a><!--c--><![CDATA[x]]></a>", 0, 2},
      {"<a>\n<b>\n", 3, 0},                         // missing end tags at the end
      {"<a>\n<b>text", 2, 0},                        // cut in an element's text
      {"<a><b></c></a>", 1, 0},                     // a mismatched end tag
      {"<a>\n<b/>\n</a>\n<z/>", 4, 0},               // a second root
      {"<a/>\ntext", 2, 0},                          // text after the root
      {"<a x=1/>", 1, 0},                           // a value without quotes
      {"<a x=\"1/>", 1, 0},                          // a value that runs into the end
      {"<?xml version=\"1.0\"", 1, 0},                // a declaration without its end
      {"<a/><!-- open", 1, 0},                      // a comment after the root without its end
  };
  for (const Case& c : cases) {
    GetWarningList().Clear();
    CXMLTree fresh;
    const bool read = readWellFormed(fresh, c.text);
    EXPECT_EQ(read, c.line == 0) << c.text;
    const auto warnings = Warnings();
    if (c.line == 0) {
      EXPECT_EQ(fresh.GetChildCount(), c.children) << c.text;
      EXPECT_TRUE(warnings.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    EXPECT_EQ(warnings[0].kind, 31);
    EXPECT_EQ(Utf8(warnings[0].message), "XML parsing error around line #: " + std::to_string(c.line) + " in file: ")
        << c.text;
  }
  // The tolerant reading of the same cut document keeps what it read.
  CXMLTree tolerant;
  EXPECT_TRUE(tolerant.ReadString(Wide("<a>\n<b>\n")));
  EXPECT_EQ(tolerant.GetChildCount(), 1);
}

TEST_F(XMLReaderTest, NothingToReadIsNoDocument) {
  EXPECT_FALSE(Read(""));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(XMLReaderTest, NestingDepthIsBounded) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  EXPECT_FALSE(Read(deep));
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].kind, 31);

  std::string allowed;
  for (int i = 0; i <= OXU::XMLParser::kMaxDepth; ++i) allowed += "<a>";
  CXMLTree fresh;
  EXPECT_TRUE(fresh.ReadString(Wide(allowed)));
}

}  // namespace
