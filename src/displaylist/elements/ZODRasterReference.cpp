/*
 * Ties a drawing element to a raster file that other elements may share, from loader record or
 * page file to rendering, storing and blanking. A reference starts in Initialize or Read with a
 * name and no raster data; AddToPage or ResolveReferences then attaches the data object, and
 * PlaceOnPage sets matrix and extents once the size is known. matrix_ belongs to the full-size
 * image, and GetImageMatrix adapts it to the reduced pixels that may be loaded. Pixel work goes
 * through LoadImage, whose image belongs to the shared object; ClipOutRectangles therefore
 * switches to a private copy before it blanks anything.
 */
#include "displaylist/elements/ZODRasterReference.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODRasterBlanking.h"
#include "displaylist/elements/ZODRasterManager.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/PlainFileName.h"
#include "foundation/WarningList.h"
#include "geometry/GeometryTolerance.h"
#include "raster/MonochromeRasterImage.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kInvalidReferenceDataWarning = 7;
constexpr int kColorKind = 1;

bool HasExtension(const DLString& name) { return name.Find(u".") >= 0; }

}  // namespace

// ---- ZODDefineRasterImage ----

ZODDefineRasterImage::ZODDefineRasterImage() : ZODElement(TypeCode::kDefineRasterImage) {}

// `record` must be a DLInsertDefineRasterImage. The file is registered as deferred, so the manager
// does not compare its contents with files it already has.
void ZODDefineRasterImage::Initialize(const void* record, const DLMatrix&, ZODPageContext* page) {
  if (!page) return;
  const auto& insert = *static_cast<const DLInsertDefineRasterImage*>(record);
  page->GetRasterManager().GetOrAddRaster(DLString(insert.fileName ? insert.fileName : u""), insert.width,
                                          insert.height, insert.deleteFile != 0, insert.color, true);
}

void ZODDefineRasterImage::Dump(ZODDumpList& dump) const { dump.AddTitle(u"Define Raster Image"); }

// ---- ZODDrawRasterReference ----

ZODDrawRasterReference::ZODDrawRasterReference() : ZODElementDrawable(TypeCode::kRasterReference) {}

void ZODDrawRasterReference::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  const auto& insert = *static_cast<const DLInsertRasterReference*>(record);
  fileName_ = DLString(insert.fileName ? insert.fileName : u"");
  const RasterPlacement placement = PlaceFromRecord(insert, matrix);
  matrix_ = placement.matrix;
  origin_ = placement.origin;
  xAxis_ = placement.xAxis;
  yAxis_ = placement.yAxis;
  axesPending_ = placement.axesPending;
  deleteFile_ = insert.deleteFile != 0;
  deferred_ = insert.deferred != 0;
  color_ = DLColor(insert.color[0], insert.color[1], insert.color[2]);
  opacity_ = ClampOpacity(insert.opacity);
  rop_ = insert.rop;
  nameFromPageFile_ = false;
  // The page is kept without ownership and is used later for the load scale and the size estimate,
  // so it must outlive the element's use of it.
  page_ = page;
  if (page) page->SetHasRasterReferences();
}

// The fields come in the order in which WriteNamed writes them. deleteFile_ and deferred_ are not
// stored and keep their values, false in a new element.
void ZODDrawRasterReference::Read(CDLIOIn& in, int32_t, ZODPageContext* page) {
  in.ReadString(fileName_);
  ReadAffineMatrix(in, matrix_);
  in.ReadColor(color_);
  in.ReadValue(opacity_);
  in.ReadValue(rop_);
  axesPending_ = false;
  nameFromPageFile_ = true;
  page_ = page;
  if (page) page->SetHasRasterReferences();
}

