// What a secured document permits joined with the host's switches: each right answers 1 only
// while a document is open, grants the right and the host has not switched it off. The host's
// switches change only once the control is initialised.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "ui/shell/ZODSimpleMessageCtrl.h"

namespace OXU {

namespace {

constexpr unsigned kRightsTitleString = 729;
// The error a member refused by the document's rights leaves with the control.
constexpr int kRefusedByRightsError = 1;

}  // namespace

bool COrlixXView::RightsKnown() const { return documentOpen && rightsInfo && triadManager; }

bool COrlixXView::HostGrantsRight(uint32_t bit, bool hostFlag) const {
  return RightsKnown() && triadManager->IsRightGranted(bit) && hostFlag;
}

bool COrlixXView::HostPermits(uint32_t bit, bool CKestrolinInfo::LocalRights::*flag) {
  if (!rightsInfo || HostGrantsRight(bit, rightsInfo->Local().*flag)) return true;
  errorManager->AddErrorCode(kRefusedByRightsError);
  return false;
}

HRESULT COrlixXView::PutHostRight(bool CKestrolinInfo::LocalRights::*flag, LONG value) {
  if (!initialised || Window() == nullptr || !rightsInfo) return S_OK;
  rightsInfo->Local().*flag = value != 0;
  UpdateControlVisibility();
  return S_OK;
}

#define OXU_HOST_RIGHT(Name, bit, field)                                                             \
  HRESULT COrlixXView::get_KL##Name##Enabled(LONG* result) {                                         \
    return AnswerFlag(rightsInfo && HostGrantsRight(bit, rightsInfo->Local().field), result);    \
  }                                                                                                  \
  HRESULT COrlixXView::put_KL##Name##Enabled(LONG value) {                                           \
    return PutHostRight(&CKestrolinInfo::LocalRights::field, value);                                 \
  }
OXU_HOST_RIGHT(Printing, kSCFRightPrinting, printing)
OXU_HOST_RIGHT(Markup, kSCFRightReviewMarkups, markup)
OXU_HOST_RIGHT(CopyText, kSCFRightCopyToClipboard, copyText)
OXU_HOST_RIGHT(Layers, kSCFRightChangeLayers, layers)
OXU_HOST_RIGHT(BannerEdit, kSCFRightBannerEdit, bannerEdit)
OXU_HOST_RIGHT(MarkupEdit, kSCFRightAuthorAndReviewMarkups, markupEdit)
OXU_HOST_RIGHT(DownloadOriginal, kSCFRightDownloadOriginal, downloadOriginal)
OXU_HOST_RIGHT(SaveAs, kSCFRightSaveAs, saveAs)
OXU_HOST_RIGHT(BurnInMrk, kSCFRightBurnInMarkups, burnIn)
#undef OXU_HOST_RIGHT

// The expiry and password rights count when either the document or the host's flag has them.
HRESULT COrlixXView::get_KLDateExpiredEnabled(LONG* result) {
  return AnswerFlag(
      RightsKnown() && (triadManager->IsRightGranted(kSCFRightExpires) || rightsInfo->Local().dateExpired), result);
}

HRESULT COrlixXView::get_KLPasswordProtectEnabled(LONG* result) {
  return AnswerFlag(
      RightsKnown() && (triadManager->IsRightGranted(kSCFRightOpenPassword) || rightsInfo->Local().passwordProtect),
      result);
}

HRESULT COrlixXView::get_KLRepublishingEnabled(LONG* result) {
  return AnswerFlag(documentOpen && rightsInfo, result);
}

HRESULT COrlixXView::put_KLRepublishingEnabled(LONG value) {
  return PutHostRight(&CKestrolinInfo::LocalRights::republishing, value);
}

HRESULT COrlixXView::ShowKestrolinSettings() {
  if (documentOpen && rightsInfo && rightsInfo->IsQivFile()) ShowRightsInformation();
  return S_OK;
}

void COrlixXView::ShowRightsInformation() {
  DLString text;
  rightsInfo->BuildRightsText(text);
  ShowSimpleMessage(LoadResourceString(*this, kRightsTitleString), text);
}

void COrlixXView::ShowSimpleMessage(const DLString& title, const DLString& text) {
  if (Window() == nullptr) return;
  ZODSimpleMessageCtrl box(Window());
  box.SetCaption(title);
  box.SetText(text);
  box.DoModal(Window());
}

}  // namespace OXU
