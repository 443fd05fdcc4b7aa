/*
 * Compiles a search text into regular expressions and runs them over the document's text.
 * FindAndRedact picks a form from the query's prefix or shape, each form builds an
 * ExpressionSearch on top of BaseSearch, and all of them end in FindExpressions, which wraps
 * RunExpressions and reports the end of the run. FindPersonName sits one level higher: it runs the
 * "name" macro and discards hits that do not resemble the name. The sinks must be set before a
 * search starts, since RunExpressions reads them to decide whether to record, stream or return
 * hits. The palette is rebuilt by FindAndRedact, so a form called directly uses whatever palette
 * is there.
 */
#include "markup/tools/ZODRedlineSearch.h"

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/FoldPunctuation.h"
#include "foundation/ScopedValue.h"
#include "foundation/WarningList.h"
#include "generator/CDisplayListApp.h"
#include "markup/tools/ISearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/PatternCompiler.h"
#include "markup/tools/PhraseCompiler.h"

namespace OXU {

namespace {

// The warning a search that failed in the engine leaves: the kind of "Invalid Parameter".
constexpr int kSearchWarning = 29;

void Fold(std::u16string& text) { FoldPunctuationToOem(text.data(), static_cast<int>(text.size())); }

DLString ToDLString(std::u16string_view text) { return DLString(text.data(), static_cast<int>(text.size())); }

// Passes on the hits of a name search that look like the name; a hit's records after the first
// share its fate.
class NameHitFilter : public IHitSink {
 public:
  NameHitFilter(IHitSink& next, const PersonName& name) : next_(next), name_(name) {}

  // The decision is made at a hit's first record and reused for the records that follow. With
  // first flags 1, 0, 1 the texts of records 0 and 1 are joined and judged together, and record 2
  // is judged alone. Records that precede any first record in the batch are passed on unjudged,
  // because keeping starts as true.
  void TakeHits(const PageHits& hits) override {
    kept_.clear();
    bool keeping = true;
    for (size_t i = 0; i < hits.records.size(); ++i) {
      if (hits.records[i].first) {
        text_.clear();
        // The part == i test lets the loop get past the hit's own first record, which would
        // otherwise end it at once and leave the text empty.
        for (size_t part = i; part < hits.records.size() && (part == i || !hits.records[part].first); ++part)
          AppendText(hits, hits.records[part]);
        keeping = HitLooksLikeName(text_, name_);
      }
      if (keeping) kept_.push_back(hits.records[i]);
    }
    if (kept_.empty()) return;
    // Only the record list is replaced; the rest of the page's data goes along because the records
    // are read through it by TextOf.
    PageHits passed = hits;
    passed.records = kept_;
    next_.TakeHits(passed);
  }

 private:
  void AppendText(const PageHits& hits, const HitRecord& record) {
    if (!hits.ascii) {
      text_ += hits.TextOf<char16_t>(record);
      return;
    }
    const std::string_view bytes = hits.TextOf<char>(record);
    text_.append(bytes.begin(), bytes.end());
  }

