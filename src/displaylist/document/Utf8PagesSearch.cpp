#include "displaylist/document/Utf8PagesSearch.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <deque>
#include <functional>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// The expressions compiled anew from their own text and flags: a copy would share the engine's
// compiled program, and every match would then count references on it from every thread.
std::vector<CompiledExpression> OwnCopy(const std::vector<CompiledExpression>& expressions) {
  std::vector<CompiledExpression> copy = expressions;
  for (CompiledExpression& expression : copy) {
    expression.pattern = boost::u32regex(expression.pattern.str(), expression.pattern.flags());
    if (expression.context) expression.context = boost::u32regex(expression.context->str(), expression.context->flags());
  }
  return copy;
}

// One worker: its own copy of the expressions (their skipping state is the thread's), and
// buffers that serve page after page: a page's hits and the text they point into stay in them
// until the next page is searched.
class PageWorker {
 public:
  PageWorker(ZODTextIndex& index, const TextSearchQuery& query, const std::vector<CompiledExpression>& expressions,
             const std::optional<MatchStarts>& starts)
      : index_(index), query_(query), starts_(starts), expressions_(OwnCopy(expressions)) {
    hits_.reserve(kHitsHeld);
  }

  PageHits Search(int page) {
    hits_.clear();
    readOwn_ = readNext_ = false;
    PageHits found{page, {}, false, {}, {}, 0};
    SearchPage(page, found);
    const bool ownSpoiled = readOwn_ && buffer_.Spoiled();
    if (ownSpoiled || (readNext_ && nextBuffer_.Spoiled())) {
      // What was found in the zeros of a file cut short is no hit of the page.
      index_.GetSource()->ReportSpoiledPage(ownSpoiled ? page : page + 1);
      return PageHits{page, {}, false, {}, {}, 0};
    }
    found.records = hits_;
    return found;
  }

 private:
  // Room for the hits of most pages from the start.
  static constexpr size_t kHitsHeld = 1024;

  void SearchPage(int page, PageHits& found) {
    if (const DLString* held = index_.HeldPageText(page)) return SearchWide(page, View(*held), found);
    if (!index_.GetSource()->ReadPageUtf8(page, buffer_)) return;
    readOwn_ = true;
    const std::string_view bytes = buffer_.View();
    if (!query_.spanPieces && IsAscii(bytes)) {
      // The search's own skipping to the starts is the filter here.
      const PageText<char> text{bytes, {}};
      PageSearcher<char>(query_, expressions_).FindAll(text, page, hits_);
      found.ascii = true;
      found.bytes = bytes;
      found.ownLength = text.OwnLength();
      return;
    }
    if (starts_ && starts_->Find(bytes.data(), 0, bytes.size()) == bytes.size()) return;
    Decode(bytes, decoded_);
    SearchWide(page, View(decoded_), found);
  }

  static void Decode(std::string_view bytes, DLString& text) {
    text.DeleteRight(text.GetLength());  // keeps the memory for the next page
    text.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), DLString::EncUTF8);
  }

  void SearchWide(int page, std::u16string_view own, PageHits& found) {
    wide_.own = own;
    wide_.joined.clear();  // keeps the memory for the next page
    if (query_.spanPieces && page + 1 < index_.GetPageCount()) {
      std::u16string_view next;
      if (const DLString* held = index_.HeldPageText(page + 1)) {
        next = View(*held);
      } else if (index_.GetSource()->ReadPageUtf8(page + 1, nextBuffer_)) {
        readNext_ = true;
        Decode(nextBuffer_.View(), nextDecoded_);
        next = View(nextDecoded_);
      }
      if (!next.empty()) {
        wide_.joined = own;
        wide_.joined.append(next.substr(0, ZODTextSearchDocument::kMaxSpanLength));
      }
    }
    PageSearcher<char16_t>(query_, expressions_).FindAll(wide_, page, hits_);
    found.wide = wide_.Text();
    found.ownLength = wide_.OwnLength();
  }

  ZODTextIndex& index_;
  const TextSearchQuery& query_;
  const std::optional<MatchStarts>& starts_;
  std::vector<CompiledExpression> expressions_;
  PageBytes buffer_;
  PageBytes nextBuffer_;
  // Whether this page's search read into them.
  bool readOwn_ = false;
  bool readNext_ = false;
  DLString decoded_;
  DLString nextDecoded_;
  PageText<char16_t> wide_;
  std::vector<HitRecord> hits_;
};

