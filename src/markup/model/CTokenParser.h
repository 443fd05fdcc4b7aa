// The tokens of stamp texts. Stamp texts use the token language of banner texts; the banner
// token expander asks its callback for each token's value, and this callback answers from a
// stamp's token list instead of from the host. Collecting records every token a text asks for
// (each distinct name, argument and number once, in the order first met); expanding answers
// each token with the value the list holds for it.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"

namespace OXU {

class CTokenParser : public CDLUIDoNothingCallback {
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

  // The parser knows no files, pages, passwords or translations: the headless answers to
  // everything else.
  bool FindReferencedFile(const char16_t*, const char16_t*, char16_t*, int, bool) override { return false; }
  bool FindPageFile(const char16_t*, int, char16_t*, int) override { return false; }
  bool TranslateText(const char16_t*, char16_t*, int) override { return false; }
  double GetPageScale() override { return 1.0; }
  bool GetNetworkDocumentPassword(char16_t*, int) override { return false; }

 private:
  Mode mode_;
  std::vector<StampToken>* tokens_;  // not owned
};

}  // namespace OXU
