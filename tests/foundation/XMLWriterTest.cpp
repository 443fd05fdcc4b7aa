#include <gtest/gtest.h>

#include "XMLTestText.h"
#include "foundation/XMLTree.h"

using OXU::CXMLElement;
using OXU::CXMLTree;
using OXU::DLString;

namespace {

std::string Written(const CXMLTree& tree) {
  DLString out;
  tree.WriteString(out);
  return Utf8(out);
}

TEST(XMLWriterTest, WritesIndentedElementsTextAndSpecialNodes) {
  CXMLTree tree;
  tree.SetName(u"root");
  tree.AddAttribute(u"q", u"a\"b<c>&'d");
  CXMLElement* text = tree.AddChild(u"text", u"first\nsecond");
  text->AddChild(u"inner");
  text->AddChild(u"more");
  tree.AddChild(u"empty");
  tree.NewChild()->SetName(u"CDATA");
  tree.GetChild(2)->SetKind(OXU::XMLNodeCData);
  tree.GetChild(2)->SetValue(u"x < y");
  tree.AddChild(u"Comment", u" note ")->SetKind(OXU::XMLNodeComment);
  EXPECT_EQ(Written(tree),
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
            "<root q=\"a&quot;b&lt;c&gt;&amp;&apos;d\">\n"
            "   <text>first&#10;second<inner/>\n"
            "      <more/>\n"
            "   </text>\n"
            "   <empty/>\n"
            "   <![CDATA[x < y]]>\n"
            "   <!-- note -->\n"
            "</root>");
}

TEST(XMLWriterTest, LineBreakPairsAreOneBreak) {
  DLString out;
  CXMLElement::EscapeText(out, Wide("a\r\nb\n\rc\n\nd\re"));
  EXPECT_EQ(Utf8(out), "a&#10;b&#10;c&#10;&#10;d&#10;e");
}

TEST(XMLWriterTest, RawValuesWriteBackUntilReplaced) {
  CXMLTree tree;
  ASSERT_TRUE(tree.ReadString(Wide("<a k=\"  padded \"/>")));
  EXPECT_EQ(Written(tree), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a k=\"  padded \"/>");
  tree.SetAttribute(u"K", u"plain");
  EXPECT_EQ(Written(tree), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a k=\"plain\"/>");
}

TEST(XMLWriterTest, StylesheetAndUtf8HeaderLines) {
  CXMLTree tree;
  tree.SetName(u"LogDocument");
  tree.SetStylesheet(u"text/xsl", u"log.xsl");
  DLString out;
  tree.WriteStringUTF8(out);
  EXPECT_EQ(Utf8(out),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"log.xsl\"?>\n"
            "<LogDocument/>");
}

TEST(XMLModelTest, CopiesFindsAndAddsNodes) {
  CXMLTree tree;
  ASSERT_TRUE(tree.ReadString(Wide("<a x=\"1\"><b y=\" 2 \">t</b><![CDATA[c]]>"
                                   "<Author name=\"Ann\"/></a>")));
  CXMLElement copy;
  copy.CopyFrom(tree);
  ASSERT_EQ(copy.GetChildCount(), 3);
  EXPECT_EQ(copy.GetChild(0)->GetParent(), &copy);
  EXPECT_EQ(copy.GetChild(1)->GetKind(), OXU::XMLNodeCData);
  EXPECT_EQ(Utf8(copy.GetChild(0)->GetAttributeValue(u"y", true)), " 2 ");

  CXMLElement plain;
  tree.CopyTo(plain);
  EXPECT_EQ(plain.GetChild(1)->GetKind(), OXU::XMLNodeElement);
  EXPECT_EQ(Utf8(plain.GetChild(1)->GetName()), "CDATA");
  EXPECT_EQ(Utf8(plain.GetChild(0)->GetAttributeValue(u"y", true)), " 2 ");

  EXPECT_EQ(tree.FindAuthor(u"ANN"), tree.GetChild(2));
  CXMLElement* bob = tree.GetOrAddAuthor(u"Bob");
  EXPECT_EQ(tree.IndexOfChild(bob), 3);
  EXPECT_EQ(tree.GetOrAddAuthor(u"bob"), bob);
  EXPECT_EQ(tree.GetChild(4), nullptr);
  EXPECT_EQ(tree.IndexOfChild(&plain), -1);

  CXMLElement* first = tree.NewChild(false);
  EXPECT_EQ(tree.GetChild(0), first);
  EXPECT_EQ(tree.GetAttributeValue(u"missing").GetLength(), 0);
  DLString out;
  EXPECT_FALSE(tree.QueryAttributeValue(u"missing", out));
  EXPECT_TRUE(tree.QueryAttributeValue(u"X", out));
  EXPECT_EQ(Utf8(out), "1");
}

}  // namespace
