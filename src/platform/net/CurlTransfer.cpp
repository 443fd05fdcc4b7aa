#include "platform/net/CurlTransfer.h"

#include <mutex>

#include "platform/win/PaintingWait.h"

namespace net {
namespace {

std::mutex g_limitsMutex;
TransferLimits g_limits;

}  // namespace

TransferLimits GetTransferLimits() {
  std::lock_guard<std::mutex> lock(g_limitsMutex);
  return g_limits;
}

void SetTransferLimits(const TransferLimits& limits) {
  std::lock_guard<std::mutex> lock(g_limitsMutex);
  g_limits = limits;
}

CurlTransfer::CurlTransfer(const std::string& url, BodySink sink, void* context)
    : curl_(Curl()), sink_(sink), context_(context) {
  const TransferLimits limits = GetTransferLimits();
  maxBytes_ = limits.maxBytes;
  if (curl_ != nullptr) handle_ = curl_->curl_easy_init();
  if (handle_ == nullptr) {
    curl_ = nullptr;
    return;
  }
  SetOption(CURLOPT_URL, url.c_str());
  SetOption(CURLOPT_PROTOCOLS_STR, "http,https");
  SetOption(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  SetOption(CURLOPT_FOLLOWLOCATION, 1L);
  SetOption(CURLOPT_MAXREDIRS, limits.maxRedirects);
  SetOption(CURLOPT_SSL_VERIFYPEER, 1L);
  SetOption(CURLOPT_SSL_VERIFYHOST, 2L);
  SetOption(CURLOPT_NOSIGNAL, 1L);
  SetOption(CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  SetOption(CURLOPT_TIMEOUT, limits.totalSeconds);
  SetOption(CURLOPT_LOW_SPEED_LIMIT, limits.minBytesPerSecond);
  SetOption(CURLOPT_LOW_SPEED_TIME, limits.slowSeconds);
  SetOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  SetOption(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  SetOption(CURLOPT_WRITEDATA, this);
}

CurlTransfer::~CurlTransfer() {
  if (curl_ != nullptr) curl_->curl_easy_cleanup(handle_);
}

CURLcode CurlTransfer::Perform() {
  if (curl_ == nullptr) return CURLE_FAILED_INIT;
  CURLcode code = CURLE_FAILED_INIT;
  oxu::win::RunWhilePainting([&] { code = curl_->curl_easy_perform(handle_); });
  return code;
}

long CurlTransfer::ResponseCode() {
  long code = 0;
  if (curl_ != nullptr) curl_->curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  // An answer without a length is bounded here: the length check of libcurl sees only the
  // announced size.
  transfer->received_ += static_cast<int64_t>(bytes);
  if (transfer->received_ > transfer->maxBytes_) {
    transfer->tooLarge_ = true;
    return 0;
  }
  return transfer->sink_(transfer->context_, data, bytes) ? bytes : 0;
}

DWORD ToInternetError(CURLcode code) {
  switch (code) {
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return ERROR_INTERNET_SEC_CERT_ERRORS;
    default:
      return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

}  // namespace net
