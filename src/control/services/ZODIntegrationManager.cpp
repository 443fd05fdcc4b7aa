/*
 * Connects the control to an integration plug-in: it starts the plug-in with the merged parameters
 * of host and server, fetches documents through it and passes on smaller queries. Construction
 * runs Activate, which creates the proxy, lets the server add parameters, applies them to the
 * control and only then initialises the plug-in. A document request goes straight to FetchDocument
 * or, with threaded loading, through a modal status dialog whose worker calls it. Fetched
 * documents stay in a list guarded by a mutex until Release, and later lookups for related files,
 * package parts and names search that list.
 */
#include "control/services/ZODIntegrationManager.h"

#include <string_view>

#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/CIncompleteXDLResolver.h"
#include "control/services/CIntegrationDoc.h"
#include "control/services/ControlStringIds.h"
#include "control/services/IIntegrationOwner.h"
#include "control/services/IntegrationFileIOProxy.h"
#include "control/services/ZODIntegrationStatusDlg.h"
#include "platform/kernel/crt_files.h"
#include "platform/res/Resources.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU {

namespace {

constexpr int kIntegrationErrorCode = 28;

}  // namespace

ZODIntegrationManager::ZODIntegrationManager(IIntegrationOwner* owner) : owner_(owner) {
  Reset();
  // The parameters must be in place before Activate, which gives up without them. A failure there
  // shows only in IsActive.
  if (owner_ != nullptr) parameters_ = owner_->GetParameters();
  Activate();
}

// Release does not touch the temporary files, so a second Activate keeps them on disk; here they
// are deleted first.
ZODIntegrationManager::~ZODIntegrationManager() {
  DeleteTempFiles();
  Release();
}

// Clears state only. The owner and the parameters stay, because Activate goes on using them right
// after Release.
void ZODIntegrationManager::Reset() {
  // The proxy is deleted by Release, the one place that ends its life.
  pendingPreloadName_.Empty();
  preloadMarkupPending_ = false;
  preloadReviewPending_ = false;
  saveAsDeferred_ = false;
  creatingPreloadMarkup_ = false;
  threadedLoad_ = false;
  active_ = false;
  reviewFileMap_.clear();
}

void ZODIntegrationManager::Release() {
  std::vector<std::unique_ptr<CIntegrationDoc>> documents;
  {
    // The list is emptied under the lock but the documents are destroyed outside it. Stopping a
    // resolver may mean waiting for its thread, and that thread may itself want this lock.
    std::lock_guard<std::mutex> lock(documentsLock_);
    documents.swap(documents_);
  }
  // Each document stops its resolver, whose thread calls the integration through the proxy.
  documents.clear();
  // The proxy has to outlive the documents, which were given a plain pointer to it.
  integration_.reset();
  Reset();
}

CIntegration* ZODIntegrationManager::GetIntegration() const { return integration_.get(); }

bool ZODIntegrationManager::IsReady() const {
  return owner_ != nullptr && integration_ != nullptr && parameters_ != nullptr;
}

// Reads parameters_ without a test, so callers check IsReady first. The same holds for
// DocumentVersion.
IntegrationText ZODIntegrationManager::DocumentId() const {
  return ToIntegrationText(parameters_->GetValue(u"docid").text);
}

IntegrationText ZODIntegrationManager::DocumentVersion() const {
  return ToIntegrationText(parameters_->GetValue(u"docversion").text);
}

// Starts from nothing each time, so it can be called again. When initialisation fails the proxy
// stays but active_ remains false; IsReady may therefore be true for a manager that is not active.
bool ZODIntegrationManager::Activate() {
  Release();
  if (owner_ == nullptr || parameters_ == nullptr) return false;
  integration_ = std::make_unique<IntegrationFileIOProxy>(owner_);
  IntegrationParameterMap params;
  if (!InitializeIntegration(params)) return false;
  // Read after initialisation, since the server's parameters may have set or changed the names to
  // preload.
  preloadMarkupPending_ = parameters_->GetValue(u"preloadmarkupname").text.GetLength() > 0;
  preloadReviewPending_ = parameters_->GetValue(u"preloadreadonlymarkupnames").text.GetLength() > 0;
  active_ = true;
  return true;
}

