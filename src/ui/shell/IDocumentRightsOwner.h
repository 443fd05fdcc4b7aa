// What the rights object asks of the viewer control about its open documents.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IDocumentRightsOwner {
 public:
  virtual ~IDocumentRightsOwner() = default;
  // Whether the control has its document triad (its documents' rights can be asked).
  virtual bool HasTriadManager() = 0;
  // Whether the documents shown grant the right's bit; true while no document is there to
  // refuse it.
  virtual bool IsRightGranted(uint32_t bit) = 0;
  virtual bool HasActiveDocument() = 0;
  // Whether the active document is a secured display-list file, whose rights count.
  virtual bool IsDisplayListFile() = 0;
  // The open document carries banners or watermarks, or a security marking.
  virtual bool HasDocumentBanners() = 0;
  virtual bool HasDocumentSecurityMarks() = 0;
  // The open document's expiry (seconds since 1970); -1 when it names none.
  virtual int64_t GetDocumentExpiryTime() = 0;
  // A time as the local date and time, as the control shows dates.
  virtual DLString FormatDateTime(int64_t time) = 0;
  virtual HINSTANCE GetResourceModule() = 0;
};

}  // namespace OXU
