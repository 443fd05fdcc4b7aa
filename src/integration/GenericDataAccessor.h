// The plug-in's document-server accessor: each operation is one request whose URL and fixed
// parameters come from the launch parameter named after its server operation, with the
// document's identity, session and user added, and whose answer is read in the server's line
// formats. Answers are bounded: a list or text larger than the bounds below fails with a text
// that names the operation.
#pragma once

#include <cstddef>

#include "http/HttpAgent.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DocData.h"

namespace integration {

// The most bytes of a text answer, entries of a list answer and units of one of its lines.
inline constexpr size_t kMaxAnswerBytes = 16u << 20;
inline constexpr size_t kMaxListEntries = 100000;
inline constexpr size_t kMaxNameLength = 4096;

class GenericDataAccessor final : public DMSDataAccessor {
 public:
  explicit GenericDataAccessor(DocData* doc);
  ~GenericDataAccessor() override;

  bool GetDocDisplayName(std::u16string* name) override;
  bool GetMarkupDisplayName(const std::u16string& nativeName, std::u16string* displayName) override;
  bool GetMarkupNativeName(const std::u16string& name, std::u16string* nativeName) override;
  bool RetrieveMarkupList(bool readOnly, NameList& nativeNames) override;
  bool GetMarkupDate(const std::u16string& nativeName, int64_t* date) override;
  bool GetMarkupAuthor(const std::u16string& nativeName, std::u16string* author) override;
  bool RetrieveMarkup(const std::u16string& nativeName, bool readOnly, std::u16string* localFile) override;
  bool SaveMarkup(const std::u16string& nativeName, const std::u16string& markupFile) override;
  bool SaveAsMarkup(std::u16string* name, const std::u16string& markupFile) override;
  bool ExportCSFWithMarkupBurnin(const std::u16string& fileName, ISourceStream* source, bool* cancelled,
                                 HWND owner) override;
  bool ExportPDFWithMarkupBurnin(const std::u16string& fileName, const std::u16string& pdfFile, bool* cancelled,
                                 HWND owner) override;
  bool ExportTIFWithMarkupBurnin(const std::u16string& fileName, const std::u16string& tifFile, bool* cancelled,
                                 HWND owner) override;
  int GetMarkupCount() override;
  bool SaveMarkupAsDXF(const std::u16string& nativeName, const std::u16string& dxfFile) override;
  bool GetDBValue(const std::u16string& dbParameter, std::u16string* value) override;
  bool CloseDoc() override;
  bool CloseMarkup(const std::u16string& nativeName) override;
  bool IsDuplicateMarkupName(const std::u16string& displayName, bool* isDuplicate) override;
  bool IsValidMarkupName(const std::u16string& name, bool* isValid) override;
  bool IsMultiSourceDocument(bool* isMultiSource) override;
  bool RetrieveSourceForMultiSourceDocument(const std::u16string&, const std::u16string&) override;
  bool GenerateMultiSourceXDL(const std::u16string&, const std::u16string&) override;
  int GetPageIndexForMultiSourceDocument(const std::u16string&, const std::u16string&) override;
  bool CleanupMarkup(const std::u16string&) override;
  bool GetSecurityXML(std::u16string* localFile) override;
  bool GetRedactListFile(std::u16string* localFile) override;
  bool HasPermission(bool* allowed) override;
  bool RetrieveStampTemplateList(NameList& nativeNames) override;
  bool RetrieveStampTemplate(const std::u16string& nativeName, std::u16string* localFile) override;
  bool GetStampTemplateDisplayName(const std::u16string& nativeName, std::u16string* displayName) override;
  bool SaveStampTemplate(const std::u16string& nativeName, const std::u16string& templateFile) override;
  bool IsValidStampTemplateName(const std::u16string& name, bool* isValid) override;
  bool IsDuplicateStampTemplateName(const std::u16string& displayName, bool* isDuplicate) override;
  bool SaveAsStampTemplate(const std::u16string& displayName, std::u16string* nativeName,
                           const std::u16string& templateFile) override;
  bool CloseStampTemplate(const std::u16string& nativeName) override;
  bool InsertStampTemplate(const std::u16string& nativeName, std::u16string* localFile) override;
  bool ResolveStampEntityTokenSet(const std::u16string& request, std::u16string* response, HWND owner) override;
  bool OutputTextCompareReport(const std::u16string& fileName, const std::u16string& pdfFile, HWND owner) override;
  bool GetDocCompareDocDisplayName(std::u16string* name) override;
  void GetRulesForSignatureDataItems(const std::u16string& userId, std::u16string* signatureRule,
                                     bool* signatureAllowed, std::u16string* initialsRule, bool* initialsAllowed,
                                     std::u16string* sealRule, bool* sealAllowed, std::u16string* nameRule,
                                     bool* nameAllowed, std::u16string* titleRule, bool* titleAllowed,
                                     bool* suppressEditDialog, bool* requested) override;
  bool GetSignatureItemData(const std::u16string& userId, const std::u16string& type, const std::u16string& extension,
                            std::u16string* data) override;
  bool SaveSignatureItemData(const std::u16string& userId, const std::u16string& type, const std::u16string& data,
                             bool isImage) override;

