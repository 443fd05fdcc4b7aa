/*
 * Decides whether a package's bytes match its detached signature under one of the keys found in a
 * settings file. FromSettingsFile only cuts the PEM blocks out of the text; a key is parsed when
 * Verifies tries it, so a damaged one simply fails to match and the next gets its turn.
 */
#include "wrapper/PackageSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/kernel/utf16_path.h"

namespace wrapper {

namespace {

// Settings, signatures and keys are small; a larger file is not read.
constexpr std::streamsize kMostSettingsBytes = 1 << 20;
constexpr std::streamsize kMostPackageBytes = std::streamsize(1) << 31;

// The size is tested before the buffer is allocated. A failed seek or tell gives -1 and is
// refused, while an empty file reads as success with no bytes.
bool ReadBytes(const std::u16string& path, std::streamsize most, std::string& bytes) {
  std::ifstream in(kernel::ToUtf8(path), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamsize size = in.tellg();
  if (size < 0 || size > most) return false;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  return static_cast<bool>(in.read(bytes.data(), size));
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The BIO reads the caller's text without copying it, so `pem` must outlive it. Results are
// compared with 1 because OpenSSL can also report errors as negative values, which would count as
// true.
bool VerifiesWith(const std::string& pem, const std::string& data, const std::string& signature) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return false;
  std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  if (!key || !context) return false;
  return EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace

PackageTrust PackageTrust::FromSettingsFile(const std::u16string& path) {
  PackageTrust trust;
  std::string text;
  if (!ReadBytes(path, kMostSettingsBytes, text)) return trust;
  static constexpr char kBegin[] = "-----BEGIN PUBLIC KEY-----", kEnd[] = "-----END PUBLIC KEY-----";
  for (size_t start = text.find(kBegin); start != std::string::npos; start = text.find(kBegin, start)) {
    const size_t end = text.find(kEnd, start);
    if (end == std::string::npos) break;
    // sizeof counts the closing zero, hence the -1: an end marker of 24 characters found at 400
    // gives stop 424.
    const size_t stop = end + sizeof kEnd - 1;
    trust.keys_.push_back(text.substr(start, stop - start) + "\n");
    start = stop;
  }
  return trust;
}

// Ordered by cost: without keys, or with a missing or empty signature, the package is not read
// into memory. It is read once for all keys.
bool PackageTrust::Verifies(const std::u16string& package, const std::u16string& signature) const {
  std::string data, signed_;
  if (keys_.empty() || !ReadBytes(signature, kMostSettingsBytes, signed_) || signed_.empty() ||
      !ReadBytes(package, kMostPackageBytes, data))
    return false;
  for (const std::string& key : keys_)
    if (VerifiesWith(key, data, signed_)) return true;
  return false;
}

}  // namespace wrapper
