#include "http/AuthSchemes.h"

#include "http/HeaderLines.h"
#include "platform/crt16/wide_string.h"

namespace http {
namespace {

uint32_t SchemeOf(const std::u16string& challenge) {
  static const struct {
    const char16_t* name;
    AuthScheme scheme;
  } kSchemes[] = {{u"Basic", kAuthBasic},   {u"NTLM", kAuthNtlm},          {u"Passport1.4", kAuthPassport},
                  {u"Digest", kAuthDigest}, {u"Negotiate", kAuthNegotiate}};
  // The scheme is the challenge's first word.
  const std::u16string word = challenge.substr(0, challenge.find_first_of(u" \t,"));
  for (const auto& known : kSchemes) {
    if (_wcsicmp(word.c_str(), known.name) == 0) return known.scheme;
  }
  return kAuthNone;
}

}  // namespace

uint32_t OfferedSchemes(const std::u16string& rawHeaders, const std::u16string& header) {
  uint32_t offered = 0;
  for (const std::u16string& challenge : HeaderValues(rawHeaders, header)) offered |= SchemeOf(challenge);
  return offered;
}

AuthScheme ChooseAuthScheme(uint32_t offered) {
  for (const AuthScheme scheme : {kAuthNegotiate, kAuthNtlm, kAuthPassport, kAuthDigest}) {
    if ((offered & scheme) != 0) return scheme;
  }
  return kAuthNone;
}

}  // namespace http
