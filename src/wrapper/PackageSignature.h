// Which packages the wrapper installs: one whose detached signature (its URL + ".sig", over the
// package's bytes with SHA-256) verifies with a public key that the administrator placed in the
// settings file beside the wrapper's module. Without a key nothing is trusted, so nothing is
// installed.
#pragma once

#include <string>
#include <vector>

namespace wrapper {

inline constexpr char16_t kSettingsFileName[] = u"OrlixClientXWrapper.settings";

class PackageTrust {
 public:
  // The PEM public keys ("-----BEGIN PUBLIC KEY-----") that the file holds; none when it is
  // missing or holds none.
  static PackageTrust FromSettingsFile(const std::u16string& path);

  bool HasKeys() const { return !keys_.empty(); }
  // The package file's bytes verify against the signature file with one of the keys.
  bool Verifies(const std::u16string& package, const std::u16string& signature) const;

 private:
  std::vector<std::string> keys_;  // PEM texts
};

}  // namespace wrapper
