// Pictures between markups and files: the view a markup remembers written as a JPEG or PNG
// file, and the clipboard's picture placed as a raster markup.
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "raster/RasterImageDC.h"
#include "render/ZODViewState.h"
#include "view/ZODMouseTool.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

// The warnings of a markup picture export.
enum ExportWarning : int {
  // All but kWarnNotWritten are raised through Refuse, before the target file is touched.
  kWarnChangemarkData = 7,
  kWarnNotWritten = 15,
  kWarnInvalidParameter = 33,
  kWarnNotAttached = 34,
  kWarnInvalidGuid = 35,
};

// Always false, so that a caller can warn and leave in one return statement.
bool Refuse(int code, const char16_t* text) {
  GetWarningList().AddWarning(code, DLString(text));
  return false;
}

// The clipboard's bitmap as a PNG memory file; false when the clipboard has no usable bitmap.
bool KeepClipboardPicture(const char16_t* memoryFile) {
  CColorRasterImage picture;
  if (!picture.PasteFromClipboard()) return false;
  // The earlier memory file goes only once the clipboard has given a picture; a failed paste
  // leaves it in place.
  VFileRemove(memoryFile);
  OXU_FILE* file = VFileOpen(memoryFile, u"wb");
  if (file == nullptr) return false;
  const bool written = picture.WritePng(file, false);
  // The close stands first so that it also runs after a failed write; the picture counts as kept
  // only when both succeed.
  return VFileClose(file) == 0 && written;
}

// Places a picture of w x h pixels at its pixel size on screen, upright, centred on the page
// point.
DLMatrix PlacePicture(int w, int h, const ZODViewState& state, const DLPoint& centre) {
  DLMatrix centred, scaled, turned, placed, step1, step2, out;
  // The picture's middle is moved to the origin first, so that scaling and turning work about it.
  // With 200 x 100 pixels at zoom 2 the shift is -100, -50 and the picture becomes 100 x 50 page
  // units; the view's rotation is then undone and the middle moved to `centre`. An odd size is
  // halved downwards: 201 gives 100.
  DLMatrix::BuildTransform(centred, 1, 1, 0, -(w / 2), -(h / 2));
  DLMatrix::BuildTransform(scaled, 1.0 / state.GetZoom(), 1.0 / state.GetZoom(), 0, 0, 0);
  DLMatrix::BuildTransform(turned, 1, 1, -state.GetRotation(), 0, 0);
  DLMatrix::BuildTransform(placed, 1, 1, 0, centre.x, centre.y);
  DLMatrix::Multiply(step1, centred, scaled);
  DLMatrix::Multiply(step2, step1, turned);
  DLMatrix::Multiply(out, step2, placed);
  return out;
}

}  // namespace

