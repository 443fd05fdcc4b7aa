/*
 * Opens a file as a document and picks one page of it, choosing the way in by the file's
 * extension. The RenderSource owns the document and, for sources read by a loader, the callback
 * that turns the loader's messages into warnings; the page is a plain pointer obtained from the
 * document. A failure returns false with a message, and the source may by then hold a document or
 * a page, so its getters are meaningful only after true. ReadPagesToDraw is a separate pass over a
 * document that is already open.
 */
#include "hosts/render/RenderSource.h"

#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPageFile.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "foundation/WarningList.h"
#include "generator/DLInsertRecords.h"
#include "generator/IDLInsertInterface.h"
#include "hosts/io/ContainerReasons.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/SourceCheck.h"
#include "platform/kernel/program_input.h"
#include "render/ZODIsoBanners.h"

namespace OXU {
namespace {

// Compares against a lowercased copy of the path, so the suffix must itself be given in lower
// case: "PLAN.CSF" matches u".csf". A path shorter than the suffix is no match, which also keeps
// the pointer arithmetic below inside the string.
bool EndsWith(const DLString& path, const char16_t* suffix) {
  DLString lower = path;
  lower.MakeLower();
  const std::u16string_view tail(suffix);
  const int length = static_cast<int>(tail.size());
  if (lower.GetLength() < length) return false;
  return std::u16string_view(lower.GetData() + lower.GetLength() - length, tail.size()) == tail;
}

// A loader's messages (why it could not read the source or one of its pages) become warnings,
// which the hosts print after their own message.
class WarningReport final : public CGeneratorDoNothingCallback {
 public:
  WarningReport() : CGeneratorDoNothingCallback(GetInsertHostModule()) {}
  bool ReportMessage(const DLMessageRecord* message) override {
    if (message == nullptr) return false;
    // A message without text still becomes a warning, with its code and an empty text.
    GetWarningList().AddWarning(message->code, DLString(message->text != nullptr ? message->text : u""));
    return true;
  }
};

// The secure container, its unredacted view only with the redaction password: without one, the
// notice that a locked unredacted view exists is answered by opening the redacted view, as the
// viewer's "View Redacted" does.
int OpenContainer(ZODElaborateDocument& document, const DLString& path, const RenderSecrets& secrets) {
  ZODOpenHelper& opener = document.GetOpenHelper();
  opener.SetKind(u"csf");
  opener.SetFile(path);
  if (secrets.password != nullptr) opener.SetPassword(secrets.password);
  if (secrets.redactionPassword != nullptr) opener.SetRedactionPassword(secrets.redactionPassword);
  const int result = opener.Open();
  // The second Open runs on the same opener, with the kind, file and password already set. When a
  // redaction password was given, the notice is returned as the result instead, so the caller
  // reports a failure rather than quietly showing the redacted view.
  return result == kOpenUnredactedNeedsPassword && secrets.redactionPassword == nullptr ? opener.Open() : result;
}

}  // namespace

RenderSource::RenderSource() = default;
RenderSource::~RenderSource() = default;

const ZODIsoBanners* RenderSource::GetBanners() const {
  // The flag is set only once a document exists, so the pointer is not followed on a source that
  // was never opened.
  return hasBanners_ ? &document_->GetIsoBanners() : nullptr;
}

bool OpenRenderSource(const DLString& path, int pageNumber, RenderSource& source, std::string& error,
                      const RenderSecrets& secrets) {
  const std::string file = DLString(path).ToMultiByte(false, DLString::EncUTF8, false);
  error = kernel::InputProblem(file);
  if (!error.empty()) return false;
  if (EndsWith(path, u".dl") || EndsWith(path, u".zdl")) {
    // Checked before a document is made, so a wrong page number leaves the source untouched.
    if (pageNumber != 1) {
      error = "a page file holds one page";
      return false;
    }
    // The page file is the one page of a document of its own.
    source.document_ = std::make_unique<ZODElaborateDocument>();
    ZODElaborateDocument& document = *source.document_;
    // The page is created at index 0 and then loaded explicitly, with its fonts going through the
    // document's font manager. pageIndex_ keeps its initial 0, which matches.
    document.CreatePage(DLString(), path, 0);
    source.page_ = document.GetPage(0);
    if (source.page_ == nullptr || !LoadPageFile(*source.page_, path, document.GetFontManager())) {
      error = hostio::DamagedOrRefused("a page file");
      return false;
    }
    return true;
  }
  source.document_ = std::make_unique<ZODElaborateDocument>();
  source.hasBanners_ = true;
  ZODElaborateDocument& document = *source.document_;
  if (EndsWith(path, u".csf")) {
    const int result = OpenContainer(document, path, secrets);
    if (result != kOpenDone) {
      error = hostio::ContainerOpenFailure(result, secrets.password != nullptr, secrets.redactionPassword != nullptr);
      return false;
    }
  } else if (EndsWith(path, u".xdl")) {
    error = hostio::IndexProblem(file);
    if (!error.empty()) return false;
    if (!document.OpenSourceFile(path, u"xdl")) {
      error = hostio::DamagedOrRefused("a package index");
      return false;
    }
  } else {
    // Any other source is read through the loader its type names, its pages when drawn; the
    // loaders are given this program as their host.
    source.report_ = std::make_unique<WarningReport>();
    // The document gets a raw pointer; the source keeps the callback alive beside it. It is set
    // before OpenSourceFile so that messages given during opening are reported too.
    document.SetReportCallback(source.report_.get());
    error = hostio::SourceProblem(file, *source.report_);
    if (!error.empty()) return false;
    if (!document.OpenSourceFile(path, DLString())) {
      error = "its loader could not read it";
      return false;
    }
  }
  if (pageNumber > document.GetPageCount()) {
    // The messages read on from the file's name: asking for page 3 of a two-page document gives
    // "has 2 pages, not 3".
    error = "has " + std::to_string(document.GetPageCount()) + " pages, not " + std::to_string(pageNumber);
    return false;
  }
  source.pageIndex_ = pageNumber - 1;
  source.page_ = document.GetPage(pageNumber - 1);
  if (source.page_ == nullptr) {
    // The page is counted but could not be had. If the document knows a file for it, the message
    // names that file; otherwise it gives the page number, from 1.
    const DLString pageFile = document.GetPageFile(pageNumber - 1);
    error = pageFile.GetLength() > 0 ? std::string("its page file cannot be read: ") +
                                           DLString(pageFile).ToMultiByte(false, DLString::EncUTF8, false)
                                     : "page " + std::to_string(pageNumber) + " cannot be read";
    return false;
  }
  return true;
}

bool ReadPagesToDraw(ZODElaborateDocument& document, const std::vector<int>& pages, std::string& error,
                     bool letGo) {
  for (const int page : pages) {
    // Must be asked before LoadPage, after which a page loaded here could not be told from one
    // that someone else is already using.
    const bool wasLoaded = document.IsPageLoaded(page);
    if (document.LoadPage(page)) {
      // Only pages this loop brought in are unloaded; pointers others hold to pages loaded earlier
      // are left alone.
      if (letGo && !wasLoaded && !document.IsPageKeptLoaded(page)) document.UnloadPage(page);
      continue;
    }
    error = "page " + std::to_string(page + 1) + " cannot be read, so it cannot be drawn";
    return false;
  }
  return true;
}

}  // namespace OXU
