// The measure categories of a markup document: their XML form, equivalence, totals, deletion
// with undo, and the categories of files read, merged and refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "MarkupFakes.h"
#include "foundation/Guid.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"

using namespace OXU;
using namespace markuptest;

namespace {

// The integers go to MeasureUnitSettings::Of in the same order: kind, unit, system, fraction
// index, decimals. They are plain ints, so swapped arguments still compile. The colour is the same
// for each category made here, so a test that needs distinct colours sets them afterwards.
MeasureCategoryValues Values(const char16_t* name, int kind, int unit, int system, int fraction, int decimals) {
  MeasureCategoryValues values;
  values.name = name;
  values.color = DLColor(200, 0, 0);
  values.units = MeasureUnitSettings::Of(kind, unit, system, fraction, decimals);
  return values;
}

// The categories read from one "MeasureCategories" element.
std::vector<CMeasureCategoryRecord*> ReadCategories(CMeasureCategoryList& list, const std::string& children) {
  // The children are wrapped in a root element because ReadXml takes the whole tree. The result is
  // every live category in the list and not just those of this call, so a list used for several
  // reads accumulates.
  CXMLTree tree;
  EXPECT_TRUE(tree.ReadString(DLString(("<MeasureCategories>" + children + "</MeasureCategories>").c_str())));
  list.ReadXml(tree, true, u"takeoff.xml");
  return list.CollectLive();
}

// Name and colour are fixed and valid, so a refusal can only come from the attributes the caller
// passes in.
std::string CategoryXml(const std::string& attributes) {
  return "<MeasureCategory name=\"Walls\" color=\"1|2|3\" " + attributes + "/>";
}

// A GUID in the accepted form, 32 bare hex digits. The same value with hyphens is among the
// refused inputs below.
const std::string kGuidA = "guid=\"0000000000000000000000000000000A\"";

// One list serves all the reads, so each of the four bad elements must leave it empty: an unknown
// type, a hyphenated GUID, an unknown unit and a missing name. Had one been kept, the size of 1
// expected after the good element would fail as well.
TEST(MeasureCategoryTest, WhatAMeasureCategoryElementGives) {
  CMeasureCategoryList list(nullptr);
  EXPECT_TRUE(ReadCategories(list, CategoryXml("type=\"volume\" " + kGuidA)).empty());
  EXPECT_TRUE(ReadCategories(list, CategoryXml("guid=\"00000000-0000-0000-0000-00000000000A\"")).empty());
  EXPECT_TRUE(ReadCategories(list, CategoryXml("unit=\"parsecs\" " + kGuidA)).empty());
  EXPECT_TRUE(ReadCategories(list, "<MeasureCategory " + kGuidA + "/>").empty());

  // The type is matched without regard to case, and "none" is a known unit where "parsecs" is not.
  // An unknown system, unlike an unknown type or unit, does not refuse the element.
  const auto read = ReadCategories(list, CategoryXml("type=\"AREA\" system=\"imperial\" unit=\"none\" " + kGuidA));
  ASSERT_EQ(read.size(), 1u);
  const MeasureUnitSettings units = read[0]->GetUnitSettings();
  EXPECT_EQ(units.values[0], 1);
  EXPECT_EQ(units.values[2], 3);  // an unknown system is unitless
  EXPECT_EQ(units.values[3], 1);  // no precision: both stay 1
  EXPECT_EQ(units.values[4], 1);
  EXPECT_TRUE(read[0]->GetColor() == DLColor(1, 2, 3));
  EXPECT_TRUE(read[0]->IsEditable());
}

// The fraction setting is an exponent of two: 3 gives 1/8 and 4 gives 1/16. System 0 is the one
// written as "englishArch", and for it the precision attribute holds the fraction, so the decimals
// value of 2 does not appear there.
TEST(MeasureCategoryTest, ArchitecturalFractionsAreWrittenAsFractionsAndReadBack) {
  for (const auto& [fraction, text] : {std::pair{3, "1/8"}, std::pair{4, "1/16"}}) {
    CMeasureCategoryList written(nullptr);
    written.CreateCategory(Values(u"Trim", 0, 1, 0, fraction, 2));
    CXMLTree tree;
    written.WriteXml(tree);
    ASSERT_EQ(tree.GetChildCount(), 1);
    EXPECT_EQ(Utf8(tree.GetChild(0)->GetAttributeValue(u"precision")), text);
    EXPECT_EQ(Utf8(tree.GetChild(0)->GetAttributeValue(u"system")), "englishArch");
    CMeasureCategoryList read(nullptr);
    read.ReadXml(tree, false, u"x.xml");
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.CollectLive()[0]->GetUnitSettings().values[3], fraction);
    // The GUID must survive the round trip, since markups refer to their category by GUID.
    EXPECT_TRUE(System::SameGuid(read.CollectLive()[0]->GetGuid(), written.CollectLive()[0]->GetGuid()));
  }
}

