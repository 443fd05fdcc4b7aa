// One hit of the find bar's search: the runs of document text it is made of, in document
// order, the page number the results list shows for it, and the three texts of its line
// column (the text before it, the hit itself, the text after it).
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "foundation/DLString.h"

namespace OXU {

class TextSearchHit {
 public:
  TextSearchHit() = default;
  // A hit of one run at the page (from 0) and character index, as tests and the store's own
  // lookups place it.
  TextSearchHit(int32_t page, int32_t charIndex);

  // The runs (at least one) replace the old ones; the label becomes the first run's page + 1.
  void SetRuns(std::vector<HitRecord> runs);
  void SetContext(DLString before, DLString hit, DLString after);
  void GetContext(DLString& before, DLString& hit, DLString& after) const;

  const std::vector<HitRecord>& GetRuns() const { return runs_; }
  const DLString& GetPageLabel() const { return pageLabel_; }
  // Where the hit starts: its first run's page and character index; 0 without runs.
  int32_t GetPage() const { return runs_.empty() ? 0 : runs_.front().page; }
  int32_t GetCharIndex() const { return runs_.empty() ? 0 : runs_.front().start; }

 private:
  std::vector<HitRecord> runs_;
  DLString pageLabel_;
  DLString before_;
  DLString hit_;
  DLString after_;
};

}  // namespace OXU
