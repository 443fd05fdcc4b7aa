// The measurement options: the host's option texts and what they fix, the scale lists, and
// both stores (the settings element and "Measure.ini", read back by Python's configparser).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "support/AsciiText.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "ui/tasks/MeasurementOptions.h"

using namespace OXU;
using testsupport::Ascii;
using testsupport::CommandOutput;
using testsupport::ScratchFolder;

namespace {

TEST(MeasurementOptionsTest, TheHostsUnitTextIsTakenOnlyAsAValidCombination) {
  MeasurementOptions options;
  EXPECT_EQ(Ascii(options.GetOptionString(MeasurementOptions::kDefaultScale)), "Full Size (1:1)|1");
  // The fields are the system, the display unit, the number of decimals and one more setting, in
  // this order.
  EXPECT_EQ(Ascii(options.GetOptionString(MeasurementOptions::kUnits)), "1<|>0<|>2<|>0");
  // In turn: metric with inches, a unit 7 in system 0, only three fields, 6 decimals, and system 4
  // with unit 7. Each text is refused as a whole, so none of its valid fields may be taken, and
  // the units do not count as fixed by the host.
  for (const char16_t* refused : {u"2<|>0<|>2<|>0", u"0<|>7<|>2<|>0", u"2<|>3<|>2", u"2<|>3<|>6<|>0", u"4<|>7<|>0<|>0"}) {
    options.SetOptionString(MeasurementOptions::kUnits, refused);
    EXPECT_EQ(Ascii(options.GetOptionString(MeasurementOptions::kUnits)), "1<|>0<|>2<|>0");
    EXPECT_FALSE(options.AreUnitsFixedByHost());
  }
  options.SetOptionString(MeasurementOptions::kUnits, u"2<|>3<|>2<|>0");
  EXPECT_EQ(options.GetSystem(), 2);
  EXPECT_EQ(options.GetDisplayUnits(), 3);
  EXPECT_TRUE(options.AreUnitsFixedByHost());
  // An option number that is not known gives an empty text.
  EXPECT_TRUE(options.GetOptionString(7).GetLength() == 0);
}

TEST(MeasurementOptionsTest, AScaleTheHostFixesOutlastsStoredOptions) {
  ScratchFolder folder;
  const DLString ini(folder.Wide("Measure.ini").c_str());
  {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before ReadIni opens it.
    std::ofstream(folder.Native("Measure.ini")) << "[Measurement]\nScale=1:100|100\nSystem=2\n";
  }
  CXMLTree stored;
  stored.ReadString(u"<MeasurementOptions><Scale><Name>1:20</Name><Scale>20</Scale></Scale></MeasurementOptions>");

  MeasurementOptions options;
  // A scale text needs a bar between name and factor. Without one it is ignored and fixes nothing,
  // so the stored options could still set the scale.
  options.SetOptionString(MeasurementOptions::kDefaultScale, u"no bar");
  EXPECT_FALSE(options.IsScaleFixedByHost());
  options.SetOptionString(MeasurementOptions::kDefaultScale, u"1:50|50");
  EXPECT_TRUE(options.IsScaleFixedByHost());
  // Both stores offer another scale, 100 and 20, and neither may replace the host's 50. The system
  // in the same file is still taken, because scale and units are fixed separately.
  options.ReadIni(ini);
  options.ReadXml(stored);
  EXPECT_EQ(Ascii(options.GetOptionString(MeasurementOptions::kDefaultScale)), "1:50|50");
  EXPECT_EQ(options.GetSystem(), 2);  // the units were not fixed

  MeasurementOptions zero;
  // A factor of 0 cannot be used and becomes 1, but the host has still spoken: the scale counts as
  // fixed, and the stored 20 is not taken afterwards.
  zero.SetOptionString(MeasurementOptions::kDefaultScale, u"Nothing|0");
  EXPECT_TRUE(zero.IsScaleFixedByHost());
  EXPECT_DOUBLE_EQ(zero.GetDefaultScale().factor, 1.0);
  zero.ReadXml(stored);
  EXPECT_DOUBLE_EQ(zero.GetDefaultScale().factor, 1.0);
}

TEST(MeasurementOptionsTest, ScaleListsFromTextsAndSetters) {
  MeasurementOptions options;
  // "B" has no factor and is dropped, while the entries on both sides of it stay.
  options.SetOptionString(MeasurementOptions::kEnglishScales, u"A|2<|>B<|>C|3");
  EXPECT_EQ(Ascii(options.GetOptionString(MeasurementOptions::kEnglishScales)), "A|2<|>C|3");
  // An empty text brings back the 13 built-in scales; it does not leave an empty list.
  options.SetOptionString(MeasurementOptions::kEnglishScales, u"");
  ASSERT_EQ(options.GetEnglishScales().size(), 13u);
  EXPECT_EQ(Ascii(options.GetEnglishScales()[2].name), "3\"= 1'-0\"");
  EXPECT_DOUBLE_EQ(options.GetEnglishScales()[12].factor, 192.0);
  options.SetOptionString(MeasurementOptions::kMetricScales, u"Bad|0<|>Worse|nan<|>Huge|inf");
  EXPECT_EQ(options.GetMetricScales().size(), 9u);  // nothing usable: the built-in table

  // The name differs from the default scale's only in letter case. The custom list holds a single
  // entry afterwards, with this spelling and the factor 4.
  options.SetCustomScale(MeasureScale{4.0, u"FULL SIZE (1:1)"});
  ASSERT_EQ(options.GetCustomScales().size(), 1u);
  EXPECT_EQ(Ascii(options.GetCustomScales()[0].name), "FULL SIZE (1:1)");
  EXPECT_DOUBLE_EQ(options.GetCustomScales()[0].factor, 4.0);
  // Factors that are not positive and finite are ignored by both setters, so the list does not
  // grow and the default stays at 1.
  for (double bad : {0.0, -2.0, std::nan(""), double(INFINITY)}) {
    options.SetCustomScale(MeasureScale{bad, u"Odd"});
    options.SetDefaultScale(MeasureScale{bad, u"Odd"});
  }
  EXPECT_EQ(options.GetCustomScales().size(), 1u);
  EXPECT_DOUBLE_EQ(options.GetDefaultScale().factor, 1.0);
}

TEST(MeasurementOptionsTest, MeasureIniWithGapsAndBadFactors) {
  ScratchFolder folder;
  const DLString ini(folder.Wide("Measure.ini").c_str());
  {
    // Scale1 is missing from the English section, and reading stops at the gap: only Scale0 is
    // taken, and Scale2 is not reached. Both metric entries have unusable factors, which leaves
    // the built-in nine in place.
    std::ofstream(folder.Native("Measure.ini"))
        << "[EnglishScale]\nScale0=Quarter|48\nScale2=Eighth|96\n[MetricScale]\nScale0=One|abc\nScale1=Two|-5\n"
        << "[Measurement]\nScale=Big|lots\nDisplayPrecision=9\n";
  }
  // The warning list is shared by the whole program, so entries left by earlier tests would spoil
  // the count below.
  GetWarningList().Clear();
  MeasurementOptions options;
  options.ReadScaleLists(ini);
  options.ReadIni(ini);
  ASSERT_EQ(options.GetEnglishScales().size(), 1u);
  EXPECT_EQ(Ascii(options.GetEnglishScales()[0].name), "Quarter");
  EXPECT_EQ(options.GetMetricScales().size(), 9u);
  EXPECT_DOUBLE_EQ(options.GetDefaultScale().factor, 1.0);
  // A precision of 9 is out of range, so the initial 2 remains.
  EXPECT_EQ(options.GetDisplayPrecision(), 2);
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 2u);
  for (const DLWarning& warning : warnings)
    EXPECT_NE(Ascii(warning.message).find(folder.Native("Measure.ini")), std::string::npos) << Ascii(warning.message);
}

