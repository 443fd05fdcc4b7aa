// The tokens of stamp texts. Stamp texts use the token language of banner texts; the banner
// token expander asks its callback for each token's value, and this callback answers from a
// stamp's token list instead of from the host. Collecting records every token a text asks for
// (each distinct name, argument and number once, in the order first met); expanding answers
// each token with the value the list holds for it.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/elements/CDLUICallback.h"

namespace OXU {

class CTokenParser : public CDLUICallback {
 public:
  enum Mode : uint8_t { kCollect = 0, kExpand = 1 };

  CTokenParser(Mode mode, std::vector<StampToken>* tokens) : mode_(mode), tokens_(tokens) {}

  // Adds the tokens of the text to the list.
  static void CollectTokens(std::vector<StampToken>& tokens, const DLString& text);
  // The text with every token replaced by the list's value for it (empty without one).
  static DLString ExpandText(std::vector<StampToken>& tokens, const DLString& text);
  // Appends the entry unless its name is empty or the list holds the same token: name and
  // argument equal without regard to case, and the same number.
  static void AddUnique(std::vector<StampToken>& tokens, const StampToken& entry);
  // The first entry for the token, or null; a null argument equals an empty one.
  static const StampToken* Find(const std::vector<StampToken>& tokens, const char16_t* name,
                                const char16_t* argument, int number);

  // Collecting records the token and answers nothing; expanding answers the list's value, cut
  // to the buffer.
  void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                          int capacity) override;

  // The parser knows no files, pages, hosts or images: every other request answers nothing,
  // and progress reports go on.
  bool FindReferencedFile(const char16_t*, const char16_t*, char16_t*, int, bool) override { return false; }
  bool FindPageFile(const char16_t*, int, char16_t*, int) override { return false; }
  void HandleDocumentReference(const char16_t*, int, int, int, int) override {}
  bool ReportPageLoadProgress(int, int) override { return false; }
  bool ReservedQueryA(intptr_t) override { return false; }
  int NotifyEvent(int, intptr_t) override { return 0; }
  void OnLinkActivated(int, const char16_t*) override {}
  bool TranslateText(const char16_t*, char16_t*, int) override { return false; }
  void SetPrintRegion(const DLPoint*) override {}
  bool ReservedQueryB() override { return false; }
  void GetDefaultSizes(float&, float&) override {}
  bool RequestPageForTextSearch(int, int) override { return false; }
  bool BeginOutputPage(int, int, int, int, int) override { return true; }
  void EndOutput(int, int, int) override {}
  void ReportBandProgress(int, int, int, int) override {}
  void FormatMeasurement(double, const int32_t*, DLString&) override {}
  double GetPageScale() override { return 1.0; }
  void ReservedNotifyE(intptr_t, intptr_t) override {}
  bool GetNetworkDocumentPassword(char16_t*, int) override { return false; }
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

 private:
  Mode mode_;
  std::vector<StampToken>* tokens_;  // not owned
};

}  // namespace OXU
