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

// The text is taken as UTF-8 and widened before it is parsed. A parse failure is recorded without
// ending the test, and the tree is returned either way.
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
  // Below minor version 4 an arrow flag, as an attribute or as a child element, turns a Line into
  // an arrow line; from 4 on the same flag leaves it a plain line. An unknown name gives type 0.
  for (const Row& row : {Row{3, "<Line hasarrow1=\"true\"/>", kRedlineArrowLine},
                         Row{3, "<Line><HasArrow>true</HasArrow></Line>", kRedlineArrowLine},
                         Row{3, "<Line/>", kRedlineLine},
                         Row{4, "<Line hasarrow1=\"true\"/>", kRedlineLine},
                         Row{4, "<NoSuchMarkup/>", 0}}) {
    SCOPED_TRACE(row.xml);
    MarkupWorld world;
    // The version must be set before the lookup, since the same XML gives a different type under
    // minor versions 3 and 4.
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
  // Reading fails at the unknown element and goes no further, so the Line behind it is not read.
  // The Line before it stays in the list, and its GUID is the only one reported.
  EXPECT_FALSE(world.alice.XmlReadElements(*author, &world.page, &guids, true, false));
  ASSERT_EQ(world.alice.GetElementCount(), 1);
  EXPECT_EQ(guids.size(), 1u);
  const CRedlineElement& first = *world.alice.GetElements()[0];
  EXPECT_EQ(first.GetSequenceId(), 40);
  EXPECT_EQ(first.GetCreationTime(), 7);  // an empty creation time takes the time
  // The next id follows the highest one read: 40 gives 41, which the next markup created then
  // takes.
  EXPECT_EQ(world.alice.GetNextElementId(), 41);
  EXPECT_EQ(world.alice.CreateElement(kRedlineLine, nullptr, &world.page, nullptr, 0, 0, false)->GetSequenceId(), 41);
}

// A file's ids may reach the top of the range: later markups still get ids no markup holds, and
// never a negative one.
TEST(RedlineElementCollectionTest, IdsAtTheTopOfTheRangeDoNotWrapRound) {
  MarkupWorld world;
  const auto author = Parse("<Author name=\"alice\"><Line id=\"0\"/><Line id=\"2147483647\"/><Line id=\"2\"/></Author>");
  EXPECT_TRUE(world.alice.XmlReadElements(*author, &world.page, nullptr, true, false));
  // One past the highest id would overflow, so the next id stays at INT32_MAX, which is already
  // taken.
  EXPECT_EQ(world.alice.GetNextElementId(), INT32_MAX);
  std::vector<int32_t> made;
  for (int i = 0; i < 3; ++i)
    made.push_back(world.alice.CreateElement(kRedlineLine, nullptr, &world.page, nullptr, 0, 0, false)->GetSequenceId());
  // With the top reached, the lowest free ids are handed out: 0 and 2 are held, so the three new
  // markups get 1, 3 and 4.
  EXPECT_EQ(made, (std::vector<int32_t>{1, 3, 4}));
}

TEST(RedlineElementCollectionTest, AMarkupThatCannotBeReadIsReportedAndTheRestRead) {
  MarkupWorld world;
  // The warning list does not belong to this world, so entries left by earlier code are cleared
  // before the single one expected here is counted.
  GetWarningList().Clear();
  // The picture's record is missing from the file: the markups after it must not be lost.
  const auto author = Parse(
      "<Author name=\"alice\"><Line id=\"1\"/><Raster>0123456789ABCDEF0123456789ABCDEF</Raster>"
      "<Line id=\"3\"/></Author>");
  std::vector<GUID> guids;
  // Unlike an unknown element, a known markup whose data is missing does not stop the reading, and
  // the result is still true.
  EXPECT_TRUE(world.alice.XmlReadElements(*author, &world.page, &guids, true, false));
  // The picture keeps its place in the list even though its record was not found, so the last Line
  // is at index 2 and three GUIDs are reported.
  ASSERT_EQ(world.alice.GetElementCount(), 3);
  EXPECT_EQ(world.alice.GetElements()[2]->GetSequenceId(), 3);
  EXPECT_EQ(guids.size(), 3u);
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  // The count is asserted before the first entry is read, as an empty list would have no element
  // 0.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 14);
  EXPECT_EQ(Utf8(warnings[0].message), "review.xml");
}

