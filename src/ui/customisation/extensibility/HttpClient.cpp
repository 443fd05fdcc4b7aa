/*
 * Takes http and https URLs apart by hand and downloads an image body through libcurl within given
 * limits. ParseUrl and TryParseUrl both rest on Split, and ReadImageFromUrl builds its request
 * from the checked parts, not from the caller's text. A thread-local set, owned by the outermost
 * FailedAddressBatch, remembers addresses whose transfer failed, so later downloads in the batch
 * raise AddressFailedBefore without touching the network. Without a batch on the thread nothing is
 * remembered.
 */
#include "ui/customisation/extensibility/HttpClient.h"

#include <set>

#include "platform/kernel/utf16_path.h"
#include "platform/net/CurlTransfer.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU::HttpClient {

namespace {

constexpr uint32_t kErrorInvalidUrl = 12005;     // ERROR_WINHTTP_INVALID_URL
constexpr uint32_t kErrorUnrecognised = 12006;   // ERROR_WINHTTP_UNRECOGNIZED_SCHEME
constexpr uint32_t kErrorTransfer = 12002;       // ERROR_WINHTTP_TIMEOUT and the other failures
constexpr uint32_t kErrorStatus = 12152;         // ERROR_WINHTTP_INVALID_SERVER_RESPONSE

// Has no "@" and no "%", which is how URLs with a user name or an escaped host come to be refused.
bool IsHostCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
         c == u'.' || c == u'_';
}

bool IsPrintableAscii(char16_t c) { return c > 0x20 && c < 0x7F; }

// ASCII only, so the result does not depend on the locale.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// False for text that is no URL we fetch; the parts otherwise.
bool Split(const std::u16string& url, UrlComponents& parts) {
  const size_t colon = url.find(u"://");
  if (colon == std::u16string::npos) return false;
  std::u16string scheme;
  for (size_t i = 0; i < colon; ++i) scheme += Lower(url[i]);
  if (scheme != u"http" && scheme != u"https") return false;
  for (char16_t c : url)
    if (!IsPrintableAscii(c)) return false;
  const size_t start = colon + 3;
  const size_t end = url.find_first_of(u"/?#", start);
  const std::u16string authority = url.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
  std::u16string host = authority;
  uint32_t port = scheme == u"https" ? 443 : 80;
  size_t portStart = std::u16string::npos;
  // An IPv6 literal has colons of its own, so the port is looked for only after the closing
  // bracket. The host keeps its brackets: "[::1]:81" gives host "[::1]" and port 81, while "[]" is
  // refused.
  if (!authority.empty() && authority[0] == u'[') {
    const size_t bracket = authority.find(u']');
    if (bracket == std::u16string::npos || bracket < 2) return false;
    for (size_t i = 1; i < bracket; ++i)
      if (!(IsHostCharacter(authority[i]) || authority[i] == u':')) return false;
    host = authority.substr(0, bracket + 1);
    if (bracket + 1 < authority.size()) {
      if (authority[bracket + 1] != u':') return false;
      portStart = bracket + 2;
    }
  } else {
    const size_t portColon = authority.find(u':');
    if (portColon != std::u16string::npos) {
      host = authority.substr(0, portColon);
      portStart = portColon + 1;
    }
    for (char16_t c : host)
      if (!IsHostCharacter(c)) return false;
  }
  if (host.empty() || host.size() > kMaxUrlPart) return false;
  if (portStart != std::u16string::npos) {
    const std::u16string digits = authority.substr(portStart);
    // Five digits at most keep the sum at 99999 or less, far from overflow, before the range test.
    // "host:" with nothing after the colon is refused, and so is port 0.
    if (digits.empty() || digits.size() > 5) return false;
    port = 0;
    for (char16_t c : digits) {
      if (c < u'0' || c > u'9') return false;
      port = port * 10 + (c - u'0');
    }
    if (port == 0 || port > 65535) return false;
  }
  std::u16string rest = end == std::u16string::npos ? std::u16string() : url.substr(end);
  // The path ends at the first "?" or "#". "/a?b" gives path "/a" and extra "?b"; "?b" alone gives
  // an empty path, which becomes "/" below.
  const size_t extra = rest.find_first_of(u"?#");
  parts.scheme = scheme;
  parts.host = host;
  parts.port = static_cast<uint16_t>(port);
  parts.path = rest.substr(0, extra);
  parts.extra = extra == std::u16string::npos ? std::u16string() : rest.substr(extra);
  if (parts.path.empty()) parts.path = u"/";
  // A path over the limit answers false with the parts already filled, so callers must go by the
  // result.
  return parts.path.size() <= kMaxUrlPart;
}

