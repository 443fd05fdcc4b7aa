/*
 * Keeps the connection settings of a request: numbered options in a map, the rest in plain fields.
 * The base holds what both libraries share, and the two derived constructors put the default
 * time-outs into the map, each with its own number for the connect time-out. Time-outs given as
 * text pass through SetTimeout, which stores a value only when ReadCount finds a number, so the
 * defaults survive unusable text.
 */
#include "http/HttpOptions.h"

#include <limits>

#include "http/Logger.h"
#include "platform/net/Net.h"
#include "platform/crt16/wide_ctype.h"

namespace http {
// The defaults of the file manager's downloads, so that both ways to the server give up alike.
HttpOptionsBase::HttpOptionsBase()
    : totalTimeout_(static_cast<uint32_t>(net::TransferLimits().totalSeconds * 1000)),
      lowSpeedWindow_(static_cast<uint32_t>(net::TransferLimits().slowSeconds)) {}

void HttpOptionsBase::SetProxy(const std::u16string&, const std::u16string&) {}

// A caller passes null for each part it does not need.
void HttpOptionsBase::GetProxy(uint32_t* accessType, std::u16string* name, std::u16string* bypassList) const {
  if (accessType != nullptr) *accessType = proxyAccessType_;
  if (name != nullptr) *name = proxyName_;
  if (bypassList != nullptr) *bypassList = proxyBypassList_;
}

void HttpOptionsBase::SetReceiveTimeout(const std::u16string& minutes) { SetTimeout(kReceiveTimeout, minutes); }

void HttpOptionsBase::SetSendTimeout(const std::u16string& minutes) { SetTimeout(kSendTimeout, minutes); }

void HttpOptionsBase::SetIncludeParametersInHttpHeaders(bool include) {
  Logger& logger = Logger::GetInstance();
  // Asked first so that the text is built only when it will be logged.
  if (logger.Wants(kTrace)) {
    logger.Log(kTrace, std::u16string(u"HttpOptions::SetIncludeParametersInHttpHeaders called. Setting to '") +
                           (include ? u"true" : u"false") + u"'.");
  }
  includeParametersInHttpHeaders_ = include;
}

void HttpOptionsBase::SetUploadProxyCredentials(const std::u16string& user, const std::u16string& password) {
  uploadProxyUser_ = user;
  uploadProxyPassword_ = password;
}

void HttpOptionsBase::SetTimeout(uint32_t option, const std::u16string& minutes) {
  uint32_t value = 0;
  if (ReadCount(minutes, kMinute, &value)) options_[option] = value;
}

bool HttpOptionsBase::ReadCount(const std::u16string& text, uint32_t unit, uint32_t* value) {
  // Leading blanks, then the digits up to the first other character.
  size_t at = 0;
  while (at < text.size() && iswspace(text[at])) ++at;
  // A sign is not a digit, so "-5" and "+5" are refused, as are empty text and blanks alone.
  if (at == text.size() || text[at] < u'0' || text[at] > u'9') return false;
  // Counts beyond what 32 bits hold wait as long as they can.
  constexpr uint64_t kLongest = std::numeric_limits<uint32_t>::max();
  uint64_t count = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    // Capping at each digit keeps count within 32 bits, so neither the step times ten nor the
    // product with the unit can overflow 64. With kMinute, " 5 min" gives 300000, while 71583
    // would give 4294980000 and is held to 4294967295.
    count = std::min<uint64_t>(count * 10 + (text[at] - u'0'), kLongest);
  }
  *value = static_cast<uint32_t>(std::min<uint64_t>(count * unit, kLongest));
  return true;
}

uint32_t HttpOptionsBase::Option(uint32_t option) const {
  const auto found = options_.find(option);
  return found == options_.end() ? 0 : found->second;
}

HttpOptionsWH::HttpOptionsWH() {
  options_ = {{kConnectTimeout, kMinute}, {kSendTimeout, 5 * kMinute}, {kReceiveTimeout, 5 * kMinute},
              {kAutologonPolicy, 1}};
}

void HttpOptionsWH::SetProxy(const std::u16string& name, const std::u16string& bypassList) {
  // An empty name goes back to default access and drops the bypass list with it, even if one was
  // passed.
  if (name.empty()) {
    proxyAccessType_ = kAccessDefault;
    proxyName_.clear();
    proxyBypassList_.clear();
    return;
  }
  proxyAccessType_ = kAccessNamedProxy;
  proxyName_ = name;
  proxyBypassList_ = bypassList;
}

bool HttpOptionsWH::GetEnableRedirects() const {
  const auto found = options_.find(kRedirectPolicy);
  // A missing entry means redirects are on, which is why enabling them erases the entry instead of
  // storing a value.
  return found == options_.end() || found->second != 0;
}

void HttpOptionsWH::SetEnableRedirects(bool enable) {
  if (enable) {
    options_.erase(kRedirectPolicy);
  } else {
    options_[kRedirectPolicy] = 0;
  }
}

HttpOptionsWI::HttpOptionsWI() {
  options_ = {{kConnectTimeout, kMinute}, {kSendTimeout, 5 * kMinute}, {kReceiveTimeout, 5 * kMinute}};
}

}  // namespace http
