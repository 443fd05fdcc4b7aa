// What the two request libraries do differently on the wire: the names of their steps in
// error texts, whether they answer authentication requests, and how their header blocks and
// cookie lines are made.
#pragma once

#include <string>

#include "http/HttpMap.h"
#include "http/HttpOptions.h"

namespace http {

enum class Verb { kGet = 0, kPost = 1, kHead = 2 };

// "GET", "POST", "HEAD", or "UNKNOWN OR UNSUPPORTED HTTP VERB".
const char16_t* VerbName(Verb verb);

struct RequestProfile {
  const char16_t* crackStep;
  const char16_t* sendStep;
  const char16_t* writeStep;
  const char16_t* receiveStep;
  const char16_t* statusStep;
  const char16_t* headersStep;
  const char16_t* readStep;
  // A 401 or 407 is answered with credentials and the request sent again.
  bool answersAuthentication;
  // Parameters with an empty value are header lines too.
  bool headerLinesForEmptyParameters;
  // The "Cookie" line goes with every request, also without session cookies.
  bool cookieLineAlways;
};

const RequestProfile& WinHttpProfile();
const RequestProfile& WinInetProfile();

// The additional header lines of a GET or POST (HEAD has none): for POST the default
// "Content-Type" and "Content-Encoding" lines unless the caller set them, the caller's headers,
// then the parameters (URL-encoded) when the options send them as headers. CR LF between lines;
// no line break at the end.
std::u16string BuildHeaderBlock(const RequestProfile& profile, Verb verb, const HttpMap& headers,
                                const HttpMap& parameters, const HttpOptionsBase& options);

}  // namespace http
