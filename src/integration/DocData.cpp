#include "integration/DocData.h"

#include "http/HttpAgent.h"
#include "http/Logger.h"
#include "http/WideText.h"
#include "integration/DLRetriever.h"
#include "integration/GenericDataAccessor.h"
#include "integration/Tokens.h"

namespace integration {
namespace {

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

// Every "%" is followed by a conversion strftime knows or by a second "%".
std::u16string ValidateDateFormat(const std::u16string& format) {
  static const std::u16string kConversions = u"aAbBcdHIjmMpSUwWxXyYzZ";
  for (size_t at = 0; at < format.size(); ++at) {
    if (format[at] != u'%') continue;
    if (at + 1 >= format.size()) return u"%c";
    const char16_t next = format[++at];
    if (next != u'%' && kConversions.find(next) == std::u16string::npos) return u"%c";
  }
  return format;
}

}  // namespace

DocData::DocData() : accessor_(std::make_unique<GenericDataAccessor>(this)) {}

DocData::~DocData() = default;

void DocData::SetRetriever(std::unique_ptr<DLRetriever> retriever) {
  if (retriever_ != nullptr) replacedRetrievers_.push_back(std::move(retriever_));
  retriever_ = std::move(retriever);
}

void DocData::ReleaseRetrieverFiles() {
  if (retriever_ != nullptr) retriever_->ReleaseFiles();
  for (const auto& replaced : replacedRetrievers_) replaced->ReleaseFiles();
}

std::u16string DocData::GetParam(const std::u16string& name) const {
  const auto found = params_.find(http::ToLower(name));
  return found == params_.end() ? std::u16string() : found->second;
}

void DocData::SetParam(const std::u16string& name, const std::u16string& value) {
  const std::u16string key = http::ToLower(name);
  params_[key] = key == u"dateformat" ? ValidateDateFormat(value) : value;
}

bool DocData::GetBoolParam(const std::u16string& name) const { return http::ToLower(GetParam(name)) == u"true"; }

void DocData::ClearParams() {
  params_.clear();
  documentName_.clear();
  extension_.clear();
}

bool DocData::IsMarkupOpenForEdit(const std::u16string& name) const {
  return !editingMarkup_.empty() && editingMarkup_ == name;
}

void DocData::AddReviewMarkup(const std::u16string& name) { reviewMarkups_.push_back(name); }

void DocData::RemoveReviewMarkup(const std::u16string& name) {
  for (auto entry = reviewMarkups_.begin(); entry != reviewMarkups_.end(); ++entry) {
    if (*entry == name) {
      reviewMarkups_.erase(entry);
      return;
    }
  }
}

bool DocData::IsReviewMarkup(const std::u16string& name) const {
  for (const std::u16string& entry : reviewMarkups_) {
    if (entry == name) return true;
  }
  return false;
}

void DocData::RecordRetrievedDLs(const std::vector<std::u16string>& names, const std::vector<std::u16string>& files) {
  for (size_t at = 0; at < names.size() && at < files.size(); ++at) RecordRetrievedDL(names[at], files[at]);
}

void DocData::RecordRetrievedDL(const std::u16string& name, const std::u16string& file) { retrievedDLs_[file] = name; }

void DocData::ClearErrors() {
  lastErrorMessage_.clear();
  errorDetail_.clear();
}

void DocData::GetLastErrorMessageFromServer(std::u16string* text) {
  text->clear();
  Trace(u"DocData::GetLastErrorMessageFromServer()");
  if (GetParam(u"getlasterror").empty()) {
    Trace(u"DocData::GetLastErrorMessageFromServer() getlasterror param not set.");
    return;
  }
  // No owner: a failure of this request must not ask the server again.
  http::HttpAgent agent(nullptr);
  if (!ResolveServerMethodUrl(u"getlasterror", GetParam(u"getlasterror"), *agent.Impl(), nullptr)) {
    Trace(u"DocData::GetLastErrorMessageFromServer() Check getlasterror param setting.");
    return;
  }
  agent->SetParameter(u"sessionid", GetParam(u"sessionid"));
  agent->ExecuteGetRequest(text);
  Trace(text->empty() ? u"DocData::GetLastErrorMessageFromServer() Got empty error from server."
                      : u"DocData::GetLastErrorMessageFromServer() Got error from server: " + *text);
}

std::u16string DocData::GetDocumentName() {
  if (documentName_.empty()) {
    const std::u16string source = GetParam(u"docsource");
    documentName_ = source.empty() ? GetParam(u"docid") : source;
  }
  return documentName_;
}

std::u16string DocData::GetExtension() {
  if (!extension_.empty()) return extension_;
  const std::u16string explicitExtension = GetParam(u"docextension");
  if (!explicitExtension.empty()) {
    Trace(u"DocData::GetExtension - Using DocExtension param to set extension to =>" + explicitExtension);
    return extension_ = explicitExtension;
  }
  const std::u16string name = GetDocumentName();
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) {
    Trace(u"DocData::GetExtension Warning no extension found. Using tmp");
    return extension_ = u"tmp";
  }
  std::u16string extension = name.substr(dot + 1);
  extension = extension.substr(0, extension.find(u'&'));
  if (extension.size() > 6) extension.resize(6);
  Trace(u"DocData::GetExtension - Extracting extension from DocId/DocSource, ext resolves to => " + extension);
  // A name ending in "." is worked out again next time.
  extension_ = extension;
  return extension;
}