void ZODDrawRasterReference::LookUpRasterData(ZODPageContext* page) {
  if (!page) return;
  // A page file names its rasters beside it: any other name is invalid data, never followed.
  if (nameFromPageFile_ && !IsPlainFileName(std::u16string_view(fileName_.GetData(), fileName_.GetLength()))) {
    DLString message;
    message.Format(u"Can't read raster reference data: %s  %s", fileName_.GetData(), u"not a file name beside the page");
    GetWarningList().AddWarning(kInvalidReferenceDataWarning, message);
    // rasterData_ stays empty, so the reference is neither drawn nor written.
    return;
  }
  ZODRasterManager& manager = page->GetRasterManager();
  rasterData_ = manager.FindRaster(fileName_);
  if (!rasterData_) rasterData_ = manager.GetOrAddRaster(fileName_, 0, 0, deleteFile_, kColorKind, deferred_);
  // The name may have matched as an alias or in other letter case; the object's own name and
  // deferred state replace what the reference came with.
  fileName_ = rasterData_->GetFileName();
  deferred_ = rasterData_->IsDeferred();
}

void ZODDrawRasterReference::PlaceOnPage() {
  const int width = rasterData_->GetWidth();
  const int height = rasterData_->GetHeight();
  if (width <= 0 || height <= 0) return;
  if (axesPending_) BuildMatrixFromAxes();
  extents_ = ImageCornerBox(GetImageMatrix(), width, height);
}

bool ZODDrawRasterReference::AddToPage(ZODPageContext* page) {
  if (HasExtension(fileName_)) LookUpRasterData(page);
  // A page read from a file is drawn before anything resolves it: it needs its extents now.
  if (rasterData_ && !deferred_) PlaceOnPage();
  return ZODElement::AddToPage(page);
}

bool ZODDrawRasterReference::ResolveReferences(ZODPageContext* page) {
  if (!rasterData_) LookUpRasterData(page);
  if (!rasterData_) return true;
  PlaceOnPage();
  const int width = rasterData_->GetWidth();
  const int height = rasterData_->GetHeight();
  if (page_) {
    // Three bytes per pixel for colour, one bit for the rest: 1000 x 800 gives 2400000 or 100000.
    // The widening comes first because 40000 x 30000 x 3 is past the range of a 32-bit int.
    int64_t estimate = int64_t{width} * height * 3;
    if (!rasterData_->IsColor()) {
      estimate = int64_t{width} * height / 8;
      if (page) page->SetHas1BitRasters();
    }
    page_->RecordRasterEstimate(fileName_, estimate);
  }
  return true;
}

void ZODDrawRasterReference::BuildMatrixFromAxes() {
  if (!rasterData_) return;
  // On an unknown size the flag stays set, so that a later call can still build the matrix.
  if (MatrixFromAxes(matrix_, origin_, xAxis_, yAxis_, rasterData_->GetWidth(), rasterData_->GetHeight()))
    axesPending_ = false;
}

DLMatrix ZODDrawRasterReference::GetImageMatrix() const {
  DLMatrix drawing(matrix_);
  if (!rasterData_ || !rasterData_->HasImage()) return drawing;
  const OXUSmartPtr<CRasterImage> image = rasterData_->GetImageAtSize(LoadScale());
  if (!image->IsReduced()) return drawing;
  DLMatrix scale;
  // With a reduction scale of 0.5 both ways, the loaded pixel (100, 50) becomes (200, 100) before
  // matrix_ takes it to the page.
  DLMatrix::BuildTransform(scale, 1.0 / image->GetReductionScaleX(), 1.0 / image->GetReductionScaleY(), 0, 0, 0);
  DLMatrix::Multiply(drawing, scale, matrix_);
  return drawing;
}

void ZODDrawRasterReference::Write(CDLIOOut& out) {
  if (rasterData_) WriteNamed(out, rasterData_->GetFileName());
}

void ZODDrawRasterReference::WriteNamed(CDLIOOut& out, const DLString& name) {
  if (!rasterData_) return;
  // fileName_ holds the outgoing name while the record is written, since ComputeRecordSize
  // measures that member; the object's own name returns at the end.
  fileName_ = name;
  // The record has no field for axes, so a pending matrix must be built before it is written.
  if (axesPending_) BuildMatrixFromAxes();
  WriteRecordHeader(out);
  out.WriteString(fileName_);
  // The matrix of the file's full-size image: a reader places the file, not a reduced copy.
  WriteAffineMatrix(out, matrix_);
  out.WriteColor(color_);
  out.WriteValue(opacity_);
  out.WriteValue(rop_);
  if (page_) page_->NoteWrittenRasterFile(fileName_);
  fileName_ = rasterData_->GetFileName();
}

