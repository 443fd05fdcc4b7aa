#include "integration/GenericDataAccessor.h"

#include <cstdint>
#include <set>

#include "http/Logger.h"
#include "http/WideText.h"
#include "integration/FileSourceStream.h"
#include "integration/MarkupDialogs.h"
#include "integration/PluginStrings.h"
#include "integration/Tokens.h"

namespace integration {
namespace {

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

void TraceCalled(const char16_t* operation) {
  Trace(u"GenericDataAccessor::" + std::u16string(operation) + u" called");
}

std::u16string Decimal(size_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

const char16_t* TrueOrFalse(bool value) { return value ? u"true" : u"false"; }

// The request parameters that say who asks for what: a custom integration parameter never
// takes their place.
bool IsIdentityParameter(const std::u16string& name) {
  static const std::set<std::u16string> kNames = {u"oxumethod", u"docid",           u"docversion", u"comparedocid",
                                                  u"sessionid", u"machineusername", u"machineip",  u"username"};
  return kNames.count(http::ToLower(name)) != 0;
}

// A display name without ".dxf" at its end gets it.
std::u16string DxfName(const std::u16string& displayName) {
  const size_t found = displayName.find(u".dxf");
  return found != std::u16string::npos && found + 4 == displayName.size() ? displayName : displayName + u".dxf";
}

// Key and value of each line at its first "=" (leading "=" skipped); keys lower-cased, the first
// value of a repeated key kept.
std::map<std::u16string, std::u16string> ReadRules(const std::u16string& answer) {
  std::map<std::u16string, std::u16string> rules;
  for (const std::u16string& line : Tokenize(answer, u'\n')) {
    const size_t start = line.find_first_not_of(u'=');
    if (start == std::u16string::npos) continue;
    const size_t equals = line.find(u'=', start);
    const std::u16string key = http::ToLower(line.substr(start, equals - start));
    rules.emplace(key, equals == std::u16string::npos ? std::u16string() : line.substr(equals + 1));
  }
  return rules;
}

}  // namespace

struct GenericDataAccessor::ExportKind {
  const char16_t* operation;
  const char16_t* toFileParameter;
  const char16_t* byMailParameter;
  const char16_t* serverOperation;
  const char16_t* fileNameParameter;
  const char16_t* failureLog;
  unsigned saveTitle;
  unsigned filterText;
  const char16_t* extension;
  unsigned mailNote;
};

GenericDataAccessor::GenericDataAccessor(DocData* doc) : doc_(doc) { Trace(u"GenericDataAccessor constructed"); }

GenericDataAccessor::~GenericDataAccessor() { Trace(u"GenericDataAccessor destructed"); }

// ---- the parts of every request ------------------------------------------------------------

void GenericDataAccessor::SetCustomIntegrationParameters(http::HttpAgentImpl& agent) {
  Trace(u"SetCustomIntegrationParameters() called");
  const std::u16string integration = doc_->GetParam(u"integrationname");
  if (integration.empty()) return;
  const std::u16string prefix = http::ToLower(integration + u".");
  for (const auto& [key, value] : doc_->GetParams()) {
    if (!key.starts_with(prefix)) continue;
    const std::u16string name = key.substr(key.find(u'.') + 1);
    if (!name.empty() && !IsIdentityParameter(name)) agent.SetParameter(name, value);
  }
}

void GenericDataAccessor::SetLoginNameParameter(http::HttpAgentImpl& agent) {
  const std::u16string user = doc_->GetParam(u"username");
  if (!user.empty()) agent.SetParameter(u"username", user);
}

void GenericDataAccessor::SetStandardParameters(http::HttpAgentImpl& agent) {
  SetCustomIntegrationParameters(agent);
  for (const char16_t* name :
       {u"docid", u"docversion", u"comparedocid", u"sessionid", u"machineusername", u"machineip"})
    agent.SetParameter(name, doc_->GetParam(name));
  SetLoginNameParameter(agent);
}

void GenericDataAccessor::SetMarkupDirParameters(http::HttpAgentImpl& agent) {
  Trace(u"GenericDataAccessor::SetMarkupDirParameters() called");
  for (const char16_t* name : {u"markupdirectory", u"markupdirectorytype"}) {
    const std::u16string value = doc_->GetParam(name);
    if (value.empty()) continue;
    Trace(name + (u"=" + value));
    agent.SetParameter(name, value);
  }
}

void GenericDataAccessor::SetLastErrorMessage(unsigned id) {
  const std::u16string text = LoadPluginString(id);
  if (!text.empty()) doc_->SetLastErrorMessage(text);
  Trace(text);
}

void GenericDataAccessor::Refuse(const char16_t* operation, const std::u16string& reason) {
  const std::u16string text = u"GenericDataAccessor::" + std::u16string(operation) + u": " + reason;
  http::Logger::GetInstance().Log(http::kError, text);
  doc_->SetErrorMessage(text);
}

bool GenericDataAccessor::GetText(http::HttpAgentImpl& agent, const char16_t* operation, std::u16string* text) {
  http::Bytes bytes;
  if (!agent.ExecuteGetRequest(&bytes)) return false;
  if (bytes.size() > kMaxAnswerBytes) {
    Refuse(operation, u"the server's answer of " + Decimal(bytes.size()) + u" bytes is larger than " +
                          Decimal(kMaxAnswerBytes) + u" bytes.");
    return false;
  }
  for (const unsigned char byte : bytes) {
    if (byte == 0) {
      Refuse(operation, u"the server's answer holds a zero byte.");
      return false;
    }
  }
  return agent.ResponseToText(bytes, text);
}

bool GenericDataAccessor::ReadLines(const char16_t* operation, const std::u16string& answer, NameList* lines) {
  *lines = Tokenize(answer, u'\n');
  if (lines->size() > kMaxListEntries) {
    Refuse(operation, u"the server's list has " + Decimal(lines->size()) + u" lines, more than " +
                          Decimal(kMaxListEntries) + u".");
    lines->clear();
    return false;
  }
  for (const std::u16string& line : *lines) {
    if (line.size() > kMaxNameLength) {
      Refuse(operation, u"a line of the server's list is longer than " + Decimal(kMaxNameLength) + u" characters.");
      lines->clear();
      return false;
    }
  }
  return true;
}

bool GenericDataAccessor::Upload(http::HttpAgentImpl& agent, const std::u16string& file, bool raw,
                                 const char16_t* failureLog, std::u16string* response) {
  if (!doc_->GetParam(u"multipartmarkupsaves").empty()) {
    if (agent.Daskuvel_PostRequestFromFile(file, response, raw, false, std::string())) return true;
    Trace(u"Daskuvel_PostRequestFromFile() failed");
    return false;
  }
  if (agent.ExecutePostRequestFromFile(file, response)) return true;
  if (failureLog != nullptr) Trace(failureLog);
  return false;
}

bool GenericDataAccessor::Prepare(http::HttpAgentImpl& agent, const char16_t* serverOperation, Naming naming,
                                  const std::u16string& nativeName, std::u16string* displayName) {
  if (!doc_->PrepareServerRequest(serverOperation, agent)) return false;
  SetStandardParameters(agent);
  if (naming == Naming::kNone) return true;
  std::u16string name;
  if (!GetMarkupDisplayName(nativeName, &name)) return false;
  const bool stamp = naming == Naming::kStampTemplate;
  agent.SetParameter(stamp ? u"stamptemplatenativename" : u"markupnativename", nativeName);
  agent.SetParameter(stamp ? u"stamptemplatename" : u"markupname", name);
  if (displayName != nullptr) *displayName = name;
  return true;
}

bool GenericDataAccessor::FetchFile(http::HttpAgentImpl& agent, const std::u16string& extension,
                                    std::u16string* localFile) {
  std::u16string path;
  if (!agent.ExecuteGetRequestToMemory(extension, false, &path, nullptr)) return false;
  *localFile = path;
  return true;
}

// ---- markups -------------------------------------------------------------------------------

bool GenericDataAccessor::RetrieveMarkupList(bool readOnly, NameList& nativeNames) {
  TraceCalled(u"RetrieveMarkupList()");
  nativeNames.clear();
  http::HttpAgent agent(doc_);
  std::u16string answer;
  bool fetched = Prepare(*agent.Impl(), u"markuplist", Naming::kNone, std::u16string());
  if (fetched) {
    agent->SetParameter(u"readonly", TrueOrFalse(readOnly));
    SetMarkupDirParameters(*agent.Impl());
    fetched = GetText(*agent.Impl(), u"RetrieveMarkupList()", &answer);
  }
  NameList lines;
  if (!fetched || !ReadLines(u"RetrieveMarkupList()", answer, &lines)) {
    SetLastErrorMessage(kMarkupListFailed);
    return false;
  }
  Trace(u"GenericDataAccessor::RetrieveMarkupList() Native names returned:");
  Trace(answer);
  for (const std::u16string& line : lines) {
    std::u16string displayName;
    if (!GetMarkupDisplayName(line, &displayName)) return false;
    // Markups saved as DXF are not offered as markups.
    if (displayName.size() >= 4 && http::ToLower(displayName.substr(displayName.size() - 4)) == u".dxf") continue;
    nativeNames.push_back(line);
  }
  return true;
}

int GenericDataAccessor::GetMarkupCount() {
  TraceCalled(u"GetMarkupCount()");
  NameList names;
  RetrieveMarkupList(false, names);
  return static_cast<int>(names.size());
}

bool GenericDataAccessor::RetrieveMarkup(const std::u16string& nativeName, bool readOnly, std::u16string* localFile) {
  TraceCalled(u"RetrieveMarkup()");
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"getmarkup", Naming::kMarkup, nativeName)) return false;
  agent->SetParameter(u"readonly", TrueOrFalse(readOnly));
  SetMarkupDirParameters(*agent.Impl());
  if (!FetchFile(*agent.Impl(), u"mrk", localFile)) return false;
  Trace(u"GenericDataAccessor::RetrieveMarkup() create markup:" + *localFile);
  return true;
}