// Hands the pages' hits to the sink in page order: a worker done with a page waits for the
// pages before it to be handed over. Each page has its own turn flag, so that handing a page
// over wakes only the worker waiting with the next one, not every worker. The first failure in
// page order ends the handing over.
class PageOrder {
 public:
  PageOrder(int first, int last, IHitSink& sink)
      : first_(first), turns_(static_cast<size_t>(last - first + 2)), sink_(sink) {
    turns_[0].store(1);
  }

  // False once a page failed.
  bool Hand(int page, const PageHits& hits, std::exception_ptr failure) {
    std::atomic<int>& turn = turns_[static_cast<size_t>(page - first_)];
    turn.wait(0, std::memory_order_acquire);
    if (!failure_) {
      if (failure) {
        failure_ = failure;
      } else if (!hits.records.empty()) {
        try {
          sink_.TakeHits(hits);
          any_ = true;
        } catch (...) {
          failure_ = std::current_exception();
        }
      }
    }
    const bool handing = failure_ == nullptr;
    std::atomic<int>& next = turns_[static_cast<size_t>(page - first_ + 1)];
    next.store(1, std::memory_order_release);
    next.notify_one();
    return handing;
  }

  // After every page was handed: rethrows the failure, else whether any page had hits.
  bool Outcome() const {
    if (failure_) std::rethrow_exception(failure_);
    return any_;
  }

 private:
  int first_;
  // Page first + i may be handed over once turns_[i] is set; the last flag follows the last page.
  // Flags the size of the kernel's wait word are waited on where they lie.
  std::vector<std::atomic<int>> turns_;
  IHitSink& sink_;
  std::exception_ptr failure_;  // written and read only by the worker whose turn it is
  bool any_ = false;
};

}  // namespace

bool FindAllInUtf8Pages(ZODTextIndex& index, const TextSearchQuery& query,
                        const std::vector<CompiledExpression>& expressions, int first, int last, IHitSink& sink) {
  if (last < first) return false;
  const std::optional<MatchStarts> starts = StartsOfAll(query);
  PageOrder order(first, last, sink);
  std::atomic<int> nextPage{first};
  // Pages after one where the engine gave up are not searched: the search ends there. Pages
  // are taken in order, so every page before one taken is taken too, and is handed on.
  std::atomic<int> failedPage{last + 1};
  auto stopAfter = [&](int page) {
    for (int failed = failedPage; page < failed && !failedPage.compare_exchange_weak(failed, page);) {
    }
  };
  auto work = [&](PageWorker& worker) {
    for (int page = nextPage++; page <= last && page < failedPage; page = nextPage++) {
      PageHits hits;
      std::exception_ptr failure;
      try {
        hits = worker.Search(page);
      } catch (...) {
        failure = std::current_exception();
        stopAfter(page);
      }
      if (!order.Hand(page, hits, failure)) stopAfter(page);
    }
  };
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  const unsigned count = std::min(cores, static_cast<unsigned>(last - first + 1));
  // The workers are made here, on this thread: their buffers come from this thread's heap,
  // and a worker thread's own heap is left almost untouched.
  std::deque<PageWorker> workers;
  for (unsigned i = 0; i < count; ++i) workers.emplace_back(index, query, expressions, starts);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) threads.emplace_back(work, std::ref(workers[i]));
  work(workers[0]);
  for (std::thread& thread : threads) thread.join();
  return order.Outcome();
}

}  // namespace OXU
