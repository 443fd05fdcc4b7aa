// What the display-list engine asks of its host and tells it. Documents, the generator, views,
// controllers, tools and markups never reach a window, a dialog or a COM host themselves: they
// call the one callback object of their application. The viewer control implements it; so do
// the headless environment (CDLUIDoNothingCallback) and the stamp token parser.
//
// The operations keep one order, which every caller and every implementation shares. Pure
// operations are the host's to answer; the others have the bodies below. Text arguments are
// zero-terminated UTF-16; a buffer argument is followed by its capacity in characters.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"
#include "render/BannerTokenResolver.h"

namespace OXU {

// One token of a stamp's text, in the order of the text.
struct StampToken {
  DLString name;       // "date", "dbupdatestring"...
  DLString parameter;
  int32_t number = 0;  // days to add, a start value
  DLString value;      // the resolved text; empty until resolved
};

// Copies as much of the text as fits into a host buffer, always terminated; nothing without a
// buffer. Answers of the callback are copied this way.
void CopyTruncated(const DLString& text, char16_t* buffer, int capacity);

class CDLUICallback : public BannerTokenResolver {
 public:
  // Stamp tokens are resolved in buffers of this many characters.
  static constexpr int kTokenBufferCapacity = 1024;

  CDLUICallback() = default;
  CDLUICallback(const CDLUICallback&) = delete;
  CDLUICallback& operator=(const CDLUICallback&) = delete;
  virtual ~CDLUICallback() = default;