bool GenericDataAccessor::SaveMarkup(const std::u16string& nativeName, const std::u16string& markupFile) {
  TraceCalled(u"SaveMarkup()");
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"updatemarkup", Naming::kMarkup, nativeName)) return false;
  SetMarkupDirParameters(*agent.Impl());
  std::u16string response;
  return Upload(*agent.Impl(), markupFile, false, nullptr, &response);
}

bool GenericDataAccessor::FindNewName(const char16_t* operation, const NameList& list,
                                      const std::u16string& displayName, std::u16string* nativeName) {
  for (const std::u16string& entry : list) {
    if (entry.starts_with(displayName)) {
      *nativeName = entry;
      return true;
    }
  }
  // Taking another entry would make the caller save over a different markup.
  Refuse(operation, u"the server's list holds no entry named " + displayName + u".");
  return false;
}

bool GenericDataAccessor::SaveAsMarkup(std::u16string* name, const std::u16string& markupFile) {
  TraceCalled(u"SaveAsMarkup()");
  http::HttpAgent agent(doc_);
  std::u16string displayName;
  if (!Prepare(*agent.Impl(), u"createmarkup", Naming::kMarkup, *name, &displayName)) return false;
  SetMarkupDirParameters(*agent.Impl());
  std::u16string response;
  if (!Upload(*agent.Impl(), markupFile, false, u"sendPOSTRequestFromFile() failed", &response)) return false;
  bool parsed = false;
  if (response.empty()) {
    Trace(u"GenericDataAccessor::SaveAsMarkup() no markup native name response.");
  } else {
    std::u16string responseName;
    int64_t date = 0;
    const bool named = GetMarkupDisplayName(response, &responseName);
    if (!named) Trace(u"GenericDataAccessor::SaveAsMarkup() unable to parse displayname from createmarkup response.");
    const bool dated = GetMarkupDate(response, &date);
    if (!dated) Trace(u"GenericDataAccessor::SaveAsMarkup() unable to parse markup date from createmarkup response.");
    parsed = named && dated;
  }
  if (parsed) {
    *name = response;
  } else {
    Trace(u"GenericDataAccessor::SaveAsMarkup() retrieving markup native name from markup list.");
    NameList list;
    RetrieveMarkupList(false, list);
    if (!FindNewName(u"SaveAsMarkup()", list, displayName, name)) return false;
  }
  Trace(u"GenericDataAccessor::SaveAsMarkup() native name response:" + *name);
  return true;
}

