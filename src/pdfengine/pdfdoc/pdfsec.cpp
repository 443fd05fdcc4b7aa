/*
 * Derives the file key of an encrypted PDF from a password and uses it to encrypt and decrypt
 * strings and streams. Open reads an existing /Encrypt dictionary and Create writes a new one;
 * both leave the salts, hashes and permission word in the handler's fields. The authenticate
 * methods rebuild what the dictionary stores, compare, and leave the key they found in
 * fCandidateKey; SetPassword chooses between user and owner access and moves that key to fFileKey.
 * ObjectKey then mixes the file key with an object's number and generation for each string or
 * stream. A handler without a granted password tries the empty one on first use.
 */
#include "pdfengine/pdfdoc/pdfsec.h"

#include <cstring>
#include <string>

#include "pdfengine/ffs/aes.h"
#include "pdfengine/ffs/ffscrypt.h"
#include "pdfengine/ffs/md5.h"
#include "pdfengine/ffs/rc4.h"
#include "pdfengine/ffs/sha256.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfSec, Generic);

namespace {

// Completes short passwords and is also the known text that ComputeU encrypts, so one changed byte
// would make existing files fail to authenticate.
constexpr uint8_t kPadding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                  0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                  0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
constexpr uint8_t kAesSuffix[4] = {0x73, 0x41, 0x6C, 0x54};  // "sAlT"
constexpr int kR5PasswordLimit = 127;

// The noreturn mark lets MethodOf end in this call without a return value.
[[noreturn]] void InvalidObject() { RaiseError<PDE>(PDE::invalidobject); }
// The reason goes with the error, so that a reader is told which revision it met.
[[noreturn]] void RefuseVersion(const std::string& reason) { RaiseErrorMsg<PDE>(PDE::VersionError, reason.c_str()); }

// What in the /Encrypt dictionary this handler does not read: its revision first, as that is
// what writers change between versions of the format.
std::string UnsupportedEncryption(int32_t v, int32_t r, int32_t length) {
  // Called after Open has found a mismatch, so when revision and algorithm both pass, the key
  // length is what remains to blame.
  if (r < 2 || r > 5) return "security handler revision " + std::to_string(r) + " is not supported";
  if (v != 1 && v != 2 && v != 4 && v != 5) return "encryption algorithm /V " + std::to_string(v) + " is not supported";
  return "a key of " + std::to_string(length) + " bits is not supported at security handler revision " +
         std::to_string(r);
}

// The password cut or completed to 32 bytes with the padding string. (The owner check works
// on the padded user password it recovers from /O directly, so it never comes through here.)
void PadPassword(const char* password, uint8_t out[32]) {
  // A null password counts as empty and gives the bare padding. "abc" gives its 3 bytes and then
  // the first 29 of kPadding; from 32 bytes on, the rest of the password is ignored.
  const size_t length = password ? std::strlen(password) : 0;
  if (length >= 32) {
    std::memcpy(out, password, 32);
    return;
  }
  std::memcpy(out, password, length);
  std::memcpy(out + length, kPadding, 32 - length);
}

// Input and output may be the same buffer, as in the 50-fold rehashing below: MD5Update has taken
// in the bytes before MD5Final writes the digest.
void Md5(const void* a, uint32_t na, uint8_t out[16]) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, a, na);
  MD5Final(out, &context);
}

void Rc4(const uint8_t* key, int32_t keyLength, uint8_t* data, int32_t length) {
  RC4_STATE state;
  RC4_SetKey(key, keyLength, &state);
  RC4_Crypt(data, length, &state);
}

// Twenty RC4 passes, the key XORed with each step value in turn.
void Rc4Rounds(const uint8_t* key, int32_t keyLength, uint8_t* data, int32_t length, bool down) {
  // The step key has room for 16 bytes, so keyLength must not exceed 16. RC4 is its own inverse:
  // the passes 19 to 0 that AuthenticateOwner runs cancel the passes 0 to 19 with which Create
  // made /O.
  uint8_t stepKey[16];
  for (int round = 0; round < 20; ++round) {
    const int step = down ? 19 - round : round;
    for (int32_t i = 0; i < keyLength; ++i) stepKey[i] = static_cast<uint8_t>(key[i] ^ step);
    Rc4(stepKey, keyLength, data, length);
  }
}

