// The WinINet calls: sessions, URL requests whose answers are not read, and URL
// canonicalisation.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/Net.h"

namespace {

struct Session {
  std::string agent;
  bool direct = false;
};

// Handles are keys of this table, so a stale or foreign handle is refused instead of used.
struct InternetHandle {
  std::unique_ptr<Session> session;  // null for a request
};

std::mutex g_handlesMutex;
std::unordered_map<HINTERNET, std::unique_ptr<InternetHandle>>& Handles() {
  static std::unordered_map<HINTERNET, std::unique_ptr<InternetHandle>> handles;
  return handles;
}

HINTERNET AddHandle(std::unique_ptr<InternetHandle> handle) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  HINTERNET key = handle.get();
  Handles().emplace(key, std::move(handle));
  return key;
}

// A copy of the session behind a handle; false for anything else.
bool FindSession(HINTERNET key, Session& out) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  const auto found = Handles().find(key);
  if (found == Handles().end() || !found->second->session) return false;
  out = *found->second->session;
  return true;
}

bool DiscardBody(void*, const char*, size_t) { return false; }

// The extra request lines of `headers`, split at CR LF.
curl_slist* HeaderList(const net::Libcurl& curl, LPCWSTR headers, DWORD length) {
  if (headers == nullptr || length == 0) return nullptr;
  const std::u16string text = length == static_cast<DWORD>(-1) ? std::u16string(headers)
                                                                : std::u16string(headers, length);
  curl_slist* list = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    if (end > start) list = curl.curl_slist_append(list, kernel::ToUtf8(text.substr(start, end - start)).c_str());
    start = end + 2;
  }
  return list;
}

}  // namespace

HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR /*proxy*/, LPCWSTR /*proxyBypass*/,
                        DWORD /*flags*/) {
  auto handle = std::make_unique<InternetHandle>();
  handle->session = std::make_unique<Session>();
  handle->session->agent = agent != nullptr ? kernel::ToUtf8(agent) : std::string();
  handle->session->direct = accessType == INTERNET_OPEN_TYPE_DIRECT;
  return AddHandle(std::move(handle));
}

HINTERNET InternetOpenUrlW(HINTERNET sessionHandle, LPCWSTR url, LPCWSTR headers, DWORD headersLength,
                           DWORD /*flags*/, DWORD_PTR /*context*/) {
  Session session;
  if (!FindSession(sessionHandle, session)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (url == nullptr || url[0] == u'\0') {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  const net::Libcurl* curl = net::Curl();
  if (curl == nullptr) {
    SetLastError(net::ToInternetError(CURLE_FAILED_INIT));
    return nullptr;
  }
  net::CurlTransfer transfer(kernel::ToUtf8(url), &DiscardBody, nullptr);
  if (!session.agent.empty()) transfer.SetOption(CURLOPT_USERAGENT, session.agent.c_str());
  if (session.direct) transfer.SetOption(CURLOPT_NOPROXY, "*");
  curl_slist* extra = HeaderList(*curl, headers, headersLength);
  transfer.SetOption(CURLOPT_HTTPHEADER, extra);
  const CURLcode code = transfer.Perform();
  const long status = transfer.ResponseCode();
  curl->curl_slist_free_all(extra);
  // The body is refused at its first byte: an answer arrived when it has a status.
  if (status == 0 || (code != CURLE_OK && code != CURLE_WRITE_ERROR)) {
    SetLastError(code == CURLE_OK ? ERROR_INTERNET_INTERNAL_ERROR : net::ToInternetError(code));
    return nullptr;
  }
  return AddHandle(std::make_unique<InternetHandle>());
}

BOOL InternetCloseHandle(HINTERNET handle) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  if (Handles().erase(handle) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL InternetCanonicalizeUrlW(LPCWSTR url, LPWSTR buffer, DWORD* length, DWORD /*flags*/) {
  if (length == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const net::Libcurl* curl = net::Curl();
  if (curl == nullptr) {
    *length = 0;
    SetLastError(net::ToInternetError(CURLE_FAILED_INIT));
    return FALSE;
  }
  std::u16string canonical;
  if (url != nullptr && url[0] != u'\0') {
    CURLU* parsed = curl->curl_url();
    char* text = nullptr;
    if (parsed != nullptr &&
        curl->curl_url_set(parsed, CURLUPART_URL, kernel::ToUtf8(url).c_str(),
                           CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE) == CURLUE_OK &&
        curl->curl_url_get(parsed, CURLUPART_URL, &text, 0) == CURLUE_OK) {
      canonical = kernel::FromUtf8(text);
    }
    curl->curl_free(text);
    curl->curl_url_cleanup(parsed);
  }
  if (canonical.empty()) {
    *length = 0;
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
  }
  const DWORD copied = kernel::CopyToBuffer(canonical, buffer, *length);
  if (copied > canonical.size() || buffer == nullptr) {
    *length = static_cast<DWORD>(canonical.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  *length = copied;
  return TRUE;
}
