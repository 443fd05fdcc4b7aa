#include "control/services/CProxy_IOrlixClientXIntegrationFileIOEvents.h"

namespace OXU {

IntegrationFileIOFanOut::IntegrationFileIOFanOut(IConnectionPointContainer* container)
    : com::ConnectionPoint(container, IID_IOrlixClientXIntegrationFileIOEvents, false) {}

IntegrationFileIOFanOut::~IntegrationFileIOFanOut() = default;

template <class Call>
bool IntegrationFileIOFanOut::ForEachSink(Call call) {
  // The number of slots is read once; a slot emptied meanwhile reads as a hole.
  const size_t count = SlotCount();
  bool result = false;
  for (size_t i = 0; i < count; ++i) {
    IUnknown* entry = SinkAt(i);
    if (entry == nullptr) continue;
    com::ComPtr<IUnknown> hold(entry);
    // Advise kept the sink's IOrlixClientXIntegrationFileIOEvents interface.
    result = call(*static_cast<IOrlixClientXIntegrationFileIOEvents*>(entry));
  }
  return result;
}

template <class Call>
CIntegration::Text IntegrationFileIOFanOut::ForEachSinkText(Call call) {
  Text result;
  ForEachSink([&](CIntegration& sink) {
    result = call(sink);
    return false;
  });
  return result;
}

CIntegration::Text IntegrationFileIOFanOut::Intg_GetVersionInfo() {
  return ForEachSinkText([&](CIntegration& sink) { return sink.Intg_GetVersionInfo(); });
}

CIntegration::Text IntegrationFileIOFanOut::Intg_GetIntegrationDescr() {
  return ForEachSinkText([&](CIntegration& sink) { return sink.Intg_GetIntegrationDescr(); });
}

bool IntegrationFileIOFanOut::Intg_GetServerParams(IntegrationParameterMap& params) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetServerParams(params); });
}

bool IntegrationFileIOFanOut::Intg_Initialize(const IntegrationParameterMap& params, HWND parent, IUnknown* viewer) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_Initialize(params, parent, viewer); });
}

bool IntegrationFileIOFanOut::Intg_CacheDLs(const Text& docId, const Text& docVersion, const TextList& names) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_CacheDLs(docId, docVersion, names); });
}

bool IntegrationFileIOFanOut::Intg_GetDLs(const Text& docId, const Text& docVersion, const TextList& names,
                                          const Text& folder) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetDLs(docId, docVersion, names, folder); });
}

bool IntegrationFileIOFanOut::Intg_GetDL(const Text& docId, const Text& docVersion, const Text& name, Text& localPath,
                                         int32_t option) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetDL(docId, docVersion, name, localPath, option); });
}

bool IntegrationFileIOFanOut::Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath,
                                           const uint8_t*& data, uint64_t& size, Text& extension, bool& byteRanges) {
  return ForEachSink([&](CIntegration& sink) {
    return sink.Intg_GetFile(docId, docVersion, index, localPath, data, size, extension, byteRanges);
  });
}

bool IntegrationFileIOFanOut::Intg_GetMissingXDL(const Text& docId, const Text& docVersion, int32_t part,
                                                 Text& newPath) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetMissingXDL(docId, docVersion, part, newPath); });
}

bool IntegrationFileIOFanOut::Intg_GetCompleteXDL(const Text& docId, const Text& docVersion, const Text& folder,
                                                  Text& indexPath) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_GetCompleteXDL(docId, docVersion, folder, indexPath); });
}

bool IntegrationFileIOFanOut::Intg_GetDocDisplayName(const Text& docId, const Text& docVersion, Text& name) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetDocDisplayName(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_CloseDoc(const Text& docId, const Text& docVersion) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_CloseDoc(docId, docVersion); });
}

bool IntegrationFileIOFanOut::Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text& token,
                                              Text& value) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetDBValue(docId, docVersion, token, value); });
}

bool IntegrationFileIOFanOut::Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text& text) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetSecurityXML(docId, docVersion, text); });
}

bool IntegrationFileIOFanOut::Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text& name) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_PopupOpenMarkupDialog(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                                  TextList& names) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_PopupOpenMarkupForReviewDialog(docId, docVersion, names); });
}

bool IntegrationFileIOFanOut::Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text& name, Text& localFile) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_OpenMarkup(docId, docVersion, name, localFile); });
}

bool IntegrationFileIOFanOut::Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList& names,
                                                       TextList& localFiles, bool& all) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_OpenMarkupForReview(docId, docVersion, names, localFiles, all); });
}

bool IntegrationFileIOFanOut::Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text& name) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_PopupSaveMarkupAsDXFDialog(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text& name,
                                                   const Text& file) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_SaveMarkupAsDXF(docId, docVersion, name, file); });
}

bool IntegrationFileIOFanOut::Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text& name, const Text& file,
                                              bool& cancelled) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_SaveMarkup(docId, docVersion, name, file, cancelled); });
}

bool IntegrationFileIOFanOut::Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text& name) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_PopupSaveAsMarkupDialog(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text& name,
                                                const Text& file, Text& storedName, bool& cancelled) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_SaveAsMarkup(docId, docVersion, name, file, storedName, cancelled); });
}

bool IntegrationFileIOFanOut::Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text& name,
                                               int32_t mode) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_CloseMarkup(docId, docVersion, name, mode); });
}

bool IntegrationFileIOFanOut::Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                                   const TextList& openNames,
                                                                   IntegrationPositionList& chosen) {
  return ForEachSink([&](CIntegration& sink) {
    return sink.Intg_PopupCloseMarkupForReviewDialog(docId, docVersion, openNames, chosen);
  });
}

bool IntegrationFileIOFanOut::Intg_Notify(int32_t code, const Text& detail) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_Notify(code, detail); });
}

