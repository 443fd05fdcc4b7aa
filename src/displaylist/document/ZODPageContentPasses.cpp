/*
 * Runs the page's passes in a fixed order: occlusion comes after clipping because its scan stops
 * at the first clip record still in the list.
 */
#include "displaylist/document/ZODPageContentPasses.h"

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageClipping.h"
#include "displaylist/document/ZODPageOcclusion.h"
#include "displaylist/document/ZODPageRasterJoining.h"

namespace OXU {

void FinishPageContent(ZODPage& page) {
  if (!page.NeedsContentPasses()) return;
  JoinAdjacentRasters(page);
  ApplyPageClips(page);
  RemoveOccludedContent(page);
  page.GetTextOrder();
  page.MarkContentPassesDone();
}

}  // namespace OXU
