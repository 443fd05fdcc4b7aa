#include "ui/tasks/CCSFExportChoiceDlgs.h"

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "ui/tasks/IExportHost.h"

namespace OXU {

void CCSFExportRedactionOptionsDlg::OnInitDialog() {
  Check(kFinalize, true);
  Check(kAllowUnredacted, false);
  Enable({kPassword, kConfirm}, false);
  finalize = true;
}

bool CCSFExportRedactionOptionsDlg::OnCommand(int id, int notification) {
  if (notification != BN_CLICKED) return false;
  if (id != kFinalize && id != kAllowUnredacted) return false;
  Enable({kPassword, kConfirm}, IsChecked(kAllowUnredacted));
  return true;
}

bool CCSFExportRedactionOptionsDlg::OnPublish() {
  if (!IsChecked(kAllowUnredacted)) {
    finalize = true;
    return true;
  }
  DLString chosen;
  if (!ReadPassword({kAllowUnredacted, kPassword, kConfirm}, chosen)) return false;
  finalize = false;
  password = chosen;
  return true;
}

void CCSFExportOutputOptionsDlg::OnInitDialog() {
  Check(kFileOnly, true);
  Check(kEmail, false);
  choice = 0;
}

bool CCSFExportOutputOptionsDlg::OnCommand(int, int) { return false; }

bool CCSFExportOutputOptionsDlg::OnPublish() {
  choice = IsChecked(kEmail) ? 1 : 0;
  return true;
}

}  // namespace OXU
