// The blocks of the open document's pages as the host reaches them: pages and blocks count from 1.
// A block can be coloured, cleared, zoomed to and its attribute text shown.
#include <algorithm>

#include "control/BlockColors.h"
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {

namespace {

// Lets the host work on single blocks by turning its numbers, which count from 1, into the
// document's, which count from 0. BlockDocument is the common gate: it answers the document only
// if both page and block exist, and the members subtract 1 only after that. Members with a Success
// argument set it to false first, so each early return already carries the right answer, and set
// it again at the end.
constexpr unsigned kBlockAttributesCaption = 734;
constexpr double kMinimumBlockScale = 0.001;
constexpr double kMaximumBlockScale = 1000.0;

}  // namespace

CDLOXElaborateDocument* COrlixXView::BlockDocument(LONG page, LONG block) {
  CDLOXElaborateDocument* document = HasActiveDocument() ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr || page < 1 || page > document->GetPageCount()) return nullptr;
  // The page has to be checked before this line, since the block count is asked for that page. The
  // block number may equal the count because it starts at 1.
  return block >= 1 && block <= document->GetBlockCount(static_cast<int>(page - 1)) ? document : nullptr;
}

HRESULT COrlixXView::GetNumberOfBlocks(LONG PageNum, LONG* Count) {
  CDLOXElaborateDocument* document = HasActiveDocument() ? triadManager->GetCurrentDocument() : nullptr;
  // For a page that does not exist Count is left unwritten, so the caller should give it a value
  // beforehand.
  if (Count == nullptr || document == nullptr || PageNum < 1 || PageNum > document->GetPageCount()) return S_OK;
  *Count = document->GetBlockCount(static_cast<int>(PageNum - 1));
  return S_OK;
}

HRESULT COrlixXView::GetBlockAttributes(LONG PageNum, LONG BlockIndex, BSTR* Attributes) {
  CDLOXElaborateDocument* document = BlockDocument(PageNum, BlockIndex);
  DLString text;
  // Attributes is written only when the document supplies a text.
  if (document != nullptr && document->GetBlockAttributes(PageNum - 1, BlockIndex - 1, text)) Answer(text, Attributes);
  return S_OK;
}

HRESULT COrlixXView::SetBlockColor(LONG PageNum, LONG BlockIndex, BSTR Color, LONG ForceRedraw, LONG* Success) {
  AnswerFlag(false, Success);
  CDLOXElaborateDocument* document = BlockDocument(PageNum, BlockIndex);
  ZODCompareController* controller = OpenDocumentController();
  if (document == nullptr || controller == nullptr || triadManager->GetView() == nullptr) return S_OK;
  // The hover is dropped before the colour is touched, and so also when the document then refuses
  // the colour.
  controller->ClearHover();
  if (!document->SetBlockColor(PageNum - 1, BlockIndex - 1, ParseBlockColor(FromBstr(Color)))) return S_OK;
  // Without ForceRedraw the colour is stored but not shown by this call, which lets a host colour
  // many blocks and redraw once with the last.
  if (ForceRedraw != 0) RedrawBlocks();
  return AnswerFlag(true, Success);
}

HRESULT COrlixXView::ClearBlockColor(LONG PageNum, LONG BlockIndex, LONG ForceRedraw, LONG* Success) {
  AnswerFlag(false, Success);
  CDLOXElaborateDocument* document = BlockDocument(PageNum, BlockIndex);
  ZODCompareController* controller = OpenDocumentController();
  if (document == nullptr || controller == nullptr || triadManager->GetView() == nullptr) return S_OK;
  controller->ClearHover();
  const bool cleared = document->ClearBlockColor(PageNum - 1, BlockIndex - 1);
  // Unlike SetBlockColor, this redraws even when the document reports that nothing was cleared.
  if (ForceRedraw != 0) RedrawBlocks();
  return AnswerFlag(cleared, Success);
}

// Callers must have checked that triadManager and its view exist, as neither is tested here. The
// render settings are applied before the redraw is requested.
void COrlixXView::RedrawBlocks() {
  triadManager->GetView()->ApplyRenderSettings();
  triadManager->GetView()->RequestRedraw();
  RedrawDocumentWindow();
}

HRESULT COrlixXView::ZoomToBlock(LONG PageNum, LONG BlockIndex, double ScaleFactor, LONG* Success) {
  AnswerFlag(false, Success);
  CDLOXElaborateDocument* document = BlockDocument(PageNum, BlockIndex);
  ZODCompareView* view = triadManager ? triadManager->GetView() : nullptr;
  DLRect extents;
  if (document == nullptr || view == nullptr || !document->GetBlockExtents(PageNum - 1, BlockIndex - 1, extents))
    return S_OK;
  // Zero and negative factors become 0.001, so the rectangle does not collapse or turn inside out.
  const double scale = std::clamp(ScaleFactor, kMinimumBlockScale, kMaximumBlockScale);
  // Each side moves out by half of what the size grows, so the block keeps its centre.
  const double growX = (extents.GetWidth() * scale - extents.GetWidth()) / 2.0;
  // For a block from 10 to 30 a factor of 2 grows the size from 20 to 40, so each side moves by 10
  // and 0 to 40 is shown. A factor of 0.5 gives -5 and shows 15 to 25.
  const double growY = (extents.GetHeight() * scale - extents.GetHeight()) / 2.0;
  const DLRect shown = DLRect::FromBounds(static_cast<float>(extents.minX - growX), static_cast<float>(extents.minY - growY),
                                          static_cast<float>(extents.maxX + growX), static_cast<float>(extents.maxY + growY));
  // A factor above 1 therefore shows more of the surroundings and makes the block look smaller.
  view->ZoomToRect(shown, view->GetViewState().GetDeviceRect());
  view->ApplyRenderSettings();
  return AnswerFlag(true, Success);
}

HRESULT COrlixXView::DisplayBlockAttributes(LONG PageNum, LONG BlockIndex, LONG* Success) {
  AnswerFlag(false, Success);
  CDLOXElaborateDocument* document = BlockDocument(PageNum, BlockIndex);
  DLString text;
  if (document == nullptr || !document->GetBlockAttributes(PageNum - 1, BlockIndex - 1, text)) return S_OK;
  // Line feeds are widened to carriage return and line feed pairs for the message only;
  // GetBlockAttributes gives the host the text unchanged.
  text.Replace(u"\n", u"\r\n");
  ShowSimpleMessage(LoadResourceString(*this, kBlockAttributesCaption), text);
  return AnswerFlag(true, Success);
}

}  // namespace OXU
