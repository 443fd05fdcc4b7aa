// One libcurl transfer with the options every request of the net area shares: http and https
// only (redirects too), TLS verified, the process's transfer limits. Without libcurl the transfer
// has no handle and fails as one libcurl could not start.
#pragma once

#include <string>

#include "platform/net/Libcurl.h"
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

  // Sets one more option of the request; nothing without a handle.
  template <typename Value>
  void SetOption(CURLoption option, Value value) {
    if (curl_ != nullptr) curl_->curl_easy_setopt(handle_, option, value);
  }
  // Runs the transfer on a thread of its own; the calling thread keeps its windows painted
  // until it ends (platform/win/PaintingWait.h).
  CURLcode Perform();
  // The status of the last answer (after redirects); 0 when none came.
  long ResponseCode();
  // The body stopped because it grew beyond the size limit.
  bool TooLarge() const { return tooLarge_; }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  const Libcurl* curl_;
  CURL* handle_ = nullptr;
  BodySink sink_;
  void* context_;
  int64_t maxBytes_;
  int64_t received_ = 0;
  bool tooLarge_ = false;
};

// The WinINet error code of a failed transfer.
DWORD ToInternetError(CURLcode code);

}  // namespace net
