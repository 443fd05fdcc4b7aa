// The markup properties bar in the information bar's row: made after the find bar, refreshed
// when the default markup properties, the tool or the markup input files change, and handed
// the markup parameters the host sets.
#include "control/COrlixXView.h"
#include "markup/model/RedlineElementProperties.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/shell/CInfobarCtrl.h"

namespace OXU {

void COrlixXView::CreateMarkupPropsBar() {
  if (!infoBar) return;
  markupPropsBar = std::make_unique<CMrkPropsCtrl>(infoBar->GetHwnd(), &containerOwner, &markupPropsOwner);
  if (markupPropsBar->GetHwnd() == nullptr) {
    markupPropsBar.reset();
    return;
  }
  ShowWindow(markupPropsBar->GetHwnd(), SW_HIDE);
  infoBar->SetChildBar(CInfobarCtrl::ChildBar::kMarkupProperties, markupPropsBar.get());
  markupPropsBar->UpdateChildren();
}

void COrlixXView::DestroyMarkupPropsBar() {
  if (infoBar) infoBar->SetChildBar(CInfobarCtrl::ChildBar::kMarkupProperties, nullptr);
  markupPropsBar.reset();
}

void COrlixXView::RefreshMarkupPropsBar() {
  if (!markupPropsBar) return;
  markupPropsBar->Refresh();
  // The row makes room for the bar as it shows or hides.
  if (infoBar) infoBar->Refresh();
}

void COrlixXView::ApplyMarkupPropsParameter(const DLString& name, const DLString& value) {
  if (!markupPropsBar) return;
  if (name.EqualsNoCase(u"markupcolor")) markupPropsBar->ApplyColorParameter(RedlineMask::kColor, value);
  else if (name.EqualsNoCase(u"markupblockoutcolor")) markupPropsBar->ApplyColorParameter(RedlineMask::kBlockoutColor, value);
  else if (name.EqualsNoCase(u"markuptextbackgroundcolor"))
    markupPropsBar->ApplyColorParameter(RedlineMask::kSecondaryColor, value);
  else if (name.EqualsNoCase(u"defaulttextmarkupfont")) markupPropsBar->ApplyFontParameter(value);
  else if (name.EqualsNoCase(u"customtextheights")) markupPropsBar->UpdateChildren();
  else return;
  RefreshMarkupPropsBar();
}

}  // namespace OXU
