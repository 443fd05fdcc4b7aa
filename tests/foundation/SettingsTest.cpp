/*
 * Checks a settings store addressed by section and key numbers, whose keys hold a text and, for
 * typed keys, a value beside it. The tests change keys through the typed or the text calls, save
 * through an XML tree and compare the printed result. Load and Saved carry the store to and from
 * that tree. Much of what is checked concerns which of the two forms wins when they differ.
 */
#include <gtest/gtest.h>

#include "XMLTestText.h"
#include "foundation/Settings.h"
#include "foundation/XMLTree.h"

using OXU::CSettings;
using OXU::CXMLElement;
using OXU::CXMLTree;
using OXU::DLString;

namespace {

// The store's XML form as the writer prints it (inside a "QIV" element).
std::string Saved(const CSettings& settings) {
  CXMLTree tree;
  tree.SetName(u"QIV");
  settings.WriteXml(tree);
  DLString out;
  tree.WriteString(out);
  // The first printed line is dropped. Without any line feed, find gives npos, adding 1 wraps to
  // 0, and the whole text is kept.
  return Utf8(out).substr(Utf8(out).find('\n') + 1);
}

void Load(CSettings& settings, const std::string& xml) {
  CXMLTree tree;
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_TRUE(tree.ReadString(Wide(xml)));
  settings.ReadXml(tree);
}

TEST(SettingsTest, KeysAreCreatedWithTheirDefaultsOnFirstUse) {
  CSettings settings;
  EXPECT_EQ(settings.GetInt(8, 87), 1073741824);
  EXPECT_EQ(Utf8(settings.GetString(8, 87)), "1073741824");
  EXPECT_TRUE(settings.GetBool(1, 1));
  EXPECT_FLOAT_EQ(settings.GetReal(3, 6), 0.005906f);
  EXPECT_EQ(Utf8(settings.GetString(2, 33)), "255 0 0");
  EXPECT_EQ(Utf8(settings.GetString(2, 26)), "error");  // no such key
  EXPECT_FALSE(settings.HasBlockoutOpacity());
  // The value is not used: reading the key creates it, and that is what turns the answer below to
  // true.
  settings.GetReal(1, 86);
  EXPECT_TRUE(settings.HasBlockoutOpacity());
}

TEST(SettingsTest, TypedValuesReachTheTextWhenSaved) {
  CSettings settings;
  settings.GetInt(2, 83);
  settings.SetInt(2, 83, 75);
  // SetInt changes the typed value alone, so the text is still the default "50". Saving carries 75
  // into the text, which is why the same call gives "75" after Saved.
  EXPECT_EQ(Utf8(settings.GetString(2, 83)), "50");
  EXPECT_EQ(settings.GetInt(2, 83), 75);
  EXPECT_EQ(Saved(settings),
            "<QIV>\n"
            "   <RedlineOptions>\n"
            "      <DefaultChangemarkSize keytype=\"int\">75</DefaultChangemarkSize>\n"
            "   </RedlineOptions>\n"
            "</QIV>");
  EXPECT_EQ(Utf8(settings.GetString(2, 83)), "75");
}

TEST(SettingsTest, TextsChangeOnlyBeyondLetterCase) {
  CSettings settings;
  // "ARIAL" differs from the default "Arial" in letter case only, so the old spelling stays.
  settings.SetString(2, 40, u"ARIAL");
  EXPECT_EQ(Utf8(settings.GetString(2, 40)), "Arial");
  settings.SetString(2, 40, u"Courier New");
  EXPECT_EQ(Utf8(settings.GetString(2, 40)), "Courier New");
}

// A typed key whose value was never taken from its text, or whose text was replaced, saves
// that text rather than a stale value.
TEST(SettingsTest, SavingNeverLosesTextOfTypedKeys) {
  CSettings settings;
  settings.GetSection(1)->GetKey(54, OXU::KeyTypeInt);
  settings.GetInt(1, 3);
  // GetInt has already taken a number from the old text. Replacing the text must make that number
  // stale, or saving would write it instead of 250.
  settings.GetSection(1)->GetKey(3, OXU::KeyTypeInt)->SetString(u"250");
  const std::string xml = Saved(settings);
  EXPECT_NE(xml.find("<QuickRedrawQuitTime keytype=\"int\">250<"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<ThumbnailSize keytype=\"int\">100<"), std::string::npos) << xml;
}

TEST(SettingsTest, ReadsWhatItWritesAndKeepsUnknownNames) {
  CSettings settings;
  Load(settings,
       "<QIV>"
       "<displayoptions>"
       "<allowquickredraw keytype=\"BOOL\">false</allowquickredraw>"
       "<PanelWidth keytype=\"bool\">true</PanelWidth>"
       "<Mystery1>a</Mystery1><Mystery2 keytype=\"int\">7</Mystery2>"
       "<MagniferZoomLevel keytype=\"real\">3.5</MagniferZoomLevel>"
       "</displayoptions>"
       "<Vendor1><VendorKey>  spaced </VendorKey></Vendor1>"
       "<Vendor2><RedlineFontname>Times</RedlineFontname></Vendor2>"
       "</QIV>");
  EXPECT_FALSE(settings.GetBool(1, 1));
  // "true" is no value for an int key, and the type given in the file does not change the key's
  // own: PanelWidth stays an int with 216.
  EXPECT_EQ(settings.GetInt(1, 96), 216);
  EXPECT_FLOAT_EQ(settings.GetReal(1, 28), 3.5f);
  // Known names match in any letter case and are printed in the store's spelling. Both vendor
  // sections fall into one, which carries the last name, and the text of VendorKey loses its outer
  // blanks.
  EXPECT_EQ(Saved(settings),
            "<QIV>\n"
            "   <Vendor2>\n"
            "      <VendorKey keytype=\"string\">spaced</VendorKey>\n"
            "      <RedlineFontname keytype=\"string\">Times</RedlineFontname>\n"
            "   </Vendor2>\n"
            "   <DisplayOptions>\n"
            // Unknown names share key 0: the last wins, in the class of the first.
            "      <Mystery2 keytype=\"string\">7</Mystery2>\n"
            "      <AllowQuickRedraw keytype=\"bool\">false</AllowQuickRedraw>\n"
            "      <MagniferZoomLevel keytype=\"real\">3.5</MagniferZoomLevel>\n"
            "      <PanelWidth keytype=\"int\">216</PanelWidth>\n"
            "   </DisplayOptions>\n"
            "</QIV>");

  CSettings again;
  Load(again, Saved(settings));
  EXPECT_EQ(Saved(again), Saved(settings));
}

TEST(SettingsTest, KeysThatMustNotBeSavedStayOut) {
  CSettings settings;
  settings.SetReal(1, 86, 0.25f);
  settings.GetSection(1)->GetKey(86, OXU::KeyTypeReal)->SetPersist(false);
  // Leaving out the only key does not leave out its section, which is written as an empty element.
  EXPECT_EQ(Saved(settings), "<QIV>\n   <DisplayOptions/>\n</QIV>");
}

}  // namespace