void ZODDrawRasterReference::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Raster Reference");
  dump.AddField(u"File Name", fileName_);
  dump.AddField(u"Matrix", AffineMatrixText(matrix_));
  dump.AddField(u"Color", color_);
  dump.AddField(u"Opacity", opacity_);
  dump.AddField(u"ROP", static_cast<int>(rop_));
}

// Must count what WriteNamed writes: header, name, six floats of the matrix, colour, then opacity
// and rop. A field added there needs its bytes added here.
int ZODDrawRasterReference::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfString(fileName_) + 6 * sizes.SizeOfValue(4) +
                         sizes.SizeOfColor() + 2 * sizes.SizeOfValue(4));
}

int ZODDrawRasterReference::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 2 * fileName_.GetLength();
}

// The base comparison comes first, and `other` must be of this class once it succeeds, because the
// cast does not check.
bool ZODDrawRasterReference::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) &&
         MatricesNearlyEqual(matrix_, static_cast<const ZODDrawRasterReference*>(other)->matrix_);
}

double ZODDrawRasterReference::LoadScale() const { return page_ ? page_->GetRasterLoadScale() : 1.0; }

OXUSmartPtr<CRasterImage> ZODDrawRasterReference::LoadImage() const {
  return rasterData_ ? rasterData_->GetImageAtSize(LoadScale()) : OXUSmartPtr<CRasterImage>();
}

void ZODDrawRasterReference::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!renderer.IsDrawingEnabled() || renderer.IsCulled(&extents_, nullptr, nullptr, true)) return;
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  if (!image) return;
  const DLMatrix drawing = GetImageMatrix();
  if (renderer.IsMonoRasterBackgroundOverridden() && image->GetBitsPerPixel() == 1) {
    float corners[8];
    if (GetRasterOutline(corners)) DrawOneBitBackground(renderer, corners);
  }
  renderer.DrawRaster(image.Get(), &drawing, &color_, opacity_, rop_, &fileName_);
}

void ZODDrawRasterReference::TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) {
  inside = disjoint = false;
  if (!rasterData_) {
    disjoint = true;
    return;
  }
  // While its place is unknown, both answers stay false and the caller cannot take the element as
  // outside.
  if (axesPending_ || rasterData_->GetWidth() == 0 || rasterData_->GetHeight() == 0) return;
  inside = rect.ContainsRect(extents_, 0.0f);
  disjoint = !rect.Overlaps(extents_);
}

bool ZODDrawRasterReference::GetRasterInfo(int& width, int& height, int& dpi, bool& isMonochrome, CRasterImage*& image,
                                           DLMatrix& matrix) {
  if (!rasterData_ || !rasterData_->IsFound()) return false;
  const double scale = LoadScale();
  dpi = rasterData_->GetDpi();
  width = static_cast<int>(rasterData_->GetWidth() * scale);
  height = static_cast<int>(rasterData_->GetHeight() * scale);
  isMonochrome = rasterData_->GetBitsPerPixel() == 1;
  image = LoadImage().Get();  // the raster data object keeps the image
  matrix = matrix_;
  return true;
}

void ZODDrawRasterReference::BlankRaster() {
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return;
  // The loaded image is changed in place with no private copy, so other references that share it
  // show the change too.
  image->Fill(0xFFFFFF);
  NotePixelsChanged(*image);
}

bool ZODDrawRasterReference::FlipRaster(bool horizontal) {
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return false;
  if (horizontal) {
    image->FlipHorizontal();
  } else {
    image->FlipVertical();
  }
  NotePixelsChanged(*image);
  return true;
}

