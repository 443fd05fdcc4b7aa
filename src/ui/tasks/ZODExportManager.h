// The control's publish driver: it keeps the stored PDF, TIFF and secure-container settings in
// step with the control parameters, runs an interactive publish on them (the options dialog,
// the file name, then the control's own publishing member, so that a menu publish and a host
// publish take the same road), and writes one file for a member's run on the member's working
// copy under the status dialog, which shows the pages written and offers Cancel. In integration
// mode a container can take its security from the document server: the server's settings file
// is fetched once for the publish, sealed into the container, and deleted when the publish ends.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DLString.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"

namespace OXU {

class CSCFDataSecurity;
class IExportHost;
class ZODExportStatusDlg;

class ZODExportManager {
 public:
  static constexpr int32_t kPublishPdfCommand = 147;
  static constexpr int32_t kPublishTiffCommand = 195;
  static constexpr int32_t kPublishCsfCommand = 135;
  // Export parameter types.
  enum ExportType : int32_t { kTypePdf = 1, kTypeTiff = 2, kTypeCsf = 3 };
  // How an interactive publish ended.
  enum class PublishOutcome { kRan, kStopped };

  explicit ZODExportManager(IExportHost* host);

  // Reloads the stored settings from the control parameters; nothing without them.
  void UpdateChildren();
  void RequestCancel() { cancelled_ = true; }
  void ClearCancel() { cancelled_ = false; }
  bool WasCancelled() const { return cancelled_; }
  bool HasOwner() const { return host_ != nullptr; }

  PublishOutcome PublishToPDF();
  PublishOutcome PublishToTIFF();
  PublishOutcome PublishToCSF();

  // One run on a working copy owned by the caller: true when the file was written. After a
  // false result WasCancelled tells a cancelled run from a failed one.
  bool RunPDFExport(COXPDFExportSettings& settings);
  bool RunTIFFExport(COXTIFFExportSettings& settings);
  bool RunCSFExport(COXCSFExportSettings& settings);

  // The status dialog's write of the run under way; true when the file was written.
  bool WritePending();
  // The control's page and band callbacks during a run: the page is noted and shown; false when
  // the run is to stop (a cancel was asked for). Outside a run the answer is true.
  bool NoteOutputPage(int index, int count);
  void NoteOutputBand(int band, int count);
  bool IsRunning() const { return runKind_ != kRunNone; }
  int GetLastOutputPage() const { return lastOutputPage_; }
  int GetLastOutputCount() const { return lastOutputCount_; }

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
  enum RunKind { kRunNone = 0, kRunPdf = 1, kRunTiff = 2, kRunCsf = 3 };
  // The road every run shares: the command, the document, the package, then the write under
  // the status dialog.
  bool Run(RunKind kind, int32_t command, COXExportSettings& settings);
  void EndRun();
  // The options dialogs of an interactive publish: false when the user cancelled.
  bool RunPDFOptions();
  bool RunTIFFOptions();
  bool WritePDF(COXPDFExportSettings& settings);
  bool WriteTIFF(COXTIFFExportSettings& settings);
  bool WriteCSF(COXCSFExportSettings& settings);
  // The container's security record from the settings' passwords, expiry and permits.
  static std::shared_ptr<CSCFDataSecurity> SecurityRecordOf(const COXCSFExportSettings& settings);
  // The CSF option flow: false when the user cancelled.
  bool RunCSFPublishOptions();
  // Integration mode with `securityoptionsfromserver` on: the container's security is the
  // document server's.
  bool WantsServerSecurity() const;

  IExportHost* host_;
  bool cancelled_ = false;
  ZODExportStatusDlg* statusDialog_ = nullptr;
  COXExportSettings* pending_ = nullptr;
  RunKind runKind_ = kRunNone;
  int lastOutputPage_ = -1;
  int lastOutputCount_ = 0;
  // The options dialogs offer the choice of a file or a mail message.
  bool outputChoice_ = true;
  COXPDFExportSettings pdfSettings_;
  COXTIFFExportSettings tiffSettings_;
  COXCSFExportSettings csfSettings_;
  // The server's security-settings file of the container publish under way; empty when none.
  DLString serverSecurityFile_;
};

}  // namespace OXU