// The order matters: the host's given parameters fill the map, the server changes it, the result
// is applied to the control, and the plug-in is then initialised with that same map.
bool ZODIntegrationManager::InitializeIntegration(IntegrationParameterMap& params) {
  saveAsMarkupName_.Empty();
  editMarkupName_.Empty();
  editMarkupFile_.Empty();
  saveAsStampTemplateName_.Empty();
  stampTemplateName_.Empty();
  stampTemplateFile_.Empty();
  pendingPreloadName_.Empty();
  if (!IsReady()) return false;
  for (const auto& [name, value] : parameters_->GetGivenParameters())
    params[com::Bstr(name)] = ToIntegrationText(value);
  if (!ApplyServerParameters(params)) {
    ReportIntegrationError();
    return false;
  }
  // Read after the server's parameters: the server may switch threaded loading on.
  threadedLoad_ = parameters_->GetValue(u"enablethreadedxdlload").flag;
  if (integration_->Intg_Initialize(params, owner_->GetControlWindow(), nullptr)) return true;
  ReportIntegrationError();
  return false;
}

namespace {

// The keys a server may not change while the host is untrusted.
constexpr const char16_t* kUntrustedGuardedKeys[] = {u"usersettingspath", u"notificationlistener"};

// A pair fits one line of a block: no line break in it, no '=' in its name.
bool FitsOneLine(const DLString& name, const DLString& value) {
  const std::u16string_view nameView(name.GetData(), static_cast<size_t>(name.GetLength()));
  const std::u16string_view valueView(value.GetData(), static_cast<size_t>(value.GetLength()));
  return nameView.find_first_of(u"\r\n=") == std::u16string_view::npos &&
         valueView.find_first_of(u"\r\n") == std::u16string_view::npos;
}

// Letter case is ignored, so "UserSettingsPath" counts as guarded too, even where the map holds it
// as a separate key.
bool IsGuardedKey(const IntegrationText& name) {
  for (const char16_t* key : kUntrustedGuardedKeys) {
    if (FromIntegrationText(name).EqualsNoCase(key)) return true;
  }
  return false;
}

// The guarded pairs of `params`, in any letter case.
IntegrationParameterMap GuardedPairs(const IntegrationParameterMap& params) {
  IntegrationParameterMap pairs;
  for (const auto& [name, value] : params) {
    if (IsGuardedKey(name)) pairs.emplace(name, value);
  }
  return pairs;
}

}  // namespace

bool ZODIntegrationManager::ApplyServerParameters(IntegrationParameterMap& params) {
  if (!IsReady()) return false;
  // Copied before the server is asked, because the server's answer is written into this same map.
  const IntegrationParameterMap hostGuarded = GuardedPairs(params);
  if (!integration_->Intg_GetServerParams(params)) return false;
  if (owner_->CallerUntrusted()) {
    // Erasing comes first because insert does not overwrite a key that is present. A guarded key
    // the server changed gets the host's value back, and one the host never gave disappears.
    std::erase_if(params, [](const auto& pair) { return IsGuardedKey(pair.first); });
    params.insert(hostGuarded.begin(), hostGuarded.end());
  }
  // The host's block and the server's additions are applied as one block, from the reset; a
  // pair that cannot be one line of it is left out rather than let it add keys of its own.
  DLString block;
  for (const auto& [nameText, valueText] : params) {
    const DLString name = FromIntegrationText(nameText);
    const DLString value = FromIntegrationText(valueText);
    // For example, the value "a" followed by a line break and "b=c" would otherwise be read as a
    // second pair, b with the value c.
    if (!FitsOneLine(name, value)) continue;
    block += name;
    block += u"=";
    block += value;
    block += u"\n";
  }
  parameters_->ParseParameterBlock(block);
  // Taken after the block is parsed, so that a setting from the server counts as well.
  owner_->PutSuppressInfoMessages(parameters_->GetValue(u"suppresserrormessages").flag);
  return true;
}

