// The option record of TIFF output: resolution and compression; keys "TIFF..." in the store.
#pragma once

#include "ui/customisation/export/COXExportSettings.h"

namespace OXU {

class COXTIFFExportSettings : public COXExportSettings {
 public:
  static constexpr int kMinDpi = 60;
  static constexpr int kMaxDpi = 1200;

  COXTIFFExportSettings() = default;
  COXTIFFExportSettings(const COXTIFFExportSettings& other) = default;

  // The base's values, then, on a TIFF exporter, the resolution and compression.
  void ApplyToExporter(const ExportDocumentFacts* document, ZODBaseExporter& exporter) override;
  bool ReadKeys(const ISettingsStore& store) override;
  bool WriteKeys(ISettingsStore& store) const override;
  bool ReadXml() override;
  bool WriteXml() override;

  int32_t Dpi = 300;
  // The resolution of a document that is one raster image, used instead when the flag is set.
  int32_t SingleRasterDpi = 300;
  int32_t SingleRaster = 0;
  int32_t CompressionType = 5;  // a TIFF compression code
};

}  // namespace OXU