 private:
  // One export's launch parameters and server operation.
  struct ExportKind;

  void SetStandardParameters(http::HttpAgentImpl& agent);
  void SetCustomIntegrationParameters(http::HttpAgentImpl& agent);
  void SetLoginNameParameter(http::HttpAgentImpl& agent);
  void SetMarkupDirParameters(http::HttpAgentImpl& agent);
  void SetLastErrorMessage(unsigned id);
  // The reason of a refusal of this accessor's own, as the error detail.
  void Refuse(const char16_t* operation, const std::u16string& reason);

  // A GET whose text answer is bounded and holds no zero byte.
  bool GetText(http::HttpAgentImpl& agent, const char16_t* operation, std::u16string* text);
  // The answer's lines, bounded in number and length.
  bool ReadLines(const char16_t* operation, const std::u16string& answer, NameList* lines);
  // The file goes up whole, as a multipart form when "multipartmarkupsaves" is set; `raw` names
  // the file part after "filename", otherwise after "markupname" with ".xml".
  bool Upload(http::HttpAgentImpl& agent, const std::u16string& file, bool raw, const char16_t* failureLog,
              std::u16string* response);
  // The first entry that begins with the display name; false (and a reason) when none does.
  bool FindNewName(const char16_t* operation, const NameList& list, const std::u16string& displayName,
                   std::u16string* nativeName);
  // Saved on this computer or mailed, as the document's delivery parameters say, else sent to
  // the server.
  bool Export(const ExportKind& kind, const std::u16string& fileName, ISourceStream* source, const std::u16string& file,
              bool* cancelled, HWND owner);
  enum class Naming { kNone, kMarkup, kStampTemplate };
  // The agent set up for the server operation with the standard parameters and, for a markup or
  // a stamp template, its native and display names; false when either cannot be had.
  bool Prepare(http::HttpAgentImpl& agent, const char16_t* serverOperation, Naming naming,
               const std::u16string& nativeName, std::u16string* displayName = nullptr);
  // A GET into a new file of the download folder, whose path goes to `localFile`.
  bool FetchFile(http::HttpAgentImpl& agent, const std::u16string& extension, std::u16string* localFile);
  // A GET of a file, made only when its server operation is configured.
  bool GetFileOf(const char16_t* serverOperation, const char16_t* extension, std::u16string* localFile);
  // Whether some entry of the markup or stamp-template list has the display name; never when
  // the parameter allows duplicates.
  bool IsDuplicateName(const char16_t* allowedParameter, Naming naming, const std::u16string& displayName,
                       bool* isDuplicate);
  // A GET whose answer is not read, made only when its server operation is configured.
  bool OptionalGet(const char16_t* serverOperation, Naming naming, const std::u16string& nativeName);

  DocData* doc_;
};

}  // namespace integration