// On failure the integration's message is shown here, for both ways of loading; FetchDocument
// itself stays silent, as it may be running on the worker.
bool ZODIntegrationManager::RequestDocument(DLString& id, DLString& extension, const uint8_t*& data, uint64_t& size,
                                            DLString& key, bool& byteRange) {
  if (!IsReady()) return false;
  if (!threadedLoad_) {
    if (FetchDocument(id, extension, data, size, key, byteRange)) return true;
    ReportIntegrationError();
    return false;
  }
  ZODIntegrationStatusDlg dialog(owner_->GetControlWindow(), owner_);
  dialog.SetManager(this);
  dialog.SetRequestedId(id);
  // The dialog lives on this stack frame, so the pointer is valid only during the request and is
  // set back to null before returning.
  statusDialog_ = &dialog;
  dialog.DoModal(GetActiveWindow());
  SetFocus(owner_->GetControlWindow());
  bool fetched = false;
  // An empty result path is how the dialog tells that the fetch failed.
  if (dialog.GetResultPath().GetLength() == 0) {
    ReportIntegrationError();
  } else {
    // The results are copied out while the dialog still exists. The data pointer stays usable
    // after it, because the block belongs to the integration and not to the dialog.
    data = dialog.GetData();
    size = dialog.GetDataSize();
    extension = dialog.GetExtension();
    id = dialog.GetResultPath();
    byteRange = dialog.IsByteRange();
    key = dialog.GetKey();
    fetched = true;
  }
  statusDialog_ = nullptr;
  return fetched;
}

// The returned pointer survives later additions: when the vector grows it moves the owning
// pointers, not the documents. It ends with Release.
CIntegrationDoc* ZODIntegrationManager::AddDocument(std::unique_ptr<CIntegrationDoc> document) {
  std::lock_guard<std::mutex> lock(documentsLock_);
  documents_.push_back(std::move(document));
  return documents_.back().get();
}

// Only an in-memory document sets data and size, and a plain file sets neither those nor the
// extension. The caller must therefore give these arguments sensible values beforehand and tell
// the cases apart by what comes back.
bool ZODIntegrationManager::FetchDocument(DLString& id, DLString& extension, const uint8_t*& data, uint64_t& size,
                                          DLString& key, bool& byteRange) {
  if (!IsReady()) return false;
  DLString version;
  parameters_->GetDocumentVersion(id, version);
  auto created = std::make_unique<CIntegrationDoc>(integration_.get(), id, version, owner_);
  created->SetForceCompletion(parameters_->GetValue(u"forcepublishcompletion").flag);
  // The document stays listed whatever its fetch gives.
  CIntegrationDoc* document = AddDocument(std::move(created));
  // Runs without the list's lock, so other threads can still search the documents during a long
  // fetch.
  if (!document->Fetch()) return false;
  if (document->IsInMemory()) {
    id = document->GetDocumentId();
    extension = document->GetExtension();
    data = document->GetData();
    size = document->GetDataSize();
  } else if (document->IsByteRange()) {
    id = document->GetDocumentId();
    extension = document->GetExtension();
  } else {
    id = document->GetFilePath();
  }
  key = document->GetKey();
  byteRange = document->IsByteRange();
  return true;
}

// Returns a copy of the list, so that callers can loop over it and call into documents without
// holding the lock. The pointers must not be used after Release.
std::vector<CIntegrationDoc*> ZODIntegrationManager::Documents() {
  std::lock_guard<std::mutex> lock(documentsLock_);
  std::vector<CIntegrationDoc*> documents;
  for (const auto& document : documents_) documents.push_back(document.get());
  return documents;
}

size_t ZODIntegrationManager::GetDocumentCount() { return Documents().size(); }

CIntegrationDoc* ZODIntegrationManager::FindDocumentByPath(const DLString& path) {
  for (CIntegrationDoc* document : Documents()) {
    const DLString file = document->GetFilePath();
    if (file.GetLength() == path.GetLength() && file.EqualsNoCase(path)) return document;
  }
  return nullptr;
}

// An unknown document and a refused file both end in false. The report shows whatever message the
// integration holds, and nothing when that is empty.
bool ZODIntegrationManager::FetchRelatedFile(DLString& name, const DLString& documentPath, int32_t number) {
  if (!IsReady()) return false;
  CIntegrationDoc* document = FindDocumentByPath(documentPath);
  if (document == nullptr || !document->GetDL(name, number)) {
    ReportIntegrationError();
    return false;
  }
  return true;
}