// Hashes up to three pieces as if they were joined. A zero length skips the second or third piece,
// so its pointer may then be null, as it is for the user check of revision 5.
void Sha256(const void* a, uint32_t na, const void* b, uint32_t nb, const void* c, uint32_t nc, uint8_t out[32]) {
  SHA256_CTX context;
  SHA256_Init(&context);
  SHA256_Update(&context, a, na);
  if (nb) SHA256_Update(&context, b, nb);
  if (nc) SHA256_Update(&context, c, nc);
  SHA256_Final(out, &context);
}

// Revision 5 hashes the password without padding and cuts it at 127 bytes, so two passwords that
// differ only after that point are equal.
uint32_t R5PasswordLength(const char* password) {
  const size_t length = password ? std::strlen(password) : 0;
  return static_cast<uint32_t>(length > kR5PasswordLimit ? kR5PasswordLimit : length);
}

// A string entry of the dictionary, its bytes copied when the length lies in [min, max].
void ReadKey(PdfDictionary* dict, const char* key, uint8_t* out, int32_t min, int32_t max) {
  int32_t length = 0;
  const uint8_t* bytes = dict->GetString(key, &length);
  // The minimum guards the later fixed-size reads: 32 bytes of /O and /U up to revision 4, and 48
  // at revision 5, where the two salts follow the hash.
  if (!bytes || length < min || length > max) InvalidObject();
  std::memcpy(out, bytes, static_cast<size_t>(length < max ? length : max));
}

}  // namespace

PdfSec::~PdfSec() {
  gco_Release(fIdentifier);
  // The dictionary is borrowed from the trailer after Open, and releasing it then would take away
  // a reference the handler does not hold. Create sets the flag because it keeps the reference it
  // made.
  if (fOwnsEncrypt) gco_Release(fEncrypt);
  std::memset(fFileKey, 0, sizeof fFileKey);
  std::memset(fCandidateKey, 0, sizeof fCandidateKey);
  std::memset(fUserPadded, 0, sizeof fUserPadded);
}

// Resolves /StrF or /StmF to a cipher: the entry names a filter, /CF holds that filter's
// dictionary, and its /CFM names the method. A missing entry or /Identity means the data is not
// encrypted; a name without a filter, or an unknown method, raises invalidobject.
int PdfSec::MethodOf(PdfDictionary* encrypt, const char* key) {
  const char* name = encrypt->GetName(key);
  if (!name || std::strcmp(name, "/Identity") == 0) return kIdentity;
  PdfDictionary* filters = encrypt->GetDict("/CF");
  PdfDictionary* filter = filters ? filters->GetDict(name) : nullptr;
  if (!filter) InvalidObject();
  const char* method = filter->GetName("/CFM");
  if (!method) InvalidObject();
  if (std::strcmp(method, "/V2") == 0) return kV2;
  if (std::strcmp(method, "/AESV2") == 0) return kAESV2;
  if (std::strcmp(method, "/AESV3") == 0) return kAESV3;
  InvalidObject();
}

