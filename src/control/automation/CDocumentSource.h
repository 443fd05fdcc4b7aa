// What the control shows and where its names come from: the document (Filename, with SRC and
// DocID as synonyms), the document compared with it, the review and edit markup files, and the
// control's version text. Setting a name closes what is open and opens the new one at once once
// the control window exists, or keeps it pending until the window is made (FinishInitialisation
// replays it). A name that is empty or reads "No File Loaded" in any case opens nothing.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// What the document source needs of the control that owns it.
class IDocumentSourceControl {
 public:
  // Closes the open document, asking first about edited markups; false when the user kept it.
  virtual bool CloseDocument(bool forced) = 0;
  // Opens the document of the stored Filename (errors are collected and shown by the open).
  virtual void OpenDocument() = 0;
  // Opens the stored compare file beside the document.
  virtual void OpenCompareFile() = 0;
  virtual bool IsCompareActive() = 0;
  // Leaves compare mode: the compare document closes and its windows hide.
  virtual void LeaveCompareMode() = 0;
  // The names of the open review markups joined by "*", and of the edit markup.
  virtual DLString GetReviewMarkupNames() = 0;
  virtual DLString GetEditMarkupName() = 0;
  // The control's own OpenMarkupReview and OpenMarkupEdit members, called through its interface.
  virtual void OpenMarkupReview(const DLString& names) = 0;
  virtual void OpenMarkupEdit(const DLString& name) = 0;
  virtual void FireCompareFileClosed(const DLString& name) = 0;
  // String 180 of the control's resources, "No File Loaded" in English.
  virtual DLString GetNoFileText() = 0;

 protected:
  ~IDocumentSourceControl() = default;
};

class CDocumentSource {
 public:
  // Names longer than this (the longest path a file system takes) are not taken from hosts.
  static constexpr int kMaxNameLength = 32767;

  explicit CDocumentSource(IDocumentSourceControl& control) : control_(control) {}

  DLString GetFilename();
  void PutFilename(const DLString& value);
  DLString GetCompareFilename();
  void PutCompareFilename(const DLString& value);
  DLString GetMrkReviewFilename();
  void PutMrkReviewFilename(const DLString& value);
  DLString GetMrkEditFilename();
  void PutMrkEditFilename(const DLString& value);
  void CloseFile();
  void CloseCompareFile();

  // The window and its children exist: the pending names are opened, the document first.
  void FinishInitialisation();
  // Whether a value names no file.
  bool IsNoFile(const DLString& value);

  // The control's fields: the last names given, the version text, and the flags.
  DLString filename;
  DLString compareFilename;
  DLString secondCompareFilename;
  DLString mrkReviewFilename;
  DLString mrkEditFilename;
  DLString versionString;
  bool windowReady = false;
  bool documentLoaded = false;
  bool filenamePending = false;
  bool compareFilenamePending = false;
  bool mrkReviewPending = false;
  bool mrkEditPending = false;

 private:
  DLString OrNoFile(const DLString& name);

  IDocumentSourceControl& control_;
};

}  // namespace OXU
