// Numbers of the control's string-table entries that the control services read.
#pragma once

namespace OXU::ControlString {

constexpr unsigned kNoFileLoaded = 180;
constexpr unsigned kInvalidPasswordMessage = 181;
constexpr unsigned kSecuredCaption = 445;
constexpr unsigned kEnterFilePassword = 456;
constexpr unsigned kInvalidRedactionPassword = 467;
constexpr unsigned kFilePasswordProtected = 1035;
constexpr unsigned kShowDetails = 778;
constexpr unsigned kHideDetails = 779;
// The display-list application's texts: entry kApplicationTexts + text index.
constexpr unsigned kApplicationTexts = 6000;

enum : unsigned {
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
  kWarnText,
  kIgnoreText,
  kAbortText,
};

}  // namespace OXU::ControlString
