/*
 * Runs a query's regular expressions over page texts and reports the hits, either appended to a
 * vector (FindText) or handed to a sink page by page (FindAll). Both compile the query with
 * CompileAll, which draws on a small per-thread store of compiled expressions, and let a
 * PageSearcher look at one page after another. When the index's source reads UTF-8 pages, a find
 * all over the document goes to FindAllInUtf8Pages instead, and FindText then gathers the hits
 * through KeptHits, which also leaves their texts with the index. A std::runtime_error ends a
 * search and is kept as the last error.
 */
#include "displaylist/document/ZODTextSearchDocument.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "displaylist/document/PageSearcher.h"
#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/SearchPattern.h"
#include "displaylist/document/Utf8PagesSearch.h"

namespace OXU {

namespace {

std::optional<boost::u32regex> CompileNow(const std::u16string& expression, bool matchCase, std::string& error) {
  try {
    return CompileSearchPattern(expression, matchCase);
  } catch (const std::exception& failure) {
    error = failure.what();
    return std::nullopt;  // an expression that does not compile finds nothing
  }
}

// The expressions this thread compiled last, with what they compiled to: a search checks its
// expressions before it runs them, and compiling one (its character classes and collator) is
// most of the work of a search over little text. A compiled expression is shared, not copied.
struct CompiledEarlier {
  std::u16string expression;
  bool matchCase;
  // Empty when the expression does not compile. Such failures are kept too, with their reason in
  // error, so that a faulty expression is not compiled anew at each check.
  std::optional<boost::u32regex> pattern;
  std::string error;
};
constexpr size_t kCompiledKept = 8;

std::optional<boost::u32regex> Compile(const DLString& expression, bool matchCase, DLString* error = nullptr) {
  // An empty expression gives no pattern and no error text either, which is why CheckExpression
  // accepts it before coming here.
  if (expression.GetLength() == 0) return std::nullopt;
  // Each thread has its own list, so no lock is needed.
  thread_local std::vector<CompiledEarlier> kept;
  const std::u16string text(expression.GetData(), static_cast<size_t>(expression.GetLength()));
  auto found = std::find_if(kept.begin(), kept.end(), [&](const CompiledEarlier& earlier) {
    return earlier.matchCase == matchCase && earlier.expression == text;
  });
  if (found == kept.end()) {
    // The expression compiled earliest makes room, however recently it was used: with eight kept,
    // a ninth pushes out the first.
    if (kept.size() == kCompiledKept) kept.erase(kept.begin());
    CompiledEarlier compiled{text, matchCase, std::nullopt, std::string()};
    compiled.pattern = CompileNow(text, matchCase, compiled.error);
    kept.push_back(std::move(compiled));
    // push_back may have moved the entries, so the iterator is taken anew.
    found = kept.end() - 1;
  }
  if (!found->pattern && error != nullptr) *error = found->error.c_str();
  return found->pattern;
}

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

// Expressions that are empty or do not compile are left out, so positions in the result can differ
// from those in the query. Colour and context are therefore attached here, by the query's own
// position: of three expressions with the second empty, the second compiled one carries
// colours[2].
std::vector<CompiledExpression> CompileAll(const TextSearchQuery& query) {
  std::vector<CompiledExpression> expressions;
  for (size_t i = 0; i < query.expressions.size(); ++i) {
    std::optional<boost::u32regex> pattern = Compile(query.expressions[i], query.matchCase);
    if (!pattern) continue;
    const std::u16string_view expression = View(query.expressions[i]);
    CompiledExpression compiled{*pattern,
                                ReadMatchStarts(expression, query.matchCase),
                                std::nullopt,
                                i < query.colours.size() ? query.colours[i] : DLColor(),
                                0,
                                0,
                                ReadFixedChar(expression, query.matchCase),
                                std::nullopt};
    if (i < query.contextExpressions.size()) compiled.context = Compile(query.contextExpressions[i], query.matchCase);
    // The automaton finds where a match ends, not its groups.
    const bool reportsWholeMatch =
        query.subExpression <= 0 || static_cast<size_t>(query.subExpression) > compiled.pattern.mark_count();
    // For a pattern with one group, a subExpression of 1 rules the ASCII matcher out, while 0 and
    // 2 both count as the whole match and let it in.
    if ((compiled.starts || compiled.fixed) && reportsWholeMatch)
      compiled.ascii = AsciiMatcher::Compile(expression, query.matchCase);
    expressions.push_back(std::move(compiled));
  }
  return expressions;
}

// The page's text from the index, with the start of the next page's when hits may run on.
PageText<char16_t> PageTextOf(ZODTextIndex& index, const TextSearchQuery& query, int page) {
  PageText<char16_t> result;
  // The view points into the string the index holds. Asking for the next page below may make the
  // index drop a provided page, so it must hold at least two for this view to stay valid.
  if (const DLString* own = index.GetPageText(page)) result.own = View(*own);
  if (query.spanPieces) {
    const DLString* next = index.GetPageText(page + 1);
    if (next != nullptr && next->GetLength() > 0) {
      // Only the joined text is a copy. It takes no more than kMaxSpanLength characters of the
      // next page, as a hit across the break can cover no more; after the last page, or before an
      // empty one, it stays empty.
      result.joined = result.own;
      result.joined.append(next->GetData(), std::min(next->GetLength(), ZODTextSearchDocument::kMaxSpanLength));
    }
  }
  return result;
}

// Gathers a find all's hits as records, and their texts for the index to keep.
class KeptHits : public IHitSink {
 public:
  KeptHits(std::vector<HitRecord>& results, int first, int last)
      : results_(results), first_(first), texts_(static_cast<size_t>(last - first + 1)) {}