  // Both references must outlive the filter, so it is only fit for the length of one search.
  IHitSink& next_;
  const PersonName& name_;
  std::vector<HitRecord> kept_;
  std::u16string text_;
};

// The reason is appended directly, so the text passed as what has to bring its own separator.
void Warn(const char16_t* what, const DLString& reason) {
  DLString message(what);
  message += reason;
  GetWarningList().AddWarning(kSearchWarning, message);
}

}  // namespace

// Carries over what means the same for every form. Whole word is left out because it is compiled
// into the expressions by CompilePhrase, and sub-expressions and per-expression colours are filled
// in by the forms that use them.
ExpressionSearch ZODRedlineSearch::BaseSearch(const SearchOptions& options) const {
  ExpressionSearch search;
  search.matchCase = options.matchCase;
  search.findAll = options.findAll;
  search.pageIndex = options.pageIndex;
  search.spanPieces = options.spanPieces;
  search.fromCurrent = options.fromCurrent;
  search.forward = options.forward;
  search.colour = options.colour;
  search.showHit = options.showHit;
  search.useStart = options.useStart;
  search.startPage = options.startPage;
  search.startPosition = options.startPosition;
  search.searchInText = options.searchInText;
  return search;
}

int ZODRedlineSearch::FindAndRedact(std::u16string_view text, const SearchOptions& callerOptions,
                                    std::vector<HitRecord>& results) {
  if (text.empty()) return kSearchNothingAnywhere;
  palette_ = SearchPalette(services_.app);
  SearchOptions options = callerOptions;
  // The default colour has to be set before the query's own options are parsed, so that a colour
  // given in the query replaces it and not the other way round.
  options.colour = palette_.DefaultColour(options.findAll);
  const QueryParts parts = SplitQuery(text);
  if (parts.hasOptions) ParseSearchOptions(parts.options, options, palette_);
  switch (parts.form) {
    case SearchForm::kPhrase: return FindPhrase(parts.text, options, results);
    case SearchForm::kAnyOf: return FindAnyOf(parts.text, options, results);
    case SearchForm::kMacro:
      options.wholeWord = false;
      return FindMacro(parts.text, options, results);
    case SearchForm::kPattern:
      options.wholeWord = false;
      return FindPattern(parts.text, options, results);
    case SearchForm::kRegex: return FindRegex(parts.text, options, results);
    case SearchForm::kName: {
      std::u16string folded(parts.text);
      Fold(folded);
      return FindPersonName(SplitPersonName(folded), options, results);
    }
    case SearchForm::kUnprefixed: break;
  }
  std::u16string name;
  // Without a prefix the tests go from narrowest to widest: a lone macro reference, then a plain
  // phrase, and whatever is left is compiled as a pattern. They look at the whole text, not at the
  // part split off by SplitQuery.
  if (ParseMacroReference(text, name)) return FindMacro(name, options, results);
  PlainPhrase phrase;
  if (IsPlainPhrase(text, phrase)) {
    // Both word marks are needed to switch whole word on; with one or none the setting from the
    // options stays as it was.
    if (phrase.beginWord && phrase.endWord) options.wholeWord = true;
    return FindPhrase(phrase.text, options, results);
  }
  return FindPattern(text, options, results);
}

// Judged by the page in view, not by the pages that will be searched. Without a host or a document
// the answer is true.
bool ZODRedlineSearch::LooseSpacing() {
  ISearchHost* host = services_.host;
  ZODDocument* document = host != nullptr ? host->GetDocument() : nullptr;
  return document == nullptr || !document->IsDrawingPage(host->GetCurrentPage());
}

int ZODRedlineSearch::FindPhrase(std::u16string_view phrase, const SearchOptions& options,
                                 std::vector<HitRecord>& results) {
  std::u16string folded(phrase);
  Fold(folded);
  ExpressionSearch search = BaseSearch(options);
  search.expressions = {CompilePhrase(folded, options.wholeWord, LooseSpacing())};
  return FindExpressions(search, results);
}

int ZODRedlineSearch::FindAnyOf(std::u16string_view text, const SearchOptions& options,
                                std::vector<HitRecord>& results) {
  std::u16string folded(text);
  Fold(folded);
  ExpressionSearch search = BaseSearch(options);
  const bool loose = LooseSpacing();
  for (const std::u16string& word : SplitAnyOf(folded))
    search.expressions.push_back(CompilePhrase(word, options.wholeWord, loose));
  // In find-all mode each word gets its own highlight colour.
  search.colours = options.colours.colours;
  // Colours given in the options go to the first words and the rest are filled up. With three
  // words and one given colour, two are added: palette colours for a find-all without a set
  // colour, otherwise the query's single colour twice.
  while (search.colours.size() < search.expressions.size())
    search.colours.push_back(!options.colourSet && options.findAll ? palette_.NextPaletteColor() : options.colour);
  return FindExpressions(search, results);
}

// Rewrites the name as query text for one of two other forms: for a macro called abc, [:abc:] goes
// to FindRegex if the table knows it as a regex macro, and \[abc] goes to FindPattern otherwise,
// also when there is no table.
int ZODRedlineSearch::FindMacro(std::u16string_view name, const SearchOptions& callerOptions,
                                std::vector<HitRecord>& results) {
  SearchOptions options = callerOptions;
  const MacroTable* macros = services_.macros;
  if (macros != nullptr && macros->IsSimpleOnlyMacro(name)) options.spanPieces = false;
  if (macros != nullptr && macros->IsRegexMacro(name)) {
    // Zero makes FindRegex take the sub-expression that the macro's expansion reports instead of
    // one chosen in the query.
    options.subExpression = 0;
    return FindRegex(u"[:" + std::u16string(name) + u":]", options, results);
  }
  return FindPattern(u"\\[" + std::u16string(name) + u"]", options, results);
}

int ZODRedlineSearch::FindPattern(std::u16string_view pattern, const SearchOptions& options,
                                  std::vector<HitRecord>& results) {
  std::u16string expanded(pattern);
  // Macros are expanded before folding so that the punctuation in their values is folded along
  // with the query's, and both come before compiling, which sees only the final text.
  if (services_.macros != nullptr) services_.macros->Expand(expanded, false);
  Fold(expanded);
  const CompiledPattern compiled = CompilePattern(expanded, options.matchCase);
  ExpressionSearch search = BaseSearch(options);
  // The compiled pattern has the last word on case, so this must come after BaseSearch has copied
  // the option.
  search.matchCase = compiled.matchCase;
  search.singleLine = compiled.singleLine;
  search.expressions = compiled.expressions;
  search.contextExpressions = compiled.contextExpressions;
  search.contextHits = compiled.contextHits;
  return FindExpressions(search, results);
}

int ZODRedlineSearch::FindRegex(std::u16string_view text, const SearchOptions& options,
                                std::vector<HitRecord>& results) {
  // The query's own macros serve this search only: no query redefines a macro for later ones.
  MacroTable::Scope temporary(services_.macros);
  std::u16string expanded(text);
  int32_t firstSubExpression = 0;
  if (MacroTable* macros = services_.macros) {
    // The query's macros must be in the table before Expand runs, or references to them in the
    // text would not be resolved. Unlike the phrase and pattern forms, the text is not folded
    // here.
    for (const SubExpressionEntry& entry : options.subExpressions.entries)
      macros->AddMacro(entry.name, entry.value, true, entry.subExpression, false);
    firstSubExpression = macros->Expand(expanded, true);
  }
  ExpressionSearch search = BaseSearch(options);
  // A sub-expression chosen in the options wins; zero means none was chosen.
  search.subExpression = options.subExpression != 0 ? options.subExpression : firstSubExpression;
  search.expressions = SplitRegexAlternatives(expanded);
  search.colours = options.colours.colours;
  return FindExpressions(search, results);
}

DLString ZODRedlineSearch::HitText(const HitRecord& hit) {
  DLString text;
  ZODDocument* document = services_.host != nullptr ? services_.host->GetDocument() : nullptr;
  // A record's end is the index of its last character, hence the + 1: a hit from 5 to 9 is read as
  // the range 5 to 10, five characters.
  if (document != nullptr) document->GetTextSearchDocument()->GetTextIndex().GetText(hit.page, hit.start, hit.end + 1, text);
  return text;
}

int ZODRedlineSearch::FindPersonName(const PersonName& parts, const SearchOptions& callerOptions,
                                     std::vector<HitRecord>& results) {
  const PersonName name = CleanPersonName(parts);
  SearchOptions options = callerOptions;
  options.matchCase = false;
  options.spanPieces = false;
  // Overrides the caller: a single-hit search has to go on from the current place, or the loop
  // below would find the same rejected hit again.
  options.fromCurrent = !options.findAll;
  options.subExpression = 0;
  // The parts of the name travel as macro definitions, which FindRegex adds to the table before it
  // expands the "name" macro.
  options.subExpressions = PersonNameSubExpressions(name);
  auto passes = [&](const DLString& text) {
    return HitLooksLikeName(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())), name);
  };

  if (options.findAll && hitSink_ != nullptr) {
    // The filter must be built while hitSink_ is still the caller's sink; after the swap it would
    // pass hits to itself. It is a local object, so hitSink_ must not point to it once this
    // returns.
    NameHitFilter filter(*hitSink_, name);
    const ScopedValue<IHitSink*> filtered(hitSink_, &filter);
    return FindMacro(u"name", options, results);
  }
  if (options.findAll) {
    const int result = FindMacro(u"name", options, results);
    if (result != kSearchFound) return result;
    std::vector<HitRecord> kept;
    bool dropped = false;
    // A hit's records after the first belong to it and share its fate.
    bool keeping = true;
    for (const HitRecord& hit : results) {
      if (hit.first) {
        DLString text = HitText(hit);
        // The index is worked out from the element's address, which holds only while results is
        // not changed inside the loop.
        for (size_t next = static_cast<size_t>(&hit - results.data()) + 1; next < results.size() && !results[next].first; ++next)
          text += HitText(results[next]);
        keeping = passes(text);
        dropped = dropped || !keeping;
      }
      if (keeping) kept.push_back(hit);
    }
    results = std::move(kept);
    // The search has already shown the unfiltered hits, so the host needs the shorter list only if
    // something was dropped.
    if (dropped && options.showHit && services_.host != nullptr) {
      services_.host->SetHitRanges(results);
      services_.host->RequestRedraw();
    }
    return kSearchFound;
  }

  // One hit at a time: a hit that does not look like the name is passed over and the search
  // goes on from it: from the view's hit when shown, else from just past it.
  for (;;) {
    // Any result but a hit ends the loop, so running out of document, a failed expression and an
    // explain sink all stop it here.
    const int result = FindMacro(u"name", options, results);
    if (result != kSearchFound) return result;
    DLString text;
    if (options.showHit && services_.host != nullptr) {
      services_.host->GetSelectedText(text);
    } else {
      for (const HitRecord& hit : results) text += HitText(hit);
    }
    if (passes(text)) return result;
    if (!options.showHit && !StartPast(results, options)) {
      results.clear();
      return kSearchNothingFromHere;
    }
    results.clear();
  }
}

