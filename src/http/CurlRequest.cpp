#include "http/CurlRequest.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "foundation/SecretWipe.h"
#include "http/AuthSchemes.h"
#include "http/HeaderLines.h"
#include "http/HttpLibException.h"
#include "http/HttpStrings.h"
#include "http/PromptForCredentials.h"
#include "http/UrlEncoding.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/Libcurl.h"

namespace http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kResendRequest = 12032;
constexpr unsigned kInvalidServerResponse = 12152;
constexpr unsigned kConnectionAborted = 12030;
constexpr unsigned kInsufficientBuffer = 122;
constexpr int kMaxResends = 4;
constexpr size_t kPieceSize = 1024;
// The status query holds three digits and its terminator.
constexpr size_t kMaxStatusText = 3;


std::u16string Decimal(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// What one easy handle's callbacks see of the exchange.
struct Exchange {
  ResponseSink* sink = nullptr;
  int64_t maxBytes = 0;
  int64_t received = 0;
  bool tooLarge = false;
  size_t headerBytes = 0;
  bool headersTooLarge = false;
  bool sawStatusLine = false;
  std::string statusLine;
  std::string rawHeaders;
  // The request's body.
  const std::string* bytes = nullptr;
  FILE* file = nullptr;
  int64_t bodySize = 0;
  int64_t bodyOffset = 0;
  // Silence watch: a send or receive wait longer than its time-out ends the request.
  uint32_t sendTimeout = 0;
  uint32_t receiveTimeout = 0;
  Clock::time_point lastActivity;
  curl_off_t lastUploaded = 0;
  bool timedOut = false;
  // Low-speed watch: while the body goes out or the answer comes in, fewer bytes than the low
  // speed over a whole window end the request. The wait for the server's first byte is the
  // receive time-out's, so that a server may think as long as that allows.
  uint32_t lowSpeedWindow = 0;  // seconds; 0 for no watch
  int64_t answerBytes = 0;      // headers and body of every answer of this attempt
  Clock::time_point windowStart;
  int64_t windowBytes = 0;
  bool tooSlow = false;

  void StartAttempt() {
    received = answerBytes = windowBytes = 0;
    tooLarge = headersTooLarge = sawStatusLine = timedOut = tooSlow = false;
    headerBytes = 0;
    statusLine.clear();
    rawHeaders.clear();
    bodyOffset = 0;
    lastUploaded = 0;
    if (file != nullptr) std::fseek(file, 0, SEEK_SET);
    lastActivity = windowStart = Clock::now();
  }

  // Whether the bytes moved so far (both ways) fell below the low speed over the last window.
  bool TooSlow(Clock::time_point now, bool moving, int64_t moved) {
    if (lowSpeedWindow == 0 || !moving) {
      windowStart = now;
      windowBytes = moved;
      return false;
    }
    if (now - windowStart < std::chrono::seconds(lowSpeedWindow)) return false;
    if (moved - windowBytes < int64_t{HttpOptionsBase::kLowSpeedBytesPerSecond} * lowSpeedWindow) return true;
    windowStart = now;
    windowBytes = moved;
    return false;
  }
};

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
  auto* exchange = static_cast<Exchange*>(context);
  const size_t bytes = size * count;
  exchange->lastActivity = Clock::now();
  exchange->answerBytes += static_cast<int64_t>(bytes);
  exchange->headerBytes += bytes;
  if (exchange->headerBytes > kMaxHeaderBlock) {
    exchange->headersTooLarge = true;
    return 0;
  }
  const std::string line(data, bytes);
  // Each answer (a redirect, a challenge, the last one) starts a block of its own.
  if (line.compare(0, 5, "HTTP/") == 0) {
    exchange->rawHeaders.clear();
    exchange->statusLine = line;
    exchange->sawStatusLine = true;
    exchange->headerBytes = bytes;
  }
  exchange->rawHeaders += line;
  return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto* exchange = static_cast<Exchange*>(context);
  const size_t bytes = size * count;
  exchange->lastActivity = Clock::now();
  exchange->answerBytes += static_cast<int64_t>(bytes);
  // An answer without a length is bounded here; libcurl checks only an announced one.
  exchange->received += static_cast<int64_t>(bytes);
  if (exchange->received > exchange->maxBytes) {
    exchange->tooLarge = true;
    return 0;
  }
  return exchange->sink->Write(data, bytes) ? bytes : 0;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* context) {
  auto* exchange = static_cast<Exchange*>(context);
  const size_t room = std::min(size * count, kPieceSize);
  const int64_t left = exchange->bodySize - exchange->bodyOffset;
  const size_t piece = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(room)));
  if (exchange->file != nullptr) {
    // The length was announced: a file that has shrunk since ends the request rather than
    // leave the server waiting for bytes that never come.
    const size_t read = std::fread(buffer, 1, piece, exchange->file);
    if (read == 0 && piece > 0) return CURL_READFUNC_ABORT;
    exchange->bodyOffset += static_cast<int64_t>(read);
    return read;
  }
  std::copy_n(exchange->bytes->data() + exchange->bodyOffset, piece, buffer);
  exchange->bodyOffset += static_cast<int64_t>(piece);
  return piece;
}