// CreateCategory returns the GUID of an equivalent live category instead of adding another. Of the
// six calls two find a match, which leaves four categories.
TEST(MeasureCategoryTest, CreatingAnEquivalentCategoryGivesTheLiveOne) {
  CMeasureCategoryList list(nullptr);
  const GUID walls = list.CreateCategory(Values(u"Walls", 0, 1, 1, 0, 2));
  // Names are compared without regard to case.
  EXPECT_TRUE(System::SameGuid(list.CreateCategory(Values(u"WALLS", 0, 1, 1, 0, 2)), walls));
  const GUID trim = list.CreateCategory(Values(u"Trim", 0, 1, 0, 1, 2));
  // Fractions 1 and 3 still count as equivalent under system 0, so the fraction is no part of the
  // comparison here.
  EXPECT_TRUE(System::SameGuid(list.CreateCategory(Values(u"Trim", 0, 1, 0, 3, 2)), trim));
  const GUID metric = list.CreateCategory(Values(u"Slab", 1, 2, 2, 0, 1));
  // Under system 2 the decimals do count: 1 against 2 makes a second category, although name, kind
  // and unit agree.
  EXPECT_FALSE(System::SameGuid(list.CreateCategory(Values(u"Slab", 1, 2, 2, 0, 2)), metric));
  EXPECT_EQ(list.GetCount(), 4);
}

// An active document with one page, an author and one area category called "Rooms". Markups and
// category refer to each other through the document, so all of them share its lifetime.
struct CategoryWorld {
  CategoryWorld() {
    document.SetAuthorName(u"alice");
    document.MarkActive();
    document.SetPageCount(1);
    guid = document.GetOwnMeasureCategories().Create(Values(u"Rooms", 1, 0, 1, 0, 2));
  }
  CRedlineElement* Rectangle(float side, bool inverted) {
    CRedlineElement* markup = document.CreateElement(0, kRedlineMeasureRectangle);
    // The corners run round the square in order. A crossed order would change the enclosed area,
    // on which the totals depend.
    for (const DLPoint& p : {DLPoint(0, 0), DLPoint(side, 0), DLPoint(side, side), DLPoint(0, side)}) markup->AddPoint(p);
    // The GUID must be set before BindMeasureCategory, which looks the category up by it and links
    // the two.
    markup->SetMeasureCategoryGuid(RedlineXml::GuidText(guid));
    markup->SetInvertMeasurements(inverted);
    markup->SetMeasureScale(2.0);
    markup->BindMeasureCategory(&document);
    return markup;
  }
  // Dereferences what Find returns, so it may be called only while the list still holds a category
  // with this GUID. A deleted category is still found, as the undo test relies on.
  CMeasureCategoryRecord& Category() { return *document.GetOwnMeasureCategories().Find(guid); }

  ZODRedlineDocument document;
  GUID guid{};
};

TEST(MeasureCategoryTest, TotalsCountInvertedAreasAgainst) {
  CategoryWorld world;
  world.Rectangle(10, false);
  world.Rectangle(5, true);
  // The scale of 2 applies to both directions, so areas grow fourfold: 10 x 10 x 4 = 400, less 5 x
  // 5 x 4 = 100, gives 300. The inverted markup lowers the total but still counts as an element.
  EXPECT_DOUBLE_EQ(world.Category().GetTotalArea(), 300.0);
  EXPECT_EQ(world.Category().CountLiveElements(), 2);
}

TEST(MeasureCategoryTest, UndoingADeletionRestoresExactlyTheMarkupsItTook) {
  CategoryWorld world;
  CRedlineElement* earlier = world.Rectangle(1, false);
  CRedlineElement* kept = world.Rectangle(2, false);
  earlier->Delete();  // deleted by the user before the category went
  CMeasureCategoryList& list = world.document.GetOwnMeasureCategories();
  // Deleting the category takes its live markups along as one undo step. Only those it deleted
  // itself may come back, so "earlier", already gone, has to stay deleted after the undo.
  EXPECT_TRUE(list.Delete(world.guid));
  EXPECT_TRUE(kept->IsDeleted());
  EXPECT_TRUE(list.CollectLive().empty());
  world.document.Undo();
  EXPECT_FALSE(world.Category().IsDeleted());
  EXPECT_FALSE(kept->IsDeleted());
  EXPECT_TRUE(earlier->IsDeleted());
  world.document.Redo();
  EXPECT_TRUE(kept->IsDeleted());
}

