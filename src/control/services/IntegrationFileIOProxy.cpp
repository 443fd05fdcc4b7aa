#include "control/services/IntegrationFileIOProxy.h"

#include "control/services/IIntegrationOwner.h"

namespace OXU {

IntegrationFileIOProxy::~IntegrationFileIOProxy() { owner_ = nullptr; }

template <class Call>
bool IntegrationFileIOProxy::Forward(Call call) {
  std::lock_guard<std::recursive_mutex> serialised(calls_);
  CIntegration* target = owner_ != nullptr ? owner_->GetFileIOEvents() : nullptr;
  return target != nullptr && call(*target);
}

template <class Call>
CIntegration::Text IntegrationFileIOProxy::ForwardText(Call call) {
  Text result;
  Forward([&](CIntegration& target) {
    result = call(target);
    return false;
  });
  return result;
}

CIntegration::Text IntegrationFileIOProxy::Intg_GetVersionInfo() {
  return ForwardText([&](CIntegration& target) { return target.Intg_GetVersionInfo(); });
}

CIntegration::Text IntegrationFileIOProxy::Intg_GetIntegrationDescr() {
  return ForwardText([&](CIntegration& target) { return target.Intg_GetIntegrationDescr(); });
}

bool IntegrationFileIOProxy::Intg_GetServerParams(IntegrationParameterMap& params) {
  return Forward([&](CIntegration& target) { return target.Intg_GetServerParams(params); });
}

bool IntegrationFileIOProxy::Intg_Initialize(const IntegrationParameterMap& params, HWND parent, IUnknown* viewer) {
  return Forward([&](CIntegration& target) { return target.Intg_Initialize(params, parent, viewer); });
}

bool IntegrationFileIOProxy::Intg_CacheDLs(const Text& docId, const Text& docVersion, const TextList& names) {
  return Forward([&](CIntegration& target) { return target.Intg_CacheDLs(docId, docVersion, names); });
}

bool IntegrationFileIOProxy::Intg_GetDLs(const Text& docId, const Text& docVersion, const TextList& names,
                                         const Text& folder) {
  return Forward([&](CIntegration& target) { return target.Intg_GetDLs(docId, docVersion, names, folder); });
}

bool IntegrationFileIOProxy::Intg_GetDL(const Text& docId, const Text& docVersion, const Text& name, Text& localPath,
                                        int32_t option) {
  return Forward([&](CIntegration& target) { return target.Intg_GetDL(docId, docVersion, name, localPath, option); });
}

bool IntegrationFileIOProxy::Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath,
                                          const uint8_t*& data, uint64_t& size, Text& extension, bool& byteRanges) {
  return Forward([&](CIntegration& target) {
    return target.Intg_GetFile(docId, docVersion, index, localPath, data, size, extension, byteRanges);
  });
}

bool IntegrationFileIOProxy::Intg_GetMissingXDL(const Text& docId, const Text& docVersion, int32_t part,
                                                Text& newPath) {
  return Forward([&](CIntegration& target) { return target.Intg_GetMissingXDL(docId, docVersion, part, newPath); });
}

bool IntegrationFileIOProxy::Intg_GetCompleteXDL(const Text& docId, const Text& docVersion, const Text& folder,
                                                 Text& indexPath) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_GetCompleteXDL(docId, docVersion, folder, indexPath); });
}

bool IntegrationFileIOProxy::Intg_GetDocDisplayName(const Text& docId, const Text& docVersion, Text& name) {
  return Forward([&](CIntegration& target) { return target.Intg_GetDocDisplayName(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_CloseDoc(const Text& docId, const Text& docVersion) {
  return Forward([&](CIntegration& target) { return target.Intg_CloseDoc(docId, docVersion); });
}

bool IntegrationFileIOProxy::Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text& token,
                                             Text& value) {
  return Forward([&](CIntegration& target) { return target.Intg_GetDBValue(docId, docVersion, token, value); });
}

bool IntegrationFileIOProxy::Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text& text) {
  return Forward([&](CIntegration& target) { return target.Intg_GetSecurityXML(docId, docVersion, text); });
}

bool IntegrationFileIOProxy::Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text& name) {
  return Forward([&](CIntegration& target) { return target.Intg_PopupOpenMarkupDialog(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                                 TextList& names) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_PopupOpenMarkupForReviewDialog(docId, docVersion, names); });
}

bool IntegrationFileIOProxy::Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text& name, Text& localFile) {
  return Forward([&](CIntegration& target) { return target.Intg_OpenMarkup(docId, docVersion, name, localFile); });
}

