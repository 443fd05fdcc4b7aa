#include "platform/crt16/wide_collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <memory>
#include <string_view>

namespace {

struct CollatorClose {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorClose>;

// A collator of the default locale at the strength given; one per thread, as ICU's collators
// may not be shared by threads that compare at once. Null when ICU has none.
UCollator* CollatorOf(UCollationStrength strength) {
  const auto open = [strength] {
    UErrorCode status = U_ZERO_ERROR;
    // The classic locale's tailoring orders every capital before every small letter: such a
    // default takes the root order, as a Unicode-aware runtime does.
    const std::string_view locale = uloc_getDefault();
    const bool classic = locale.starts_with("en_US_POSIX") || locale == "c" || locale == "posix";
    Collator collator(ucol_open(classic ? "" : nullptr, &status));
    if (U_FAILURE(status)) return Collator();
    ucol_setStrength(collator.get(), strength);
    return collator;
  };
  thread_local Collator withCase = Collator();
  thread_local Collator withoutCase = Collator();
  Collator& slot = strength == UCOL_TERTIARY ? withCase : withoutCase;
  if (!slot) slot = open();
  return slot.get();
}

int Collate(const char16_t* a, const char16_t* b, UCollationStrength strength) {
  UCollator* collator = CollatorOf(strength);
  if (collator == nullptr) return 0;
  switch (ucol_strcoll(collator, reinterpret_cast<const UChar*>(a), -1, reinterpret_cast<const UChar*>(b), -1)) {
    case UCOL_LESS: return -1;
    case UCOL_GREATER: return 1;
    default: return 0;
  }
}

}  // namespace

int wcscoll(const char16_t* a, const char16_t* b) { return Collate(a, b, UCOL_TERTIARY); }

// Secondary strength tells accents apart but not letter case.
int _wcsicoll(const char16_t* a, const char16_t* b) { return Collate(a, b, UCOL_SECONDARY); }
