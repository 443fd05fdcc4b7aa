// The token language of banner texts: "%Name", "%Name(argument)", "%Name+number" and
// "%Name-number" are replaced by what the host answers for them; "%%" stands for a "%".
#pragma once

#include <deque>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class BannerTokenResolver;

enum BannerTokenKind : int {
  kTokenName = 3,
  kTokenNumber = 4,
  kTokenText = 5,
  kTokenOpen = 6,
  kTokenClose = 7,
  kTokenPercent = 8,
  kTokenPlus = 9,
  kTokenMinus = 10,
  kTokenEnd = 11,
};

struct KeyedString {
  int key = kTokenEnd;
  DLString text;
};

class BannerTokenExpander {
 public:
  explicit BannerTokenExpander(BannerTokenResolver* callback) : callback_(callback) {}

  // Appends the input to the output with every token replaced by its value.
  void Expand(DLString& output, const DLString& input);
  // The next token of the input from `position` on (tokens given back come first).
  KeyedString NextToken();
  void FlushCollected(DLString& output);
  void ResolveCollected(DLString& output);

 private:
  const DLString* input_ = nullptr;
  int position_ = 0;
  std::deque<KeyedString> pending_;
  std::vector<KeyedString> collected_;
  BannerTokenResolver* callback_;  // not owned; none: tokens vanish
};

// The text with its tokens expanded through the callback.
DLString ExpandBannerTokens(const DLString& text, BannerTokenResolver* callback);

}  // namespace OXU
