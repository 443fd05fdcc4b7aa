#include "displaylist/document/Utf8PagesSearch.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/TextEncodings.h"

namespace OXU {

namespace {

// Where a match of any of the expressions can start; nullopt when some expression's starts
// are not known, and every page must be searched.
std::optional<MatchStarts> StartsOfAll(const TextSearchQuery& query) {
  std::optional<MatchStarts> all;
  for (const DLString& expression : query.expressions) {
    const std::optional<MatchStarts> starts = ReadMatchStarts(
        std::u16string_view(expression.GetData(), static_cast<size_t>(expression.GetLength())), query.matchCase,
        SIZE_MAX);
    if (!starts) return std::nullopt;
    if (!all) {
      all = starts;
      continue;
    }
    all->ascii |= starts->ascii;
    all->nonAscii = all->nonAscii || starts->nonAscii;
    for (size_t i = 0; i < all->byLowNibble.size(); ++i) all->byLowNibble[i] |= starts->byLowNibble[i];
  }
  return all;
}

bool IsAscii(std::string_view bytes) {
  return bytes.size() <= INT_MAX &&
         TextEncodings::AsciiRunLength(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

// What searching one page came to.
struct PageOutcome {
  std::vector<HitRecord> hits;
  PageStretches texts;
  std::exception_ptr failure;
};

// One worker: its own copy of the expressions (their skipping state is the thread's), and
// buffers that serve page after page. A page's hits and texts are gathered in the worker's own
// lists and handed over at their size: lists grown hit by hit would touch fresh memory over
// and over.
class PageWorker {
 public:
  PageWorker(ZODTextIndex& index, const TextSearchQuery& query, const std::vector<CompiledExpression>& expressions,
             const std::optional<MatchStarts>& starts)
      : index_(index), query_(query), starts_(starts), expressions_(expressions) {}

  void Search(int page, PageOutcome& outcome) {
    hits_.clear();
    texts_.Clear();
    SearchPage(page);
    outcome.hits.assign(hits_.begin(), hits_.end());
    outcome.texts = texts_;
  }

 private:
  void SearchPage(int page) {
    if (const DLString* held = index_.HeldPageText(page)) return SearchWide(page, View(*held));
    size_t length = 0;
    if (!index_.GetSource()->ReadPageUtf8(page, buffer_, length)) return;
    const std::string_view bytes(buffer_.Data(), length);
    if (!query_.spanPieces && IsAscii(bytes)) {
      // The search's own skipping to the starts is the filter here.
      PageText<char> text{bytes, {}};
      PageSearcher<char>(query_, expressions_).FindAll(text, page, hits_);
      KeepTexts(text, page);
      return;
    }
    if (starts_ && starts_->Find(bytes.data(), 0, bytes.size()) == bytes.size()) return;
    Decode(bytes, decoded_);
    SearchWide(page, View(decoded_));
  }

  static void Decode(std::string_view bytes, DLString& text) {
    text.DeleteRight(text.GetLength());  // keeps the memory for the next page
    text.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), DLString::EncUTF8);
  }

  void SearchWide(int page, std::u16string_view own) {
    PageText<char16_t> text{own, {}};
    if (query_.spanPieces && page + 1 < index_.GetPageCount()) {
      std::u16string_view next;
      if (const DLString* held = index_.HeldPageText(page + 1)) {
        next = View(*held);
      } else if (size_t length = 0; index_.GetSource()->ReadPageUtf8(page + 1, nextBuffer_, length)) {
        Decode(std::string_view(nextBuffer_.Data(), length), nextDecoded_);
        next = View(nextDecoded_);
      }
      if (!next.empty()) {
        text.joined = own;
        text.joined.append(next.substr(0, ZODTextSearchDocument::kMaxSpanLength));
      }
    }
    PageSearcher<char16_t>(query_, expressions_).FindAll(text, page, hits_);
    KeepTexts(text, page);
  }

  // The hits' texts, the page's own records first: a hit's record on the next page comes after
  // every record of this page.
  template <typename Unit>
  void KeepTexts(const PageText<Unit>& text, int page) {
    for (const int on : {page, page + 1}) {
      for (const HitRecord& hit : hits_) {
        if (hit.page != on) continue;
        const size_t at = static_cast<size_t>(hit.start + (on == page ? 0 : text.OwnLength()));
        const std::basic_string_view<Unit> piece = text.Text().substr(at, static_cast<size_t>(hit.end - hit.start + 1));
        wide_.assign(piece.begin(), piece.end());
        texts_.Add(on, hit.start, wide_);
      }
    }
  }

  ZODTextIndex& index_;
  const TextSearchQuery& query_;
  const std::optional<MatchStarts>& starts_;
  std::vector<CompiledExpression> expressions_;
  LargeBuffer buffer_;
  LargeBuffer nextBuffer_;
  DLString decoded_;
  DLString nextDecoded_;
  std::u16string wide_;
  std::vector<HitRecord> hits_;
  PageStretches texts_;
};

}  // namespace

void FindAllInUtf8Pages(ZODTextIndex& index, const TextSearchQuery& query,
                        const std::vector<CompiledExpression>& expressions, int first, int last,
                        std::vector<HitRecord>& results) {
  if (last < first) return;
  const std::optional<MatchStarts> starts = StartsOfAll(query);
  std::vector<PageOutcome> outcomes(static_cast<size_t>(last - first + 1));
  std::atomic<int> nextPage{first};
  // Pages after one where the engine gave up are not searched: the search ends there.
  std::atomic<int> failedPage{last + 1};
  auto work = [&] {
    PageWorker worker(index, query, expressions, starts);
    for (int page = nextPage++; page <= last && page < failedPage; page = nextPage++) {
      PageOutcome& outcome = outcomes[static_cast<size_t>(page - first)];
      try {
        worker.Search(page, outcome);
      } catch (...) {
        outcome.failure = std::current_exception();
        for (int failed = failedPage; page < failed && !failedPage.compare_exchange_weak(failed, page);) {
        }
      }
    }
  };
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  const unsigned workers = std::min(cores, static_cast<unsigned>(outcomes.size()));
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();

  size_t hits = results.size();
  for (const PageOutcome& outcome : outcomes) {
    if (outcome.failure) std::rethrow_exception(outcome.failure);
    hits += outcome.hits.size();
  }
  results.reserve(hits);
  std::vector<PageStretches> texts;
  texts.reserve(outcomes.size());
  for (PageOutcome& outcome : outcomes) {
    results.insert(results.end(), outcome.hits.begin(), outcome.hits.end());
    texts.push_back(std::move(outcome.texts));
  }
  index.KeepStretches(first, std::move(texts));
}

}  // namespace OXU
