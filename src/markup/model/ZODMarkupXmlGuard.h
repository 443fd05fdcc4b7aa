// The markup budget kept while a markup XML file is parsed: each "Point" of a point list and
// each markup of an author (or of a stamp) is charged as its start tag is read, so that a file
// past the budget ends its reading there, before the tree holds the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/XMLReadGuard.h"
#include "markup/model/ZODMarkupBudget.h"

namespace OXU {

class ZODMarkupXmlGuard : public IXMLReadGuard {
 public:
  explicit ZODMarkupXmlGuard(ZODMarkupBudget& budget) : budget_(budget) {}

  bool AdmitElement(std::u16string_view name, int depth) override;

 private:
  // What an element open at each depth is to the budget.
  enum Role : uint8_t { kOther, kPageList, kPage, kAuthorList, kAuthor, kStamp, kStampElements, kPointList };

  ZODMarkupBudget& budget_;
  std::vector<Role> open_;
};

}  // namespace OXU
