// The text markup: line breaking and carets over real font metrics (Liberation Sans for
// "Arial"), clicks in a turned box, its XML element (checked with xmllint) and the fits applied
// to text of older files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "MarkupWorld.h"
#include "displaylist/elements/TextFontMapping.h"
#include "foundation/XMLTree.h"
#include "markup/model/CTokenList.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A text markup on the world's page (60 high) whose top edge runs from (10, 50) to the width.
struct TextWorld {
  TextWorld() { world.page.SetBasePageKnown(true); }

  // Replaces the held markup and returns a reference into it, valid until the next Make or the end
  // of this world. The corners go clockwise from the top left, so points 0 and 1 are the ends of
  // the top edge and point 3 is the bottom-left corner, the one tests read to find the layout's
  // bottom.
  CRedlineTextElement& Make(float width, const char16_t* text, float fontSize = 1.0f) {
    markup = world.Make(kRedlineText, 3);
    auto& t = static_cast<CRedlineTextElement&>(*markup);
    t.SetFontName(u"Arial");
    t.SetFontSize(fontSize);
    for (DLPoint p : {DLPoint(10, 50), DLPoint(10 + width, 50), DLPoint(10 + width, 40), DLPoint(10, 40)})
      t.AddPoint(p);
    t.SetTextDroppingCR(text);
    return t;
  }
  // The body runs before the members are destroyed, so the markup is unregistered while it and the
  // world still exist. A test that never made a markup passes through the null check.
  ~TextWorld() {
    if (markup != nullptr) markup->Unregister();
  }

  // The advances of the text in the markup's font at its text height.
  static float Width(const CRedlineTextElement& t, const char16_t* text) {
    // The measuring call fills one advance per character into a buffer sized beforehand, and their
    // sum is the width of the text on one unbroken line.
    const DLString s(text);
    std::vector<float> advances(static_cast<size_t>(s.GetLength()));
    MeasureTextWithFontLink(s.GetData(), advances.data(), t.GetTextHeight(), s.GetLength(), 1.0f, 1.0f, false,
                            false, false, 3, 0, DLString(u"Arial"), false, true, nullptr);
    float sum = 0;
    for (float a : advances) sum += a;
    return sum;
  }

  // Declared before the markup, so it is destroyed after it.
  MarkupWorld world;
  std::unique_ptr<CRedlineElement> markup;
};

// The lines come back as UTF-8, so size() counts bytes. It equals the number of caret positions
// just for ASCII text such as the tests use.
std::vector<std::string> Lines(CRedlineTextElement& t) {
  std::vector<DLString> lines;
  t.GetLines(lines);
  std::vector<std::string> out;
  for (const DLString& line : lines) out.push_back(Utf8(line));
  return out;
}

TEST(TextMarkupTest, WrapsAtTheSpaceAndEndsTheLineBeforeIt) {
  TextWorld w;
  // The box width must be known before the element under test exists, so a second element with the
  // same page, font and size supplies the text height to measure with.
  CRedlineTextElement probe;
  probe.SetOwner(&w.world.page);
  probe.SetFontSize(1.0f);
  probe.SetFontName(u"Arial");
  // The box is exactly as wide as "abc d": the d still fits but "de" does not, so the break goes
  // back to the space and the whole word moves down.
  CRedlineTextElement& t = w.Make(TextWorld::Width(probe, u"abc d"), u"abc def");
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"abc ", "def"}));
  // The wrapping space stays on the first line, so carets 0 to 3 belong to that line, 4 to 6 to
  // the second, and 7 is the end of the text.
  t.SetCaret(1);
  t.CaretLineEnd();
  // Caret 4 would already stand at the start of the second line, so the end of the first is 3,
  // before the space.
  EXPECT_EQ(t.GetCaret(), 3);
  t.SetCaret(5);
  t.CaretLineEnd();
  EXPECT_EQ(t.GetCaret(), 7);
  t.CaretLineStart();
  EXPECT_EQ(t.GetCaret(), 4);
  t.CaretUp();
  EXPECT_EQ(t.GetCaret(), 0);
  t.CaretWordRight();
  EXPECT_EQ(t.GetCaret(), 4);
  t.CaretWordLeft();
  EXPECT_EQ(t.GetCaret(), 0);

  // A word wider than the box is cut; one character always stays.
  t.SetTextDroppingCR(u"abcdefgh");
  // Joining the pieces shows that cutting inside a word neither loses nor repeats a character.
  std::string joined;
  for (const std::string& line : Lines(t)) joined += line;
  EXPECT_EQ(joined, "abcdefgh");
  EXPECT_EQ(Lines(t).size(), 2u);
  // The top-right corner moves to 0.01 right of the left edge, narrower than any letter here.
  // Keeping one character per line even then is what lets the breaking move forward.
  t.MovePoint(DLPoint(10.01f, 50), 1);
  EXPECT_EQ(Lines(t)[0], "a");
}

