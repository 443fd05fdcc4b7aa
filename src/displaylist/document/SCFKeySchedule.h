// How the container's keys follow from its passwords: each password is stretched with the
// record's salt and iterations; a verifier per password tells a wrong one from damage; the
// key that wraps the content key is derived from the open and network passwords together, the
// one that wraps the unredacted view's key from the redaction password.
#pragma once

#include <string_view>

#include "displaylist/document/SCFCrypto.h"
#include "displaylist/document/SCFLayout.h"

namespace OXU::scf {

inline constexpr std::string_view kOpenVerifierLabel = "verify-open";
inline constexpr std::string_view kNetworkVerifierLabel = "verify-net";
inline constexpr std::string_view kRedactionVerifierLabel = "verify-red";

// HMAC-SHA256 of the label under the stretched password.
SecretBytes Verifier(const SecretBytes& stretched, std::string_view label);
// HKDF-SHA256 of stretched open ‖ stretched network password, info "oxscf main".
SecretBytes KeyWrappingKey(const SecretBytes& open, const SecretBytes& network,
                           const KeyMaterial& keys);
// HKDF-SHA256 of the stretched redaction password, info "oxscf redaction": it alone wraps the
// key of the unredacted view.
SecretBytes RedactionKeyWrappingKey(const SecretBytes& redaction, const KeyMaterial& keys);

}  // namespace OXU::scf
