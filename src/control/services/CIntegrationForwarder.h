// Every operation of `CIntegration` handed on, unchanged, to whatever `Derived::Forward` calls:
// the sinks of the control's file-I/O connection point, or that point itself. `Forward(call)`
// runs `call` on each target and answers the last answer (false without a target); a text
// operation answers the last target's text (empty without one). A derived class overrides the
// operations it answers itself. `Base` is `CIntegration` or an interface that ends in it (a sink's
// layout: IUnknown, then the `CIntegration` part).
#pragma once

#include "control/services/CIntegration.h"

namespace OXU {

template <class Derived, class Base = CIntegration>
class CIntegrationForwarder : public Base {
 public:
  using Text = CIntegration::Text;
  using TextList = CIntegration::TextList;

  Text Intg_GetVersionInfo() override {
    return Self().ForwardText([&](CIntegration& to) { return to.Intg_GetVersionInfo(); });
  }
  Text Intg_GetIntegrationDescr() override {
    return Self().ForwardText([&](CIntegration& to) { return to.Intg_GetIntegrationDescr(); });
  }
  bool Intg_GetServerParams(IntegrationParameterMap& params) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetServerParams(params); });
  }
  bool Intg_Initialize(const IntegrationParameterMap& params, HWND parent, IUnknown* viewer) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_Initialize(params, parent, viewer); });
  }
  bool Intg_CacheDLs(const Text& docId, const Text& docVersion, const TextList& names) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_CacheDLs(docId, docVersion, names); });
  }
  bool Intg_GetDLs(const Text& docId, const Text& docVersion, const TextList& names, const Text& folder) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetDLs(docId, docVersion, names, folder); });
  }
  bool Intg_GetDL(const Text& docId, const Text& docVersion, const Text& name, Text& localPath,
                  int32_t option) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetDL(docId, docVersion, name, localPath, option); });
  }
  bool Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath, const uint8_t*& data,
                    uint64_t& size, Text& extension, bool& byteRanges) override {
    return Self().Forward([&](CIntegration& to) {
      return to.Intg_GetFile(docId, docVersion, index, localPath, data, size, extension, byteRanges);
    });
  }
  bool Intg_GetMissingXDL(const Text& docId, const Text& docVersion, int32_t part, Text& newPath) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetMissingXDL(docId, docVersion, part, newPath); });
  }
  bool Intg_GetCompleteXDL(const Text& docId, const Text& docVersion, const Text& folder, Text& indexPath) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_GetCompleteXDL(docId, docVersion, folder, indexPath); });
  }
  bool Intg_GetDocDisplayName(const Text& docId, const Text& docVersion, Text& name) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetDocDisplayName(docId, docVersion, name); });
  }
  bool Intg_CloseDoc(const Text& docId, const Text& docVersion) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_CloseDoc(docId, docVersion); });
  }
  bool Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text& token, Text& value) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetDBValue(docId, docVersion, token, value); });
  }
  bool Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text& text) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetSecurityXML(docId, docVersion, text); });
  }
  bool Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text& name) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_PopupOpenMarkupDialog(docId, docVersion, name); });
  }
  bool Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion, TextList& names) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_PopupOpenMarkupForReviewDialog(docId, docVersion, names); });
  }
  bool Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text& name, Text& localFile) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_OpenMarkup(docId, docVersion, name, localFile); });
  }
  bool Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList& names, TextList& localFiles,
                                bool& all) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_OpenMarkupForReview(docId, docVersion, names, localFiles, all); });
  }
  bool Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text& name) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_PopupSaveMarkupAsDXFDialog(docId, docVersion, name); });
  }
  bool Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text& name, const Text& file) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_SaveMarkupAsDXF(docId, docVersion, name, file); });
  }
  bool Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text& name, const Text& file,
                       bool& cancelled) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_SaveMarkup(docId, docVersion, name, file, cancelled); });
  }
  bool Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text& name) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_PopupSaveAsMarkupDialog(docId, docVersion, name); });
  }
  bool Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text& name, const Text& file,
                         Text& storedName, bool& cancelled) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_SaveAsMarkup(docId, docVersion, name, file, storedName, cancelled); });
  }
  bool Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text& name, int32_t mode) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_CloseMarkup(docId, docVersion, name, mode); });
  }
  bool Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion, const TextList& openNames,
                                            IntegrationPositionList& chosen) override {
    return Self().Forward([&](CIntegration& to) {
      return to.Intg_PopupCloseMarkupForReviewDialog(docId, docVersion, openNames, chosen);
    });
  }
  bool Intg_Notify(int32_t code, const Text& detail) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_Notify(code, detail); });
  }
  bool Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file, const uint8_t* data,
                                      uint32_t size, bool& cancelled) override {
    return Self().Forward([&](CIntegration& to) {
      return to.Intg_ExportCSFWithMarkupBurnin(docId, docVersion, file, data, size, cancelled);
    });
  }
  bool Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                      bool& cancelled) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_ExportPDFWithMarkupBurnin(docId, docVersion, file, cancelled); });
  }
  bool Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                       bool& cancelled) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_ExportTiffWithMarkupBurnin(docId, docVersion, file, cancelled); });
  }
  Text Intg_GetErrorMessage() override {
    return Self().ForwardText([&](CIntegration& to) { return to.Intg_GetErrorMessage(); });
  }
  Text Intg_GetErrorMessageDetail() override {
    return Self().ForwardText([&](CIntegration& to) { return to.Intg_GetErrorMessageDetail(); });
  }
  bool Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool all, TextList& names) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_RetrieveMarkupList(docId, docVersion, all, names); });
  }
  bool Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion, const Text& nativeName,
                                 Text& displayName) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_GetMarkupDisplayName(docId, docVersion, nativeName, displayName); });
  }
  bool Intg_RetrieveMarkupRasterImage(const Text& docId, const Text& docVersion, const Text& name, int32_t page,
                                      int32_t width, int32_t height, Text& imageFile) override {
    return Self().Forward([&](CIntegration& to) {
      return to.Intg_RetrieveMarkupRasterImage(docId, docVersion, name, page, width, height, imageFile);
    });
  }
  void Intg_Shutdown() override {
    Self().Forward([&](CIntegration& to) {
      to.Intg_Shutdown();
      return false;
    });
  }
  bool Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text& method, const Text& argument,
                         Text& result) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_InvokeMethod(docId, docVersion, method, argument, result); });
  }
  bool GetSessionId(Text& sessionId) override {
    return Self().Forward([&](CIntegration& to) { return to.GetSessionId(sessionId); });
  }
  bool InitCompare(IntegrationParameterMap& params) override {
    return Self().Forward([&](CIntegration& to) { return to.InitCompare(params); });
  }
  bool GetNcsfKey(Text& key) override {
    return Self().Forward([&](CIntegration& to) { return to.GetNcsfKey(key); });
  }
  bool Intg_GetByteRange(const Text& docId, const Text& docVersion, uint8_t* buffer, uint32_t offset,
                         uint32_t length) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_GetByteRange(docId, docVersion, buffer, offset, length); });
  }
  bool Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion, TextList& names) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_RetrieveStampTemplateList(docId, docVersion, names); });
  }
  bool Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_PopupOpenStampTemplateDialog(docId, docVersion, name); });
  }
  bool Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text& name, Text& localFile) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_OpenStampTemplate(docId, docVersion, name, localFile); });
  }
  bool Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text& name, const Text& file) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_SaveStampTemplate(docId, docVersion, name, file); });
  }
  bool Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_PopupSaveAsStampTemplateDialog(docId, docVersion, name); });
  }
  bool Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text& name, const Text& file,
                                Text& storedName) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_SaveAsStampTemplate(docId, docVersion, name, file, storedName); });
  }
  bool Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text& name) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_CloseStampTemplate(docId, docVersion, name); });
  }
  bool Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text& file, bool& cancelled) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_InsertStampTemplate(docId, docVersion, file, cancelled); });
  }
  bool Intg_ResolveStampEntityTokenSet(StampEntityTokenList& tokens) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_ResolveStampEntityTokenSet(tokens); });
  }
  bool Intg_AddBookmark(int32_t page) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_AddBookmark(page); });
  }
  bool Intg_OpenBookmark(int16_t& page, bool& cancelled) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_OpenBookmark(page, cancelled); });
  }
  bool Intg_DeleteBookmark() override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_DeleteBookmark(); });
  }
  bool Intg_GetBookmarkCount(int32_t& count) override {
    return Self().Forward([&](CIntegration& to) { return to.Intg_GetBookmarkCount(count); });
  }
  bool Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                             IntegrationTypeSet& types) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_GetIntegrationLoaderDependencies(docId, docVersion, types); });
  }
  bool Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                    bool& cancelled) override {
    return Self().Forward(
        [&](CIntegration& to) { return to.Intg_OutputTextCompareReport(docId, docVersion, file, cancelled); });
  }
  bool Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion, Text& signatureImage,
                                    Text& initialsImage, Text& sealImage, Text& name, Text& title,
                                    bool& suppressEditDialog, bool& rulesRetrieved) override {
    return Self().Forward([&](CIntegration& to) {
      return to.Intg_RequestSignatureStrings(user, docId, docVersion, signatureImage, initialsImage, sealImage, name,
                                             title, suppressEditDialog, rulesRetrieved);
    });
  }
  bool Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                  const Text& signatureImage, const Text& initialsImage, const Text& sealImage,
                                  const Text& name, const Text& title) override {
    return Self().Forward([&](CIntegration& to) {
      return to.Intg_SignatureItemsCreated(user, docId, docVersion, signatureImage, initialsImage, sealImage, name,
                                           title);
    });
  }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  template <class Call>
  Text ForwardText(Call call) {
    Text result;
    Self().Forward([&](CIntegration& to) {
      result = call(to);
      return false;
    });
    return result;
  }
};

}  // namespace OXU
