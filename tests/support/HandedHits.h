// What a find all hands to its hit sink, kept for comparing: each record with its text, and
// whether the pages came in order, each once.
#pragma once

#include <string>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"

namespace testsupport {

class HandedHits : public OXU::IHitSink {
 public:
  void TakeHits(const OXU::PageHits& hits) override {
    inPageOrder = inPageOrder && hits.page > lastPage && !hits.records.empty();
    lastPage = hits.page;
    for (const OXU::HitRecord& record : hits.records) {
      records.push_back(record);
      if (!hits.ascii) {
        texts.emplace_back(hits.TextOf<char16_t>(record));
        continue;
      }
      const std::string_view bytes = hits.TextOf<char>(record);
      texts.emplace_back(bytes.begin(), bytes.end());
    }
  }

  std::vector<OXU::HitRecord> records;
  std::vector<std::u16string> texts;
  bool inPageOrder = true;

 private:
  int lastPage = -1;
};

}  // namespace testsupport