bool DocData::IsDisplayListFile() {
  const std::u16string extension = GetExtension();
  return extension == u"csf" || extension == u"xdl";
}

bool DocData::ConvertInClientMemory() {
  return ConvertOnClient() && GetParam(u"convertinclientmemoryextensions").find(GetExtension()) != std::u16string::npos;
}

bool DocData::RetrieveCsfByByteRange() { return GetExtension() == u"csf" && GetBoolParam(u"retrievecsfbybyterange"); }

bool DocData::isMultiSourceDocument() {
  if (GetParam(u"taskspacemultisourcecheck") == u"true") {
    std::u16string url;
    if (GetParam(u"docid").starts_with(u"http://")) {
      url = GetParam(u"docid");
    } else if (GetParam(u"docsource").starts_with(u"http://")) {
      url = GetParam(u"docsource");
    }
    if (!url.empty()) {
      url += u"&transient=getpagecount::true";
      Trace(u"DocData::isMultiSourceDocument() - docURL => " + url);
      http::HttpAgent agent(this);
      agent->SetUrl(url);
      std::u16string pages;
      if (agent->ExecuteHeadRequest(u"X-Custom-Param1", &pages)) {
        pages = http::TrimWhiteSpace(pages);
        SetParam(u"multisourcepages", pages.size() > 10 ? pages.substr(10) : std::u16string());
        const size_t page = url.find(u"page=1");
        if (page != std::u16string::npos) url.erase(page, 6);
        SetParam(u"getmultisource", u"methodurl," + url);
        return true;
      }
      Trace(u"DocData::isMultiSourceDocument() - headFailure");
    }
  }
  return !GetParam(u"multisourcepages").empty();
}

bool DocData::PrepareServerRequest(const std::u16string& operation, http::HttpAgentImpl& agent) {
  agent.SetErrorResponseTag(GetParam(u"errorresponsetag"));
  return ResolveServerMethodUrl(operation, GetParam(operation), agent, this);
}

bool DocData::ResolveServerMethodUrl(const std::u16string& operation, const std::u16string& value,
                                     http::HttpAgentImpl& agent, http::IHTTPRequestOwnerWantsErrorMsgs* owner) {
  const std::u16string working = value.starts_with(u"http") ? u"methodurl," + value : value;
  if (!working.starts_with(u"methodurl,http")) {
    if (owner != nullptr)
      owner->SetErrorMessage(u"URL parameter not properly set. Parameter name: " + operation + u" : " + value);
    return false;
  }
  agent.SetParameter(u"oxumethod", operation);
  const std::vector<std::u16string> tokens = Tokenize(working, u',');
  for (size_t at = 0; at < tokens.size(); at += 2) {
    if (at + 1 >= tokens.size()) {
      if (owner != nullptr) owner->SetErrorMessage(u"Invalid format for parameter. Parameter name:" + operation);
      return false;
    }
    if (tokens[at] == u"methodurl") {
      agent.SetUrl(tokens[at + 1]);
    } else {
      agent.SetParameter(tokens[at], tokens[at + 1]);
    }
  }
  return true;
}

}  // namespace integration