// The path is both the search key and the result, so the document has to be found before
// GetMissingXDL may overwrite it.
bool ZODIntegrationManager::FetchMissingXDLPart(DLString& path, int32_t part) {
  if (!IsReady()) return false;
  CIntegrationDoc* document = FindDocumentByPath(path);
  if (document == nullptr || !document->GetMissingXDL(path, part)) {
    ReportIntegrationError();
    return false;
  }
  return true;
}

bool ZODIntegrationManager::GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) {
  if (!IsReady()) return false;
  if (integration_->Intg_GetByteRange(DocumentId(), DocumentVersion(), buffer, offset, length)) return true;
  ReportIntegrationError();
  return false;
}

void ZODIntegrationManager::CloseDocument() {
  if (IsReady() && !integration_->Intg_CloseDoc(DocumentId(), DocumentVersion())) ReportIntegrationError();
}

// The loop does not stop at a match: when several documents share the key, the answer of the last
// one decides the result.
bool ZODIntegrationManager::GetDocumentDisplayName(DLString& name, const DLString& key) {
  if (!IsReady()) return false;
  bool found = false;
  for (CIntegrationDoc* document : Documents()) {
    if (document->GetKey().EqualsNoCase(key)) found = document->GetDisplayName(name);
  }
  return found;
}

bool ZODIntegrationManager::GetCompletedPackagePath(DLString& path, int32_t key) {
  if (!IsReady()) return false;
  for (CIntegrationDoc* document : Documents()) {
    // Keys are compared as numbers here, not as text as in GetDocumentDisplayName.
    if (document->GetKey().ToInt() != key) continue;
    CIncompleteXDLResolver* resolver = document->GetResolver();
    path = resolver != nullptr ? resolver->GetCompletedPackagePath() : DLString();
    // An empty answer leaves the document on the file it has.
    if (path.GetLength() == 0) return false;
    // From here on FindDocumentByPath finds this document by the completed copy's path and no
    // longer by its former one.
    document->SetFilePath(path);
    return true;
  }
  return false;
}

// Without a ready integration there is nothing to wait for, so the answer is true. A pending
// package holds it back only if its document was marked for forced completion when it was fetched.
bool ZODIntegrationManager::IsXDLComplete() {
  if (!IsReady()) return true;
  for (CIntegrationDoc* document : Documents()) {
    const CIncompleteXDLResolver* resolver = document->GetResolver();
    if (resolver != nullptr && resolver->IsPending() && document->GetForceCompletion()) return false;
  }
  return true;
}

// A refusal is reported and leaves the text as it was. An empty answer empties the text and gives
// false without a message.
bool ZODIntegrationManager::GetSecurityXML(DLString& text) {
  if (!IsReady()) return false;
  IntegrationText answer;
  if (!integration_->Intg_GetSecurityXML(DocumentId(), DocumentVersion(), answer)) {
    ReportIntegrationError();
    return false;
  }
  text = FromIntegrationText(answer);
  return text.GetLength() > 0;
}

// Fails quietly: a refused token empties the value and shows no message.
bool ZODIntegrationManager::GetDBValue(const DLString& token, DLString& value) {
  if (!IsReady()) return false;
  IntegrationText answer;
  const bool answered =
      integration_->Intg_GetDBValue(DocumentId(), DocumentVersion(), ToIntegrationText(token), answer);
  value = answered ? FromIntegrationText(answer) : DLString();
  return answered;
}

bool ZODIntegrationManager::InvokeCustomMethod(const DLString& first, const DLString& second, DLString& result) {
  if (!IsReady()) return false;
  // The result argument is also input: its text on entry is handed to the plug-in, which may
  // replace it.
  IntegrationText answer = ToIntegrationText(result);
  const bool answered = integration_->Intg_InvokeMethod(DocumentId(), DocumentVersion(), ToIntegrationText(first),
                                                        ToIntegrationText(second), answer);
  result = answered ? FromIntegrationText(answer) : DLString();
  return answered;
}

bool ZODIntegrationManager::GetIntegrationDescription(DLString& text) {
  if (!IsReady()) return false;
  text = FromIntegrationText(integration_->Intg_GetIntegrationDescr());
  return text.GetLength() > 0;
}

