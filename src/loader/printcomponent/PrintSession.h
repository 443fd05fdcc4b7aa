// A printed PDF whose pages become metafiles when they are first asked for. The session's own
// thread holds the PDF engine: it opens the PDF, writes the lists that name every page's
// metafile (none of them drawn yet) and the outline's bookmark list, and then draws each page
// the loader asks for, and, while nothing is asked, the next few ahead, so that opening costs one
// page and reading on rarely waits. The session ends with the document: the page at work is
// finished and its folder goes with everything in it.
#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/print/PrintPipeline.h"

namespace oxu::print {

// What asking for a page gives.
enum class PageMade {
  kDrawn = 0,     // the page's metafile is there
  kReasonPage,    // the page could not be drawn: its metafile says so, with the reason
  kNotMade,       // not even that could be written
};

class PrintSession {
 public:
  // Opens the printed PDF and writes the lists; null with the reason when the PDF cannot be
  // read or the lists cannot be written. `name` is the source's name the document list gives.
  static std::unique_ptr<PrintSession> Start(PrintedPdf printed, const std::string& name, std::string& why);
  ~PrintSession();
  PrintSession(const PrintSession&) = delete;
  PrintSession& operator=(const PrintSession&) = delete;

  const std::string& DocumentList() const { return documentList_; }
  const std::string& Folder() const { return printed_.folder->Path(); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The page (from 0) of a metafile this session names; -1 for any other file.
  int PageOf(const std::string& file) const;

  // Makes the page's metafile unless it is there, and sets the next pages going ahead.
  PageMade MakePage(int page, std::string& reason);

 private:
  enum class State : uint8_t { kNone, kDrawn, kReasonPage, kNotMade };

  explicit PrintSession(PrintedPdf printed);
  void Work(const std::string& name, std::promise<std::string>& opened);
  // The next page to draw, by the lock: one asked for first, else one ahead; -1 to stop.
  int NextPage(std::unique_lock<std::mutex>& lock);

  PrintedPdf printed_;
  std::string documentList_;
  std::vector<std::string> pages_;
  std::mutex lock_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::vector<State> states_;
  std::map<int, std::string> reasons_;
  std::deque<int> asked_;
  std::deque<int> ahead_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace oxu::print
