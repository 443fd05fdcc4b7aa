// Images named by URL: the URL taken apart (http and https only) and its body fetched with one
// GET, without the query or fragment, within the limits that keep the user interface usable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU::HttpClient {

struct UrlComponents {
  std::u16string scheme;  // "http" or "https", in lower case
  std::u16string host;
  uint16_t port = 0;      // the scheme's port when the URL names none
  std::u16string path;    // "/" when the URL has none
  std::u16string extra;   // the "?" query and "#" fragment, not sent
};

// Host names and paths longer than this are refused.
constexpr size_t kMaxUrlPart = 16383;
// A body larger than maxBytes, a connection not made within connectSeconds, a transfer not done
// within transferSeconds or more redirects than maxRedirects fail the download: the user
// interface waits for it.
struct DownloadLimits {
  int64_t maxBytes = int64_t{32} << 20;
  long connectSeconds = 10;
  long transferSeconds = 30;
  long maxRedirects = 5;
};

// SystemException "Failed to crack url '%s'" for a URL that is no absolute http or https URL
// (user names, passwords and characters outside printable ASCII are refused too);
// ArgumentNullException for none.
void ParseUrl(const char16_t* url, UrlComponents& components);
bool TryParseUrl(const char16_t* url, UrlComponents& components);

// While one of these lives on a thread, an address (scheme, host and port) whose transfer failed
// there is not asked again: its later downloads fail at once. The pictures of one extension or
// theme come as one batch, and a server that stalls holds the batch up once, not once per
// picture. Batches nest; the outermost one forgets the addresses when it ends.
class FailedAddressBatch {
 public:
  FailedAddressBatch();
  ~FailedAddressBatch();
  FailedAddressBatch(const FailedAddressBatch&) = delete;
  FailedAddressBatch& operator=(const FailedAddressBatch&) = delete;

 private:
  bool outermost_;
};

// Raised for a download of an address that already failed in the current batch: the failure
// was told with the first download.
class AddressFailedBefore : public System::SystemException {
 public:
  using System::SystemException::SystemException;
};

// False when the URL does not parse. Otherwise the body of a successful answer (status 2xx)
// and true; a failed transfer or another status raises SystemException, and so, at once, does an
// address whose transfer failed earlier in the current batch (as AddressFailedBefore).
bool ReadImageFromUrl(const char16_t* url, std::vector<uint8_t>* body, const DownloadLimits& limits = {});

}  // namespace OXU::HttpClient
