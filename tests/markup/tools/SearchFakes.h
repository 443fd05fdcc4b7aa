// A document of text pages, a search host that records what the search asks of the view, and
// an app whose UI callback counts the events it hears.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "support/Utf8TestPages.h"

namespace searchtest {

// Text pages of flowing text; a drawing document when asked.
inline std::unique_ptr<OXU::ZODElaborateDocument> TextDocument(const std::vector<std::u16string>& pages,
                                                                bool drawing = false) {
  auto document = std::make_unique<OXU::ZODElaborateDocument>();
  document->SetForceDocViewBehavior(!drawing);
  for (size_t i = 0; i < pages.size(); ++i) {
    const int index = static_cast<int>(i);
    document->CreatePage(OXU::DLString(u"page"), OXU::DLString(), index);
    document->GetTextSearchDocument()->GetTextIndex().SetPageText(
        index, OXU::DLString(pages[i].data(), static_cast<int>(pages[i].size())));
  }
  return document;
}

// Text pages read from UTF-8 bytes when the search comes to them, a few held at a time.
inline std::unique_ptr<OXU::ZODElaborateDocument> Utf8Document(testsupport::Utf8TestPages& pages) {
  auto document = std::make_unique<OXU::ZODElaborateDocument>();
  document->SetForceDocViewBehavior(true);
  for (int page = 0; page < pages.PageCount(); ++page) document->CreatePage(OXU::DLString(u"page"), OXU::DLString(), page);
  OXU::ZODTextIndex& index = document->GetTextSearchDocument()->GetTextIndex();
  index.SetPageCount(pages.PageCount());
  index.SetSource(&pages);
  index.SetProvidedPagesHeld(2);
  return document;
}

class RecordingHost : public OXU::HeadlessSearchHost {
 public:
  using HeadlessSearchHost::HeadlessSearchHost;
  void SetHitRanges(const std::vector<OXU::HitRecord>& hits) override {
    calls.push_back("SetHitRanges " + std::to_string(hits.size()));
    HeadlessSearchHost::SetHitRanges(hits);
  }
  void GotoPage(int page) override {
    calls.push_back("GotoPage " + std::to_string(page));
    HeadlessSearchHost::GotoPage(page);
  }
  void FrameHit(const OXU::HitRecord& hit, bool pageChanged) override {
    calls.push_back("FrameHit " + std::to_string(hit.page) + (pageChanged ? " new page" : ""));
  }
  void RequestRedraw() override { calls.push_back("RequestRedraw"); }

  std::vector<std::string> calls;
};

class CountingCallback : public OXU::CDLUIDoNothingCallback {
 public:
  int NotifyEvent(int code, intptr_t) override {
    events.push_back(code);
    return 0;
  }
  std::vector<int> events;
};

// A search over text pages with the shipped macros.
struct SearchBench {
  explicit SearchBench(const std::vector<std::u16string>& pages, bool drawing = false)
      : SearchBench(TextDocument(pages, drawing)) {}
  explicit SearchBench(std::unique_ptr<OXU::ZODElaborateDocument> searched)
      : document(std::move(searched)), host(document.get()) {
    app.SetUICallback(&callback);
  }
  OXU::ZODRedlineSearch Search() { return OXU::ZODRedlineSearch({&app, &macros, &host}); }

  std::unique_ptr<OXU::ZODElaborateDocument> document;
  RecordingHost host;
  OXU::CRedlineableDisplayListApp app;
  CountingCallback callback;
  OXU::MacroTable macros;
};

}  // namespace searchtest
