// The plug-in's own modal dialogs: picking markups and stamp templates, naming a new one,
// choosing markups to close, and choosing how a published file is delivered; and the two ways
// of delivering it on this computer, the save-file dialog and the user's mail program. Results
// of the dialogs: 0 confirmed, 1 cancelled, -1 failed.
#pragma once

#include <string>
#include <vector>

#include "integration/ISourceStream.h"
#include "platform/win/WinTypes.h"

namespace integration {

class DocData;

class MarkupDialogs {
 public:
  // Dialogs centre on the owner, which also owns the message boxes.
  explicit MarkupDialogs(HWND owner) : owner_(owner) {}
  virtual ~MarkupDialogs() = default;
  MarkupDialogs(const MarkupDialogs&) = delete;
  MarkupDialogs& operator=(const MarkupDialogs&) = delete;

  virtual int ShowCloseForReviewDialog(DocData* document, const std::vector<std::u16string>& nativeNames,
                                       std::vector<int>& selectedIndices);
  virtual void ShowNameExistsMessage(DocData* document);
  virtual void ShowNameInvalidMessage(DocData* document);
  virtual void ShowNoMoreMarkupsMessage(DocData* document, bool forReview);
  virtual int ShowMarkupOpenDialog(DocData* document, const std::vector<std::u16string>& nativeNames,
                                   std::vector<std::u16string>& selected, bool forReview);
  virtual int ShowSaveAsDialog(DocData* document, std::u16string* name);
  virtual int ShowSaveAsDXFDialog(DocData* document, std::u16string* name);
  virtual int ShowExportCSFOptionDialog(DocData* document);
  virtual int ShowExportPDFOptionDialog(DocData* document);
  virtual int ShowExportTIFOptionDialog(DocData* document);
  virtual int ShowOpenStampTemplateDialog(DocData* document, const std::vector<std::u16string>& nativeNames,
                                          std::u16string* selected, bool selectStampFile);
  virtual int ShowStampTemplateSaveAsDialog(DocData* document, std::u16string* name);
  virtual int ShowTextCompareReportOptionDialog(DocData* document);

 private:
  int RunOpenDialog(DocData* document, const std::vector<std::u16string>& nativeNames, int mode,
                    std::vector<int>& positions);
  int RunSaveAsDialog(int mode, std::u16string* name);
  int RunExportOptionDialog(DocData* document, int kind);
  void Message(unsigned text, unsigned caption);

  HWND owner_;
};

// Lets the user choose a path and writes the whole source there; the extension is added when
// the path does not end in it. True when written or cancelled (`cancelled` says which).
bool ExportPublishedFileToLocalFileSystem(const std::u16string& fileName, ISourceStream* source,
                                          const std::u16string& title, const std::u16string& filterText,
                                          const std::u16string& extension, HWND owner, bool* cancelled);

// Hands the file at `path` to the user's mail program as an attachment: 0 handed over (or the
// mail abandoned), 3 failed, with the reason in the document's last error message.
int EmailPublishedFile(DocData* document, const std::u16string& fileName, const std::u16string& noteText,
                       const std::u16string& path);

}  // namespace integration
