/*
 * Fills out the short ways of making a request implementation and forwards them to the virtual
 * form that takes both parameters and headers, which the concrete factory supplies. Both maps have
 * one type, so swapping the two arguments would compile without complaint.
 */
#include "http/HttpLibFactory.h"

namespace http {

std::unique_ptr<HttpAgentImpl> IHttpLibFactory::CreateHttpAgentImpl(Options options, const std::u16string& url,
                                                                     const HttpMap& headers,
                                                                     IHTTPRequestOwnerWantsErrorMsgs* owner) const {
  // The single map goes in as the headers, the fourth argument; the parameters stay empty.
  return CreateHttpAgentImpl(std::move(options), url, HttpMap{}, headers, owner);
}

std::unique_ptr<HttpAgentImpl> IHttpLibFactory::CreateHttpAgentImplWithParameters(
    Options options, const std::u16string& url, const HttpMap& parameters, IHTTPRequestOwnerWantsErrorMsgs* owner) const {
  return CreateHttpAgentImpl(std::move(options), url, parameters, HttpMap{}, owner);
}

std::unique_ptr<HttpAgentImpl> IHttpLibFactory::CreateHttpAgentImpl(Options options, const std::u16string& url,
                                                                     IHTTPRequestOwnerWantsErrorMsgs* owner) const {
  return CreateHttpAgentImpl(std::move(options), url, HttpMap{}, HttpMap{}, owner);
}

std::unique_ptr<HttpAgentImpl> IHttpLibFactory::CreateHttpAgentImpl(Options options,
                                                                     IHTTPRequestOwnerWantsErrorMsgs* owner) const {
  // No address was given, so an empty one is passed on.
  return CreateHttpAgentImpl(std::move(options), std::u16string(), HttpMap{}, HttpMap{}, owner);
}

}  // namespace http