bool GenericDataAccessor::SaveMarkupAsDXF(const std::u16string& nativeName, const std::u16string& dxfFile) {
  TraceCalled(u"SaveMarkupAsDXF()");
  http::HttpAgent agent(doc_);
  std::u16string displayName;
  if (!Prepare(*agent.Impl(), u"createdxfmarkup", Naming::kMarkup, nativeName, &displayName)) return false;
  agent->SetParameter(u"markupname", DxfName(displayName));
  SetMarkupDirParameters(*agent.Impl());
  std::u16string response;
  return Upload(*agent.Impl(), dxfFile, false, nullptr, &response);
}

bool GenericDataAccessor::OptionalGet(const char16_t* serverOperation, Naming naming,
                                      const std::u16string& nativeName) {
  if (doc_->GetParam(serverOperation).empty()) return true;
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), serverOperation, naming, nativeName)) return false;
  std::u16string response;
  return agent->ExecuteGetRequest(&response);
}

bool GenericDataAccessor::CloseMarkup(const std::u16string& nativeName) {
  TraceCalled(u"CloseMarkup()");
  return OptionalGet(u"closemarkup", Naming::kMarkup, nativeName);
}

bool GenericDataAccessor::CloseDoc() {
  TraceCalled(u"CloseDoc()");
  return OptionalGet(u"closedoc", Naming::kNone, std::u16string());
}

