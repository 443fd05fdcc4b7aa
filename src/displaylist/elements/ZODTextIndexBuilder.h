// What the document's text index offers the page text while it indexes a page: the text
// elements append their characters, in page order, to the entry of that page.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class ZODTextIndexBuilder {
 public:
  virtual ~ZODTextIndexBuilder() = default;
  virtual void AppendPageText(const DLString& text) = 0;
};

}  // namespace OXU