TEST(RedlineElementCollectionTest, NarrowLegacyCloudsArePolylines) {
  struct Row {
    const char* right;
    int32_t type;
  };
  // The two extents differ only in their right side: from 1 to 1.03 is narrow enough to become a
  // polyline, from 1 to 1.5 stays a cloud.
  for (const Row& row : {Row{"1.03", kRedlinePolyline}, Row{"1.5", kRedlineCloud}}) {
    MarkupWorld world;
    std::istringstream in(std::string("< CLOUD < EXT 1 1 ") + row.right + " 2 > >");
    CTokenList record;
    // The record has to be read from the stream first; the collection works on the token list, not
    // on the text.
    record.ReadGroup(in);
    world.alice.ReadMrkElement(record, 0, &world.page, nullptr);
    ASSERT_EQ(world.alice.GetElementCount(), 1);
    EXPECT_EQ(world.alice.GetElements()[0]->GetTypeId(), row.type);
  }
  MarkupWorld world;
  std::istringstream in("< NOSUCH >");
  CTokenList unknown;
  unknown.ReadGroup(in);
  // An unknown record name is answered with false.
  EXPECT_FALSE(world.alice.ReadMrkElement(unknown, 0, &world.page, nullptr));
}

// Refuses the markups it is told to, as a renderer that draws only some markups does.
class SelectiveRenderer : public RecordingRenderer {
 public:
  // The base class runs first, so a refused markup is still recorded as begun; only the result
  // tells the caller not to draw it.
  bool BeginMarkup(CRedlineElement* markup) override {
    const bool taken = RecordingRenderer::BeginMarkup(markup);
    return taken && markup != refused;
  }
  const CRedlineElement* refused = nullptr;
};

// Only the group calls and the markup brackets are kept, so the expected traces do not depend on
// what a markup draws in between. A pushed group is listed with its kind.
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
  // Only the blockout is drawn in this pass; the line and the ellipse leave no trace.
  EXPECT_EQ(Trace(hide), (std::vector<std::string>{"group 4", "BeginMarkup", "EndMarkup", "PopGroup"}));

  SelectiveRenderer open;
  open.refused = refused;
  // The line weight is switched on beforehand to show that the pass leaves the setting on when it
  // is done.
  open.EnableLineWeight(true);
  world.document.RenderPageOpenShapes(open, 0);
  // A markup that was taken has its group popped first and is ended after that. A refused one
  // still has its group popped, so pushes and pops stay balanced, but gets no EndMarkup.
  EXPECT_EQ(Trace(open), (std::vector<std::string>{"group 4", "BeginMarkup", "PopGroup", "EndMarkup",  // the line
                                                   "group 4", "BeginMarkup", "PopGroup"}));            // refused
  EXPECT_TRUE(open.GetRenderState().lineWeightEnabled);

  SelectiveRenderer nothing;
  // Rendering must not create pages as GetPage does: a page index past the end draws nothing and
  // the count stays at 1.
  world.document.RenderPageOpenShapes(nothing, 5);  // a page the review document does not have
  EXPECT_TRUE(nothing.GetCalls().empty());
  EXPECT_EQ(world.document.GetPageCount(), 1);
}

// A markup with a label, as measurements have.
class LabelledLine : public CRedlineLineElement {
 public:
  // This alone makes the collection draw the markup a second time, for its label.
  bool HasTextContent() const override { return true; }
};

TEST(RedlineElementCollectionTest, LabelsDrawInAGroupOfKind5) {
  MarkupWorld world;
  ZODRedlinePage* page = world.document.GetPage(0);
  // The author takes over ownership of the markup, so the test keeps no pointer to free.
  page->FindOrAddAuthor(u"alice")->Adopt(std::make_unique<LabelledLine>(), page);
  RecordingRenderer renderer;
  world.document.RenderPageOpenShapes(renderer, 0);
  // The same markup is begun and ended twice, first in a group of kind 4 for its shape and then in
  // one of kind 5 for its label.
  EXPECT_EQ(Trace(renderer), (std::vector<std::string>{"group 4", "BeginMarkup", "PopGroup", "EndMarkup", "group 5",
                                                       "BeginMarkup", "PopGroup", "EndMarkup"}));
}