TEST(MeasurementOptionsTest, WrittenStoresReadBack) {
  ScratchFolder folder;
  const DLString ini(folder.Wide("Measure.ini").c_str());
  MeasurementOptions options;
  options.SetUnits(2, 4, 3, 0);
  options.SetDefaultScale(MeasureScale{50.0, u"1:50"});
  // Joins the nine built-in metric scales as the tenth. Keys count from 0, so it is written as
  // Scale9, the key the script looks up.
  options.SetMetricScale(MeasureScale{75.0, u"1:75"});
  ASSERT_TRUE(options.WriteScaleLists(ini));
  // Both calls write to the same file, so this one has to keep the scale sections that are already
  // there; the script and the reading below need all three sections.
  ASSERT_TRUE(options.WriteIni(ini, false));

  // An independent parser reads the file, so a mistake shared by the writer and the reader of the
  // options cannot hide. Interpolation is off to take a percent sign literally, optionxform keeps
  // the case of the keys, and the file has to be UTF-16.
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None); c.optionxform=str\n"
      "c.read(sys.argv[1], encoding='utf-16')\n"
      "print(len(c['EnglishScale']), len(c['MetricScale']), c['MetricScale']['Scale9'], c['Measurement']['Scale'],"
      " c['Measurement']['System'], c['Measurement']['DisplayUnits'], c['Measurement']['DisplayPrecision'])\n";
  {
    std::ofstream(folder.Native("read.py")) << script;
  }
  EXPECT_EQ(CommandOutput("python3 " + folder.Native("read.py") + " " + folder.Native("Measure.ini")),
            "13 10 1:75|75 1:50|50 2 4 3\n");

  // A fresh object starts with the built-in values, so the ten metric scales, the units and 1:50
  // can only have come from the file.
  MeasurementOptions read;
  read.ReadScaleLists(ini);
  read.ReadIni(ini);
  EXPECT_EQ(read.GetMetricScales().size(), 10u);
  EXPECT_EQ(Ascii(read.GetOptionString(MeasurementOptions::kUnits)), "2<|>4<|>3<|>0");
  EXPECT_EQ(Ascii(read.GetOptionString(MeasurementOptions::kDefaultScale)), "1:50|50");

  CXMLTree element;
  // The caller names the element; WriteXml then fills it, and ReadXml is given the same element
  // directly.
  element.SetName(u"MeasurementOptions");
  options.WriteXml(element);
  MeasurementOptions fromXml;
  fromXml.ReadXml(element);
  EXPECT_EQ(Ascii(fromXml.GetOptionString(MeasurementOptions::kUnits)), "2<|>4<|>3<|>0");
  EXPECT_EQ(Ascii(fromXml.GetOptionString(MeasurementOptions::kDefaultScale)), "1:50|50");
}

}  // namespace
