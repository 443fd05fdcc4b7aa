/*
 * Asks a document server over HTTP whether a composition is published, waits for or starts its
 * publication, then downloads the result. RetrieveMainFile runs ConvertFileOnServerIfNeeded first,
 * because that step leaves in the document's parameters what the later requests read: the page's
 * composition id for a multi-source document and the publish type that becomes the file extension.
 * Every request is built alike: PrepareServerRequest, then the parameters, then the GET. Sub-files
 * skip the readiness step and go straight to their download.
 */
#include "integration/OrlixServerLoader.h"

#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "http/WideText.h"
#include "integration/DocData.h"
#include "integration/RetrieverPaths.h"

namespace integration {
namespace {

void Log(int severity, const std::u16string& text) { http::Logger::GetInstance().Log(severity, text); }
std::u16string Decimal(int value) { return http::FromUtf8(std::to_string(value)); }

}  // namespace

// Id "c1" with page 0 gives "c1_OXUOrlix^-^-^MSpage0"; the page is appended unchecked, so -1 would
// end the id in "-1".
std::u16string MakeMultiSourceCompositionId(const std::u16string& compositionId, int page) {
  return compositionId + u"_OXUOrlix^-^-^MSpage" + Decimal(page);
}

// True means only that the server replied; whether the composition is ready stands in `answer`,
// which callers pass to ReadyAnswer. A negative page sends no "pagenum".
bool OrlixServerLoader::isReady(const std::u16string& id, int page, bool block, std::u16string* answer) {
  http::HttpAgent agent(doc_);
  if (!doc_->PrepareServerRequest(u"isready", *agent.Impl())) return false;
  agent->SetParameter(u"compositionid", id);
  agent->SetParameter(u"sessionid", doc_->GetParam(u"sessionid"));
  agent->SetParameter(u"block", block ? u"true" : u"false");
  if (page >= 0) agent->SetParameter(u"pagenum", Decimal(page));
  if (!agent->ExecuteGetRequest(answer)) {
    Log(http::kWarning, u"OrlixServerLoader::isReady FAILED to get response from server");
    return false;
  }
  return true;
}

// Matches in any letter case and anywhere in the text: "TRUE CSF" sets "csf". An answer with
// neither word leaves the parameter as it was, and one with both ends as "xdl", the later test.
void OrlixServerLoader::setPublishType(const std::u16string& answer) {
  const std::u16string lower = http::ToLower(answer);
  if (lower.find(u"csf") != std::u16string::npos) doc_->SetParam(u"publish.type", u"csf");
  if (lower.find(u"xdl") != std::u16string::npos) doc_->SetParam(u"publish.type", u"xdl");
}

bool OrlixServerLoader::ReadyAnswer(const std::u16string& answer) {
  if (!answer.starts_with(u"TRUE")) return false;
  setPublishType(answer);
  return true;
}

bool OrlixServerLoader::ConvertFileOnServerIfNeeded(int page) {
  const bool multiSource = doc_->isMultiSourceDocument();
  std::u16string id = doc_->GetParam(u"compositionid");
  if (multiSource) {
    // Stored before any request goes out, since publishMultisourceDocument and getXDLHTTPRequest
    // take the page's id from this parameter and not from an argument.
    id = MakeMultiSourceCompositionId(id, page);
    doc_->SetParam(u"multisourcecompid", id);
  }
  std::u16string answer;
  if (!isReady(id, page, false, &answer)) return false;
  if (ReadyAnswer(answer)) {
    Log(http::kTrace, u"OrlixServerLoader::isReady response equals TRUE");
    return true;
  }
  const std::u16string waitId = multiSource ? doc_->GetParam(u"multisourcecompid") : doc_->GetParam(u"compositionid");
  // Compared whole, unlike "TRUE", which needs only to start the answer.
  if (answer == u"PUBLISHING") {
    Log(http::kTrace, u"OrlixServerLoader::isReady response equals PUBLISHING");
    // The server answers the blocking call when the publication has ended.
    return isReady(waitId, page, true, &answer) && ReadyAnswer(answer);
  }
  // A single-source document that is neither ready nor being published fails here; only
  // multi-source pages are published on request from this side.
  if (!multiSource) return false;
  if (!publishMultisourceDocument(doc_->GetParam(u"docid"), doc_->GetParam(u"docversion"), page)) return false;
  // The publish request's own reply is discarded, so this blocking call is what tells whether the
  // page became ready, and it also records the publish type.
  return isReady(waitId, page, true, &answer) && ReadyAnswer(answer);
}

bool OrlixServerLoader::publishMultisourceDocument(const std::u16string& docid, const std::u16string& docversion,
                                                   int page) {
  http::HttpAgent agent(doc_);
  if (!doc_->PrepareServerRequest(u"publishmultisource", *agent.Impl())) return false;
  agent->SetParameter(u"docid", docid);
  agent->SetParameter(u"multisourcedocid", doc_->GetParam(u"multisourcecompid"));
  agent->SetParameter(u"docversion", docversion);
  agent->SetParameter(u"sessionid", doc_->GetParam(u"sessionid"));
  if (!doc_->GetParam(u"displayname").empty()) agent->SetParameter(u"filename", doc_->GetParam(u"displayname"));
  if (page >= 0) agent->SetParameter(u"pagenum", Decimal(page));
  std::u16string ignored;
  return agent->ExecuteGetRequest(&ignored);
}

bool OrlixServerLoader::getXDLHTTPRequest(int page, http::HttpAgentImpl& agent) {
  if (!doc_->PrepareServerRequest(u"getxdl", agent)) return false;
  agent.SetParameter(u"compositionid", doc_->isMultiSourceDocument() ? doc_->GetParam(u"multisourcecompid")
                                                                      : doc_->GetParam(u"compositionid"));
  if (page >= 0) agent.SetParameter(u"pagenum", Decimal(page));
  for (const char16_t* name : {u"sessionid", u"machineusername", u"machineip"})
    agent.SetParameter(name, doc_->GetParam(name));
  return true;
}

bool OrlixServerLoader::getDLHTTPRequest(const std::u16string& name, http::HttpAgentImpl& agent, int singlePage) {
  if (!doc_->PrepareServerRequest(u"getdl", agent)) return false;
  const bool multiSource = doc_->isMultiSourceDocument();
  // Sub-files of a multi-source document are requested under page 0's id, computed afresh, so the
  // result doesn't depend on which page "multisourcecompid" currently holds.
  agent.SetParameter(u"compositionid", multiSource ? MakeMultiSourceCompositionId(doc_->GetParam(u"compositionid"), 0)
                                                   : doc_->GetParam(u"compositionid"));
  agent.SetParameter(u"dlname", name);
  for (const char16_t* parameter : {u"sessionid", u"machineusername", u"machineip"})
    agent.SetParameter(parameter, doc_->GetParam(parameter));
  // For a multi-source document `singlePage` has no effect: the type is "allpagexdl" whatever its
  // value.
  agent.SetParameter(u"xdltype", singlePage != 0 && !multiSource ? u"singlepagexdl" : u"allpagexdl");
  return true;
}

bool OrlixServerLoader::RetrieveMainFile(std::u16string* outPath, int page, http::Bytes* outData) {
  if (!ConvertFileOnServerIfNeeded(page)) {
    Log(http::kError, u"ConvertFileOnServerIfNeeded() failed");
    return false;
  }
  http::HttpAgent agent(doc_);
  if (!getXDLHTTPRequest(page, *agent.Impl())) return false;
  // Read only after the conversion step, which may have just set it from the server's answer.
  const std::u16string extension = doc_->GetParam(u"publish.type");
  Log(http::kTrace, u"OrlixServerLoader::RetrieveMainFile() called, ext => " + extension);
  // Memory delivery needs both a buffer and the document's consent; otherwise the buffer is left
  // alone and the answer goes to a file.
  if (outData != nullptr && doc_->ConvertInClientMemory()) {
    if (agent->ExecuteGetRequest(outData)) return true;
    Log(http::kError, u"saveResponseToBuffer() failed");
    return false;
  }
  // An empty path asks for a temporary file, whose name comes back in `outPath`. A folder such as
  // "/tmp/x" with type "csf" becomes "/tmp/x/temp.csf".
  if (outPath->empty()) {
    if (agent->ExecuteGetRequestToTempFile(extension, false, outPath)) return true;
    Log(http::kError, u"ExecuteGetRequestToTempFile() failed");
    return false;
  }
  *outPath = JoinFolder(*outPath, u"temp." + extension);
  if (DownloadInto(*agent.Impl(), *outPath)) return true;
  Log(http::kError, u"ExecuteGetRequestToFile() failed");
  return false;
}

bool OrlixServerLoader::GetSubFile(const std::u16string& name, std::u16string* outPath, int singlePage) {
  const size_t dot = name.rfind(u'.');
  // "a.b.dl" gives "dl"; a name without a dot serves whole as the extension.
  const std::u16string extension = dot == std::u16string::npos ? name : name.substr(dot + 1);
  http::HttpAgent agent(doc_);
  return getDLHTTPRequest(name, *agent.Impl(), singlePage) &&
         agent->ExecuteGetRequestToTempFile(extension, false, outPath);
}

bool OrlixServerLoader::GetSubFileToFile(const std::u16string& name, const std::u16string& target) {
  http::HttpAgent agent(doc_);
  return getDLHTTPRequest(name, *agent.Impl(), 0) && DownloadInto(*agent.Impl(), target);
}

}  // namespace integration
