// The numbered file requests a host may answer itself, and the numbered kinds of finished output
// files the control hands over. Hosts see both numbers: the request kinds as the IOID of
// RegisterFileIOEvent and FileIOEventRegistered, the output kinds as the FileType of
// TempOutputFileCreated.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

enum FileRequestKind : int {
  kAnyFileRequest = -1,  // in the host-handled set: every kind
  kRequestOpenDocument = 0,
  kRequestMarkupReview = 1,
  kRequestMarkupEdit = 2,
  kRequestMarkupSaveAs = 3,
  kRequestMarkupSaveAsDxf = 4,
  kRequestDownloadOriginal = 5,
  kRequestOpenStampTemplate = 6,
  kRequestSaveAsStampTemplate = 7,
  kRequestSaveViewAs = 8,
  kRequestExportPdf = 9,
  kRequestExportTiff = 10,
  // 11 is not used by any request.
  kRequestExportCsf = 12,
  kRequestRasterMarkup = 13,
  kRequestTextCompareReport = 14,
  kRequestCloseMarkupReview = 15,
  kRequestMarkupSave = 16,
  kRequestSaveStampTemplate = 17,
  kRequestMarkupNew = 18,
  kRequestMarkupConsolidation = 19,
  kRequestNewStampTemplate = 20,
  kRequestCloseMarkupEdit = 21,
  kRequestCloseStampTemplate = 22,
  kRequestStampEntity = 23,
  kRequestSaveAsTakeoffTemplate = 24,
  kRequestTakeoffTemplate = 25,
};
constexpr int kLastFileRequestKind = 25;

enum OutputFileKind : int {
  kOutputMarkupSave = 0,
  kOutputMarkupSaveAs = 1,
  kOutputMarkupSaveAsDxf = 2,
  kOutputMarkupEditClosed = 3,
  kOutputMarkupReviewClosed = 4,
  kOutputMarkupReviewsClose = 5,
  kOutputCsfExport = 6,
  kOutputCsfPublish = 7,
  kOutputPdfExport = 8,
  kOutputTiffExport = 9,
  kOutputStampTemplateSave = 10,
  kOutputStampTemplateSaveAs = 11,
  kOutputStampTemplateClosed = 12,
  kOutputTextCompareReport = 13,
};

// The text handed over with a CSF output (kinds 6 and 7): the file, an unsigned decimal number
// and an integer in decimal or, after "0x", hexadecimal, joined by "|". A missing or empty field
// counts 0.
struct CsfOutputText {
  DLString file;
  uint32_t number = 0;
  int32_t secondNumber = 0;
};
CsfOutputText ReadCsfOutputText(const DLString& text);

}  // namespace OXU
