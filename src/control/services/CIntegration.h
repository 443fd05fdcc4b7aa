// The native interface between the viewer and an integration plug-in: 58 virtual operations in
// a fixed order (the destructor first), shared by the viewer's integration bridge, the wrapper
// control's sink and the plug-in. It is no COM interface: modules call the operations directly,
// so the slot order and the argument types are the contract.
//
// Texts are BSTR-backed strings (`com::Bstr`): every module allocates and frees them through the
// one process-wide BSTR allocator, so a text made by the plug-in may be freed by the viewer.
// Lists are standard vectors of them, the parameter map an ordered map keyed by lower-case
// parameter name. Out-arguments are references the callee assigns; results are one-byte truth
// values unless said otherwise. No operation lets an exception through.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "foundation/DLString.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/win/WinTypes.h"

namespace OXU {

// Orders texts code unit by code unit (a null text sorts as empty).
struct IntegrationTextLess {
  bool operator()(const com::Bstr& a, const com::Bstr& b) const { return a.View() < b.View(); }
};

using IntegrationText = com::Bstr;
using IntegrationTextList = std::vector<com::Bstr>;
using IntegrationParameterMap = std::map<com::Bstr, com::Bstr, IntegrationTextLess>;
using IntegrationTypeSet = std::set<com::Bstr, IntegrationTextLess>;
using IntegrationPositionList = std::vector<int32_t>;

// One stamp token the integration resolves: the viewer fills name, text and id; the integration
// fills value and must leave the other three as they came.
struct StampEntityToken {
  IntegrationText name;
  IntegrationText text;
  int32_t id = 0;
  IntegrationText value;
};
// Null entries are allowed and skipped by every reader.
using StampEntityTokenList = std::vector<StampEntityToken*>;

inline IntegrationText ToIntegrationText(const DLString& text) {
  return IntegrationText(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}
inline DLString FromIntegrationText(const IntegrationText& text) {
  return DLString(text.View().data(), static_cast<int>(text.Length()));
}

class CIntegration {
 public:
  using Text = IntegrationText;
  using TextList = IntegrationTextList;

  // 1
  virtual ~CIntegration() = default;
  // 2-3: texts shown by the viewer's members; empty means none.
  virtual Text Intg_GetVersionInfo() = 0;
  virtual Text Intg_GetIntegrationDescr() = 0;
  // 4: adds the server's parameters to the map; false stops the activation.
  virtual bool Intg_GetServerParams(IntegrationParameterMap& params) = 0;
  // 5: `parent` owns the plug-in's dialogs; `viewer` is the viewer's object (null from the viewer).
  virtual bool Intg_Initialize(const IntegrationParameterMap& params, HWND parent, IUnknown* viewer) = 0;
  // 6-7
  virtual bool Intg_CacheDLs(const Text& docId, const Text& docVersion, const TextList& names) = 0;
  // Places every listed part as folder + "\" + name.
  virtual bool Intg_GetDLs(const Text& docId, const Text& docVersion, const TextList& names, const Text& folder) = 0;
  // 8: one referenced file as a local file; `option` passes through unchanged.
  virtual bool Intg_GetDL(const Text& docId, const Text& docVersion, const Text& name, Text& localPath,
                          int32_t option) = 0;
  // 9: the document's main file: a local path, or a memory block the integration keeps valid
  // while the document lives (both data and size non-zero), or `byteRanges` set when the
  // document is read through Intg_GetByteRange; `extension` names the file kind without dot.
  virtual bool Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath,
                            const uint8_t*& data, uint64_t& size, Text& extension, bool& byteRanges) = 0;
  // 10-11: a missing part of a partly delivered package, and the complete package in `folder`.
  virtual bool Intg_GetMissingXDL(const Text& docId, const Text& docVersion, int32_t part, Text& newPath) = 0;
  virtual bool Intg_GetCompleteXDL(const Text& docId, const Text& docVersion, const Text& folder,
                                   Text& indexPath) = 0;
  // 12-15
  virtual bool Intg_GetDocDisplayName(const Text& docId, const Text& docVersion, Text& name) = 0;
  virtual bool Intg_CloseDoc(const Text& docId, const Text& docVersion) = 0;
  virtual bool Intg_GetDBValue(const Text& docId, const Text& docVersion, const Text& token, Text& value) = 0;
  virtual bool Intg_GetSecurityXML(const Text& docId, const Text& docVersion, Text& text) = 0;
  // 16-26: markups. A dialog answering true with an empty name means the user cancelled.
  virtual bool Intg_PopupOpenMarkupDialog(const Text& docId, const Text& docVersion, Text& name) = 0;
  virtual bool Intg_PopupOpenMarkupForReviewDialog(const Text& docId, const Text& docVersion, TextList& names) = 0;
  virtual bool Intg_OpenMarkup(const Text& docId, const Text& docVersion, Text& name, Text& localFile) = 0;
  // Files parallel to names; with `all` set the names come in empty and both lists are filled.
  virtual bool Intg_OpenMarkupForReview(const Text& docId, const Text& docVersion, TextList& names,
                                        TextList& localFiles, bool& all) = 0;
  virtual bool Intg_PopupSaveMarkupAsDXFDialog(const Text& docId, const Text& docVersion, Text& name) = 0;
  virtual bool Intg_SaveMarkupAsDXF(const Text& docId, const Text& docVersion, const Text& name,
                                    const Text& file) = 0;
  virtual bool Intg_SaveMarkup(const Text& docId, const Text& docVersion, Text& name, const Text& file,
                               bool& cancelled) = 0;
  virtual bool Intg_PopupSaveAsMarkupDialog(const Text& docId, const Text& docVersion, Text& name) = 0;
  virtual bool Intg_SaveAsMarkup(const Text& docId, const Text& docVersion, const Text& name, const Text& file,
                                 Text& storedName, bool& cancelled) = 0;
  // `mode` 0 for the markup open for edit, 1 for a markup open for review.
  virtual bool Intg_CloseMarkup(const Text& docId, const Text& docVersion, const Text& name, int32_t mode) = 0;
  // The chosen positions in `openNames`; as many as names means all.
  virtual bool Intg_PopupCloseMarkupForReviewDialog(const Text& docId, const Text& docVersion,
                                                    const TextList& openNames, IntegrationPositionList& chosen) = 0;
  // 27: read by no implementation.
  virtual bool Intg_Notify(int32_t code, const Text& detail) = 0;
  // 28-30: publishing with markups burnt in; a memory block when `data` is not null, else `file`.
  virtual bool Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                              const uint8_t* data, uint32_t size, bool& cancelled) = 0;
  virtual bool Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                              bool& cancelled) = 0;
  virtual bool Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                               bool& cancelled) = 0;
  // 31-32: the last failure's message for the user and its technical detail.
  virtual Text Intg_GetErrorMessage() = 0;
  virtual Text Intg_GetErrorMessageDetail() = 0;
  // 33-35: names appended to `names`; `all` false asks for the editable markups only.
  virtual bool Intg_RetrieveMarkupList(const Text& docId, const Text& docVersion, bool all, TextList& names) = 0;
  virtual bool Intg_GetMarkupDisplayName(const Text& docId, const Text& docVersion, const Text& nativeName,
                                         Text& displayName) = 0;
  // Read by no implementation.
  virtual bool Intg_RetrieveMarkupRasterImage(const Text& docId, const Text& docVersion, const Text& name,
                                              int32_t page, int32_t width, int32_t height, Text& imageFile) = 0;
  // 36-37
  virtual void Intg_Shutdown() = 0;
  virtual bool Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text& method,
                                 const Text& argument, Text& result) = 0;
  // 38-40: session, compare set-up and secure-document key from the server.
  virtual bool GetSessionId(Text& sessionId) = 0;
  virtual bool InitCompare(IntegrationParameterMap& params) = 0;
  virtual bool GetNcsfKey(Text& key) = 0;
  // 41: `length` bytes at `offset` of a document read by byte ranges into `buffer`.
  virtual bool Intg_GetByteRange(const Text& docId, const Text& docVersion, uint8_t* buffer, uint32_t offset,
                                 uint32_t length) = 0;
  // 42-49: stamp templates.
  virtual bool Intg_RetrieveStampTemplateList(const Text& docId, const Text& docVersion, TextList& names) = 0;
  virtual bool Intg_PopupOpenStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) = 0;
  virtual bool Intg_OpenStampTemplate(const Text& docId, const Text& docVersion, Text& name, Text& localFile) = 0;
  virtual bool Intg_SaveStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                      const Text& file) = 0;
  virtual bool Intg_PopupSaveAsStampTemplateDialog(const Text& docId, const Text& docVersion, Text& name) = 0;
  virtual bool Intg_SaveAsStampTemplate(const Text& docId, const Text& docVersion, const Text& name,
                                        const Text& file, Text& storedName) = 0;
  virtual bool Intg_CloseStampTemplate(const Text& docId, const Text& docVersion, const Text& name) = 0;
  virtual bool Intg_InsertStampTemplate(const Text& docId, const Text& docVersion, Text& file, bool& cancelled) = 0;
  // 50
  virtual bool Intg_ResolveStampEntityTokenSet(StampEntityTokenList& tokens) = 0;
  // 51-54: bookmarks.
  virtual bool Intg_AddBookmark(int32_t page) = 0;
  virtual bool Intg_OpenBookmark(int16_t& page, bool& cancelled) = 0;
  virtual bool Intg_DeleteBookmark() = 0;
  virtual bool Intg_GetBookmarkCount(int32_t& count) = 0;
  // 55: adds the file kinds whose loaders the document needs.
  virtual bool Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                                     IntegrationTypeSet& types) = 0;
  // 56
  virtual bool Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                            bool& cancelled) = 0;
  // 57-58: the user's five signature items (signature image, initials image, seal image, name,
  // title): their rules and stored data, and the files the user made of them.
  virtual bool Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion,
                                            Text& signatureImage, Text& initialsImage, Text& sealImage,
                                            Text& name, Text& title, bool& suppressEditDialog,
                                            bool& rulesRetrieved) = 0;
  virtual bool Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                          const Text& signatureImage, const Text& initialsImage,
                                          const Text& sealImage, const Text& name, const Text& title) = 0;
};

}  // namespace OXU