bool GenericDataAccessor::IsDuplicateName(const char16_t* allowedParameter, Naming naming,
                                          const std::u16string& displayName, bool* isDuplicate) {
  if (!doc_->GetParam(allowedParameter).empty()) {
    *isDuplicate = false;
    return true;
  }
  NameList list;
  if (!(naming == Naming::kMarkup ? RetrieveMarkupList(false, list) : RetrieveStampTemplateList(list))) return false;
  *isDuplicate = false;
  for (const std::u16string& entry : list) {
    std::u16string name;
    if (GetMarkupDisplayName(entry, &name) && name == displayName) *isDuplicate = true;
  }
  return true;
}

bool GenericDataAccessor::IsDuplicateMarkupName(const std::u16string& displayName, bool* isDuplicate) {
  TraceCalled(u"IsDuplicateMarkupName()");
  return IsDuplicateName(u"duplicatemarkupsallowed", Naming::kMarkup, displayName, isDuplicate);
}

// ---- database values, security, redaction, permission --------------------------------------

bool GenericDataAccessor::GetDBValue(const std::u16string& dbParameter, std::u16string* value) {
  TraceCalled(u"GetDBValue()");
  if (doc_->GetParam(u"dbvalue").empty()) {
    value->clear();
    return true;
  }
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"dbvalue", Naming::kNone, std::u16string())) return false;
  agent->SetParameter(u"dbparameter", dbParameter);
  return GetText(*agent.Impl(), u"GetDBValue()", value);
}

bool GenericDataAccessor::GetFileOf(const char16_t* serverOperation, const char16_t* extension,
                                    std::u16string* localFile) {
  if (doc_->GetParam(serverOperation).empty()) return true;
  http::HttpAgent agent(doc_);
  return Prepare(*agent.Impl(), serverOperation, Naming::kNone, std::u16string()) &&
         FetchFile(*agent.Impl(), extension, localFile);
}

bool GenericDataAccessor::GetSecurityXML(std::u16string* localFile) {
  TraceCalled(u"GetSecurityXML()");
  return GetFileOf(u"getsecurityxml", u"xml", localFile);
}