TEST(TextMarkupTest, AFinalLineFeedGivesAnEmptyLastLineOneTextHeightLower) {
  TextWorld w;
  CRedlineTextElement& t = w.Make(40, u"abc");
  const float h = t.GetTextHeight();
  EXPECT_FLOAT_EQ(h, 6.0f);
  const float bottom = t.GetPoints()[3].y;
  // The layout sets the bottom itself: 50 - 1.5 * 6 = 41, not the 40 that Make passed in.
  EXPECT_NEAR(bottom, 50 - 1.5f * h, 1e-4);
  t.SetTextDroppingCR(u"abc\r\n");
  // The carriage return is dropped. The line feed shows as a space at the end of the line it
  // closes, while GetText still returns it as a line feed.
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"abc ", ""}));
  EXPECT_NEAR(t.GetPoints()[3].y, bottom - h, 1e-4);
  EXPECT_EQ(Utf8(t.GetText()), "abc\n");

  // Automatic width with no text: h wide, 1.5 h high.
  t.SetTextDroppingCR(u"");
  t.SetAutoWidth(true);
  t.Relayout();
  EXPECT_NEAR(t.GetPoints()[1].x - t.GetPoints()[0].x, h, 1e-4);
  EXPECT_NEAR(t.GetPoints()[0].y - t.GetPoints()[3].y, 1.5f * h, 1e-4);
}

TEST(TextMarkupTest, ATurnedBoxMapsTheSameClicksToTheSameCarets) {
  TextWorld straight;
  CRedlineTextElement& a = straight.Make(30, u"one two three four");
  TextWorld turned;
  CRedlineTextElement& b = turned.Make(30, u"one two three four");
  // A quarter turn about the box's top-left corner.
  DLMatrix turn;
  // This gives x' = 60 - y and y' = x + 40, so the corner (10, 50) stays where it is and a click
  // at (39, 47) becomes (13, 79).
  turn.SetAffine(0, 1, -1, 0, 10 + 50, 50 - 10);
  b.SetElementToWorldMatrix(turn);
  // Carets can be compared only if both boxes wrap alike. At least two lines are required because
  // the last check needs a first line that was wrapped.
  ASSERT_EQ(Lines(a), Lines(b));
  ASSERT_GE(Lines(a).size(), 2u);
  // Counts how often the caret differs from the one of the click before, so a mapping that always
  // answers the same caret cannot pass.
  int distinct = 0, last = -1;
  // The box spans x 10 to 40 below y 50, so the grid also holds clicks to its left, to its right,
  // above it and below its text.
  for (float x : {5.0f, 10.5f, 14.0f, 22.0f, 39.0f, 45.0f}) {
    for (float y : {55.0f, 47.0f, 41.0f, 35.0f, 10.0f}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      a.PositionFromPoint(DLPoint(x, y));
      b.PositionFromPoint(turn.TransformPoint(DLPoint(x, y)));
      EXPECT_EQ(a.GetCaret(), b.GetCaret());
      distinct += a.GetCaret() != last;
      last = a.GetCaret();
    }
  }
  EXPECT_GT(distinct, 5);
  // Right of a wrapped line the caret stops before its final space.
  a.PositionFromPoint(DLPoint(39, 47));
  EXPECT_EQ(a.GetCaret(), static_cast<int>(Lines(a)[0].size()) - 1);
}

TEST(TextMarkupTest, EditingKeepsCaretAndSelectionWithinTheText) {
  TextWorld w;
  CRedlineTextElement& t = w.Make(80, u"hello world");
  // A caret past the end is pulled back to the text length, 11. With the anchor at 6 the selection
  // is then characters 6 to 10, "world", and deleting it leaves the caret at 6.
  t.SetCaret(99);
  EXPECT_EQ(t.GetCaret(), 11);
  t.SetAnchor(6);
  DLString copied;
  t.CopySelectionText(copied);
  EXPECT_EQ(Utf8(copied), "world");
  t.DeleteSelection();
  EXPECT_EQ(Utf8(t.GetText()), "hello ");
  EXPECT_EQ(t.GetCaret(), 6);
  t.SetAutoWidth(true);
  t.InsertCharAtCaret(u'\n', 6);
  // A typed line feed ends automatic width, which was switched on just before.
  EXPECT_FALSE(t.IsAutoWidth());

  // An undo copy puts back text, caret and box.
  CRedlineTextElement saved;
  saved.CopyFrom(t);
  t.SetTextDroppingCR(u"changed");
  t.CopyFrom(saved);
  EXPECT_EQ(Utf8(t.GetText()), "hello \n");
  EXPECT_EQ(Lines(t).size(), 2u);
}

std::unique_ptr<CTokenList> Record(const std::string& text) {
  std::istringstream in(text);
  auto record = std::make_unique<CTokenList>();
  record->ReadGroup(in);
  return record;
}