// A hit on page 4 from 10 to 14 gives page 4, position 15 going forward and position 9 going back.
// If it starts at 0, going back gives page 3 and position -1, the end of that page; on page 0 it
// gives page -1 and so false. The hit must have at least one record.
bool ZODRedlineSearch::StartPast(const std::vector<HitRecord>& hit, SearchOptions& options) {
  options.useStart = true;
  if (options.forward) {
    options.startPage = hit.back().page;
    options.startPosition = hit.back().end + 1;
  } else if (hit.front().start > 0) {
    options.startPage = hit.front().page;
    options.startPosition = hit.front().start - 1;
  } else {
    // Before the first character of a page: the end of the page before, if any.
    options.startPage = hit.front().page - 1;
    options.startPosition = -1;
  }
  return options.startPage >= 0;
}

// RunExpressions returns from many places, so the event is sent here, once per run whatever the
// outcome. A name search that passes over hits sends one for each attempt.
int ZODRedlineSearch::FindExpressions(const ExpressionSearch& search, std::vector<HitRecord>& results) {
  const int result = RunExpressions(search, results);
  CDLUICallback* callback = services_.app != nullptr ? services_.app->GetUICallback() : nullptr;
  if (callback != nullptr) callback->NotifyEvent(kEventSearchEnded, 0);
  return result;
}

