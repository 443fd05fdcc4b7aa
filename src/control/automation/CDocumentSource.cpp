#include "control/automation/CDocumentSource.h"

namespace OXU {

namespace {

bool TooLong(const DLString& value) { return value.GetLength() > CDocumentSource::kMaxNameLength; }

}  // namespace

bool CDocumentSource::IsNoFile(const DLString& value) {
  return value.GetLength() == 0 || value.EqualsNoCase(control_.GetNoFileText()) ||
         value.EqualsNoCase(u"No File Loaded");
}

DLString CDocumentSource::OrNoFile(const DLString& name) {
  return name.GetLength() > 0 ? name : control_.GetNoFileText();
}

DLString CDocumentSource::GetFilename() { return documentLoaded ? filename : control_.GetNoFileText(); }

void CDocumentSource::PutFilename(const DLString& value) {
  if (TooLong(value)) return;
  // A close the user refuses keeps the open document and its name.
  if (documentLoaded && !control_.CloseDocument(false)) return;
  filename = value;
  documentLoaded = false;
  if (IsNoFile(value)) return;
  if (windowReady)
    control_.OpenDocument();
  else
    filenamePending = true;
}

DLString CDocumentSource::GetCompareFilename() { return documentLoaded ? compareFilename : control_.GetNoFileText(); }

void CDocumentSource::PutCompareFilename(const DLString& value) {
  if (TooLong(value)) return;
  if (control_.IsCompareActive()) CloseCompareFile();
  compareFilename = value;
  if (IsNoFile(value)) return;
  if (windowReady && documentLoaded)
    control_.OpenCompareFile();
  else
    compareFilenamePending = true;
}

DLString CDocumentSource::GetMrkReviewFilename() {
  return OrNoFile(windowReady ? control_.GetReviewMarkupNames() : mrkReviewFilename);
}

void CDocumentSource::PutMrkReviewFilename(const DLString& value) {
  if (TooLong(value)) return;
  mrkReviewFilename = value;
  if (IsNoFile(value)) return;
  if (windowReady)
    control_.OpenMarkupReview(value);
  else
    mrkReviewPending = true;
}

DLString CDocumentSource::GetMrkEditFilename() {
  return OrNoFile(windowReady ? control_.GetEditMarkupName() : mrkEditFilename);
}

void CDocumentSource::PutMrkEditFilename(const DLString& value) {
  if (TooLong(value)) return;
  mrkEditFilename = value;
  if (IsNoFile(value)) return;
  if (windowReady)
    control_.OpenMarkupEdit(value);
  else
    mrkEditPending = true;
}

void CDocumentSource::CloseFile() {
  if (documentLoaded) control_.CloseDocument(false);
}

void CDocumentSource::CloseCompareFile() {
  if (!documentLoaded || !control_.IsCompareActive()) return;
  control_.LeaveCompareMode();
  const DLString closed = compareFilename;
  compareFilename = control_.GetNoFileText();
  secondCompareFilename = compareFilename;
  control_.FireCompareFileClosed(closed);
}

void CDocumentSource::FinishInitialisation() {
  windowReady = true;
  // Each stored name is given again, as the host gave it, now that it can be opened.
  const auto replay = [this](bool& pending, const DLString& value, void (CDocumentSource::*put)(const DLString&)) {
    if (!pending) return;
    pending = false;
    (this->*put)(DLString(value));
  };
  replay(filenamePending, filename, &CDocumentSource::PutFilename);
  replay(mrkEditPending, mrkEditFilename, &CDocumentSource::PutMrkEditFilename);
  replay(mrkReviewPending, mrkReviewFilename, &CDocumentSource::PutMrkReviewFilename);
  replay(compareFilenamePending, compareFilename, &CDocumentSource::PutCompareFilename);
}

}  // namespace OXU