PdfSec* PdfSec::Open(PdfDoc* doc) {
  PdfDictionary* trailer = doc->GetTrailer();
  PdfDictionary* encrypt = trailer ? trailer->GetDict("/Encrypt") : nullptr;
  if (!encrypt) return nullptr;
  // Only the standard handler is known: another handler's keys would be read as its own.
  const char* filter = encrypt->GetName("/Filter");
  if (!filter || std::strcmp(filter, "/Standard") != 0)
    RefuseVersion(std::string("security handler ") + (filter ? filter : "(none)") + " is not supported, only /Standard");
  auto* sec = gco_New<PdfSec>();
  // From here an error must release the half-built handler before it goes on to the caller.
  // fOwnsEncrypt is still false, so the trailer's dictionary is left alone.
  try {
    int32_t idLength = 0;
    PdfArray* ids = trailer->GetArray("/ID");
    const uint8_t* id = ids ? ids->GetString(0, &idLength) : nullptr;
    sec->fIdentifier = PdfString::New(doc, id ? id : reinterpret_cast<const uint8_t*>(""), id ? idLength : 0);
    if (!id || idLength == 0) sec->fIdentifier->SetLength(0);
    const int32_t v = encrypt->GetInt("/V", 1), r = encrypt->GetInt("/R", 1), length = encrypt->GetInt("/Length", 40);
    // Checked before any key is read, since the length sizes later copies: up to revision 4 it
    // must be a multiple of 8 from 40 to 128 bits, so that the key fits the 16-byte buffers. 128
    // passes and gives 16 bytes, 44 is refused. A missing /R reads as 1 and is refused too.
    if ((v != 1 && v != 2 && v != 4 && v != 5) || r < 2 || r > 5 || length % 8 || length < 40 || length > 256 ||
        (r == 5 ? (length != 256 && v != 1) : length > 128))
      RefuseVersion(UnsupportedEncryption(v, r, length));
    const int32_t keyMin = r == 5 ? 48 : 32;
    ReadKey(encrypt, "/O", sec->fO, keyMin, 128);
    ReadKey(encrypt, "/U", sec->fU, keyMin, 128);
    if (r == 5) {
      ReadKey(encrypt, "/OE", sec->fOE, 32, 32);
      ReadKey(encrypt, "/UE", sec->fUE, 32, 32);
      ReadKey(encrypt, "/Perms", sec->fPerms, 16, 16);
    }
    sec->fEncrypt = encrypt;
    sec->fP = encrypt->GetInt("/P", -4);
    sec->fR = r;
    sec->fV = v;
    sec->fEncryptMetadata = encrypt->GetBool("/EncryptMetadata", 1);
    // Revision 5 uses a 32-byte key whatever /Length says; the others turn bits into bytes, 40
    // into 5. With /V 1 and 2 the methods below keep their initial value, RC4.
    sec->fKeyLength = r == 5 ? 32 : length / 8;
    if (v == 5) {
      sec->fStringMethod = sec->fStreamMethod = kAESV3;
    } else if (v == 4) {
      sec->fStringMethod = sec->MethodOf(encrypt, "/StrF");
      sec->fStreamMethod = sec->MethodOf(encrypt, "/StmF");
    }
  } catch (...) {
    sec->Release();
    throw;
  }
  return sec;
}

// File key up to revision 4: MD5 over the padded user password, 32 bytes of /O, the permission
// word, and the file identifier, in that order. Any change to one of them gives another key, which
// is why SetP has to derive it again. The key buffer must hold fKeyLength bytes.
void PdfSec::ComputeFileKey(const uint8_t padded[32], uint8_t* key) const {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, padded, 32);
  MD5Update(&context, fO, 32);
  // The word is hashed low byte first on every machine: -4 becomes FC FF FF FF.
  const uint8_t p[4] = {static_cast<uint8_t>(fP), static_cast<uint8_t>(fP >> 8), static_cast<uint8_t>(fP >> 16),
                        static_cast<uint8_t>(fP >> 24)};
  MD5Update(&context, p, 4);
  MD5Update(&context, fIdentifier->RawData(), static_cast<uint32_t>(fIdentifier->Length()));
  // Marks a file whose metadata is left in clear text. From revision 4 on this changes the key, so
  // a wrong flag makes the right password fail.
  if (fR >= 4 && !fEncryptMetadata) {
    static const uint8_t kNoMetadata[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    MD5Update(&context, kNoMetadata, 4);
  }
  uint8_t digest[16];
  MD5Final(digest, &context);
  if (fR >= 3) {
    for (int i = 0; i < 50; ++i) Md5(digest, static_cast<uint32_t>(fKeyLength), digest);
  }
  std::memcpy(key, digest, static_cast<size_t>(fKeyLength));
}

// Builds the value /U should have for a given file key, so a password can be tested without
// decrypting the document. Revision 2 encrypts the padding itself and all 32 bytes count. Later
// revisions encrypt a digest of padding and identifier; only 16 bytes carry meaning and the rest
// is zero, which is why the callers compare 32 or 16 bytes.
void PdfSec::ComputeU(const uint8_t* key, uint8_t u[32]) const {
  if (fR == 2) {
    std::memcpy(u, kPadding, 32);
    Rc4(key, 5, u, 32);
    return;
  }
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, kPadding, 32);
  MD5Update(&context, fIdentifier->RawData(), static_cast<uint32_t>(fIdentifier->Length()));
  MD5Final(u, &context);
  Rc4Rounds(key, fKeyLength, u, 16, false);
  std::memset(u + 16, 0, 16);
}