bool ZODDrawRasterReference::GetRasterOutline(float corners[8]) {
  if (!rasterData_ || !corners || rasterData_->GetWidth() <= 0 || rasterData_->GetHeight() <= 0) return false;
  ImageOutline(GetImageMatrix(), rasterData_->GetWidth(), rasterData_->GetHeight(), corners);
  return true;
}

bool ZODDrawRasterReference::CollectColors(ZODColorSet& colors) {
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  return image && CollectImageColors(*image, color_, colors);
}

// Full opacity and a plain source copy are required, since any blending would let the page below
// show through the ink. IsMostlyInk comes last and so runs only for one-bit images.
bool ZODDrawRasterReference::IsDenseOpaqueRaster() const {
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  return image && NearlyEqual(opacity_, 1.0) && rop_ == kRopSourceCopy && image->GetBitsPerPixel() == 1 &&
         image->IsMostlyInk();
}

void ZODDrawRasterReference::SetOverWhite(bool overWhite) {
  // The first test spares loading images of other depths; the second, on the loaded image itself,
  // is what the cast relies on.
  if (!rasterData_ || rasterData_->GetBitsPerPixel() != 1) return;
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  if (image && image->GetBitsPerPixel() == 1) static_cast<CMonochromeRasterImage&>(*image).SetOpaqueBackground(overWhite);
}

bool ZODDrawRasterReference::GetOpaqueRectangle(DLRect& rect) {
  // The box of the corners equals the image's area only while its edges run along the page axes.
  if (!rasterData_ || !matrix_.IsRightAngled() || rasterData_->GetBitsPerPixel() != 24) return false;
  rect = ImageCornerBox(matrix_, rasterData_->GetWidth(), rasterData_->GetHeight());
  return true;
}

int ZODDrawRasterReference::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                              const DLRect&, ZODPageContext* page, bool& changed, int,
                                              int option2) {
  // Blanking may give the reference another file name and so another record length; the stored
  // size is therefore set to 0 first.
  StoreRecordSize(0);
  if (!rasterData_ || !corners) return kClipOutUnchanged;
  const bool sizeKnown = rasterData_->GetWidth() > 0 && rasterData_->GetHeight() > 0;
  // Without its size the reference cannot say where it lies: an area may reach it.
  const RasterBurn burn = sizeKnown ? DecideRasterBurn(extents_, corners, primaryCount, secondaryCount)
                                    : (primaryCount >= 4 ? RasterBurn::kRemove : RasterBurn::kUntouched);
  if (burn == RasterBurn::kUntouched) return kClipOutUnchanged;
  // Set before the attempts below, because their failure removes the element, which is a change as
  // well.
  changed = true;
  if (burn == RasterBurn::kRemove || !LoadImage()) return kClipOutRemove;

  ZODPageContext* context = page ? page : page_;
  if (!context) return kClipOutRemove;
  // A second call finds the copy already in place and blanks further areas in it.
  if (!rasterData_->IsPrivateCopy()) {
    ZODRasterManager& manager = context->GetRasterManager();
    const DLString copy = manager.MakePrivateCopy(rasterData_->GetFileName());
    if (copy.GetLength() == 0) return kClipOutRemove;
    // This reference moves to the copy; the others keep the object and the pixels they had.
    rasterData_ = manager.FindRaster(copy);
    fileName_ = copy;
  }
  // Loaded again because rasterData_ may now be the copy; an image taken earlier would be the
  // shared one.
  const OXUSmartPtr<CRasterImage> image = LoadImage();
  if (!image || !BlankRasterUnderRectangles(corners, primaryCount, secondaryCount, GetImageMatrix(),
                                            static_cast<uint32_t>(option2), *image, context->GetBurntAreas()))
    return kClipOutRemove;
  rasterData_->SetModified(true);
  // The copy's file must not keep the pixels that were blanked.
  if (!rasterData_->SaveImage()) return kClipOutRemove;
  // The element stays on the page; `changed` tells the caller that its pixels were altered.
  return kClipOutUnchanged;
}

}  // namespace OXU
