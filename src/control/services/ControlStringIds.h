// Numbers of the control's string-table entries that the control services read.
#pragma once

namespace OXU::ControlString {

// Names the string-table entries by number, for calls such as LoadResourceString, which looks a
// number up in the owner's resource module and gives an empty text when the entry is missing. The
// single constants each carry their own number and are not in numeric order, while the enum at the
// end counts up from one start value. The numbers have to agree with the string table of whichever
// module the owner supplies, a language library included.
constexpr unsigned kNoFileLoaded = 180;
// Not the same entry as kInvalidPassword in the enum, which is 6130. Both convert to unsigned, so
// mixing them up compiles and loads the other text.
constexpr unsigned kInvalidPasswordMessage = 181;
constexpr unsigned kSecuredCaption = 445;
constexpr unsigned kEnterFilePassword = 456;
constexpr unsigned kInvalidRedactionPassword = 467;
constexpr unsigned kFilePasswordProtected = 1035;
constexpr unsigned kErrorCaption = 704;
constexpr unsigned kRequestingDocument = 710;
constexpr unsigned kInvalidPageNumber = 2409;
constexpr unsigned kShowDetails = 778;
constexpr unsigned kHideDetails = 779;
// The file manager's dialogs.
constexpr unsigned kCsvDelimited = 211;
constexpr unsigned kAllFiles = 740;
constexpr unsigned kOpenFile = 741;
constexpr unsigned kMarkupFiles = 742;
constexpr unsigned kOpenMarkupForEdit = 743;
constexpr unsigned kSaveMarkupFile = 744;
constexpr unsigned kDxfFiles = 745;
constexpr unsigned kSaveMarkupAsDxf = 746;
constexpr unsigned kOpenMarkupForReview = 747;
constexpr unsigned kContentSecureFormat = 748;
constexpr unsigned kJpgFiles = 750;
constexpr unsigned kSaveViewAsJpg = 751;
constexpr unsigned kDownloadOriginal = 836;
constexpr unsigned kPdfFiles = 868;
constexpr unsigned kExportToPdf = 869;
constexpr unsigned kSelectImageFile = 881;
constexpr unsigned kPngFiles = 882;
constexpr unsigned kImageFiles = 894;
constexpr unsigned kPublishToCsf = 984;
constexpr unsigned kTiffFiles = 1031;
constexpr unsigned kExportToTiff = 1032;
constexpr unsigned kSelectStampFile = 1164;
constexpr unsigned kStampFiles = 1165;
constexpr unsigned kSaveStampFile = 1168;
constexpr unsigned kOpenStampFile = 1169;
constexpr unsigned kScriptFiles = 1233;
constexpr unsigned kTooManyScripts = 2541;
constexpr unsigned kCsvFiles = 3058;
constexpr unsigned kMailNotCreated = 3251;
constexpr unsigned kMailNoteCsf = 3252;
constexpr unsigned kMailNoteExport = 3253;
constexpr unsigned kExportAsCsv = 3059;
constexpr unsigned kTextCompareSuffix = 3405;
constexpr unsigned kExportTextCompareReport = 3406;
constexpr unsigned kFileNotWritable = 3644;
constexpr unsigned kFileRequired = 3698;
// This entry and the next two run in the order signature, initials, seal, as do the first three
// marks of IControlOwner::FireRequestSignatureStrings.
constexpr unsigned kSignatureMark = 3699;
constexpr unsigned kInitialsMark = 3700;
constexpr unsigned kSealImageMark = 3701;
constexpr unsigned kSignaturePng = 3810;
constexpr unsigned kInitialsPng = 3811;
constexpr unsigned kTakeoffTemplateFiles = 3880;
constexpr unsigned kOpenTakeoffTemplate = 3881;
constexpr unsigned kSaveTakeoffTemplate = 3882;
constexpr unsigned kMemberNotAvailable = 3990;
// The display-list application's texts: entry kApplicationTexts + text index.
constexpr unsigned kApplicationTexts = 6000;

// Unscoped, so an entry converts to the unsigned id that LoadResourceString takes, and its names
// share one scope with the constants above. Application texts start at 6000, so a text index of
// 100 would already land on kFileLine.
enum : unsigned {
  // Only this entry has a written value; the others follow by position up to kAbortText, 6172.
  // Inserting or removing a line shifts every later number away from its text in the string table,
  // so new entries belong at the end.
  kFileLine = 6100,
  kError,
  kUnspecifiedError,
  kInvalidFile,
  kCantLoadPage,
  kInvalidPage,
  kCantAccessFile,
  kCantAccessFileTitle,
  kCantOpenMarkup,
  kCantOpenMarkupTitle,
  kDocumentVersionTooNew,
  kUpdateRequired,
  kMarkupVersionTooNew,
  kFormatNotSupported,
  kEmbeddedFormatNotSupported,
  // Titles elsewhere in the enum come right after their message, but here
  // kEmbeddedFormatNotSupported (6114) lies between kFormatNotSupported (6113) and this title
  // (6115), so message + 1 is no general rule.
  kFormatNotSupportedTitle,
  kNoPrinter,
  kPrintError,
  kReferenceNotFound,
  kFileLoadWarning,
  kServerError,
  kIntegrationError,
  kFailedToInitialize,
  kServerDetails,
  kCantLoadImage,
  kCantLoadImageTitle,
  kInvalidPhraseList,
  kInvalidPhraseListTitle,
  kCantResolveMarkups,
  kMarkupError,
  kInvalidPassword,
  kInvalidPasswordTitle,
  kCantLoadStamp,
  kCantLoadStampTitle,
  kReferenceFailed,
  kRuntime30Missing,
  kStampVersionTooNew,
  kCannotWrite,
  kCannotWriteTitle,
  kPhraseListVersionTooNew,
  kDuplicateMarkupItems,
  kOutOfMemory,
  kPublishFailed,
  kPublishFailure,
  kRuntime40Missing,
  kServerCommunication,
  kServerCommunicationTitle,
  kSecured,
  kExpiredOn,
  k3DOnly,
  kNotYetViewable,
  kClockAdjusted,
  kClockAdjustedTitle,
  kOtherNetwork,
  kStampTemplatePage,
  kConverterUnknown,
  kConverterConfiguration,
  kConverterMissing,
  kPrinterMissing,
  kConverterOffice,
  kMailSettings,
  kNoTempFiles,
  kLoadTimeout,
  kPrinterError,
  kComponentMissing,
  kLoadTimedOut,
  kMailProcessing,
  kReferenceCouldNotLoad,
  kReferenceFileNotFound,
  kEffectOnLoad,
  // The last three follow the warning levels of IControlOwner::GetXRefWarningLevel, 0 Warn, 1
  // Ignore, 2 Abort: 6170 + 2 is kAbortText, 6172.
  kWarnText,
  kIgnoreText,
  kAbortText,
};

}  // namespace OXU::ControlString
