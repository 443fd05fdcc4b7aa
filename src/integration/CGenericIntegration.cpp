// The integration object's life, its document table, the exchange of parameters with the
// server, initialisation, the compare document and the server's session values.
#include "integration/CGenericIntegration.h"

#include "http/HttpAgent.h"
#include "http/HttpManager.h"
#include "http/Util.h"
#include "integration/DLRetriever.h"
#include "integration/IntegrationCalls.h"
#include "integration/LaunchParameterCopy.h"
#include "integration/PluginStrings.h"
#include "integration/RetrieverChoice.h"
#include "integration/ViewerInterface.h"

namespace integration {
namespace {

LaunchParameterMap ToParameters(const OXU::IntegrationParameterMap& map) {
  LaunchParameterMap params;
  for (const auto& [name, value] : map) params[Str(name)] = Str(value);
  return params;
}

// Clearing first means a parameter missing from the new set also disappears from the caller's map.
void FromParameters(const LaunchParameterMap& params, OXU::IntegrationParameterMap& map) {
  map.clear();
  for (const auto& [name, value] : params) map[Txt(name)] = Txt(value);
}

// An absent parameter and one with an empty value look the same to callers, which test only for
// empty.
std::u16string GetLaunchParameter(const LaunchParameterMap& params, const std::u16string& name) {
  const auto found = params.find(name);
  return found == params.end() ? std::u16string() : found->second;
}

}  // namespace

CGenericIntegration::CGenericIntegration() {
  TraceLine(u"CGenericIntegration constructed");
  http::HttpManager::GetInstance();
  TraceLine(u"HttpManager constructed");
}

CGenericIntegration::~CGenericIntegration() {
  TraceLine(u"CGenericIntegration destructed");
  ReleaseAllDocData();
  if (viewer_ != nullptr) viewer_->Release();
}

// current_ points into documents_ or at serverProperties_, so it is reset before either is
// destroyed. Any DocData pointer obtained earlier is dangling afterwards.
void CGenericIntegration::ReleaseAllDocData() {
  current_ = nullptr;
  documents_.clear();
  serverProperties_.reset();
}

// The text goes to whichever record is current, so operations select their record before they can
// fail. With no current record the message is dropped.
void CGenericIntegration::SetMessage(unsigned id) {
  if (current_ != nullptr) current_->SetLastErrorMessage(LoadPluginString(id));
}

// The mutex is recursive because operations call this while Run already holds it. The record
// belongs to documents_ and the pointer stays good until the table is emptied. Because the record
// becomes current, later messages land on it.
DocData* CGenericIntegration::GetDocData(const std::u16string& docId, const std::u16string& docVersion) {
  std::lock_guard<std::recursive_mutex> serialised(mutex_);
  // Indexing inserts an empty pointer for a new key, which is how a first request is recognised.
  // The version is part of the key, so "7"/"1" and "7"/"2" have separate records.
  std::unique_ptr<DocData>& record = documents_[DocumentKey(docId, docVersion)];
  if (record == nullptr) {
    record = std::make_unique<DocData>();
    TraceLine(u"CGenericIntegration::GetDocData() creating new docdata." + docId + u"/" + docVersion);
  }
  current_ = record.get();
  return current_;
}

void CGenericIntegration::ExpandParamEnvironmentVariables(LaunchParameterMap& params, const std::u16string& name) {
  const auto found = params.find(name);
  if (found == params.end()) return;
  const http::Util::Expansion expansion = http::Util::ExpandEnvironmentVariable(found->second);
  if (expansion.expanded) found->second = expansion.text;
}

// Until the server has answered, every parameter came from the host, so the answer is true.
// Afterwards the document's name must equal one of the four values the host gave, and an empty
// name matches none.
bool CGenericIntegration::HostNamed(DocData& record) const {
  if (!serverAnswered_) return true;
  const std::u16string name = record.GetDocumentName();
  for (const char16_t* parameter : {u"docsource", u"docid", u"comparedocsource", u"comparedocid"}) {
    if (!name.empty() && GetLaunchParameter(hostParams_, parameter) == name) return true;
  }
  return false;
}

// The text is assigned only after the body has returned, so an exception that Run absorbs leaves
// it empty. Run's own result is not needed.
template <class Body>
OXU::CIntegration::Text CGenericIntegration::RunText(const char* operation, Body body) {
  Text text;
  Run(operation, [&] {
    text = Txt(body());
    return true;
  });
  return text;
}

OXU::CIntegration::Text CGenericIntegration::Intg_GetVersionInfo() {
  return RunText("Intg_GetVersionInfo", [] { return LoadPluginString(kVersion); });
}

OXU::CIntegration::Text CGenericIntegration::Intg_GetIntegrationDescr() {
  return RunText("Intg_GetIntegrationDescr", [] { return LoadPluginString(kDescription); });
}

// Starts over with no records. The host's set is stored before the exchange, which may replace
// params with the server's, and the flag is lowered so that a failed or skipped exchange leaves
// the host's set in force. The caller's map is rewritten only when the server answered.
bool CGenericIntegration::Intg_GetServerParams(OXU::IntegrationParameterMap& map) {
  return Run("Intg_GetServerParams", [&] {
    ReleaseAllDocData();
    LaunchParameterMap params = ToParameters(map);
    hostParams_ = params;
    serverAnswered_ = false;
    // Applied before the exchange so that the exchange itself is logged under the host's settings;
    // the server's settings are applied once they have arrived.
    http::ApplyLoggingParameters(params);
    if (!ExchangeServerProperties(params)) return false;
    if (serverAnswered_) FromParameters(params, map);
    return true;
  });
}

// Without a server address this succeeds and leaves serverAnswered_ false, which tells the caller
// to keep its own parameters.
bool CGenericIntegration::ExchangeServerProperties(LaunchParameterMap& params) {
  const std::u16string body = ServerPropertiesBody(params);
  const std::u16string url = GetLaunchParameter(params, u"serverproperties");
  if (url.empty()) {
    TraceLine(u"CGenericIntegration::Intg_GetServerParams() serverproperties url not set.  Using client parameters only");
    return true;
  }
  // This record stays outside documents_, since the exchange belongs to no document. Making it
  // current lets Intg_GetErrorMessage report a failure that happens before any document is known.
  serverProperties_ = std::make_unique<DocData>();
  current_ = serverProperties_.get();
  current_->SetParam(u"serverproperties", url);
  current_->SetParam(u"getlasterror", GetLaunchParameter(params, u"getlasterror"));
  current_->SetParam(u"sessionid", GetLaunchParameter(params, u"sessionid"));
  std::u16string managerError;
  if (!http::HttpManager::GetInstance().Initialize(params, managerError)) {
    current_->SetLastErrorMessage(managerError);
    return false;
  }
  http::HttpAgent agent(current_);
  std::u16string answer;
  if (!current_->PrepareServerRequest(u"serverproperties", *agent.Impl()) ||
      !agent->ExecutePostRequest(body, &answer)) {
    SetMessage(kInitializeFailed);
    return false;
  }
  LaunchParameterMap answered;
  if (!ReadServerProperties(answer, &answered)) {
    current_->SetErrorMessage(u"The server's parameters are more than a parameter set may hold.");
    SetMessage(kInitializeFailed);
    return false;
  }
  // Runs before the expansion below, so a host value it places under one of the five names is
  // expanded as well.
  KeepHostSettings(hostParams_, &answered);
  for (const char16_t* name :
       {u"clientlogfile", u"markuprasterdirectory", u"markuprasterfile", u"redactionscriptsdirectory", u"skinfilepath"})
    ExpandParamEnvironmentVariables(answered, name);
  http::ApplyLoggingParameters(answered);
  // Both the caller's set and the flag change only here, after every step that can fail; an
  // earlier return leaves them as they were.
  params = std::move(answered);
  serverAnswered_ = true;
  return true;
}

// Both refusals come before any record is made, so a rejected call adds nothing to the document
// table.
bool CGenericIntegration::Intg_Initialize(const OXU::IntegrationParameterMap& map, HWND parent, IUnknown* viewer) {
  return Run("Intg_Initialize", [&] {
    owner_ = parent;
    const LaunchParameterMap params = ToParameters(map);
    // Once the server has answered, these parameters may be the server's, and storing them would
    // make HostNamed accept server values as the host's.
    if (!serverAnswered_) hostParams_ = params;
    const std::u16string docId = GetLaunchParameter(params, u"docid");
    const std::u16string docVersion = GetLaunchParameter(params, u"docversion");
    const std::u16string compareId = GetLaunchParameter(params, u"comparedocid");
    const std::u16string compareVersion = GetLaunchParameter(params, u"comparedocversion");
    if (docId.empty()) {
      SetMessage(kNoDocId);
      return false;
    }
    // Only the same id with the same version is refused: "7"/"1" against "7"/"2" is a valid
    // comparison. An empty compare id cannot match, as docId is not empty here.
    if (compareId == docId && compareVersion == docVersion) {
      SetMessage(kCompareIsOriginal);
      return false;
    }
    DocData* record = GetDocData(docId, docVersion);
    // Adding the second record does not move the first, because the table holds pointers to them.
    DocData* compare = compareId.empty() ? nullptr : GetDocData(compareId, compareVersion);
    CopyLaunchParameters(params, record, compare, compare != nullptr, false);
    for (DocData* document : {record, compare}) {
      if (document == nullptr) continue;
      // The permission is settled before the retriever is created from the same record;
      // InitCompare keeps this order.
      document->AllowLocalDocument(HostNamed(*document));
      document->SetRetriever(CreateDLRetriever(*document));
    }
    // Operations that take no document id, such as GetSessionId and Intg_GetErrorMessage, then
    // work on the compare document if there is one.
    current_ = compare != nullptr ? compare : record;
    if (viewer != nullptr) {
      IUnknown* held = nullptr;
      // A successful query adds a reference, which viewer_ owns until it is replaced or the object
      // is destroyed. The new reference is taken before the old one is released, so passing the
      // same viewer again cannot drop its last reference. A viewer without the interface does not
      // fail the initialisation.
      const bool found = SUCCEEDED(viewer->QueryInterface(kViewerInterface, reinterpret_cast<void**>(&held)));
      if (viewer_ != nullptr) viewer_->Release();
      viewer_ = found ? held : nullptr;
      TraceLine(found ? u"IOrlixClientXView_1 Interface Ptr initialized" : u"IOrlixClientXView_1 Interface Ptr NOT initialized");
    }
    TraceLine(u"CGenericIntegration_1 initialized");
    return true;
  });
}

bool CGenericIntegration::InitCompare(OXU::IntegrationParameterMap& map) {
  return Run("InitCompare", [&] {
    TraceLine(u"InitCompare called.");
    LaunchParameterMap params = ToParameters(map);
    const std::u16string docId = GetLaunchParameter(params, u"docid");
    const std::u16string docVersion = GetLaunchParameter(params, u"docversion");
    const std::u16string compareId = GetLaunchParameter(params, u"comparedocid");
    std::u16string compareVersion = GetLaunchParameter(params, u"comparedocversion");
    const std::u16string compareSource = GetLaunchParameter(params, u"comparedocsource");
    // Selected before the checks so that their messages have a record to go to.
    DocData* record = GetDocData(docId, docVersion);
    if (compareId.empty()) {
      SetMessage(kInitializeFailed);
      return false;
    }
    if (compareId == docId && compareVersion == docVersion) {
      SetMessage(kCompareIsOriginal);
      return false;
    }
    if (compareVersion.empty()) {
      TraceLine(u"InitCompare: no comparedocversion found calling server.");
      // The request is prepared from the open document's record, then docid, and docsource if
      // given, are set to those of the compare document.
      http::HttpAgent agent(record);
      if (!record->PrepareServerRequest(u"getdocversion", *agent.Impl())) {
        SetMessage(kInitializeFailed);
        return false;
      }
      agent->SetParameter(u"docid", compareId);
      if (!compareSource.empty()) agent->SetParameter(u"docsource", compareSource);
      if (!agent->ExecuteGetRequest(&compareVersion)) {
        TraceLine(u"InitCompare: getdocversion call failed");
        SetMessage(kInitializeFailed);
        return false;
      }
      // Handed back to the caller because the version is half of the record's key; without it the
      // caller could not name the compare document.
      map[Txt(u"comparedocversion")] = Txt(compareVersion);
    }
    DocData* compare = GetDocData(compareId, compareVersion);
    // The record may exist from an earlier comparison, so its old parameters are removed before
    // the new ones are copied. The null first record leaves the open document's parameters alone.
    compare->ClearParams();
    CopyLaunchParameters(params, nullptr, compare, true, true);
    compare->AllowLocalDocument(HostNamed(*compare));
    compare->SetRetriever(CreateDLRetriever(*compare));
    return true;
  });
}

// Asks the server on behalf of the current document and fails when there is none. An operation
// that cannot be prepared is only logged here, while a failed call also leaves failedMessage on
// the record.
bool CGenericIntegration::RunServerValue(const char* operation, const char16_t* serverOperation,
                                         const char16_t* unsetLog, const char16_t* failedLog,
                                         const char16_t* failedMessage, std::u16string* value) {
  return Run(operation, [&] {
    TraceLine(http::FromUtf8(operation) + u" called.");
    if (current_ == nullptr) return false;
    http::HttpAgent agent(current_);
    if (!current_->PrepareServerRequest(serverOperation, *agent.Impl())) {
      TraceLine(unsetLog);
      return false;
    }
    if (!agent->ExecuteGetRequest(value)) {
      TraceLine(failedLog);
      current_->SetLastErrorMessage(failedMessage);
      return false;
    }
    return true;
  });
}

bool CGenericIntegration::GetSessionId(Text& sessionId) {
  std::u16string value;
  const bool done = RunServerValue(
      "GetSessionId", u"session", u"Session id param not set.", u"Get sessionid server call failed.",
      u"GetSessionId call failed. Check server logs. Unlocalized error. Method should only be used for testing.",
      &value);
  if (done) sessionId = Txt(value);
  return done;
}

bool CGenericIntegration::GetNcsfKey(Text& key) {
  std::u16string value;
  const bool done = RunServerValue("GetNcsfKey", u"ncsfurl", u"NcsfKey param not set.",
                                   u"Get NcsfKey server call failed.",
                                   u"Get NcsfKey call failed. Check server logs. Unlocalized error.", &value);
  if (!done) return false;
  // The marker is 8 characters long, so "ncsfkey=abc" yields "abc", as does "x=1&ncsfkey=abc". An
  // answer without the marker is taken whole.
  const size_t at = value.find(u"ncsfkey=");
  key = Txt(at == std::u16string::npos ? value : value.substr(at + 8));
  return true;
}

OXU::CIntegration::Text CGenericIntegration::Intg_GetErrorMessage() {
  // Uses the plain Run path, since RunClearing would empty the very text being asked for.
  return RunText("Intg_GetErrorMessage",
                 [&] { return current_ != nullptr ? current_->GetLastErrorMessage() : std::u16string(); });
}

// Logged under the name of the message's operation.
OXU::CIntegration::Text CGenericIntegration::Intg_GetErrorMessageDetail() {
  return RunText("Intg_GetErrorMessage",
                 [&] { return current_ != nullptr ? current_->GetLastErrorDetail() : std::u16string(); });
}

}  // namespace integration