// The GUID index follows the list through every way a markup enters it, leaves it or changes
// its GUID; a GUID held twice finds the markup earlier in the list.
TEST(RedlineElementCollectionTest, FindsByGuidThroughEveryChangeOfTheList) {
  MarkupWorld world;
  ZODRedlineAuthor bob{u"bob"};
  const GUID a = GuidOf(1), b = GuidOf(2), c = GuidOf(3);
  CRedlineElement* first = world.alice.CreateElement(kRedlineLine, nullptr, &world.page, &a, 0, 0, true);
  CRedlineElement* second = world.alice.CreateElement(kRedlineLine, nullptr, &world.page, &b, 0, 0, true);
  EXPECT_EQ(world.alice.FindByGuid(a), first);
  EXPECT_EQ(world.alice.FindByGuid(b), second);

  // The lookups above come first, so this change of GUID must also reach whatever they left behind
  // for later searches.
  second->SetGuid(&c);
  EXPECT_EQ(world.alice.FindByGuid(b), nullptr);
  EXPECT_EQ(world.alice.FindByGuid(c), second);
  // Both markups now hold c. The first wins by its place in the list, although it took the GUID
  // later.
  first->SetGuid(&c);
  EXPECT_EQ(world.alice.FindByGuid(c), first);

  // Detaching hands the markup to the caller, and c falls to the other holder instead of becoming
  // unknown.
  std::unique_ptr<CRedlineElement> taken = world.alice.Detach(first);
  EXPECT_EQ(world.alice.FindByGuid(c), second);
  taken->SetGuid(&a);  // outside the list: nothing of it is found there
  EXPECT_EQ(world.alice.FindByGuid(a), nullptr);
  // The same object returns to the list, not a copy, so the pointer kept in first stays good.
  EXPECT_EQ(world.alice.Adopt(std::move(taken), &world.page), first);
  EXPECT_EQ(world.alice.FindByGuid(a), first);

  // The markups move over rather than being copied: alice finds neither any more, and bob finds
  // the same two objects.
  bob.AppendFrom(world.alice, 0, &world.page);
  EXPECT_EQ(world.alice.FindByGuid(a), nullptr);
  EXPECT_EQ(world.alice.FindByGuid(c), nullptr);
  EXPECT_EQ(bob.FindByGuid(a), first);
  EXPECT_EQ(bob.FindByGuid(c), second);

  // The markups picked by the condition leave the list, and ownership passes to the returned one.
  CRedlineElementCollection::ElementList released =
      bob.Release([first](const CRedlineElement& e) { return &e == first; });
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(bob.FindByGuid(a), nullptr);
  // A released markup that takes a GUID still in use inside the list must not affect the lookup
  // there.
  released[0]->SetGuid(&c);
  EXPECT_EQ(bob.FindByGuid(c), second);
  bob.DeleteAll();
  EXPECT_EQ(bob.FindByGuid(c), nullptr);
}

// A markup that registers under a GUID another one holds, on a page that renews GUIDs, is
// found under its new one.
TEST(RedlineElementCollectionTest, ARenewedGuidIsFoundUnderTheNewOne) {
  MarkupWorld world;
  // Both settings come before the markups are made, because the GUID is renewed while the second
  // one is being created.
  world.document.SetEditable(false);
  world.page.SetGuidRenewalCount(1);
  const GUID guid = GuidOf(7);
  CRedlineElement* first = world.alice.CreateElement(kRedlineLine, nullptr, &world.page, &guid, 0, 0, false);
  CRedlineElement* second = world.alice.CreateElement(kRedlineLine, nullptr, &world.page, &guid, 0, 0, false);
  // If the GUID had not been renewed, the lookup by the second markup's GUID would find the first,
  // so the test stops here in that case.
  ASSERT_NE(std::memcmp(&second->GetGuid(), &guid, sizeof guid), 0);
  EXPECT_EQ(world.alice.FindByGuid(guid), first);
  EXPECT_EQ(world.alice.FindByGuid(second->GetGuid()), second);
}

}  // namespace
