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
#include <mutex>
#include <utility>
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

// What one page's search leaves behind: its hits, and the text they point into. They stay until
// the page's hits were handed over; the slot then serves another page.
struct PageSlot {
  PageBytes buffer;
  PageBytes nextBuffer;
  // Whether this page's search read into them.
  bool readOwn = false;
  bool readNext = false;
  DLString decoded;
  DLString nextDecoded;
  PageText<char16_t> wide;
  std::vector<HitRecord> hits;
  // The count of slots the worker that took this one holds.
  std::atomic<int>* held = nullptr;
};

// The slots all workers search into. A worker takes the slot given back last, whose memory is
// the most likely still cached, and a slot is made only when every one holds hits that wait: a
// page's buffer is fresh memory, which the system clears page by page when it is first
// touched, so slots that serve any worker cost the memory of the few pages searched or waiting
// at a time rather than that of two pages a worker. A worker holds two slots at most: while the
// hits of one page wait for the pages before it to be handed over, it searches the next page
// into the other, and waits before a third, however long one page holds up the others.
class SlotPool {
 public:
  static constexpr int kMostHeld = 2;

  // With a slot for each worker made here, on this thread: their memory comes from this
  // thread's heap, and a worker thread's own heap is left almost untouched.
  explicit SlotPool(unsigned workers) {
    for (unsigned i = 0; i < workers; ++i) free_.push_back(&Make());
  }

  PageSlot& Take(std::atomic<int>& held) {
    for (int count = held.load(std::memory_order_acquire); count >= kMostHeld; count = held.load(std::memory_order_acquire))
      held.wait(count, std::memory_order_acquire);
    held.fetch_add(1, std::memory_order_relaxed);
    PageSlot* slot = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (free_.empty()) {
        slot = &Make();
      } else {
        slot = free_.back();
        free_.pop_back();
      }
    }
    slot->held = &held;
    return *slot;
  }

  // The slot's hits were handed over (or never will be): it serves the next page taken.
  void GiveBack(PageSlot& slot) {
    std::atomic<int>& held = *slot.held;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_.push_back(&slot);
    }
    held.fetch_sub(1, std::memory_order_release);
    held.notify_one();
  }

 private:
  // Room for the hits of most pages from the start.
  static constexpr size_t kHitsHeld = 1024;

  // Under the lock, or before the workers start.
  PageSlot& Make() {
    PageSlot& slot = slots_.emplace_back();
    slot.hits.reserve(kHitsHeld);
    return slot;
  }

  std::mutex mutex_;
  std::deque<PageSlot> slots_;
  std::vector<PageSlot*> free_;
};

// One worker: its own copy of the expressions (their skipping state is the thread's), searching
// page after page into the slots it takes.
class PageWorker {
 public:
  PageWorker(ZODTextIndex& index, const TextSearchQuery& query, const std::vector<CompiledExpression>& expressions,
             const std::optional<MatchStarts>& starts, SlotPool& pool)
      : index_(index), query_(query), starts_(starts), expressions_(OwnCopy(expressions)), pool_(pool) {}

  // The slot the next page is searched into.
  PageSlot& TakeSlot() {
    slot_ = &pool_.Take(held_);
    return *slot_;
  }

  // Searches the page into the slot last taken.
  PageHits Search(int page) {
    PageSlot& slot = *slot_;
    slot.hits.clear();
    slot.readOwn = slot.readNext = false;
    PageHits found{page, {}, false, {}, {}, 0};
    SearchPage(page, found);
    const bool ownSpoiled = slot.readOwn && slot.buffer.Spoiled();
    if (ownSpoiled || (slot.readNext && slot.nextBuffer.Spoiled())) {
      // What was found in the zeros of a file cut short is no hit of the page.
      index_.GetSource()->ReportSpoiledPage(ownSpoiled ? page : page + 1);
      return PageHits{page, {}, false, {}, {}, 0};
    }
    found.records = slot.hits;
    return found;
  }

 private:
  void SearchPage(int page, PageHits& found) {
    if (const DLString* held = index_.HeldPageText(page)) return SearchWide(page, View(*held), found);
    PageSlot& slot = *slot_;
    if (!index_.GetSource()->ReadPageUtf8(page, slot.buffer)) return;
    slot.readOwn = true;
    const std::string_view bytes = slot.buffer.View();
    if (!query_.spanPieces && IsAscii(bytes)) {
      // The search's own skipping to the starts is the filter here.
      const PageText<char> text{bytes, {}};
      PageSearcher<char>(query_, expressions_).FindAll(text, page, slot.hits);
      found.ascii = true;
      found.bytes = bytes;
      found.ownLength = text.OwnLength();
      return;
    }
    if (starts_ && starts_->Find(bytes.data(), 0, bytes.size()) == bytes.size()) return;
    Decode(bytes, slot.decoded);
    SearchWide(page, View(slot.decoded), found);
  }