  // 1. Sends event 34 (the engine's state changed).
  virtual void NotifyStateChanged();
  // 2. Where a file that a document refers to lies: answered from the cache while the cached
  // file can still be read, else built as a container entry (container mode) or found by
  // FindReferencedFile, and cached. False, with the buffer untouched in container mode, when
  // there is none or it does not fit.
  virtual bool ResolveReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer,
                                     int capacity);
  // 3. Passes a document reference on to HandleDocumentReference, except the secure
  // containers (paths of more than 8 characters ending in ".csf").
  virtual void NotifyDocumentReference(const char16_t* path, int a, int b, int c, int d);
  // 4.
  virtual bool FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer, int capacity,
                                  bool passOn) = 0;
  // 5. FindReferencedFile with the pass-on flag.
  virtual bool FindReferencedFileDirect(const char16_t* document, const char16_t* name, char16_t* buffer,
                                        int capacity);
  // 6. A page file of a package delivered one by one that has not arrived: where it is (a page
  // file, or an index that provides the page). False when unknown.
  virtual bool FindPageFile(const char16_t* document, int page, char16_t* buffer, int capacity) = 0;
  // 7.
  virtual void HandleDocumentReference(const char16_t* path, int a, int b, int c, int d) = 0;
  // 8. False: loading goes on.
  virtual bool ReportPageLoadProgress(int value, int page) = 0;
  // 9.
  virtual bool ReservedQueryA(intptr_t value) = 0;
  // 10. An engine event; for view events the parameter is the view, for markup events the
  // markup's 16-byte identifier.
  virtual int NotifyEvent(int code, intptr_t parameter) = 0;
  // 11.
  virtual void OnLinkActivated(int type, const char16_t* text) = 0;
  // 12. The value of a banner token, as BannerTokenResolver says. A host that knows no value
  // leaves the buffer empty.
  void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                          int capacity) override = 0;
  // 13, 14. Every token through ResolveBannerToken; true. The identifier is the stamp's.
  virtual bool ResolveStampTokens(std::vector<StampToken>& tokens, const uint8_t* elementId);
  virtual bool RefreshStampTokens(std::vector<StampToken>& tokens, const uint8_t* elementId);
  // 15.
  virtual bool TranslateText(const char16_t* text, char16_t* buffer, int capacity) = 0;
  // 16. Four corners in page coordinates: top left, top right, bottom right, bottom left.
  virtual void SetPrintRegion(const DLPoint* corners) = 0;
  // 17.
  virtual bool ReservedQueryB() = 0;
  // 18. The host's default paper size in inches; the page header asks with 1.5 in both.
  virtual void GetDefaultSizes(float& first, float& second) = 0;
  // 19. False stops the text search.
  virtual bool RequestPageForTextSearch(int value, int page) = 0;
  // 20. False stops the output.
  virtual bool BeginOutputPage(int index, int count, int sourcePage, int value, int type) = 0;
  // 21.
  virtual void EndOutput(int count, int value, int type) = 0;
  // 22.
  virtual void ReportBandProgress(int a, int b, int band, int bandCount) = 0;
  // 23. False: nothing cancelled.
  virtual bool ReportChangemarkCopyProgress(int index, int count);
  // 24.
  virtual bool EditMarkupText(int value, const uint8_t* elementId);
  // 25. The measured value with its unit as the host shows it, given the five settings of the
  // value's measure category (kind, unit, system, two precisions). A host that does not format
  // measurements leaves the text empty.
  virtual void FormatMeasurement(double value, const int32_t* unitSettings, DLString& text) = 0;
  // 26. The drawing scale of the current page.
  virtual double GetPageScale() = 0;
  // 27-34. Images the host supplies as encoded bytes (which it keeps), each followed by the
  // notice that gives them back once decoded. The base has none.
  virtual bool GetOverlayImages(const void* data[3], uint32_t sizes[3]);
  virtual void ReservedNotifyA(const void* const data[3], const uint32_t sizes[3]);
  virtual bool GetBusyImages(const void* data[4], uint32_t sizes[4]);
  virtual void ReservedNotifyB(const void* const data[4], const uint32_t sizes[4]);
  virtual bool GetImageSetB(const void* data[4], uint32_t sizes[4]);
  virtual void ReservedNotifyC(const void* const data[4], const uint32_t sizes[4]);
  virtual bool GetSingleImage(const void*& data, uint32_t& size);
  virtual void ReservedNotifyD(const void* data, uint32_t size);
  // 35. The local time of a time value (seconds since 1970): the long date and time when
  // longForm, else the long date. False when the time cannot be converted.
  virtual bool FormatTime(int64_t time, char16_t* buffer, int capacity, bool longForm);
  // 36.
  virtual void ReservedNotifyE(intptr_t a, intptr_t b) = 0;
  // 37. The password of a secure container opened over the network.
  virtual bool GetNetworkDocumentPassword(char16_t* buffer, int capacity) = 0;
  // 38. Kind 3 (an image placed in a markup) is scaled down so that its larger side is 60;
  // true when it was.
  virtual bool FitImageSize(int kind, int a, int b, float& width, float& height);
  // 39.
  virtual void ReportTextCompareProgress(int value) = 0;
  // 40. The default text of new text markups.
  virtual void RequestDefaultMarkupText(DLString& text, intptr_t a, intptr_t b) = 0;
  // 41-44.
  virtual void BeginBatch() = 0;
  virtual bool RedactLikeSelection() = 0;
  virtual void EndBatch() = 0;
  virtual void ReservedNotifyF() = 0;
  // 45. The redaction reasons and their descriptions the host supplies.
  virtual bool GetRedactionReasonDescriptions(DLString& reasons, DLString& descriptions, bool& first,
                                              bool& second) = 0;
  // 46.
  virtual void NotifyTextCompare(int a, int b, int c);
  // 47.
  virtual void SignMarkup(const uint8_t* elementId, int value) = 0;
  // 48. The folder of the host's persisted settings.
  virtual bool GetSettingsText(char16_t* buffer, int capacity) = 0;
  // 49. False when the user cancelled.
  virtual bool ReportTextComparePageProgress(int page, int pageCount, bool firstDocument, bool findingDifferences,
                                             intptr_t a, intptr_t b) = 0;
  // 50. A stamp was deleted or brought back: hosts that list the stamps list them again.
  virtual void OnStampsChanged() {}

  // Set while a document opens a secure container: referenced files are entries of the
  // container that holds the document.
  void SetContainerMode(bool on) { containerMode_ = on; }
  bool IsContainerMode() const { return containerMode_; }
  // Handed unchanged to FindReferencedFile by FindReferencedFileDirect and the resolution.
  void SetPassOnFlag(bool on) { passOnFlag_ = on; }
  bool GetPassOnFlag() const { return passOnFlag_; }

 private:
  bool containerMode_ = false;
  bool passOnFlag_ = false;
  // Document path to (referenced name to resolved path). Grows for the callback's life.
  std::map<DLString, std::map<DLString, DLString>> referenceCache_;
};

}  // namespace OXU
