/*
 * Supplies the texts and switches by which two request libraries differ, and builds the header
 * lines of a request from them. The two profile functions return tables that BuildHeaderBlock and
 * other callers only read. The block is made in a fixed order: POST defaults, the caller's
 * headers, then parameters.
 */
#include "http/RequestProfile.h"

#include "http/UrlEncoding.h"

namespace http {

const char16_t* VerbName(Verb verb) {
  switch (verb) {
    case Verb::kGet:
      return u"GET";
    case Verb::kPost:
      return u"POST";
    case Verb::kHead:
      return u"HEAD";
  }
  // Reached only by a value outside the three enumerators, such as a number cast to Verb.
  return u"UNKNOWN OR UNSUPPORTED HTTP VERB";
}

const RequestProfile& WinHttpProfile() {
  // The values follow the field order of RequestProfile: seven step names, then authentication,
  // empty parameters and cookie line. Inserting a field in the struct shifts them here and in
  // WinInetProfile.
  static const RequestProfile profile{u"WinHttpCrackUrl()",
                                      u"WinHttpSendRequest()",
                                      u"WinHttpWriteData()",
                                      u"WinHttpReceiveResponse()",
                                      u"WinHttpQueryHeaders(WINHTTP_QUERY_STATUS_CODE)",
                                      u"WinHttpQueryHeaders(WINHTTP_QUERY_RAW_HEADERS_CRLF)",
                                      u"WinHttpReadData()",
                                      true,
                                      true,
                                      true};
  return profile;
}

const RequestProfile& WinInetProfile() {
  static const RequestProfile profile{u"InternetCrackUrl()",
                                      u"HttpSendRequestW()",
                                      u"InternetWriteFile()",
                                      u"HttpEndRequestW()",
                                      u"HttpQueryInfoW(WINHTTP_QUERY_STATUS_CODE)",
                                      u"HttpQueryInfoW(HTTP_QUERY_RAW_HEADERS_CRLF)",
                                      u"InternetReadFile()",
                                      false,
                                      false,
                                      false};
  return profile;
}

std::u16string BuildHeaderBlock(const RequestProfile& profile, Verb verb, const HttpMap& headers,
                                const HttpMap& parameters, const HttpOptionsBase& options) {
  std::u16string block;
  // HEAD leaves before the maps are read, so the caller's own headers are left out too.
  if (verb == Verb::kHead) return block;
  if (verb == Verb::kPost) {
    // A default is added only when the map lacks the name; otherwise the loop below would write a
    // second line for it.
    if (headers.find(u"Content-Type") == headers.end()) block += u"Content-Type: text/html\r\n";
    if (headers.find(u"Content-Encoding") == headers.end()) block += u"Content-Encoding: utf-8\r\n";
  }
  for (const auto& [name, value] : headers) block += name + u": " + value + u"\r\n";
  if (options.GetIncludeParametersInHttpHeaders()) {
    for (const auto& [name, value] : parameters) {
      // A parameter "a" without a value gives the line "a: " with the WinHttp profile and no line
      // with the WinInet one.
      if (value.empty() && !profile.headerLinesForEmptyParameters) continue;
      block += UrlEncode(name) + u": " + UrlEncode(value) + u"\r\n";
    }
  }
  while (!block.empty() && (block.back() == u'\r' || block.back() == u'\n')) block.pop_back();
  return block;
}

}  // namespace http
