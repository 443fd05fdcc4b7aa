/*
 * Records fill colours and counts painting operations while content is played through it, then
 * reduces them to one colour. The colour setters all end in SetColorSpace or SetColor, which keep
 * the first colour in fFirst and a later one in fCurrent. DrawImage also measures the image into
 * fCoverage and may replace the recorded colours. Result is to be read after the content has been
 * played, since it judges by the final counts.
 */
#include "pdfengine/pdfdoc/pdfcapture.h"

#include <algorithm>
#include <vector>

#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PDiColorCapture, PDiImpl);

namespace {

// The most bytes of an image row the capture reads.
constexpr int64_t kMaxRowBytes = 1 << 20;

}  // namespace

PDiColorCapture* PDiColorCapture::New() { return gco_New<PDiColorCapture>(); }

PDiColorCapture::~PDiColorCapture() {
  gco_Release(fFirst);
  gco_Release(fCurrent);
}

// The new colour is handed on even for a stroke, because SetColorSpace takes over the reference
// and releases a stroke colour itself.
void PDiColorCapture::SetDeviceColour(int components, const double* values, int stroke) {
  Clr* colour = Clr_ManagedDeviceSpace(components);
  colour->SetValues(components, values);
  SetColorSpace(nullptr, colour, stroke);
}

void PDiColorCapture::SetGray(double gray, int stroke) { SetDeviceColour(1, &gray, stroke); }
void PDiColorCapture::SetRGB(const double rgb[3], int stroke) { SetDeviceColour(3, rgb, stroke); }
void PDiColorCapture::SetCMYK(const double cmyk[4], int stroke) { SetDeviceColour(4, cmyk, stroke); }

// Takes over the reference to the space on every path. The first fill space stays in fFirst and a
// later one replaces fCurrent, so after three fill calls the slots hold the first and the third.
void PDiColorCapture::SetColorSpace(const char*, Clr* space, int stroke) {
  if (stroke || !space) {
    gco_Release(space);
    return;
  }
  if (!fFirst) {
    fFirst = space;
    return;
  }
  gco_Release(fCurrent);
  fCurrent = space;
}

// The first fill call writes into the recorded space in place; later ones write into a fresh clone
// of fFirst, so that fFirst keeps its own values.
void PDiColorCapture::SetColor(int count, const double* components, int stroke) {
  if (stroke) return;
  if (fComponentsSet && fFirst) {
    gco_Release(fCurrent);
    fCurrent = static_cast<Clr*>(fFirst->Clone());
  }
  Clr* target = fCurrent ? fCurrent : fFirst;
  if (target && count > 0) target->SetValues(std::min(count, target->NComponents()), components);
  fComponentsSet = true;
}

void PDiColorCapture::SetColorN(int count, const double* components, const char*, PdfItem*, int stroke) {
  SetColor(count, components, stroke);
}

// fRectangles stays set once raised, while fOtherShapes is cleared here. Rectangle and Fill leave
// fPaints at 0; a LineTo and another Fill then bring it to 1.
void PDiColorCapture::Fill(int) {
  if (!fRectangles || fOtherShapes) ++fPaints;
  fOtherShapes = false;
}

void PDiColorCapture::FillStroke(int) {
  ++fPaints;
  ++fFillStrokes;
  fOtherShapes = false;
}

void PDiColorCapture::DrawImage(ImageSource* image) {
  ++fPaints;
  fFillStrokes = 0;
  // An image that ImageColours cannot measure leaves this at 0, and Result then falls back to
  // fFirst.
  fCoverage = 0;
  ImageColours(image);
}

// One-bit images paint a share of their samples; 8-bit RGB ones their average colour.
void PDiColorCapture::ImageColours(ImageSource* image) {
  const ImageInfo* info = image->GetInfo();
  const bool mask = info->MaskKind == kImageStencil;
  const int components = mask ? 1 : info->NComponents;
  const int64_t rowBytes = IMAGE_DATABYTES_PERROW(info);
  const bool oneBit = info->BitsPerComponent == 1 && components == 1;
  const bool rgb = info->BitsPerComponent == 8 && components == 3;
  if ((!oneBit && !rgb) || info->Width <= 0 || info->Height <= 0 || rowBytes > kMaxRowBytes) return;
  const bool inverted = info->DecodeCount > 0 && info->Decode[0][0] > info->Decode[0][1];
  std::vector<uint8_t> row(static_cast<size_t>(std::max<int64_t>(rowBytes, info->BytesPerRow)) + 1);
  double set = 0, sums[3] = {};
  int32_t rows = 0;
  // A failed read ends the loop early, but the total below still covers the full height, so unread
  // samples count as zeros.
  for (; rows < info->Height && image->ReadRows(row.data(), 1) == 1; ++rows) {
    for (int32_t x = 0; x < info->Width; ++x) {
      if (oneBit) {
        // Samples are packed from the high bit down: x = 10 reads bit 5 of row[1].
        set += (row[x >> 3] >> (7 - (x & 7))) & 1;
      } else {
        for (int c = 0; c < 3; ++c) sums[c] += row[3 * x + c];
      }
    }
  }
  const double samples = double(info->Width) * info->Height;
  if (rgb) {
    fCoverage = 1;
    double average[3];
    for (int c = 0; c < 3; ++c) average[c] = sums[c] / (samples * 255);
    gco_Release(fFirst);
    fFirst = Clr_ManagedDeviceSpace(3);
    fFirst->SetValues(3, average);
    return;
  }
  // An image mask paints its clear samples (set ones when its decoding is inverted); an image
  // in a colour space counts its set samples the other way round.
  const double painting = (mask != inverted) ? samples - set : set;
  fCoverage = painting / samples;
  // Sample value 0 gives fFirst and value 1 gives fCurrent, both converted to RGB, so that Result
  // can weight them by fCoverage.
  if (!mask && info->ColorSpace) {
    for (int bit = 0; bit < 2; ++bit) {
      double rgbValue[3];
      Clr* sample = static_cast<Clr*>(info->ColorSpace->Clone());
      const double value = bit;
      sample->SetValues(1, &value);
      sample->GetRgb(rgbValue);
      sample->Release();
      Clr* colour = Clr_ManagedDeviceSpace(3);
      colour->SetValues(3, rgbValue);
      Clr*& slot = bit == 0 ? fFirst : fCurrent;
      gco_Release(slot);
      slot = colour;
    }
  }
}

Clr* PDiColorCapture::Result() {
  if (fPaints != 1 || fFillStrokes != 0) return nullptr;
  if (!fCurrent || fCoverage <= 0) return fFirst;
  if (fCoverage < 1 && fFirst) {
    double current[MAX_COLOR_COMPONENTS], first[MAX_COLOR_COMPONENTS];
    const int count = fCurrent->GetValues(current);
    fFirst->GetValues(first);
    for (int i = 0; i < count; ++i) {
      // With a coverage of 0.25, a current component of 0.8 over a first one of 0.4 gives 0.2 +
      // 0.3 = 0.5. The result is stored back into fCurrent, so a second call would mix again.
      const double mixed = current[i] * fCoverage + first[i] * (1 - fCoverage);
      current[i] = mixed > 1 ? 0 : mixed;
    }
    fCurrent->SetValues(count, current);
  }
  return fCurrent;
}

}  // namespace pdfengine
