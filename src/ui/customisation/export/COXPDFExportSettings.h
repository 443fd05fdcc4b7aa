// The option record of PDF output: passwords (held in memory only), the content options, the
// compatibility marking, the layering mode and fast web view; keys "PDF..." in the store.
#pragma once

#include "ui/customisation/export/COXExportSettings.h"

namespace OXU {

class COXPDFExportSettings : public COXExportSettings {
 public:
  COXPDFExportSettings() = default;
  COXPDFExportSettings(const COXPDFExportSettings& other) = default;
  ~COXPDFExportSettings() override;

  uint32_t GetExportFlags(const ExportDocumentFacts* document) const override;
  // The base's values, then, on a PDF exporter, the passwords and the PDF options.
  void ApplyToExporter(const ExportDocumentFacts* document, ZODBaseExporter& exporter) override;
  bool ReadKeys(const ISettingsStore& store) override;
  bool WriteKeys(ISettingsStore& store) const override;
  bool ReadXml() override;
  bool WriteXml() override;

  void SetOwnerPassword(const DLString& password);
  const DLString& GetOwnerPassword() const { return ownerPassword_; }
  void SetUserPassword(const DLString& password);
  const DLString& GetUserPassword() const { return userPassword_; }

  int32_t PasswordProtected = 0;
  int32_t MrkAsPDFAnnotations = 0;
  int32_t DoBlockAttributes = 1;
  int32_t DoHyperlinks = 1;
  int32_t DoBookmarks = 1;
  int32_t DoLayers = 1;
  int32_t PDFCompatibility = 0;
  int32_t RemoveHiddenText = 0;
  int32_t LayeringMode = 2;
  int32_t PDFFastWebView = 0;

 private:
  DLString ownerPassword_;
  DLString userPassword_;
};

}  // namespace OXU
