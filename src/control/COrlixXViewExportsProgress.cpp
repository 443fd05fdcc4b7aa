// The exporters' page and band callbacks while the control publishes: each page is announced
// to the host and shown in the publish status dialog, and a cancel asked for there stops the
// exporter at its next page.
#include "control/COrlixXView.h"
#include "ui/tasks/ZODExportManager.h"

namespace OXU {

bool COrlixXView::BeginOutputPage(int index, int count, int sourcePage, int, int type) {
  if (!exportManager || !exportManager->IsRunning()) return true;
  viewEvents.Fire_PageOutput(type, sourcePage + 1, count, u"");
  if (exportManager->NoteOutputPage(index, count)) return true;
  viewEvents.Fire_ExportCanceled(type, u"");
  return false;
}

void COrlixXView::ReportBandProgress(int, int, int band, int bandCount) {
  if (exportManager) exportManager->NoteOutputBand(band, bandCount);
}

}  // namespace OXU
