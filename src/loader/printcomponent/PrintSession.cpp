#include "loader/printcomponent/PrintSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "pdfengine/devices/PdfPageMetafiles.h"
#include "pdfengine/gco/rt_except.h"
#include "platform/print/PrintOutputFiles.h"

namespace oxu::print {

namespace {

namespace fs = std::filesystem;

// Pages drawn ahead of the one asked for last.
constexpr int kPagesAhead = 3;
// Outline items listed at the most: more than any outline a person reads.
constexpr size_t kMostBookmarks = 100000;

// The source whose pages the engine draws on this thread, for its warnings.
thread_local std::string tPrinting;

// The prints of one process share the engine: it opens, reads and draws for one of them at a
// time (a page of one document waits for at most a page of another).
std::mutex gEngine;

// The engine's warnings (what of a page it could not draw) go to standard error.
void PrintWarning(const char* text, const char*, int) {
  std::fprintf(stderr, "print: %s: warning: %s\n", tPrinting.c_str(), text);
}

std::vector<BookmarkLine> BookmarkLines(const std::vector<pdfengine::PdfOutlineEntry>& entries) {
  std::vector<BookmarkLine> lines;
  lines.reserve(entries.size());
  for (const pdfengine::PdfOutlineEntry& entry : entries)
    lines.push_back({entry.title, entry.depth, entry.open, entry.page, entry.x, entry.y, entry.pageWidth, entry.pageHeight});
  return lines;
}

}  // namespace

PrintSession::PrintSession(PrintedPdf printed) : printed_(std::move(printed)) {}

std::unique_ptr<PrintSession> PrintSession::Start(PrintedPdf printed, const std::string& name, std::string& why) {
  std::unique_ptr<PrintSession> session(new PrintSession(std::move(printed)));
  pdfengine::rt_WarnHook = PrintWarning;
  std::promise<std::string> opened;
  std::future<std::string> answer = opened.get_future();
  try {
    session->worker_ = std::thread([name, &opened, raw = session.get()] { raw->Work(name, opened); });
  } catch (const std::system_error&) {
    why = "no thread could be started to draw the pages";
    return nullptr;
  }
  why = answer.get();
  if (!why.empty()) return nullptr;
  return session;
}

PrintSession::~PrintSession() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  work_.notify_all();
  done_.notify_all();
  if (worker_.joinable()) worker_.join();
}

int PrintSession::PageOf(const std::string& file) const {
  const std::string folder = Folder() + "/page-";
  if (file.compare(0, folder.size(), folder) != 0) return -1;
  const int page = std::atoi(file.c_str() + folder.size()) - 1;
  return page >= 0 && page < PageCount() && pages_[static_cast<size_t>(page)] == file ? page : -1;
}

void PrintSession::Work(const std::string& name, std::promise<std::string>& opened) {
  tPrinting = name;
  std::unique_lock<std::mutex> engine(gEngine);
  // Made and ended with the engine held: it keeps its state for this thread.
  std::optional<pdfengine::PdfPageMetafileSource> source(std::in_place);
  const auto end = [&] {
    source.reset();
    engine.unlock();
  };
  std::string why;
  if (!source->Open(printed_.pdf, why)) {
    end();
    opened.set_value(why.empty() ? "the PDF cannot be read" : why);
    return;
  }
  const std::string folder = Folder();
  pages_ = PageFileNames(folder, source->PageCount());
  states_.assign(pages_.size(), State::kNone);
  const std::vector<pdfengine::PdfOutlineEntry> outline = source->ReadOutline(kMostBookmarks);
  engine.unlock();
  const std::string pageList = (fs::path(folder) / "pages.grp").string();
  const std::string bookmarks = outline.empty() ? std::string() : (fs::path(folder) / "bookmarks.xml").string();
  const std::string list = (fs::path(folder) / "list.grpxml").string();
  if (!WritePageList(pageList, pages_) || (!bookmarks.empty() && !WriteBookmarkList(bookmarks, BookmarkLines(outline))) ||
      !WriteDocumentList(list, name, pageList, bookmarks)) {
    engine.lock();
    end();
    opened.set_value("the lists of the pages cannot be written in " + folder);
    return;
  }
  documentList_ = list;
  {
    // The first page is on its way before it is asked for.
    const std::lock_guard<std::mutex> guard(lock_);
    ahead_.push_back(0);
  }
  opened.set_value(std::string());
  std::unique_lock<std::mutex> lock(lock_);
  for (int page; (page = NextPage(lock)) >= 0;) {
    lock.unlock();
    const std::string& file = pages_[static_cast<size_t>(page)];
    std::string reason;
    State state = State::kDrawn;
    engine.lock();
    if (!source->WritePage(page, file, reason)) {
      std::fprintf(stderr, "print: %s: %s\n", tPrinting.c_str(), reason.c_str());
      state = source->WriteReasonPage(page, file, reason) ? State::kReasonPage : State::kNotMade;
    }
    engine.unlock();
    lock.lock();
    states_[static_cast<size_t>(page)] = state;
    if (state != State::kDrawn) reasons_[page] = reason;
    done_.notify_all();
  }
  lock.unlock();
  engine.lock();
  end();
}

int PrintSession::NextPage(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    work_.wait(lock, [this] { return stop_ || !asked_.empty() || !ahead_.empty(); });
    if (stop_) return -1;
    std::deque<int>& queue = asked_.empty() ? ahead_ : asked_;
    const int page = queue.front();
    queue.pop_front();
    if (states_[static_cast<size_t>(page)] == State::kNone) return page;
  }
}

PageMade PrintSession::MakePage(int page, std::string& reason) {
  std::unique_lock<std::mutex> lock(lock_);
  if (page < 0 || page >= PageCount() || stop_) return PageMade::kNotMade;
  const size_t at = static_cast<size_t>(page);
  // A metafile the host let go of since it was drawn is drawn again.
  std::error_code error;
  if (states_[at] == State::kDrawn && !fs::exists(pages_[at], error)) states_[at] = State::kNone;
  if (states_[at] == State::kNone) asked_.push_back(page);
  ahead_.clear();
  for (int next = page + 1; next <= page + kPagesAhead && next < PageCount(); ++next)
    if (states_[static_cast<size_t>(next)] == State::kNone) ahead_.push_back(next);
  work_.notify_one();
  done_.wait(lock, [&] { return stop_ || states_[at] != State::kNone; });
  switch (states_[at]) {
    case State::kDrawn:
      return PageMade::kDrawn;
    case State::kReasonPage:
      reason = reasons_[page];
      return PageMade::kReasonPage;
    default:
      reason = reasons_.count(page) ? reasons_[page] : std::string();
      return PageMade::kNotMade;
  }
}

}  // namespace oxu::print
