/*
 * Builds the pages first, then attaches the markup document to the host and gives it their count,
 * and last creates the engine over the finished view and host; blockouts are gathered afresh from
 * the markup at each call.
 */
#include "RedactionWorld.h"

#include "markup/model/ZODRedlineAuthor.h"

namespace redactiontest {

using namespace OXU;

RedactionWorld::RedactionWorld(const std::vector<std::vector<TextLine>>& pages, bool rasters) {
  document.SetForceDocViewBehavior(true);
  for (size_t i = 0; i < pages.size(); ++i) {
    const int index = static_cast<int>(i);
    document.CreatePage(DLString(u"page"), DLString(), index);
    BuildTextPage(*document.GetPage(index), pages[i], rasters);
  }
  markup.SetAuthorName(u"tester");
  host.AttachEditDocument(&markup);
  markup.SetPageCount(document.GetPageCount());
  view.GotoPage(0);
  engine = std::make_unique<ZODRedlineRedaction>(SearchServices{&app, &macros, &view}, &host);
}

// The markup is declared after the host and so is destroyed first; detaching keeps the host from
// pointing at a dead document.
RedactionWorld::~RedactionWorld() { host.DetachRedlineDocument(&markup); }

// A negative page selects all pages; deleted blockouts are left out.
std::vector<CRedlineBlockoutElement*> RedactionWorld::Blockouts(int page) const {
  std::vector<CRedlineBlockoutElement*> out;
  for (int index = 0; index < const_cast<ZODRedlineDocument&>(markup).GetPageCount(); ++index) {
    if (page >= 0 && index != page) continue;
    for (const auto& author : const_cast<ZODRedlineDocument&>(markup).GetPage(index)->GetAuthors())
      for (const auto& element : author->GetElements())
        if (auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element.get()); blockout && !blockout->IsDeleted())
          out.push_back(blockout);
  }
  return out;
}

}  // namespace redactiontest
