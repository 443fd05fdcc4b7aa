// Writes the pages of a document as one PDF file through the PDF export renderer: every page's
// display list, then its markups (as annotations where asked), links and banners, then the
// redaction reason report and changemark notes pages, bookmarks and document information.
// Encryption with owner and user passwords is optional.
//
// The blockouts are burned into the pages before the first page is written (RedactedOutput.h):
// the pages, their text, the bookmarks and links are those the burn leaves. A page under a
// blockout is then written as one picture of the page as the blockouts leave it, with the burned
// page's text as invisible text over it.
//
// The file is written beside its target and takes its place only when it is whole: a failed or
// cancelled export leaves no file.
#pragma once

#include <memory>
#include <vector>

#include "export/ZODStitchExporter.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

class CChangemarkPrintReport;
class ZODPdfExportRenderer;

// The PDF option word.
constexpr uint32_t kPdfMarkupsAsAnnotations = 0x01;
constexpr uint32_t kPdfA1b = 0x02;
constexpr uint32_t kPdfE1 = 0x04;
constexpr uint32_t kPdfFastWebView = 0x08;
constexpr uint32_t kPdfA1a = 0x10;
constexpr uint32_t kPdfA2b = 0x20;

class CPDFExporter : public ZODStitchExporter {
 public:
  static constexpr int kWarningNotWritten = 15;
  static constexpr int kWarningOptionConflict = 33;

  CPDFExporter(IExportController* controller, uint32_t options);
  ~CPDFExporter() override;

  void SetPdfOptions(uint32_t options) { pdfOptions_ = options; }
  void SetOwnerPassword(const DLString& password) { ownerPassword_ = password; }
  void SetUserPassword(const DLString& password) { userPassword_ = password; }
  void SetRemoveHiddenText(bool on) { removeHiddenText_ = on; }
  void SetLayeringMode(int mode) { layeringMode_ = mode; }
  // 1 forbids printing, 2 changing, 4 copying; strength 0 is 40-bit, else 128-bit.
  void SetPermissions(int flags, int strength) {
    permissionFlags_ = flags;
    strength_ = strength;
  }

  int ExportDocument(const DLString& path) override;
  void BeginExport(int pageCount) override;
  int WritePage(const DLString& path, int page) override;
  int EndExport(int pageCount) override;
  void DrawPageOnSheet(int page, const DLString& label, const DLRect& cell, float width, float height) override;

  // The page's extent in points as a rectangle from (0, 0): halved while a side exceeds 14,400,
  // doubled while one is below 36, rounded.
  static RECT GetOutputPageRect(float widthInches, float heightInches);

 protected:
  DLRect SheetToDevice(const DLRect& rect) const override;

 private:
  // Renderer, engine and output; false (with its warning) when nothing can be written.
  bool Open(const DLString& path, int pageCount);
  bool WritePageContent(int outputIndex, int page);
  // Report pages, bookmarks and the file; the result after it (failed when it was not written).
  int Finish(int result);
  // Whether the page is to be flattened into one picture: a page under a blockout, or one with
  // transparency in archive output (PDF/A-1 holds none).
  bool NeedsPicture(int page);
  // The page as one picture of what it shows, drawn over the whole output page.
  bool RasterizePage(int page, const DLRect& cell, float width, float height);

  uint32_t pdfOptions_ = 0;
  DLString ownerPassword_;
  DLString userPassword_;
  bool removeHiddenText_ = false;
  int permissionFlags_ = 0;
  int strength_ = 1;
  int failed_ = 0;
  int outputCounter_ = 0;
  float sheetHeight_ = 0.0f;  // of the sheet being laid out, in its device units
  std::vector<std::unique_ptr<CChangemarkPrintReport>> notes_;
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace OXU
