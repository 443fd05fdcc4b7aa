// The operations on markups, stamp templates, exports and signatures, which this integration
// does not offer yet: each answers false with a message saying so. Bookmarks are not offered
// by this integration at all.
#include "integration/CGenericIntegration.h"
#include "integration/IntegrationCalls.h"
#include "integration/PluginStrings.h"

namespace integration {

bool CGenericIntegration::Unavailable(const char* operation, const Text& docId, const Text& docVersion) {
  return RunClearing(operation, [&] {
    GetDocData(Str(docId), Str(docVersion));
    SetMessage(kNotAvailable);
    current_->SetErrorMessage(http::FromUtf8(operation) + u" is not offered by this integration yet.");
    return false;
  });
}

bool CGenericIntegration::Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text&, Text&) {
  return Unavailable("Intg_GetDBValue", docId, docVersion);
}
bool CGenericIntegration::Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text&) {
  return Unavailable("Intg_GetSecurityXML", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text&) {
  return Unavailable("Intg_PopupOpenMarkupDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion, TextList&) {
  return Unavailable("Intg_PopupOpenMarkupForReviewDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text&, Text&) {
  return Unavailable("Intg_OpenMarkup", docId, docVersion);
}
bool CGenericIntegration::Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList&, TextList&,
                                                   bool&) {
  return Unavailable("Intg_OpenMarkupForReview", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text&) {
  return Unavailable("Intg_PopupSaveMarkupAsDXFDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text&, const Text&) {
  return Unavailable("Intg_SaveMarkupAsDXF", docId, docVersion);
}
bool CGenericIntegration::Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text&, const Text&,
                                          bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_SaveMarkup", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text&) {
  return Unavailable("Intg_PopupSaveAsMarkupDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text&, const Text&, Text&,
                                            bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_SaveAsMarkup", docId, docVersion);
}
bool CGenericIntegration::Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text&, int32_t) {
  return Unavailable("Intg_CloseMarkup", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                               const TextList&, OXU::IntegrationPositionList&) {
  return Unavailable("Intg_PopupCloseMarkupForReviewDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_Notify(int32_t, const Text&) {
  return Run("Intg_Notify", [] { return true; });
}
bool CGenericIntegration::Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text&,
                                                         const uint8_t*, uint32_t, bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_ExportCSFWithMarkupBurnin", docId, docVersion);
}
bool CGenericIntegration::Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text&,
                                                         bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_ExportPDFWithMarkupBurnin", docId, docVersion);
}
bool CGenericIntegration::Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text&,
                                                          bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_ExportTiffWithMarkupBurnin", docId, docVersion);
}
bool CGenericIntegration::Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool, TextList&) {
  return Unavailable("Intg_RetrieveMarkupList", docId, docVersion);
}
bool CGenericIntegration::Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion, const Text&, Text&) {
  return Unavailable("Intg_GetMarkupDisplayName", docId, docVersion);
}
bool CGenericIntegration::Intg_RetrieveMarkupRasterImage(const Text&, const Text&, const Text&, int32_t, int32_t,
                                                         int32_t, Text&) {
  return Run("Intg_RetrieveMarkupRasterImage", [] { return false; });
}
void CGenericIntegration::Intg_Shutdown() {
  Run("Intg_Shutdown", [] { return true; });
}
bool CGenericIntegration::Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text&, const Text&,
                                            Text&) {
  return Unavailable("Intg_InvokeMethod", docId, docVersion);
}
bool CGenericIntegration::Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion, TextList&) {
  return Unavailable("Intg_RetrieveStampTemplateList", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text&) {
  return Unavailable("Intg_PopupOpenStampTemplateDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text&, Text&) {
  return Unavailable("Intg_OpenStampTemplate", docId, docVersion);
}
bool CGenericIntegration::Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text&,
                                                 const Text&) {
  return Unavailable("Intg_SaveStampTemplate", docId, docVersion);
}
bool CGenericIntegration::Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion, Text&) {
  return Unavailable("Intg_PopupSaveAsStampTemplateDialog", docId, docVersion);
}
bool CGenericIntegration::Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text&,
                                                   const Text&, Text&) {
  return Unavailable("Intg_SaveAsStampTemplate", docId, docVersion);
}
bool CGenericIntegration::Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text&) {
  return Unavailable("Intg_CloseStampTemplate", docId, docVersion);
}
bool CGenericIntegration::Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text&,
                                                   bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_InsertStampTemplate", docId, docVersion);
}
bool CGenericIntegration::Intg_ResolveStampEntityTokenSet(OXU::StampEntityTokenList&) {
  return Run("Intg_ResolveStampEntityTokenSet", [&] {
    SetMessage(kNotAvailable);
    return false;
  });
}
bool CGenericIntegration::Intg_AddBookmark(int32_t) {
  return Run("Intg_AddBookmark", [] { return false; });
}
bool CGenericIntegration::Intg_OpenBookmark(int16_t&, bool&) {
  return Run("Intg_OpenBookmark", [] { return false; });
}
bool CGenericIntegration::Intg_DeleteBookmark() {
  return Run("Intg_DeleteBookmark", [] { return false; });
}
bool CGenericIntegration::Intg_GetBookmarkCount(int32_t&) {
  return Run("Intg_GetBookmarkCount", [] { return false; });
}
bool CGenericIntegration::Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text&,
                                                       bool& cancelled) {
  cancelled = false;
  return Unavailable("Intg_OutputTextCompareReport", docId, docVersion);
}
bool CGenericIntegration::Intg_RequestSignatureStrings(const Text&, const Text& docId, const Text& docVersion, Text&,
                                                       Text&, Text&, Text&, Text&, bool&, bool& rulesRetrieved) {
  rulesRetrieved = false;
  return Unavailable("Intg_RequestSignatureStrings", docId, docVersion);
}
bool CGenericIntegration::Intg_SignatureItemsCreated(const Text&, const Text& docId, const Text& docVersion,
                                                     const Text&, const Text&, const Text&, const Text&, const Text&) {
  return Unavailable("Intg_SignatureItemsCreated", docId, docVersion);
}

}  // namespace integration
