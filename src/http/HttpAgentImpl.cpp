#include "http/HttpAgentImpl.h"

#include "http/CurlRequest.h"
#include "http/HeaderLines.h"
#include "http/HttpLibException.h"
#include "http/HttpStrings.h"
#include "http/LogRedaction.h"
#include "http/Logger.h"
#include "http/MultipartBody.h"
#include "http/ResponseSinks.h"
#include "http/UrlCache.h"
#include "http/UrlEncoding.h"
#include "http/Util.h"
#include "http/WideText.h"

namespace http {
namespace {

void LogAt(int severity, const std::u16string& text) { Logger::GetInstance().Log(severity, text); }

// Closes an upload file on every way out.
struct UploadFile {
  explicit UploadFile(const std::u16string& path) : file(Util::OpenFile(path, u"rb")) {
    if (file == nullptr) throw HttpLibException(FormatHttpString(kCannotOpenUpload, path));
  }
  ~UploadFile() { std::fclose(file); }
  UploadFile(const UploadFile&) = delete;
  UploadFile& operator=(const UploadFile&) = delete;
  FILE* file;
};

// The whole content of an open file; false when it cannot be read as long as it is.
bool ReadWhole(FILE* file, std::string* bytes) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  bytes->resize(static_cast<size_t>(size));
  return std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size() && std::fgetc(file) == EOF;
}

// The agent's options with parameters-as-headers off for one upload; the agent's own come back
// on every way out.
class ParametersAsHeadersOff {
 public:
  explicit ParametersAsHeadersOff(std::shared_ptr<const HttpOptionsBase>& options)
      : options_(options), remembered_(options) {
    if (remembered_ == nullptr) return;
    std::shared_ptr<HttpOptionsBase> off = remembered_->Clone();
    off->SetIncludeParametersInHttpHeaders(false);
    options_ = std::move(off);
  }
  ~ParametersAsHeadersOff() { options_ = remembered_; }
  ParametersAsHeadersOff(const ParametersAsHeadersOff&) = delete;
  ParametersAsHeadersOff& operator=(const ParametersAsHeadersOff&) = delete;

 private:
  std::shared_ptr<const HttpOptionsBase>& options_;
  std::shared_ptr<const HttpOptionsBase> remembered_;
};

}  // namespace

HttpAgentImpl::HttpAgentImpl(std::shared_ptr<const HttpOptionsBase> options, std::u16string url, HttpMap parameters,
                             HttpMap headers, IHTTPRequestOwnerWantsErrorMsgs* owner)
    : options_(std::move(options)),
      url_(std::move(url)),
      parameters_(std::move(parameters)),
      headers_(std::move(headers)),
      owner_(owner) {}

HttpAgentImpl::~HttpAgentImpl() = default;

std::u16string HttpAgentImpl::GetUrl() const { return url_; }

void HttpAgentImpl::SetUrl(const std::u16string& url) {
  url_ = url;
  requestUrl_.clear();
}

void HttpAgentImpl::SetErrorResponseTag(const std::u16string& tag) { errorResponseTag_ = tag; }

std::u16string HttpAgentImpl::GetParameter(const std::u16string& name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? std::u16string() : found->second;
}

void HttpAgentImpl::SetParameter(const std::u16string& name, const std::u16string& value) {
  LogCall(u"HttpAgent::SetParameter(", name, value);
  SetEntry(parameters_, name, value);
  requestUrl_.clear();
}

bool HttpAgentImpl::HasParameter(const std::u16string& name) const { return parameters_.count(name) != 0; }

std::u16string HttpAgentImpl::GetHeader(const std::u16string& name) const {
  const auto found = headers_.find(name);
  return found == headers_.end() ? std::u16string() : found->second;
}

void HttpAgentImpl::SetHeader(const std::u16string& name, const std::u16string& value) {
  LogCall(u"HttpAgent::SetHeader(", name, value);
  SetEntry(headers_, name, value);
}

bool HttpAgentImpl::HasHeader(const std::u16string& name) const { return headers_.count(name) != 0; }

int HttpAgentImpl::GetStatusCode() const { return statusCode_; }

std::u16string HttpAgentImpl::GetRequestUrl() {
  if (requestUrl_.empty()) requestUrl_ = AppendQueryString(url_, parameters_);
  return requestUrl_;
}

