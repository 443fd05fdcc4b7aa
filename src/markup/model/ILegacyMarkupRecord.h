// One markup record of the older bracketed text format, as the markups read it: values by
// keyword. Keywords compare without regard to case. A keyword the record lacks gives no value:
// the reader answers false and leaves its outputs unchanged. Reading a keyword with removal
// takes that group out of the record, so that the next read of the same keyword finds the next
// group of that name (repeated groups such as "PT" are read in order).
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"

namespace OXU {

class ILegacyMarkupRecord {
 public:
  // The record's head keyword, which names the markup type ("MLIN", "CLOUD"...).
  virtual const DLString& GetKeyword() const = 0;
  // Up to three integers of the group (a null output is skipped), removing the group; false
  // when it is absent or a wanted value is not an integer.
  virtual bool ReadIntegers(const char16_t* keyword, int* a, int* b = nullptr, int* c = nullptr) = 0;
  // Up to four numbers of the group (integers widen), removing it when asked.
  virtual bool ReadReals(const char16_t* keyword, double* a, double* b, double* c, double* d, bool remove) = 0;
  // The first value of the group as text, removing the group.
  virtual bool ReadText(const char16_t* keyword, DLString& out) = 0;
  // A count n and then n points (x, y), removing the group; false at a value that is no number.
  virtual bool ReadPoints(const char16_t* keyword, std::vector<DLPoint>& out) = 0;
  // Takes out the next group of the keyword: its first value as text (empty without one) and
  // the values of its own "UNICODE" group. False when no such group is left.
  virtual bool TakeTextGroup(const char16_t* keyword, DLString& value, std::vector<DLString>& unicode) = 0;
  // Takes out the next group of the keyword when it holds both a plain value, answered as text,
  // and a group `inner` whose first value is an integer. False, with the outputs unchanged,
  // when the group or either part is missing.
  virtual bool TakeTextWithInteger(const char16_t* keyword, const char16_t* inner, DLString& text, int& value) = 0;

 protected:
  ~ILegacyMarkupRecord() = default;
};

}  // namespace OXU
