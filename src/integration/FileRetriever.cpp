#include "integration/FileRetriever.h"

#include <algorithm>
#include <cstdio>

#include "foundation/AutoRecognize.h"
#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "http/Util.h"
#include "http/WideText.h"
#include "integration/DocData.h"
#include "integration/PluginStrings.h"
#include "integration/RetrieverPaths.h"

namespace integration {
namespace {

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }
void LogError(const std::u16string& text) { http::Logger::GetInstance().Log(http::kError, text); }

std::u16string RangeHeader(int offset, unsigned length) {
  const long long first = offset;
  const long long last = first + static_cast<long long>(length) - 1;
  return http::FromUtf8("bytes=" + std::to_string(first) + "-" + std::to_string(last));
}

}  // namespace

FileRetriever::~FileRetriever() = default;

void FileRetriever::Unretrievable() { doc_->SetLastErrorMessage(LoadPluginString(kUnretrievable)); }

bool FileRetriever::CheckLocalPath(const std::u16string& name) {
  if (doc_->LocalDocumentAllowed()) return true;
  doc_->SetErrorMessage(u"A local file is served only when the host names it: " + name);
  return false;
}

bool FileRetriever::GetFile(std::u16string* outPath, const uint8_t** outData, int* outSize,
                            const std::u16string& dlname) {
  const std::u16string name = doc_->GetDocumentName();
  const bool done = IsLocalPathName(name) ? GetFileFromFilePath(outPath, dlname)
                                          : GetFileFromURL(outPath, outData, outSize, dlname);
  if (!done) Unretrievable();
  Trace(u"FileRetriever::GetFile localfile => " + *outPath);
  return done;
}

bool FileRetriever::GetFileFromFilePath(std::u16string* outPath, const std::u16string& dlname) {
  const std::u16string name = doc_->GetDocumentName();
  if (!CheckDisplayListName(*doc_, dlname) || !CheckLocalPath(name)) return false;
  *outPath = dlname.empty() ? name : ReplaceFileName(name, dlname);
  return true;
}

bool FileRetriever::GetFileFromURL(std::u16string* outPath, const uint8_t** outData, int* outSize,
                                   const std::u16string& dlname) {
  if (!CheckDisplayListName(*doc_, dlname)) return false;
  std::u16string url = doc_->GetDocumentName();
  if (!dlname.empty()) url = ReplaceFileName(url, dlname);
  ResolveRelativeUrl(&url);
  const std::u16string extension = dlname.empty() ? doc_->GetExtension() : GetExtensionFromFileName(dlname);
  http::HttpAgent agent(doc_);
  agent->SetUrl(url);
  return DownloadToFileOrMemory(*agent.Impl(), outPath, outData, outSize, extension);
}

void FileRetriever::ResolveRelativeUrl(std::u16string* url) const {
  if (url->starts_with(u"http")) return;
  Trace(u"Resolving to Relative URL");
  std::u16string base = doc_->GetParam(u"currenturl");
  base = base.substr(0, base.find(u'?'));
  const char16_t separator = base.starts_with(u"file") ? u'\\' : u'/';
  const size_t last = base.rfind(separator);
  base.resize(last == std::u16string::npos ? 0 : last + 1);
  *url = base + *url;
}

void FileRetriever::AddDocSourceParameters(http::HttpAgentImpl& agent) {
  for (const char16_t* name : {u"compositionid", u"docid", u"docversion", u"comparedocid", u"file", u"sessionid",
                               u"machineusername", u"machineip"})
    agent.SetParameter(name, doc_->GetParam(name));
  if (!doc_->GetParam(u"username").empty()) agent.SetParameter(u"username", doc_->GetParam(u"username"));
}

bool FileRetriever::DownloadToFileOrMemory(http::HttpAgentImpl& agent, std::u16string* outPath,
                                           const uint8_t** outData, int* outSize, const std::u16string& extension) {
  // A path given by the caller is where the file must be.
  if (!outPath->empty()) return DownloadInto(agent, *outPath);
  if (!doc_->ConvertInClientMemory() || outData == nullptr)
    return agent.ExecuteGetRequestToTempFile(extension, true, outPath);
  http::Bytes body;
  if (!agent.ExecuteGetRequest(&body)) return false;
  if (!body.empty()) {
    *outSize = static_cast<int>(body.size());
    *outData = blocks_.Keep(std::move(body));
  }
  return true;
}