TEST(TextMarkupTest, LegacyRecordsGiveSizeTextAndBox) {
  TextWorld w;
  w.markup = w.world.Make(kRedlineText, 4);
  auto& t = static_cast<CRedlineTextElement&>(*w.markup);
  // A record with an extent but neither size nor text is refused.
  EXPECT_FALSE(t.ReadMrk(*Record("< ASC < EXT 0 0 10 1 > >"), 0));
  // The UNICODE digits are read in fours: 0048 is H, 0069 is i and 0021 is an exclamation mark.
  // The two TEXT groups are joined without a break.
  ASSERT_TRUE(t.ReadMrk(*Record("< ASC < EXT 0 0 10 0.05 > < SIZE 0.05 > < TEXT < UNICODE 00480069 > >"
                                " < TEXT < UNICODE 0021 > > >"),
                        0));
  EXPECT_NEAR(t.GetFontSize(), 0.41f, 1e-6);
  EXPECT_EQ(Utf8(t.GetText()), "Hi!");
  // One SIZE high: the box grows by half.
  EXPECT_NEAR(t.GetPoints()[1].x - t.GetPoints()[0].x, 15.0f, 1e-4);

  // This box is three SIZEs high (0.15 / 0.05), so it gets the small widening, 10 to 10.6, instead
  // of half its width. The final line feed is dropped and the inner one kept.
  ASSERT_TRUE(t.ReadMrk(*Record("< ASC < EXT 0 0 10 0.15 > < SIZE 0.05 > < TEXT 'a\\nb\\n' > >"), 0));
  EXPECT_EQ(Utf8(t.GetText()), "a\nb");
  EXPECT_NEAR(t.GetPoints()[1].x - t.GetPoints()[0].x, 10.6f, 1e-4);
}

// A text element of a file: a box 20 wide holding one word far wider than that.
std::unique_ptr<CXMLTree> WideWordElement() {
  auto tree = std::make_unique<CXMLTree>();
  // An ASSERT would not compile in a function that returns a value, hence EXPECT. The two
  // spellings TextLine and textline must both be read as lines.
  EXPECT_TRUE(tree->ReadString(DLString(
      u"<Text fontsize=\"2\" font=\"Arial\"><PointList pointcount=\"4\">"
      u"<Point><x>10</x><y>50</y></Point><Point><x>30</x><y>50</y></Point>"
      u"<Point><x>30</x><y>40</y></Point><Point><x>10</x><y>40</y></Point></PointList>"
      u"<TextLine>Supercalifragilistic</TextLine><textline>b</textline></Text>")));
  return tree;
}

TEST(TextMarkupTest, OlderVersionsShrinkOverwideWordsAndWidenBoxes) {
  struct Row {
    int version[4];
    bool shrinks;
    float width;
  };
  const Row rows[] = {{{1, 6, 0, 0}, true, 20.0f},
                      {{1, 7, 0, 0}, false, 20.0f},
                      {{3, 0, 1, 6}, false, 21.9f},
                      {{3, 0, 1, 7}, false, 20.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version[1] * 100 + row.version[3]);
    TextWorld w;
    // Set before XmlRead, since the result of the read depends on the version that wrote the file.
    w.world.document.SetWriterVersion(row.version);
    w.markup = w.world.Make(kRedlineText, 5);
    auto& t = static_cast<CRedlineTextElement&>(*w.markup);
    auto tree = WideWordElement();
    ASSERT_TRUE(t.XmlRead(*tree));
    EXPECT_EQ(Utf8(t.GetText()), "Supercalifragilistic\nb");
    EXPECT_EQ(t.GetFontSize() < 2.0f, row.shrinks);
    EXPECT_NEAR(t.GetPoints()[1].x - t.GetPoints()[0].x, row.width, 1e-3);
  }
}

TEST(TextMarkupTest, WrittenElementIsWellFormedAndReadsBack) {
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  TextWorld w;
  CRedlineTextElement& t = w.Make(40, u"one\ntwo & <three>\n");
  t.SetTokenText(u"%user%");
  CXMLTree document;
  document.SetName(u"Elements");
  t.XmlWrite(document);
  DLString text;
  document.WriteStringUTF8(text);
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("text.xml");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint opens it.
  std::ofstream(path, std::ios::binary) << Utf8(text);
  const auto xpath = [&path](const std::string& query) {
    // The shell sees the query between single quotes, so a query must not contain one itself.
    return testsupport::CommandOutput("xmllint --xpath '" + query + "' '" + path + "'");
  };
  // The final line feed yields a third, empty line element. The "\n" in the expected strings is
  // the one xmllint prints after its answer.
  EXPECT_EQ(xpath("count(/Elements/Text/TextLine)"), "3\n");
  EXPECT_EQ(xpath("string(/Elements/Text/TextLine[2])"), "two & <three>\n");
  EXPECT_EQ(xpath("count(/Elements/Text/Matrix)"), "0\n");

  CXMLTree reread;
  ASSERT_TRUE(reread.ReadString(text));
  CRedlineTextElement copy;
  copy.SetOwner(&w.world.page);
  // The root read back is Elements; the text element is its first child.
  copy.XmlRead(*reread.GetChild(0));
  EXPECT_EQ(Utf8(copy.GetText()), "one\ntwo & <three>\n");
  EXPECT_EQ(Utf8(copy.GetTokenText()), "%user%");
  EXPECT_NEAR(copy.GetPoints()[3].y, t.GetPoints()[3].y, 1e-4);
}

}  // namespace
