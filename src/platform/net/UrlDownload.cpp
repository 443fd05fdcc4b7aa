// URL download to a file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/utf16_path.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/Net.h"

namespace {

bool WriteAll(void* context, const char* data, size_t size) {
  const int fd = *static_cast<int*>(context);
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

HRESULT ToDownloadResult(CURLcode code, long status) {
  switch (code) {
    case CURLE_OK:
      return S_OK;
    case CURLE_URL_MALFORMAT:
      return INET_E_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return INET_E_CONNECTION_TIMEOUT;
    case CURLE_HTTP_RETURNED_ERROR:
      return status == 404 || status == 410 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
    default:
      return INET_E_DOWNLOAD_FAILURE;
  }
}

}  // namespace

HRESULT URLDownloadToFileW(IUnknown* /*caller*/, LPCWSTR url, LPCWSTR fileName, DWORD /*reserved*/,
                           void* /*callback*/) {
  if (url == nullptr || url[0] == u'\0' || fileName == nullptr || fileName[0] == u'\0') return E_INVALIDARG;
  const std::string target = kernel::NativePath(fileName);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return E_FAIL;
  net::CurlTransfer transfer(kernel::ToUtf8(url), &WriteAll, &fd);
  transfer.SetOption(CURLOPT_FAILONERROR, 1L);
  const CURLcode code = transfer.Perform();
  HRESULT result = ToDownloadResult(code, transfer.ResponseCode());
  if (::close(fd) != 0 && result == S_OK) result = INET_E_DOWNLOAD_FAILURE;
  return result;
}

BOOL DeleteUrlCacheEntryW(LPCWSTR /*url*/) { return TRUE; }
