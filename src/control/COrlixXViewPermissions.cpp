// The host's switches of whole groups of user functions. Each is a flag of the parameters, the
// same one its configuration key sets, so a later parameter block and the property meet in
// one value; page control alone has no key.
#include "control/COrlixXView.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/tasks/ZODCompareCtrl.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "render/ZODIsoBanners.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/markup/ZODBannerCtrl.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"

namespace OXU {

namespace {

// The key of page control: none.
constexpr const char16_t* kPageControl = nullptr;

}  // namespace

void COrlixXView::UpdateControlVisibility() {
  ++visibilityUpdates;
  if (ZODIsoBanners* banners = ApplicationBanners()) banners->changed = true;
  // The banner bar is shown here and hides itself again when it has nothing to show.
  if (bannerBar) {
    ShowWindow(bannerBar->GetHwnd(), SW_SHOWNA);
    bannerBar->Refresh();
  }
  // The information bar likewise: it hides itself without a document unless busy.
  if (infoBar) {
    ShowWindow(infoBar->GetHwnd(), SW_SHOWNA);
    infoBar->Refresh();
  }
  // The bar beside the side panels shows unless the host hid it; the panels while they are open.
  if (panelToggle) {
    const bool hidden = customization && customization->IsCtrlHidden(panelToggle->GetCtrlId());
    ShowWindow(panelToggle->GetHwnd(), hidden ? SW_HIDE : SW_SHOWNA);
    panelToggle->Refresh();
  }
  if (panelContainer) {
    const bool hidden = customization && customization->IsCtrlHidden(panelContainer->GetCtrlId());
    if (sidePanelShown && !hidden) ShowWindow(panelContainer->GetHwnd(), SW_SHOWNA);
    else ShowWindow(panelContainer->GetHwnd(), SW_HIDE);
    panelContainer->Refresh();
  }
  if (taskBar) taskBar->Refresh();
  RefreshMarkupPropsBar();
  RefreshMeasureResultsBar();
  FollowLeftColumnChoice(false);
  // The compare bar shows only while a compare document is attached.
  if (compareBar) compareBar->Refresh();
  LayoutChildWindows();
}

void COrlixXView::HideMarkupBarPopup() {
  if (!markupToolsBar) return;
  markupToolsBar->HidePopup();
  InvalidateRect(Window(), nullptr, TRUE);
}

bool COrlixXView::GetPermission(const char16_t* key) const {
  if (!parameters) return false;
  return key == kPageControl ? parameters->GetAllowPageControl() : parameters->GetValue(DLString(key)).flag;
}

HRESULT COrlixXView::GetPermission(const char16_t* key, LONG* result) const {
  return AnswerFlag(GetPermission(key), result);
}

HRESULT COrlixXView::PutPermission(const char16_t* key, LONG value) {
  if (!parameters) return S_OK;
  // The stored flag against the value as given: -1 differs from a stored 1 and stores 1 again.
  if ((GetPermission(key) ? 1 : 0) == value) return S_OK;
  const bool allow = value != 0;
  if (key == kPageControl) {
    parameters->SetAllowPageControl(allow);
  } else {
    parameters->SetParameter(DLString(key), DLString(allow ? u"true" : u"false"));
  }
  if (initialised) UpdateControlVisibility();
  return S_OK;
}

#define OXU_PERMISSION(Name, key)                                                                    \
  HRESULT COrlixXView::get_Allow##Name(LONG* result) { return GetPermission(key, result); }         \
  HRESULT COrlixXView::put_Allow##Name(LONG value) { return PutPermission(key, value); }
OXU_PERMISSION(FileOpen, u"enablefileopen")
OXU_PERMISSION(Printing, u"enableprinting")
OXU_PERMISSION(Markup, u"enablemarkup")
OXU_PERMISSION(Measurement, u"enablemeasurement")
OXU_PERMISSION(Layers, u"enablelayers")
OXU_PERMISSION(Find, u"allowfind")
OXU_PERMISSION(CopyText, u"enablecopytext")
OXU_PERMISSION(MrkSaveAsDXF, u"enablemarkupsaveasdxf")
OXU_PERMISSION(MrkSaveAs, u"enablemarkupsaveas")
OXU_PERMISSION(MrkSave, u"enablemarkupsave")
OXU_PERMISSION(MrkOpen, u"enablemarkupopen")
OXU_PERMISSION(MrkNew, u"enablemarkupnew")
OXU_PERMISSION(PageControl, kPageControl)
OXU_PERMISSION(Rotate, u"enablerotate")
OXU_PERMISSION(BKColor, u"enablebackground")
OXU_PERMISSION(Monochrome, u"enablemono")
OXU_PERMISSION(MrkReview, u"enablemarkupreview")
OXU_PERMISSION(AutoSaveViewstates, u"enableautosaveviewstates")
#undef OXU_PERMISSION

}  // namespace OXU
