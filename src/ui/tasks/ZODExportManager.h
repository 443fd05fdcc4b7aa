// The control's publish driver: it keeps the stored PDF, TIFF and secure-container settings in
// step with the control parameters, runs an interactive publish on them (the file name, then
// the control's own publishing member, so that a menu publish and a host publish take the same
// road), and writes one file for a member's run on the member's working copy.
//
// The publish options dialogs and the server's security settings are not part of this viewer:
// a publish that needs one answers kUnavailable and writes nothing. The write runs without a
// status dialog.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"

namespace OXU {

class IExportHost;

class ZODExportManager {
 public:
  static constexpr int32_t kPublishPdfCommand = 147;
  static constexpr int32_t kPublishTiffCommand = 195;
  static constexpr int32_t kPublishCsfCommand = 135;
  // Export parameter types.
  enum ExportType : int32_t { kTypePdf = 1, kTypeTiff = 2, kTypeCsf = 3 };
  // How an interactive publish ended.
  enum class PublishOutcome { kRan, kStopped, kUnavailable };

  explicit ZODExportManager(IExportHost* host);

  // Reloads the stored settings from the control parameters; nothing without them.
  void UpdateChildren();
  void RequestCancel() { cancelled_ = true; }
  bool WasCancelled() const { return cancelled_; }

  PublishOutcome PublishToPDF();
  PublishOutcome PublishToTIFF();
  PublishOutcome PublishToCSF();

  // One run on a working copy owned by the caller: true when the file was written. After a
  // false result WasCancelled tells a cancelled run from a failed one.
  bool RunPDFExport(COXPDFExportSettings& settings);
  bool RunTIFFExport(COXTIFFExportSettings& settings);
  bool RunCSFExport(COXCSFExportSettings& settings);

  // Empty for a type or name it does not handle; SetExportParam then changes nothing.
  DLString GetExportParam(int32_t type, const DLString& name) const;
  void SetExportParam(int32_t type, const DLString& name, const DLString& value);

  COXPDFExportSettings& GetPDFSettings() { return pdfSettings_; }
  COXTIFFExportSettings& GetTIFFSettings() { return tiffSettings_; }
  COXCSFExportSettings& GetCSFSettings() { return csfSettings_; }

  // The rights word of the container's security record for the settings.
  static uint32_t GetCSFRightFlags(const COXCSFExportSettings& settings);

 private:
  bool Flag(const char16_t* key) const;
  COXExportSettings* Settings(int32_t type);
  const COXExportSettings* Settings(int32_t type) const;
  // The road every run shares: the command, the document, then the write.
  template <typename Write>
  bool Run(int32_t command, Write write);
  bool WritePDF(COXPDFExportSettings& settings);
  bool WriteTIFF(COXTIFFExportSettings& settings);
  bool WriteCSF(COXCSFExportSettings& settings);
  // The CSF option flow: kRan to go on.
  PublishOutcome RunCSFPublishOptions();

  IExportHost* host_;
  bool cancelled_ = false;
  COXPDFExportSettings pdfSettings_;
  COXTIFFExportSettings tiffSettings_;
  COXCSFExportSettings csfSettings_;
};

}  // namespace OXU
