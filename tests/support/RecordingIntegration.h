// An integration sink in the wrapper's layout (an IUnknown part, then the `CIntegration` part),
// as a host advises it on the control's file-I/O connection point. It records every operation
// it is asked for, with the references it held at the time, and answers `answer` (texts: `text`).
// Sinks that serve operations for real derive from it.
#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "control/services/IOrlixClientXIntegrationFileIOEvents.h"

namespace testsupport {

// Every integration operation ends in Record, which appends the operation's name to one list,
// notes the reference count of that moment and hands back the preset answer. The operations that
// return a text record themselves the same way but return the preset text instead. Arguments are
// neither stored nor changed, so a caller told of success finds its output parameters as it passed
// them. Tests read the list back through Calls and CallCount, which share a mutex with Record, so
// operations may arrive on another thread. The answer and the text are set without that mutex and
// belong in place before such operations start. A derived sink that overrides an operation stays
// on the list only if it calls Record itself.
class RecordingIntegration : public IOrlixClientXIntegrationFileIOEvents {
 public:
  using Text = OXU::IntegrationText;
  using TextList = OXU::IntegrationTextList;
  using IntegrationParameterMap = OXU::IntegrationParameterMap;
  using IntegrationPositionList = OXU::IntegrationPositionList;
  using IntegrationTypeSet = OXU::IntegrationTypeSet;
  using StampEntityTokenList = OXU::StampEntityTokenList;

  virtual ~RecordingIntegration() = default;

