// The plug-in's own messages: strings of its module's string table.
#pragma once

#include <string>

namespace integration {

enum PluginString : unsigned {
  kDescription = 100,              // "Generic Integration"
  kNameExists = 101,               // "Name already exists, please choose another name."
  kNameExistsCaption = 102,        // "Warning"
  kNameInvalid = 103,              // "Name is invalid, please choose another name."
  kNameInvalidCaption = 104,       // "Warning"
  kNoMoreForReview = 105,          // "There are no more markups available for review."
  kNoMoreCaption = 106,            // "Warning."
  kSavePdfTitle = 107,             // "Save PDF Dialog"
  kNameColumn = 109,               // "Name"
  kAuthorColumn = 110,             // "Author"
  kDateColumn = 111,               // "Date"
  kCsfMailNote = 112,              // "Please view the attached CSF file with ..."
  kSaveCsfTitle = 113,             // "Save CSF Dialog"
  kOpenCaption = 114,              // "Markup Open"
  kOpenForReviewCaption = 115,     // "Markup Open for Review"
  kSaveAsDxfCaption = 116,         // "Save As DXF"
  kSaveAsCaption = 117,            // "Save As"
  kPdfMailNote = 118,              // "Please view the attached PDF file with a PDF reader."
  kCsfFilter = 119,                // "CSF Files"
  kPdfFilter = 120,                // "PDF Files"
  kExportPdfFailed = 121,          // "Failed to export PDF."
  kOpenStampCaption = 123,         // "Open Stamp Template"
  kUnretrievable = 124,            // "Unable to retrieve prepublished file"
  kSelectStampCaption = 125,       // "Select Stamp File"
  kSaveTifTitle = 126,             // "Save TIF Dialog"
  kTifFilter = 127,                // "TIF Files"
  kTifMailNote = 128,              // "Please view the attached TIF file with a TIFF viewer."
  kMarkupDisplayNameFailed = 129,  // "Failed to get markup display name"
  kMarkupAuthorFailed = 130,       // "Failed to get markup author"
  kExportTifFailed = 131,          // "Failed to export TIF."
  kNoPermission = 132,             // "You do not have permission to view this file."
  kHelpMissing = 133,              // "Help file does not exist."
  kNoHelpFile = 134,               // "No help file specified."
  kHelpErrorCaption = 135,         // "Help Error"
  kNoMoreForEdit = 145,            // "There are no more markups available for edit."
  kInitializeFailed = 146,         // "Failed to initialize."
  kPublishFailed = 147,            // "Failed to publish document."
  kCsfFailed = 148,                // "Failed to create CSF file."
  kDocDisplayNameFailed = 149,     // "Failed to retrieve a user-friendly name to display ..."
  kDbValueFailed = 150,            // "Failed to retrieve the value for the predefined token"
  kSecurityXmlFailed = 151,        // "Failed to retrieve publish security options file ..."
  kOpenMarkupFailed = 152,         // "Failed to open markup."
  kSaveDxfFailed = 153,            // "Failed to save markup as dxf."
  kSaveMarkupFailed = 154,         // "Failed to save markup."
  kCloseMarkupFailed = 155,        // "Failed to close markup."
  kExportCsfFailed = 156,          // "Failed to export CSF."
  kNoMarkupDisplayName = 157,      // "Cannot get display name for markup."
  kMarkupMissing = 158,            // "Markup does not exist"
  kVersion = 160,                  // "6.3.0.153"
  kCompareIsOriginal = 161,        // "Compare file is the same as the original."
  kReportFailed = 164,             // "Failed to output text compare report."
  kMarkupListFailed = 165,         // "Failed to retrieve markup list.  Please check ..."
  kSignatureItemFailed = 167,      // "The signature item could not be saved."
  kMailFailed = 168,               // "Error sending file via email."
  kNoDocId = 170,                  // "Required docid OrlixXParam not present in launch page."
};

// The text of the id; empty when the table has none.
std::u16string LoadPluginString(unsigned id);

}  // namespace integration
