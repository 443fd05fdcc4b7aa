// The texts of a control error, built from the control's string table when the record is listed.
#include "control/services/CDLOXError.h"
#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"

namespace OXU {

namespace {

using namespace ControlString;

// Ends the current line and leaves one empty line, so whatever is appended next starts a new
// paragraph.
constexpr char16_t kBlankLine[] = u"\r\n\r\n";

// The plain codes: whether the message starts with the file line, then the message and title
// entries (0: none).
struct PlainText {
  // Looked up by FindPlainText. A code listed here never reaches the switch in BuildTexts, so a
  // code that needs extra text must stay out of the table.
  int code;
  bool fileLine;
  // String table id. With 0 nothing is loaded, so code 35 shows the file line alone.
  unsigned message;
  // Loaded without a test for 0, unlike the message, so every entry needs a real title id.
  unsigned title;
};

constexpr PlainText kPlainTexts[] = {
    {1, false, kUnspecifiedError, kError},
    {2, true, kInvalidFile, kError},
    {3, true, kInvalidFile, kError},
    {4, false, kCantLoadPage, kInvalidPage},
    {5, false, kCantLoadPage, kInvalidPage},
    {6, true, kCantAccessFile, kCantAccessFileTitle},
    {7, true, kInvalidFile, kError},
    {8, true, kInvalidFile, kError},
    {9, true, kInvalidFile, kError},
    {10, true, kInvalidFile, kError},
    {11, true, kCantOpenMarkup, kCantOpenMarkupTitle},
    {12, true, kCantOpenMarkup, kCantOpenMarkupTitle},
    {13, true, kDocumentVersionTooNew, kUpdateRequired},
    {15, true, kFormatNotSupported, kFormatNotSupportedTitle},
    {16, true, kEmbeddedFormatNotSupported, kFormatNotSupportedTitle},
    {17, false, kNoPrinter, kPrintError},
    {21, true, kInvalidFile, kError},
    {22, true, kCantOpenMarkup, kCantOpenMarkupTitle},
    {23, true, kCantLoadImage, kCantLoadImageTitle},
    {24, true, kInvalidPhraseList, kInvalidPhraseListTitle},
    {25, true, kCantResolveMarkups, kMarkupError},
    {29, true, kInvalidPassword, kInvalidPasswordTitle},
    {30, true, kCantLoadStamp, kCantLoadStampTitle},
    {32, true, kRuntime30Missing, kError},
    {35, true, 0, kError},
    {36, false, kCannotWrite, kCannotWriteTitle},
    {37, true, kPhraseListVersionTooNew, kInvalidPhraseListTitle},
    {39, true, kDuplicateMarkupItems, kCantOpenMarkupTitle},
    {40, false, kOutOfMemory, kOutOfMemory},
    {41, false, kPublishFailed, kPublishFailure},
    {42, true, kRuntime40Missing, kError},
    {43, false, kServerCommunication, kServerCommunicationTitle},
    {101, true, kInvalidPassword, kSecured},
    {103, true, kInvalidFile, kError},
    {104, true, k3DOnly, kSecured},
    {105, true, kNotYetViewable, kSecured},
    {107, true, kClockAdjusted, kClockAdjustedTitle},
    {109, true, kOtherNetwork, kSecured},
    {300, false, kConverterUnknown, kError},
    {302, false, kConverterConfiguration, kError},
    {303, false, kConverterMissing, kError},
    {304, false, kPrinterMissing, kError},
    {305, false, kConverterOffice, kError},
    {306, false, kMailSettings, kError},
    {307, false, kNoTempFiles, kError},
    {308, false, kLoadTimeout, kError},
    {309, false, kPrinterError, kError},
    {310, false, kComponentMissing, kError},
    {311, false, kLoadTimedOut, kError},
    {312, false, kMailProcessing, kError},
};

// Scans from the start and returns the first match, so a second entry for the same code would have
// no effect. Null sends the caller to its switch. The pointer refers to the static table and stays
// valid.
const PlainText* FindPlainText(int code) {
  for (const PlainText& entry : kPlainTexts) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

// Turns the record's code into message, title and details. It may run only once per record:
// message_ goes in as a file name and comes out as finished text, so a second run would take that
// text for the file name. Without an owner there is no string table to load from, and the record
// keeps the file name.
void CDLOXError::BuildTexts() {
  if (owner_ == nullptr) return;
  IControlOwner& owner = *owner_;
  auto text = [&](unsigned id) { return LoadResourceString(owner, id); };

  // Until now the message holds the file the record concerns.
  const DLString ownFile = message_;
  const bool documentOpen = owner.IsDocumentLoaded();
  // The record's own file is named only if the code asks for it and a document is open; otherwise
  // the owner's document title stands in.
  const DLString concerned = UsesOwnFileName() && documentOpen ? ownFile : owner.GetDocumentTitle(true);
  DLString fileLine = text(kFileLine);
  fileLine += concerned;
  fileLine += kBlankLine;

  // Set for every code, including those that end up without texts.
  documentKind_ = owner.GetActiveDocumentFileKind();
  const DLString expiry = owner.GetExpiryText();

  DLString message;
  DLString title;
  DLString details;
  // Version texts of a markup or a stamp read as the document's when no document is open.
  int textCode = code_;
  // Code 13 is in the table while 14 and 33 are not. With no document open, 33 therefore becomes
  // 13 and gets the table's document text; with one open it stays 33 and reaches its own case
  // below.
  if (!documentOpen && (code_ == 14 || code_ == 33)) textCode = 13;

  if (const PlainText* entry = FindPlainText(textCode)) {
    // Code 2 gives the file line, a blank line and the invalid file text; code 17 has no file line
    // and gives the printer text alone.
    if (entry->fileLine) message = fileLine;
    if (entry->message != 0) message += text(entry->message);
    title = text(entry->title);
  } else {
    switch (textCode) {
      case 14:
        message = fileLine;
        message += text(kMarkupVersionTooNew);
        title = text(kUpdateRequired);
        break;
      case 33:
        message = fileLine;
        message += text(kStampVersionTooNew);
        title = text(kUpdateRequired);
        break;
      case 18:
      case 19:
      case 31: {
        // Code 31 is a reference that was found but failed to load; 18 and 19 share the not found
        // wording.
        const bool failed = code_ == 31;
        DLString block = text(failed ? kReferenceCouldNotLoad : kReferenceFileNotFound);
        // Names the reference itself, not the document, so ownFile is used here whatever
        // UsesOwnFileName says.
        block += ownFile;
        block += kBlankLine;
        block += text(kEffectOnLoad);
        switch (GetReferenceEffect()) {
          case kEffectWarn: block += text(kWarnText); break;
          case kEffectIgnore: block += text(kIgnoreText); break;
          case kEffectAbort: block += text(kAbortText); break;
          // Any other effect leaves the block ending after the introductory effect text.
          default: break;
        }
        message = text(failed ? kReferenceFailed : kReferenceNotFound);
        message += kBlankLine;
        message += block;
        title = text(kFileLoadWarning);
        break;
      }
      case 20:
      case 26:
      case 28:
        message = text(kServerError);
        message += kBlankLine;
        title = text(kError);
        // Only these three codes fill the details; for all others details_ ends up empty.
        details = IntegrationDetailText();
        // The server's own text came as the file name.
        if (ownFile.GetLength() > 0) {
          details += kBlankLine;
          details += ownFile;
        }
        break;
      case 102:
        message = fileLine;
        message += text(kExpiredOn);
        // An expiry of "Never", in any letter case, is no date, so the sentence is left without
        // one.
        if (!expiry.EqualsNoCase(u"Never")) message += expiry;
        title = text(kSecured);
        break;
      case 226:
        message = text(kStampTemplatePage);
        message += kBlankLine;
        title = text(kError);
        break;
      default:
        break;  // no texts: 0, 34, 38, 106, 108, 110 and the unlisted codes
    }
  }
  // The members are replaced together at the end, also for codes without texts: those lose the
  // file name and end with three empty strings.
  message_ = message;
  title_ = title;
  details_ = details;
}

}  // namespace OXU
