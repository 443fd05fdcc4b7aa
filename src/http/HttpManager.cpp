/*
 * Turns launch parameters into a factory and a set of options and hands both out for new agents.
 * ApplyOptions builds the new state in local variables and publishes factory, options and library
 * name together under the mutex at its end. Readers copy the shared pointers under the same mutex,
 * so what they hold stays alive after newer options are published. Settings are applied to a fresh
 * or cloned object before it is published.
 */
#include "http/HttpManager.h"

#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "http/WideText.h"

namespace http {
namespace {

// The map compares names exactly, so they must arrive in lower case, as the calls here write them.
// A missing name and an empty value look the same to the callers.
std::u16string Value(const LaunchParameters& params, const char16_t* name) {
  const auto found = params.find(name);
  return found == params.end() ? std::u16string() : found->second;
}

void LogSetting(const std::u16string& text) { Logger::GetInstance().Log(kInformation, text); }

}  // namespace

HttpManager& HttpManager::GetInstance() {
  static HttpManager manager;
  return manager;
}

HttpManager::HttpManager() { ApplyOptions(LaunchParameters{}); }

std::shared_ptr<const IHttpLibFactory> HttpManager::Factory() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return factory_;
}

std::shared_ptr<const HttpOptionsBase> HttpManager::Options() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return options_;
}

bool HttpManager::ReplaceOptions(std::shared_ptr<const HttpOptionsBase> options) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Options of another library would not fit the factory in use. The test and the assignment share
  // one lock, so the library cannot switch between them.
  if (options == nullptr || options_ == nullptr || options->Library() != options_->Library()) return false;
  options_ = std::move(options);
  return true;
}

std::u16string HttpManager::LibraryName() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return libraryName_;
}

bool HttpManager::Initialize(const LaunchParameters& params, std::u16string& error) {
  error.clear();
  try {
    ApplyOptions(params);
  } catch (...) {
    // ApplyOptions publishes nothing before its end, so after a failure the earlier factory and
    // options stay in force.
    error = LoadHttpString(kFactoryFailed);
    LogSetting(error);
    return false;
  }
  return true;
}

void HttpManager::ApplyOptions(const LaunchParameters& params) {
  // Anything but winhttp chooses WinINet, and so does a missing parameter: a later call that
  // leaves it out moves from WinHTTP back to WinINet's defaults.
  const bool winHttp = ToLower(Value(params, u"integrationhttplibrary")) == u"winhttp";
  const std::u16string name = winHttp ? u"winhttp" : u"wininet";
  std::shared_ptr<const IHttpLibFactory> factory;
  std::unique_ptr<HttpOptionsBase> options;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    factory = factory_;
    // The same library keeps every setting so far; another one starts from its defaults.
    if (name == libraryName_ && options_ != nullptr) options = options_->Clone();
  }
  // Reached at the first configuration and at a change of library; otherwise the clone goes with
  // the factory read above.
  if (options == nullptr) {
    if (winHttp) {
      factory = std::make_shared<HttpLibFactoryWH>();
      options = std::make_unique<HttpOptionsWH>();
    } else {
      factory = std::make_shared<HttpLibFactoryWI>();
      options = std::make_unique<HttpOptionsWI>();
    }
  }
  if (const std::u16string cookies = Value(params, u"integrationhttpsessioncookies"); !cookies.empty()) {
    LogSetting(u"Setting Integration HTTP Session Cookies");
    options->SetSessionCookies(cookies);
  }
  if (const std::u16string proxy = Value(params, u"integrationhttpproxyserver"); !proxy.empty()) {
    std::u16string proxyName;
    std::u16string bypassList;
    if (ParseProxyServer(proxy, &proxyName, &bypassList)) options->SetProxy(proxyName, bypassList);
  }
  // A value acts only when it contains false, in any case; any other leaves a cloned setting as it
  // was.
  if (ToLower(Value(params, u"integrationhttpenableredirects")).find(u"false") != std::u16string::npos) {
    options->SetEnableRedirects(false);
  }
  if (const std::u16string referer = Value(params, u"integrationhttprefererurl"); !referer.empty()) {
    LogSetting(u"Setting Integration HTTP Referer Url");
    options->SetRefererUrl(referer);
  }
  if (const std::u16string minutes = Value(params, u"integrationhttptimeoutconnect"); !minutes.empty()) {
    LogSetting(u"Setting Integration HTTP Timeout Connect");
    options->SetConnectTimeout(minutes);
  }
  if (const std::u16string minutes = Value(params, u"integrationhttptimeoutreceive"); !minutes.empty()) {
    LogSetting(u"Setting Integration HTTP Timeout Receive");
    options->SetReceiveTimeout(minutes);
  }
  if (const std::u16string minutes = Value(params, u"integrationhttptimeoutsend"); !minutes.empty()) {
    LogSetting(u"Setting Integration HTTP Timeout Send");
    options->SetSendTimeout(minutes);
  }
  uint32_t count = 0;
  // Empty text needs no check of its own, as ReadCount refuses it. A value of 2 gives 120000
  // milliseconds, and 0 is accepted and switches the limit off.
  if (HttpOptionsBase::ReadCount(Value(params, u"integrationhttptimeouttotal"), HttpOptionsBase::kMinute, &count)) {
    LogSetting(u"Setting Integration HTTP Timeout Total");
    options->SetTotalTimeout(count);
  }
  if (HttpOptionsBase::ReadCount(Value(params, u"integrationhttplowspeedwindow"), 1, &count)) {
    LogSetting(u"Setting Integration HTTP Low Speed Window");
    options->SetLowSpeedWindow(count);
  }
  std::lock_guard<std::mutex> guard(mutex_);
  factory_ = std::move(factory);
  options_ = std::move(options);
  libraryName_ = name;
}

bool ParseProxyServer(const std::u16string& value, std::u16string* name, std::u16string* bypassList) {
  const std::u16string lower = ToLower(value);
  const size_t named = lower.find(u"name:");
  if (named == std::u16string::npos) return false;
  const size_t start = named + 5;
  // With "name:proxy1:8080;bypasslist:*.local", start is 5 and bypass is 17. The name takes 11
  // characters, "proxy1:8080", which leaves out the separator, and the list begins at 28.
  const size_t bypass = lower.find(u"bypasslist:", start);
  if (bypass == std::u16string::npos) {
    *name = lower.substr(start);
    bypassList->clear();
  } else if (bypass <= start + 1) {
    // Nothing but the separator between the two.
    name->clear();
    // A list without a proxy name is dropped as well.
    bypassList->clear();
  } else {
    *name = lower.substr(start, bypass - start - 1);
    *bypassList = lower.substr(bypass + 11);
  }
  return true;
}

}  // namespace http
