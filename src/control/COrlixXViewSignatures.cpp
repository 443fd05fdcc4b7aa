// The automation members of the user's signature marks: signing every unsigned signature
// markup of the edit markup, and the marks' text forms for the host; and whether the markup
// controller makes missing marks on demand; marks the host sets as parameters.
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Settings.h"
#include "markup/model/RedlineXmlValues.h"
#include "platform/com/Bstr.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/IRedlineableController.h"

namespace OXU {

void COrlixXView::SetAdHocSignatureCreation(bool on) {
  if (IRedlineableController* controller = GetMarkupController()) controller->SetAdHocSignatureCreation(on);
}

void COrlixXView::ApplySignatureItem(int type, const DLString& text) {
  if (markupManager) markupManager->GetSignatureStrings().ApplyHostItem(type, text);
}

bool COrlixXView::PrepareSignatureTool() {
  constexpr int32_t kRedlineOptions = 2, kSignatureTypeKey = 97;
  CSettings* settings = triadManager ? triadManager->GetApp().GetSettings() : nullptr;
  if (!markupManager || settings == nullptr) return false;
  const int type = RedlineXml::ReadSignatureType(settings->GetString(kRedlineOptions, kSignatureTypeKey));
  return markupManager->GetSignatureStrings().PrepareItem(type, false);
}

HRESULT COrlixXView::SignAll() {
  if (documentOpen && markupManager) markupManager->GetSignatureStrings().SignAll();
  return S_OK;
}

HRESULT COrlixXView::GetSignatureStrings(BSTR, BSTR, BSTR, IOxStringAnswer* SignatureFilename,
                                         IOxStringAnswer* InitialsFilename, IOxStringAnswer* SealImageFilename,
                                         IOxStringAnswer* NameString, IOxStringAnswer* TitleString) {
  if (!markupManager) return S_OK;
  const std::array<DLString, 5> texts = markupManager->GetSignatureStrings().Serialize();
  IOxStringAnswer* const answers[5] = {SignatureFilename, InitialsFilename, SealImageFilename, NameString, TitleString};
  for (size_t i = 0; i < texts.size(); ++i)
    if (answers[i] != nullptr) answers[i]->put_Answer(com::Bstr(texts[i].GetData()).Get());
  return S_OK;
}

}  // namespace OXU
