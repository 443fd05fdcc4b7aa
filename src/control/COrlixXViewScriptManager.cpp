// RedactUsingScripts: the script manager over the open document's edit markup; the scripts the
// user checked, each of which passed its check, then run in list order as one list.
#include "control/COrlixXView.h"
#include "control/services/ZODFileIO.h"
#include "platform/win/Win.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/tasks/CRedactScriptManagerDlg.h"

namespace OXU {

namespace {

// Whether the host lets the user change the scripts and their list.
constexpr int32_t kScriptEditingCommand = 236;

}  // namespace

void COrlixXView::RedactUsingScripts() {
  if (!documentOpen || !markupManager || !markupManager->IsMarkupEditLoaded() || OpenDocumentController() == nullptr)
    return;
  ScriptManagerServices services;
  ZODFileIO* files = fileIO.get();
  services.list = [files] {
    std::vector<DLString> scripts;
    if (files != nullptr) files->GetRedactionScriptList(scripts);
    return scripts;
  };
  services.store = [files](const std::vector<DLString>& scripts) {
    if (files != nullptr) files->StoreRedactionScriptList(scripts);
  };
  services.check = [this](const DLString& path) {
    int32_t flags = 0;
    return CheckRedactionScript(path, true, flags);
  };
  services.browse = [files](DLString& path, bool open, HWND owner) {
    return files != nullptr && files->BrowseRedactionScript(path, open, owner);
  };
  const CUICustomizationManager* customization = GetCustomization();
  services.editable = customization != nullptr && customization->IsCommandEnabled(kScriptEditingCommand);
  CRedactScriptManagerDlg dialog(MakeRedactionDialogSetup(), std::move(services));
  HWND parent = GetActiveWindow();
  if (dialog.DoModal(parent != nullptr ? parent : Window()) != IDOK) return;
  RedactFromScripts(dialog.GetResult());
}

}  // namespace OXU