int ZODRedlineSearch::RunExpressions(const ExpressionSearch& search, std::vector<HitRecord>& results) {
  if (search.expressions.empty() || search.expressions[0].empty()) return kSearchNothingAnywhere;
  // Comes before the host and document are looked at and before expressions are checked, so a
  // query can be explained with no document open, and unreadable expressions are recorded too.
  if (explainSink_ != nullptr) {
    explainSink_->push_back(search);
    return kSearchNothingAnywhere;
  }
  results.clear();
  ISearchHost* host = services_.host;
  ZODDocument* document = host != nullptr ? host->GetDocument() : nullptr;
  if (document == nullptr || host->GetCurrentPage() < 0) return kSearchNothingAnywhere;
  ZODTextSearchDocument* textSearch = document->GetTextSearchDocument();
  if (textSearch == nullptr) return kSearchNothingAnywhere;

  TextSearchQuery query;
  DLString error;
  // Keeps the query's three lists equally long: a missing context becomes an empty one, and a
  // missing colour becomes the search's single colour.
  for (size_t i = 0; i < search.expressions.size(); ++i) {
    query.expressions.push_back(ToDLString(search.expressions[i]));
    query.contextExpressions.push_back(
        ToDLString(i < search.contextExpressions.size() ? search.contextExpressions[i] : std::u16string()));
    query.colours.push_back(i < search.colours.size() ? search.colours[i] : search.colour);
    // An expression the engine cannot read is the user's error, not an empty result.
    for (const DLString* expression : {&query.expressions.back(), &query.contextExpressions.back()}) {
      if (!ZODTextSearchDocument::CheckExpression(*expression, search.matchCase, error)) {
        Warn(u"Invalid search expression: ", error);
        // Nothing in this class resets the flag, so it tells whether any search of this object has
        // failed, not just the last one.
        failed_ = true;
        return kSearchNothingAnywhere;
      }
    }
  }
  query.contextHits = search.contextHits;
  query.matchCase = search.matchCase;
  query.singleLine = search.singleLine;
  query.spanPieces = search.spanPieces;
  query.findAll = search.findAll;
  query.pageIndex = search.pageIndex;
  query.subExpression = search.subExpression;

  if (search.findAll && search.showHit && search.pageIndex != -1 && search.searchInText == nullptr) {
    TextSearchQuery stored = query;
    // Stores the colours as they were given, without the filling above; the single colour is
    // handed over beside them. This happens before the search, so the query is stored even if it
    // finds nothing.
    stored.colours = search.colours;
    document->StoreFindAllQuery(stored, search.colour);
  }

  // The outcome of a text search: 0 for nothing found.
  auto found = [&](bool any) -> int {
    if (textSearch->GetLastError().GetLength() > 0) {
      Warn(u"Search expression too complex: ", textSearch->GetLastError());
      failed_ = true;
      return kSearchNothingAnywhere;
    }
    return any ? kSearchFound : 0;
  };

  if (search.searchInText != nullptr) {
    query.forward = true;
    query.singleLine = false;
    query.spanPieces = false;
    query.startPosition = search.useStart ? search.startPosition : 0;
    const int outcome = found(textSearch->FindText(query, results, search.searchInText));
    return outcome != 0 ? outcome : kSearchNothingAnywhere;
  }

  int result = kSearchNothingAnywhere;
  int page = 0;
  int position = -1;
  // Find all always runs over the whole range, wherever the view's hits are.
  if (!FindStart(search, page, position, result) && !search.findAll) return result;
  query.forward = search.forward;
  if (search.findAll) {
    query.forward = true;
    page = 0;
    position = 0;
  }
  query.startPage = page;
  query.startPosition = position;
  const bool toSink = search.findAll && hitSink_ != nullptr;
  const int outcome = found(toSink ? textSearch->FindAll(query, *hitSink_) : textSearch->FindText(query, results));
  if (outcome != kSearchFound) return outcome != 0 ? outcome : result;
  if (search.showHit && !toSink) {
    if (search.findAll) {
      host->SetHitRanges(results);
      host->RequestRedraw();
    } else {
      ShowHit(results);
    }
  }
  return kSearchFound;
}

