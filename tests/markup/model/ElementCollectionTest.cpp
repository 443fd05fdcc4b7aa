// The element collection: markups by type from XML and legacy records, their ids, and the
// drawing passes.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "MarkupWorld.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/CTokenList.h"
#include "markup/model/RedlineLineElements.h"
#include "render/RecordingRenderer.h"

using namespace OXU;
using namespace markuptest;

namespace {

std::unique_ptr<CXMLTree> Parse(const char* text) {
  auto tree = std::make_unique<CXMLTree>();
  DLString wide;
  wide.AppendMultiByte(text, static_cast<int>(std::strlen(text)), DLString::EncUTF8);
  EXPECT_TRUE(tree->ReadString(wide));
  return tree;
}

TEST(RedlineElementCollectionTest, OldArrowLinesAreArrowLinesBefore24) {
  struct Row {
    int minor;
    const char* xml;
    int32_t type;
  };
  for (const Row& row : {Row{3, "<Line hasarrow1=\"true\"/>", kRedlineArrowLine},
                         Row{3, "<Line><HasArrow>true</HasArrow></Line>", kRedlineArrowLine},
                         Row{3, "<Line/>", kRedlineLine},
                         Row{4, "<Line hasarrow1=\"true\"/>", kRedlineLine},
                         Row{4, "<NoSuchMarkup/>", 0}}) {
    SCOPED_TRACE(row.xml);
    MarkupWorld world;
    world.document.SetVersion(2, row.minor, 0, true);
    const auto tree = Parse(row.xml);
    EXPECT_EQ(CRedlineElementCollection::ElementTypeFromXmlName(&world.page, tree.get(), nullptr), row.type);
  }
}

TEST(RedlineElementCollectionTest, ReadingKeepsStoredIdsAndStopsAtAnUnknownElement) {
  MarkupWorld world;
  const auto author = Parse(
      "<Author name=\"alice\"><Line id=\"40\" time=\"7\" creationtime=\"\"/><Bogus/><Line/></Author>");
  std::vector<GUID> guids;
  EXPECT_FALSE(world.alice.XmlReadElements(*author, &world.page, &guids, true, false));
  ASSERT_EQ(world.alice.GetElementCount(), 1);
  EXPECT_EQ(guids.size(), 1u);
  const CRedlineElement& first = *world.alice.GetElements()[0];
  EXPECT_EQ(first.GetSequenceId(), 40);
  EXPECT_EQ(first.GetCreationTime(), 7);  // an empty creation time takes the time
  EXPECT_EQ(world.alice.GetNextElementId(), 41);
  EXPECT_EQ(world.alice.CreateElement(kRedlineLine, nullptr, &world.page, nullptr, 0, 0, false)->GetSequenceId(), 41);
}

TEST(RedlineElementCollectionTest, AMarkupThatCannotBeReadIsReportedAndTheRestRead) {
  MarkupWorld world;
  GetWarningList().Clear();
  // The picture's record is missing from the file: the markups after it must not be lost.
  const auto author = Parse(
      "<Author name=\"alice\"><Line id=\"1\"/><Raster>0123456789ABCDEF0123456789ABCDEF</Raster>"
      "<Line id=\"3\"/></Author>");
  std::vector<GUID> guids;
  EXPECT_TRUE(world.alice.XmlReadElements(*author, &world.page, &guids, true, false));
  ASSERT_EQ(world.alice.GetElementCount(), 3);
  EXPECT_EQ(world.alice.GetElements()[2]->GetSequenceId(), 3);
  EXPECT_EQ(guids.size(), 3u);
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 14);
  EXPECT_EQ(Utf8(warnings[0].message), "review.xml");
}

