/*
 * Answers each text and term pair with its own ZODRedlineSearch run over that text alone, reduced
 * to yes or no.
 */
#include "ui/markup/ChangemarkTermMatcher.h"

#include <memory>

#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/ZODRedlineSearch.h"

namespace OXU {

TermMatcher MakeChangemarkTermMatcher(ZODDocument* document, CDisplayListApp* app, bool matchCase, bool wholeWord) {
  if (document == nullptr) return [](const DLString&, const DLString&) { return false; };
  // Copies of the matcher share this one host; `app` is kept as a bare pointer and must outlive
  // them.
  auto host = std::make_shared<HeadlessSearchHost>(document);
  return [host, app, matchCase, wholeWord](const DLString& text, const DLString& term) {
    if (term.GetLength() == 0 || text.GetLength() == 0) return false;
    SearchOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    options.spanPieces = true;
    options.fromCurrent = true;
    options.showHit = false;
    options.searchInText = &text;
    std::vector<HitRecord> hits;
    ZODRedlineSearch search(SearchServices{app, nullptr, host.get()});
    // The hits are discarded: the result code alone decides.
    return search.FindAndRedact(std::u16string_view(term.GetData(), static_cast<size_t>(term.GetLength())), options,
                                hits) != kSearchNothingAnywhere;
  };
}

}  // namespace OXU
