#include "http/HttpAgent.h"

#include "http/HttpManager.h"

namespace http {

HttpAgent::HttpAgent(IHTTPRequestOwnerWantsErrorMsgs* owner)
    : HttpAgent(HttpManager::GetInstance().Factory().get(), HttpManager::GetInstance().Options(), owner) {}

HttpAgent::HttpAgent(const IHttpLibFactory* factory, std::shared_ptr<const HttpOptionsBase> options,
                     IHTTPRequestOwnerWantsErrorMsgs* owner)
    : impl_(factory != nullptr ? factory->CreateHttpAgentImpl(std::move(options), owner)
                               : std::make_unique<RefusingHttpAgentImpl>(std::move(options), std::u16string(),
                                                                         HttpMap{}, HttpMap{}, owner)) {}

HttpAgent::~HttpAgent() = default;

}  // namespace http
