// The plug-in's integration object: one record per document the viewer names, each with its
// retriever and its document-server accessor, and the viewer's operations answered from them.
// Operations are serialised on one lock of the object: the viewer calls from its window thread
// and two workers at once. None lets an exception through.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "control/services/CIntegration.h"
#include "integration/MarkupDialogs.h"
#include "integration/ServerProperties.h"

namespace integration {

class DocData;
class DMSDataAccessor;

class CGenericIntegration : public OXU::CIntegration {
 public:
  CGenericIntegration();
  ~CGenericIntegration() override;
  CGenericIntegration(const CGenericIntegration&) = delete;
  CGenericIntegration& operator=(const CGenericIntegration&) = delete;

  Text Intg_GetVersionInfo() override;
  Text Intg_GetIntegrationDescr() override;
  bool Intg_GetServerParams(OXU::IntegrationParameterMap& params) override;
  bool Intg_Initialize(const OXU::IntegrationParameterMap& params, HWND parent, IUnknown* viewer) override;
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
                                            OXU::IntegrationPositionList& chosen) override;
  bool Intg_Notify(int32_t code, const Text& detail) override;
  bool Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                      const uint8_t* data, uint32_t size, bool& cancelled) override;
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
  bool InitCompare(OXU::IntegrationParameterMap& params) override;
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
  bool Intg_ResolveStampEntityTokenSet(OXU::StampEntityTokenList& tokens) override;
  bool Intg_AddBookmark(int32_t page) override;
  bool Intg_OpenBookmark(int16_t& page, bool& cancelled) override;
  bool Intg_DeleteBookmark() override;
  bool Intg_GetBookmarkCount(int32_t& count) override;
  bool Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                             OXU::IntegrationTypeSet& types) override;
  bool Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                    bool& cancelled) override;
  bool Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion,
                                    Text& signatureImage, Text& initialsImage, Text& sealImage, Text& name,
                                    Text& title, bool& suppressEditDialog, bool& rulesRetrieved) override;
  bool Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                  const Text& signatureImage, const Text& initialsImage, const Text& sealImage,
                                  const Text& name, const Text& title) override;

  // The plug-in's dialogs, made on first use with the owner window given at initialisation.
  MarkupDialogs* GetMarkupDialogs();
  // The document's markup open for edit and those open for review, as the plug-in recorded them;
  // a document it has not seen has none. Always true.
  bool GetCurrentEditingMarkup(const Text& docId, const Text& docVersion, Text& name);
  bool GetCurrentReviewMarkups(const Text& docId, const Text& docVersion, TextList& names);
  // The record of the document, made when new; it becomes the current document.
  DocData* GetDocData(const std::u16string& docId, const std::u16string& docVersion);
  // The value of the parameter expanded when it names an environment variable.
  static void ExpandParamEnvironmentVariables(LaunchParameterMap& params, const std::u16string& name);

 private:
  using DocumentKey = std::pair<std::u16string, std::u16string>;
  // A list of names the server gave and whether it is still the server's.
  struct ListCache {
    std::vector<std::u16string> names;
    bool fresh = false;
  };
  // The dialog loop of the three naming operations; `duplicates` is null where a taken name
  // is allowed.
  using DuplicateTest = bool (DMSDataAccessor::*)(const std::u16string&, bool*);
  using NameDialog = int (MarkupDialogs::*)(DocData*, std::u16string*);
  bool AskNewName(DocData& record, NameDialog dialog, DuplicateTest duplicates, unsigned failure, Text& outName);
  // The markup list of the server, fetched for this call only; the message set when it fails.
  bool FetchMarkupList(DocData& record, bool readOnly, std::vector<std::u16string>& names);
  // The three exports and the text compare report.
  struct Publication;
  bool Publish(const Publication& kind, const Text& docId, const Text& docVersion, const Text& file,
               const uint8_t* data, uint32_t size, bool& cancelled);
  bool SaveSignatureItem(const Text& user, const Text& docId, const Text& docVersion, int kind, const Text& file);

  // Runs one operation under the object's lock, logged by name; anything thrown answers false.
  template <class Body>
  bool Run(const char* operation, Body body);
  // As Run, for an operation whose answer is a text (empty when it failed).
  template <class Body>
  Text RunText(const char* operation, Body body);
  // As Run, after emptying the current document's error texts.
  template <class Body>
  bool RunClearing(const char* operation, Body body);
  bool RunServerValue(const char* operation, const char16_t* serverOperation, const char16_t* unsetLog,
                      const char16_t* failedLog, const char16_t* failedMessage, std::u16string* value);
  void ReleaseAllDocData();
  void SetMessage(unsigned id);
  // Whether a local path the document names came from the host's own parameters.
  bool HostNamed(DocData& record) const;
  // The record of the document with its retriever, the message set when it has none.
  DocData* RecordWithRetriever(const Text& docId, const Text& docVersion, unsigned failure);
  bool ExchangeServerProperties(LaunchParameterMap& params);

  std::recursive_mutex mutex_;
  std::map<DocumentKey, std::unique_ptr<DocData>> documents_;
  std::unique_ptr<DocData> serverProperties_;
  std::unique_ptr<MarkupDialogs> dialogs_;
  ListCache markups_;
  ListCache stampTemplates_;
  DocData* current_ = nullptr;
  HWND owner_ = nullptr;
  IUnknown* viewer_ = nullptr;
  // The parameters the host itself gave, and whether the server's set replaced them.
  LaunchParameterMap hostParams_;
  bool serverAnswered_ = false;
};

}  // namespace integration
