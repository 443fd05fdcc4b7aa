/*
 * Carries the TIFF options between the settings store, the XML metadata and a TIFF exporter.
 * Compression has three forms: the code held in the field, a small number in the store and a name
 * in the XML, with helper functions translating between them. For XML and for the exporter the
 * base class runs first and the TIFF values follow. The XML code here adds the compression but not
 * the resolution, which it leaves to the store.
 */
#include "ui/customisation/export/COXTIFFExportSettings.h"

#include <algorithm>

#include "export/CTIFFExporter.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/options/COXContainerSettings.h"

namespace OXU {

namespace {

constexpr int32_t kGroup4 = kTiffGroup4;
constexpr int32_t kLzw = kTiffLzw;
constexpr int32_t kJpeg = kTiffJpeg;
constexpr int32_t kPackBits = kTiffPackBits;

// The compression codes as the store numbers them.
int32_t StoredCompression(int32_t code) {
  // LZW has no case of its own: it takes the default 2, as does a code outside the four.
  switch (code) {
    case kGroup4: return 0;
    case kPackBits: return 1;
    case kJpeg: return 3;
    default: return 2;
  }
}

// The inverse of StoredCompression. 2 and each unlisted number give LZW, so a stored 9 is read as
// LZW and written back as 2.
int32_t CompressionFromStore(int32_t value) {
  switch (value) {
    case 0: return kGroup4;
    case 1: return kPackBits;
    case 3: return kJpeg;
    default: return kLzw;
  }
}

// These names are both written to the XML and matched on reading, so changing one makes existing
// metadata unreadable for that code. A code outside the four has no name and gives null.
const char16_t* CompressionName(int32_t code) {
  switch (code) {
    case kGroup4: return u"CCITTFAX4";
    case kLzw: return u"LZW";
    case kJpeg: return u"JPG";
    case kPackBits: return u"Packbits";
    default: return nullptr;
  }
}

}  // namespace

void COXTIFFExportSettings::ApplyToExporter(const ExportDocumentFacts* document, ZODBaseExporter& exporter) {
  COXExportSettings::ApplyToExporter(document, exporter);
  if (auto* tiff = dynamic_cast<CTIFFExporter*>(&exporter)) {
    tiff->SetResolution(Dpi);
    tiff->SetCompression(CompressionType);
  }
}

bool COXTIFFExportSettings::ReadKeys(const ISettingsStore& store) {
  ReadPageSizeKeys(store, u"TIFFPageSize", kDefaultPageSize, u"TIFFCustomPageSizeIndex", u"TIFFUseCustomPageSize");
  DLString value;
  // Brought into 60 to 1200: a stored 20 becomes 60 and 5000 becomes 1200. Without the key the
  // present value stays.
  if (ReadKey(store, u"TIFFDPI", value)) Dpi = std::clamp(KeyNumber(value), kMinDpi, kMaxDpi);
  if (ReadKey(store, u"TIFFDoFitWithinBanners", value)) FitInsideBanners = KeyNonZero(value);
  ReadColourKeys(store, u"TIFFDocColorSetting", u"TIFFMarkupColorSetting");
  if (ReadKey(store, u"TIFFOutputChangemarks", value)) OutputChangemarks = KeyIsOne(value);
  if (ReadKey(store, u"TIFFOutputRedactions", value)) OutputRedactionInfo = KeyIsOne(value);
  if (ReadKey(store, u"TIFFCompression", value)) CompressionType = CompressionFromStore(KeyNumber(value));
  return true;
}

bool COXTIFFExportSettings::WriteKeys(ISettingsStore& store) const {
  WriteCustomPageSizes(store, u"TIFFPageSize");
  WriteKey(store, u"TIFFUseCustomPageSize", UseCustomPageSize);
  WriteKey(store, u"TIFFCustomPageSizeIndex", CustomPageSizeIndex);
  WriteKey(store, u"TIFFDPI", Dpi);
  WriteKey(store, u"TIFFDoFitWithinBanners", FitInsideBanners);
  WriteKey(store, u"TIFFDocColorSetting", VectorColorMode);
  WriteKey(store, u"TIFFMarkupColorSetting", MarkupColorMode);
  WriteKey(store, u"TIFFOutputChangemarks", OutputChangemarks);
  WriteKey(store, u"TIFFOutputRedactions", OutputRedactionInfo);
  WriteKey(store, u"TIFFCompression", StoredCompression(CompressionType));
  return true;
}

bool COXTIFFExportSettings::WriteXml() {
  if (!COXExportSettings::WriteXml()) return false;
  CXMLTree tree;
  // Loads what the metadata already holds, so the compression is added to it.
  ParseMetadata(tree);
  tree.AddChild(u"CompressionType", CompressionName(CompressionType));
  StoreMetadata(tree);
  return true;
}

bool COXTIFFExportSettings::ReadXml() {
  const bool result = COXExportSettings::ReadXml();
  CXMLTree tree;
  if (!ParseMetadata(tree)) return result;
  if (const CXMLElement* element = tree.FindChild(u"CompressionType")) {
    const DLString& name = element->GetWrittenValue();
    // Tries the name of each known code, ignoring case, so "lzw" is found too. All four codes have
    // a name, so no null is compared, and an unknown name leaves the compression unchanged.
    for (int32_t code : {kGroup4, kPackBits, kJpeg, kLzw})
      if (name.EqualsNoCase(CompressionName(code))) CompressionType = code;
  }
  return result;
}

}  // namespace OXU