bool FileRetriever::GetFileServerSide(std::u16string* outPath, const uint8_t** outData, int* outSize,
                                      const std::u16string& dlname) {
  if (!CheckDisplayListName(*doc_, dlname)) return false;
  std::u16string name = doc_->GetDocumentName();
  if (!dlname.empty()) name = ReplaceFileName(name, dlname);
  http::HttpAgent agent(doc_);
  if (!doc_->PrepareServerRequest(u"serverdocsourceretriever", *agent.Impl())) {
    LogError(u"ServerDocSourceRetriever URL is not SET !!!");
    Unretrievable();
    return false;
  }
  doc_->SetParam(u"file", name);
  AddDocSourceParameters(*agent.Impl());
  if (!doc_->GetParam(u"docsource").empty()) agent->SetParameter(u"docsource", doc_->GetParam(u"docsource"));
  const std::u16string extension = dlname.empty() ? doc_->GetExtension() : GetExtensionFromFileName(dlname);
  return DownloadToFileOrMemory(*agent.Impl(), outPath, outData, outSize, extension);
}

bool FileRetriever::ReadLocalRange(const std::u16string& name, void* buffer, int offset, unsigned length) {
  if (!CheckLocalPath(name)) return false;
  FILE* file = offset < 0 ? nullptr : http::Util::OpenFile(name, u"rb");
  if (file == nullptr) {
    LogError(name + u" failed to open in GetByteRange");
    return false;
  }
  size_t read = 0;
  if (std::fseek(file, offset, SEEK_SET) == 0) read = std::fread(buffer, 1, length, file);
  std::fclose(file);
  return read > 0;
}

bool FileRetriever::GetByteRange(void* buffer, int offset, unsigned length) {
  const std::u16string name = doc_->GetDocumentName();
  const bool clientRetrieve = doc_->GetBoolParam(u"clientretrieve");
  if (clientRetrieve && IsLocalPathName(name)) return ReadLocalRange(name, buffer, offset, length);
  if (offset < 0 || length == 0) {
    Unretrievable();
    return false;
  }
  http::HttpAgent agent(doc_);
  if (!clientRetrieve) {
    doc_->SetParam(u"file", name);
    if (!doc_->PrepareServerRequest(u"serverdocsourceretriever", *agent.Impl())) {
      LogError(u"ServerDocSourceRetriever URL is not SET !!!");
      Unretrievable();
      return false;
    }
    AddDocSourceParameters(*agent.Impl());
  } else {
    std::u16string url = name;
    ResolveRelativeUrl(&url);
    agent->SetUrl(url);
  }
  agent->SetHeader(u"Range", RangeHeader(offset, length));
  http::Bytes body;
  if (!agent->ExecuteGetRequest(&body) || body.empty()) {
    Unretrievable();
    return false;
  }
  // A server that ignores the range sends the whole file: the range is then at its offset.
  const size_t start = agent->GetStatusCode() == 206 ? 0 : static_cast<size_t>(offset);
  if (start >= body.size()) {
    Unretrievable();
    return false;
  }
  std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(start), std::min<size_t>(length, body.size() - start),
              static_cast<uint8_t*>(buffer));
  return true;
}

bool FileRetriever::GetPageSourceForMultisourceDocument(std::u16string* outPath, int pageIndex) {
  http::HttpAgent agent(doc_);
  if (!doc_->PrepareServerRequest(u"getmultisource", *agent.Impl())) return false;
  AddDocSourceParameters(*agent.Impl());
  agent->SetParameter(u"page", http::FromUtf8(std::to_string(pageIndex + 1)));
  if (!agent->ExecuteGetRequestToTempFile(doc_->GetExtension(), true, outPath)) return false;
  OXU::DLString format;
  CAutoRecognize recognizer(http::OwnModule());
  if (recognizer.RecognizeFile(outPath->c_str(), format)) {
    const std::u16string recognised(format.GetData(), static_cast<size_t>(format.GetLength()));
    std::u16string moved;
    if (http::ToLower(recognised) != http::ToLower(doc_->GetExtension()) &&
        MoveFileWithExtension(*outPath, recognised, &moved))
      *outPath = moved;
  }
  return true;
}

}  // namespace integration