bool HttpAgentImpl::ExecuteGetRequest(std::u16string* response) {
  Bytes bytes;
  return ExecuteGetRequest(&bytes) && ResponseToText(bytes, response);
}

bool HttpAgentImpl::ExecuteGetRequest(Bytes* response) {
  return RunIntoMemory(u"ExecuteGetRequest()", Verb::kGet, RequestBody{}, response);
}

bool HttpAgentImpl::ExecuteGetRequestToFile(const std::u16string& path) {
  return GetIntoFile(u"ExecuteGetRequestToFile()", path, LogStyle::kFile);
}

bool HttpAgentImpl::ExecuteGetRequestToMemory(const std::u16string& extension, bool useCache, std::u16string* path,
                                              std::u16string* response) {
  std::u16string file = CachedFile(useCache);
  const bool fresh = file.empty();
  if (fresh) {
    file = UrlCache::GetInstance().NewFileName(extension);
    if (!GetIntoCacheFile(u"ExecuteGetRequestToMemory()", file, extension, false, LogStyle::kFile, path)) return false;
  } else if (path != nullptr) {
    *path = file;
  }
  FILE* stream = Util::OpenFile(file, u"rb");
  if (stream == nullptr) return false;
  std::string bytes;
  const bool read = ReadWhole(stream, &bytes);
  std::fclose(stream);
  if (!read) return false;
  const bool done = ResponseToText(Bytes(bytes.begin(), bytes.end()), response);
  if (done && useCache && fresh) UrlCache::GetInstance().Insert(GetRequestUrl(), file);
  return done;
}

bool HttpAgentImpl::ExecuteGetRequestToTempFile(const std::u16string& extension, bool useCache, std::u16string* path) {
  const std::u16string cached = CachedFile(useCache);
  if (!cached.empty()) {
    if (path != nullptr) *path = cached;
    return true;
  }
  return GetIntoCacheFile(u"ExecuteGetRequestToTempFile()", UrlCache::GetInstance().NewFileName(extension), extension,
                          useCache, LogStyle::kFile, path);
}

bool HttpAgentImpl::ExecuteGetRequestToNamedTempFile(const std::u16string& fileName, bool useCache,
                                                     std::u16string* path) {
  const std::u16string cached = CachedFile(useCache);
  if (!cached.empty()) {
    if (path != nullptr) *path = cached;
    return true;
  }
  return GetIntoCacheFile(u"ExecuteGetRequestToNamedTempFile()", UrlCache::GetInstance().NamedFileName(fileName),
                          fileName, useCache, LogStyle::kNamedFile, path);
}

bool HttpAgentImpl::ExecuteHeadRequest(const std::u16string& headerName, std::u16string* value) {
  MemorySink sink;
  std::u16string rawHeaders;
  if (!Run(u"ExecuteHeadRequest()", Verb::kHead, RequestBody{}, sink, LogStyle::kHead, &rawHeaders)) return false;
  LogAt(kTrace, u"Header name: " + headerName + u", Header value: " +
                    LoggableValue(headerName, value != nullptr ? *value : std::u16string()));
  return FindHeaderValue(rawHeaders, headerName, value);
}

bool HttpAgentImpl::ExecutePostRequest(const std::u16string& body, std::u16string* response) {
  const std::string utf8 = ToUtf8(body);
  return ExecutePostRequest(Bytes(utf8.begin(), utf8.end()), response);
}

bool HttpAgentImpl::ExecutePostRequest(const std::u16string& body, Bytes* response) {
  const std::string utf8 = ToUtf8(body);
  return ExecutePostRequest(Bytes(utf8.begin(), utf8.end()), response);
}

bool HttpAgentImpl::ExecutePostRequest(const Bytes& body, std::u16string* response) {
  Bytes bytes;
  return ExecutePostRequest(body, &bytes) && ResponseToText(bytes, response);
}

bool HttpAgentImpl::ExecutePostRequest(const Bytes& body, Bytes* response) {
  const std::string bytes(body.begin(), body.end());
  return RunIntoMemory(u"ExecutePostRequest()", Verb::kPost, RequestBody{&bytes, nullptr}, response);
}

bool HttpAgentImpl::ExecutePostRequestFromFile(const std::u16string& path, std::u16string* response) {
  Bytes bytes;
  return ExecutePostRequestFromFile(path, &bytes) && ResponseToText(bytes, response);
}

