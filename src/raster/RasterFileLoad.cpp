// Choosing the reader or writer of a raster file by its name or content.
#include <cctype>

#include "foundation/VirtualFile.h"
#include "raster/BmpFile.h"
#include "raster/ColorRasterImage.h"
#include "raster/IcrFile.h"
#include "raster/JpegFile.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/PngFile.h"
#include "raster/RasterFileInfo.h"

namespace OXU {
namespace {

bool Is(const DLString& extension, const char16_t* name) { return extension.Compare(name) == 0; }

// The smallest power of two n >= 2 with 1 / n <= scale.
int ReductionFactor(double scale) {
  // A scale of 0.3 gives 4, as 1/4 is the first step not above it; 0.5 and 0.9 both give 2. The
  // scale must be positive, or the doubling runs past the range of int.
  int n = 2;
  for (double c = 0.5; scale < c; c /= 2) n *= 2;
  return n;
}

}  // namespace

bool CColorRasterImage::LoadFromFile(const char16_t* path, RasterProgress* progress, bool, double scale) {
  if (!path || !*path || VFileAccess(path, 0) != 0) return false;
  ReportProgress(progress, 0);
  // The content decides when the name does not, and a format still unknown is tried as JPEG in
  // both branches below.
  const DLString extension = DetectRasterFileExtension(path);
  bool loaded;
  // A scale of zero, below zero, or of 1 and more means full size.
  if (scale > 0 && scale < 1) {
    const int n = ReductionFactor(scale);
    if (Is(extension, u".icr")) loaded = LoadIcr(*this, path, n, progress);
    else if (Is(extension, u".png")) loaded = LoadPngReduced(*this, path, n, progress);
    else if (Is(extension, u".bmp")) loaded = LoadBmpReduced(*this, path, n, progress);
    else loaded = LoadJpegReduced(*this, path, n, progress);
  } else {
    // Clears the unreduced size, so that none set before survives a full-size load.
    SetUnreducedSize(0, 0);
    if (Is(extension, u".icr")) loaded = LoadIcr(*this, path, 1, progress);
    else if (Is(extension, u".png")) loaded = LoadPng(path, *this);
    else if (Is(extension, u".bmp")) loaded = LoadBmp(path, *this);
    else loaded = LoadJpegImage(*this, path, progress);
  }
  // Reported for a failed load too; only the early return above skips it.
  ReportProgress(progress, 100);
  return loaded;
}

bool CMonochromeRasterImage::LoadFromFile(const char16_t* path, RasterProgress* progress,
                                          bool keepRunStorage, double) {
  if (!path || !*path || VFileAccess(path, 0) != 0) return false;
  DLString name(path);
  // Unlike the colour loader, this goes by the name alone: a file with another extension is
  // refused, whatever it holds.
  DLString extension(name.GetExtension());
  extension.MakeLower();
  bool loaded = false;
  if (Is(extension, u".ig4")) loaded = LoadIg4(path, progress, keepRunStorage);
  else if (Is(extension, u".irl")) loaded = LoadIrl(path, progress, keepRunStorage);
  else if (Is(extension, u".png")) loaded = LoadPngFile(path);
  else if (Is(extension, u".bmp")) loaded = LoadBmp(path, *this);
  ReportProgress(progress, 100);
  return loaded;
}

bool CMonochromeRasterImage::SaveToFile(const char16_t* path) {
  if (!path) return false;
  DLString name(path);
  // The lower-cased copy serves only the comparison, and the writers get the path as given. The
  // endings are exact: "A.TIF" is written, "a.tiff" is not.
  name.MakeLower();
  if (name.EndsWith(u".irl")) return SaveIrl(path);
  if (name.EndsWith(u".png")) return SavePngFile(path, false);
  if (name.EndsWith(u".tif")) return SaveTiff(path);
  return false;
}

}  // namespace OXU
