/*
 * Holds one markup document and applies it to pages in two ways: Burn cuts its blockouts into a
 * page's own content, while Draw paints its shapes through a renderer. Open loads the document
 * both work from, and a page index outside it is left alone.
 */
#include "hosts/render/MarkupOverlay.h"

#include <utility>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

MarkupOverlay::MarkupOverlay() : document_(std::make_unique<ZODRedlineDocument>()) {}
MarkupOverlay::~MarkupOverlay() = default;

bool MarkupOverlay::Open(const DLString& path, std::string& error) {
  if (document_->OpenXmlFile(path, false)) return true;
  error = "not a markup XML document, or it cannot be read";
  return false;
}

// False comes at the first refused blockout: earlier ones are already burned and CloseErasedText
// has not run, so the page is left half done.
bool MarkupOverlay::Burn(int pageIndex, ZODPage& page) {
  document_->SetRedactionPreview(false);
  // With 3 markup pages, index 3 has nothing to burn and counts as success.
  if (pageIndex < 0 || pageIndex >= document_->GetPageCount()) return true;
  for (const auto& author : document_->GetPage(pageIndex)->GetAuthors()) {
    for (const auto& element : author->GetElements()) {
      auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element.get());
      if (blockout == nullptr || blockout->IsHidden() || blockout->GetPointCount() < 4) continue;
      std::vector<DLPoint> world(static_cast<size_t>(blockout->GetPointCount()));
      for (int i = 0; i < blockout->GetPointCount(); ++i)
        world[static_cast<size_t>(i)] = std::as_const(*blockout).GetElementToWorldMatrix()->TransformPoint(blockout->GetPoints()[i]);
      const int outline = blockout->GetOutlinePointCount();
      // Outline points come first in the array: 10 points with an outline of 4 are passed as 4 and
      // 6.
      if (BurnAreas(page, world.data(), outline, blockout->GetPointCount() - outline,
                    blockout->GetBlockoutColor()->ToColorRef())
              .refused)
        return false;
    }
  }
  page.CloseErasedText();
  return true;
}

void MarkupOverlay::Draw(int pageIndex, ZODRenderer& renderer) {
  if (pageIndex < 0 || pageIndex >= document_->GetPageCount()) return;
  ZODRedlinePage* page = document_->GetPage(pageIndex);
  page->DrawClosedShapes(renderer);
  page->DrawOpenShapes(renderer);
}

}  // namespace OXU
