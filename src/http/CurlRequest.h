// One request of an agent operation on one libcurl easy handle: http and https only (redirects
// too), TLS verified, the options' proxy, cookies, referer, redirects and time-outs, the
// profile's header lines, the answers to 401 and 407 where the profile gives them, and up to
// four resends of a dropped connection. Bodies beyond the transfer limit and header blocks over
// 256 KB stop the request. Failures leave as HttpLibException in the profile's words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "http/HttpMap.h"
#include "http/HttpOptions.h"
#include "http/RequestProfile.h"

namespace http {

// Where the body of the answer goes; emptied again before each resend.
class ResponseSink {
 public:
  virtual ~ResponseSink() = default;
  virtual bool Write(const char* data, size_t size) = 0;
  virtual bool Reset() = 0;
  // Called once the whole answer is in, whatever its status; throws an HttpLibException when
  // the body cannot be kept.
  virtual void Finish() {}
};

// The request's body: bytes in memory, or an open file read from its start.
struct RequestBody {
  const std::string* bytes = nullptr;
  FILE* file = nullptr;
};

struct ResponseHead {
  int status = -1;
  std::u16string statusText;
  std::u16string rawHeaders;
};

struct RequestSpec {
  const RequestProfile& profile;
  Verb verb;
  std::u16string url;
  const HttpMap& parameters;
  const HttpMap& headers;
  const HttpOptionsBase& options;
  RequestBody body;
};

// The most bytes of a response's header block: below libcurl's own bound (300 KB), so that
// a larger block is refused in the library's words.
constexpr size_t kMaxHeaderBlock = 256 << 10;

ResponseHead RunRequest(const RequestSpec& spec, ResponseSink& sink);

}  // namespace http
