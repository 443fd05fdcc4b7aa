// The converter's answers to the engine's questions: it runs with no window and asks no one.
// Banner tokens resolve from the page being written and the clock; referenced files lie beside
// the file that refers to them.
#pragma once

#include "displaylist/elements/CDLUIDoNothingCallback.h"

namespace Pagewright {

class CDLUIDoNothingCallback final : public OXU::CDLUIDoNothingCallback {
 public:
  // Tokens are told by their first letters, in any case: "page", "time", "date", "title",
  // "totalpages", "user"; anything else gives "<unkown token>". Title and user are empty.
  void ResolveBannerToken(const char16_t* token, const char16_t* parameter, int days, char16_t* buffer,
                          int capacity) override;
  // The text unchanged.
  bool TranslateText(const char16_t* text, char16_t* buffer, int capacity) override;
  // The only real-valued question.
  double GetPageScale() override { return 1.0; }
};

}  // namespace Pagewright