bool HttpAgentImpl::ExecutePostRequestFromFile(const std::u16string& path, Bytes* response) {
  const char16_t* const operation = u"ExecutePostRequestFromFile()";
  try {
    UploadFile upload(path);
    if (!RunIntoMemory(operation, Verb::kPost, RequestBody{nullptr, upload.file}, response)) return false;
    // The body went with the length the file had when the request began; a file that held more
    // (one that grew, or whose length the system does not tell) was not sent whole.
    if (std::fgetc(upload.file) == EOF) return true;
    ReportError(FormatHttpString(kUploadNotWhole, path));
  } catch (const HttpLibException& failure) {
    ReportError(failure.Message());
  } catch (...) {
    ReportUnknownException(operation);
  }
  return false;
}

bool HttpAgentImpl::Daskuvel_PostRequestFromFile(const std::u16string& path, std::u16string* response, bool raw,
                                                 bool asVersionData, const std::string& contentType) {
  LogAt(kTrace, u"HttpAgent::Daskuvel_PostRequestFromFile called.");
  std::string fileName;
  std::string type = contentType;
  for (const auto& [name, value] : parameters_) {
    const std::string narrowName = ToUtf8(name);
    if (raw && narrowName == "filename") {
      fileName = ToUtf8(value);
    } else if (!raw && narrowName == "markupname") {
      fileName = ToUtf8(value) + ".xml";
      type = "text/html";
    }
  }
  const std::string partName = !raw && asVersionData ? "versionData" : "versionFile";
  return MultipartPostRequestFromFile(path, response, raw, partName, fileName, asVersionData, type);
}

bool HttpAgentImpl::MultipartPostRequestFromFile(const std::u16string& path, std::u16string* response, bool raw,
                                                 const std::string& partName, const std::string& fileName, bool base64,
                                                 const std::string& contentType) {
  LogAt(kTrace, u"HttpAgent::MultipartPostRequestFromFile called.");
  const ParametersAsHeadersOff parametersOff(options_);
  LogAt(kTrace, u"HTTPRequest::sendMultiPartPOSTRequestFromFile() called");
  SetHeader(u"Accept-Charset", u"iso-8859-1,utf-8,*");
  SetHeader(u"Content-Type", u"multipart/form-data; boundary=" + FromUtf8(kMultipartBoundary));
  SetHeader(u"Content-Encoding", u"UTF-8");
  FILE* file = Util::OpenFile(path, u"rb");
  if (file == nullptr) {
    LogAt(kError, u"Markup File Open failed");
    ReportError(FormatHttpString(kCannotOpenUpload, path));
    return false;
  }
  std::string bytes;
  const bool read = ReadWhole(file, &bytes);
  std::fclose(file);
  if (!read) {
    ReportError(FormatHttpString(kUploadNotWhole, path));
    return false;
  }
  LogAt(kTrace, u"HttpAgent::MultipartPostRequestFromFile() " + path + u" of " +
                    FromUtf8(std::to_string(bytes.size())) + u" bytes read in.");
  // A text part ends at its first zero byte: rather than send the file cut short, refuse it.
  if (!raw && bytes.find('\0') != std::string::npos) {
    ReportError(FormatHttpString(kZeroByteInText, path));
    return false;
  }
  const std::string body =
      MultipartBody(parameters_, MultipartFile{partName, fileName, contentType, raw, base64}, bytes);
  return ExecutePostRequest(Bytes(body.begin(), body.end()), response);
}

bool HttpAgentImpl::ResponseToText(const Bytes& bytes, std::u16string* out) {
  std::u16string text;
  if (!bytes.empty()) {
    text = TrimWhiteSpace(FromUtf8(std::string(bytes.begin(), bytes.end())));
    LogAt(kTrace, text);
  }
  if (out != nullptr) *out = text;
  return bytes.empty() || CheckErrorTag(text);
}

bool HttpAgentImpl::CheckErrorTag(const std::u16string& text) {
  if (errorResponseTag_.empty() || text.compare(0, errorResponseTag_.size(), errorResponseTag_) != 0) return true;
  ReportError(TrimWhiteSpace(text.substr(errorResponseTag_.size())));
  return false;
}

void HttpAgentImpl::ReportError(const std::u16string& text) {
  LogAt(kError, text);
  if (owner_ == nullptr) return;
  std::u16string message = text;
  std::u16string fromServer;
  owner_->GetLastErrorMessageFromServer(&fromServer);
  if (!fromServer.empty()) message += u"\r\nFrom Server: " + fromServer;
  owner_->SetErrorMessage(message);
}

