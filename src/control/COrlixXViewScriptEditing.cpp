// EditScript: the find phrases of a redaction script edited in the script editor and written as
// an XML script, to the file named or to one the user chooses. A named script is edited only
// once it passed its check; a host marked safe for untrusted callers names no local file.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODFileIO.h"
#include "markup/model/RedlineElementProperties.h"
#include "platform/com/Bstr.h"
#include "ui/tasks/CRedactScriptEditorDlg.h"
#include "view/ZODCompareController.h"

namespace OXU {

RedactionDialogSetup COrlixXView::MakeRedactionDialogSetup() {
  RedactionDialogSetup setup;
  setup.centreOver = Window();
  ZODCompareController* controller = OpenDocumentController();
  if (CRedlineElementProperties* properties = controller ? controller->GetDefaultMarkupProperties() : nullptr)
    setup.defaultColour = properties->BlockoutColor.ToColorRef();
  if (parameters) {
    setup.colourPalette = parameters->GetValue(DLString(u"enablemarkupcolorpalette")).flag;
    setup.options = &parameters->GetRedactionOptions();
  }
  setup.showHelp = [this](int topic) { DisplayHelpTopic(topic); };
  return setup;
}

HRESULT COrlixXView::EditScript(BSTR scriptFileName, BSTR* result) {
  DLString name = FromBstr(scriptFileName);
  DLString written;
  // The caller's file is a local one: an untrusted caller names none.
  if (name.GetLength() > 0 && CallerUntrusted()) return Answer(written, result);
  CRedactScriptEditorDlg dialog(MakeRedactionDialogSetup());
  if (name.GetLength() > 0) {
    int32_t flags = 0;
    if (!CheckRedactionScript(name, true, flags) || !dialog.GetScript().ReadScriptFile(name, flags))
      return Answer(written, result);
  }
  for (;;) {
    HWND parent = GetActiveWindow();
    if (dialog.DoModal(parent != nullptr ? parent : Window()) != IDOK) break;
    // Without a name the user chooses one; cancelling that shows the editor again.
    if (name.GetLength() == 0 && (!fileIO || !fileIO->BrowseRedactionScript(name, false, Window()))) {
      name.Empty();
      continue;
    }
    if (CheckOutputFile(name) && dialog.GetScript().WriteXmlScript(name) == 0) written = name;
    break;
  }
  return Answer(written, result);
}

}  // namespace OXU