  static void Decode(std::string_view bytes, DLString& text) {
    text.DeleteRight(text.GetLength());  // keeps the memory for the next page
    text.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), DLString::EncUTF8);
  }

  void SearchWide(int page, std::u16string_view own, PageHits& found) {
    PageSlot& slot = *slot_;
    PageText<char16_t>& wide = slot.wide;
    wide.own = own;
    wide.joined.clear();  // keeps the memory for the next page
    if (query_.spanPieces && page + 1 < index_.GetPageCount()) {
      std::u16string_view next;
      if (const DLString* held = index_.HeldPageText(page + 1)) {
        next = View(*held);
      } else if (index_.GetSource()->ReadPageUtf8(page + 1, slot.nextBuffer)) {
        slot.readNext = true;
        Decode(slot.nextBuffer.View(), slot.nextDecoded);
        next = View(slot.nextDecoded);
      }
      if (!next.empty()) {
        wide.joined = own;
        wide.joined.append(next.substr(0, ZODTextSearchDocument::kMaxSpanLength));
      }
    }
    PageSearcher<char16_t>(query_, expressions_).FindAll(wide, page, slot.hits);
    found.wide = wide.Text();
    found.ownLength = wide.OwnLength();
  }

  ZODTextIndex& index_;
  const TextSearchQuery& query_;
  const std::optional<MatchStarts>& starts_;
  std::vector<CompiledExpression> expressions_;
  SlotPool& pool_;
  std::atomic<int> held_{0};
  PageSlot* slot_ = nullptr;
};

// Hands the pages' hits to the sink in page order. A worker leaves a page's hits here and goes
// on; whichever worker leaves the page next in turn hands it over, and the pages after it that
// are waiting, while the others go on searching. The first failure in page order ends the
// handing over; the pages after it are only given back to their workers.
class PageOrder {
 public:
  PageOrder(int first, int last, IHitSink& sink, SlotPool& pool)
      : first_(first), next_(first), waiting_(static_cast<size_t>(last - first + 1)), sink_(sink), pool_(pool) {}

  // Leaves the page's hits; their slot is given back once they were handed over (or never
  // will be). False once a page failed.
  bool Hand(int page, const PageHits& hits, std::exception_ptr failure, PageSlot& slot) {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_[static_cast<size_t>(page - first_)] = Waiting{hits, failure, &slot};
    if (handing_) return !failed_;
    handing_ = true;
    for (size_t at = static_cast<size_t>(next_ - first_); at < waiting_.size() && waiting_[at].slot; ++at) {
      const Waiting entry = std::exchange(waiting_[at], Waiting{});
      ++next_;
      lock.unlock();
      HandOver(entry);
      lock.lock();
    }
    handing_ = false;
    return !failed_;
  }

  // After every page was handed: rethrows the failure, else whether any page had hits.
  bool Outcome() const {
    if (failure_) std::rethrow_exception(failure_);
    return any_;
  }

 private:
  struct Waiting {
    PageHits hits;
    std::exception_ptr failure;
    PageSlot* slot = nullptr;
  };

  // On the one thread handing over at a time.
  void HandOver(const Waiting& entry) {
    if (!failure_) {
      if (entry.failure) {
        failure_ = entry.failure;
      } else if (!entry.hits.records.empty()) {
        try {
          sink_.TakeHits(entry.hits);
          any_ = true;
        } catch (...) {
          failure_ = std::current_exception();
        }
      }
      if (failure_) failed_ = true;
    }
    pool_.GiveBack(*entry.slot);
  }

  int first_;
  std::mutex mutex_;
  int next_;                      // the page next in turn
  std::vector<Waiting> waiting_;  // by page from `first_`
  bool handing_ = false;          // a worker is handing pages over
  std::atomic<bool> failed_{false};
  IHitSink& sink_;
  SlotPool& pool_;
  std::exception_ptr failure_;  // written and read only by the worker handing over
  bool any_ = false;
};

// Beyond this many workers reading and searching pages are bound by the memory's speed: more
// threads only add buffers for the system to clear and threads to start, and the search slows.
constexpr unsigned kMostWorkers = 8;

}  // namespace

bool FindAllInUtf8Pages(ZODTextIndex& index, const TextSearchQuery& query,
                        const std::vector<CompiledExpression>& expressions, int first, int last, IHitSink& sink) {
  if (last < first) return false;
  const std::optional<MatchStarts> starts = StartsOfAll(query);
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
  const unsigned count = std::min(cores, static_cast<unsigned>(last - first + 1));
  SlotPool pool(count);
  PageOrder order(first, last, sink, pool);
  std::atomic<int> nextPage{first};
  // Pages after one where the engine gave up are not searched: the search ends there. Pages
  // are taken in order, so every page before one taken is taken too, and is handed on.
  std::atomic<int> failedPage{last + 1};
  auto stopAfter = [&](int page) {
    for (int failed = failedPage; page < failed && !failedPage.compare_exchange_weak(failed, page);) {
    }
  };
  auto work = [&](PageWorker& worker) {
    for (;;) {
      // The slot first: a page taken is searched and left at once, so the pages before it
      // never wait for it.
      PageSlot& slot = worker.TakeSlot();
      const int page = nextPage++;
      if (page > last || page >= failedPage) {
        pool.GiveBack(slot);
        return;
      }
      PageHits hits;
      std::exception_ptr failure;
      try {
        hits = worker.Search(page);
      } catch (...) {
        failure = std::current_exception();
        stopAfter(page);
      }
      if (!order.Hand(page, hits, failure, slot)) stopAfter(page);
    }
  };
  // The workers are made here too.
  std::deque<PageWorker> workers;
  for (unsigned i = 0; i < count; ++i) workers.emplace_back(index, query, expressions, starts, pool);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) threads.emplace_back(work, std::ref(workers[i]));
  work(workers[0]);
  for (std::thread& thread : threads) thread.join();
  return order.Outcome();
}

}  // namespace OXU