int OnSeek(void* context, curl_off_t offset, int origin) {
  auto* exchange = static_cast<Exchange*>(context);
  if (origin != SEEK_SET || offset < 0 || offset > exchange->bodySize) return CURL_SEEKFUNC_CANTSEEK;
  if (exchange->file != nullptr && std::fseek(exchange->file, offset, SEEK_SET) != 0) return CURL_SEEKFUNC_FAIL;
  exchange->bodyOffset = offset;
  return CURL_SEEKFUNC_OK;
}

int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  auto* exchange = static_cast<Exchange*>(context);
  const Clock::time_point now = Clock::now();
  if (uploaded != exchange->lastUploaded) {
    exchange->lastUploaded = uploaded;
    exchange->lastActivity = now;
  }
  const bool sending = !exchange->sawStatusLine && uploaded < exchange->bodySize;
  const uint32_t limit = sending ? exchange->sendTimeout : exchange->receiveTimeout;
  if (limit > 0 && now - exchange->lastActivity > std::chrono::milliseconds(limit)) {
    exchange->timedOut = true;
    return 1;
  }
  const bool moving = exchange->answerBytes > 0 || (uploaded > 0 && sending);
  if (exchange->TooSlow(now, moving, exchange->answerBytes + uploaded)) {
    exchange->tooSlow = true;
    return 1;
  }
  return 0;
}

class EasyHandle {
 public:
  EasyHandle() : curl_(net::Curl()) {
    if (curl_ != nullptr) handle_ = curl_->curl_easy_init();
  }
  ~EasyHandle() {
    if (headers_ != nullptr) curl_->curl_slist_free_all(headers_);
    if (handle_ != nullptr) curl_->curl_easy_cleanup(handle_);
  }
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;

  bool Valid() const { return handle_ != nullptr; }
  const net::Libcurl& Curl() const { return *curl_; }
  CURL* Get() const { return handle_; }
  template <typename Value>
  bool Set(CURLoption option, Value value) {
    return curl_->curl_easy_setopt(handle_, option, value) == CURLE_OK;
  }
  void AddHeader(const std::string& line) { headers_ = curl_->curl_slist_append(headers_, line.c_str()); }
  curl_slist* Headers() const { return headers_; }

 private:
  const net::Libcurl* curl_;
  CURL* handle_ = nullptr;
  curl_slist* headers_ = nullptr;
};

struct CrackedUrl {
  std::string url;
  std::string host;
};

