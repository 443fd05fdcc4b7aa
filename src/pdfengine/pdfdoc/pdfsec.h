// PdfSec: the standard security handler. Opened from a document's /Encrypt dictionary (V 1, 2,
// 4, 5; R 2 to 5), or created for a document being written (R 2, 3 or 4 by PDF version). It
// derives the file key from a password, tells the permissions the password grants, and
// encrypts or decrypts strings in place and streams through RC4 and AES crypt streams.
// Passwords are NUL-terminated byte strings; they are never stored or logged.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfDictionary;
class PdfDoc;
class PdfString;

class PdfSec : public Generic {
  GCO_CLASS(PdfSec)

 public:
  enum Method { kIdentity = 0, kV2 = 1, kAESV2 = 2, kAESV3 = 3 };

  // Class operation 5: null when the trailer has no /Encrypt dictionary. Raises VersionError
  // (PDE) for a revision, version or key length it does not handle, invalidobject for missing
  // or malformed keys.
  static PdfSec* Open(PdfDoc* doc);
  // 6: writes a fresh /Encrypt into the document's trailer and comes back authenticated.
  static PdfSec* Create(PdfDoc* doc, int32_t version, const char* ownerPassword, const char* userPassword,
                        int32_t permissions);

  int AuthenticateUser(const char* password);   // 4
  int AuthenticateOwner(const char* password);  // 5
  int32_t SetPassword(const char* password);    // 6: permissions, or 0
  int32_t GetPermissions() const;               // 7: -4 owner, P user, else 0
  int32_t GetKeyMaterial(int32_t number, int32_t generation, uint8_t* out);  // 8
  int32_t GetP() const { return fP; }           // 9
  int32_t DecryptString(int32_t number, int32_t generation, uint8_t* buffer, int32_t length);  // 10
  FFs* DecryptStream(int32_t number, int32_t generation, FFs* stream);  // 11
  int32_t EncryptString(int32_t number, int32_t generation, const uint8_t* source, int32_t length,
                        uint8_t* destination);  // 12: destination holds length + 32
  FFs* EncryptStream(int32_t number, int32_t generation, FFs* stream);  // 13
  // 14. For a handler made to write, the file key and /U follow the new word; once anything was
  // encrypted with the old key the word cannot change (PDE VersionError, nothing changed).
  void SetP(int32_t permissions);

  // Whether metadata streams are encrypted (/EncryptMetadata): those left in clear text are
  // read as they are.
  bool EncryptsMetadata() const { return fEncryptMetadata != 0; }
  int32_t Revision() const { return fR; }
  int32_t Version() const { return fV; }
  int32_t KeyBits() const { return fKeyLength * 8; }
  int StreamMethod() const { return fStreamMethod; }
  int StringMethod() const { return fStringMethod; }

  PdfSec() = default;

 protected:
  ~PdfSec() override;

 private:
  void ComputeFileKey(const uint8_t padded[32], uint8_t* key) const;
  void ComputeU(const uint8_t* key, uint8_t u[32]) const;
  void OwnerKey(const char* ownerPassword, uint8_t* key) const;
  // The object key of RC4 or AES-128 (answers its length), or the file key for AES-256.
  int32_t ObjectKey(int method, int32_t number, int32_t generation, uint8_t key[32]);
  int32_t StreamKey(int32_t number, int32_t generation, FFs* stream, uint8_t key[32]);
  int MethodOf(PdfDictionary* encrypt, const char* key);
  int CheckR5(const char* password, const uint8_t stored[48], const uint8_t* u, const uint8_t encryptedKey[32]);

  PdfDictionary* fEncrypt = nullptr;  // borrowed when opened, owned when created
  bool fOwnsEncrypt = false;
  // A handler made to write keeps the padded user password while it lives, for the file key a
  // new permission word makes; and counts what it encrypted.
  bool fForWriting = false;
  uint8_t fUserPadded[32] = {};
  int64_t fEncrypted = 0;
  PdfString* fIdentifier = nullptr;
  uint8_t fO[128] = {};
  uint8_t fU[128] = {};
  uint8_t fOE[32] = {};
  uint8_t fUE[32] = {};
  uint8_t fPerms[16] = {};
  int32_t fP = 0;
  int32_t fR = 0;
  int32_t fV = 0;
  int32_t fEncryptMetadata = 1;
  int32_t fKeyLength = 5;
  uint8_t fFileKey[32] = {};
  uint8_t fCandidateKey[32] = {};
  int32_t fUserGranted = 0;
  int32_t fOwnerGranted = 0;
  int fStringMethod = kV2;
  int fStreamMethod = kV2;
};

}  // namespace pdfengine