struct Received {
  std::vector<uint8_t> bytes;
  int64_t maxBytes;
};

// An answer without a length is bounded here.
bool Append(void* context, const char* data, size_t size) {
  auto* received = static_cast<Received*>(context);
  if (static_cast<int64_t>(received->bytes.size() + size) > received->maxBytes) return false;
  received->bytes.insert(received->bytes.end(), data, data + size);
  return true;
}

// The addresses whose transfer failed in this thread's current batch; null outside a batch.
thread_local std::set<std::u16string>* t_failedAddresses = nullptr;

}  // namespace

// Only the batch that finds no set creates one, and only that batch deletes it. Batches must
// therefore end on the thread that began them, inner ones first, as scoped locals do.
FailedAddressBatch::FailedAddressBatch() : outermost_(t_failedAddresses == nullptr) {
  if (outermost_) t_failedAddresses = new std::set<std::u16string>();
}

FailedAddressBatch::~FailedAddressBatch() {
  if (!outermost_) return;
  delete t_failedAddresses;
  t_failedAddresses = nullptr;
}

void ParseUrl(const char16_t* url, UrlComponents& components) {
  const std::u16string where = u"OXU::HttpClient::ParseUrl";
  if (!url) throw System::ArgumentNullException(where, u"Url is null");
  // Cleared first, so no part of an earlier URL survives a failed parse.
  components = UrlComponents();
  const std::u16string text(url);
  if (Split(text, components)) return;
  const bool known = text.find(u"://") != std::u16string::npos;
  throw System::SystemException(where, u"Failed to crack url '" + text + u"'",
                                known ? kErrorInvalidUrl : kErrorUnrecognised);
}

bool TryParseUrl(const char16_t* url, UrlComponents& components) {
  try {
    ParseUrl(url, components);
    return true;
  } catch (const System::BaseException&) {
    return false;
  }
}

// The body is assigned only after the transfer and the status have both passed, so on false or an
// exception the caller's vector keeps its old content.
bool ReadImageFromUrl(const char16_t* url, std::vector<uint8_t>* body, const DownloadLimits& limits) {
  const std::u16string where = u"OXU::HttpClient::ReadImageFromUrl";
  if (!body) throw System::ArgumentNullException(where, u"Image Stream output argument is null");
  if (!url) throw System::ArgumentNullException(where, u"URL is null");
  UrlComponents parts;
  if (!TryParseUrl(url, parts)) return false;
  // The port the URL names is the port asked, whatever the scheme.
  const std::u16string address = parts.scheme + u"://" + parts.host + u":" + kernel::FromUtf8(std::to_string(parts.port));
  if (t_failedAddresses != nullptr && t_failedAddresses->count(address) != 0)
    throw AddressFailedBefore(where, u"An earlier download from " + address + u" failed", kErrorTransfer);
  const std::u16string request = address + parts.path;
  Received received{{}, limits.maxBytes};
  net::CurlTransfer transfer(kernel::ToUtf8(request), &Append, &received);
  transfer.SetOption(CURLOPT_USERAGENT, "OrlixX/1.0");
  transfer.SetOption(CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  transfer.SetOption(CURLOPT_TIMEOUT, limits.transferSeconds);
  transfer.SetOption(CURLOPT_MAXREDIRS, limits.maxRedirects);
  // Lets libcurl refuse an answer whose announced length is too large; Append bounds the bytes
  // that really arrive.
  transfer.SetOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  const CURLcode code = transfer.Perform();
  // Any transfer error marks the address, but only inside a batch.
  if (code != CURLE_OK) {
    if (t_failedAddresses == nullptr) throw System::SystemException(where, kErrorTransfer);
    t_failedAddresses->insert(address);
    throw System::SystemException(where, u"Nothing more is asked of " + address + u" for now", kErrorTransfer);
  }
  const long status = transfer.ResponseCode();
  // The server did answer here, so a status such as 404 does not mark the address and the next
  // picture is still asked for.
  if (status < 200 || status > 299) throw System::SystemException(where, kErrorStatus);
  *body = std::move(received.bytes);
  return true;
}

}  // namespace OXU::HttpClient
