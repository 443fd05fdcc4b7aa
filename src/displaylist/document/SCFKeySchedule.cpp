/*
 * Feeds stretched passwords and fixed labels through HMAC and key derivation, so each result is
 * bound to its own label.
 */
#include "displaylist/document/SCFKeySchedule.h"

namespace OXU::scf {

SecretBytes Verifier(const SecretBytes& stretched, std::string_view label) {
  return Hmac(stretched.data(), stretched.size(), reinterpret_cast<const uint8_t*>(label.data()),
              label.size());
}

SecretBytes KeyWrappingKey(const SecretBytes& open, const SecretBytes& network,
                           const KeyMaterial& keys) {
  // With both passwords set, swapping the order yields another key and existing containers stop
  // opening.
  SecretBytes material(open);
  material.insert(material.end(), network.begin(), network.end());
  return DeriveKey(material, keys.salt.data(), "oxscf main");
}

SecretBytes RedactionKeyWrappingKey(const SecretBytes& redaction, const KeyMaterial& keys) {
  return DeriveKey(redaction, keys.salt.data(), "oxscf redaction");
}

}  // namespace OXU::scf
