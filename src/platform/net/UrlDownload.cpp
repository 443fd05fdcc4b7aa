// URL download to a file: the body goes to a file beside the one named, which takes its place
// only once the whole answer is in; a failed download leaves the named file as it was.
#include <sys/stat.h>

#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/Net.h"

namespace {

bool WriteAll(void* context, const char* data, size_t size) {
  return static_cast<kernel::AtomicFileWriter*>(context)->Write(data, size);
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
  // A link in the target's place is neither followed nor replaced.
  struct stat existing {};
  if (::lstat(kernel::NativePath(fileName).c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) return E_FAIL;
  kernel::AtomicFileWriter file(fileName, 0600);
  if (!file.IsOpen()) return E_FAIL;
  net::CurlTransfer transfer(kernel::ToUtf8(url), &WriteAll, &file);
  transfer.SetOption(CURLOPT_FAILONERROR, 1L);
  const CURLcode code = transfer.Perform();
  HRESULT result = ToDownloadResult(code, transfer.ResponseCode());
  if (result == S_OK && !file.Commit()) result = INET_E_DOWNLOAD_FAILURE;
  return result;
}

BOOL DeleteUrlCacheEntryW(LPCWSTR /*url*/) { return TRUE; }
