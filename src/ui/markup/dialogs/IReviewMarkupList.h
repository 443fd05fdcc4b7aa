// The review markups as the close-for-review prompt sees them: counted, named by number and
// closed by number (later numbers move down by one).
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class IReviewMarkupList {
 public:
  virtual ~IReviewMarkupList() = default;
  virtual int GetReviewMarkupCount() const = 0;
  virtual DLString GetReviewMarkupFileName(int index) const = 0;
  virtual void CloseReviewMarkup(int index) = 0;
};

}  // namespace OXU