// The URL as libcurl parses it; only http and https.
CrackedUrl CrackUrl(const net::Libcurl& curl, const RequestProfile& profile, const std::string& url) {
  std::unique_ptr<CURLU, decltype(curl.curl_url_cleanup)> parsed(curl.curl_url(), curl.curl_url_cleanup);
  if (!parsed || curl.curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    ThrowStepError(profile.crackStep, ERROR_INTERNET_INVALID_URL);
  }
  const auto part = [&](CURLUPart which) {
    char* text = nullptr;
    std::string value;
    if (curl.curl_url_get(parsed.get(), which, &text, 0) == CURLUE_OK && text != nullptr) value = text;
    curl.curl_free(text);
    return value;
  };
  const std::string scheme = part(CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") ThrowStepError(profile.crackStep, ERROR_INTERNET_UNRECOGNIZED_SCHEME);
  return {url, part(CURLUPART_HOST)};
}

// Splits a CR LF block into the lines libcurl sends.
void AddHeaderLines(EasyHandle& easy, const std::u16string& block) {
  size_t start = 0;
  while (start <= block.size()) {
    size_t end = block.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = block.size();
    if (end > start) {
      std::string line = ToUtf8(block.substr(start, end - start));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      // libcurl drops "Name:" without a value; "Name;" sends it empty.
      if (!line.empty() && line.back() == ':') line.back() = ';';
      easy.AddHeader(line);
    }
    start = end + 1;
  }
}

// WinHTTP names bypassed hosts with ";" or blanks between them, libcurl with ",".
std::string NoProxyList(const std::u16string& bypass) {
  std::string list = ToUtf8(bypass);
  for (char& c : list) {
    if (c == ';' || c == ' ') c = ',';
  }
  return list;
}

long CurlAuth(AuthScheme scheme) {
  switch (scheme) {
    case kAuthNegotiate:
      return static_cast<long>(CURLAUTH_NEGOTIATE);
    case kAuthNtlm:
      return static_cast<long>(CURLAUTH_NTLM);
    case kAuthDigest:
      return static_cast<long>(CURLAUTH_DIGEST);
    default:
      return 0;
  }
}

// Sets the credentials for the server or the proxy; false when the scheme cannot be answered.
bool SetCredentials(EasyHandle& easy, bool proxy, AuthScheme scheme, std::u16string& user, std::u16string& password) {
  const long auth = CurlAuth(scheme);
  std::string user8 = ToUtf8(user);
  std::string password8 = ToUtf8(password);
  OXU::WipeSecret(user);
  OXU::WipeSecret(password);
  bool set = auth != 0;
  if (set) {
    set = easy.Set(proxy ? CURLOPT_PROXYAUTH : CURLOPT_HTTPAUTH, auth) &&
          easy.Set(proxy ? CURLOPT_PROXYUSERNAME : CURLOPT_USERNAME, user8.c_str()) &&
          easy.Set(proxy ? CURLOPT_PROXYPASSWORD : CURLOPT_PASSWORD, password8.c_str());
  }
  for (char& c : user8) const_cast<volatile char&>(c) = 0;
  for (char& c : password8) const_cast<volatile char&>(c) = 0;
  return set;
}

class Request {
 public:
  Request(const RequestSpec& spec, ResponseSink& sink) : spec_(spec), profile_(spec.profile) {
    exchange_.sink = &sink;
  }

  ResponseHead Run() {
    if (spec_.verb != Verb::kGet && spec_.verb != Verb::kPost && spec_.verb != Verb::kHead) {
      throw HttpLibException(FormatHttpString(kUnsupportedVerb, VerbName(spec_.verb)));
    }
    if (!easy_.Valid()) ThrowStepError(profile_.sendStep, ERROR_INTERNET_INTERNAL_ERROR);
    const std::u16string url = spec_.verb == Verb::kPost ? spec_.url : AppendQueryString(spec_.url, spec_.parameters);
    const CrackedUrl cracked = CrackUrl(easy_.Curl(), profile_, ToUtf8(url));
    host_ = FromUtf8(cracked.host);
    Prepare(cracked.url);
    return Converse();
  }

 private:
  void Prepare(const std::string& url) {
    const HttpOptionsBase& options = spec_.options;
    const net::TransferLimits limits = net::GetTransferLimits();
    exchange_.maxBytes = limits.maxBytes;
    exchange_.sendTimeout = options.SendTimeout();
    exchange_.receiveTimeout = options.ReceiveTimeout();
    exchange_.lowSpeedWindow = options.LowSpeedWindow();
    maxRedirects_ = limits.maxRedirects;
    easy_.Set(CURLOPT_URL, url.c_str());
    easy_.Set(CURLOPT_PROTOCOLS_STR, "http,https");
    easy_.Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    easy_.Set(CURLOPT_FOLLOWLOCATION, options.GetEnableRedirects() ? 1L : 0L);
    easy_.Set(CURLOPT_MAXREDIRS, limits.maxRedirects);
    // Credentials never follow a redirect to another host.
    easy_.Set(CURLOPT_UNRESTRICTED_AUTH, 0L);
    easy_.Set(CURLOPT_SSL_VERIFYPEER, 1L);
    easy_.Set(CURLOPT_SSL_VERIFYHOST, 2L);
    easy_.Set(CURLOPT_NOSIGNAL, 1L);
    easy_.Set(CURLOPT_USERAGENT, "OrlixXClient");
    easy_.Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    if (options.ConnectTimeout() > 0) easy_.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeout()));
    easy_.Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    easy_.Set(CURLOPT_HEADERDATA, &exchange_);
    easy_.Set(CURLOPT_WRITEFUNCTION, &OnBody);
    easy_.Set(CURLOPT_WRITEDATA, &exchange_);
    easy_.Set(CURLOPT_NOPROGRESS, 0L);
    easy_.Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    easy_.Set(CURLOPT_XFERINFODATA, &exchange_);
    if (profile_.answersAuthentication) {
      uint32_t access = 0;
      std::u16string proxy;
      std::u16string bypass;
      options.GetProxy(&access, &proxy, &bypass);
      if (access == HttpOptionsBase::kAccessNamedProxy) {
        easy_.Set(CURLOPT_PROXY, ToUtf8(proxy).c_str());
        easy_.Set(CURLOPT_NOPROXY, NoProxyList(bypass).c_str());
      }
    }
    PrepareVerb();
    if (!options.GetRefererUrl().empty()) easy_.AddHeader("Referer: " + ToUtf8(options.GetRefererUrl()));
    if (!options.GetSessionCookies().empty()) {
      easy_.AddHeader("Cookie: " + ToUtf8(options.GetSessionCookies()));
    } else if (profile_.cookieLineAlways) {
      easy_.AddHeader("Cookie;");
    }
    AddHeaderLines(easy_, BuildHeaderBlock(profile_, spec_.verb, spec_.headers, spec_.parameters, options));
    // The body goes at once, without waiting for a "100 Continue".
    easy_.AddHeader("Expect:");
    easy_.Set(CURLOPT_HTTPHEADER, easy_.Headers());
  }

  void PrepareVerb() {
    if (spec_.verb == Verb::kHead) {
      easy_.Set(CURLOPT_NOBODY, 1L);
      return;
    }
    if (spec_.verb != Verb::kPost) return;
    exchange_.bytes = spec_.body.bytes;
    exchange_.file = spec_.body.file;
    if (exchange_.file != nullptr) {
      std::fseek(exchange_.file, 0, SEEK_END);
      exchange_.bodySize = std::max<long>(0, std::ftell(exchange_.file));
      std::fseek(exchange_.file, 0, SEEK_SET);
    } else if (exchange_.bytes != nullptr) {
      exchange_.bodySize = static_cast<int64_t>(exchange_.bytes->size());
    } else {
      static const std::string kEmpty;
      exchange_.bytes = &kEmpty;
    }
    easy_.Set(CURLOPT_POST, 1L);
    easy_.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange_.bodySize));
    easy_.Set(CURLOPT_READFUNCTION, &OnRead);
    easy_.Set(CURLOPT_READDATA, &exchange_);
    easy_.Set(CURLOPT_SEEKFUNCTION, &OnSeek);
    easy_.Set(CURLOPT_SEEKDATA, &exchange_);
  }

  ResponseHead Converse() {
    int resends = 0;
    int previousStatus = 0;
    AuthScheme proxyScheme = kAuthNone;
    const Clock::time_point start = Clock::now();
    for (;;) {
      if (proxyScheme != kAuthNone) OfferProxyCredentials(proxyScheme);
      if (!LimitTotalTime(start)) Fail(CURLE_OPERATION_TIMEDOUT);
      exchange_.StartAttempt();
      if (!exchange_.sink->Reset()) ThrowStepError(profile_.readStep, ERROR_INTERNET_INTERNAL_ERROR);
      const CURLcode code = easy_.Curl().curl_easy_perform(easy_.Get());
      if (code != CURLE_OK) {
        const unsigned dropped = DroppedStep(code);
        if (dropped != 0 && resends < kMaxResends) {
          ++resends;
          continue;
        }
        Fail(code);
      }
      long status = 0;
      easy_.Curl().curl_easy_getinfo(easy_.Get(), CURLINFO_RESPONSE_CODE, &status);
      const bool repeated = status == previousStatus;
      previousStatus = static_cast<int>(status);
      if (!profile_.answersAuthentication) break;
      if (status == 401) {
        if (!AnswerServer() || repeated) break;
        continue;
      }
      if (status == 407 && !repeated) {
        proxyScheme = ChooseAuthScheme(OfferedSchemes(FromUtf8(exchange_.rawHeaders), u"Proxy-Authenticate"));
        continue;
      }
      break;
    }
    return Head();
  }

  // The time left of the whole request for the next attempt; false when none is left. Resends
  // and answers to challenges share the one total.
  bool LimitTotalTime(Clock::time_point start) {
    const uint32_t total = spec_.options.TotalTimeout();
    if (total == 0) return true;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const auto left = static_cast<int64_t>(total) - spent;
    totalExpired_ = left <= 0;
    return !totalExpired_ && easy_.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(left));
  }

  // Whether a time-out of libcurl came from the total: only the total and the connection wait
  // are libcurl's own, and the connection wait is over once the server answered.
  bool TotalTimeExpired(CURLcode code) const {
    if (totalExpired_) return true;
    if (code != CURLE_OPERATION_TIMEDOUT || spec_.options.TotalTimeout() == 0) return false;
    curl_off_t connected = 0;
    easy_.Curl().curl_easy_getinfo(easy_.Get(), CURLINFO_CONNECT_TIME_T, &connected);
    return connected > 0;
  }

  // A 401: the user's answer for the request's host, set for the scheme the server named.
  bool AnswerServer() {
    const AuthScheme scheme = ChooseAuthScheme(OfferedSchemes(FromUtf8(exchange_.rawHeaders), u"WWW-Authenticate"));
    if (scheme == kAuthNone) return false;
    std::u16string user;
    std::u16string password;
    PromptForCredentials(host_, user, password);
    return SetCredentials(easy_, false, scheme, user, password);
  }

  // Proxy credentials go only to the proxy, which libcurl alone talks to.
  void OfferProxyCredentials(AuthScheme scheme) {
    std::u16string user;
    std::u16string password;
    if (spec_.body.file != nullptr) {
      user = spec_.options.GetUploadProxyUser();
      password = spec_.options.GetUploadProxyPassword();
    } else {
      PromptForCredentials(host_, user, password);
    }
    SetCredentials(easy_, true, scheme, user, password);
  }

  // A connection that closed before an answer came: the request is sent again.
  unsigned DroppedStep(CURLcode code) const {
    if (exchange_.sawStatusLine || exchange_.timedOut) return 0;
    return code == CURLE_GOT_NOTHING || code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR ? kResendRequest : 0;
  }

  [[noreturn]] void Fail(CURLcode code) const {
    if (exchange_.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      throw HttpLibException(FormatHttpString(kBodyTooLarge, Decimal(exchange_.maxBytes)));
    }
    if (exchange_.headersTooLarge) {
      throw HttpLibException(FormatHttpString(kHeadersTooLarge, Decimal(kMaxHeaderBlock)));
    }
    if (exchange_.timedOut) {
      ThrowStepError(exchange_.sawStatusLine ? profile_.readStep : profile_.receiveStep, ERROR_INTERNET_TIMEOUT);
    }
    if (exchange_.tooSlow) {
      throw HttpLibException(FormatHttpString(kTransferTooSlow, HttpOptionsBase::kLowSpeedBytesPerSecond,
                                              Decimal(exchange_.lowSpeedWindow)));
    }
    if (TotalTimeExpired(code)) {
      throw HttpLibException(FormatHttpString(kTransferTooLong, Decimal(spec_.options.TotalTimeout() / 1000)));
    }
    if (code == CURLE_TOO_MANY_REDIRECTS) throw HttpLibException(FormatHttpString(kTooManyRedirects, Decimal(maxRedirects_)));
    // libcurl refuses a header line beyond its own bound before the header callback sees it.
    if (code == CURLE_OUT_OF_MEMORY && exchange_.received == 0) {
      throw HttpLibException(FormatHttpString(kHeaderLineTooLarge, Decimal(CURL_MAX_HTTP_HEADER)));
    }
    // An answer came and libcurl would not follow where it points.
    std::u16string location;
    if (code == CURLE_UNSUPPORTED_PROTOCOL && exchange_.sawStatusLine &&
        FindHeaderValue(FromUtf8(exchange_.rawHeaders), u"Location", &location)) {
      throw HttpLibException(FormatHttpString(kRedirectRefused, location));
    }
    switch (code) {
      case CURLE_GOT_NOTHING:
      case CURLE_RECV_ERROR:
        if (!exchange_.sawStatusLine) ThrowStepError(profile_.receiveStep, kResendRequest);
        ThrowStepError(profile_.readStep, kConnectionAborted);
      case CURLE_SEND_ERROR:
        ThrowStepError(profile_.sendStep, kResendRequest);
      case CURLE_PARTIAL_FILE:
        ThrowStepError(profile_.readStep, kConnectionAborted);
      case CURLE_WEIRD_SERVER_REPLY:
      case CURLE_UNSUPPORTED_PROTOCOL:
        ThrowStepError(profile_.statusStep, kInvalidServerResponse);
      case CURLE_READ_ERROR:
      case CURLE_ABORTED_BY_CALLBACK:
        ThrowStepError(profile_.writeStep, ERROR_INTERNET_INTERNAL_ERROR);
      case CURLE_WRITE_ERROR:
        ThrowStepError(profile_.readStep, ERROR_INTERNET_INTERNAL_ERROR);
      case CURLE_OPERATION_TIMEDOUT:
        ThrowStepError(exchange_.sawStatusLine ? profile_.readStep : profile_.sendStep, ERROR_INTERNET_TIMEOUT);
      default:
        ThrowStepError(exchange_.sawStatusLine ? profile_.readStep : profile_.sendStep, net::ToInternetError(code));
    }
  }

  ResponseHead Head() const {
    ResponseHead head;
    // "HTTP/1.1 200 OK": the second word is the status.
    const std::string& line = exchange_.statusLine;
    const size_t start = line.find(' ');
    size_t end = start == std::string::npos ? std::string::npos : line.find_first_of(" \r\n", start + 1);
    if (start == std::string::npos) ThrowStepError(profile_.statusStep, kInvalidServerResponse);
    if (end == std::string::npos) end = line.size();
    const std::string text = line.substr(start + 1, end - start - 1);
    if (text.size() > kMaxStatusText) ThrowStepError(profile_.statusStep, kInsufficientBuffer);
    head.statusText = FromUtf8(text);
    bool number = !text.empty();
    for (const char c : text) number = number && c >= '0' && c <= '9';
    head.status = number ? std::stoi(text) : -1;
    head.rawHeaders = FromUtf8(exchange_.rawHeaders);
    return head;
  }

  const RequestSpec& spec_;
  const RequestProfile& profile_;
  EasyHandle easy_;
  Exchange exchange_;
  std::u16string host_;
  long maxRedirects_ = 0;
  bool totalExpired_ = false;
};

}  // namespace

ResponseHead RunRequest(const RequestSpec& spec, ResponseSink& sink) { return Request(spec, sink).Run(); }

}  // namespace http