bool IntegrationFileIOProxy::Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList& names,
                                                      TextList& localFiles, bool& all) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_OpenMarkupForReview(docId, docVersion, names, localFiles, all); });
}

bool IntegrationFileIOProxy::Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text& name) {
  return Forward([&](CIntegration& target) { return target.Intg_PopupSaveMarkupAsDXFDialog(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text& name,
                                                  const Text& file) {
  return Forward([&](CIntegration& target) { return target.Intg_SaveMarkupAsDXF(docId, docVersion, name, file); });
}

bool IntegrationFileIOProxy::Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text& name, const Text& file,
                                             bool& cancelled) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_SaveMarkup(docId, docVersion, name, file, cancelled); });
}

bool IntegrationFileIOProxy::Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text& name) {
  return Forward([&](CIntegration& target) { return target.Intg_PopupSaveAsMarkupDialog(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text& name,
                                               const Text& file, Text& storedName, bool& cancelled) {
  return Forward([&](CIntegration& target) {
    return target.Intg_SaveAsMarkup(docId, docVersion, name, file, storedName, cancelled);
  });
}

bool IntegrationFileIOProxy::Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text& name,
                                              int32_t mode) {
  return Forward([&](CIntegration& target) { return target.Intg_CloseMarkup(docId, docVersion, name, mode); });
}

bool IntegrationFileIOProxy::Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                                  const TextList& openNames,
                                                                  IntegrationPositionList& chosen) {
  return Forward([&](CIntegration& target) {
    return target.Intg_PopupCloseMarkupForReviewDialog(docId, docVersion, openNames, chosen);
  });
}

bool IntegrationFileIOProxy::Intg_Notify(int32_t code, const Text& detail) {
  return Forward([&](CIntegration& target) { return target.Intg_Notify(code, detail); });
}

bool IntegrationFileIOProxy::Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                                            const uint8_t* data, uint32_t size, bool& cancelled) {
  return Forward([&](CIntegration& target) {
    return target.Intg_ExportCSFWithMarkupBurnin(docId, docVersion, file, data, size, cancelled);
  });
}

bool IntegrationFileIOProxy::Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                                            bool& cancelled) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_ExportPDFWithMarkupBurnin(docId, docVersion, file, cancelled); });
}

bool IntegrationFileIOProxy::Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion,
                                                             const Text& file, bool& cancelled) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_ExportTiffWithMarkupBurnin(docId, docVersion, file, cancelled); });
}

CIntegration::Text IntegrationFileIOProxy::Intg_GetErrorMessage() {
  return ForwardText([&](CIntegration& target) { return target.Intg_GetErrorMessage(); });
}

CIntegration::Text IntegrationFileIOProxy::Intg_GetErrorMessageDetail() {
  return ForwardText([&](CIntegration& target) { return target.Intg_GetErrorMessageDetail(); });
}

bool IntegrationFileIOProxy::Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool all,
                                                     TextList& names) {
  return Forward([&](CIntegration& target) { return target.Intg_RetrieveMarkupList(docId, docVersion, all, names); });
}

bool IntegrationFileIOProxy::Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion,
                                                       const Text& nativeName, Text& displayName) {
  return Forward([&](CIntegration& target) {
    return target.Intg_GetMarkupDisplayName(docId, docVersion, nativeName, displayName);
  });
}

bool IntegrationFileIOProxy::Intg_RetrieveMarkupRasterImage(const Text& docId, const Text& docVersion, const Text& name,
                                                            int32_t page, int32_t width, int32_t height,
                                                            Text& imageFile) {
  return Forward([&](CIntegration& target) {
    return target.Intg_RetrieveMarkupRasterImage(docId, docVersion, name, page, width, height, imageFile);
  });
}

void IntegrationFileIOProxy::Intg_Shutdown() {
  Forward([&](CIntegration& target) {
    target.Intg_Shutdown();
    return false;
  });
}

bool IntegrationFileIOProxy::Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text& method,
                                               const Text& argument, Text& result) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_InvokeMethod(docId, docVersion, method, argument, result); });
}