// Starts with "Rooms" and adds two categories named "ROOMS" that differ in colour. MakeNamesUnique
// treats names that differ only in case as the same and appends _1 and _2.
TEST(MeasureCategoryTest, SameNamesBecomeUniqueAndDuplicatesMerge) {
  CategoryWorld world;
  CMeasureCategoryList& list = world.document.GetOwnMeasureCategories();
  for (uint8_t red : {10, 20}) {
    MeasureCategoryValues values = Values(u"ROOMS", 1, 0, 1, 0, 2);
    values.color = DLColor(red, 0, 0);
    list.Create(values);
  }
  list.MakeNamesUnique();
  // A multiset keeps repeated names, so a failure to make them unique shows in the counts below.
  std::multiset<std::string> names;
  for (const CMeasureCategoryRecord* category : list.CollectLive()) names.insert(Utf8(category->GetName()));
  EXPECT_EQ(names.size(), 3u);
  // Which of the three keeps the plain name is left open. The sum over both spellings accepts
  // either, but demands exactly one.
  EXPECT_EQ(names.count("Rooms") + names.count("ROOMS"), 1u);
  EXPECT_EQ(names.count("Rooms_1") + names.count("ROOMS_1"), 1u);
  EXPECT_EQ(names.count("Rooms_2") + names.count("ROOMS_2"), 1u);

  // Made equivalent to the first, every other category hands its markups over and goes.
  CRedlineElement* markup = world.Rectangle(3, false);
  for (CMeasureCategoryRecord* category : list.CollectLive()) category->SetValues(world.Category().GetValues());
  list.MergeDuplicates();
  ASSERT_EQ(list.GetCount(), 1);
  // The survivor is taken from the list and not through world.Category(), because the test does
  // not fix which of the equivalent categories remains.
  const CMeasureCategoryRecord* survivor = list.CollectLive()[0];
  EXPECT_EQ(markup->GetMeasureCategory(), survivor);
  // The markup holds both a pointer to its category and the GUID as text. A merge has to move
  // both, or a later bind by GUID would look for a category that is gone.
  EXPECT_EQ(Utf8(markup->GetMeasureCategoryGuid()), Utf8(RedlineXml::GuidText(survivor->GetGuid())));
  EXPECT_EQ(survivor->CountLiveElements(), 1);
}

}  // namespace