// An explicit start comes first, then a whole-document search, then the view's selection or page.
// A position of -1 stands for the page's edge on the side the search comes from. The host and its
// document must exist, which RunExpressions has checked.
bool ZODRedlineSearch::FindStart(const ExpressionSearch& search, int& page, int& position, int& result) {
  ISearchHost& host = *services_.host;
  const int lastPage = host.GetPageCount() - 1;
  if (search.useStart) {
    page = search.startPage;
    position = search.startPosition;
    // At the edge the search covers the whole document, so finding nothing means nothing anywhere.
    // With ten pages, going back from page 9, position -1 is the edge, while page 9, position 40
    // is not.
    const bool atEdge = search.forward ? page == 0 && position <= 0 : page == lastPage && position < 0;
    result = atEdge ? kSearchNothingAnywhere : kSearchNothingFromHere;
    return true;
  }
  if (!search.fromCurrent) {
    page = search.forward ? 0 : lastPage;
    position = -1;
    result = kSearchNothingAnywhere;
    return true;
  }
  int firstPage = -1;
  int firstStart = -1;
  int lastHitPage = -1;
  int lastEnd = -1;
  host.GetTextSelectionExtent(firstPage, firstStart, lastHitPage, lastEnd);
  // The extent variables start at -1, so a negative first page means there is no selection and the
  // page in view is the start.
  if (firstPage < 0) {
    page = host.GetCurrentPage();
    position = -1;
    result = page == (search.forward ? 0 : lastPage) ? kSearchNothingAnywhere : kSearchNothingFromHere;
    return true;
  }
  result = kSearchNothingFromHere;
  if (!host.IsHitSelected()) {
    // A selection the user made can itself be found.
    page = search.forward ? firstPage : lastHitPage;
    position = search.forward ? firstStart : lastEnd;
    return true;
  }
  ZODDocument* document = host.GetDocument();
  if (search.forward) {
    page = lastHitPage;
    position = lastEnd + 1;
    // If the hit ends at 99 on a page of 100 characters, position 100 is past the text, so the
    // search moves to position 0 of the next page; after the last page there is nowhere to go.
    if (position >= document->GetTextSearchDocument()->GetPageTextLength(page)) {
      position = 0;
      if (++page > lastPage) return false;
    }
    return true;
  }
  page = firstPage;
  position = firstStart - 1;
  // A hit at the start of page 3 leads to the end of page 2, and one at the start of page 0 ends
  // the search.
  if (position < 0) {
    position = -1;
    if (--page < 0) return false;
  }
  return true;
}

void ZODRedlineSearch::ShowHit(const std::vector<HitRecord>& results) {
  ISearchHost& host = *services_.host;
  const int page = results.front().page;
  // Worked out before GotoPage, after which the pages would be equal; FrameHit still needs to know
  // that the view moved. The results must not be empty.
  const bool pageChanged = page != host.GetCurrentPage() && page < host.GetPageCount();
  if (pageChanged) host.GotoPage(page);
  // If the view did not arrive at the hit's page, nothing is selected or framed there.
  if (host.GetCurrentPage() != page) return;
  host.SetHitsShown(true);
  host.SetTextSelection(results, true);
  host.FrameHit(results.front(), pageChanged);
  host.RequestRedraw();
}

}  // namespace OXU
