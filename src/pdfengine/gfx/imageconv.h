// The converters of the image row pipeline: each wraps a source (taking over its reference) and
// changes its rows one way: inverted, re-depthed through a decode mapping, masked by a colour
// key, converted between pixel layouts, resolved through an indexed space, run through gamma
// tables, coloured from a one-bit or soft stencil, given an alpha channel, or read as an indexed
// image. Pass-through filters hand the caller's buffer upstream; row converters pull one row.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

class ColorXform;

class ImageSourceNot : public ImageSourceFilter {
  GCO_CLASS(ImageSourceNot)

 public:
  static ImageSourceNot* New(ImageSource* source);
  int32_t ReadRows(uint8_t* dst, int32_t n) override;  // every byte complemented
};

class ImageDecoder : public ImageSourceRow {
  GCO_CLASS(ImageDecoder)

 public:
  // Samples at bitsOut, through the mapping from decode to target decode when either is given
  // (pairs per component).
  static ImageDecoder* New(ImageSource* source, int32_t bitsOut, bool codeRange, const double* decode,
                           const double* targetDecode);
  void ConvertRow(uint8_t* dst) override;

 private:
  double fScale[MAX_COLOR_COMPONENTS] = {};
  double fOffset[MAX_COLOR_COMPONENTS] = {};
  bool fMapped = false;
  bool fCodeRange = false;
};

// The stencil a colour key makes: its rows are those of the last batch its colour filter read.
class ImageMaskFromChromaKey : public ImageSource {
  GCO_CLASS(ImageMaskFromChromaKey)

 public:
  static ImageMaskFromChromaKey* New(const ImageSource* source);  // keeps no reference
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 protected:
  ~ImageMaskFromChromaKey() override;

 private:
  friend class ImageExplicitFromChromaKey;
  int32_t fRow = 0;
  uint8_t* fRows = nullptr;
  int32_t fRowsMade = 0;  // the batch size fRows was made for
  uint8_t* fCurrent = nullptr;
  int32_t fAvailable = 0;
};

class ImageExplicitFromChromaKey : public ImageSourceFilter {
  GCO_CLASS(ImageExplicitFromChromaKey)

 public:
  // Info gets MaskKind 5 and the mask; read each batch of colour rows, then its mask rows.
  static ImageExplicitFromChromaKey* New(ImageSource* source);
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 protected:
  ~ImageExplicitFromChromaKey() override;
};

// Pixel layouts.
enum ImageLayout : int32_t {
  kLayoutGray = 1, kLayoutGrayAlpha = 2, kLayoutRgb = 3, kLayoutCmyk = 4, kLayoutBgr = 5, kLayoutRgbAlpha = 6,
  kLayoutRgbPremultiplied = 7, kLayoutCmykAlpha = 8, kLayoutCmykPremultiplied = 9, kLayoutAlpha = 20,
};

class ImageColorConverter : public ImageSourceRow {
  GCO_CLASS(ImageColorConverter)

 public:
  using RowFunction = void (*)(const uint8_t* source, uint8_t* destination, int32_t count);
  // Null (the source left to the caller) when the layouts are equal; 8- or 16-bit samples.
  static ImageColorConverter* New(ImageSource* source, int32_t from, int32_t to);
  void ConvertRow(uint8_t* dst) override;

 protected:
  RowFunction fConverter = nullptr;
};

// ICC-encoded Lab (a and b offset by half the range) to signed CIE Lab.
class IccLabToCieLabConverter : public ImageSourceRow {
  GCO_CLASS(IccLabToCieLabConverter)

 public:
  static IccLabToCieLabConverter* New(ImageSource* source, bool dropFourth);
  void ConvertRow(uint8_t* dst) override;

 private:
  int32_t fInComponents = 0;
};

// Indices through an indirect space (an indexed space) to its base's samples.
class ImageResolveIndirect : public ImageSourceRow {
  GCO_CLASS(ImageResolveIndirect)

 public:
  static ImageResolveIndirect* New(ImageSource* source, ClrIndirect* space);  // takes its own reference
  void ConvertRow(uint8_t* dst) override;

 protected:
  ~ImageResolveIndirect() override;

 private:
  ClrIndirect* fSpace = nullptr;
};

class ImageByteSwap : public ImageSourceRow {
  GCO_CLASS(ImageByteSwap)

