// The compare options' element and the changemark configuration: colours from their texts,
// switches, defaults, and which types and states a configuration keeps.
#include "OptionsTestSupport.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/customisation/options/ChangemarkManager.h"

using namespace OXU;
using namespace options_test;

namespace {

// Reads the children into freshly made options, so a setting they leave out keeps its default. The
// parse is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
CCompareOptions ReadCompare(const std::string& children) {
  CXMLTree tree;
  EXPECT_TRUE(tree.ReadString(Text("<CompareOptions>" + children + "</CompareOptions>")));
  CCompareOptions options;
  options.ReadXml(tree);
  return options;
}

TEST(CompareOptionsTest, ColoursNumbersAndSwitchesReadFromTheirTexts) {
  const CCompareOptions defaults;
  const CCompareOptions empty = ReadCompare("");
  EXPECT_EQ(empty.GetMode(), 10);
  EXPECT_EQ(empty.GetAddColor(), defaults.GetAddColor());
  EXPECT_EQ(Utf8(empty.GetFontName()), "Arial");

  // Texts give red, green, blue, while COLORREF keeps red in the lowest byte, so 0x10 0x20 0x30
  // becomes 0x302010. A part above 255 keeps its low byte: 300 is 0x12C and leaves 0x2C. Two parts
  // are too few and the default stays; a doubled blank is skipped and a fourth number ignored.
  struct ColorCase {
    const char* text;
    COLORREF expected;
  } const colors[] = {{"0x10 0x20 0x30", 0x302010}, {"300 0 0", 0x00002C}, {"255 0", defaults.GetDeleteColor()},
                      {"255  0 0", 0x0000FF},       {"1 2 3 4", 0x030201}};
  for (const ColorCase& c : colors) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCompare(std::string("<DeleteColor>") + c.text + "</DeleteColor>").GetDeleteColor(), c.expected);
  }
  // A text that begins with "true" in any case turns the switch on, hence "truest". WrapLines is
  // on by default, so the false results show that other texts, "1" and "yes" among them, turn it
  // off and do not leave the default in place.
  struct SwitchCase {
    const char* text;
    bool expected;
  } const switches[] = {{"TRUE", true}, {"True", true}, {"truest", true}, {"1", false}, {"yes", false}, {"false", false}};
  for (const SwitchCase& c : switches) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadCompare(std::string("<WrapLines>") + c.text + "</WrapLines>").GetWrapLines(), c.expected);
  }
  // A font size that is no number reads as 0, not as the default 16.
  const CCompareOptions read = ReadCompare("<mode>0x0A</mode><FontName>Courier New</FontName><FontSize>x</FontSize>");
  EXPECT_EQ(read.GetMode(), 10);
  EXPECT_EQ(Utf8(read.GetFontName()), "Courier New");
  EXPECT_EQ(read.GetFontSize(), 0);
}

TEST(CompareOptionsTest, TheDefaultsAreWrittenInOrder) {
  CXMLTree tree;
  tree.SetName(u"CompareOptions");
  CCompareOptions().WriteXml(tree);
  std::string written;
  // Joining the children in tree order lets one comparison cover names, values and sequence.
  // Colours are written back as decimal red, green and blue, the form the reader accepts.
  for (int i = 0; i < tree.GetChildCount(); ++i)
    written += Utf8(tree.GetChild(i)->GetName()) + "=" + Utf8(tree.GetChild(i)->GetValue()) + ";";
  EXPECT_EQ(written,
            "Mode=10;AddColor=0 255 128;DeleteColor=255 0 0;ChangeColor=255 224 0;WrapLines=true;"
            "HideUnchangedText=true;SmoothScroll=true;FontName=Arial;FontSize=16;");
}

TEST(ChangemarkManagerTest, KeepsTypesWithCompleteStatesOnly) {
  ChangemarkManager manager;
  // A state needs a name and all three colour parts, so "Review" keeps "Open" and "Odd" and loses
  // the other two; the unknown element is passed over. "Empty" goes because no state of it
  // survives, and the third type because it has no name, although its state is complete.
  ASSERT_TRUE(manager.LoadFromString(Text(
      "<ChangemarkConfiguration><Types>"
      "<ChangemarkType name=\"Review\" defaultType=\"true\">"
      "<State name=\"Open\" defaultState=\"true\"><Color><red>255</red><green>0</green><blue>0</blue></Color></State>"
      "<State name=\"Odd\"><Color><red>300</red><green>1</green><blue>2</blue></Color></State>"
      "<State name=\"NoBlue\"><Color><red>1</red><green>1</green></Color></State>"
      "<State><Color><red>1</red><green>1</green><blue>1</blue></Color></State>"
      "<Other/></ChangemarkType>"
      "<changemarktype name=\"Empty\" defaultType=\"false\"><State name=\"NoColor\"/></changemarktype>"
      "<ChangemarkType><State name=\"x\"><Color><red>1</red><green>1</green><blue>1</blue></Color></State></ChangemarkType>"
      "<ChangemarkType name=\"Plain\"><State name=\"s\"><Color><red>0</red><green>0</green><blue>255</blue></Color></State>"
      "</ChangemarkType></Types></ChangemarkConfiguration>")));
  const auto& types = manager.GetTypes();
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(Utf8(types[0].name), "Review");
  EXPECT_TRUE(types[0].isDefault);
  ASSERT_EQ(types[0].states.size(), 2u);
  EXPECT_EQ(types[0].states[0].color, 0x0000FFu);
  EXPECT_TRUE(types[0].states[0].isDefault);
  // Red 300 is 0x12C and leaves 0x2C in the low byte; with green 1 and blue 2 above it the colour
  // is 0x02012C.
  EXPECT_EQ(types[0].states[1].color, 0x02012Cu);
  // A missing defaultState attribute reads as false, and so does a missing defaultType on "Plain"
  // below.
  EXPECT_FALSE(types[0].states[1].isDefault);
  EXPECT_EQ(Utf8(types[1].name), "Plain");
  EXPECT_FALSE(types[1].isDefault);

  // Each load replaces the list, a failed one too.
  ASSERT_TRUE(manager.LoadFromString(
      u"<ChangemarkConfiguration><Types><ChangemarkType name=\"B\"><State name=\"s\"><Color><red>1</red><green>2</green>"
      u"<blue>3</blue></Color></State></ChangemarkType></Types></ChangemarkConfiguration>"));
  ASSERT_EQ(manager.GetTypes().size(), 1u);
  EXPECT_EQ(Utf8(manager.GetTypes()[0].name), "B");
  // Three ways to fail: another root element, the right root without Types, and text that is not
  // well-formed. The first pass finds "B" still loaded, so it shows that a failed load empties the
  // list.
  for (const char16_t* bad : {u"<Other><Types/></Other>", u"<ChangemarkConfiguration/>", u"<Changemark"}) {
    EXPECT_FALSE(manager.LoadFromString(bad));
    EXPECT_TRUE(manager.GetTypes().empty());
  }
}

}  // namespace