  // Lives on the test's stack: references are only counted.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // Both identifiers give the same pointer, as COM asks: two queries for IUnknown on one object
    // must compare equal.
    if (riid == IID_IUnknown || riid == IID_IOrlixClientXIntegrationFileIOEvents) {
      *object = static_cast<IOrlixClientXIntegrationFileIOEvents*>(this);
      // The pointer handed out carries a reference of its own, which the caller must release. From
      // 0, a successful query leaves the count at 1 and the matching Release brings it back to 0;
      // a refused query leaves it alone.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  // Reaching zero destroys nothing, so whoever owns the sink must keep it alive until the last
  // pointer to it is gone. The count is signed: one Release too many leaves -1 in it, which a test
  // can check, although the returned value wraps to a huge unsigned number.
  ULONG Release() override { return static_cast<ULONG>(--references); }

  Text Intg_GetVersionInfo() override {
    // The result of Record is dropped here because the return type is a text: setting the answer
    // to false does not change what this operation returns.
    Record("Intg_GetVersionInfo");
    return text;
  }
  Text Intg_GetIntegrationDescr() override {
    Record("Intg_GetIntegrationDescr");
    return text;
  }
  bool Intg_GetServerParams(IntegrationParameterMap&) override { return Record("Intg_GetServerParams"); }
  bool Intg_Initialize(const IntegrationParameterMap&, HWND, IUnknown*) override { return Record("Intg_Initialize"); }
  bool Intg_CacheDLs(const Text&, const Text&, const TextList&) override { return Record("Intg_CacheDLs"); }
  bool Intg_GetDLs(const Text&, const Text&, const TextList&, const Text&) override { return Record("Intg_GetDLs"); }
  bool Intg_GetDL(const Text&, const Text&, const Text&, Text&, int32_t) override { return Record("Intg_GetDL"); }
  // With the default answer of true the caller is told it has a file while the data pointer and
  // the size are still its own initial values. A test whose caller goes on to read the bytes needs
  // an override that fills them in.
  bool Intg_GetFile(const Text&, const Text&, int32_t, Text&, const uint8_t*&, uint64_t&, Text&, bool&) override {
    return Record("Intg_GetFile");
  }
  bool Intg_GetMissingXDL(const Text&, const Text&, int32_t, Text&) override { return Record("Intg_GetMissingXDL"); }
  bool Intg_GetCompleteXDL(const Text&, const Text&, const Text&, Text&) override {
    return Record("Intg_GetCompleteXDL");
  }
  bool Intg_GetDocDisplayName(const Text&, const Text&, Text&) override { return Record("Intg_GetDocDisplayName"); }
  bool Intg_CloseDoc(const Text&, const Text&) override { return Record("Intg_CloseDoc"); }
  bool Intg_GetDBValue(const Text&, const Text&, const Text&, Text&) override { return Record("Intg_GetDBValue"); }
  bool Intg_GetSecurityXML(const Text&, const Text&, Text&) override { return Record("Intg_GetSecurityXML"); }
  bool Intg_PopupOpenMarkupDialog(const Text&, const Text&, Text&) override {
    return Record("Intg_PopupOpenMarkupDialog");
  }
  bool Intg_PopupOpenMarkupForReviewDialog(const Text&, const Text&, TextList&) override {
    return Record("Intg_PopupOpenMarkupForReviewDialog");
  }
  bool Intg_OpenMarkup(const Text&, const Text&, Text&, Text&) override { return Record("Intg_OpenMarkup"); }
  bool Intg_OpenMarkupForReview(const Text&, const Text&, TextList&, TextList&, bool&) override {
    return Record("Intg_OpenMarkupForReview");
  }
  bool Intg_PopupSaveMarkupAsDXFDialog(const Text&, const Text&, Text&) override {
    return Record("Intg_PopupSaveMarkupAsDXFDialog");
  }
  bool Intg_SaveMarkupAsDXF(const Text&, const Text&, const Text&, const Text&) override {
    return Record("Intg_SaveMarkupAsDXF");
  }
  bool Intg_SaveMarkup(const Text&, const Text&, Text&, const Text&, bool&) override {
    return Record("Intg_SaveMarkup");
  }
  bool Intg_PopupSaveAsMarkupDialog(const Text&, const Text&, Text&) override {
    return Record("Intg_PopupSaveAsMarkupDialog");
  }
  bool Intg_SaveAsMarkup(const Text&, const Text&, const Text&, const Text&, Text&, bool&) override {
    return Record("Intg_SaveAsMarkup");
  }
  bool Intg_CloseMarkup(const Text&, const Text&, const Text&, int32_t) override { return Record("Intg_CloseMarkup"); }
  bool Intg_PopupCloseMarkupForReviewDialog(const Text&, const Text&, const TextList&,
                                            IntegrationPositionList&) override {
    return Record("Intg_PopupCloseMarkupForReviewDialog");
  }
  // Only the name is kept, so notifications with different numbers look alike in the list. A test
  // that cares about the number or the text must override this.
  bool Intg_Notify(int32_t, const Text&) override { return Record("Intg_Notify"); }
  bool Intg_ExportCSFWithMarkupBurnin(const Text&, const Text&, const Text&, const uint8_t*, uint32_t, bool&) override {
    return Record("Intg_ExportCSFWithMarkupBurnin");
  }
  bool Intg_ExportPDFWithMarkupBurnin(const Text&, const Text&, const Text&, bool&) override {
    return Record("Intg_ExportPDFWithMarkupBurnin");
  }
  bool Intg_ExportTiffWithMarkupBurnin(const Text&, const Text&, const Text&, bool&) override {
    return Record("Intg_ExportTiffWithMarkupBurnin");
  }
  Text Intg_GetErrorMessage() override {
    Record("Intg_GetErrorMessage");
    return text;
  }
  Text Intg_GetErrorMessageDetail() override {
    Record("Intg_GetErrorMessageDetail");
    return text;
  }
  bool Intg_RetrieveMarkupList(const Text&, const Text&, bool, TextList&) override {
    return Record("Intg_RetrieveMarkupList");
  }
  bool Intg_GetMarkupDisplayName(const Text&, const Text&, const Text&, Text&) override {
    return Record("Intg_GetMarkupDisplayName");
  }
  bool Intg_RetrieveMarkupRasterImage(const Text&, const Text&, const Text&, int32_t, int32_t, int32_t,
                                      Text&) override {
    return Record("Intg_RetrieveMarkupRasterImage");
  }
  // Shutting down is only recorded: operations that come afterwards are still listed and answered,
  // so a test can see from the order whether any did.
  void Intg_Shutdown() override { Record("Intg_Shutdown"); }
  bool Intg_InvokeMethod(const Text&, const Text&, const Text&, const Text&, Text&) override {
    return Record("Intg_InvokeMethod");
  }
  // This name and the next two have no Intg_ prefix and are recorded that way; counting
  // "Intg_GetSessionId" gives 0.
  bool GetSessionId(Text&) override { return Record("GetSessionId"); }
  bool InitCompare(IntegrationParameterMap&) override { return Record("InitCompare"); }
  bool GetNcsfKey(Text&) override { return Record("GetNcsfKey"); }
  bool Intg_GetByteRange(const Text&, const Text&, uint8_t*, uint32_t, uint32_t) override {
    return Record("Intg_GetByteRange");
  }
  bool Intg_RetrieveStampTemplateList(const Text&, const Text&, TextList&) override {
    return Record("Intg_RetrieveStampTemplateList");
  }
  bool Intg_PopupOpenStampTemplateDialog(const Text&, const Text&, Text&) override {
    return Record("Intg_PopupOpenStampTemplateDialog");
  }
  bool Intg_OpenStampTemplate(const Text&, const Text&, Text&, Text&) override {
    return Record("Intg_OpenStampTemplate");
  }
  bool Intg_SaveStampTemplate(const Text&, const Text&, const Text&, const Text&) override {
    return Record("Intg_SaveStampTemplate");
  }
  bool Intg_PopupSaveAsStampTemplateDialog(const Text&, const Text&, Text&) override {
    return Record("Intg_PopupSaveAsStampTemplateDialog");
  }
  bool Intg_SaveAsStampTemplate(const Text&, const Text&, const Text&, const Text&, Text&) override {
    return Record("Intg_SaveAsStampTemplate");
  }
  bool Intg_CloseStampTemplate(const Text&, const Text&, const Text&) override {
    return Record("Intg_CloseStampTemplate");
  }
  bool Intg_InsertStampTemplate(const Text&, const Text&, Text&, bool&) override {
    return Record("Intg_InsertStampTemplate");
  }
  bool Intg_ResolveStampEntityTokenSet(StampEntityTokenList&) override {
    return Record("Intg_ResolveStampEntityTokenSet");
  }
  bool Intg_AddBookmark(int32_t) override { return Record("Intg_AddBookmark"); }
  bool Intg_OpenBookmark(int16_t&, bool&) override { return Record("Intg_OpenBookmark"); }
  bool Intg_DeleteBookmark() override { return Record("Intg_DeleteBookmark"); }
  bool Intg_GetBookmarkCount(int32_t&) override { return Record("Intg_GetBookmarkCount"); }
  bool Intg_GetIntegrationLoaderDependencies(const Text&, const Text&, IntegrationTypeSet&) override {
    return Record("Intg_GetIntegrationLoaderDependencies");
  }
  bool Intg_OutputTextCompareReport(const Text&, const Text&, const Text&, bool&) override {
    return Record("Intg_OutputTextCompareReport");
  }
  bool Intg_RequestSignatureStrings(const Text&, const Text&, const Text&, Text&, Text&, Text&, Text&, Text&, bool&,
                                    bool&) override {
    return Record("Intg_RequestSignatureStrings");
  }
  bool Intg_SignatureItemsCreated(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&,
                                  const Text&, const Text&) override {
    return Record("Intg_SignatureItemsCreated");
  }

  // Returns a copy made under the lock, so a test can walk through it while further operations are
  // being recorded; those do not appear in it.
  std::vector<std::string> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  // Compares whole names. After Intg_GetDL, Intg_GetDLs and Intg_GetDL, the count for "Intg_GetDL"
  // is 2, and a name never recorded gives 0.
  int CallCount(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), name));
  }

  bool answer = true;
  Text text;
  // Atomic because AddRef and Release change it without taking the mutex.
  std::atomic<long> references{0};
  // The references held while the last operation ran.
  std::atomic<long> referencesInCall{0};

 protected:
  // The lock is released on return, so an override may call Calls or CallCount after this, but
  // nothing in here may, since the mutex is not recursive.
  bool Record(const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(name);
    // Each operation overwrites the previous value. If one reference is held from connecting and
    // the caller takes another around the call, this keeps 2 even after the count has dropped back
    // to 1.
    referencesInCall = references.load();
    return answer;
  }

 private:
  // Mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  // In order of arrival, repeats included, and never cleared here: to check a later step alone, a
  // test compares with the count it took before that step.
  std::vector<std::string> calls_;
};

}  // namespace testsupport
