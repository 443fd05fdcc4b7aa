// The export option records: paper sizes, page lists, metadata, keys and option words.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "export/ZODBaseExporter.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"
#include "ui/customisation/options/COXContainerSettings.h"
#include "../options/OptionsTestSupport.h"

namespace {

using OXU::COXCSFExportSettings;
using OXU::COXExportSettings;
using OXU::COXPDFExportSettings;
using OXU::COXTIFFExportSettings;
using OXU::DLString;
using options_test::Utf8;

// The warning list is shared by the whole process, so a test must clear it first or it may find a
// warning that an earlier test left.
bool HasWarning(int kind) {
  for (const DLWarning& warning : GetWarningList().GetEntries())
    if (warning.kind == kind) return true;
  return false;
}

DLString Key(const OXU::ISettingsStore& store, const char16_t* key) { return store.Get(u"PUB", key); }

TEST(ExportPageSizeTest, ParsesFourFieldsWithinBounds) {
  // The fields are name, unit, width and height. Sizes must lie above 0 and below 1000: 999.9 is
  // taken and 1000 is not. Units are trimmed and matched without regard to case. Millimetres
  // become inches by the factor 0.03937, so 210 gives 8.2677 and 297 gives 11.69289. A text that
  // is refused leaves both sizes at 0.
  struct Case {
    const char16_t* text;
    bool parses;
    float width, height;
  } cases[] = {
      {u"A|in|5", false, 0, 0},
      {u"A|in|5|6|7", true, 5, 6},
      {u"A||5|6", false, 0, 0},
      {u"A|in|1000|6", false, 0, 0},
      {u"A|in|0|6", false, 0, 0},
      {u"A|in|999.9|6", true, 999.9f, 6},
      {u"A4| MM |210|297", true, 8.2677f, 11.69289f},
      {u"A|in|x|6", false, 0, 0},
  };
  for (const Case& c : cases) {
    OXU::CExportPageSize size;
    EXPECT_EQ(size.Parse(c.text), c.parses) << Utf8(c.text);
    EXPECT_FLOAT_EQ(size.GetWidth(), c.width) << Utf8(c.text);
    EXPECT_FLOAT_EQ(size.GetHeight(), c.height) << Utf8(c.text);
  }
  DLString huge;
  // More than a million digits overflow every number type; the text has to be refused like any
  // other size out of range.
  for (int i = 0; i < 1 << 20; ++i) huge += u"9";
  OXU::CExportPageSize size;
  DLString text(u"A|in|");
  text += huge;
  text += u"|1";
  EXPECT_FALSE(size.Parse(text));
}

TEST(ExportSettingsTest, PaperTableAndAddedSizes) {
  COXExportSettings record;
  ASSERT_EQ(record.GetPageSizes().size(), 34u);
  EXPECT_EQ(record.GetBuiltInCount(), 34u);
  // This table entry holds the same inches that 210 by 297 mm parse to.
  EXPECT_FLOAT_EQ(record.GetPageSizes()[4]->GetWidth(), 8.2677f);
  EXPECT_FLOAT_EQ(record.GetPageSizes()[4]->GetHeight(), 11.69289f);
  // A size close to an existing one is not added; the index of the existing one comes back. 11.004
  // is 0.004 away from 11 and gives entry 23, while 11.02 is 0.02 away and is appended as entry
  // 34.
  EXPECT_EQ(record.AddPageSize(u"letter (8.5 x 11 in)|in|8.5|11.004"), 23);
  EXPECT_EQ(record.GetPageSizes().size(), 34u);
  EXPECT_EQ(record.AddPageSize(u"letter (8.5 x 11 in)|in|8.5|11.02"), 34);
  // A text that does not parse gives -1 and adds nothing, which is why the copy below has 35
  // sizes.
  EXPECT_EQ(record.AddPageSize(u"bad"), -1);
  COXExportSettings copy(record);
  ASSERT_EQ(copy.GetPageSizes().size(), 35u);
  // The copy owns its own size objects; sharing them would let one record change the other's
  // paper.
  EXPECT_NE(copy.GetPageSizes()[34].get(), record.GetPageSizes()[34].get());
  EXPECT_FLOAT_EQ(copy.GetPageSizes()[34]->GetHeight(), 11.02f);
}

TEST(ExportSettingsTest, PageListsAndTheirText) {
  COXExportSettings record;
  ASSERT_TRUE(record.SetPageList(u"3,1-2,2"));
  // The text counts pages from 1 and the list from 0. Order and repeats are kept, so "3,1-2,2"
  // becomes 2, 0, 1, 1.
  EXPECT_EQ(record.GetSelectedPages(), (std::vector<int>{2, 0, 1, 1}));
  EXPECT_FALSE(record.SetPageList(u"0"));
  // A refused text leaves the previous selection whole. Page 0 is refused because the text counts
  // from 1.
  EXPECT_EQ(record.GetSelectedPages(), (std::vector<int>{2, 0, 1, 1}));
  EXPECT_EQ(record.GetPageListText().GetLength(), 0);

  // Runs join upwards and downwards, so 2, 1, 0 becomes "3-1". The page after a finished run is
  // written alone before a new run can start: after "1-3" the pages 6, 7, 8 give "7,8-9", and 0,
  // 1, 0, 1 gives "1-2,1,2".
  struct Case {
    std::vector<int> pages;
    const char* text;
  } cases[] = {
      {{0, 1, 2, 6, 7, 8}, "1-3,7,8-9"}, {{2, 1, 0}, "3-1"}, {{1, 3}, "2,4"}, {{4}, "5"}, {{0, 1, 0, 1}, "1-2,1,2"},
  };
  for (const Case& c : cases) {
    record.SetSelectedPages(c.pages);
    DLString text;
    ASSERT_TRUE(record.FormatPageList(text));
    EXPECT_EQ(Utf8(text), c.text);
  }
  record.SetSelectedPages({});
  DLString none;
  // An empty selection has no text, and false tells the caller so.
  EXPECT_FALSE(record.FormatPageList(none));

  record.SetSelectedPages({5, 0, 9, 3});
  // The argument is a page count, so indexes 0 to 3 stay, and the remaining pages keep their
  // order.
  record.RestrictPageList(4);
  EXPECT_EQ(record.GetSelectedPages(), (std::vector<int>{0, 3}));
}

TEST(ExportSettingsTest, HugePageListsAreRefusedQuickly) {
  COXExportSettings record;
  record.SetSelectedPages({7});
  DLString ranges;
  // A million short ranges of two pages each: no single range is large, so the limit has to apply
  // to the total.
  for (int i = 0; i < 1000000; ++i) ranges += u"1-2,";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(record.SetPageList(ranges));
  // Expanding this range first and counting afterwards would need over two thousand million
  // entries; it has to be refused before it is filled in.
  EXPECT_FALSE(record.SetPageList(u"1-2147483647"));
  // Characters between digits join them: this is 1-2000000, two million pages.
  EXPECT_FALSE(record.SetPageList(u"1-2 of 000000"));
  EXPECT_EQ(record.GetSelectedPages(), (std::vector<int>{7}));
  // The bound is generous on purpose. It is there to catch work that grows with the square of the
  // text's length, not to measure speed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(ExportSettingsTest, MetadataIsReadAsWritten) {
  COXExportSettings record;
  record.SetSelectedPages({0, 1, 2});
  record.VectorColorMode = 0;
  record.FitInsideBanners = 1;
  ASSERT_TRUE(record.WriteXml());
  COXExportSettings reader;
  reader.SetMetadataXml(record.GetMetadataXml());
  EXPECT_TRUE(reader.ReadXml());
  EXPECT_EQ(reader.GetSelectedPages(), (std::vector<int>{0, 1, 2}));
  // Reading metadata fills both forms of the selection, the list and its text, whereas SetPageList
  // leaves the text empty.
  EXPECT_EQ(Utf8(reader.GetPageListText()), "1-3");
  EXPECT_EQ(reader.VectorColorMode, 0);
  EXPECT_EQ(reader.FitInsideBanners, 1);

  record.MarkupColorMode = 7;
  // A mode that cannot be written fails the whole document, and the text from the earlier
  // successful write is cleared, so stale metadata cannot be taken for the new state.
  EXPECT_FALSE(record.WriteXml());
  EXPECT_EQ(record.GetMetadataXml().GetLength(), 0);
}

TEST(ExportSettingsTest, MetadataReadingRules) {
  COXExportSettings record;
  record.SetPageList(u"4");
  record.SetMetadataXml(
      u"<OXExportMetadata><OutputPages/><VectorColorMode> Grayscale </VectorColorMode>"
      u"<RasterColorMode>grayscale</RasterColorMode><ExportMode>FileIOIntegration</ExportMode>"
      u"</OXExportMetadata>");
  // Set to 1 so that the 2 expected after reading must come from the document.
  record.VectorColorMode = 1;
  EXPECT_TRUE(record.ReadXml());  // the integration mode
  EXPECT_EQ(record.GetPageListText().GetLength(), 0);
  // An empty OutputPages element does not clear the selection: page "4", index 3, is still chosen
  // from before the read.
  EXPECT_EQ(record.GetSelectedPages(), (std::vector<int>{3}));
  // The two spellings give different modes, 2 for " Grayscale " and 1 for "grayscale", so the
  // words are not interchangeable.
  EXPECT_EQ(record.VectorColorMode, 2);
  EXPECT_EQ(record.RasterColorMode, 1);
  EXPECT_TRUE(record.IsIntegrationExport());

  record.SetMetadataXml(u"<OXExportMetadata><OutputPages/></OXExportMetadata>");
  // With neither pages nor an integration mode the answer is false, although the read before it on
  // the same record found the mode.
  EXPECT_FALSE(record.ReadXml());

  GetWarningList().Clear();
  // The text breaks off inside a tag. Values that came before the break are still applied, and the
  // fault is reported as a warning, not raised.
  record.SetMetadataXml(u"<OXExportMetadata><FitInsideBanners>true</FitInsideBanners><Broken");
  record.ReadXml();
  EXPECT_EQ(record.FitInsideBanners, 1);
  EXPECT_TRUE(HasWarning(31));
}

TEST(ExportSettingsTest, PaperKeys) {
  OXU::COXContainerSettings store;
  for (int n = 1; n <= 60; ++n) {
    DLString key, value;
    key.Format(u"TIFFPageSize%d", n);
    value.Format(u"Custom %d|in|%d|5", n, n);
    store.Set(u"PUB", key, value);
  }
  store.Set(u"PUB", u"TIFFCustomPageSizeIndex", u"35");
  store.Set(u"PUB", u"TIFFUseCustomPageSize", u"1");
  COXTIFFExportSettings record;
  record.ReadKeys(store);
  // Sixty sizes are stored and 59 are added, which makes 93 entries with the built-in ones.
  ASSERT_EQ(record.GetPageSizes().size(), 34u + 59u);
  EXPECT_EQ(record.UseCustomPageSize, 1);
  // The stored index counts from 1: 35 is the first size after the 34 built-in ones, "Custom 1",
  // which is 1 inch wide.
  EXPECT_DOUBLE_EQ(record.CustomPageWidth, 1.0);

  store.Set(u"PUB", u"TIFFCustomPageSizeIndex", u"94");
  COXTIFFExportSettings beyond;
  beyond.ReadKeys(store);
  // 94 is one past the 93 entries. The flag is still stored as 1, but reading turns it off because
  // there is no size for it to use.
  EXPECT_EQ(beyond.UseCustomPageSize, 0);
  store.Set(u"PUB", u"TIFFCustomPageSizeIndex", u"abc");
  beyond.ReadKeys(store);
  // A text that is not a number reads as 0. Since indexes count from 1, that names no size, and
  // the flag goes off as well.
  EXPECT_EQ(beyond.CustomPageSizeIndex, 0);
  EXPECT_EQ(beyond.UseCustomPageSize, 0);
}

// Reads the colour modes an exporter was given.
class ModeExporter : public OXU::ZODBaseExporter {
 public:
  ModeExporter() : ZODBaseExporter(nullptr, 0) {}
  // Nothing is exported in these tests; the overrides make the class concrete so that the values
  // handed to the base can be read.
  int ExportDocument(const DLString&) override { return 0; }
  int WritePage(const DLString&, int) override { return 0; }
  int RasterMode() const { return rasterColour_.mode; }
  float FixedWidth() const { return fixedWidth_; }
  const DLString& RedactionReport() const { return redactionReportName_; }
};

TEST(ExportSettingsTest, ExportFlagsAndExporterValues) {
  const OXU::ExportDocumentFacts plain{5, false, false};
  EXPECT_EQ(COXExportSettings().GetExportFlags(nullptr), 0x100u);
  // TIFF and PDF gain 0x80 when document facts are given; CSF stays at 0x100 with or without them.
  // Facts may be null, so they must be tested before use.
  EXPECT_EQ(COXTIFFExportSettings().GetExportFlags(&plain), 0x180u);
  EXPECT_EQ(COXCSFExportSettings().GetExportFlags(&plain), 0x100u);
  EXPECT_EQ(COXCSFExportSettings().GetExportFlags(nullptr), 0x100u);
  EXPECT_EQ(COXPDFExportSettings().GetExportFlags(nullptr), 0x170u);
  EXPECT_EQ(COXPDFExportSettings().GetExportFlags(&plain), 0x1F0u);
  COXTIFFExportSettings reports;
  reports.OutputChangemarks = reports.OutputRedactionInfo = 1;
  const OXU::ExportDocumentFacts marked{5, true, true};
  // The two reports add 0x04 and 0x08 to 0x180, giving 0x18C. The record must ask for them and the
  // document must have something to report: with the plain document the same record stays at
  // 0x180.
  EXPECT_EQ(reports.GetExportFlags(&marked), 0x18Cu);
  EXPECT_EQ(reports.GetExportFlags(&plain), 0x180u);

  COXTIFFExportSettings record;
  record.VectorColorMode = 0;
  record.RasterColorMode = 2;
  record.Filename = u"/out/doc.tif";
  record.OutputRedactionInfo = 1;
  record.SetSelectedPages({0, 9});
  record.UseCustomPageSize = 1;
  record.CustomPageWidth = 11.0;
  record.CustomPageHeight = 17.0;
  ModeExporter exporter;
  record.ApplyToExporter(&marked, exporter);
  // The record and the exporter number their colour modes differently: 2 in the record arrives as
  // 1.
  EXPECT_EQ(exporter.RasterMode(), 1);
  // The document has 5 pages, so index 9 is dropped when the selection is handed over.
  EXPECT_EQ(exporter.GetPages(), (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(exporter.FixedWidth(), 11.0f);
  // The report is named after the output file without its folder.
  EXPECT_EQ(Utf8(exporter.RedactionReport()), "doc.tif");
}

TEST(ExportSettingsTest, PdfKeys) {
  OXU::COXContainerSettings store;
  COXPDFExportSettings().WriteKeys(store);
  EXPECT_EQ(Utf8(Key(store, u"PDFMrkBurnIN")), "1");
  EXPECT_EQ(Utf8(Key(store, u"PDFLayersSetting")), "1");
  EXPECT_EQ(Utf8(Key(store, u"PDFCompatibility")), "0");

  OXU::COXContainerSettings old;
  // This store has the older single switch and no PDFCompatibility key, so the switch decides and
  // gives 1.
  old.Set(u"PUB", u"PDFDoA1BCompatible", u"1");
  old.Set(u"PUB", u"PDFDocColorSetting", u"0");
  old.Set(u"PUB", u"PDFMrkBurnIN", u"abc");
  COXPDFExportSettings record;
  // Colours other than black, so that the check below can see that reading resets them.
  record.VectorColor = record.RasterColor = OXU::DLColor{1, 2, 3};
  record.ReadKeys(old);
  EXPECT_EQ(record.PDFCompatibility, 1);
  EXPECT_EQ(record.VectorColorMode, 0);
  // One document colour setting drives both the vector and the raster mode.
  EXPECT_EQ(record.RasterColorMode, 0);
  EXPECT_EQ(record.RasterColor.red, 0);
  // The key says "burn in" and the field says the opposite, so the value is inverted on the way.
  // "abc" reads as 0, not burnt in, which makes the field 1.
  EXPECT_EQ(record.MrkAsPDFAnnotations, 1);
  old.Set(u"PUB", u"PDFCompatibility", u"5");
  record.ReadKeys(old);
  // Once the newer key exists it decides alone. 5 is out of range and becomes 0; the older switch,
  // still 1, is not consulted.
  EXPECT_EQ(record.PDFCompatibility, 0);
}

TEST(ExportSettingsTest, PdfMetadata) {
  COXPDFExportSettings record;
  record.LayeringMode = 3;
  record.PDFCompatibility = 2;
  record.PDFFastWebView = 1;
  ASSERT_TRUE(record.WriteXml());
  COXPDFExportSettings reader;
  reader.SetMetadataXml(record.GetMetadataXml());
  reader.ReadXml();
  EXPECT_EQ(reader.LayeringMode, 3);
  EXPECT_EQ(reader.PDFCompatibility, 2);
  EXPECT_EQ(reader.PDFFastWebView, 1);

  record.DoLayers = 0;
  record.WriteXml();
  // With layers turned off the element is left out entirely, so a reader cannot rely on finding
  // it.
  EXPECT_EQ(record.GetMetadataXml().Find(u"LayeringMode"), -1);
  COXCSFExportSettings csf;
  csf.WriteXml();
  reader.SetMetadataXml(csf.GetMetadataXml());
  reader.ReadXml();
  // The reader still holds 2, 1 and 3 from the first read. Reading the CSF record's text resets
  // the compatibility and the fast web view, but the layering mode keeps its value.
  EXPECT_EQ(reader.PDFCompatibility, 0);
  EXPECT_EQ(reader.PDFFastWebView, 0);
  EXPECT_EQ(reader.LayeringMode, 3);
}

TEST(ExportSettingsTest, TiffKeysAndMetadata) {
  // The resolution is held within 60 to 1200: 50 and the unreadable "x", which counts as 0, rise
  // to 60, and 1201 falls to 1200. The compression key is a choice number, not the type itself: 0
  // gives 4, 1 gives 32773, 2 gives 5, and the unknown 9 also ends at 5.
  struct Case {
    const char16_t* key;
    const char16_t* value;
    int dpi;
    int compression;
  } cases[] = {
      {u"TIFFDPI", u"50", 60, 5},        {u"TIFFDPI", u"1201", 1200, 5}, {u"TIFFDPI", u"1200", 1200, 5},
      {u"TIFFDPI", u"x", 60, 5},         {u"TIFFCompression", u"2", 300, 5}, {u"TIFFCompression", u"9", 300, 5},
      {u"TIFFCompression", u"1", 300, 32773}, {u"TIFFCompression", u"0", 300, 4},
  };
  for (const Case& c : cases) {
    OXU::COXContainerSettings store;
    store.Set(u"PUB", c.key, c.value);
    COXTIFFExportSettings record;
    // Starting from 7 shows that the key really set the type. The DPI rows have no compression
    // key, so they start from the 5 they expect.
    record.CompressionType = 7;
    if (std::u16string_view(c.key) == u"TIFFDPI") record.CompressionType = 5;
    record.ReadKeys(store);
    EXPECT_EQ(record.Dpi, c.dpi) << Utf8(c.value);
    EXPECT_EQ(record.CompressionType, c.compression) << Utf8(c.value);
  }
  OXU::COXContainerSettings store;
  COXTIFFExportSettings record;
  record.WriteKeys(store);
  EXPECT_EQ(Utf8(Key(store, u"TIFFCompression")), "2");
  record.CompressionType = 8;
  record.WriteKeys(store);
  // Type 8 has no choice of its own and is stored as "2", so it comes back as 5.
  EXPECT_EQ(Utf8(Key(store, u"TIFFCompression")), "2");

  record.CompressionType = 5;
  record.SetMetadataXml(u"<OXExportMetadata><CompressionType>packbits</CompressionType></OXExportMetadata>");
  record.ReadXml();
  EXPECT_EQ(record.CompressionType, 32773);
  record.SetMetadataXml(u"<OXExportMetadata><CompressionType>Deflate</CompressionType></OXExportMetadata>");
  record.ReadXml();
  // "Deflate" is not among the known words, so the type read just before stays.
  EXPECT_EQ(record.CompressionType, 32773);
}

TEST(ExportSettingsTest, CsfRightsAndKeys) {
  COXCSFExportSettings record;
  // The rights are three bits, and a new record grants all of them.
  EXPECT_EQ(record.GetRightFlags(), 7u);
  EXPECT_EQ(record.FinalizeRedactions, 0);
  OXU::COXContainerSettings store;
  record.WriteKeys(store);
  EXPECT_EQ(Utf8(Key(store, u"CSFLayersSetting")), "2");
  EXPECT_EQ(Utf8(Key(store, u"CSFExpireDateChoice")), "0");
  EXPECT_EQ(Utf8(Key(store, u"CSFDaysToExpiration")), "1");
  EXPECT_EQ(Utf8(Key(store, u"CSFDoUnredactedView")), "1");
  EXPECT_GT(record.ExpirationDate, std::time(nullptr));
  // The default lies in the future, within two days plus an hour of slack, which is 176400
  // seconds.
  EXPECT_LE(record.ExpirationDate, std::time(nullptr) + 2 * 86400 + 3600);

  record.SetRightFlags(5);
  // 5 is binary 101; the missing middle bit, 2, is the measurement right.
  EXPECT_EQ(record.PermitMeasurement, 0);
  EXPECT_EQ(record.GetRightFlags(), 5u);
  record.SetRightFlags(8);
  // 8 lies outside the three bits. It is ignored, and the three rights are cleared because none of
  // their bits is set.
  EXPECT_EQ(record.GetRightFlags(), 0u);

  record.ExpirationDate = -86400 * 3;
  record.WriteKeys(store);
  // Three days before the start of 1970. The date is kept as signed seconds, so the minus sign
  // must survive both writing and reading.
  EXPECT_EQ(Utf8(Key(store, u"CSFExpirationDate")), "-259200");
  COXCSFExportSettings reader;
  reader.ReadKeys(store);
  EXPECT_EQ(reader.ExpirationDate, -259200);

  record.PermitMarkup = 2;
  COXCSFExportSettings copy(record);
  // Copying does not carry an odd value over as it is: 2 becomes 0, so the copy does not grant a
  // right on the strength of it.
  EXPECT_EQ(copy.PermitMarkup, 0);
}

TEST(ExportSettingsTest, CsfPasswordsReachNeitherStoreNorMetadata) {
  COXCSFExportSettings record;
  record.SetPassword(u"open-sesame-4711");
  record.SetRedactionPassword(u"unredact-0815");
  record.PasswordProtected = record.RedactionPasswordProtected = 1;
  OXU::COXContainerSettings store;
  record.WriteKeys(store);
  record.WriteXml();
  OXU::CXMLTree written;
  // The whole store is written out as text and the metadata is added to it, so the two searches
  // below cover every key and element, including ones added later.
  store.WriteXml(written);
  DLString text;
  written.WriteString(text);
  text += record.GetMetadataXml();
  EXPECT_EQ(text.Find(u"open-sesame"), -1);
  EXPECT_EQ(text.Find(u"unredact-0815"), -1);
  // That a password is set is stored, but the password is not, so a record read from the store
  // knows it is protected and has to be given the password again.
  EXPECT_EQ(Utf8(Key(store, u"CSFPasswordProtect")), "1");
  COXCSFExportSettings copy(record);
  // Copying in memory does carry the password; an export working on a copy would otherwise lose
  // it.
  EXPECT_EQ(Utf8(copy.GetRedactionPassword()), "unredact-0815");
}

// Every record written to a store and read back holds what it held.
TEST(ExportSettingsTest, RecordsRoundTripThroughTheStore) {
  // All three records share one store, which also shows that their keys do not overwrite each
  // other.
  OXU::COXContainerSettings store;
  COXPDFExportSettings pdf;
  pdf.AddPageSize(u"Poster|in|20|30");
  // The index counts from 1, so 35 is the size just added at position 34. The width of 20 was not
  // set on the record; it is looked up through this index when the keys are read.
  pdf.CustomPageSizeIndex = 35;
  pdf.UseCustomPageSize = 1;
  pdf.DoBookmarks = 0;
  pdf.LayeringMode = 3;
  pdf.PDFCompatibility = 1;
  pdf.PDFFastWebView = 1;
  pdf.MrkAsPDFAnnotations = 1;
  pdf.VectorColorMode = pdf.RasterColorMode = 1;
  pdf.MarkupColorMode = 0;
  pdf.OutputChangemarks = 1;
  pdf.WriteKeys(store);
  COXPDFExportSettings pdfBack;
  pdfBack.ReadKeys(store);
  EXPECT_EQ(pdfBack.GetPageSizes().size(), 35u);
  EXPECT_EQ(pdfBack.UseCustomPageSize, 1);
  EXPECT_DOUBLE_EQ(pdfBack.CustomPageWidth, 20.0);
  EXPECT_EQ(pdfBack.DoBookmarks, 0);
  EXPECT_EQ(pdfBack.LayeringMode, 3);
  EXPECT_EQ(pdfBack.PDFCompatibility, 1);
  EXPECT_EQ(pdfBack.PDFFastWebView, 1);
  EXPECT_EQ(pdfBack.MrkAsPDFAnnotations, 1);
  EXPECT_EQ(pdfBack.RasterColorMode, 1);
  EXPECT_EQ(pdfBack.MarkupColorMode, 0);
  EXPECT_EQ(pdfBack.OutputChangemarks, 1);

  COXTIFFExportSettings tiff;
  tiff.Dpi = 150;
  // Unlike 8, type 7 has a stored choice of its own and comes back unchanged.
  tiff.CompressionType = 7;
  tiff.FitInsideBanners = 1;
  tiff.OutputRedactionInfo = 1;
  tiff.WriteKeys(store);
  COXTIFFExportSettings tiffBack;
  tiffBack.ReadKeys(store);
  EXPECT_EQ(tiffBack.Dpi, 150);
  EXPECT_EQ(tiffBack.CompressionType, 7);
  EXPECT_EQ(tiffBack.FitInsideBanners, 1);
  EXPECT_EQ(tiffBack.OutputRedactionInfo, 1);

  COXCSFExportSettings csf;
  csf.LayerSetting = 3;
  csf.SetRightFlags(2);
  csf.ExpireDateChoice = 2;
  csf.DaysToExpiration = 9;
  // Too large for 32 bits, so the date must be written and parsed as a 64-bit number.
  csf.ExpirationDate = 1234567890123;
  csf.PermitUnredactedView = 0;
  csf.PasswordProtected = 1;
  csf.WriteKeys(store);
  COXCSFExportSettings csfBack;
  csfBack.ReadKeys(store);
  EXPECT_EQ(csfBack.LayerSetting, 3);
  EXPECT_EQ(csfBack.GetRightFlags(), 2u);
  EXPECT_EQ(csfBack.ExpireDateChoice, 2);
  EXPECT_EQ(csfBack.DaysToExpiration, 9);
  EXPECT_EQ(csfBack.ExpirationDate, 1234567890123);
  EXPECT_EQ(csfBack.PermitUnredactedView, 0);
  EXPECT_EQ(csfBack.PasswordProtected, 1);
}

TEST(ExportSettingsTest, MetadataPassesXmllint) {
  // The metadata is checked by an outside parser, so without that program there is nothing to
  // test, and the test is skipped, not failed.
  if (!options_test::HaveCommand("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  testsupport::ScratchFolder folder;
  COXPDFExportSettings pdf;
  pdf.SetSelectedPages({0, 1, 4});
  COXTIFFExportSettings tiff;
  COXCSFExportSettings csf;
  COXExportSettings* records[] = {&pdf, &tiff, &csf};
  int n = 0;
  for (COXExportSettings* record : records) {
    ASSERT_TRUE(record->WriteXml());
    // The counter gives each record its own file, so a later record does not overwrite an earlier
    // one in the scratch folder.
    const std::string path = folder.Native("meta" + std::to_string(n++) + ".xml");
    DLString text = record->GetMetadataXml();
    ASSERT_TRUE(text.WriteToFile(options_test::Text(path).GetData(), true));
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0) << Utf8(text);
  }
}

}  // namespace
