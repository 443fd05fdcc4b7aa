/*
 * Hands the integration bridge's calls straight to the viewer control. It keeps no state but the
 * reference to the control, which must therefore outlive it. Results come back unchecked, so a
 * null pointer from the control reaches the bridge as null.
 */
#include "control/ViewerIntegrationOwner.h"

#include "control/COrlixXView.h"

namespace OXU {

HWND ViewerIntegrationOwner::GetControlWindow() { return control_.GetControlWindow(); }
HINSTANCE ViewerIntegrationOwner::GetResourceModule() { return control_.GetResourceModule(); }
CControlParameters* ViewerIntegrationOwner::GetParameters() { return control_.GetParameters(); }
CDLOXErrorManager* ViewerIntegrationOwner::GetErrorManager() { return control_.GetErrorManager(); }
CIntegration* ViewerIntegrationOwner::GetFileIOEvents() { return control_.GetFileIOEvents(); }
bool ViewerIntegrationOwner::CallerUntrusted() { return control_.CallerUntrusted(); }
void ViewerIntegrationOwner::PutSuppressInfoMessages(bool suppress) { control_.PutSuppressInfoMessages(suppress); }
int ViewerIntegrationOwner::GetCurrentPageNumber() { return control_.GetCurrentPageNumber(); }
void ViewerIntegrationOwner::PutCurrentPageNumber(int page) { control_.PutCurrentPageNumber(page); }
void ViewerIntegrationOwner::NotifyListener(int32_t event, const DLString& file) { control_.NotifyListener(event, file); }

void ViewerIntegrationOwner::MarkEditMarkupModified() { control_.MarkEditMarkupModified(); }

// The control fills an out parameter while the bridge expects a returned text, so a local carries
// the name across; the index is passed on without a range check.
DLString ViewerIntegrationOwner::GetReviewMarkupFileName(int index) {
  DLString name;
  control_.GetReviewMarkupFileName(index, name);
  return name;
}

}  // namespace OXU
