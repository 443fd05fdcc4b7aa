#include "platform/net/Libcurl.h"

#include "platform/kernel/modules.h"

namespace net {
namespace {

// The soname of the libcurl the headers describe: its ABI has kept this number since 7.16.
constexpr char16_t kLibraryName[] = u"libcurl.so.4";

}  // namespace

const Libcurl* Curl() {
  static const Libcurl* const bound = []() -> const Libcurl* {
    HMODULE library = LoadLibraryW(kLibraryName);
    if (library == nullptr) return nullptr;
    static Libcurl calls;
#define OXU_BIND(call) BindProcAddress(library, #call, calls.call)
    const bool all = OXU_BIND(curl_global_init) && OXU_BIND(curl_easy_init) && OXU_BIND(curl_easy_setopt) &&
                     OXU_BIND(curl_easy_perform) && OXU_BIND(curl_easy_getinfo) &&
                     OXU_BIND(curl_easy_cleanup) && OXU_BIND(curl_slist_append) &&
                     OXU_BIND(curl_slist_free_all) && OXU_BIND(curl_url) && OXU_BIND(curl_url_set) &&
                     OXU_BIND(curl_url_get) && OXU_BIND(curl_url_cleanup) && OXU_BIND(curl_free);
#undef OXU_BIND
    // libcurl's global set-up is not thread-safe; here it runs once, under the static's guard.
    if (!all || calls.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &calls;
  }();
  return bound;
}

}  // namespace net
