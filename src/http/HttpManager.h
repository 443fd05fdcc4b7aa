// The module's choice of request library, its factory and the one set of connection options
// every request reads, configured from the launch parameters. Options are never changed
// under a running request: each configuration publishes a new options object, and a request
// keeps the one it started with.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "http/HttpLibFactory.h"
#include "http/HttpOptions.h"

namespace http {

using LaunchParameters = std::map<std::u16string, std::u16string>;

class HttpManager {
 public:
  static HttpManager& GetInstance();
  // WinINet with its defaults until the first Initialize.
  HttpManager();

  // True with `error` empty; false with the reason.
  bool Initialize(const LaunchParameters& params, std::u16string& error);

  // What a new agent gets: the factory (null when the manager failed) and the options.
  std::shared_ptr<const IHttpLibFactory> Factory() const;
  std::shared_ptr<const HttpOptionsBase> Options() const;
  std::u16string LibraryName() const;
  // The options every new agent gets from now on: a changed copy of Options(), for the library
  // already chosen; false (nothing changed) for options of another library.
  bool ReplaceOptions(std::shared_ptr<const HttpOptionsBase> options);

 private:
  // The library of the parameters, and options that start from the current ones when it stays.
  void ApplyOptions(const LaunchParameters& params);

  mutable std::mutex mutex_;
  std::shared_ptr<const IHttpLibFactory> factory_;
  std::shared_ptr<const HttpOptionsBase> options_;
  std::u16string libraryName_;
};

// "name:" proxy [one character "bypasslist:" list], lower-cased; false without "name:".
bool ParseProxyServer(const std::u16string& value, std::u16string* name, std::u16string* bypassList);

}  // namespace http
