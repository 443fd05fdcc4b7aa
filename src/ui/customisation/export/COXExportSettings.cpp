/*
 * Holds an export's options and moves them between the record's fields, the settings store, the
 * metadata XML and an exporter. The constructor puts the built-in papers at the front of the list
 * and sizes read from the store follow them; builtInCount_ marks the boundary, so that writing
 * saves the user's part alone. Selected pages are held from 0, while page list texts count from 1,
 * and SetPageList and FormatPageList convert between the two. ApplyToExporter cuts the selection
 * down to the open document and keeps the shortened list in the record.
 */
#include "ui/customisation/export/COXExportSettings.h"

#include <algorithm>
#include <climits>
#include <list>

#include "export/ZODBaseExporter.h"
#include "foundation/XMLTree.h"
#include "platform/crt16/wide_numbers.h"
#include "ui/customisation/options/COXContainerSettings.h"

namespace OXU {

namespace {

// The order matters outside this table: a stored CustomPageSizeIndex counts from 1 through this
// list and on into the user's sizes. Inserting, removing or moving an entry makes saved indexes
// point to another paper. With 34 entries here, the first user size has index 35.
constexpr const char16_t* kPaperTable[] = {
    u"ISO A0 (1189 x 841 mm)|mm|1189|841",
    u"ISO A1 (841 x 594 mm)|mm|841|594",
    u"ISO A2 (594 x 420 mm)|mm|594|420",
    u"ISO A3 (420 x 297 mm)|mm|420|297",
    u"ISO A4 (210 x 297 mm)|mm|210|297",
    u"ISO A5 (148 x 210 mm)|mm|148|210",
    u"ISO A6 (105 x 148 mm)|mm|105|148",
    u"ISO A7 (74 x 105 mm)|mm|74|105",
    u"ISO B0 (1414 x 1000 mm)|mm|1414|1000",
    u"ISO B1 (1000 x 707 mm)|mm|1000|707",
    u"ISO B2 (707 x 500 mm)|mm|707|500",
    u"ISO B3 (500 x 353 mm)|mm|500|353",
    u"ISO B4 (353 x 250 mm)|mm|353|250",
    u"ISO B5 (176 x 250 mm)|mm|176|250",
    u"ISO B6 (125 x 176 mm)|mm|125|176",
    u"ISO B7 (88 x 125 mm)|mm|88|125",
    u"ISO C2 (648 x 458 mm)|mm|648|458",
    u"ISO C3 (458 x 324 mm)|mm|458|324",
    u"ISO C4 (324 x 229 mm)|mm|324|229",
    u"ISO C5 (162 x 229 mm)|mm|162|229",
    u"ISO C6 (114 x 162 mm)|mm|114|162",
    u"JIS B4 (364 x 257 mm)|mm|364|257",
    u"JIS B5 (182 x 257 mm)|mm|182|257",
    u"Letter (8.5 x 11 in)|in|8.5|11",
    u"Legal (8.5 x 14 in)|in|8.5|14",
    u"Ledger (17 x 11 in)|in|17|11",
    u"Tabloid (11 x 17 in)|in|11|17",
    u"Executive (7.25 x 10.55 in)|in|7.25|10.55",
    u"Arch C Size Sheet (24 x 18 in)|in|24|18",
    u"Arch D Size Sheet (36 x 24 in)|in|36|24",
    u"Arch E Size Sheet (48 x 36 in)|in|48|36",
    u"Ansi C Size Sheet (22 x 17 in)|in|22|17",
    u"Ansi D Size Sheet (34 x 22 in)|in|34|22",
    u"Ansi E Size Sheet (44 x 34 in)|in|44|34",
};

// Indexed by the mode number, so the order must not change. ModeName answers null outside 0 to 2,
// which WriteXml uses to detect an unknown markup mode.
constexpr const char16_t* kModeNames[] = {u"OneColor", u"Grayscale", u"FullColor"};

const char16_t* ModeName(int32_t mode) { return mode >= 0 && mode <= 2 ? kModeNames[mode] : nullptr; }

// An element's text as the document has it, surrounding white space included.
const DLString* ElementText(const CXMLElement& root, const char16_t* name) {
  const CXMLElement* element = root.FindChild(name);
  return element != nullptr ? &element->GetWrittenValue() : nullptr;
}

// A missing element leaves mode and colour alone. Any text other than the two names tested counts
// as full colour, and the colour is reset only for one-colour.
void ReadColourMode(const CXMLElement& root, const char16_t* name, int32_t& mode, DLColor& colour) {
  const DLString* text = ElementText(root, name);
  if (text == nullptr) return;
  if (text->EqualsNoCase(u"OneColor")) {
    mode = kOneColour;
    colour = DLColor{0, 0, 0};
  } else {
    mode = text->EqualsNoCase(u"Grayscale") ? kGreyscale : kFullColour;
  }
}

// The colour element is a fixed black, the same colour ReadColourMode sets for one-colour without
// reading this element.
void AddColourMode(CXMLTree& tree, const char16_t* modeName, const char16_t* colourName, int32_t mode) {
  tree.AddChild(modeName, ModeName(mode));
  tree.AddChild(colourName, u"0|0|0");
}

ExportColourSetting Setting(int32_t mode, const DLColor& colour) { return ExportColourSetting{mode, colour}; }

}  // namespace

int32_t KeyNumber(const DLString& value) { return _wtoi(value.GetData()); }

// A key stored with an empty text counts as missing. The value is overwritten in either case, so
// callers can reuse one string for a series of keys.
bool ReadKey(const ISettingsStore& store, const char16_t* key, DLString& value) {
  value = store.Get(COXExportSettings::kSection, key);
  return value.GetLength() > 0;
}

void WriteKey(ISettingsStore& store, const char16_t* key, int64_t value) {
  store.Set(COXExportSettings::kSection, key, DLString(value));
}

COXExportSettings::COXExportSettings() { BuildPaperTable(); }

COXExportSettings::COXExportSettings(const COXExportSettings& other)
    : Filename(other.Filename),
      MetaDataString(other.MetaDataString),
      UseCustomPageSize(other.UseCustomPageSize),
      CustomPageSizeIndex(other.CustomPageSizeIndex),
      CustomPageWidth(other.CustomPageWidth),
      CustomPageHeight(other.CustomPageHeight),
      OutputRedactionInfo(other.OutputRedactionInfo),
      OutputChangemarks(other.OutputChangemarks),
      OutputDestination(other.OutputDestination),
      ViewStateExports(other.ViewStateExports),
      WriteExtraPagesToText(other.WriteExtraPagesToText),
      ExtraPagesTextFileName(other.ExtraPagesTextFileName),
      FinalizeRedactions(other.FinalizeRedactions),
      VectorColorMode(other.VectorColorMode),
      VectorColor(other.VectorColor),
      RasterColorMode(other.RasterColorMode),
      RasterColor(other.RasterColor),
      MarkupColorMode(other.MarkupColorMode),
      MarkupColor(other.MarkupColor),
      FitInsideBanners(other.FitInsideBanners),
      builtInCount_(other.builtInCount_),
      selectedPages_(other.selectedPages_),
      integrationExport_(other.integrationExport_),
      pageListText_(other.pageListText_) {
  // The list owns its entries through unique_ptr and cannot be copied as a whole; each entry is
  // cloned, so that either record can change or die without touching the other.
  pageSizes_.reserve(other.pageSizes_.size());
  for (const auto& size : other.pageSizes_) pageSizes_.push_back(std::make_unique<CExportPageSize>(*size));
}

COXExportSettings::~COXExportSettings() = default;

void COXExportSettings::BuildPaperTable() {
  ClearPageSizes();
  for (const char16_t* text : kPaperTable) AddPageSize(text);
  // The count is taken from the table, not the list, so each table entry must parse and no two may
  // match; otherwise the boundary to the user's sizes would be off.
  builtInCount_ = static_cast<uint32_t>(std::size(kPaperTable));
}

// The index returned counts from 0, unlike CustomPageSizeIndex. Adding "letter (8.5 x 11
// in)|in|8.5|11" finds the built-in Letter and returns 23, where its CustomPageSizeIndex is 24.
int COXExportSettings::AddPageSize(const DLString& text) {
  auto size = std::make_unique<CExportPageSize>();
  if (!size->Parse(text)) return -1;
  for (size_t i = 0; i < pageSizes_.size(); ++i)
    if (pageSizes_[i]->Matches(*size)) return static_cast<int>(i);
  pageSizes_.push_back(std::move(size));
  return static_cast<int>(pageSizes_.size()) - 1;
}

// The kept text is cleared before any check, so a refused list leaves it empty while the earlier
// selection stays in force.
bool COXExportSettings::SetPageList(const DLString& text) {
  pageListText_.Empty();
  if (text.GetLength() == 0 || text.GetLength() > kMaxPageListText) return false;
  constexpr int kLastPage = 2147483647;
  // Counted by the reading that makes them, before they are made: a list of a few characters
  // can ask for billions.
  if (text.CountNumberRanges(1, kLastPage) > static_cast<int64_t>(kMaxSelectedPages)) return false;
  std::list<int> numbers;
  text.ParseNumberRanges(numbers, false, false, 1, kLastPage, nullptr);
  if (numbers.empty()) return false;
  selectedPages_.assign(numbers.begin(), numbers.end());
  // From page numbers to indexes: 5-7 becomes 4, 5, 6. The lowest number asked of the parser is 1,
  // so the lowest index is 0.
  for (int& page : selectedPages_) --page;
  pageListText_ = text;
  return true;
}

// Keeps the order of the selection, and runs may go down as well as up. Indexes 0, 1, 2, 4 give
// "1-3,5", and 2, 1, 0 give "3-1". The last page of a run is written only when the run breaks or
// the list ends.
bool COXExportSettings::FormatPageList(DLString& out) const {
  if (selectedPages_.empty()) return false;
  out += selectedPages_[0] + 1;
  int64_t previous = selectedPages_[0];
  int64_t previousStep = 0;
  bool inRun = false;
  for (size_t i = 1; i < selectedPages_.size(); ++i) {
    const int64_t page = selectedPages_[i];
    const int64_t step = previous - page;
    // A run opens on the second page of the list, or once two steps in a row agree. So 0, 4, 5, 6
    // gives "1,5,6-7": page 6 is already written when the equal step shows up. A change of
    // direction closes the run: 0, 1, 0 gives "1-2,1".
    if ((step == 1 || step == -1) && (step == previousStep || i == 1)) {
      if (!inRun) {
        out += u"-";
        inRun = true;
      }
    } else {
      if (inRun) {
        out += static_cast<int>(previous + 1);
        inRun = false;
      }
      out += u",";
      out += static_cast<int>(page + 1);
    }
    previous = page;
    previousStep = step;
  }
  // A run reaching the end of the list still lacks its last page; without this "1-3" would stay
  // "1-".
  if (inRun) out += static_cast<int>(previous + 1);
  return true;
}

// The limit is an index from 0. With -1, as from a document of no pages, the selection becomes
// empty.
void COXExportSettings::RestrictPageList(int lastPage) {
  std::erase_if(selectedPages_, [lastPage](int page) { return page < 0 || page > lastPage; });
}

void COXExportSettings::WriteCustomPageSizes(ISettingsStore& store, const char16_t* prefix) const {
  for (size_t i = builtInCount_; i < pageSizes_.size(); ++i) {
    DLString key;
    key.Format(u"%s%d", prefix, static_cast<int>(i - builtInCount_ + 1));
    // The text is saved as it was parsed, so a size in millimetres keeps its unit and is not
    // rounded by going through inches.
    store.Set(kSection, key, pageSizes_[i]->GetSizeText());
  }
}

void COXExportSettings::ReadPageSizeKeys(const ISettingsStore& store, const char16_t* prefix,
                                         const char16_t* defaultSize, const char16_t* indexKey,
                                         const char16_t* flagKey) {
  for (int n = 1; n <= kMaxCustomSizes; ++n) {
    DLString key;
    key.Format(u"%s%d", prefix, n);
    DLString value;
    // The first missing number ends the reading: with keys 1, 2 and 4 present, 4 is not read. A
    // text that does not parse is passed over and the reading goes on.
    if (!ReadKey(store, key.GetData(), value)) break;
    AddPageSize(value);
  }
  // Reached only after ClearPageSizes with no usable size in the store, since the constructor
  // fills the list.
  if (pageSizes_.empty()) {
    auto size = std::make_unique<CExportPageSize>();
    if (size->Parse(defaultSize)) pageSizes_.push_back(std::move(size));
  }
  DLString value;
  // The index has to be read before the flag, whose handling checks it against the list filled
  // above.
  if (ReadKey(store, indexKey, value)) CustomPageSizeIndex = KeyNumber(value);
  if (ReadKey(store, flagKey, value)) {
    // The flag is granted anew only for an index inside the list. Index 24 picks entry 23, Letter,
    // and sets 8.5 x 11; index 0 would reach before the first entry, hence the lower bound.
    UseCustomPageSize = 0;
    if (KeyNumber(value) == 1 && CustomPageSizeIndex >= 1 &&
        static_cast<size_t>(CustomPageSizeIndex) <= pageSizes_.size()) {
      const CExportPageSize& size = *pageSizes_[CustomPageSizeIndex - 1];
      CustomPageWidth = size.GetWidth();
      CustomPageHeight = size.GetHeight();
      UseCustomPageSize = 1;
    }
  }
}

void COXExportSettings::ReadColourKeys(const ISettingsStore& store, const char16_t* documentKey,
                                       const char16_t* markupKey) {
  DLString value;
  if (ReadKey(store, documentKey, value)) {
    // The number is stored unchecked, so a mode outside 0 to 2 can enter the record here.
    VectorColorMode = RasterColorMode = KeyNumber(value);
    VectorColor = RasterColor = DLColor{0, 0, 0};
  }
  if (ReadKey(store, markupKey, value)) {
    MarkupColorMode = KeyNumber(value);
    MarkupColor = DLColor{0, 0, 0};
  }
}

bool COXExportSettings::ParseMetadata(CXMLTree& tree) const {
  if (MetaDataString.GetLength() == 0) return false;
  tree.ReadString(MetaDataString);
  return true;
}

void COXExportSettings::StoreMetadata(const CXMLTree& tree) {
  DLString text;
  tree.WriteString(text);
  MetaDataString = text;
}

bool COXExportSettings::WriteXml() {
  CXMLTree tree;
  tree.SetName(u"OXExportMetadata");
  tree.SetAttribute(u"version", u"1.0.2");
  DLString pages;
  if (FormatPageList(pages)) tree.AddChildWithAttribute(u"OutputPages", u"PageList", pages.GetData());
  AddColourMode(tree, u"VectorColorMode", u"VectorColor", VectorColorMode);
  AddColourMode(tree, u"RasterColorMode", u"RasterColor", RasterColorMode);
  AddColourMode(tree, u"MarkupColorMode", u"MarkupColor", MarkupColorMode);
  tree.AddChild(u"FitInsideBanners", FitInsideBanners != 0 ? u"true" : u"false");
  // The old metadata is emptied, so that a caller ignoring the result does not pass on a text that
  // no longer fits the fields.
  if (ModeName(MarkupColorMode) == nullptr) {
    MetaDataString.Empty();
    return false;
  }
  StoreMetadata(tree);
  return true;
}

// The result speaks only of the page list and the integration mode. Metadata with nothing but
// colour modes is applied to the fields and still answers false, and an integration mode gives
// true even when the page list was refused.
bool COXExportSettings::ReadXml() {
  CXMLTree tree;
  if (!ParseMetadata(tree)) return false;
  bool result = false;
  if (const CXMLElement* pages = tree.FindChild(u"OutputPages"))
    result = SetPageList(pages->GetAttributeValue(u"PageList"));
  if (const DLString* mode = ElementText(tree, u"ExportMode")) {
    // Any other mode text switches integration off but leaves the result of the page list
    // standing.
    integrationExport_ = 0;
    if (mode->EqualsNoCase(u"FileIOIntegration")) {
      integrationExport_ = 1;
      result = true;
    }
  }
  ReadColourMode(tree, u"VectorColorMode", VectorColorMode, VectorColor);
  ReadColourMode(tree, u"RasterColorMode", RasterColorMode, RasterColor);
  ReadColourMode(tree, u"MarkupColorMode", MarkupColorMode, MarkupColor);
  if (const DLString* fit = ElementText(tree, u"FitInsideBanners")) FitInsideBanners = fit->EqualsNoCase(u"true") ? 1 : 0;
  return result;
}

// Without a document only the one markup bit is set and the options are not consulted. The two
// report bits need both the option and something in the document to report.
uint32_t COXExportSettings::GetExportFlags(const ExportDocumentFacts* document) const {
  uint32_t flags = kExportMarkupModeBit1;
  if (document == nullptr) return flags;
  if (FinalizeRedactions) flags |= kExportMarkupModeBit0;
  if (ViewStateExports & 1) flags |= kExportKeepRotation;
  if (FitInsideBanners == 1) flags |= kExportFitInsideBanners;
  if (OutputChangemarks == 1 && document->hasChangemarks) flags |= kExportChangemarkReport;
  if (OutputRedactionInfo == 1 && document->hasPendingRedactions) flags |= kExportReasonReport;
  return flags;
}

void COXExportSettings::ApplyToExporter(const ExportDocumentFacts* document, ZODBaseExporter& exporter) {
  if (document != nullptr) {
    const DLString name = DLString(Filename).GetFileName();
    if (document->hasChangemarks && OutputChangemarks == 1) exporter.SetChangemarkReportName(name);
    // Cleared first, so that a name set earlier on the exporter does not remain when no redactions
    // are pending.
    exporter.SetExtraPagesTextFile(DLString());
    if ((OutputRedactionInfo == 1 || WriteExtraPagesToText) && document->hasPendingRedactions) {
      exporter.SetRedactionReportName(name);
      exporter.SetExtraPagesTextFile(ExtraPagesTextFileName);
    }
    // Must come before SetPages, which would otherwise get pages the document lacks; a document of
    // 10 pages keeps indexes 0 to 9. With no document the selection goes out uncut.
    RestrictPageList(document->pageCount - 1);
  }
  exporter.SetPages(selectedPages_);
  // The lower bound also covers the default sides of 0, so the flag alone does not fix a page
  // size.
  if (UseCustomPageSize != 0 && CustomPageWidth > 0.1 && CustomPageHeight > 0.1)
    exporter.SetFixedPageSize(static_cast<float>(CustomPageWidth), static_cast<float>(CustomPageHeight));
  exporter.SetReportSheetSize(8.5f, 11.0f);
  // With one-colour vectors the raster images go out in greyscale whatever RasterColorMode says;
  // the record's own field is not changed.
  exporter.SetColourModes(Setting(VectorColorMode, VectorColor),
                          Setting(VectorColorMode == kOneColour ? kGreyscale : RasterColorMode, RasterColor),
                          Setting(MarkupColorMode, MarkupColor));
}

}  // namespace OXU