// Key under which /O holds the padded user password. It depends on the owner password and the
// revision alone, not on identifier or permissions, so /O stays valid when SetP changes the word.
void PdfSec::OwnerKey(const char* ownerPassword, uint8_t* key) const {
  uint8_t padded[32], digest[16];
  PadPassword(ownerPassword, padded);
  Md5(padded, 32, digest);
  if (fR >= 3) {
    for (int i = 0; i < 50; ++i) Md5(digest, 16, digest);
  }
  std::memcpy(key, digest, static_cast<size_t>(fR == 2 ? 5 : fKeyLength));
}

// Revision 5: the hash of the password with the validation salt (bytes 32-39 of the stored
// value, then the 48 bytes of U for the owner) must equal the stored hash; the hash with the key
// salt (bytes 40-47) then decrypts the file key.
int PdfSec::CheckR5(const char* password, const uint8_t stored[48], const uint8_t* u, const uint8_t encryptedKey[32]) {
  const uint32_t n = R5PasswordLength(password);
  // The owner's hashes also cover the 48 bytes of /U, which ties the owner entry to this user
  // entry; for the user check u is null and nothing is added.
  const uint32_t extra = u ? 48 : 0;
  uint8_t hash[32];
  Sha256(password, n, stored + 32, 8, u, extra, hash);
  if (std::memcmp(hash, stored, 32) != 0) return 0;
  Sha256(password, n, stored + 40, 8, u, extra, hash);
  // Reached only after the validation hash matched, so a failed attempt leaves fCandidateKey as it
  // was. SetPassword relies on this when it tries the owner after the user.
  AES_DecryptNoIV(hash, encryptedKey, 32, fCandidateKey);
  return 1;
}

// Answers 1 and leaves the file key in fCandidateKey, but grants nothing: the access flags and
// fFileKey change in SetPassword.
int PdfSec::AuthenticateUser(const char* password) {
  if (fR == 5) return CheckR5(password, fU, nullptr, fUE);
  uint8_t padded[32], key[16], u[32];
  PadPassword(password, padded);
  ComputeFileKey(padded, key);
  ComputeU(key, u);
  if (std::memcmp(u, fU, fR == 2 ? 32 : 16) != 0) return 0;
  std::memcpy(fCandidateKey, key, static_cast<size_t>(fKeyLength));
  return 1;
}

int PdfSec::AuthenticateOwner(const char* password) {
  if (fR == 5) return CheckR5(password, fO, fU, fOE);
  uint8_t key[16];
  OwnerKey(password, key);
  uint8_t user[33];
  // Up to revision 4 the owner password does not give the file key directly. It decrypts /O to the
  // padded user password, and from there the check is the same as for the user.
  std::memcpy(user, fO, 32);
  if (fR == 2) Rc4(key, 5, user, 32);
  else Rc4Rounds(key, fKeyLength, user, 32, true);
  user[32] = 0;
  // The recovered padded user password may hold zero bytes: compare its key directly.
  uint8_t fileKey[16], u[32];
  ComputeFileKey(user, fileKey);
  ComputeU(fileKey, u);
  if (std::memcmp(u, fU, fR == 2 ? 32 : 16) != 0) return 0;
  std::memcpy(fCandidateKey, fileKey, static_cast<size_t>(fKeyLength));
  return 1;
}

// Tries the password as user and as owner, and owner access wins when both fit. Returns 0 and
// keeps the earlier grant and file key when neither does.
int32_t PdfSec::SetPassword(const char* password) {
  if (!password) password = "";
  const bool empty = !*password;
  int user = AuthenticateUser(password);
  uint8_t userKey[32];
  // The owner attempt may overwrite the candidate, so the user's key is set aside and put back
  // when only the user check succeeded.
  std::memcpy(userKey, fCandidateKey, sizeof userKey);
  int owner = AuthenticateOwner(password);
  // An empty password that fits only as owner is not accepted: otherwise a file with a user
  // password but no owner password would open for anybody with full access.
  if (empty && owner && !user) owner = 0;
  if (!user && !owner) return 0;
  if (!owner) std::memcpy(fCandidateKey, userKey, sizeof userKey);
  // A valid user password gets owner access as well when the owner password is empty. The key
  // found with the user password is kept across this extra attempt.
  if (!empty && user && !owner) {
    uint8_t saved[32];
    std::memcpy(saved, fCandidateKey, sizeof saved);
    owner = AuthenticateOwner("");
    std::memcpy(fCandidateKey, saved, sizeof saved);
  }
  fUserGranted = user;
  fOwnerGranted = owner;
  std::memcpy(fFileKey, fCandidateKey, static_cast<size_t>(fKeyLength));
  // Revision 5 does not hash /P into the key, so an edited /P would go unnoticed. The encrypted
  // copy in /Perms has the word in bytes 0 to 3, low byte first, and the letters "adb" in bytes 9
  // to 11; a difference raises invalidobject.
  if (fR == 5) {
    uint8_t perms[16];
    AES_DecryptNoIV(fFileKey, fPerms, 16, perms);
    const int32_t p = static_cast<int32_t>(perms[0] | perms[1] << 8 | perms[2] << 16 | static_cast<uint32_t>(perms[3]) << 24);
    if (perms[9] != 'a' || perms[10] != 'd' || perms[11] != 'b' || p != fP) InvalidObject();
  }
  return GetPermissions();
}

