// The print component's entry points. VantrellEx and Vantrell print a source to a PDF
// (platform/print/PrintPipeline.h) and start its session (PrintSession.h), which writes the
// lists that name every page's metafile; the document list's path goes into the caller's
// buffer of 256 characters. VantrellPrintPage makes one page's metafile when the loader first
// needs it; VantrellRelease ends a print's session when its document closes, its folder going
// with it. Why a print failed goes to standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "loader/printcomponent/PrintSession.h"
#include "platform/kernel/utf16_path.h"
#include "platform/print/PrintPipeline.h"

#define VANTRELL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using oxu::print::PageMade;
using oxu::print::PrintSession;

constexpr size_t kOutPathCapacity = 256;
// VantrellPrintPage's answer for a file that is no page of a live print.
constexpr int kNoSuchPage = 3;

void ClearAll();

// The live prints by their document lists. A session is taken out under the lock and used
// without it, so that one print's page never waits for another's.
class Sessions {
 public:
  void Add(std::shared_ptr<PrintSession> session) {
    // Before the process's (or the library's) statics go, the engine among them, the sessions
    // finish their pages and go: a function registered now runs before those made earlier go.
    static const bool clearedFirst = std::atexit(ClearAll) == 0;
    (void)clearedFirst;
    const std::lock_guard<std::mutex> guard(lock_);
    sessions_[session->DocumentList()] = std::move(session);
  }
  std::shared_ptr<PrintSession> Remove(const std::string& list) {
    const std::lock_guard<std::mutex> guard(lock_);
    const auto found = sessions_.find(list);
    if (found == sessions_.end()) return nullptr;
    std::shared_ptr<PrintSession> session = std::move(found->second);
    sessions_.erase(found);
    return session;
  }
  void Clear() {
    std::map<std::string, std::shared_ptr<PrintSession>> ending;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      ending.swap(sessions_);
    }
  }
  std::shared_ptr<PrintSession> OfPage(const std::string& file, int& page) {
    const std::lock_guard<std::mutex> guard(lock_);
    for (const auto& [list, session] : sessions_) {
      if ((page = session->PageOf(file)) >= 0) return session;
    }
    return nullptr;
  }

 private:
  std::mutex lock_;
  std::map<std::string, std::shared_ptr<PrintSession>> sessions_;
};


// Every session left at the library's (or the process's) end finishes its page and goes.
Sessions gSessions;

void ClearAll() { gSessions.Clear(); }

int Print(const char16_t* source, char16_t* outPath) {
  if (!source || !outPath) return oxu::print::kPrintFailed;
  outPath[0] = u'\0';
  const std::string path = kernel::NativePath(source);
  std::shared_ptr<PrintSession> session;
  try {
    oxu::print::PrintedPdf printed;
    const int result = oxu::print::PrintToPdf(path, oxu::print::PrintSettingsFromEnvironment(), printed);
    if (result != 0) return result;
    std::string why;
    session = PrintSession::Start(std::move(printed), std::filesystem::path(path).filename().string(), why);
    if (!session) {
      std::fprintf(stderr, "print: %s: %s\n", path.c_str(), why.c_str());
      return oxu::print::kPrintFailed;
    }
  } catch (...) {
    return oxu::print::kPrintFailed;
  }
  const std::u16string wide = kernel::FromUtf8(session->DocumentList());
  // The buffer holds 255 characters and the terminator: a longer path is a failure, not a cut
  // one (the session's folder goes with it).
  if (wide.size() >= kOutPathCapacity) return oxu::print::kOutPathTooLong;
  wide.copy(outPath, wide.size());
  outPath[wide.size()] = u'\0';
  gSessions.Add(std::move(session));
  return 0;
}

}  // namespace

VANTRELL_EXPORT int VantrellEx(const char16_t* source, char16_t* outPath, int, int) { return Print(source, outPath); }

VANTRELL_EXPORT int Vantrell(const char16_t* source, char16_t* outPath, int) { return Print(source, outPath); }

// 0: the page's metafile is there; 1: the page could not be drawn and its metafile says so, the
// reason in the buffer; 2: nothing could be written; 3: the file is no page of a live print.
VANTRELL_EXPORT int VantrellPrintPage(const char16_t* pageFile, char16_t* reason, int reasonLength) {
  if (reason && reasonLength > 0) reason[0] = u'\0';
  if (!pageFile) return kNoSuchPage;
  try {
    int page = -1;
    const std::shared_ptr<PrintSession> session = gSessions.OfPage(kernel::NativePath(pageFile), page);
    if (!session) return kNoSuchPage;
    std::string why;
    const PageMade made = session->MakePage(page, why);
    const std::u16string wide = kernel::FromUtf8(why);
    if (reason && reasonLength > 0) {
      const size_t copied = std::min(wide.size(), static_cast<size_t>(reasonLength - 1));
      wide.copy(reason, copied);
      reason[copied] = u'\0';
    }
    return static_cast<int>(made);
  } catch (...) {
    return static_cast<int>(PageMade::kNotMade);
  }
}

// 0 when the print's session ended, 1 when the list names no live print.
VANTRELL_EXPORT int VantrellRelease(const char16_t* documentList) {
  if (!documentList) return 1;
  try {
    return gSessions.Remove(kernel::NativePath(documentList)) ? 0 : 1;
  } catch (...) {
    return 1;
  }
}