bool GenericDataAccessor::GetRedactListFile(std::u16string* localFile) {
  TraceCalled(u"GetRedactListFile()");
  return GetFileOf(u"getredactlistfile", u"txt", localFile);
}

bool GenericDataAccessor::HasPermission(bool* allowed) {
  if (doc_->GetParam(u"haspermission").empty()) {
    *allowed = true;
    return true;
  }
  // Whatever keeps the server from answering "true" refuses: a failed request too.
  *allowed = false;
  http::HttpAgent agent(doc_);
  if (!doc_->PrepareServerRequest(u"haspermission", *agent.Impl())) return false;
  SetCustomIntegrationParameters(*agent.Impl());
  for (const char16_t* name : {u"docid", u"docversion", u"sessionid", u"machineusername", u"machineip"})
    agent->SetParameter(name, doc_->GetParam(name));
  std::u16string answer;
  if (!GetText(*agent.Impl(), u"HasPermission()", &answer)) return false;
  *allowed = http::TrimWhiteSpace(http::ToLower(answer)) == u"true";
  if (!*allowed) doc_->SetErrorMessage(LoadPluginString(kNoPermission));
  return true;
}

// ---- stamp templates -----------------------------------------------------------------------

bool GenericDataAccessor::RetrieveStampTemplateList(NameList& nativeNames) {
  TraceCalled(u"RetrieveStampTemplateList()");
  nativeNames.clear();
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"stamptemplatelist", Naming::kNone, std::u16string())) return false;
  std::u16string answer;
  if (!GetText(*agent.Impl(), u"RetrieveStampTemplateList()", &answer)) return false;
  Trace(u"GenericDataAccessor::RetrieveStampTemplateList() Native names returned:");
  Trace(answer);
  return ReadLines(u"RetrieveStampTemplateList()", answer, &nativeNames);
}

bool GenericDataAccessor::RetrieveStampTemplate(const std::u16string& nativeName, std::u16string* localFile) {
  TraceCalled(u"RetrieveStampTemplate()");
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"getstamptemplate", Naming::kStampTemplate, nativeName)) return false;
  SetMarkupDirParameters(*agent.Impl());
  if (!FetchFile(*agent.Impl(), u"mrk", localFile)) return false;
  Trace(u"GenericDataAccessor::RetrieveStampTemplate() create markup:" + *localFile);
  return true;
}

bool GenericDataAccessor::SaveStampTemplate(const std::u16string& nativeName, const std::u16string& templateFile) {
  TraceCalled(u"SaveStampTemplate()");
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"updatestamptemplate", Naming::kStampTemplate, nativeName)) return false;
  std::u16string response;
  return Upload(*agent.Impl(), templateFile, false, nullptr, &response);
}

bool GenericDataAccessor::IsDuplicateStampTemplateName(const std::u16string& displayName, bool* isDuplicate) {
  TraceCalled(u"IsDuplicateStampTemplateName()");
  return IsDuplicateName(u"duplicatestamptemplatesallowed", Naming::kStampTemplate, displayName, isDuplicate);
}

bool GenericDataAccessor::SaveAsStampTemplate(const std::u16string& displayName, std::u16string* nativeName,
                                              const std::u16string& templateFile) {
  TraceCalled(u"SaveAsStampTemplate()");
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"createstamptemplate", Naming::kNone, std::u16string())) return false;
  agent->SetParameter(u"stamptemplatename", displayName);
  SetMarkupDirParameters(*agent.Impl());
  std::u16string response;
  if (!Upload(*agent.Impl(), templateFile, false, u"sendPOSTRequestFromFile() failed", &response)) return false;
  std::u16string responseName;
  if (response.empty()) {
    Trace(u"GenericDataAccessor::SaveAsStampTemplate() no stamp template native name response.");
  } else if (!GetStampTemplateDisplayName(response, &responseName)) {
    Trace(u"GenericDataAccessor::SaveAsStampTemplate() unable to parse displayname from createmarkup response.");
  }
  if (!responseName.empty()) {
    *nativeName = response;
  } else {
    Trace(
        u"GenericDataAccessor::SaveAsStampTemplate() retrieving stamp template native name from stamp template "
        u"list.");
    NameList list;
    RetrieveStampTemplateList(list);
    if (!FindNewName(u"SaveAsStampTemplate()", list, displayName, nativeName)) return false;
  }
  Trace(u"GenericDataAccessor::SaveAsStampTemplate() native name response:" + *nativeName);
  return true;
}