bool IntegrationFileIOFanOut::Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion,
                                                             const Text& file, const uint8_t* data, uint32_t size,
                                                             bool& cancelled) {
  return ForEachSink([&](CIntegration& sink) {
    return sink.Intg_ExportCSFWithMarkupBurnin(docId, docVersion, file, data, size, cancelled);
  });
}

bool IntegrationFileIOFanOut::Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion,
                                                             const Text& file, bool& cancelled) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_ExportPDFWithMarkupBurnin(docId, docVersion, file, cancelled); });
}

bool IntegrationFileIOFanOut::Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion,
                                                              const Text& file, bool& cancelled) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_ExportTiffWithMarkupBurnin(docId, docVersion, file, cancelled); });
}

CIntegration::Text IntegrationFileIOFanOut::Intg_GetErrorMessage() {
  return ForEachSinkText([&](CIntegration& sink) { return sink.Intg_GetErrorMessage(); });
}

CIntegration::Text IntegrationFileIOFanOut::Intg_GetErrorMessageDetail() {
  return ForEachSinkText([&](CIntegration& sink) { return sink.Intg_GetErrorMessageDetail(); });
}

bool IntegrationFileIOFanOut::Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool all,
                                                      TextList& names) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_RetrieveMarkupList(docId, docVersion, all, names); });
}

bool IntegrationFileIOFanOut::Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion,
                                                        const Text& nativeName, Text& displayName) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_GetMarkupDisplayName(docId, docVersion, nativeName, displayName); });
}

bool IntegrationFileIOFanOut::Intg_RetrieveMarkupRasterImage(const Text& docId, const Text& docVersion,
                                                             const Text& name, int32_t page, int32_t width,
                                                             int32_t height, Text& imageFile) {
  return ForEachSink([&](CIntegration& sink) {
    return sink.Intg_RetrieveMarkupRasterImage(docId, docVersion, name, page, width, height, imageFile);
  });
}

void IntegrationFileIOFanOut::Intg_Shutdown() {
  ForEachSink([&](CIntegration& sink) {
    sink.Intg_Shutdown();
    return false;
  });
}

bool IntegrationFileIOFanOut::Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text& method,
                                                const Text& argument, Text& result) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_InvokeMethod(docId, docVersion, method, argument, result); });
}

bool IntegrationFileIOFanOut::GetSessionId(Text& sessionId) {
  return ForEachSink([&](CIntegration& sink) { return sink.GetSessionId(sessionId); });
}

bool IntegrationFileIOFanOut::InitCompare(IntegrationParameterMap& params) {
  return ForEachSink([&](CIntegration& sink) { return sink.InitCompare(params); });
}

bool IntegrationFileIOFanOut::GetNcsfKey(Text& key) {
  return ForEachSink([&](CIntegration& sink) { return sink.GetNcsfKey(key); });
}

bool IntegrationFileIOFanOut::Intg_GetByteRange(const Text& docId, const Text& docVersion, uint8_t* buffer,
                                                uint32_t offset, uint32_t length) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_GetByteRange(docId, docVersion, buffer, offset, length); });
}

bool IntegrationFileIOFanOut::Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion,
                                                             TextList& names) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_RetrieveStampTemplateList(docId, docVersion, names); });
}

bool IntegrationFileIOFanOut::Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_PopupOpenStampTemplateDialog(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text& name,
                                                     Text& localFile) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_OpenStampTemplate(docId, docVersion, name, localFile); });
}

bool IntegrationFileIOFanOut::Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                                     const Text& file) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_SaveStampTemplate(docId, docVersion, name, file); });
}

bool IntegrationFileIOFanOut::Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion,
                                                                  Text& name) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_PopupSaveAsStampTemplateDialog(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                                       const Text& file, Text& storedName) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_SaveAsStampTemplate(docId, docVersion, name, file, storedName); });
}

bool IntegrationFileIOFanOut::Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text& name) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_CloseStampTemplate(docId, docVersion, name); });
}

bool IntegrationFileIOFanOut::Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text& file,
                                                       bool& cancelled) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_InsertStampTemplate(docId, docVersion, file, cancelled); });
}

bool IntegrationFileIOFanOut::Intg_ResolveStampEntityTokenSet(StampEntityTokenList& tokens) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_ResolveStampEntityTokenSet(tokens); });
}

bool IntegrationFileIOFanOut::Intg_AddBookmark(int32_t page) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_AddBookmark(page); });
}

bool IntegrationFileIOFanOut::Intg_OpenBookmark(int16_t& page, bool& cancelled) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_OpenBookmark(page, cancelled); });
}

bool IntegrationFileIOFanOut::Intg_DeleteBookmark() {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_DeleteBookmark(); });
}

bool IntegrationFileIOFanOut::Intg_GetBookmarkCount(int32_t& count) {
  return ForEachSink([&](CIntegration& sink) { return sink.Intg_GetBookmarkCount(count); });
}

bool IntegrationFileIOFanOut::Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                                                    IntegrationTypeSet& types) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_GetIntegrationLoaderDependencies(docId, docVersion, types); });
}

bool IntegrationFileIOFanOut::Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                                           bool& cancelled) {
  return ForEachSink(
      [&](CIntegration& sink) { return sink.Intg_OutputTextCompareReport(docId, docVersion, file, cancelled); });
}

bool IntegrationFileIOFanOut::Intg_RequestSignatureStrings(const Text&, const Text&, const Text&, Text&, Text&, Text&,
                                                           Text&, Text&, bool&, bool&) {
  return false;
}

bool IntegrationFileIOFanOut::Intg_SignatureItemsCreated(const Text&, const Text&, const Text&, const Text&,
                                                         const Text&, const Text&, const Text&, const Text&) {
  return false;
}

}  // namespace OXU
