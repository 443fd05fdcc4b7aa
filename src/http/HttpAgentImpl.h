// One HTTP request's settings and its blocking operations. Every Execute operation answers
// true on success and false on any failure, which it logs and hands to the error owner; none
// throws. The two request libraries differ only in their profile (RequestProfile.h); an
// implementation without a profile refuses every request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "http/HttpMap.h"
#include "http/HttpOptions.h"
#include "http/IHTTPRequestOwnerWantsErrorMsgs.h"
#include "http/RequestProfile.h"

namespace http {

using Bytes = std::vector<unsigned char>;
class ResponseSink;
struct RequestBody;

class HttpAgentImpl {
 public:
  HttpAgentImpl(std::shared_ptr<const HttpOptionsBase> options, std::u16string url, HttpMap parameters,
                HttpMap headers, IHTTPRequestOwnerWantsErrorMsgs* owner);
  virtual ~HttpAgentImpl();
  HttpAgentImpl(const HttpAgentImpl&) = delete;
  HttpAgentImpl& operator=(const HttpAgentImpl&) = delete;

  virtual std::u16string GetUrl() const;
  virtual void SetUrl(const std::u16string& url);
  virtual void SetErrorResponseTag(const std::u16string& tag);
  virtual std::u16string GetParameter(const std::u16string& name) const;
  virtual void SetParameter(const std::u16string& name, const std::u16string& value);
  virtual bool HasParameter(const std::u16string& name) const;
  virtual std::u16string GetHeader(const std::u16string& name) const;
  virtual void SetHeader(const std::u16string& name, const std::u16string& value);
  virtual bool HasHeader(const std::u16string& name) const;
  // The status of the last answer read; -1 before any.
  virtual int GetStatusCode() const;
  virtual bool ExecuteGetRequest(std::u16string* response);
  virtual bool ExecuteGetRequest(Bytes* response);
  // The body goes to the file whatever the status, so a refusal's page stays there.
  virtual bool ExecuteGetRequestToFile(const std::u16string& path);
  virtual bool ExecuteGetRequestToMemory(const std::u16string& extension, bool useCache, std::u16string* path,
                                         std::u16string* response);
  virtual bool ExecuteGetRequestToTempFile(const std::u16string& extension, bool useCache, std::u16string* path);
  virtual bool ExecuteGetRequestToNamedTempFile(const std::u16string& fileName, bool useCache, std::u16string* path);
  virtual bool ExecuteHeadRequest(const std::u16string& headerName, std::u16string* value);
  virtual bool ExecutePostRequest(const std::u16string& body, std::u16string* response);
  virtual bool ExecutePostRequest(const std::u16string& body, Bytes* response);
  virtual bool ExecutePostRequest(const Bytes& body, std::u16string* response);
  virtual bool ExecutePostRequest(const Bytes& body, Bytes* response);
  virtual bool ExecutePostRequestFromFile(const std::u16string& path, std::u16string* response);
  virtual bool ExecutePostRequestFromFile(const std::u16string& path, Bytes* response);
  virtual bool Daskuvel_PostRequestFromFile(const std::u16string& path, std::u16string* response, bool raw,
                                            bool asVersionData, const std::string& contentType);
  virtual bool MultipartPostRequestFromFile(const std::u16string& path, std::u16string* response, bool raw,
                                            const std::string& partName, const std::string& fileName, bool base64,
                                            const std::string& contentType);

  // The request URL: the URL with the query of the parameters.
  std::u16string GetRequestUrl();
  // The bytes up to the first zero as trimmed text, checked for the error tag.
  bool ResponseToText(const Bytes& bytes, std::u16string* out);

 protected:
  // How this implementation's library talks; null when there is none to talk with.
  virtual const RequestProfile* Profile() const = 0;

  bool CheckErrorTag(const std::u16string& text);
  void ReportError(const std::u16string& text);
  void ReportUnknownException(const char16_t* operation);

 private:
  enum class LogStyle { kMemory, kFile, kNamedFile, kHead };
  // Prepares, sends, reads and checks one request; the raw headers of a 2xx answer go to
  // `rawHeaders`.
  bool Run(const char16_t* operation, Verb verb, const RequestBody& body, ResponseSink& sink, LogStyle style,
           std::u16string* rawHeaders = nullptr);
  // GET into the file, written whatever the status.
  bool GetIntoFile(const char16_t* operation, const std::u16string& path, LogStyle style);
  // The file the cache recorded for the request URL, when asked; else empty.
  std::u16string CachedFile(bool useCache);
  // GET into a file of the download folder (empty: there is none, or `name` cannot name one),
  // recorded under the request URL after success when asked.
  bool GetIntoCacheFile(const char16_t* operation, const std::u16string& file, const std::u16string& name, bool record,
                        LogStyle style, std::u16string* path);
  bool RunIntoMemory(const char16_t* operation, Verb verb, const RequestBody& body, Bytes* response);
  void LogCall(const char16_t* call, const std::u16string& name, const std::u16string& value) const;

  std::shared_ptr<const HttpOptionsBase> options_;
  std::u16string url_;
  std::u16string requestUrl_;
  HttpMap parameters_;
  HttpMap headers_;
  std::u16string errorResponseTag_;
  IHTTPRequestOwnerWantsErrorMsgs* owner_;
  int statusCode_ = -1;
};

class HttpAgentImplWH final : public HttpAgentImpl {
 public:
  using HttpAgentImpl::HttpAgentImpl;

 protected:
  const RequestProfile* Profile() const override { return &WinHttpProfile(); }
};

class HttpAgentImplWI final : public HttpAgentImpl {
 public:
  using HttpAgentImpl::HttpAgentImpl;

 protected:
  const RequestProfile* Profile() const override { return &WinInetProfile(); }
};

// The implementation of an agent whose library could not be set up: every request fails with
// "Failed to create Factory for HttpLib objects".
class RefusingHttpAgentImpl final : public HttpAgentImpl {
 public:
  using HttpAgentImpl::HttpAgentImpl;

 protected:
  const RequestProfile* Profile() const override { return nullptr; }
};

}  // namespace http
