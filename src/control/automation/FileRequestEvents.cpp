#include "control/automation/FileRequestEvents.h"

#include "control/automation/COxAnswers.h"
#include "control/services/FileRequestKinds.h"

namespace OXU {

namespace {

com::Bstr Text(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

void SetAnswer(IOxStringAnswer* answer, const DLString& text) {
  const com::Bstr value = Text(text);
  answer->put_Answer(value.Get());
}

}  // namespace

void FireFileRequestEvent(CProxy_IOrlixViewEvents& events, int kind) {
  switch (kind) {
    case kRequestOpenDocument: events.Fire_RequestOpenFileGUI(); break;
    case kRequestMarkupReview: events.Fire_RequestMarkupFileReview(); break;
    case kRequestMarkupEdit: events.Fire_RequestMarkupFileEdit(); break;
    case kRequestMarkupSaveAs: events.Fire_RequestMarkupSaveAs(); break;
    case kRequestMarkupSaveAsDxf: events.Fire_RequestMarkupSaveAsDXF(); break;
    case kRequestDownloadOriginal: events.Fire_RequestLocalFilenameForDownloadOriginal(); break;
    case kRequestOpenStampTemplate: events.Fire_RequestOpenMarkupStampTemplate(); break;
    case kRequestSaveAsStampTemplate: events.Fire_RequestSaveAsMarkupStampTemplate(); break;
    case kRequestSaveViewAs: events.Fire_RequestSaveViewAs(0); break;
    case kRequestExportPdf: events.Fire_RequestExportPDFFilename(); break;
    case kRequestExportTiff: events.Fire_RequestExportTiffFilename(); break;
    case kRequestExportCsf: events.Fire_RequestExportCSFExFilename(); break;
    case kRequestRasterMarkup: events.Fire_RequestRasterMarkupFilename(); break;
    case kRequestTextCompareReport: events.Fire_RequestTextCompareReportFilename(); break;
    case kRequestCloseMarkupReview: events.Fire_RequestCloseMarkupReview(); break;
    case kRequestMarkupSave: events.Fire_RequestMarkupSave(); break;
    case kRequestSaveStampTemplate: events.Fire_RequestSaveMarkupStampTemplate(); break;
    case kRequestMarkupNew: events.Fire_RequestMarkupNew(); break;
    case kRequestMarkupConsolidation: events.Fire_RequestMarkupConsolidation(); break;
    case kRequestNewStampTemplate: events.Fire_RequestNewMarkupStampTemplate(); break;
    case kRequestCloseMarkupEdit: events.Fire_RequestCloseMarkupEdit(); break;
    case kRequestCloseStampTemplate: events.Fire_RequestCloseMarkupStampTemplate(); break;
    case kRequestStampEntity: events.Fire_RequestMarkupStampEntityFilename(); break;
    case kRequestSaveAsTakeoffTemplate: events.Fire_RequestSaveAsTakeoffTemplate(); break;
    case kRequestTakeoffTemplate: events.Fire_RequestTakeoffTemplateFilename(); break;
    default: break;
  }
}

bool FireTempOutputFileCreated(CProxy_IOrlixViewEvents& events, int kind, const DLString& fileName, bool& cancel) {
  const com::ComPtr<IOxBoolAnswer> answer = NewBoolAnswer();
  if (!answer) return false;
  answer->put_Answer(VARIANT_FALSE);
  events.Fire_TempOutputFileCreated(kind, fileName.GetData(), u"", answer.Get());
  cancel = ReadAnswer(answer.Get());
  return true;
}

bool FireRequestRasterFileForSignatureMarkup(CProxy_IOrlixViewEvents& events, const SignatureRequester& requester,
                                             int type, DLString& fileName, bool& handled) {
  const com::ComPtr<IOxStringAnswer> file = NewStringAnswer();
  const com::ComPtr<IOxBoolAnswer> handledAnswer = NewBoolAnswer();
  if (!file || !handledAnswer) return false;
  handledAnswer->put_Answer(VARIANT_FALSE);
  events.Fire_RequestRasterFileForSignatureMarkup(requester.user.GetData(), requester.docId.GetData(),
                                                  requester.docVersion.GetData(), type, file.Get(),
                                                  handledAnswer.Get());
  fileName = ReadAnswer(file.Get());
  handled = ReadAnswer(handledAnswer.Get());
  return true;
}

namespace {

// String answers holding the marks; false when one cannot be made.
bool MarkAnswers(const std::array<DLString, 5>& marks, std::array<com::ComPtr<IOxStringAnswer>, 5>& answers) {
  for (size_t i = 0; i < answers.size(); ++i) {
    answers[i] = NewStringAnswer();
    if (!answers[i]) return false;
    SetAnswer(answers[i].Get(), marks[i]);
  }
  return true;
}

}  // namespace

bool FireRequestSignatureStrings(CProxy_IOrlixViewEvents& events, const SignatureRequester& requester,
                                 std::array<DLString, 5>& marks, bool& handled, bool& suppressDialog) {
  std::array<com::ComPtr<IOxStringAnswer>, 5> answers;
  if (!MarkAnswers(marks, answers)) return false;
  const com::ComPtr<IOxBoolAnswer> handledAnswer = NewBoolAnswer();
  const com::ComPtr<IOxBoolAnswer> suppressAnswer = NewBoolAnswer();
  if (!handledAnswer || !suppressAnswer) return false;
  handledAnswer->put_Answer(VARIANT_FALSE);
  suppressAnswer->put_Answer(VARIANT_FALSE);
  events.Fire_RequestSignatureStrings(requester.user.GetData(), requester.docId.GetData(),
                                      requester.docVersion.GetData(), answers[0].Get(), answers[1].Get(),
                                      answers[2].Get(), answers[3].Get(), answers[4].Get(), handledAnswer.Get(),
                                      suppressAnswer.Get());
  for (size_t i = 0; i < answers.size(); ++i) marks[i] = ReadAnswer(answers[i].Get());
  handled = ReadAnswer(handledAnswer.Get());
  suppressDialog = ReadAnswer(suppressAnswer.Get());
  return true;
}

void FireReportSignatureStringsUpdate(CProxy_IOrlixViewEvents& events, const SignatureRequester& requester,
                                      const std::array<DLString, 5>& marks) {
  std::array<com::ComPtr<IOxStringAnswer>, 5> answers;
  if (!MarkAnswers(marks, answers)) return;
  events.Fire_ReportSignatureStringsUpdate(requester.user.GetData(), requester.docId.GetData(),
                                           requester.docVersion.GetData(), answers[0].Get(), answers[1].Get(),
                                           answers[2].Get(), answers[3].Get(), answers[4].Get());
}

}  // namespace OXU
