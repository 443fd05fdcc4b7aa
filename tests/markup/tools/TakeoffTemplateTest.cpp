// Takeoff templates: what a file gives, what is written (checked with xmllint), creation times,
// and files the reader refuses.
#include <gtest/gtest.h>

#include <fstream>

#include "../model/MarkupFakes.h"
#include "foundation/WarningList.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/tools/CTakeoffCategorySet.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using markuptest::Utf8;
using testsupport::CommandOutput;
using testsupport::ScratchFolder;

namespace {

const std::string kFixture = std::string(OXU_FIXTURES) + "/markup/tools/takeoff/categories.xml";

DLString Wide(const std::string& path) { return DLString(std::u16string(path.begin(), path.end()).c_str()); }

std::string XPath(const std::string& file, const std::string& expression) {
  std::string out = CommandOutput("xmllint --xpath '" + expression + "' " + file + " 2>&1");
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(TakeoffTemplateTest, WhatATemplateGives) {
  CTakeoffCategorySet set;
  ASSERT_TRUE(set.ReadFile(Wide(kFixture)));
  const auto& categories = set.GetCategories();
  ASSERT_EQ(categories.size(), 4u);
  const MeasureUnitSettings doors = categories[1]->GetUnitSettings();
  EXPECT_EQ(doors.values[0], 2);  // "Count" after "Length": a count, with the length's units
  EXPECT_EQ(doors.values[1], 0);
  EXPECT_EQ(doors.values[2], 0);
  EXPECT_EQ(doors.values[3], 3);
  EXPECT_FALSE(categories[1]->IsEditable());
  const MeasureUnitSettings nothing = categories[2]->GetUnitSettings();
  EXPECT_EQ(nothing.values[0], 2);
  EXPECT_EQ(nothing.values[1], 7);
  EXPECT_EQ(nothing.values[2], 3);
  EXPECT_TRUE(categories[0]->GetColor() == DLColor(200, 30, 10));
  EXPECT_EQ(categories[3]->GetUnitSettings().values[4], 1);
  EXPECT_EQ(set.GetCreated(), 1706783400);  // 2024-02-01 10:30 UTC
}

TEST(TakeoffTemplateTest, WrittenTemplatesPassTheCheckerAndKeepTheirCreation) {
  ScratchFolder folder;
  const std::string path = folder.Native("set.xml");
  CMeasureCategoryRecord slab(GUID{}, u"Slab", DLColor(1, 2, 3), MeasureUnitSettings::Of(1, 3, 2, 0, 2));
  CMeasureCategoryRecord rail(GUID{}, u"Rail", DLColor(4, 5, 6), MeasureUnitSettings::Of(0, 7, 1, 0, 2));
  CTakeoffCategorySet set;
  set.SetCategories({&slab, &rail});
  set.SetCreated(1000000000);
  ASSERT_TRUE(set.WriteFile(Wide(path), false));
  EXPECT_EQ(CommandOutput("xmllint --noout " + path + " 2>&1"), "");
  const std::string ns = "/*[local-name()=\"TakeoffCategorySet\"]/*/*";
  EXPECT_EQ(XPath(path, "string(" + ns + "[1]/*[local-name()=\"Area\"]/*/*[local-name()=\"Metric\"]/@units)"), "mm");
  EXPECT_EQ(XPath(path, "string(" + ns + "[1]/*[local-name()=\"Area\"]/*/*[local-name()=\"Metric\"]/@precision)"),
            "0.01");
  EXPECT_EQ(XPath(path, "count(" + ns + "[2]/*[local-name()=\"Length\"]/*/*[local-name()=\"English\"][@units=\"\"])"),
            "1");
  EXPECT_EQ(XPath(path, "string(/*/@created)"), "2001-09-09T01:46:40Z");

  ASSERT_TRUE(set.WriteFile(Wide(path), true));
  EXPECT_EQ(XPath(path, "string(/*/@created)"), XPath(path, "string(/*/@modified)"));
  CTakeoffCategorySet read;
  ASSERT_TRUE(read.ReadFile(Wide(path)));
  ASSERT_EQ(read.GetCategories().size(), 2u);
  EXPECT_EQ(Utf8(read.GetCategories()[0]->GetName()), "Slab");
  const MeasureUnitSettings units = read.GetCategories()[0]->GetUnitSettings();
  EXPECT_EQ(units.values[1], 3);
  EXPECT_EQ(units.values[4], 2);
}

TEST(TakeoffTemplateTest, RefusedFilesKeepWhatWasHeldAndNameTheFile) {
  ScratchFolder folder;
  CTakeoffCategorySet set;
  ASSERT_TRUE(set.ReadFile(Wide(kFixture)));
  {
    std::ofstream(folder.Native("damaged.xml")) << "<TakeoffCategorySet <TakeoffCategoryList></TakeoffCategorySet>";
    std::ofstream(folder.Native("other.xml")) << "<Something/>";
    std::ofstream many(folder.Native("many.xml"));
    many << "<TakeoffCategorySet><TakeoffCategoryList>";
    for (int i = 0; i < CTakeoffCategorySet::kMaxCategories + 5; ++i)
      many << "<TakeoffCategory><CategoryName>c</CategoryName></TakeoffCategory>";
    many << "<TakeoffCategory><CategoryName>" << std::string(2000, 'x') << "</CategoryName></TakeoffCategory>";
    many << "</TakeoffCategoryList></TakeoffCategorySet>";
  }
  GetWarningList().Clear();
  EXPECT_FALSE(set.ReadFile(Wide(folder.Native("damaged.xml"))));
  EXPECT_EQ(set.GetCategories().size(), 4u);
  EXPECT_TRUE(set.ReadFile(Wide(folder.Native("other.xml"))));
  EXPECT_TRUE(set.GetCategories().empty());
  EXPECT_TRUE(set.ReadFile(Wide(folder.Native("many.xml"))));
  EXPECT_EQ(set.GetCategories().size(), static_cast<size_t>(CTakeoffCategorySet::kMaxCategories));
  for (const char* name : {"damaged.xml", "other.xml", "many.xml"}) {
    bool named = false;
    for (const DLWarning& warning : GetWarningList().GetEntries())
      named = named || Utf8(warning.message).find(folder.Native(name)) != std::string::npos;
    EXPECT_TRUE(named) << name;
  }
  EXPECT_FALSE(set.WriteFile(Wide(folder.Native("missing/set.xml")), true));
}

}  // namespace
