// The control's bridge to an integration plug-in, made by the file manager while the host has
// switched file requests to integration routing. Every call reaches the plug-in through the
// manager's own `IntegrationFileIOProxy`, and every document-scoped call names the document by
// the control's parameters `docid` and `docversion` as they stand at the moment of the call.
//
// Here: activation with the server's parameters, the document fetch (directly or on a worker
// behind the invisible status dialog), related files, missing package parts, byte ranges, the
// integration's error report (control error 28) and the small queries of members and engine
// callbacks. The markup and stamp-template transfers and the output kinds 0 to 13 are in
// ZODIntegrationTransfers.cpp.
//
// The document list is reached from the fetch worker and from package resolvers as well as from
// the window thread, so it is guarded; the integration itself sees one call at a time (the proxy
// serialises them).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "control/services/CIntegration.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/DLString.h"

namespace OXU {

class CControlParameters;
class CIntegrationDoc;
class IIntegrationOwner;
class IntegrationFileIOProxy;
class ZODIntegrationStatusDlg;

class ZODIntegrationManager {
 public:
  // Takes the owner's parameter object and activates the integration.
  explicit ZODIntegrationManager(IIntegrationOwner* owner);
  virtual ~ZODIntegrationManager();
  ZODIntegrationManager(const ZODIntegrationManager&) = delete;
  ZODIntegrationManager& operator=(const ZODIntegrationManager&) = delete;

  // ---- Life cycle and set-up
  void Reset();
  // Deletes every integration document and the proxy, then resets.
  void Release();
  bool Activate();
  bool InitializeIntegration(IntegrationParameterMap& params);
  bool ApplyServerParameters(IntegrationParameterMap& params);
  bool IsActive() const { return active_; }
  bool IsThreadedLoad() const { return threadedLoad_; }
  // The proxy every call goes to; null before activation.
  CIntegration* GetIntegration() const;
  IIntegrationOwner* GetOwner() const { return owner_; }

  // ---- Documents
  // The source resolution's fetch: on a worker behind the status dialog when threaded loading
  // is on. `id` comes in as the document id and leaves as the local file (in-memory and
  // byte-range documents keep their id). The memory block belongs to the integration.
  bool RequestDocument(DLString& id, DLString& extension, const uint8_t*& data, uint64_t& size, DLString& key,
                       bool& byteRange);
  // The fetch itself; runs on the status dialog's worker when threaded.
  bool FetchDocument(DLString& id, DLString& extension, const uint8_t*& data, uint64_t& size, DLString& key,
                     bool& byteRange);
  // A file an open integration document refers to: `name` becomes its local path.
  bool FetchRelatedFile(DLString& name, const DLString& documentPath, int32_t number);
  // A part an open package lacks: `path` becomes the path the document continues with.
  bool FetchMissingXDLPart(DLString& path, int32_t part);
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length);
  void CloseDocument();
  // The first document whose local file equals `path` in any letter case; null for none.
  CIntegrationDoc* FindDocumentByPath(const DLString& path);
  bool GetDocumentDisplayName(DLString& name, const DLString& key);
  // The completed copy of the package whose document key reads as `key`; it becomes that
  // document's file.
  bool GetCompletedPackagePath(DLString& path, int32_t key);
  bool IsXDLComplete();
  size_t GetDocumentCount();
  // Set while a threaded request runs.
  ZODIntegrationStatusDlg* GetStatusDialog() const { return statusDialog_; }

  // ---- Queries and commands
  bool GetSecurityXML(DLString& text);
  bool GetDBValue(const DLString& token, DLString& value);
  bool InvokeCustomMethod(const DLString& first, const DLString& second, DLString& result);
  bool GetIntegrationDescription(DLString& text);
  bool GetIntegrationVersionInfo(DLString& text);
  bool ResolveStampTokens(std::vector<StampToken>& tokens);
  void AddBookmark();
  void OpenBookmark();
  int GetBookmarkCount();
  // Shows the integration's last message and its detail as control error 28; false (nothing
  // shown) when the message is empty.
  bool ReportIntegrationError();

