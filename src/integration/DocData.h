// One document's launch parameters, its way to the document server and its error texts. It
// derives the document's name and extension and its multi-source facts from the parameters,
// turns an operation's launch parameter into the URL and fixed parameters of a request, and is
// the error owner of the requests made for the document.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "http/HttpAgentImpl.h"
#include "http/IHTTPRequestOwnerWantsErrorMsgs.h"

namespace integration {

class DMSDataAccessor;
class DLRetriever;

class DocData : public http::IHTTPRequestOwnerWantsErrorMsgs {
 public:
  using Parameters = std::map<std::u16string, std::u16string>;

  // Empty, with its accessor.
  DocData();
  ~DocData() override;
  DocData(const DocData&) = delete;
  DocData& operator=(const DocData&) = delete;

  DMSDataAccessor& Accessor() { return *accessor_; }
  // The document's retriever, owned; null until the integration chooses one. A retriever that
  // another replaces stays until the record goes, so the memory blocks it handed out stay valid.
  DLRetriever* Retriever() const { return retriever_.get(); }
  void SetRetriever(std::unique_ptr<DLRetriever> retriever);
  // The document closes: the files its retrievers made go.
  void ReleaseRetrieverFiles();
  // Whether a document named by a local path may be served: only when the host's own
  // parameters named it.
  bool LocalDocumentAllowed() const { return localDocumentAllowed_; }
  void AllowLocalDocument(bool allowed) { localDocumentAllowed_ = allowed; }

  // Names are kept lower-cased; an absent one reads as empty.
  std::u16string GetParam(const std::u16string& name) const;
  // A "dateformat" that the runtime's strftime would not read whole is stored as "%c".
  void SetParam(const std::u16string& name, const std::u16string& value);
  // The value is "true" in any letter case.
  bool GetBoolParam(const std::u16string& name) const;
  // No parameters, and the name and extension derived from them forgotten.
  void ClearParams();
  const Parameters& GetParams() const { return params_; }

  std::u16string GetMainFilePath() const { return mainFilePath_; }
  void SetMainFilePath(const std::u16string& path) { mainFilePath_ = path; }
  std::u16string GetEditingMarkup() const { return editingMarkup_; }
  void SetEditingMarkup(const std::u16string& name) { editingMarkup_ = name; }
  bool IsMarkupOpenForEdit(const std::u16string& name) const;
  void AddReviewMarkup(const std::u16string& name);
  void RemoveReviewMarkup(const std::u16string& name);
  bool IsReviewMarkup(const std::u16string& name) const;
  std::vector<std::u16string> GetReviewMarkups() const { return reviewMarkups_; }
  // Pairs at the same positions; names without a file are not recorded.
  void RecordRetrievedDLs(const std::vector<std::u16string>& names, const std::vector<std::u16string>& files);
  void RecordRetrievedDL(const std::u16string& name, const std::u16string& file);

  std::u16string GetLastErrorMessage() const { return lastErrorMessage_; }
  std::u16string GetLastErrorDetail() const { return errorDetail_; }
  void SetLastErrorMessage(const std::u16string& text) { lastErrorMessage_ = text; }
  void ClearErrors();
  void SetErrorMessage(const std::u16string& text) override { errorDetail_ = text; }
  // The server's own last error text through "getlasterror"; empty when there is none.
  void GetLastErrorMessageFromServer(std::u16string* text) override;

  // "docsource", else "docid"; kept once found.
  std::u16string GetDocumentName();
  // "docextension", else what follows the name's last ".", up to a "&", at most 6 units; "tmp"
  // for a name without "."; kept once found.
  std::u16string GetExtension();
  bool IsDisplayListFile();
  bool ConvertOnClient() const { return GetBoolParam(u"convertonclient"); }
  bool ConvertInClientMemory();
  bool RetrieveCsfByByteRange();
  // Asks the document URL for its page count when "taskspacemultisourcecheck" is exactly
  // "true"; then whether "multisourcepages" is set.
  bool isMultiSourceDocument();

  // The agent's error tag, URL, "oxumethod" and fixed parameters for the operation; false with
  // the reason in the error detail.
  bool PrepareServerRequest(const std::u16string& operation, http::HttpAgentImpl& agent);
  // The rule by which an operation's launch parameter value (a URL, or "methodurl," and the URL
  // followed by comma-separated name and value pairs) sets up a request. The owner, when given,
  // hears why a value is refused.
  static bool ResolveServerMethodUrl(const std::u16string& operation, const std::u16string& value,
                                     http::HttpAgentImpl& agent, http::IHTTPRequestOwnerWantsErrorMsgs* owner);

 private:
  std::unique_ptr<DMSDataAccessor> accessor_;
  std::unique_ptr<DLRetriever> retriever_;
  std::vector<std::unique_ptr<DLRetriever>> replacedRetrievers_;
  bool localDocumentAllowed_ = false;
  std::u16string mainFilePath_;
  std::u16string editingMarkup_;
  Parameters params_;
  std::map<std::u16string, std::u16string> retrievedDLs_;
  std::vector<std::u16string> reviewMarkups_;
  std::u16string lastErrorMessage_;
  std::u16string errorDetail_;
  std::u16string documentName_;
  std::u16string extension_;
};

}  // namespace integration
