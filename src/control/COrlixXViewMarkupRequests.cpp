// The user's markup file commands, which the file requests of the integration and the host run
// as well: each checks its command and what it needs, asks the file manager for the file and
// hands a chosen one to the automation member, which does the work. A cancelled dialog ends
// the command silently.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/ZODController.h"

namespace OXU {

namespace {

constexpr int kOpenEditCommand = 107;
constexpr int kSaveAsCommand = 110;
constexpr int kSaveAsDxfCommand = 111;
constexpr int kOpenReviewCommand = 114;
constexpr int kSaveStampTemplateCommand = 213;
constexpr int kSaveAsStampTemplateCommand = 214;
constexpr int kOpenStampTemplateCommand = 215;
constexpr int kOpenTakeoffTemplateCommand = 305;

// The path with its extension replaced by `extension` (which starts with '.').
DLString WithExtension(const DLString& path, const char16_t* extension) {
  DLString drive, folder, title;
  path.SplitPath(&drive, &folder, &title, nullptr);
  DLString result;
  return DLString(result.MakePath(drive.GetData(), folder.GetData(), title.GetData(), extension));
}

bool ContainsNoCase(DLString text, DLString part) {
  text.MakeLower();
  part.MakeLower();
  return text.Find(part.GetData()) >= 0;
}

// Sets the flag while the member runs, so that its command gate lets the control's own flow by.
void CallBypassingGate(bool& bypass, HRESULT (IOrlixClientXView_1::*member)(BSTR), IOrlixClientXView_1* control,
                       const DLString& name) {
  bypass = true;
  (control->*member)(ToBstr(name).Get());
  bypass = false;
}

}  // namespace

DLString COrlixXView::DefaultMarkupName() {
  if (!markupManager || localSourceName.GetLength() == 0) return DLString();
  const DLString proposed = WithExtension(localSourceName, u".xrl");
  if (ContainsNoCase(markupManager->GetEditMarkupFileName(), proposed)) return DLString();
  for (int index = 0; index < markupManager->GetReviewMarkupCount(); ++index)
    if (ContainsNoCase(markupManager->GetReviewMarkupFileName(index), proposed)) return DLString();
  return proposed;
}

void COrlixXView::OpenMarkupReviewCommand() {
  if (!IsCommandAvailable(kOpenReviewCommand) || !fileIO || !markupManager) return;
  DLString name = DefaultMarkupName();
  if (fileIO->BrowseMarkupForReview(name)) static_cast<IOrlixClientXView_1*>(this)->OpenMarkupReview(ToBstr(name).Get());
}

void COrlixXView::OpenMarkupEditCommand() {
  if (!IsCommandAvailable(kOpenEditCommand) || !fileIO || !markupManager) return;
  DLString name = DefaultMarkupName();
  if (fileIO->BrowseMarkupForEdit(name)) static_cast<IOrlixClientXView_1*>(this)->OpenMarkupEdit(ToBstr(name).Get());
}

void COrlixXView::SaveMarkupAs(bool forced) {
  if ((!forced && !IsCommandAvailable(kSaveAsCommand)) || !fileIO || !markupManager ||
      !markupManager->IsMarkupEditLoaded())
    return;
  DLString proposed = markupManager->GetEditMarkupFileName();
  if (proposed.GetLength() == 0) proposed = WithExtension(GetDocumentTitle(false), u".xrl");
  DLString name;
  if (!fileIO->BrowseMarkupSaveAs(proposed, name)) return;
  CallBypassingGate(markupSaveAsBypass, &IOrlixClientXView_1::SaveAsMarkupEdit, this, name);
}

void COrlixXView::SaveMarkupAsDxfCommand() {
  if (!IsCommandAvailable(kSaveAsDxfCommand) || !fileIO || !markupManager || !triadManager ||
      triadManager->GetController() == nullptr)
    return;
  DLString proposed = markupManager->GetEditMarkupFileName();
  if (proposed.GetLength() == 0 && markupManager->GetReviewMarkupCount() > 0)
    proposed = markupManager->GetReviewMarkupFileName(0);
  if (!markupManager->IsMarkupEditLoaded() && markupManager->GetReviewMarkupCount() == 0) return;
  DLString name;
  if (fileIO->BrowseMarkupSaveAsDXF(proposed, name))
    static_cast<IOrlixClientXView_1*>(this)->SaveAsMarkupEditDXF(ToBstr(name).Get());
}

void COrlixXView::OpenStampTemplateCommand() {
  if (!IsCommandAvailable(kOpenStampTemplateCommand) || !fileIO || !markupManager) return;
  DLString name;
  if (fileIO->BrowseStampTemplate(name))
    static_cast<IOrlixClientXView_1*>(this)->OpenMarkupStampTemplate(ToBstr(name).Get());
}

void COrlixXView::SaveStampTemplateAs(bool forced) {
  if ((!forced && !IsCommandAvailable(kSaveAsStampTemplateCommand)) || !fileIO || !markupManager ||
      !markupManager->IsStampTemplateLoaded())
    return;
  DLString name;
  if (!fileIO->BrowseStampTemplateSaveAs(markupManager->GetStampTemplateFileName(), name)) return;
  CallBypassingGate(stampSaveAsBypass, &IOrlixClientXView_1::SaveAsMarkupStampTemplate, this, name);
}

// A host that takes this request saves the template itself; the integration never does.
void COrlixXView::SaveStampTemplateCommand() {
  if (!IsCommandAvailable(kSaveStampTemplateCommand) || !markupManager || !markupManager->IsStampTemplateLoaded())
    return;
  if (fileIO && !integrationMode && fileIO->IsHostHandled(kRequestSaveStampTemplate)) {
    viewEvents.Fire_RequestSaveMarkupStampTemplate();
    return;
  }
  static_cast<IOrlixClientXView_1*>(this)->SaveMarkupStampTemplate();
}

void COrlixXView::OpenTakeoffTemplateCommand() {
  if (!IsCommandAvailable(kOpenTakeoffTemplateCommand) || !fileIO || !markupManager) return;
  DLString name;
  if (fileIO->BrowseTakeoffTemplate(name))
    static_cast<IOrlixClientXView_1*>(this)->OpenMarkupTakeoffTemplate(ToBstr(name).Get());
}

// The save-as member's command gate lets this flow by: SaveMarkupTakeoffTemplate runs it for a
// template without a name.
void COrlixXView::SaveTakeoffTemplateAs() {
  if (!fileIO || !markupManager) return;
  DLString name;
  if (!fileIO->BrowseTakeoffTemplateSaveAs(markupManager->GetTakeoffTemplateFileName(), name)) return;
  CallBypassingGate(takeoffSaveAsBypass, &IOrlixClientXView_1::SaveAsMarkupTakeoffTemplate, this, name);
}

HRESULT COrlixXView::SaveAsMarkupEditDXF(BSTR value) {
  if (!IsCommandAvailable(kSaveAsDxfCommand) || !markupManager || !triadManager) return S_OK;
  const ZODController* controller = triadManager->GetController();
  if (controller == nullptr) return S_OK;
  const DLString name = FromBstr(value);
  if (!CheckOutputFile(name)) return S_OK;
  const int page = triadManager->GetView() != nullptr ? controller->GetCurrentPage() : -1;
  if (markupManager->SaveEditMarkupAsDXF(name, page)) {
    ReportMarkupOutputFile(kOutputMarkupSaveAsDxf, name);
    return S_OK;
  }
  ShowWaitingErrors();
  return S_OK;
}

}  // namespace OXU
