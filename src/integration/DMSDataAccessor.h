// A document's way to its document server: every markup, stamp template, database value,
// security file, redaction list, permission check, export upload and signature item the viewer
// asks for is one call here. True means the work is done (or there was nothing to do); false
// that it failed, with the reason in the document's error texts. Out-arguments are written only
// where an operation says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "integration/ISourceStream.h"
#include "platform/gdi/GdiTypes.h"

namespace integration {

using NameList = std::vector<std::u16string>;

class DMSDataAccessor {
 public:
  virtual bool GetDocDisplayName(std::u16string* name) = 0;
  virtual bool GetMarkupDisplayName(const std::u16string& nativeName, std::u16string* displayName) = 0;
  virtual bool GetMarkupNativeName(const std::u16string& name, std::u16string* nativeName) = 0;
  virtual bool RetrieveMarkupList(bool readOnly, NameList& nativeNames) = 0;
  virtual bool GetMarkupDate(const std::u16string& nativeName, int64_t* date) = 0;
  virtual bool GetMarkupAuthor(const std::u16string& nativeName, std::u16string* author) = 0;
  virtual bool RetrieveMarkup(const std::u16string& nativeName, bool readOnly, std::u16string* localFile) = 0;
  virtual bool SaveMarkup(const std::u16string& nativeName, const std::u16string& markupFile) = 0;
  virtual bool SaveAsMarkup(std::u16string* name, const std::u16string& markupFile) = 0;
  virtual bool ExportCSFWithMarkupBurnin(const std::u16string& fileName, ISourceStream* source, bool* cancelled,
                                         HWND owner) = 0;
  virtual bool ExportPDFWithMarkupBurnin(const std::u16string& fileName, const std::u16string& pdfFile, bool* cancelled,
                                         HWND owner) = 0;
  virtual bool ExportTIFWithMarkupBurnin(const std::u16string& fileName, const std::u16string& tifFile, bool* cancelled,
                                         HWND owner) = 0;
  virtual int GetMarkupCount() = 0;
  virtual bool SaveMarkupAsDXF(const std::u16string& nativeName, const std::u16string& dxfFile) = 0;
  virtual bool GetDBValue(const std::u16string& dbParameter, std::u16string* value) = 0;
  virtual bool CloseDoc() = 0;
  virtual bool CloseMarkup(const std::u16string& nativeName) = 0;
  virtual bool IsDuplicateMarkupName(const std::u16string& displayName, bool* isDuplicate) = 0;
  virtual bool IsValidMarkupName(const std::u16string& name, bool* isValid) = 0;
  virtual bool IsMultiSourceDocument(bool* isMultiSource) = 0;
  virtual bool RetrieveSourceForMultiSourceDocument(const std::u16string& first, const std::u16string& second) = 0;
  virtual bool GenerateMultiSourceXDL(const std::u16string& first, const std::u16string& second) = 0;
  virtual int GetPageIndexForMultiSourceDocument(const std::u16string& first, const std::u16string& second) = 0;
  virtual bool CleanupMarkup(const std::u16string& ignored) = 0;
  virtual bool GetSecurityXML(std::u16string* localFile) = 0;
  virtual bool GetRedactListFile(std::u16string* localFile) = 0;
  virtual bool HasPermission(bool* allowed) = 0;
  virtual bool RetrieveStampTemplateList(NameList& nativeNames) = 0;
  virtual bool RetrieveStampTemplate(const std::u16string& nativeName, std::u16string* localFile) = 0;
  virtual bool GetStampTemplateDisplayName(const std::u16string& nativeName, std::u16string* displayName) = 0;
  virtual bool SaveStampTemplate(const std::u16string& nativeName, const std::u16string& templateFile) = 0;
  virtual bool IsValidStampTemplateName(const std::u16string& name, bool* isValid) = 0;
  virtual bool IsDuplicateStampTemplateName(const std::u16string& displayName, bool* isDuplicate) = 0;
  virtual bool SaveAsStampTemplate(const std::u16string& displayName, std::u16string* nativeName,
                                   const std::u16string& templateFile) = 0;
  virtual bool CloseStampTemplate(const std::u16string& nativeName) = 0;
  virtual bool InsertStampTemplate(const std::u16string& nativeName, std::u16string* localFile) = 0;
  virtual bool ResolveStampEntityTokenSet(const std::u16string& request, std::u16string* response, HWND owner) = 0;
  virtual bool OutputTextCompareReport(const std::u16string& fileName, const std::u16string& pdfFile, HWND owner) = 0;
  virtual bool GetDocCompareDocDisplayName(std::u16string* name) = 0;
  // For the signature image, initials image, seal image, name and title in turn: a rule of
  // four fields joined by "<|>" and whether the item is allowed.
  virtual void GetRulesForSignatureDataItems(const std::u16string& userId, std::u16string* signatureRule,
                                             bool* signatureAllowed, std::u16string* initialsRule,
                                             bool* initialsAllowed, std::u16string* sealRule, bool* sealAllowed,
                                             std::u16string* nameRule, bool* nameAllowed, std::u16string* titleRule,
                                             bool* titleAllowed, bool* suppressEditDialog, bool* requested) = 0;
  virtual bool GetSignatureItemData(const std::u16string& userId, const std::u16string& type,
                                    const std::u16string& extension, std::u16string* data) = 0;
  virtual bool SaveSignatureItemData(const std::u16string& userId, const std::u16string& type,
                                     const std::u16string& data, bool isImage) = 0;
  virtual ~DMSDataAccessor() = default;
};

}  // namespace integration