TEST(RedlineElementCollectionTest, NarrowLegacyCloudsArePolylines) {
  struct Row {
    const char* right;
    int32_t type;
  };
  for (const Row& row : {Row{"1.03", kRedlinePolyline}, Row{"1.5", kRedlineCloud}}) {
    MarkupWorld world;
    std::istringstream in(std::string("< CLOUD < EXT 1 1 ") + row.right + " 2 > >");
    CTokenList record;
    record.ReadGroup(in);
    world.alice.ReadMrkElement(record, 0, &world.page, nullptr);
    ASSERT_EQ(world.alice.GetElementCount(), 1);
    EXPECT_EQ(world.alice.GetElements()[0]->GetTypeId(), row.type);
  }
  MarkupWorld world;
  std::istringstream in("< NOSUCH >");
  CTokenList unknown;
  unknown.ReadGroup(in);
  EXPECT_FALSE(world.alice.ReadMrkElement(unknown, 0, &world.page, nullptr));
}

// Refuses the markups it is told to, as a renderer that draws only some markups does.
class SelectiveRenderer : public RecordingRenderer {
 public:
  bool BeginMarkup(CRedlineElement* markup) override {
    const bool taken = RecordingRenderer::BeginMarkup(markup);
    return taken && markup != refused;
  }
  const CRedlineElement* refused = nullptr;
};

std::vector<std::string> Trace(const RecordingRenderer& renderer) {
  std::vector<std::string> names;
  for (const RecordedCall& call : renderer.GetCalls()) {
    if (call.name == "PushGroup") names.push_back("group " + std::to_string(static_cast<int>(call.value)));
    if (call.name == "PopGroup" || call.name == "BeginMarkup" || call.name == "EndMarkup") names.push_back(call.name);
  }
  return names;
}

TEST(RedlineElementCollectionTest, PassesDrawHideAreasApartAndSkipRefusedMarkups) {
  MarkupWorld world;
  ZODRedlinePage* page = world.document.GetPage(0);
  ZODRedlineAuthor* author = page->FindOrAddAuthor(u"alice");
  CRedlineElement* line = author->CreateElement(kRedlineLine, nullptr, page, nullptr, 0, 0, false);
  author->CreateElement(kRedlineBlockout, nullptr, page, nullptr, 0, 0, false);
  CRedlineElement* refused = author->CreateElement(kRedlineEllipse, nullptr, page, nullptr, 0, 0, false);
  line->AddPoint(DLPoint(1, 1));
  line->AddPoint(DLPoint(5, 5));

  SelectiveRenderer hide;
  world.document.RenderPageClosedShapes(hide, 0);
  EXPECT_EQ(Trace(hide), (std::vector<std::string>{"group 4", "BeginMarkup", "EndMarkup", "PopGroup"}));

  SelectiveRenderer open;
  open.refused = refused;
  open.EnableLineWeight(true);
  world.document.RenderPageOpenShapes(open, 0);
  EXPECT_EQ(Trace(open), (std::vector<std::string>{"group 4", "BeginMarkup", "PopGroup", "EndMarkup",  // the line
                                                   "group 4", "BeginMarkup", "PopGroup"}));            // refused
  EXPECT_TRUE(open.GetRenderState().lineWeightEnabled);

  SelectiveRenderer nothing;
  world.document.RenderPageOpenShapes(nothing, 5);  // a page the review document does not have
  EXPECT_TRUE(nothing.GetCalls().empty());
  EXPECT_EQ(world.document.GetPageCount(), 1);
}

// A markup with a label, as measurements have.
class LabelledLine : public CRedlineLineElement {
 public:
  bool HasTextContent() const override { return true; }
};

TEST(RedlineElementCollectionTest, LabelsDrawInAGroupOfKind5) {
  MarkupWorld world;
  ZODRedlinePage* page = world.document.GetPage(0);
  page->FindOrAddAuthor(u"alice")->Adopt(std::make_unique<LabelledLine>(), page);
  RecordingRenderer renderer;
  world.document.RenderPageOpenShapes(renderer, 0);
  EXPECT_EQ(Trace(renderer), (std::vector<std::string>{"group 4", "BeginMarkup", "PopGroup", "EndMarkup", "group 5",
                                                       "BeginMarkup", "PopGroup", "EndMarkup"}));
}

}  // namespace
