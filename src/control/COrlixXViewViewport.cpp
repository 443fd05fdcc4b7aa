// The members that read and restore the visible region, and the facts of a page: its size in
// inches and whether it is one raster image.
#include <cmath>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/elements/ZODHeader.h"

namespace OXU {

// Reads and restores the visible region and reports the facts of a page, each reading member in
// two forms: plain pointers and answer objects. The Ex form of the viewport calls the plain one
// and passes its five values on. Both page members take their data from ReadPageFacts and differ
// in how they treat null outputs. When there is nothing to report the members still return S_OK,
// so the host learns it only from the outputs.
HRESULT COrlixXView::GetCurrentViewportState(double* EyeX, double* EyeY, double* Width, double* Height,
                                             double* Rotation, LONG CoordSys) {
  ViewportValues values{};
  if (!viewStateOwner.GetViewportState(CoordSys, values)) return S_OK;
  double* outputs[5] = {EyeX, EyeY, Width, Height, Rotation};
  for (int i = 0; i < 5; ++i) {
    if (outputs[i] != nullptr) *outputs[i] = values[static_cast<size_t>(i)];
  }
  return S_OK;
}

HRESULT COrlixXView::GetCurrentViewportStateEx(IOxRealAnswer* EyeX, IOxRealAnswer* EyeY, IOxRealAnswer* Width,
                                               IOxRealAnswer* Height, IOxRealAnswer* Rotation, LONG CoordSys) {
  // Zeroed because the plain member leaves its outputs alone when there is no viewport state. The
  // answer objects then receive 0, where a caller of the plain form keeps its old values.
  double values[5] = {};
  GetCurrentViewportState(&values[0], &values[1], &values[2], &values[3], &values[4], CoordSys);
  IOxRealAnswer* answers[5] = {EyeX, EyeY, Width, Height, Rotation};
  for (int i = 0; i < 5; ++i) {
    if (answers[i] != nullptr) answers[i]->put_Answer(values[i]);
  }
  return S_OK;
}

HRESULT COrlixXView::SetCurrentViewportState(double EyeX, double EyeY, double Width, double Height, double Rotation,
                                             LONG CoordSys) {
  // The order of the five values is the one GetCurrentViewportState gives out, so a state read
  // there can be handed back unchanged with the same CoordSys.
  viewStateOwner.ShowViewport({EyeX, EyeY, Width, Height, Rotation}, CoordSys);
  return S_OK;
}

// Takes the host's page number, counted from 1, and checks it against both the control's total and
// the document's own count. On false, facts is left as the caller had it.
bool COrlixXView::ReadPageFacts(int pageNumber, PageFacts& facts) {
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (OpenDocumentController() == nullptr || triadManager->GetView() == nullptr || document == nullptr ||
      pageNumber < 1 || pageNumber > GetTotalPages() || pageNumber > document->GetPageCount())
    return false;
  // The document counts from 0, so page 1 becomes index 0.
  const int page = pageNumber - 1;
  // Requested before the page information is read, as the page may not have been loaded yet.
  document->EnsurePageLoaded(page);
  float inchesPerUnit = 1.0f;
  float width = 0.0f;
  float height = 0.0f;
  float centreX = 0.0f;
  float centreY = 0.0f;
  // A page still on its way answers with what is known of it; nothing when nothing is.
  if (!document->GetPageInfo(page, inchesPerUnit, width, height, centreX, centreY)) return false;
  // Reset only once the information is there; the raster fields keep their defaults unless the
  // block below fills them.
  facts = {};
  document->GetPageLabel(facts.name, page);
  facts.toInches = inchesPerUnit;
  facts.width = width;
  facts.height = height;
  if (document->GetPageHeaderFlag(page, ZODHeader::kHasRasterWorldspace) && facts.toInches > 0) {
    facts.singleRaster = true;
    // A positive scale, tested above, keeps this division valid. Adding 0.5 before truncating
    // rounds to the nearest: 1/300 held as a float gives about 299.99999, which would be cut to
    // 299 but becomes 300.
    facts.rasterDpi = static_cast<int>(std::trunc(1.0 / facts.toInches + 0.5));
    facts.monochromeRaster = document->GetPageHeaderFlag(page, ZODHeader::kMonochrome);
  }
  return true;
}

HRESULT COrlixXView::GetOXPageInfo(LONG PageNumber, double* ToInchesScale, double* Width, double* Height,
                                   LONG* IsSingleRaster, INT* SingleRasterDPI, LONG* IsMonochromeRaster,
                                   BSTR* PageName, BSTR* PageMetaData) {
  PageFacts facts;
  // A page that cannot be read leaves every output as it was. Otherwise each pointer is optional.
  if (!ReadPageFacts(PageNumber, facts)) return S_OK;
  if (ToInchesScale != nullptr) *ToInchesScale = facts.toInches;
  if (Width != nullptr) *Width = facts.width;
  if (Height != nullptr) *Height = facts.height;
  AnswerFlag(facts.singleRaster, IsSingleRaster);
  if (SingleRasterDPI != nullptr) *SingleRasterDPI = facts.rasterDpi;
  AnswerFlag(facts.monochromeRaster, IsMonochromeRaster);
  Answer(facts.name, PageName);
  // The metadata is always answered as an empty string.
  Answer(DLString(), PageMetaData);
  return S_OK;
}

HRESULT COrlixXView::GetOXPageInfoEx(LONG PageNumber, IOxRealAnswer* ToInchesScale, IOxRealAnswer* Width,
                                     IOxRealAnswer* Height, IOxBoolAnswer* IsSingleRaster,
                                     IOxRealAnswer* SingleRasterDPI, IOxBoolAnswer* IsMonochromeRaster,
                                     IOxStringAnswer* PageName, IOxStringAnswer* PageMetaData) {
  PageFacts facts;
  // All eight answer objects are required here: a single null one means that none is filled.
  // ReadPageFacts stands last, so no page is loaded for such a call.
  if (ToInchesScale == nullptr || Width == nullptr || Height == nullptr || IsSingleRaster == nullptr ||
      SingleRasterDPI == nullptr || IsMonochromeRaster == nullptr || PageName == nullptr || PageMetaData == nullptr ||
      !ReadPageFacts(PageNumber, facts))
    return S_OK;
  ToInchesScale->put_Answer(facts.toInches);
  Width->put_Answer(facts.width);
  Height->put_Answer(facts.height);
  // The COM truth value is -1, not 1, so the flag is translated rather than passed on as a number.
  IsSingleRaster->put_Answer(facts.singleRaster ? VARIANT_TRUE : VARIANT_FALSE);
  SingleRasterDPI->put_Answer(facts.rasterDpi);
  IsMonochromeRaster->put_Answer(facts.monochromeRaster ? VARIANT_TRUE : VARIANT_FALSE);
  // Built with the explicit length, so the name is taken whole without relying on a terminating
  // zero.
  com::Bstr name(std::u16string_view(facts.name.GetData(), static_cast<size_t>(facts.name.GetLength())));
  PageName->put_Answer(name.Get());
  com::Bstr empty(u"");
  PageMetaData->put_Answer(empty.Get());
  return S_OK;
}

}  // namespace OXU
