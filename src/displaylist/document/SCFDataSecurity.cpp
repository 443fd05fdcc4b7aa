/*
 * Keeps the passwords of the record from lingering in memory and its indexed texts and flags
 * within bounds, with Assign, ForgetPasswords and the destructor all clearing secrets through
 * Wipe.
 */
#include "displaylist/document/SCFDataSecurity.h"

#include "displaylist/document/SCFCrypto.h"

namespace OXU {

CSCFDataSecurity::~CSCFDataSecurity() { ForgetPasswords(); }

void CSCFDataSecurity::ForgetPasswords() {
  Wipe(openPassword_);
  Wipe(redactionPassword_);
  Wipe(networkPassword_);
}

void CSCFDataSecurity::SetBannerText(int index, const CSCFString& text) {
  if (index >= 0 && index < kSCFBannerCount) {
    banners_[static_cast<size_t>(index)] = text;
  }
}

const CSCFString& CSCFDataSecurity::GetBannerText(int index) const {
  static const CSCFString empty;
  return index >= 0 && index < kSCFBannerCount ? banners_[static_cast<size_t>(index)] : empty;
}

void CSCFDataSecurity::SetSecurityMarking(int which, bool on) {
  if (which == 0 || which == 1) {
    markings_[static_cast<size_t>(which)] = on;
  }
}

bool CSCFDataSecurity::GetSecurityMarking(int which) const {
  return (which == 0 || which == 1) && markings_[static_cast<size_t>(which)];
}

// The old secret is wiped first, so value must not point into it. Null just leaves the secret
// empty.
void CSCFDataSecurity::Assign(std::u16string& secret, const char16_t* value) {
  Wipe(secret);
  if (value != nullptr) {
    secret = value;
  }
}

void CSCFDataSecurity::Wipe(std::u16string& secret) {
  // Must come before clear(), after which size() is 0 and nothing would be overwritten.
  scf::WipeMemory(secret.data(), secret.size() * sizeof(char16_t));
  secret.clear();
}

}  // namespace OXU
