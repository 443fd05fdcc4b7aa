// Internet access as the system asks for it: URL download to a file (urlmon) and the handful of
// WinINet calls the control makes. Built on libcurl. Only http and https are fetched, redirects
// included; TLS peers and host names are verified; every transfer has size and time limits.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct IUnknown;

using HINTERNET = void*;

constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000u;

// The WinINet error codes reported through GetLastError.
constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_SEC_CERT_ERRORS = 12055;

// The URL moniker's download results.
constexpr HRESULT INET_E_INVALID_URL = static_cast<HRESULT>(0x800C0002u);
constexpr HRESULT INET_E_CANNOT_CONNECT = static_cast<HRESULT>(0x800C0004u);
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0005u);
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008u);
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = static_cast<HRESULT>(0x800C000Bu);
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = static_cast<HRESULT>(0x800C000Du);

// Downloads `url` into `fileName`, which is replaced when it exists (a link there is not
// followed). The caller, the flags and the status callback are accepted and not used. S_OK when
// the whole answer of a successful request is in the file; INET_E_CONNECTION_TIMEOUT when a
// time or speed limit ended it; another INET_E_ code otherwise (the file may then hold part of
// the answer). Like every transfer of this area it blocks the caller, who paints meanwhile.
HRESULT URLDownloadToFileW(IUnknown* caller, LPCWSTR url, LPCWSTR fileName, DWORD reserved, void* callback);
// Nothing is cached, so there is nothing to remove: always TRUE.
BOOL DeleteUrlCacheEntryW(LPCWSTR url);

// A session: the agent names every request made through it. PRECONFIG uses the proxy settings
// of the environment, DIRECT none; the proxy names and flags are not used.
HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD flags);
// Sends a GET request and waits for the answer's headers (painting meanwhile); the body is not
// read. A handle for any HTTP answer, whatever its status; null with the last error set when no
// answer came. `headers` are extra request lines separated by CR LF (`headersLength` (DWORD)-1
// for a zero-terminated text). Flags and context are not used: nothing is cached.
HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR context);
BOOL InternetCloseHandle(HINTERNET handle);
// The canonical form of an absolute URL of any scheme: the scheme in lower case, "." and ".."
// segments resolved, spaces and unsafe characters escaped (a space in the query as "+"). `length` holds the buffer's size in characters;
// on success the characters written (without the zero); when the buffer is too small FALSE with
// ERROR_INSUFFICIENT_BUFFER and the size needed including the zero; for a URL that cannot be
// parsed FALSE with ERROR_INTERNET_INVALID_URL and 0. Flags are not used.
BOOL InternetCanonicalizeUrlW(LPCWSTR url, LPWSTR buffer, DWORD* length, DWORD flags);

namespace net {

// The bounds of every transfer. A download beyond `maxBytes`, a connection not made within
// `connectSeconds`, a transfer slower than `minBytesPerSecond` for `slowSeconds` on end, or
// longer than `totalSeconds` in all, fails. The defaults end a stalled or dripping server
// within half a minute and any transfer within five.
struct TransferLimits {
  int64_t maxBytes = int64_t{1} << 30;
  long connectSeconds = 30;
  long minBytesPerSecond = 10 * 1024;
  long slowSeconds = 30;
  long totalSeconds = 5 * 60;
  long maxRedirects = 10;
};
TransferLimits GetTransferLimits();
void SetTransferLimits(const TransferLimits& limits);

}  // namespace net
