#include "displaylist/document/ZODTextSearchDocument.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "displaylist/document/PageSearcher.h"
#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/Utf8PagesSearch.h"

namespace OXU {

namespace {

// The engine's parser reads one character past an expression that ends inside a set ("[a-"):
// it is handed the expression's code points with a NUL behind the last, which that read finds.
std::optional<boost::u32regex> Compile(const DLString& expression, bool matchCase, DLString* error = nullptr) {
  if (expression.GetLength() == 0) return std::nullopt;
  try {
    const UChar* text = reinterpret_cast<const UChar*>(expression.GetData());
    const UChar* end = text + expression.GetLength();
    using CodePoints = boost::u16_to_u32_iterator<const UChar*, UChar32>;
    std::vector<UChar32> points(CodePoints(text, text, end), CodePoints(end, text, end));
    points.push_back(0);
    const UChar32* first = points.data();  // read where it lies, not copied
    return boost::make_u32regex(first, first + points.size() - 1, SearchSyntax(matchCase));
  } catch (const std::exception& failure) {
    if (error != nullptr) *error = failure.what();
    return std::nullopt;  // an expression that does not compile finds nothing
  }
}

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

bool ZODTextSearchDocument::CheckExpression(const DLString& expression, bool matchCase, DLString& error) {
  error.Empty();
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
    results.resize(before);
    return false;
  }
}

bool ZODTextSearchDocument::Search(const TextSearchQuery& query, std::vector<HitRecord>& results,
                                   const DLString* text) {
  std::vector<CompiledExpression> expressions;
  for (size_t i = 0; i < query.expressions.size(); ++i) {
    std::optional<boost::u32regex> pattern = Compile(query.expressions[i], query.matchCase);
    if (!pattern) continue;
    CompiledExpression compiled{*pattern, ReadMatchStarts(View(query.expressions[i]), query.matchCase),
                                std::nullopt, i < query.colours.size() ? query.colours[i] : DLColor()};
    if (i < query.contextExpressions.size()) compiled.context = Compile(query.contextExpressions[i], query.matchCase);
    expressions.push_back(std::move(compiled));
  }
  if (expressions.empty()) return false;
  PageSearcher<char16_t> searcher(query, expressions);
  const size_t before = results.size();

  auto pageText = [&](int page) {
    PageText<char16_t> result;
    if (const DLString* own = textIndex_.GetPageText(page)) result.own = View(*own);
    if (query.spanPieces) {
      const DLString* next = textIndex_.GetPageText(page + 1);
      if (next != nullptr && next->GetLength() > 0) {
        result.joined = result.own;
        result.joined.append(next->GetData(), std::min(next->GetLength(), kMaxSpanLength));
      }
    }
    return result;
  };

  if (text) {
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
    const int first = query.pageIndex < 0 ? 0 : std::max(query.pageIndex - 1, 0);
    const int last = query.pageIndex < 0 ? pageCount - 1 : std::min(query.pageIndex + 1, pageCount - 1);
    ITextIndexSource* source = textIndex_.GetSource();
    if (source != nullptr && source->ReadsUtf8Pages()) {
      FindAllInUtf8Pages(textIndex_, query, expressions, first, last, results);
      return results.size() > before;
    }
    for (int page = first; page <= last; ++page) searcher.FindAll(pageText(page), page, results);
    return results.size() > before;
  }

  const int step = query.forward ? 1 : -1;
  for (int page = std::clamp(query.startPage, 0, std::max(pageCount - 1, 0)); page >= 0 && page < pageCount;
       page += step) {
    const PageText searched = pageText(page);
    const bool startPage = page == query.startPage && query.startPosition >= 0;
    const int from = query.forward && startPage ? query.startPosition : 0;
    const int limit = !query.forward && startPage ? query.startPosition + 1 : searched.OwnLength();
    if (auto hit = searcher.FindOne(searched, from, limit, query.forward)) {
      searcher.Report(searched, page, hit->first, hit->second, results);
      return true;
    }
  }
  return false;
}

}  // namespace OXU
