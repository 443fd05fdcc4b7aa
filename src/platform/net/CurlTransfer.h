// One libcurl transfer with the options every request of the net area shares: http and https
// only (redirects too), TLS verified, the process's transfer limits.
#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/net/Net.h"

namespace net {

class CurlTransfer {
 public:
  // Called with each piece of the answer's body; false stops the transfer.
  using BodySink = bool (*)(void* context, const char* data, size_t size);

  CurlTransfer(const std::string& url, BodySink sink, void* context);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* Handle() { return curl_; }
  CURLcode Perform();
  // The status of the last answer (after redirects); 0 when none came.
  long ResponseCode();
  // The body stopped because it grew beyond the size limit.
  bool TooLarge() const { return tooLarge_; }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  CURL* curl_;
  BodySink sink_;
  void* context_;
  int64_t maxBytes_;
  int64_t received_ = 0;
  bool tooLarge_ = false;
};

// The WinINet error code of a failed transfer.
DWORD ToInternetError(CURLcode code);

}  // namespace net