bool GenericDataAccessor::CloseStampTemplate(const std::u16string& nativeName) {
  TraceCalled(u"CloseStampTemplate()");
  return OptionalGet(u"closestamptemplate", Naming::kStampTemplate, nativeName);
}

bool GenericDataAccessor::InsertStampTemplate(const std::u16string& nativeName, std::u16string* localFile) {
  TraceCalled(u"InsertStampTemplate()");
  http::HttpAgent agent(doc_);
  std::u16string displayName;
  if (!Prepare(*agent.Impl(), u"insertstamptemplate", Naming::kStampTemplate, nativeName, &displayName)) return false;
  SetMarkupDirParameters(*agent.Impl());
  std::u16string path;
  if (!agent->ExecuteGetRequestToNamedTempFile(displayName, true, &path)) return false;
  *localFile = path;
  Trace(u"GenericDataAccessor::InsertStampTemplate() stamp to insert:" + path);
  return true;
}

bool GenericDataAccessor::ResolveStampEntityTokenSet(const std::u16string& request, std::u16string* response, HWND) {
  TraceCalled(u"ResolveStampEntityTokenSet()");
  if (doc_->GetParam(u"resolvestampentity").empty()) {
    Trace(u"GenericDataAccessor::ResolveStampEntityTokenSet() TO DO input dialog");
    return false;
  }
  http::HttpAgent agent(doc_);
  if (!doc_->PrepareServerRequest(u"resolvestampentity", *agent.Impl()))
    Trace(u"GenericDataAccessor::ResolveStampEntityTokenSet() failed");
  std::u16string answer;
  if (!agent->ExecutePostRequest(request, &answer)) {
    Trace(u"GenericDataAccessor::ResolveStampEntityTokenSet() failed");
    return false;
  }
  *response = answer;
  return true;
}

// ---- exports -------------------------------------------------------------------------------

bool GenericDataAccessor::Export(const ExportKind& kind, const std::u16string& fileName, ISourceStream* source,
                                 const std::u16string& file, bool* cancelled, HWND owner) {
  TraceCalled(kind.operation);
  if (doc_->GetBoolParam(kind.toFileParameter)) {
    bool dismissed = false;
    bool* outcome = cancelled != nullptr ? cancelled : &dismissed;
    *outcome = false;
    if (source != nullptr)
      return ExportPublishedFileToLocalFileSystem(fileName, source, LoadPluginString(kind.saveTitle),
                                                  LoadPluginString(kind.filterText), kind.extension, owner, outcome);
    try {
      FileSourceStream stream(file);
      return ExportPublishedFileToLocalFileSystem(fileName, &stream, LoadPluginString(kind.saveTitle),
                                                  LoadPluginString(kind.filterText), kind.extension, owner, outcome);
    } catch (const FileSourceNotAccessible&) {
      return false;
    }
  }
  if (doc_->GetBoolParam(kind.byMailParameter))
    return EmailPublishedFile(doc_, fileName, LoadPluginString(kind.mailNote),
                              source != nullptr ? source->GetFileName() : file) == 0;
  if (doc_->GetParam(kind.serverOperation).empty()) return false;
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), kind.serverOperation, Naming::kNone, std::u16string())) return false;
  const std::u16string fixedName = doc_->GetParam(kind.fileNameParameter);
  agent->SetParameter(u"filename", fixedName.empty() ? fileName : fixedName);
  std::u16string response;
  if (source == nullptr) return Upload(*agent.Impl(), file, true, kind.failureLog, &response);
  if (!doc_->GetParam(u"multipartmarkupsaves").empty()) {
    const std::u16string sourceFile = source->GetFileName();
    if (sourceFile.empty()) {
      Refuse(kind.operation, u"the published file could not be written to a temporary file.");
      return false;
    }
    return Upload(*agent.Impl(), sourceFile, true, kind.failureLog, &response);
  }
  const long long size = source->GetSize();
  if (size < 0 || size > INT32_MAX) {
    Refuse(kind.operation, u"the published file is too large to send.");
    return false;
  }
  http::Bytes bytes(static_cast<size_t>(size));
  size_t filled = 0;
  while (filled < bytes.size()) {
    const int read = source->Read(bytes.data() + filled, static_cast<int>(bytes.size() - filled));
    if (read <= 0) break;
    filled += static_cast<size_t>(read);
  }
  if (filled != bytes.size()) {
    Refuse(kind.operation, u"the published file could not be read whole.");
    return false;
  }
  if (agent->ExecutePostRequest(bytes, &response)) return true;
  Trace(kind.failureLog);
  return false;
}