  // ---- Markup and stamp-template transfers (ZODIntegrationTransfers.cpp)
  // A name from the integration's dialog; false when the user cancelled (nothing shown) or the
  // dialog failed (its message shown). Review names come joined by "*", commas as "<comma>".
  bool ChooseMarkupToEdit(DLString& name);
  bool ChooseStampTemplate(DLString& name);
  bool ChooseMarkupsForReview(DLString& list);
  // The private temporary file the control writes next, its integration name chosen now. `path`
  // comes in as the caller's proposal, used when the integration's dialog fails.
  bool PrepareMarkupSaveAs(DLString& path);
  bool PrepareStampTemplateSaveAs(DLString& path);
  bool PrepareMarkupSaveAsDXF(DLString& path);
  // After the open markup files are closed (the user may keep one: `name` is then emptied),
  // `localFile` becomes a private copy of the integration's file; when only the copy failed it
  // is the integration's own file and the answer is false.
  bool OpenMarkupForEdit(DLString& name, DLString& localFile);
  bool OpenStampTemplate(DLString& name, DLString& localFile);
  // The names in, joined by "*"; the local files out, joined the same way.
  bool OpenMarkupsForReview(DLString& list);
  // An existing stamp file, or false with `file` emptied.
  bool InsertStampTemplate(DLString& file);
  // Output kinds 0 to 13: the file the control finished, handed to the integration.
  bool StoreMarkup();
  bool StoreMarkupAs(const DLString& file);
  bool StoreMarkupAsDXF();
  bool CloseEditedMarkup();
  bool CloseReviewMarkup(const DLString& file);
  bool CloseMarkupsForReview();
  bool ExportCSF(const DLString& file, int32_t number, int32_t secondNumber, bool& flag);
  bool ExportPDF(const DLString& file, bool& flag);
  bool ExportTiff(const DLString& file, bool& flag);
  bool StoreStampTemplate();
  bool StoreStampTemplateAs(const DLString& file);
  bool CloseStampTemplate();
  bool OutputTextCompareReport(const DLString& file, bool& flag);
  // The lengths of the integration's lists for the document. A list that cannot be had counts
  // 0 and is reported to the user, unless the caller asks often and quietly (the command states).
  int GetMarkupCount(bool editableOnly, bool reportFailure = true);
  int GetStampTemplateCount(bool reportFailure = true);
  bool GetMarkupNameForFile(const DLString& file, DLString& name);
  bool CloseReviewOfMarkup(const DLString& name);
  bool FindReviewMarkupName(const DLString& file, DLString& name);
  bool ForgetReviewMarkup(const DLString& file);
  void DeleteTempFiles();
  void CreateMarkupTempFile(DLString& path);

 private:
  // Owner, proxy and parameters all set: every operation's first check.
  bool IsReady() const;
  // `docid` and `docversion` as they stand now.
  IntegrationText DocumentId() const;
  IntegrationText DocumentVersion() const;
  CIntegrationDoc* AddDocument(std::unique_ptr<CIntegrationDoc> document);
  // The documents as listed now; they live until Release.
  std::vector<CIntegrationDoc*> Documents();
  // The integration's answer; a refusal shows the integration's message first.
  bool Answered(bool answer);
  // Closes the takeoff template, the edited markup and the stamp template, each with the
  // prompt to save; false when the user kept one open.
  bool CloseOpenMarkupFiles();
  // The integration's file copied to a new private temporary file (the only one kept); empty
  // when either step failed.
  DLString CopyToTempFile(const DLString& file, const char16_t* extension);
  void CreatePreloadMarkup(const DLString& name, DLString& localFile);

  IIntegrationOwner* owner_;
  std::unique_ptr<IntegrationFileIOProxy> integration_;
  CControlParameters* parameters_ = nullptr;
  ZODIntegrationStatusDlg* statusDialog_ = nullptr;
  bool threadedLoad_ = false;
  bool active_ = false;
  std::mutex documentsLock_;
  std::vector<std::unique_ptr<CIntegrationDoc>> documents_;

  // Transfer state.
  DLString saveAsMarkupName_;
  DLString editMarkupName_;
  DLString editMarkupFile_;
  DLString dxfMarkupName_;
  DLString dxfFile_;
  DLString saveAsStampTemplateName_;
  DLString stampTemplateName_;
  DLString stampTemplateFile_;
  DLString pendingPreloadName_;
  bool creatingPreloadMarkup_ = false;
  bool saveAsDeferred_ = false;
  bool preloadMarkupPending_ = false;
  bool preloadReviewPending_ = false;
  std::vector<DLString> tempFileList_;
  std::map<DLString, DLString> reviewFileMap_;
};

}  // namespace OXU
