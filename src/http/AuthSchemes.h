// The authentication schemes a server or proxy offers in its challenge lines, and the one a
// request answers with: Negotiate, else NTLM, else Passport, else Digest; never Basic.
#pragma once

#include <cstdint>
#include <string>

namespace http {

enum AuthScheme : uint32_t {
  kAuthNone = 0,
  kAuthBasic = 0x1,
  kAuthNtlm = 0x2,
  kAuthPassport = 0x4,
  kAuthDigest = 0x8,
  kAuthNegotiate = 0x10,
};

// The schemes named by the header lines `header` ("WWW-Authenticate" or "Proxy-Authenticate")
// of a raw header block.
uint32_t OfferedSchemes(const std::u16string& rawHeaders, const std::u16string& header);
AuthScheme ChooseAuthScheme(uint32_t offered);

}  // namespace http