bool GenericDataAccessor::ExportCSFWithMarkupBurnin(const std::u16string& fileName, ISourceStream* source,
                                                    bool* cancelled, HWND owner) {
  static const ExportKind kCsf{u"ExportCSFWithMarkupBurnin()",
                               u"genericintegration_exportcsftofile",
                               u"genericintegration_exportcsfthruemail",
                               u"exportcsf",
                               u"csffilename",
                               u"sendPOSTRequestFromFile() failed",
                               kSaveCsfTitle,
                               kCsfFilter,
                               u".csf",
                               kCsfMailNote};
  if (source == nullptr) {
    Refuse(kCsf.operation, u"there is no published file.");
    return false;
  }
  return Export(kCsf, fileName, source, std::u16string(), cancelled, owner);
}

bool GenericDataAccessor::ExportPDFWithMarkupBurnin(const std::u16string& fileName, const std::u16string& pdfFile,
                                                    bool* cancelled, HWND owner) {
  static const ExportKind kPdf{u"ExportPDFWithMarkupBurnin()",
                               u"genericintegration_exportpdftofile",
                               u"genericintegration_exportpdfthruemail",
                               u"exportpdf",
                               u"pdffilename",
                               u"sendPOSTRequestFromFile() failed",
                               kSavePdfTitle,
                               kPdfFilter,
                               u".pdf",
                               kPdfMailNote};
  return Export(kPdf, fileName, nullptr, pdfFile, cancelled, owner);
}

bool GenericDataAccessor::ExportTIFWithMarkupBurnin(const std::u16string& fileName, const std::u16string& tifFile,
                                                    bool* cancelled, HWND owner) {
  static const ExportKind kTif{u"ExportTIFWithMarkupBurnin()",
                               u"genericintegration_exporttiftofile",
                               u"genericintegration_exporttifthruemail",
                               u"exporttif",
                               u"tiffilename",
                               u"ExecutePostRequestFromFile() failed",
                               kSaveTifTitle,
                               kTifFilter,
                               u".tif",
                               kTifMailNote};
  return Export(kTif, fileName, nullptr, tifFile, cancelled, owner);
}

bool GenericDataAccessor::OutputTextCompareReport(const std::u16string& fileName, const std::u16string& pdfFile, HWND owner) {
  static const ExportKind kReport{u"OutputTextCompareReport()",
                                  u"genericintegration_outputtextcomparereporttofile",
                                  u"genericintegration_outputtextcomparereportthruemail",
                                  u"outputtextcomparereport",
                                  u"pdffilename",
                                  u"sendPOSTRequestFromFile() failed",
                                  kSavePdfTitle,
                                  kPdfFilter,
                                  u".pdf",
                                  kPdfMailNote};
  return Export(kReport, fileName, nullptr, pdfFile, nullptr, owner);
}

// ---- signature items -----------------------------------------------------------------------