  void TakeHits(const PageHits& hits) override {
    results_.insert(results_.end(), hits.records.begin(), hits.records.end());
    // The slot belongs to the page that was searched, even for stretches that lie on the page
    // after it.
    PageStretches& texts = texts_[static_cast<size_t>(hits.page - first_)];
    // The page's own records first: a hit's record on the next page comes after every record
    // of this page.
    for (const int on : {hits.page, hits.page + 1}) {
      for (const HitRecord& hit : hits.records) {
        if (hit.page != on) continue;
        if (hits.ascii) {
          const std::string_view bytes = hits.TextOf<char>(hit);
          // ASCII bytes have the same values as UTF-16 units, so copying them one by one is the
          // whole conversion; wide_ is a member to reuse its memory.
          wide_.assign(bytes.begin(), bytes.end());
          texts.Add(on, hit.start, wide_);
        } else {
          texts.Add(on, hit.start, hits.TextOf<char16_t>(hit));
        }
      }
    }
  }

  // Hands the gathered texts over by move, so it is called once, after the search has delivered
  // its last page.
  void Keep(ZODTextIndex& index) { index.KeepStretches(first_, std::move(texts_)); }

 private:
  std::vector<HitRecord>& results_;
  int first_;
  std::vector<PageStretches> texts_;
  std::u16string wide_;
};

}  // namespace

bool ZODTextSearchDocument::CheckExpression(const DLString& expression, bool matchCase, DLString& error) {
  error.Empty();
  // The compiled expression stays in this thread's list, so a search that follows on the same
  // thread finds it there.
  return expression.GetLength() == 0 || Compile(expression, matchCase, &error).has_value();
}

bool ZODTextSearchDocument::FindText(const TextSearchQuery& query, std::vector<HitRecord>& results,
                                     const DLString* text) {
  lastError_.Empty();
  const size_t before = results.size();
  try {
    return Search(query, results, text);
  } catch (const std::runtime_error& failure) {
    // The engine gives up on a match whose backtracking grows beyond its bounds.
    lastError_ = failure.what();
    // Takes back only this search's hits: with 5 records passed in and 3 added before the engine
    // gave up, the caller's 5 remain.
    results.resize(before);
    return false;
  }
}

bool ZODTextSearchDocument::FindAll(const TextSearchQuery& query, IHitSink& sink) {
  lastError_.Empty();
  try {
    return SearchAll(query, sink);
  } catch (const std::runtime_error& failure) {
    lastError_ = failure.what();
    return false;
  }
}

void ZODTextSearchDocument::FindAllRange(const TextSearchQuery& query, int& first, int& last) {
  // Asking for the page count also loads a deferred index file, here on the calling thread, before
  // a search over UTF-8 pages starts its own threads. Of 10 pages, page index 4 gives 3..5, 0
  // gives 0..1 and 9 gives 8..9; a negative index gives 0..9.
  const int pageCount = textIndex_.GetPageCount();
  first = query.pageIndex < 0 ? 0 : std::max(query.pageIndex - 1, 0);
  last = query.pageIndex < 0 ? pageCount - 1 : std::min(query.pageIndex + 1, pageCount - 1);
}

bool ZODTextSearchDocument::SearchAll(const TextSearchQuery& query, IHitSink& sink) {
  const std::vector<CompiledExpression> expressions = CompileAll(query);
  if (expressions.empty()) return false;
  int first = 0;
  int last = 0;
  FindAllRange(query, first, last);
  ITextIndexSource* source = textIndex_.GetSource();
  if (source != nullptr && source->ReadsUtf8Pages()) return FindAllInUtf8Pages(textIndex_, query, expressions, first, last, sink);
  PageSearcher<char16_t> searcher(query, expressions);
  std::vector<HitRecord> hits;
  bool any = false;
  for (int page = first; page <= last; ++page) {
    const PageText<char16_t> searched = PageTextOf(textIndex_, query, page);
    hits.clear();
    searcher.FindAll(searched, page, hits);
    if (hits.empty()) continue;
    // The sink gets views of hits and searched, both of which are gone or refilled in the next
    // round. The own length lets it place records of the next page: with 500 characters of its
    // own, a record starting at 3 there lies at 503.
    sink.TakeHits(PageHits{page, hits, false, {}, searched.Text(), searched.OwnLength()});
    any = true;
  }
  return any;
}

bool ZODTextSearchDocument::Search(const TextSearchQuery& query, std::vector<HitRecord>& results,
                                   const DLString* text) {
  const std::vector<CompiledExpression> expressions = CompileAll(query);
  if (expressions.empty()) return false;
  PageSearcher<char16_t> searcher(query, expressions);
  const size_t before = results.size();

  if (text) {
    // With no joined text, a hit cannot run past the end of the given text. A single hit is looked
    // for forwards here, whatever query.forward says.
    PageText<char16_t> own{View(*text), {}};
    const int page = std::max(query.pageIndex, 0);
    if (query.findAll) {
      searcher.FindAll(own, page, results);
    } else if (auto hit = searcher.FindOne(own, std::max(query.startPosition, 0), own.OwnLength(), true)) {
      searcher.Report(own, page, hit->first, hit->second, results);
    }
    return results.size() > before;
  }

  const int pageCount = textIndex_.GetPageCount();
  if (query.findAll) {
    int first = 0;
    int last = 0;
    FindAllRange(query, first, last);
    ITextIndexSource* source = textIndex_.GetSource();
    if (source != nullptr && source->ReadsUtf8Pages()) {
      // The hits' texts are kept, so that they are at hand without reading the pages again.
      KeptHits kept(results, first, last);
      FindAllInUtf8Pages(textIndex_, query, expressions, first, last, kept);
      kept.Keep(textIndex_);
      return results.size() > before;
    }
    for (int page = first; page <= last; ++page) searcher.FindAll(PageTextOf(textIndex_, query, page), page, results);
    return results.size() > before;
  }

  const int step = query.forward ? 1 : -1;
  // The search stops at the first or last page without wrapping round. A start page beyond the end
  // is clamped, and as the page then differs from query.startPage, the start position is ignored:
  // start page 12 of 10 searches page 9 whole.
  for (int page = std::clamp(query.startPage, 0, std::max(pageCount - 1, 0)); page >= 0 && page < pageCount;
       page += step) {
    const PageText searched = PageTextOf(textIndex_, query, page);
    const bool startPage = page == query.startPage && query.startPosition >= 0;
    const int from = query.forward && startPage ? query.startPosition : 0;
    // Going back from position 40 the limit is 41, so that position 40 itself is still within
    // reach; going forward the range runs from 40 to the end of the page's own text. Pages after
    // the start page are searched whole.
    const int limit = !query.forward && startPage ? query.startPosition + 1 : searched.OwnLength();
    if (auto hit = searcher.FindOne(searched, from, limit, query.forward)) {
      searcher.Report(searched, page, hit->first, hit->second, results);
      return true;
    }
  }
  return false;
}

}  // namespace OXU
