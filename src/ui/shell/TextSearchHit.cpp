/*
 * Stores a hit's runs and context texts, deriving the page label whenever non-empty runs are set.
 */
#include "ui/shell/TextSearchHit.h"

#include <string>
#include <utility>

namespace OXU {

// The single run starts and ends at the same index; going through SetRuns gives it a label too.
TextSearchHit::TextSearchHit(int32_t page, int32_t charIndex) {
  HitRecord run;
  run.page = page;
  run.start = charIndex;
  run.end = charIndex;
  SetRuns({run});
}

void TextSearchHit::SetRuns(std::vector<HitRecord> runs) {
  runs_ = std::move(runs);
  if (runs_.empty()) return;
  // Unsigned: a label never carries a sign.
  const std::string number = std::to_string(static_cast<uint32_t>(runs_.front().page) + 1u);
  // Page index 4 is labelled "5"; index -1 wraps round to "0".
  pageLabel_ = DLString(number.c_str());
}

void TextSearchHit::SetContext(DLString before, DLString hit, DLString after) {
  before_ = std::move(before);
  hit_ = std::move(hit);
  after_ = std::move(after);
}

void TextSearchHit::GetContext(DLString& before, DLString& hit, DLString& after) const {
  before = before_;
  hit = hit_;
  after = after_;
}

}  // namespace OXU