// -4 has all bits set but the lowest two, so owner access passes each permission test on the
// higher bits.
int32_t PdfSec::GetPermissions() const { return fOwnerGranted ? -4 : fUserGranted ? fP : 0; }

int32_t PdfSec::GetKeyMaterial(int32_t number, int32_t generation, uint8_t* out) {
  // Without a grant the empty password is tried first, so files that need no password open without
  // a call to SetPassword; if it fails, PasswordRequired is raised.
  if (!fUserGranted && !fOwnerGranted && SetPassword(nullptr) == 0) RaiseError<PDE>(PDE::PasswordRequired);
  std::memcpy(out, fFileKey, static_cast<size_t>(fKeyLength));
  // Three bytes of object number and two of generation follow the file key, low byte first: object
  // 258, generation 1 adds 02 01 00 01 00. The buffer needs fKeyLength + 5 bytes, 37 for a 32-byte
  // key.
  out[fKeyLength] = static_cast<uint8_t>(number);
  out[fKeyLength + 1] = static_cast<uint8_t>(number >> 8);
  out[fKeyLength + 2] = static_cast<uint8_t>(number >> 16);
  out[fKeyLength + 3] = static_cast<uint8_t>(generation);
  out[fKeyLength + 4] = static_cast<uint8_t>(generation >> 8);
  return fKeyLength + 5;
}

int32_t PdfSec::ObjectKey(int method, int32_t number, int32_t generation, uint8_t key[32]) {
  uint8_t material[32 + 5 + 4];
  // Called before the AES-256 case although that one ignores the material, because this call makes
  // sure a password has been granted and fFileKey is filled.
  const int32_t n = GetKeyMaterial(number, generation, material);
  if (method == kAESV3) {
    std::memcpy(key, fFileKey, 32);
    return 32;
  }
  int32_t length = n;
  if (method == kAESV2) {
    std::memcpy(material + n, kAesSuffix, 4);
    length += 4;
  }
  Md5(material, static_cast<uint32_t>(length), key);
  // An RC4 key is as long as its material up to the 16 bytes of the digest: a 5-byte file key
  // gives 10 bytes, a 16-byte one gives 21 and is cut to 16. AES-128 takes the whole digest.
  return method == kAESV2 ? 16 : (n < 16 ? n : 16);
}

// Works in the caller's buffer. RC4 keeps the length, while AES data carries more than the text,
// so the caller must go on with the returned length.
int32_t PdfSec::DecryptString(int32_t number, int32_t generation, uint8_t* buffer, int32_t length) {
  if (fStringMethod == kIdentity) return length;
  uint8_t key[32];
  const int32_t keyLength = ObjectKey(fStringMethod, number, generation, key);
  if (fStringMethod == kV2) {
    Rc4(key, keyLength, buffer, length);
    return length;
  }
  return AES_DecryptPdf(key, keyLength * 8, buffer, length, buffer);
}

int32_t PdfSec::EncryptString(int32_t number, int32_t generation, const uint8_t* source, int32_t length,
                              uint8_t* destination) {
  // Counted even when the bytes are copied unchanged, so SetP refuses a new permission word after
  // any call here.
  ++fEncrypted;
  // Object number 0 means there is no object to derive a key from, and the string is written in
  // clear text.
  if (number == 0 || fStringMethod == kIdentity) {
    std::memcpy(destination, source, static_cast<size_t>(length));
    return length;
  }
  uint8_t key[32];
  const int32_t keyLength = ObjectKey(fStringMethod, number, generation, key);
  if (fStringMethod == kV2) {
    std::memcpy(destination, source, static_cast<size_t>(length));
    Rc4(key, keyLength, destination, length);
    return length;
  }
  // AES-256 strings are never set up for writing here.
  rt_Check(fStringMethod == kAESV2, "assert: AESV2");
  return AES_EncryptPdf(key, source, length, destination);
}