bool IntegrationFileIOProxy::GetSessionId(Text& sessionId) {
  return Forward([&](CIntegration& target) { return target.GetSessionId(sessionId); });
}

bool IntegrationFileIOProxy::InitCompare(IntegrationParameterMap& params) {
  return Forward([&](CIntegration& target) { return target.InitCompare(params); });
}

bool IntegrationFileIOProxy::GetNcsfKey(Text& key) {
  return Forward([&](CIntegration& target) { return target.GetNcsfKey(key); });
}

bool IntegrationFileIOProxy::Intg_GetByteRange(const Text& docId, const Text& docVersion, uint8_t* buffer,
                                               uint32_t offset, uint32_t length) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_GetByteRange(docId, docVersion, buffer, offset, length); });
}

bool IntegrationFileIOProxy::Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion,
                                                            TextList& names) {
  return Forward([&](CIntegration& target) { return target.Intg_RetrieveStampTemplateList(docId, docVersion, names); });
}

bool IntegrationFileIOProxy::Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_PopupOpenStampTemplateDialog(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text& name,
                                                    Text& localFile) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_OpenStampTemplate(docId, docVersion, name, localFile); });
}

bool IntegrationFileIOProxy::Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                                    const Text& file) {
  return Forward([&](CIntegration& target) { return target.Intg_SaveStampTemplate(docId, docVersion, name, file); });
}

bool IntegrationFileIOProxy::Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion,
                                                                 Text& name) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_PopupSaveAsStampTemplateDialog(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                                      const Text& file, Text& storedName) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_SaveAsStampTemplate(docId, docVersion, name, file, storedName); });
}

bool IntegrationFileIOProxy::Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text& name) {
  return Forward([&](CIntegration& target) { return target.Intg_CloseStampTemplate(docId, docVersion, name); });
}

bool IntegrationFileIOProxy::Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text& file,
                                                      bool& cancelled) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_InsertStampTemplate(docId, docVersion, file, cancelled); });
}

bool IntegrationFileIOProxy::Intg_ResolveStampEntityTokenSet(StampEntityTokenList& tokens) {
  return Forward([&](CIntegration& target) { return target.Intg_ResolveStampEntityTokenSet(tokens); });
}

bool IntegrationFileIOProxy::Intg_AddBookmark(int32_t page) {
  return Forward([&](CIntegration& target) { return target.Intg_AddBookmark(page); });
}

bool IntegrationFileIOProxy::Intg_OpenBookmark(int16_t& page, bool& cancelled) {
  return Forward([&](CIntegration& target) { return target.Intg_OpenBookmark(page, cancelled); });
}

bool IntegrationFileIOProxy::Intg_DeleteBookmark() {
  return Forward([&](CIntegration& target) { return target.Intg_DeleteBookmark(); });
}

bool IntegrationFileIOProxy::Intg_GetBookmarkCount(int32_t& count) {
  return Forward([&](CIntegration& target) { return target.Intg_GetBookmarkCount(count); });
}

bool IntegrationFileIOProxy::Intg_GetIntegrationLoaderDependencies(const Text&, const Text&, IntegrationTypeSet&) {
  return false;
}

bool IntegrationFileIOProxy::Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                                          bool& cancelled) {
  return Forward(
      [&](CIntegration& target) { return target.Intg_OutputTextCompareReport(docId, docVersion, file, cancelled); });
}

bool IntegrationFileIOProxy::Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion,
                                                          Text& signatureImage, Text& initialsImage, Text& sealImage,
                                                          Text& name, Text& title, bool& suppressEditDialog,
                                                          bool& rulesRetrieved) {
  return Forward([&](CIntegration& target) {
    return target.Intg_RequestSignatureStrings(user, docId, docVersion, signatureImage, initialsImage, sealImage, name,
                                               title, suppressEditDialog, rulesRetrieved);
  });
}

bool IntegrationFileIOProxy::Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                                        const Text& signatureImage, const Text& initialsImage,
                                                        const Text& sealImage, const Text& name, const Text& title) {
  return Forward([&](CIntegration& target) {
    return target.Intg_SignatureItemsCreated(user, docId, docVersion, signatureImage, initialsImage, sealImage, name,
                                             title);
  });
}

}  // namespace OXU
