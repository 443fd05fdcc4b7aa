// The changemark panel's search terms run through the viewer's search language over one text at
// a time: phrases, any-of lists, patterns, macros and expressions alike, with its error handling
// (an invalid expression is reported and matches nothing).
#pragma once

#include "ui/markup/ChangemarkPanelList.h"

namespace OXU {

class CDisplayListApp;
class ZODDocument;

// A matcher over texts searched as if they were the document's (which gives the text search its
// settings); nothing matches without a document.
TermMatcher MakeChangemarkTermMatcher(ZODDocument* document, CDisplayListApp* app, bool matchCase, bool wholeWord);

}  // namespace OXU
