// One request's agent: its implementation comes from the module's library manager (or from a
// given factory and options). Callers call the request operations on Impl().
#pragma once

#include <memory>

#include "http/HttpAgentImpl.h"
#include "http/HttpLibFactory.h"

namespace http {

class HttpAgent {
 public:
  explicit HttpAgent(IHTTPRequestOwnerWantsErrorMsgs* owner);
  // A null factory gives an agent that refuses every request.
  HttpAgent(const IHttpLibFactory* factory, std::shared_ptr<const HttpOptionsBase> options,
            IHTTPRequestOwnerWantsErrorMsgs* owner);
  virtual ~HttpAgent();
  HttpAgent(const HttpAgent&) = delete;
  HttpAgent& operator=(const HttpAgent&) = delete;

  HttpAgentImpl* Impl() const { return impl_.get(); }
  HttpAgentImpl* operator->() const { return impl_.get(); }

 private:
  std::unique_ptr<HttpAgentImpl> impl_;
};

}  // namespace http