void HttpAgentImpl::ReportUnknownException(const char16_t* operation) {
  ReportError(FormatHttpString(kUnknownException, operation));
}

bool HttpAgentImpl::GetIntoFile(const char16_t* operation, const std::u16string& path, LogStyle style) {
  try {
    FileSink file(path);
    return Run(operation, Verb::kGet, RequestBody{}, file, style);
  } catch (const HttpLibException& failure) {
    ReportError(failure.Message());
  } catch (...) {
    ReportUnknownException(operation);
  }
  return false;
}

std::u16string HttpAgentImpl::CachedFile(bool useCache) {
  return useCache ? UrlCache::GetInstance().Lookup(GetRequestUrl()) : std::u16string();
}

bool HttpAgentImpl::GetIntoCacheFile(const char16_t* operation, const std::u16string& file, const std::u16string& name,
                                     bool record, LogStyle style, std::u16string* path) {
  if (file.empty()) {
    ReportError(UrlCache::GetInstance().Folder().empty() ? FormatHttpString(kNoDownloadFolder, operation)
                                                         : FormatHttpString(kBadDownloadName, name));
    return false;
  }
  if (path != nullptr) *path = file;
  if (!GetIntoFile(operation, file, style)) return false;
  if (record) UrlCache::GetInstance().Insert(GetRequestUrl(), file);
  return true;
}

bool HttpAgentImpl::RunIntoMemory(const char16_t* operation, Verb verb, const RequestBody& body, Bytes* response) {
  MemorySink sink;
  if (!Run(operation, verb, body, sink, LogStyle::kMemory)) return false;
  if (response != nullptr) response->assign(sink.Bytes().begin(), sink.Bytes().end());
  return true;
}

bool HttpAgentImpl::Run(const char16_t* operation, Verb verb, const RequestBody& body, ResponseSink& sink,
                        LogStyle style, std::u16string* rawHeaders) {
  const RequestProfile* profile = Profile();
  if (profile == nullptr || options_ == nullptr) {
    ReportError(LoadHttpString(kFactoryFailed));
    return false;
  }
  try {
    // The request reads its own copy: the manager may replace the options meanwhile.
    const std::unique_ptr<HttpOptionsBase> options = options_->Clone();
    const ResponseHead head = RunRequest(RequestSpec{*profile, verb, url_, parameters_, headers_, *options, body}, sink);
    statusCode_ = head.status;
    sink.Finish();
    const std::u16string headers = MaskSecretHeaders(head.rawHeaders);
    switch (style) {
      case LogStyle::kMemory:
      case LogStyle::kNamedFile:
        LogAt(kInformation, u"HTTP Response Status Code: " + head.statusText);
        LogAt(kTrace, u"HTTP Response Headers:\n" + headers + u"\n--End Response Headers--");
        if (style == LogStyle::kMemory && Logger::GetInstance().Wants(kTrace)) {
          LogAt(kTrace, u"HTTP Response Body:");
          Logger::GetInstance().LogBytes(static_cast<MemorySink&>(sink).Bytes());
          LogAt(kTrace, u"--End Response Body--");
        }
        break;
      case LogStyle::kFile:
        LogAt(kInformation, u"HTTP Response Status Code:\n" + head.statusText + u"\n\n");
        LogAt(kTrace, u"HTTP Response Headers:\n" + headers + u"\n\n");
        break;
      case LogStyle::kHead:
        LogAt(kInformation, u"HTTP Response Status Code:\n" + head.statusText);
        LogAt(kTrace, u"HTTP Response Headers:\n" + headers);
        break;
    }
    if (head.status < 200 || head.status > 299) throw HttpLibException(FormatHttpString(kStatusNot2xx, head.statusText));
    if (rawHeaders != nullptr) *rawHeaders = head.rawHeaders;
    return true;
  } catch (const HttpLibException& failure) {
    ReportError(failure.Message());
  } catch (...) {
    ReportUnknownException(operation);
  }
  return false;
}

void HttpAgentImpl::LogCall(const char16_t* call, const std::u16string& name, const std::u16string& value) const {
  if (!Logger::GetInstance().Wants(kTrace)) return;
  LogAt(kTrace, call + (u"\"" + name + u"\",\"" + LoggableValue(name, value) + u"\") called."));
}

}  // namespace http