namespace {

const std::string kFixture = std::string(OXU_FIXTURES) + "/markup/model/measure-categories.xml";

// Widens the path char by char without decoding, so the fixture path has to be plain ASCII.
DLString WidePath(const std::string& path) { return DLString(std::u16string(path.begin(), path.end()).c_str()); }

TEST(MeasureCategoryFileTest, MarkupsOfAFileFindTheirCategories) {
  ZODRedlineDocument document;
  ASSERT_TRUE(document.OpenXmlFile(WidePath(kFixture), false));
  CMeasureCategoryList& list = document.GetOwnMeasureCategories();
  ASSERT_EQ(list.GetCount(), 3);
  // Adds 1 for each markup with a category, since the comparison converts to 0 or 1.
  int bound = 0;
  for (const auto& author : document.GetPage(0)->GetAuthors())
    for (const auto& element : author->GetElements()) bound += element->GetMeasureCategory() != nullptr;
  EXPECT_EQ(bound, 3);
  for (const CMeasureCategoryRecord* category : list.CollectLive()) {
    if (category->GetName().EqualsNoCase(u"Walls")) {
      EXPECT_DOUBLE_EQ(category->GetTotalLength(), 120.0);
      // Lengths are held in inches, so 120 is shown as 10.00 feet.
      EXPECT_EQ(Utf8(category->FormatMeasureValue(category->GetTotalLength())), "10.00 ft");
    }
  }
}

// Offers 100,001 categories, of which 10,000 are kept. All but the first of those share name and
// colour, so reading does not fold equivalent categories together. The polyline behind them must
// still load.
TEST(MeasureCategoryFileTest, CategoriesBeyondTheBudgetAreRefusedAndTheMarkupsStillLoad) {
  std::string categories;
  for (int i = 0; i < 100000; ++i) {
    // Room for 32 hex digits and the terminator. Numbering from i + 1 keeps the first GUID from
    // being all zeros.
    char guid[33];
    std::snprintf(guid, sizeof guid, "%032X", i + 1);
    // The first colour tests parsing and clamping: 300 becomes 255, -5 becomes 0, and hexadecimal
    // 0x1FF, which is 511, becomes 255. Being first, it falls within the budget.
    categories += "<MeasureCategory name=\"c\" color=\"" + std::string(i == 0 ? "300|-5|0x1FF" : "1|2|3") +
                  "\" guid=\"" + guid + "\"/>";
  }
  // One character over the longest name allowed.
  categories += "<MeasureCategory name=\"" + std::string(CMeasureCategoryList::kMaxNameLength + 1, 'n') +
                "\" guid=\"FFFFFFFF000000000000000000000001\"/>";
  const std::string text =
      "<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" revision=\"0\"><MeasureCategories>" + categories +
      "</MeasureCategories><PageList><Page index=\"0\"><AuthorList><Author name=\"alice\"><Polyline "
      "guid=\"000000000000000000000000000000A1\"><PointList pointcount=\"2\"><Point><x>1</x><y>2</y></Point>"
      "<Point><x>3</x><y>4</y></Point></PointList></Polyline></Author></AuthorList></Page></PageList>"
      "</OXUMarkupDocument>";
  // The warning list is shared by the whole process, so entries left by other tests would spoil
  // the count below.
  GetWarningList().Clear();
  CXMLTree tree;
  ASSERT_TRUE(tree.ReadString(DLString(text.c_str())));
  ZODRedlineDocument document;
  EXPECT_TRUE(document.ReadXml(tree, u"huge.xml", false, false, nullptr));
  EXPECT_EQ(document.GetOwnMeasureCategories().GetCount(), 10000);
  EXPECT_EQ(document.CountMatchingElements(0, false, false), 1);
  const std::vector<CMeasureCategoryRecord*> read = document.GetOwnMeasureCategories().CollectLive();
  EXPECT_EQ(std::count_if(read.begin(), read.end(),
                          [](const CMeasureCategoryRecord* c) { return c->GetColor() == DLColor(255, 0, 255); }),
            1);
  std::vector<std::string> messages;
  for (const DLWarning& warning : GetWarningList().TakeEntries()) messages.push_back(Utf8(warning.message));
  // More than 90,000 refusals give just two warnings, so they are not reported one by one.
  ASSERT_EQ(messages.size(), 2u);
  for (const std::string& message : messages) EXPECT_NE(message.find("huge.xml"), std::string::npos) << message;
}

// The categories move to the target: it ends up with three and the source with none.
TEST(MeasureCategoryFileTest, MergingADocumentAddsItsCategoriesOnce) {
  ZODRedlineDocument target, other;
  target.SetAuthorName(u"alice");
  target.MarkActive();
  ASSERT_TRUE(other.OpenXmlFile(WidePath(kFixture), false));
  ASSERT_TRUE(target.MergeDocument(&other, true));
  EXPECT_EQ(target.GetOwnMeasureCategories().GetCount(), 3);
  EXPECT_EQ(other.GetOwnMeasureCategories().GetCount(), 0);
  // The markups came along, bound to the categories that now carry new GUIDs.
  int bound = 0;
  for (const auto& author : target.GetPage(0)->GetAuthors())
    for (const auto& element : author->GetElements()) {
      const auto* category = static_cast<const CMeasureCategoryRecord*>(element->GetMeasureCategory());
      // Unbound markups are skipped, and the count after the loop ensures that the checks ran for
      // three markups.
      if (category == nullptr) continue;
      ++bound;
      // Guards against a markup still pointing at a category that its former document held.
      EXPECT_TRUE(target.GetOwnMeasureCategories().Contains(category));
      EXPECT_EQ(Utf8(element->GetMeasureCategoryGuid()), Utf8(RedlineXml::GuidText(category->GetGuid())));
    }
  EXPECT_EQ(bound, 3);
  for (const CMeasureCategoryRecord* category : target.GetOwnMeasureCategories().CollectLive()) {
    EXPECT_TRUE(category->IsEditable());
    EXPECT_NE(Utf8(RedlineXml::GuidText(category->GetGuid())).substr(0, 7), "0000000");
  }
}

TEST(MeasureCategoryFileTest, ANewFileGivesCategoriesNewGuidsThatTheirMarkupsFollow) {
  ZODRedlineDocument document;
  ASSERT_TRUE(document.OpenXmlFile(WidePath(kFixture), false));
  // The GUIDs have to be collected before the reset, which replaces them.
  const std::vector<GUID> before = document.GetOwnMeasureCategories().CollectGuids();
  document.ResetForNewFile();
  CMeasureCategoryList& list = document.GetOwnMeasureCategories();
  ASSERT_EQ(list.GetCount(), 3);
  for (const GUID& old : before) EXPECT_EQ(list.Find(old), nullptr);
  for (const auto& author : document.GetPage(0)->GetAuthors())
    for (const auto& element : author->GetElements()) {
      const auto* category = static_cast<const CMeasureCategoryRecord*>(element->GetMeasureCategory());
      ASSERT_NE(category, nullptr);
      // Looking the category up by its own new GUID must give the same object, so the list's
      // lookup has to follow the change as well as the markups.
      EXPECT_EQ(list.Find(category->GetGuid()), category);
      EXPECT_EQ(Utf8(element->GetMeasureCategoryGuid()), Utf8(RedlineXml::GuidText(category->GetGuid())));
    }
}

}  // namespace