void GenericDataAccessor::GetRulesForSignatureDataItems(const std::u16string& userId, std::u16string* signatureRule,
                                                        bool* signatureAllowed, std::u16string* initialsRule,
                                                        bool* initialsAllowed, std::u16string* sealRule,
                                                        bool* sealAllowed, std::u16string* nameRule, bool* nameAllowed,
                                                        std::u16string* titleRule, bool* titleAllowed,
                                                        bool* suppressEditDialog, bool* requested) {
  TraceCalled(u"GetRulesForSignatureDataItems()");
  struct Item {
    const char16_t* prefix;
    std::u16string* rule;
    bool* allowed;
  };
  const Item items[] = {{u"signatureimage", signatureRule, signatureAllowed},
                        {u"initialsimage", initialsRule, initialsAllowed},
                        {u"sealimage", sealRule, sealAllowed},
                        {u"name", nameRule, nameAllowed},
                        {u"title", titleRule, titleAllowed}};
  *requested = false;
  std::u16string answer;
  bool answered = false;
  if (!doc_->GetParam(u"retrievesignatureitemdatarules").empty()) {
    http::HttpAgent agent(doc_);
    if (Prepare(*agent.Impl(), u"retrievesignatureitemdatarules", Naming::kNone, std::u16string())) {
      *requested = true;
      agent->SetParameter(u"signatureuserid", userId);
      answered = GetText(*agent.Impl(), u"GetRulesForSignatureDataItems()", &answer);
    }
  }
  if (!answered) {
    for (const Item& item : items) {
      *item.rule = u"false<|>false<|>false<|>N/A";
      *item.allowed = false;
    }
    return;
  }
  const std::map<std::u16string, std::u16string> rules = ReadRules(answer);
  const auto value = [&rules](const std::u16string& key) {
    const auto found = rules.find(key);
    return found == rules.end() ? std::u16string() : found->second;
  };
  for (const Item& item : items) {
    const std::u16string prefix = item.prefix;
    const std::u16string allowed = value(prefix + u"typeallowed");
    *item.rule =
        allowed + u"<|>" + value(prefix + u"typeeditable") + u"<|>" + value(prefix + u"dopersistence") + u"<|>";
    if (allowed == u"true") *item.allowed = true;
  }
  if (value(u"suppresseditdialog") == u"true") *suppressEditDialog = true;
}

bool GenericDataAccessor::GetSignatureItemData(const std::u16string& userId, const std::u16string& type,
                                               const std::u16string& extension, std::u16string* data) {
  TraceCalled(u"GetSignatureItemData()");
  if (doc_->GetParam(u"retrievesignatureitemdata").empty()) return true;
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"retrievesignatureitemdata", Naming::kNone, std::u16string()) || type.empty())
    return false;
  agent->SetParameter(u"signatureuserid", userId);
  agent->SetParameter(u"signaturetype", type);
  agent->SetParameter(u"signatureext", extension);
  if (http::ToLower(extension) == u"txt") return GetText(*agent.Impl(), u"GetSignatureItemData()", data);
  return FetchFile(*agent.Impl(), extension, data);
}

bool GenericDataAccessor::SaveSignatureItemData(const std::u16string& userId, const std::u16string& type,
                                                const std::u16string& data, bool isImage) {
  TraceCalled(u"SaveSignatureItemData()");
  http::HttpAgent agent(doc_);
  if (!Prepare(*agent.Impl(), u"savesignatureitemdata", Naming::kNone, std::u16string()) || type.empty()) return false;
  agent->SetParameter(u"signatureuserid", userId);
  agent->SetParameter(u"signaturetype", type);
  agent->SetParameter(u"signatureext", isImage ? u"png" : u"txt");
  std::u16string response;
  if (isImage) return Upload(*agent.Impl(), data, true, u"sendPOSTRequestFromFile() failed", &response);
  if (agent->ExecutePostRequest(data, &response)) return true;
  Trace(u"ExecutePostRequest() failed");
  return false;
}

}  // namespace integration
