/*
 * Remembers one source for a document and the passwords that may go with it, then turns both into
 * a single open call. Each source setter replaces the mode, so the source set last is the one
 * used, and it restarts the exchange about the redacted view. Open can be repeated on the same
 * source as more passwords arrive; the passwords are wiped after success or when the helper is
 * destroyed.
 */
#include "displaylist/document/ZODOpenHelper.h"

#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/SecretWipe.h"

namespace OXU {

namespace {

enum OpenMode { kNoMode = 0, kFileMode = 1, kMemoryMode = 2, kStreamMode = 3 };

}  // namespace

ZODOpenHelper::~ZODOpenHelper() { WipeSecrets(); }

void ZODOpenHelper::SetFile(const DLString& path) {
  mode_ = kFileMode;
  redactionNoticeGiven_ = false;
  path_ = path;
}

void ZODOpenHelper::SetMemory(const void* data, uint32_t length) {
  mode_ = kMemoryMode;
  redactionNoticeGiven_ = false;
  data_ = data;
  length_ = length;
}

void ZODOpenHelper::SetStream(CSCFReadingCallback* source) {
  mode_ = kStreamMode;
  redactionNoticeGiven_ = false;
  source_ = source;
}

void ZODOpenHelper::SetPassword(const DLString& password) {
  WipeSecret(password_);
  password_ = password;
}

void ZODOpenHelper::SetRedactionPassword(const DLString& password) {
  WipeSecret(redactionPassword_);
  redactionPassword_ = password;
  redactionPasswordNew_ = true;
}

void ZODOpenHelper::SetNetworkPassword(const DLString& password) {
  WipeSecret(networkPassword_);
  networkPassword_ = password;
}

void ZODOpenHelper::WipeSecrets() {
  WipeSecret(password_);
  WipeSecret(redactionPassword_);
  WipeSecret(networkPassword_);
}

int ZODOpenHelper::Open() {
  if (!document_) return kOpenNothingToOpen;
  const bool container = kind_.Find(u"csf") >= 0 || kind_.Find(u"CSF") >= 0;
  // The flag is true until result 6 has been given for this source, then false, and true again for
  // one Open after a new redaction password is set. The choice also holds a pointer into
  // redactionPassword_, so wiping has to wait until the open call is over.
  const SCFRedactionChoice redaction{redactionPassword_.GetData(), !redactionNoticeGiven_ || redactionPasswordNew_};
  redactionPasswordNew_ = false;
  int result = kOpenNothingToOpen;
  switch (mode_) {
    case kFileMode:
      if (container) {
        document_->SetDocumentPath(path_);
        result = document_->OpenContainer(path_, password_, networkPassword_, redaction);
      } else {
        result = document_->OpenSourceFile(path_, kind_) ? kOpenDone : kOpenFailed;
      }
      break;
    case kMemoryMode:
      if (container) {
        result = document_->OpenContainer(data_, length_, password_, networkPassword_, redaction);
      } else {
        result = document_->OpenMemory(data_, length_, kind_) ? kOpenDone : kOpenFailed;
      }
      break;
    case kStreamMode:
      // Streams serve containers only: a null source or another kind is a failure, not
      // kOpenNothingToOpen.
      result = source_ && container ? document_->OpenContainer(source_, password_, networkPassword_, redaction)
                                    : kOpenFailed;
      break;
    default:
      break;
  }
  if (result == kOpenUnredactedNeedsPassword) redactionNoticeGiven_ = true;
  // Secrets are kept for the next attempt with more of them, and go once the source is open.
  if (result == kOpenDone) WipeSecrets();
  return result;
}

}  // namespace OXU
