// How a document is opened: from a path (mode 1), from a memory block (mode 2) or, for a
// secure container, from a host that hands out byte ranges (mode 3). The kind names the
// source's format ("xdl", "dl", "zdl", "csf"...; empty: told by the file's extension); the
// passwords are used by secure containers. Open may be called again with further secrets.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class CSCFReadingCallback;
class ZODElaborateDocument;

// Results of Open.
enum ZODOpenResult : int {
  kOpenDone = 0,
  kOpenPasswordNeeded = 1,
  kOpenExpired = 2,
  kOpenFailed = 3,
  kOpen3DOnly = 4,
  kOpenNotYetViewable = 5,
  kOpenUnredactedNeedsPassword = 6,
  kOpenClockAdjusted = 7,
  kOpenNothingToOpen = 8,
  kOpenNetworkPassword = 9,
};

class ZODOpenHelper {
 public:
  explicit ZODOpenHelper(ZODElaborateDocument* document) : document_(document) {}
  ~ZODOpenHelper();
  ZODOpenHelper(const ZODOpenHelper&) = delete;
  ZODOpenHelper& operator=(const ZODOpenHelper&) = delete;

  void SetFile(const DLString& path);
  // The block stays the caller's and must outlive the document's use of it.
  void SetMemory(const void* data, uint32_t length);
  void SetStream(CSCFReadingCallback* source);
  void SetKind(const DLString& kind) { kind_ = kind; }
  const DLString& GetKind() const { return kind_; }
  void SetPassword(const DLString& password);
  void SetRedactionPassword(const DLString& password);
  void SetNetworkPassword(const DLString& password);
  void SetOption(int32_t option) { option_ = option; }
  int32_t GetOption() const { return option_; }

  // 6 (the unredacted view needs its password) is answered once when none was handed, and again
  // after each newly handed wrong one; an Open with no new redaction password after that opens
  // the redacted view, one with the right password the unredacted view.
  int Open();

 private:
  void WipeSecrets();

  ZODElaborateDocument* document_;
  int mode_ = 0;
  DLString path_;
  const void* data_ = nullptr;
  uint32_t length_ = 0;
  CSCFReadingCallback* source_ = nullptr;
  DLString kind_;
  DLString password_;
  DLString redactionPassword_;
  DLString networkPassword_;
  int32_t option_ = 0;
  bool redactionNoticeGiven_ = false;  // for the source set last
  bool redactionPasswordNew_ = false;
};

}  // namespace OXU