bool ZODIntegrationManager::GetIntegrationVersionInfo(DLString& text) {
  if (!IsReady()) return false;
  text = FromIntegrationText(integration_->Intg_GetVersionInfo());
  return text.GetLength() > 0;
}

bool ZODIntegrationManager::ResolveStampTokens(std::vector<StampToken>& tokens) {
  if (!IsReady() || tokens.empty()) return false;
  // Sized once and not grown afterwards, because the list handed to the plug-in holds pointers to
  // these records.
  std::vector<StampEntityToken> records(tokens.size());
  StampEntityTokenList list;
  for (size_t i = 0; i < tokens.size(); ++i) {
    records[i].name = ToIntegrationText(tokens[i].name);
    records[i].text = ToIntegrationText(tokens[i].parameter);
    records[i].id = tokens[i].number;
    list.push_back(&records[i]);
  }
  if (!integration_->Intg_ResolveStampEntityTokenSet(list)) return false;
  bool resolved = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const StampEntityToken& record = records[i];
    // Only an answer for the same token is taken.
    if (record.name.View() != std::u16string_view(tokens[i].name.GetData(), tokens[i].name.GetLength()) ||
        record.text.View() != std::u16string_view(tokens[i].parameter.GetData(), tokens[i].parameter.GetLength()) ||
        record.id != tokens[i].number)
      continue;
    tokens[i].value = FromIntegrationText(record.value);
    // One token with text is enough for true; tokens resolved to empty text do not count.
    resolved = resolved || tokens[i].value.GetLength() > 0;
  }
  return resolved;
}

// Bookmarks do not use docid or docversion, so the parameters are not required here.
void ZODIntegrationManager::AddBookmark() {
  if (owner_ != nullptr && integration_ != nullptr) integration_->Intg_AddBookmark(owner_->GetCurrentPageNumber());
}

void ZODIntegrationManager::OpenBookmark() {
  if (owner_ == nullptr || integration_ == nullptr) return;
  int16_t page = 0;
  bool cancelled = false;
  // A refusal and a cancelled choice both end silently. Only an accepted answer with a page below
  // 1 gets the message, and that includes a plug-in that leaves the page at 0.
  if (!integration_->Intg_OpenBookmark(page, cancelled) || cancelled) return;
  if (page >= 1) {
    owner_->PutCurrentPageNumber(page);
    return;
  }
  const std::u16string text = res::LoadString(owner_->GetResourceModule(), ControlString::kInvalidPageNumber);
  const std::u16string caption = res::LoadString(owner_->GetResourceModule(), ControlString::kErrorCaption);
  MessageBoxW(owner_->GetControlWindow(), text.c_str(), caption.c_str(), MB_OK);
}

int ZODIntegrationManager::GetBookmarkCount() {
  int32_t count = 0;
  if (integration_ == nullptr || !integration_->Intg_GetBookmarkCount(count)) return 0;
  return count;
}

// Call it directly after the failed call, since it asks for the message the integration holds now.
// A detail without a message is not shown.
bool ZODIntegrationManager::ReportIntegrationError() {
  if (!IsReady()) return false;
  const DLString message = FromIntegrationText(integration_->Intg_GetErrorMessage());
  const DLString detail = FromIntegrationText(integration_->Intg_GetErrorMessageDetail());
  CDLOXErrorManager* errors = owner_->GetErrorManager();
  if (message.GetLength() == 0 || errors == nullptr) return false;
  DLString text = message;
  text += u"\r\n";
  text += detail;
  // Earlier errors are cleared first so that the display holds this one alone.
  errors->Clear();
  errors->AddErrorForFile(kIntegrationErrorCode, text);
  errors->DisplayErrors();
  return true;
}

// The files are forgotten even when deleting one fails, for instance because it is still open;
// there is no second attempt.
void ZODIntegrationManager::DeleteTempFiles() {
  editMarkupFile_.Empty();
  for (const DLString& file : tempFileList_) {
    if (file.GetLength() > 0) _wunlink(file.GetData());
  }
  tempFileList_.clear();
}

}  // namespace OXU
