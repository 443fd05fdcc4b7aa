// The host callback of documents without a host: the headless environment that builds reports
// and the tests. It asks no one: referenced files lie beside their document, page files are
// taken as present, banner tokens get texts of their own, and every other question gets a fixed
// answer.
#pragma once

#include "displaylist/elements/CDLUICallback.h"

namespace OXU {

class CDLUIDoNothingCallback : public CDLUICallback {
 public:
  // The password answered for secure containers opened over the network unless the owner
  // sets another.
  static constexpr const char16_t* kDefaultNetworkPassword = u"QIVHEADLESSNETWORKDOCUMENT";

  // The document's folder followed by the name; the file is not checked.
  bool FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer, int capacity,
                          bool passOn) override;
  // The buffer stays as it is.
  bool FindPageFile(const char16_t*, int, char16_t*, int) override { return true; }
  void HandleDocumentReference(const char16_t*, int, int, int, int) override {}
  bool ReportPageLoadProgress(int, int) override { return false; }
  bool ReservedQueryA(intptr_t) override { return false; }
  int NotifyEvent(int, intptr_t) override { return 0; }
  void OnLinkActivated(int, const char16_t*) override {}
  // "page" and "totalpages" from the output page, "time" and "date" (plus the number of days)
  // from the clock, fixed texts for "title" and "user"; other tokens leave the buffer as it is.
  void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                          int capacity) override;
  bool TranslateText(const char16_t* text, char16_t* buffer, int capacity) override;
  void SetPrintRegion(const DLPoint*) override {}
  bool ReservedQueryB() override { return false; }
  void GetDefaultSizes(float&, float&) override {}
  bool RequestPageForTextSearch(int, int) override { return false; }
  // Keeps the index and count of the page being written for the page tokens; true.
  bool BeginOutputPage(int index, int count, int sourcePage, int value, int type) override;
  void EndOutput(int, int, int) override {}
  void ReportBandProgress(int, int, int, int) override {}
  void FormatMeasurement(double, const int32_t*, DLString&) override {}
  double GetPageScale() override { return 0.0; }
  void ReservedNotifyE(intptr_t, intptr_t) override {}
  bool GetNetworkDocumentPassword(char16_t* buffer, int capacity) override;
  void ReportTextCompareProgress(int) override {}
  void RequestDefaultMarkupText(DLString&, intptr_t, intptr_t) override {}
  void BeginBatch() override {}
  bool RedactLikeSelection() override { return false; }
  void EndBatch() override {}
  void ReservedNotifyF() override {}
  bool GetRedactionReasonDescriptions(DLString&, DLString&, bool&, bool&) override { return false; }
  void SignMarkup(const uint8_t*, int) override {}
  bool GetSettingsText(char16_t*, int) override { return false; }
  bool ReportTextComparePageProgress(int, int, bool, bool, intptr_t, intptr_t) override { return true; }

  // The password setting; it is handed to the engine only, never written anywhere.
  void SetNetworkDocumentPassword(const DLString& password) { networkPassword_ = password; }
  int GetOutputPageIndex() const { return outputPage_; }
  int GetOutputPageCount() const { return outputPageCount_; }

 private:
  int outputPage_ = 0;
  int outputPageCount_ = 0;
  DLString networkPassword_{kDefaultNetworkPassword};
};

}  // namespace OXU