// The object key of a stream; the caller's reference to the stream goes when it cannot be had.
int32_t PdfSec::StreamKey(int32_t number, int32_t generation, FFs* stream, uint8_t key[32]) {
  try {
    return ObjectKey(fStreamMethod, number, generation, key);
  } catch (...) {
    stream->Release();
    throw;
  }
}

// Takes over the caller's reference to the stream. Without encryption the same stream comes back
// with that reference; otherwise the crypt stream replaces it, and the caller holds and releases
// just what is returned.
FFs* PdfSec::DecryptStream(int32_t number, int32_t generation, FFs* stream) {
  if (fStreamMethod == kIdentity) return stream;
  uint8_t key[32];
  const int32_t keyLength = StreamKey(number, generation, stream, key);
  FFs* crypt = nullptr;
  if (fStreamMethod == kV2) {
    RC4_STATE state;
    RC4_SetKey(key, keyLength, &state);
    crypt = FFsRC4::New(stream, state, FFS_READ);
  } else {
    crypt = FFsAES::New(stream, key, keyLength * 8, FFS_READ);
  }
  stream->Release();
  return crypt;
}

FFs* PdfSec::EncryptStream(int32_t number, int32_t generation, FFs* stream) {
  ++fEncrypted;
  if (fStreamMethod == kIdentity) return stream;
  // With AES-256 ruled out here, the AES branch below can fix the key at 128 bits.
  rt_Check(fStreamMethod != kAESV3, "assert: AESV3 is never written");
  uint8_t key[32];
  const int32_t keyLength = StreamKey(number, generation, stream, key);
  FFs* crypt = nullptr;
  if (fStreamMethod == kV2) {
    RC4_STATE state;
    RC4_SetKey(key, keyLength, &state);
    crypt = FFsRC4::New(stream, state, FFS_WRITE);
  } else {
    crypt = FFsAES::New(stream, key, 128, FFS_WRITE);
  }
  stream->Release();
  return crypt;
}

void PdfSec::SetP(int32_t permissions) {
  // The word goes into the file key: what was encrypted with the old one could not be read.
  if (fForWriting && fEncrypted > 0 && permissions != fP)
    RefuseVersion("the permissions cannot change once data was encrypted under them");
  fP = permissions;
  if (fEncrypt) fEncrypt->PutInt("/P", permissions);
  // An opened handler stops here: its file key came from the file's own word and must still
  // decrypt the existing data.
  if (!fForWriting) return;
  uint8_t key[16];
  // The new word changes the file key, and /U was made with that key, so both are renewed
  // together. With only /P replaced, no password would authenticate when the file is read again.
  ComputeFileKey(fUserPadded, key);
  ComputeU(key, fU);
  fEncrypt->PutString("/U", fU, 32);
  std::memcpy(fFileKey, key, static_cast<size_t>(fKeyLength));
  std::memset(key, 0, sizeof key);
}

