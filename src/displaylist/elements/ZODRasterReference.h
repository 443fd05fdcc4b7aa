// Raster files that a page draws by name. A loader announces a file with ZODDefineRasterImage
// (never stored, never drawn); ZODDrawRasterReference draws one through a matrix. The pixels
// belong to the document's raster data object of the file, which several references share.
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODRasterData.h"
#include "displaylist/elements/ZODRasterPlacement.h"
#include "foundation/OXUSmartPtr.h"

namespace OXU {

class ZODDefineRasterImage final : public ZODElement {
 public:
  ZODDefineRasterImage();

  // Registers the file with the page's raster manager, deferred until it is first drawn.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override { return StoreRecordSize(RecordHeaderSize(sizes)); }
  // The page keeps nothing of it.
  bool AddToPage(ZODPageContext*) override { return false; }
  bool IsEmpty() const override { return true; }
};

class ZODDrawRasterReference final : public ZODElementDrawable {
 public:
  ZODDrawRasterReference();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  // Nothing at all while no raster data object was found for the name.
  void Write(CDLIOOut& out) override;
  // The same record naming the file as `name` (a package's own name for it).
  void WriteNamed(CDLIOOut& out, const DLString& name);
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override;
  // Equal matrices; the file, colour, opacity and raster operation do not count.
  bool IsEqual(const ZODElement* other) const override;
  bool AddToPage(ZODPageContext* page) override;
  bool ResolveReferences(ZODPageContext* page) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) override;
  bool GetRasterInfo(int& width, int& height, int& dpi, bool& isMonochrome, CRasterImage*& image,
                     DLMatrix& matrix) override;
  void BlankRaster() override;
  bool FlipRaster(bool horizontal) override;
  bool GetRasterOutline(float corners[8]) override;
  bool CollectColors(ZODColorSet& colors) override;
  bool IsDenseOpaqueRaster() const override;
  void SetOverWhite(bool overWhite) override;
  bool GetOpaqueRectangle(DLRect& rect) override;
  // Blanks the areas in a private copy of the file, so that other references to the file keep
  // their pixels. A reference whose pixels cannot be had or blanked where an area reaches it
  // leaves the page: what cannot be checked cannot stay under a redaction.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  // Makes the matrix from origin and axes once the image's size is known.
  void BuildMatrixFromAxes();
  // The matrix from the pixels of the image as loaded (perhaps reduced) to the page.
  DLMatrix GetImageMatrix() const;

  const DLString& GetFileName() const { return fileName_; }
  const DLMatrix& GetMatrix() const { return matrix_; }
  const DLColor& GetColor() const { return color_; }
  float GetOpacity() const { return opacity_; }
  uint32_t GetRop() const { return rop_; }
  bool IsAxesPending() const { return axesPending_; }
  const OXUSmartPtr<ZODRasterData>& GetRasterData() const { return rasterData_; }

 private:
  // Finds or registers the file with the page's raster manager; a name read from a page file
  // must be a plain file name of the document's folder, else the reference gets no data.
  void LookUpRasterData(ZODPageContext* page);
  // Once the file's size is known: the matrix from the axes and the extents of the image.
  void PlaceOnPage();
  OXUSmartPtr<CRasterImage> LoadImage() const;
  double LoadScale() const;

  OXUSmartPtr<ZODRasterData> rasterData_;
  DLString fileName_;
  DLMatrix matrix_;
  DLColor color_;
  float opacity_ = 1.0f;
  bool deferred_ = false;
  bool axesPending_ = true;
  uint32_t rop_ = kRopSourceCopy;
  DLPoint origin_;
  DLVector xAxis_;
  DLVector yAxis_;
  bool deleteFile_ = false;
  bool nameFromPageFile_ = false;
  ZODPageContext* page_ = nullptr;
};

}  // namespace OXU
