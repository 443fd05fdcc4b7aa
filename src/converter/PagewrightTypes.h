// What callers of the converter library see besides the converter class: the error codes it
// throws and returns, the status interface it reports through, and the records of the links
// and stamps a caller adds to a publication.
#pragma once

#include <cstdint>
#include <list>

#define PAGEWRIGHT_EXPORT __attribute__((visibility("default")))

namespace OXU {

// Which pages get a thumbnail: none, the first page only, every page.
enum ThumbNailType : int { kNoThumbNails = 0, kFirstPageThumbNail = 1, kEveryPageThumbNails = 2 };

// What a hyperlink leads to; 2 is a page of this publication.
enum DLDocLinkType : int { kLinkToText = 1, kLinkToPage = 2 };

}  // namespace OXU

// The generator's element of a link list (points; page numbers from 1).
struct DLE_doc_link {
  int32_t type;
  int32_t page;
  float y;
  float x;
  float height;
  float width;
  int32_t reserved1;
  int32_t reserved2;
  int32_t targetPage;
  int32_t reserved3;
  float extra;
  char16_t name[260];
  char16_t target[260];
};

namespace Pagewright {

// Thrown by the converter's members and returned by the plain functions; 0 is success.
enum ExceptionCode : int {
  NoOutputFolder = 1,
  OutputFolderNotFound = 2,
  FileNotUsable = 5,
  FormatNotRecognized = 6,
  PageOutOfRange = 11,
  InvalidState = 12,
  NoDocument = 14,
};

// Where a stamp sits on its page.
enum StampPosition : int { kStampPosition0 = 0, kStampPosition1 = 1, kStampPosition2 = 2, kStampPosition3 = 3 };

// A link of a publication's page, in points; page numbers count from 1.
struct DLDocLink {
  int type;  // 2: to targetPage of this publication; else to the target text
  int page;
  double y;
  double x;
  double height;
  double width;
  int targetPage;
  double extra;
  char16_t name[260];
  char16_t target[260];
};

// The caller's view of a conversion; owned by the caller, it outlives the converter.
class IPagewrightStatus {
 public:
  // Nothing calls it.
  virtual void ReportPage(int, int, int, double, double, double, double, double) = 0;
  // 0 when a page starts, 100 when it is done.
  virtual bool ReportProgress(uint8_t percent, int page, int pageCount) = 0;
  // Each message text a loader sends.
  virtual void ReportMessage(const char16_t* text) = 0;
  // Each warning the generator reports.
  virtual void ReportStatus(int code, int parameter) = 0;

 protected:
  ~IPagewrightStatus() = default;
};

using DocLinkList = std::list<DLE_doc_link>;

}  // namespace Pagewright
