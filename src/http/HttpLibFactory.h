// Makers of request implementations for one request library; they hold no state.
#pragma once

#include <memory>

#include "http/HttpAgentImpl.h"

namespace http {

// Lets callers make agents without knowing the request library. The form with both maps is the one
// a library implements, and the shorter forms end in it. The caller owns the object it gets, while
// the options stay shared and read-only.
class IHttpLibFactory {
 public:
  using Options = std::shared_ptr<const HttpOptionsBase>;
  virtual ~IHttpLibFactory() = default;
  virtual std::unique_ptr<HttpAgentImpl> CreateHttpAgentImpl(Options options, const std::u16string& url,
                                                             const HttpMap& parameters, const HttpMap& headers,
                                                             IHTTPRequestOwnerWantsErrorMsgs* owner) const = 0;
  std::unique_ptr<HttpAgentImpl> CreateHttpAgentImpl(Options options, const std::u16string& url, const HttpMap& headers,
                                                     IHTTPRequestOwnerWantsErrorMsgs* owner) const;
  // Has a name of its own because parameters and headers are both HttpMap: an overload with the
  // same argument types as the header form could not be declared beside it.
  std::unique_ptr<HttpAgentImpl> CreateHttpAgentImplWithParameters(Options options, const std::u16string& url,
                                                                   const HttpMap& parameters,
                                                                   IHTTPRequestOwnerWantsErrorMsgs* owner) const;
  std::unique_ptr<HttpAgentImpl> CreateHttpAgentImpl(Options options, const std::u16string& url,
                                                     IHTTPRequestOwnerWantsErrorMsgs* owner) const;
  std::unique_ptr<HttpAgentImpl> CreateHttpAgentImpl(Options options, IHTTPRequestOwnerWantsErrorMsgs* owner) const;
};

// Binds one implementation class to the interface. The override hides the base's other forms of
// the same name, so the using line brings them back for callers that hold this type. Impl must
// derive from HttpAgentImpl and have a constructor that takes the five arguments in this order.
template <typename Impl>
class HttpLibFactoryFor final : public IHttpLibFactory {
 public:
  using IHttpLibFactory::CreateHttpAgentImpl;
  std::unique_ptr<HttpAgentImpl> CreateHttpAgentImpl(Options options, const std::u16string& url,
                                                     const HttpMap& parameters, const HttpMap& headers,
                                                     IHTTPRequestOwnerWantsErrorMsgs* owner) const override {
    return std::make_unique<Impl>(std::move(options), url, parameters, headers, owner);
  }
};

using HttpLibFactoryWH = HttpLibFactoryFor<HttpAgentImplWH>;
using HttpLibFactoryWI = HttpLibFactoryFor<HttpAgentImplWI>;

}  // namespace http