// The version has the major number in the high byte and the minor in the low one, 0x106 for 1.6; 0
// leaves the choice to the document's version.
PdfSec* PdfSec::Create(PdfDoc* doc, int32_t version, const char* ownerPassword, const char* userPassword,
                       int32_t permissions) {
  const int32_t docVersion = doc->GetFileVersion();
  if (version > docVersion || version > 0x106)
    RefuseVersion("encryption of PDF version " + std::to_string(version >> 8) + "." + std::to_string(version & 0xFF) +
                  " is not supported in a document of version " + std::to_string(docVersion >> 8) + "." +
                  std::to_string(docVersion & 0xFF));
  if (version == 0) {
    // Documents of 1.6 and later take AES-128: RC4 is what an attacker breaks first.
    version = docVersion >= 0x106 ? 0x106 : docVersion >= 0x104 ? 0x104 : 0x103;
  }
  PdfDictionary* trailer = doc->GetTrailer();
  // The identifier must exist before any key is derived, since it is hashed into the file key and
  // /U.
  if (!trailer->GetRaw("/ID")) doc->MakeFileId();
  auto* sec = gco_New<PdfSec>();
  int32_t idLength = 0;
  PdfArray* ids = trailer->GetArray("/ID");
  const uint8_t* id = ids ? ids->GetString(0, &idLength) : nullptr;
  sec->fIdentifier = PdfString::New(doc, id ? id : reinterpret_cast<const uint8_t*>(""), id ? idLength : 0);
  if (!id) sec->fIdentifier->SetLength(0);
  sec->fP = permissions;
  sec->fEncryptMetadata = 1;
  sec->fKeyLength = 16;
  const char* cfm = nullptr;
  // Up to 1.3 this gives RC4 with 5 bytes at revision 2, for 1.4 RC4 with 16 bytes at revision 3,
  // and for 1.5 and 1.6 crypt filters at revision 4, with RC4 and AES-128 in turn. The RC4 cases
  // rely on the methods' initial value.
  if (version <= 0x103) {
    sec->fR = 2, sec->fV = 1, sec->fKeyLength = 5;
  } else if (version == 0x104) {
    sec->fR = 3, sec->fV = 2;
  } else {
    sec->fR = 4, sec->fV = 4;
    cfm = version == 0x105 ? "/V2" : "/AESV2";
    if (version == 0x106) sec->fStringMethod = sec->fStreamMethod = kAESV2;
  }
  // O from the owner password (the user's when empty), then the file key and U.
  uint8_t ownerKey[16], userPadded[32];
  sec->OwnerKey(ownerPassword && *ownerPassword ? ownerPassword : userPassword, ownerKey);
  PadPassword(userPassword, userPadded);
  // Fills /O with the padded user password encrypted under the owner key, the form
  // AuthenticateOwner undoes. It comes before ComputeFileKey, which hashes fO.
  std::memcpy(sec->fO, userPadded, 32);
  if (sec->fR == 2) Rc4(ownerKey, 5, sec->fO, 32);
  else Rc4Rounds(ownerKey, sec->fKeyLength, sec->fO, 32, false);
  uint8_t key[16];
  sec->ComputeFileKey(userPadded, key);
  sec->ComputeU(key, sec->fU);
  std::memset(key, 0, sizeof key);
  sec->fForWriting = true;
  // Kept so that SetP can derive a new file key without asking for the password again.
  std::memcpy(sec->fUserPadded, userPadded, sizeof userPadded);
  std::memset(userPadded, 0, sizeof userPadded);

  PdfDictionary* encrypt = PdfDictionary::New(doc);
  encrypt->MakeIndirect();
  encrypt->PutName("/Filter", "/Standard");
  encrypt->PutInt("/R", sec->fR);
  encrypt->PutInt("/P", permissions);
  encrypt->PutInt("/V", sec->fV);
  // Left out for the 5-byte key, since Open reads a missing /Length as 40 bits.
  if (version > 0x103) encrypt->PutInt("/Length", sec->fKeyLength * 8);
  encrypt->PutString("/O", sec->fO, 32);
  encrypt->PutString("/U", sec->fU, 32);
  // Strings and streams name one shared filter, which MethodOf looks up when the file is opened
  // again. Its /Length counts bytes, 16, while the one above counts bits, 128.
  if (cfm) {
    encrypt->PutName("/StrF", "/StdCF");
    encrypt->PutName("/StmF", "/StdCF");
    PdfDictionary* filters = PdfDictionary::New(doc);
    PdfDictionary* standard = PdfDictionary::New(doc);
    standard->PutInt("/Length", 16);
    standard->PutName("/AuthEvent", "/DocOpen");
    standard->PutName("/CFM", cfm);
    filters->Put("/StdCF", standard);
    encrypt->Put("/CF", filters);
  }
  trailer->Put("/Encrypt", encrypt);
  sec->fEncrypt = encrypt;
  sec->fOwnsEncrypt = true;  // the caller's reference, kept for the handler's life
  // Authenticating fills fFileKey and the access flags, so the handler can encrypt at once. With
  // no owner password given, the user password serves, and it also fits as owner because /O was
  // made from it.
  if (sec->SetPassword(ownerPassword) == 0) sec->SetPassword(userPassword);
  return sec;
}

}  // namespace pdfengine
