// The `CIntegration` object that the integration manager and its documents call. It holds no
// logic of the integration: every call goes on to the control's file-I/O connection point,
// which hands it to the sinks the host advised there. Without a control it answers false, an
// empty text or nothing. The loader-dependency question is answered false here and never
// forwarded: only a host asks it, of its own integration.
//
// Calls arrive from the control's window thread, the document fetch worker and the package
// resolvers; they are serialised here, so an integration and the sinks behind the point never
// see two calls at once.
#pragma once

#include <mutex>

#include "control/services/CIntegration.h"

namespace OXU {

class IIntegrationOwner;

class IntegrationFileIOProxy : public CIntegration {
 public:
  explicit IntegrationFileIOProxy(IIntegrationOwner* owner) : owner_(owner) {}
  ~IntegrationFileIOProxy() override;
  IntegrationFileIOProxy(const IntegrationFileIOProxy&) = delete;
  IntegrationFileIOProxy& operator=(const IntegrationFileIOProxy&) = delete;

  Text Intg_GetVersionInfo() override;
  Text Intg_GetIntegrationDescr() override;
  bool Intg_GetServerParams(IntegrationParameterMap& params) override;
  bool Intg_Initialize(const IntegrationParameterMap& params, HWND parent, IUnknown* viewer) override;
  bool Intg_CacheDLs(const Text& docId, const Text& docVersion, const TextList& names) override;
  bool Intg_GetDLs(const Text& docId, const Text& docVersion, const TextList& names, const Text& folder) override;
  bool Intg_GetDL(const Text& docId, const Text& docVersion, const Text& name, Text& localPath,
                  int32_t option) override;
  bool Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath, const uint8_t*& data,
                    uint64_t& size, Text& extension, bool& byteRanges) override;
  bool Intg_GetMissingXDL(const Text& docId, const Text& docVersion, int32_t part, Text& newPath) override;
  bool Intg_GetCompleteXDL(const Text& docId, const Text& docVersion, const Text& folder, Text& indexPath) override;
  bool Intg_GetDocDisplayName(const Text& docId, const Text& docVersion, Text& name) override;
  bool Intg_CloseDoc(const Text& docId, const Text& docVersion) override;
  bool Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text& token, Text& value) override;
  bool Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text& text) override;
  bool Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text& name) override;
  bool Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion, TextList& names) override;
  bool Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text& name, Text& localFile) override;
  bool Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList& names, TextList& localFiles,
                                bool& all) override;
  bool Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text& name) override;
  bool Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text& name, const Text& file) override;
  bool Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text& name, const Text& file,
                       bool& cancelled) override;
  bool Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text& name) override;
  bool Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text& name, const Text& file,
                         Text& storedName, bool& cancelled) override;
  bool Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text& name, int32_t mode) override;
  bool Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion, const TextList& openNames,
                                            IntegrationPositionList& chosen) override;
  bool Intg_Notify(int32_t code, const Text& detail) override;
  bool Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file, const uint8_t* data,
                                      uint32_t size, bool& cancelled) override;
  bool Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                      bool& cancelled) override;
  bool Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                       bool& cancelled) override;
  Text Intg_GetErrorMessage() override;
  Text Intg_GetErrorMessageDetail() override;
  bool Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool all, TextList& names) override;
  bool Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion, const Text& nativeName,
                                 Text& displayName) override;
  bool Intg_RetrieveMarkupRasterImage(const Text& docId, const Text& docVersion, const Text& name, int32_t page,
                                      int32_t width, int32_t height, Text& imageFile) override;
  void Intg_Shutdown() override;
  bool Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text& method, const Text& argument,
                         Text& result) override;
  bool GetSessionId(Text& sessionId) override;
  bool InitCompare(IntegrationParameterMap& params) override;
  bool GetNcsfKey(Text& key) override;
  bool Intg_GetByteRange(const Text& docId, const Text& docVersion, uint8_t* buffer, uint32_t offset,
                         uint32_t length) override;
  bool Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion, TextList& names) override;
  bool Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) override;
  bool Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text& name, Text& localFile) override;
  bool Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text& name, const Text& file) override;
  bool Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) override;
  bool Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text& name, const Text& file,
                                Text& storedName) override;
  bool Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text& name) override;
  bool Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text& file, bool& cancelled) override;
  bool Intg_ResolveStampEntityTokenSet(StampEntityTokenList& tokens) override;
  bool Intg_AddBookmark(int32_t page) override;
  bool Intg_OpenBookmark(int16_t& page, bool& cancelled) override;
  bool Intg_DeleteBookmark() override;
  bool Intg_GetBookmarkCount(int32_t& count) override;
  bool Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                             IntegrationTypeSet& types) override;
  bool Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                    bool& cancelled) override;
  bool Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion, Text& signatureImage,
                                    Text& initialsImage, Text& sealImage, Text& name, Text& title,
                                    bool& suppressEditDialog, bool& rulesRetrieved) override;
  bool Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                  const Text& signatureImage, const Text& initialsImage, const Text& sealImage,
                                  const Text& name, const Text& title) override;

 private:
  template <class Call>
  bool Forward(Call call);
  template <class Call>
  Text ForwardText(Call call);

  IIntegrationOwner* owner_;
  std::recursive_mutex calls_;
};

}  // namespace OXU