 public:
  static ImageByteSwap* New(ImageSource* source);
  void ConvertRow(uint8_t* dst) override;
};

class ImageCallbackConverter : public ImageSourceRow {
  GCO_CLASS(ImageCallbackConverter)

 public:
  using Callback = void (*)(void* data, int32_t second, int32_t first, int32_t bits, const uint8_t* source,
                            uint8_t* destination, int32_t width, int32_t height, int32_t row);
  static ImageCallbackConverter* New(ImageSource* source, int32_t first, int32_t second, int32_t componentsOut,
                                     Callback callback, void* data);
  void ConvertRow(uint8_t* dst) override;

 private:
  Callback fCallback = nullptr;
  void* fData = nullptr;
  int32_t fFirst = 0, fSecond = 0;
};

// Rows run through a colour transform (borrowed: the caller keeps it alive); 16-bit samples
// are big-endian on both sides.
class ImageTransformSource : public ImageSourceRow {
  GCO_CLASS(ImageTransformSource)

 public:
  static ImageTransformSource* New(ImageSource* source, ColorXform* transform);
  void ConvertRow(uint8_t* dst) override;

 private:
  ColorXform* fTransform = nullptr;
};

class ImageGammaConverter : public ImageSourceRow {
  GCO_CLASS(ImageGammaConverter)

 public:
  // One 256-entry table per component (borrowed); fewer tables than components are refused.
  static ImageGammaConverter* New(ImageSource* source, const uint8_t* const* tables, int32_t count, int32_t length,
                                  bool subtractive);
  void ConvertRow(uint8_t* dst) override;

 private:
  const uint8_t* fTables[MAX_COLOR_COMPONENTS] = {};
  bool fSubtractive = false;
};

class ImageFromMono : public ImageSourceRow {
  GCO_CLASS(ImageFromMono)

 public:
  static ImageFromMono* New(ImageSource* source, const ImageInfo* info, const double* on, const double* off);
  void ConvertRow(uint8_t* dst) override;

 private:
  uint8_t fOn[MAX_COLOR_COMPONENTS] = {};
  uint8_t fOff[MAX_COLOR_COMPONENTS] = {};
};

// A colour premultiplied by a one-component stencil, followed by the stencil as alpha: 8-bit
// samples, or 16-bit ones least significant byte first.
class ImageFromSoftStencil : public ImageSourceRow {
  GCO_CLASS(ImageFromSoftStencil)

 public:
  static ImageFromSoftStencil* New(ImageSource* source, const ImageInfo* info, const double* colour);
  void ConvertRow(uint8_t* dst) override;

 private:
  uint32_t fColour[MAX_COLOR_COMPONENTS] = {};
};

class ImageAlphaFromExplicit : public ImageSourceRow {
  GCO_CLASS(ImageAlphaFromExplicit)

 public:
  // mask: 1 or 8 bits, one component, the image's size (taken over); lookup: 256 bytes or null.
  static ImageAlphaFromExplicit* New(ImageSource* source, ImageSource* mask, const ImageInfo* info,
                                     const uint8_t* lookup);
  void ConvertRow(uint8_t* dst) override;

 protected:
  ~ImageAlphaFromExplicit() override;

 private:
  ImageSource* fMask = nullptr;
  uint8_t* fMaskRow = nullptr;
  uint8_t fLookup[256] = {};
  bool fHasLookup = false;
};

class ImageAlphaFromImage : public ImageSourceRow {
  GCO_CLASS(ImageAlphaFromImage)

 public:
  static ImageAlphaFromImage* New(ImageSource* source, double alpha, const ImageInfo* info);
  void ConvertRow(uint8_t* dst) override;

 private:
  uint32_t fAlpha = 0;
};

// One-bit gray or CMYK rows read as an indexed image over a device space of baseFamily. The
// sixteen ink combinations of CMYK go through the colour manager's CMYK space when it is managed
// toward baseFamily, else through the engine's own formulas.
class ImageIndexedFromOneBpc : public ImageSourceFilter {
  GCO_CLASS(ImageIndexedFromOneBpc)

 public:
  static ImageIndexedFromOneBpc* New(ImageSource* source, int baseFamily);
  int32_t ReadRows(uint8_t* dst, int32_t n) override;

 protected:
  ~ImageIndexedFromOneBpc() override;
};

}  // namespace pdfengine
