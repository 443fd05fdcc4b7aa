// The XML layer that every markup shares, checked where possible against independent tools:
// python3 for the GUID and base64 forms, xmllint for the written element.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "MarkupWorld.h"
#include "foundation/Guid.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineMeasureElements.h"
#include "markup/model/RedlineXmlValues.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

// The program text goes to the shell inside double quotes, so it must use single quotes for its
// own strings. Error output is dropped, which leaves an empty result when the interpreter is
// missing or the program fails; the caller takes that as a reason to skip. Trailing line ends are
// cut so that the result compares directly with attribute text.
std::string Python(const std::string& program) {
  std::string out = testsupport::CommandOutput("/usr/bin/python3 -c \"" + program + "\" 2>/dev/null");
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A missing attribute gives a marker text instead of an empty string, so a test can tell an
// attribute that was not written from one written empty.
std::string Attribute(const CXMLElement& element, const char16_t* name) {
  const CXMLAttribute* attribute = element.FindAttribute(name);
  return attribute != nullptr ? Utf8(attribute->GetValue()) : "<absent>";
}

// The length is passed along with the bytes, so the text is taken by its size and not up to a
// terminator.
DLString FromUtf8(const std::string& text) {
  DLString wide;
  wide.AppendMultiByte(text.data(), static_cast<int>(text.size()), DLString::EncUTF8);
  return wide;
}

// Parses XML text into a tree.
std::unique_ptr<CXMLTree> Parse(const std::string& text) {
  // The expectation inside does not stop the test: the tree is returned even when reading failed.
  // Callers that pass the dereferenced result straight to a reader rely on the temporary tree
  // living until that full statement ends.
  auto tree = std::make_unique<CXMLTree>();
  EXPECT_TRUE(tree->ReadString(FromUtf8(text)));
  return tree;
}

TEST(RedlineElementXmlTest, GuidAndBase64FormsMatchIndependentEncoders) {
  // bytes_le gives a GUID's memory order on a little-endian machine: the first three fields are
  // byte-reversed, 00112233 to 33221100, 4455 to 5544 and 6677 to 7766, while the last eight bytes
  // keep their order.
  const std::string guid = Python(
      "import uuid; print(uuid.UUID('00112233-4455-6677-8899-AABBCCDDEEFF').bytes_le.hex().upper())");
  // The format packs a little-endian double. 10.5 is 4025000000000000 in hexadecimal, so six zero
  // bytes come first, then 25 and 40; eight bytes make eleven base64 characters and one padding
  // sign.
  const std::string x = Python("import struct, base64; print(base64.b64encode(struct.pack('<d', 10.5)).decode())");
  const std::string y = Python("import struct, base64; print(base64.b64encode(struct.pack('<d', 0.0)).decode())");
  if (guid.empty() || x.empty()) GTEST_SKIP() << "/usr/bin/python3 is not available";
  // The literals pin the helpers' own output, so a change there fails here and not in the
  // comparison with the written element.
  EXPECT_EQ(guid, "33221100554477668899AABBCCDDEEFF");
  EXPECT_EQ(x, "AAAAAAAAJUA=");

  MarkupWorld world;
  CRedlineMeasureLineElement measure;
  measure.SetOwner(&world.page);
  GUID value;
  // The text is in the usual dashed order, while the attribute checked below has to come out in
  // memory order.
  System::Guid::StringToGuid(u"00112233-4455-6677-8899-AABBCCDDEEFF", value);
  measure.SetGuid(&value);
  measure.AddPoint(DLPoint(10.5f, 0.0f));
  measure.SetMeasureScale(0.25);
  CXMLElement parent;
  measure.XmlWrite(parent);
  // XmlWrite adds the markup as a new child of the element it is given, so the measure is child 0
  // of the parent and the parent itself stays a mere container.
  CXMLElement& written = *parent.GetChild(0);
  EXPECT_EQ(Attribute(written, u"guid"), guid);
  const CXMLElement* point = written.FindChild(u"PointList")->GetChild(0);
  EXPECT_EQ(Utf8(point->GetChildValue(u"x")), x);
  EXPECT_EQ(Utf8(point->GetChildValue(u"y")), y);

  // And back, also from the older binary text form.
  CRedlineMeasureLineElement read;
  // The point list and the multiplier are read by separate methods, so each is called here. 10.5
  // and 0.25 are exact in binary, hence nothing is lost between float, double and base64.
  read.ReadXmlPointList(written);
  EXPECT_FLOAT_EQ(read.GetPoints()[0].x, 10.5f);
  read.ReadXmlMultiplier(written);
  EXPECT_DOUBLE_EQ(read.GetMeasureScale(), 0.25);
}

TEST(RedlineElementXmlTest, IdentityReadBeforeTheMarkupIsMade) {
  // The GUID text carries a three-character prefix before its 32 digits, and those digits alone
  // must come back.
  const auto full = Parse("<Line guid=\"{X}00112233445566778899AABBCCDDEEFF\" time=\"50\" creationtime=\"40\"/>");
  const RedlineXml::Identity read = RedlineXml::ReadIdentity(*full, false);
  EXPECT_EQ(Utf8(RedlineXml::GuidText(read.guid)), "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(read.time, 50);
  EXPECT_EQ(read.creationTime, 40);
  // With true as the second argument the stored GUID is given up for another one, even though it
  // could be read.
  EXPECT_NE(Utf8(RedlineXml::GuidText(RedlineXml::ReadIdentity(*full, true).guid)), "00112233445566778899AABBCCDDEEFF");

  // One digit is missing here: 31 are left, which is not a whole GUID. The time is in hexadecimal
  // and the creation time is empty.
  const auto shorter = Parse("<Line guid=\"0112233445566778899AABBCCDDEEFF\" time=\"0x10\" creationtime=\"\"/>");
  const RedlineXml::Identity renewed = RedlineXml::ReadIdentity(*shorter, false);
  // Leaving out the first digit of the new GUID catches a reader that pads the short text to 32
  // digits in front and keeps it.
  EXPECT_NE(Utf8(RedlineXml::GuidText(renewed.guid)).substr(1), "0112233445566778899AABBCCDDEEFF");
  // An empty creation time falls back on the time, 0x10, which is 16.
  EXPECT_EQ(renewed.creationTime, 16);
}

TEST(RedlineElementXmlTest, FieldSeparatorsFollowTheFileVersion) {
  // Each row holds the minor number of a version 2 file and the colour and matrix entries that the
  // same comma-separated text must give under it.
  struct Row {
    int minor;
    DLColor color;
    double m00, m11, m20, m21;
  };
  // In version 2.0 the comma parts fields: the colour is blue and the matrix moves by (10, 20). In
  // version 2.1 it does not, so each text counts as a single value: 0 for the colour, which gives
  // black, and 1 for m00, with the remaining entries 0.
  for (const Row& row : {Row{0, DLColor(0, 0, 255), 1, 1, 10, 20}, Row{1, DLColor(0, 0, 0), 1, 0, 0, 0}}) {
    SCOPED_TRACE(row.minor);
    MarkupWorld world;
    // The version has to be set before anything is read, because the reader picks its separators
    // by it; the ellipse reaches the document through the page that owns it.
    world.document.SetVersion(2, row.minor, 0, true);
    auto ellipse = CreateRedlineElement(kRedlineEllipse);
    ellipse->SetOwner(&world.page);
    const auto tree = Parse("<Ellipse color=\"0,0,255\"><Matrix>1,0,0,1,10,20</Matrix></Ellipse>");
    ellipse->XmlRead(*tree);
    ellipse->ReadXmlMatrix(*tree);
    EXPECT_TRUE(*ellipse->GetColor() == row.color);
    const DLMatrix& m = *ellipse->GetElementToWorldMatrix();
    EXPECT_EQ(m.m00(), row.m00);
    EXPECT_EQ(m.m11(), row.m11);
    EXPECT_EQ(m.m20(), row.m20);
    EXPECT_EQ(m.m21(), row.m21);
    // The text holds the six affine entries and no last column, so m22 must be 1 even when the
    // other entries fell to 0.
    EXPECT_EQ(m.m22(), 1.0);
  }
}

TEST(RedlineElementXmlTest, WrittenValues) {
  auto ellipse = CreateRedlineElement(kRedlineEllipse);
  DLMatrix m;
  // The arguments run in the order of the written text: the four entries of the linear part, then
  // the two of the translation. Fractions, whole numbers, a large value and a negative one are
  // mixed on purpose.
  m.SetAffine(1.5, 0, 0, 2, 123456.7, -0.25);
  ellipse->SetElementToWorldMatrix(m);
  CXMLElement parent;
  ellipse->WriteXmlMatrix(parent);
  EXPECT_EQ(Utf8(parent.GetChildValue(u"Matrix")), "1.5|0|0|2|123456.7|-0.25");

  struct Row {
    float width;
    const char* text;
  };
  // Whole numbers carry no decimal point, trailing zeros are dropped, and 0.0001 must stay in
  // decimal form with no exponent.
  for (const Row& row : {Row{1.5f, "1.5"}, Row{2.0f, "2"}, Row{0.0f, "0"}, Row{0.0001f, "0.0001"}}) {
    ellipse->SetLineWidth(row.width);
    CXMLElement out;
    ellipse->WriteXmlAttributes(out);
    EXPECT_EQ(Attribute(out, u"linewidth"), row.text);
  }
  EXPECT_EQ(Utf8(RedlineXml::ColorText(DLColor(255, 0, 0))), "255|0|0");
}

// A markup opened again draws where it was drawn: every real written reads back as the very
// float, with more decimals than usual only where the usual ones would land on another float.
TEST(RedlineElementXmlTest, WrittenRealsReadBackAsTheSameFloat) {
  // 0.3f is not exactly 0.3, but the short text already parses to that float.
  EXPECT_EQ(Utf8(RedlineXml::RealText(0.3f)), "0.3");
  EXPECT_EQ(Utf8(RedlineXml::RealText(380.3f)), "380.3");
  // Floats near 467 lie about 0.0000305 apart. Four decimals, 467.3256, would miss this value by
  // 0.000023, more than half that step, and land on its neighbour; a fifth decimal brings the text
  // close enough.
  EXPECT_EQ(Utf8(RedlineXml::RealText(467.325623f)), "467.32562");
  // A fixed seed makes a failing value come up again in the next run.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-20000.0f, 20000.0f);
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds shrink the value to between -0.02 and 0.02, where the first few decimals hold
    // little of a float's precision.
    const float value = i % 2 == 0 ? coordinate(random) : coordinate(random) / 1e6f;
    // This assertion ends the test at the first mismatch, so a broken writer does not report
    // thousands of values.
    ASSERT_EQ(static_cast<float>(RedlineXml::RealText(value).ToDouble()), value) << value;
  }

  // The corners a cloud tool made from a drag, written and read.
  const DLPoint corners[4] = {{467.325623f, 625.666748f}, {691.105896f, 625.666748f},
                              {691.105896f, 476.479919f}, {467.325623f, 476.479919f}};
  auto drawn = CreateRedlineElement(kRedlineCloud);
  for (const DLPoint& corner : corners) drawn->AddPoint(corner);
  CXMLElement written;
  drawn->WriteXmlPointList(written, true);
  auto read = CreateRedlineElement(kRedlineCloud);
  read->ReadXmlPointList(written);
  // The count is asserted first because the loop indexes the points without a check of its own.
  ASSERT_EQ(read->GetPointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    // The comparison is exact: EXPECT_FLOAT_EQ would let a neighbouring float through, which is
    // the very error looked for.
    EXPECT_EQ(read->GetPoints()[i].x, corners[i].x) << i;
    EXPECT_EQ(read->GetPoints()[i].y, corners[i].y) << i;
  }
}

// An ellipse or arc keeps its place in its matrix: turned and moved far from the origin, it reads
// back as the very floats it was drawn with.
TEST(RedlineElementXmlTest, WrittenMatricesReadBackAsTheSameFloats) {
  for (const RedlineTypeId type : {kRedlineEllipse, kRedlineArc}) {
    SCOPED_TRACE(type);
    auto drawn = CreateRedlineElement(type);
    DLMatrix m;
    // This is a turn by 30 degrees and a move far out. Floats near 123456 are 1/128 apart, so
    // 123456.789 can come back as 123456.7890625 at best.
    m.SetAffine(0.8660254, 0.5, -0.5, 0.8660254, 123456.789, -98765.4321);
    drawn->SetElementToWorldMatrix(m);
    CXMLElement written;
    drawn->WriteXmlMatrix(written);
    auto read = CreateRedlineElement(type);
    read->ReadXmlMatrix(written);
    const DLMatrix& back = *read->GetElementToWorldMatrix();
    // The matrix holds doubles but its text carries float precision, so the expected value is the
    // double rounded to float and widened again.
    const auto asWritten = [](double value) { return static_cast<double>(static_cast<float>(value)); };
    EXPECT_EQ(back.m00(), asWritten(m.m00()));
    EXPECT_EQ(back.m01(), asWritten(m.m01()));
    EXPECT_EQ(back.m10(), asWritten(m.m10()));
    EXPECT_EQ(back.m11(), asWritten(m.m11()));
    EXPECT_EQ(back.m20(), asWritten(m.m20()));
    EXPECT_EQ(back.m21(), asWritten(m.m21()));
  }
}

TEST(RedlineElementXmlTest, OnlyTheMaskedPropertiesTravel) {
  MarkupWorld world;
  auto line = world.Make(kRedlineLine, 1);
  line->SetFontSize(7.0f);  // not a line property
  // The plain line has no arrow heads among its written properties, so setting one must leave no
  // trace in the XML.
  line->SetHasArrow1(true);
  CXMLElement parent;
  line->XmlWrite(parent);
  const CXMLElement& written = *parent.GetChild(0);
  EXPECT_EQ(Utf8(written.GetName()), "Line");
  EXPECT_EQ(Attribute(written, u"fontsize"), "<absent>");
  EXPECT_EQ(Attribute(written, u"hasarrow1"), "<absent>");
  // The tag 1 given to Make comes out as the last byte of the GUID.
  EXPECT_EQ(Attribute(written, u"guid"), "00000000000000000000000000000001");
  world.document.SetOmitGuidsOnWrite(true);
  CXMLElement omitted;
  line->WriteXmlAttributes(omitted);
  EXPECT_EQ(Attribute(omitted, u"guid"), "<absent>");
  world.document.SetOmitGuidsOnWrite(false);
  // While a copy is being saved, the markup's own GUID must not be written.
  world.document.SetSavingCopy(true);
  line->WriteXmlAttributes(omitted);
  EXPECT_NE(Attribute(omitted, u"guid"), "00000000000000000000000000000001");
  line->Unregister();

  // Arrow details travel only with their head.
  auto arrows = CreateRedlineElement(kRedlineByzantineArrowLine);
  // A kind is set but no head is switched on: the flag itself is still written, as false, and the
  // kind is left out.
  arrows->SetArrow1Type(kArrowDiamond);
  CXMLElement headless;
  arrows->WriteXmlAttributes(headless);
  EXPECT_EQ(Attribute(headless, u"hasarrow1"), "false");
  EXPECT_EQ(Attribute(headless, u"arrowtype1"), "<absent>");
  // The first head is off, the second is switched on with a capital letter, and its width has a
  // decimal comma. The last three attributes belong to other markup types.
  const auto tree = Parse(
      "<ByzantineArrowLine hasarrow1=\"false\" arrowtype1=\"circle\" hasarrow2=\"True\" arrowtype2=\"slash\" "
      "arrowwidth2=\"2,5\" fontsize=\"9\" opaque=\"1\" bold=\"1\"/>");
  arrows->XmlRead(*tree);
  // With hasarrow1 false the circle is not taken over, and the diamond set earlier stays.
  EXPECT_EQ(arrows->GetArrow1Type(), kArrowDiamond);
  EXPECT_EQ(arrows->GetArrow2Type(), kArrowSlash);
  EXPECT_FLOAT_EQ(arrows->GetArrow2Width(), 2.5f);
  EXPECT_FLOAT_EQ(arrows->GetArrow2Length(), 0.0f);  // absent: read as 0
  EXPECT_FLOAT_EQ(arrows->GetFontSize(), 0.5f);      // not an arrow line property

  auto text = CreateRedlineElement(kRedlineText);
  // The same tree is read again by a text markup, although the element bears another type's name.
  text->XmlRead(*tree);
  EXPECT_EQ(text->GetOpaque(), kOpaqueHide);  // only "opaque" takes numbers
  EXPECT_FALSE(text->GetBold());

  auto blockout = CreateRedlineElement(kRedlineBlockout);
  blockout->XmlRead(*Parse("<Blockout color=\"0|0|255\"/>"));
  EXPECT_TRUE(*blockout->GetBlockoutColor() == DLColor(0, 0, 255));
  // The XML says nothing about an edge, and the blockout has one.
  EXPECT_TRUE(blockout->GetBlockoutEdge());
}

TEST(RedlineElementXmlTest, PointListsAreReadByPositionWithinBounds) {
  auto polyline = CreateRedlineElement(kRedlinePolyline);
  // A point's place is its child index. Child 1 is no Point, so point 1 stays at (0, 0); child 3
  // does not exist, so the announced fourth point is (0, 0) as well. The x of child 2 has a
  // decimal comma.
  polyline->ReadXmlPointList(*Parse(
      "<Polyline><PointList pointcount=\"4\"><Point><x>1</x><y>2</y></Point><Other/>"
      "<Point><x>5,5</x><y>6</y></Point></PointList></Polyline>"));
  ASSERT_EQ(polyline->GetPointCount(), 4);
  EXPECT_FLOAT_EQ(polyline->GetPoints()[1].x, 0.0f);
  EXPECT_FLOAT_EQ(polyline->GetPoints()[2].x, 5.5f);
  EXPECT_FLOAT_EQ(polyline->GetPoints()[3].y, 0.0f);

  // A negative count empties the list, and the four points read before do not survive.
  polyline->ReadXmlPointList(*Parse("<Polyline><PointList pointcount=\"-3\"/></Polyline>"));
  EXPECT_EQ(polyline->GetPointCount(), 0);
  // A count no file of this size can mean is cut to the points present.
  polyline->ReadXmlPointList(*Parse(
      "<Polyline><PointList pointcount=\"2000000000\"><Point><x>1</x><y>2</y></Point></PointList></Polyline>"));
  EXPECT_EQ(polyline->GetPointCount(), 1);

  // Points written through the matrix come back as world points.
  auto moved = CreateRedlineElement(kRedlinePolyline);
  moved->AddPoint(DLPoint(1, 1));
  // The stored point stays (1, 1) and the move lives in the matrix, so the x written is 1 + 10 =
  // 11.
  moved->Move(10, 0);
  CXMLElement parent;
  moved->WriteXmlPointList(parent, true);
  EXPECT_EQ(Utf8(parent.FindChild(u"PointList")->GetChild(0)->GetChildValue(u"x")), "11");
}

TEST(RedlineElementXmlTest, StoredViews) {
  auto changemark = CreateRedlineElement(kRedlineChangemark);
  ZODLayerVisibilityTable layers;
  // Visibility is written in words of 32 bits. Layer 32 lies past the first word and forces a
  // second one; hiding layer 3 clears bit 3, so the first word is 4294967295 - 8.
  layers.SetLayer(32, true, nullptr);
  layers.SetLayer(3, false, nullptr);
  changemark->SetLayerVisibilityTable(layers);
  changemark->SetViewPage(4);
  CXMLElement viewstate;
  changemark->WriteXmlViewState(viewstate);
  EXPECT_EQ(Utf8(viewstate.GetName()), "Viewstate");
  const CXMLElement* table = viewstate.FindChild(u"LayerTable");
  EXPECT_EQ(Attribute(*table, u"LayerCount"), "32");
  ASSERT_EQ(table->GetChildCount(), 2);
  EXPECT_EQ(Utf8(table->GetChild(0)->GetValue()), "4294967287");  // all but layer 3
  EXPECT_EQ(Utf8(viewstate.GetChildValue(u"Page")), "4");

  struct Row {
    const char* xml;
    int layers;
  };
  // The words present decide the size, 32 layers for each, whether LayerCount says 0 or
  // 2147483647. A negative count gives no layers, and neither does a view state without its
  // EyePoint and DeviceRect elements.
  const Row counts[] = {
      {"<Viewstate><EyePoint/><DeviceRect/><LayerTable LayerCount=\"0\"/></Viewstate>", 0},
      {"<Viewstate><EyePoint/><DeviceRect/><LayerTable LayerCount=\"0\"><b>1</b></LayerTable></Viewstate>", 32},
      {"<Viewstate><EyePoint/><DeviceRect/><LayerTable LayerCount=\"-1\"><b>1</b></LayerTable></Viewstate>", 0},
      {"<Viewstate><EyePoint/><DeviceRect/><LayerTable LayerCount=\"2147483647\"><b>1</b><b>2</b></LayerTable>"
       "</Viewstate>",
       64},
      {"<Viewstate><LayerTable LayerCount=\"0\"><b>1</b></LayerTable></Viewstate>", 0},
  };
  for (const Row& row : counts) {
    SCOPED_TRACE(row.xml);
    auto markup = CreateRedlineElement(kRedlineCheckview);
    markup->ReadXmlViewState(*Parse(row.xml));
    EXPECT_EQ(markup->GetLayerVisibilityTable()->GetLayerCount(), static_cast<size_t>(row.layers));
  }

  auto read = CreateRedlineElement(kRedlineChangemark);
  // Both fit flags are set here, and fitting to the width wins over fitting to the window.
  read->ReadXmlViewState(*Parse(
      "<Viewstate Extents=\"true\" ZoomWidth=\"true\"><Page>3</Page><ScaleFactor>2.5</ScaleFactor>"
      "<Rotation>0.5</Rotation></Viewstate>"));
  const ZODViewState& view = *read->GetViewStatePointer();
  EXPECT_TRUE(view.IsFitToWidth());
  EXPECT_FALSE(view.IsFitToWindow());
  EXPECT_FLOAT_EQ(view.GetZoom(), 2.5f);
  EXPECT_FLOAT_EQ(view.GetRotation(), 0.5f);
  EXPECT_EQ(read->GetViewPage(), 3);

  auto corners = CreateRedlineElement(kRedlineSignature);
  // The corners span 100 by 50 page units. At zoom 10 the height makes 50 x 10 = 500 device units,
  // and the centre's x is halfway between 0 and 100.
  corners->ReadXmlViewport(*Parse(
      "<Viewport type=\"width\"><page>2</page><lower_left><x>0</x><y>0</y></lower_left>"
      "<lower_right><x>100</x><y>0</y></lower_right><upper_right><x>100</x><y>50</y></upper_right>"
      "<upper_left><x>0</x><y>50</y></upper_left></Viewport>"));
  const ZODViewState& fitted = *corners->GetViewStatePointer();
  EXPECT_EQ(corners->GetViewPage(), 2);
  EXPECT_FLOAT_EQ(fitted.GetZoom(), 10.0f);
  EXPECT_EQ(fitted.GetDeviceRect().bottom, 500);
  EXPECT_FLOAT_EQ(fitted.GetCentre().x, 50.0f);
  EXPECT_TRUE(fitted.IsFitToWidth());
}

TEST(RedlineElementXmlTest, AWrittenElementIsWellFormedXml) {
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  MarkupWorld world;
  auto changemark = world.Make(kRedlineChangemark, 9);
  // The comment and the link hold characters that XML must escape, and the metadata holds a letter
  // outside ASCII, so escaping and encoding are tested together.
  changemark->SetComment(u"a < b & \"c\"");
  changemark->SetHyperlink(u"https://example.org/?a=1&b=2");
  changemark->GetMetadata().SetName(u"Metadata");
  changemark->GetMetadata().AddChild(u"Reviewer", u"Zo\u00EB");
  changemark->AddPoint(DLPoint(1, 2));
  CXMLTree document;
  document.SetName(u"Elements");
  changemark->XmlWrite(document);
  CXMLElement& written = *document.GetChild(0);
  changemark->WriteXmlPointList(written, true);
  changemark->WriteXmlMatrix(written);
  // WriteXmlViewState names the element it fills, so a new child without a name is enough.
  changemark->WriteXmlViewState(*written.NewChild(true));
  changemark->Unregister();

  DLString text;
  document.WriteStringUTF8(text);
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("markup.xml");
  // The stream is a temporary, destroyed at the end of this statement; that closes the file, so
  // xmllint sees all of it.
  std::ofstream(path, std::ios::binary) << Utf8(text);
  // Messages and exit status end up in one text, so a bare rc=0 also shows that xmllint had
  // nothing to say.
  const std::string verdict = testsupport::CommandOutput("xmllint --noout '" + path + "' 2>&1; echo rc=$?");
  EXPECT_EQ(verdict, "rc=0\n");

  // What was written reads back the same.
  CXMLTree reread;
  ASSERT_TRUE(reread.ReadString(text));
  auto copy = CreateRedlineElement(kRedlineChangemark);
  copy->XmlRead(*reread.GetChild(0));
  EXPECT_EQ(Utf8(copy->GetComment()), "a < b & \"c\"");
  EXPECT_EQ(Utf8(copy->GetMetadata().GetChildValue(u"Reviewer")), "Zoë");
}

}  // namespace
