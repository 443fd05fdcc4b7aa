// The settings a new takeoff category starts from, as the settings file keeps them.
#include <gtest/gtest.h>

#include "control/services/MeasureCategorySettings.h"
#include "foundation/XMLTree.h"
#include "support/AsciiText.h"

using namespace OXU;
using testsupport::Ascii;

namespace {

// Checks that category settings read from XML are brought into range and that a reset writes out a
// full set of defaults. Read wraps the given child elements in a TakeoffCategory root, parses them
// and returns the filled settings, so a case names just the elements it is about. Text that does
// not parse is reported as a failure without stopping the case.
CMeasureCategorySettings Read(const char16_t* children) {
  CXMLTree tree;
  DLString text(u"<TakeoffCategory>");
  text += children;
  text += u"</TakeoffCategory>";
  EXPECT_TRUE(tree.ReadString(text));
  CMeasureCategorySettings settings;
  settings.ReadXml(tree);
  return settings;
}

TEST(TakeoffCategorySettingsTest, ValuesAreMadeToFitAsTheyAreRead) {
  const CMeasureCategorySettings hex = Read(u"<Color>0x10 32 255</Color>");
  EXPECT_TRUE(hex.GetColor() == DLColor(16, 32, 255));
  // A colour takes exactly three numbers; with two or four the whole value becomes 255 0 0 and no
  // part of the text is kept.
  EXPECT_TRUE(Read(u"<Color>1 2</Color>").GetColor() == DLColor(255, 0, 0));
  EXPECT_TRUE(Read(u"<Color>1 2 3 4</Color>").GetColor() == DLColor(255, 0, 0));

  struct Row {
    const char16_t* children;
    int32_t system, units;
  };
  // Units are judged by the system that results: 3 becomes 0 under system 1, but 4 becomes 7 under
  // system 3.
  const Row rows[] = {
      {u"<System>9</System><Units>0</Units>", 2, 2},
      {u"<System>1</System><Units>3</Units>", 1, 0},
      {u"<System>1</System><Units>8</Units>", 1, 8},
      {u"<System>3</System><Units>4</Units>", 3, 7},
      {u"<System>2</System><Units>6</Units>", 2, 6},
  };
  for (const Row& row : rows) {
    const CMeasureCategorySettings settings = Read(row.children);
    EXPECT_EQ(settings.GetSystem(), row.system) << Ascii(row.children);
    EXPECT_EQ(settings.GetUnits(), row.units) << Ascii(row.children);
  }
  const CMeasureCategorySettings odd = Read(u"<Type>5</Type><Precision>6</Precision><ArchPrecision>-1</ArchPrecision>");
  EXPECT_EQ(odd.GetType(), 0);
  EXPECT_EQ(odd.GetDecimalPrecision(), 1);
  EXPECT_EQ(odd.GetFractionPrecision(), 1);
  EXPECT_EQ(Read(u"<Type>2</Type>").GetType(), 2);
}

TEST(TakeoffCategorySettingsTest, AfterResetTheElementHoldsTheDefaults) {
  // The start values differ from the defaults, so a reset that missed one would show in the
  // written element.
  CMeasureCategorySettings settings = Read(u"<Color>1 2 3</Color><Type>1</Type><System>0</System>");
  settings.SetDefaults();
  CXMLTree tree;
  tree.SetName(u"TakeoffCategory");
  settings.WriteXml(tree);
  std::vector<std::string> texts;
  for (int i = 0; i < tree.GetChildCount(); ++i)
    texts.push_back(Ascii(tree.GetChild(i)->GetName()) + "=" + Ascii(tree.GetChild(i)->GetValue()));
  EXPECT_EQ(texts, (std::vector<std::string>{"Color=255 0 0", "Type=0", "System=2", "Units=2", "Precision=1",
                                             "ArchPrecision=1"}));
}

}  // namespace