// Writes the markup's stored view to `path` without moving the view on screen. `bounds` is set
// only once the page has been drawn, so a refusal leaves it as the caller had it, while a failed
// write still fills it.
bool ZODRedlineableController::ExportMarkupImage(const DLString& guidText, const DLString& format,
                                                 const DLString& path, int width, int height, int quality,
                                                 RECT& bounds) {
  const bool jpeg = format.EqualsNoCase(u"jpg") || format.EqualsNoCase(u".jpg");
  const bool png = format.EqualsNoCase(u"png") || format.EqualsNoCase(u".png");
  // The quality must lie in 0 to 100 for PNG as well, though only the JPEG writer receives it. The
  // format may carry a leading dot and any case, but "jpeg" spelt out is refused.
  if (guidText.GetLength() == 0 || path.GetLength() == 0 || !(jpeg || png) || width <= 0 || height <= 0 ||
      quality < 0 || quality > 100)
    return Refuse(kWarnInvalidParameter, u"Invalid Parameter");
  ZODView* view = GetView();
  if (view == nullptr || MarkupLayer() == nullptr || RedlineableApp() == nullptr)
    return Refuse(kWarnNotAttached, u"App, Document and/or View not attached to Controller");
  GUID guid{};
  CRedlineElement* markup = nullptr;
  // The first markup document that knows the GUID supplies the markup. Text that is not a GUID
  // leaves `markup` null and ends in the same refusal as an unknown one.
  if (guidText.ToGuid(guid))
    for (ZODRedlineDocument* document : GetRedlineDocuments())
      if ((markup = document->FindElementByGuid(guid)) != nullptr) break;
  if (markup == nullptr) return Refuse(kWarnInvalidGuid, u"Invalid GUID");
  CColorRasterImageDC picture;
  if (!picture.Create(width, height)) return Refuse(kWarnInvalidParameter, u"Invalid Parameter");
  ZODRedlinePage* page = markup->GetPage();
  ZODRedlineDocument* owner = markup->GetRedlineDocument();
  // A markup without a page gets -1 and so fails the range test below.
  const int index = page != nullptr ? page->GetPageIndex() : -1;
  if (index < 0 || index >= view->GetPageCount() || !markup->HasStoredView() || owner == nullptr)
    return Refuse(kWarnChangemarkData, u"Changemark data invalid");
  owner->CheckCompatibility(index, false);
  const ZODViewState state = *markup->GetViewStatePointer();
  // A page that cannot be drawn would be written as a blank picture and taken for the view.
  if (!view->RenderPageToRaster(picture, state, index, markup->GetLayerVisibilityTable()))
    return Refuse(kWarnChangemarkData, u"Changemark data invalid");
  const bool written = jpeg ? picture.SaveJpeg(path.GetData(), quality) : picture.SavePngFile(path.GetData(), false);
  if (!written) GetWarningList().AddWarning(kWarnNotWritten, DLString(jpeg ? u"Could not write jpg file" : u"Could not write png file"));
  bounds = markup->GetBounds();
  return written;
}

void ZODRedlineableController::PasteClipboardImage() {
  ZODViewState* state = GetViewStatePtr();
  DLPoint point;
  // The picture goes where the pointer is, converted from device to page coordinates, or to the
  // centre of the view when there is no current tool. The point is taken before TakeOverEditTool
  // is called.
  if (const ZODMouseTool* tool = GetCurrentTool(); tool != nullptr && state != nullptr)
    point = state->GetDeviceToPage().TransformPoint(tool->GetCurrentPosition());
  else if (state != nullptr)
    point = state->GetCentre();
  // This comes before the editing check, so the memory file is renewed even when no markup may be
  // placed.
  if (!KeepClipboardPicture(kClipboardImageFile)) return;
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (!CanEditMarkups() || document == nullptr || state == nullptr) return;
  TakeOverEditTool();
  CRedlineElement_Create_LogEvent logged;
  // The group and its creation event are opened before the element is made, so each failure after
  // this point has to discard the group.
  BeginUndoGroup();
  ZODRedlineEvent* creation = AddUndoEvent(kRedlineEventCreate);
  auto* raster = dynamic_cast<CRedlineRasterElement*>(document->CreateElement(GetCurrentPage(), kRedlineRaster));
  int width = 0, height = 0, dpi = 0;
  if (raster != nullptr) raster->LoadImageFile(DLString(kClipboardImageFile));
  // Asking for the extent is also the test that the picture was loaded, as the load itself is not
  // checked.
  if (creation == nullptr || raster == nullptr || !raster->GetRasterExtent(width, height, dpi)) {
    // What was begun goes again: an empty markup or group would stay behind.
    if (raster != nullptr) raster->Delete();
    document->DiscardOpenUndoGroup();
    return;
  }
  // The matrix needs the pixel size, so it can be set only after the picture is loaded.
  raster->SetElementToWorldMatrix(PlacePicture(width, height, *state, point));
  creation->AddElement(raster->GetGuid());
  creation->Redo(true);
  LogCreatedElement(raster);
  ClearSelection(true);
  raster->Select();
  // The edit tool takes hold at the same point the picture is centred on, so the new markup is
  // carried by its middle.
  CarryWithEditTool({raster->GetGuid()}, point);
  NotifyMarkupsChanged();
  RedrawView(false);
}

}  // namespace OXU
