// The option record of an export (PDF, TIFF or CSF): the output file, the metadata XML the host
// exchanges, the paper list (the built-in table, then the user's sizes), the custom page size,
// the pages selected, the report options, the colour modes and banner fitting. The derived
// records add their own options, their keys in the settings store and their metadata elements.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "ui/customisation/export/CExportPageSize.h"

namespace OXU {

class CXMLTree;
class ISettingsStore;
class ZODBaseExporter;

// What an export's options depend on in the open document.
struct ExportDocumentFacts {
  int pageCount = 0;
  bool hasChangemarks = false;
  bool hasPendingRedactions = false;  // a redaction not yet applied
};

class COXExportSettings {
 public:
  static constexpr const char16_t* kSection = u"PUB";
  static constexpr const char16_t* kDefaultPageSize = u"Letter (8.5 x 11.0 in)|in|8.5|11.0";
  static constexpr int kMaxCustomSizes = 59;
  // Page list texts longer than this, or selecting more pages, are refused.
  static constexpr int kMaxPageListText = 65536;
  static constexpr size_t kMaxSelectedPages = 1000000;

  COXExportSettings();
  COXExportSettings(const COXExportSettings& other);
  COXExportSettings& operator=(const COXExportSettings&) = delete;
  virtual ~COXExportSettings();

  // The option word for an exporter; the document null when none is open.
  virtual uint32_t GetExportFlags(const ExportDocumentFacts* document) const;
  // Hands the record's values to the exporter before it runs; the document may be null.
  virtual void ApplyToExporter(const ExportDocumentFacts* document, ZODBaseExporter& exporter);
  // The record's keys in section "PUB"; true when done (the base has none).
  virtual bool ReadKeys(const ISettingsStore&) { return false; }
  virtual bool WriteKeys(ISettingsStore&) const { return false; }
  // Applies MetaDataString to the fields; true when a page list or the integration mode was read.
  virtual bool ReadXml();
  // Rebuilds MetaDataString; false (and it empty) when the markup colour mode is unknown.
  virtual bool WriteXml();

  void BuildPaperTable();
  // The index of the size in the list (an equal one is not added twice), -1 when it does not parse.
  int AddPageSize(const DLString& text);
  void ClearPageSizes() { pageSizes_.clear(); }
  const std::vector<std::unique_ptr<CExportPageSize>>& GetPageSizes() const { return pageSizes_; }
  uint32_t GetBuiltInCount() const { return builtInCount_; }

  bool SetPageList(const DLString& text);
  // Appends the selection as page numbers from 1 with runs; false when none is selected.
  bool FormatPageList(DLString& out) const;
  void RestrictPageList(int lastPage);
  const std::vector<int>& GetSelectedPages() const { return selectedPages_; }
  void SetSelectedPages(const std::vector<int>& pages) { selectedPages_ = pages; }
  const DLString& GetPageListText() const { return pageListText_; }

  void WriteCustomPageSizes(ISettingsStore& store, const char16_t* prefix) const;
  // The document colour key sets the vector and raster modes, the markup key the markup mode;
  // each mode's one-colour becomes black.
  void ReadColourKeys(const ISettingsStore& store, const char16_t* documentKey, const char16_t* markupKey);
  void ReadPageSizeKeys(const ISettingsStore& store, const char16_t* prefix, const char16_t* defaultSize,
                        const char16_t* indexKey, const char16_t* flagKey);

  void SetMetadataXml(const DLString& text) { MetaDataString = text; }
  const DLString& GetMetadataXml() const { return MetaDataString; }
  bool IsIntegrationExport() const { return integrationExport_ != 0; }

  DLString Filename;
  DLString MetaDataString;
  int32_t UseCustomPageSize = 0;
  int32_t CustomPageSizeIndex = 0;
  double CustomPageWidth = 0.0;
  double CustomPageHeight = 0.0;
  int32_t OutputRedactionInfo = 0;
  int32_t OutputChangemarks = 0;
  int32_t OutputDestination = 0;
  int32_t ViewStateExports = 0;
  uint8_t WriteExtraPagesToText = 0;
  DLString ExtraPagesTextFileName;
  uint8_t FinalizeRedactions = 1;
  int32_t VectorColorMode = 2;
  DLColor VectorColor{0, 0, 0};
  int32_t RasterColorMode = 2;
  DLColor RasterColor{0, 0, 0};
  int32_t MarkupColorMode = 2;
  DLColor MarkupColor{0, 0, 0};
  int32_t FitInsideBanners = 0;

 protected:
  // The metadata read as a tree; false when there is none. A text that is not XML gives the
  // reader's warning and what it read.
  bool ParseMetadata(CXMLTree& tree) const;
  // The tree written back as the metadata text.
  void StoreMetadata(const CXMLTree& tree);

 private:
  std::vector<std::unique_ptr<CExportPageSize>> pageSizes_;
  uint32_t builtInCount_ = 0;
  std::vector<int> selectedPages_;
  int32_t integrationExport_ = 0;
  DLString pageListText_;
};

// Settings values as numbers: the leading decimal integer, 0 when there is none.
int32_t KeyNumber(const DLString& value);
// 1 when the value's number is not 0; 1 when it is exactly 1.
inline int32_t KeyNonZero(const DLString& value) { return KeyNumber(value) != 0 ? 1 : 0; }
inline int32_t KeyIsOne(const DLString& value) { return KeyNumber(value) == 1 ? 1 : 0; }
// A key's text; false (value empty) when the store holds none.
bool ReadKey(const ISettingsStore& store, const char16_t* key, DLString& value);
void WriteKey(ISettingsStore& store, const char16_t* key, int64_t value);

}  // namespace OXU
