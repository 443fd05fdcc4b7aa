// libcurl, bound by name on the first transfer rather than linked: most programs of the build
// never download, and loading libcurl with its TLS, Kerberos and LDAP libraries and their
// constructors cost every one of them at start.
#pragma once

#include <curl/curl.h>

namespace net {

// The libcurl calls of the net area.
struct Libcurl {
  decltype(&::curl_global_init) curl_global_init;
  decltype(&::curl_easy_init) curl_easy_init;
  decltype(&::curl_easy_setopt) curl_easy_setopt;
  decltype(&::curl_easy_perform) curl_easy_perform;
  decltype(&::curl_easy_getinfo) curl_easy_getinfo;
  decltype(&::curl_easy_cleanup) curl_easy_cleanup;
  decltype(&::curl_slist_append) curl_slist_append;
  decltype(&::curl_slist_free_all) curl_slist_free_all;
  decltype(&::curl_url) curl_url;
  decltype(&::curl_url_set) curl_url_set;
  decltype(&::curl_url_get) curl_url_get;
  decltype(&::curl_url_cleanup) curl_url_cleanup;
  decltype(&::curl_free) curl_free;
};

// The bound and initialised library; null when it or one of its calls is missing. Loaded once,
// by the first caller of any thread, and kept for the process.
const Libcurl* Curl();

}  // namespace net
