// The two small choices of a secure container publish: how its redactions are treated (removed
// for good, or kept behind a password for the unredacted view), and where it goes (a file only,
// or a mail message).
#pragma once

#include "ui/tasks/PublishOptionsDialog.h"

namespace OXU {

class CCSFExportRedactionOptionsDlg final : public PublishOptionsDialog {
 public:
  static constexpr int kTemplate = 3241;
  static constexpr int kFinalize = 3236;
  static constexpr int kAllowUnredacted = 3237;
  static constexpr int kPassword = 3238;
  static constexpr int kConfirm = 3239;
  static constexpr int kHelp = 3240;
  static constexpr int kHelpContext = 5;

  explicit CCSFExportRedactionOptionsDlg(IExportHost& host)
      : PublishOptionsDialog(host, kTemplate, {kHelp, kHelpContext, 0, false}) {}

  // Set until the user chooses the password; the password then chosen.
  bool finalize = true;
  DLString password;

 private:
  void OnInitDialog() override;
  bool OnCommand(int id, int notification) override;
  bool OnPublish() override;
};

class CCSFExportOutputOptionsDlg final : public PublishOptionsDialog {
 public:
  static constexpr int kTemplate = 3244;
  static constexpr int kFileOnly = 3245;
  static constexpr int kEmail = 3246;
  static constexpr int kHelp = 3247;
  static constexpr int kHelpContext = 79;

  explicit CCSFExportOutputOptionsDlg(IExportHost& host)
      : PublishOptionsDialog(host, kTemplate, {kHelp, kHelpContext, 0, false}) {}

  // 0 a file only, 1 a mail message.
  int32_t choice = 0;

 private:
  void OnInitDialog() override;
  bool OnCommand(int id, int notification) override;
  bool OnPublish() override;
};

}  // namespace OXU
