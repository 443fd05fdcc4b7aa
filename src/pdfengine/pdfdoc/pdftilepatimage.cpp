// Tiling cells that are one image: a device may tile the image itself instead of running the
// cell's content for every cell. The content is read token by token; only operators that paint
// nothing of their own besides the one image may appear.
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftilepat.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

// The operators a single-image cell may hold: marked content, the graphics state, clipping and
// the image itself ("BI" begins an inline one).
bool AllowedInSingleImageCell(const char* op) {
  static constexpr const char* kAllowed[] = {"BDC", "BMC", "DP", "Do", "EMC", "Q", "W", "cm", "gs", "n", "q", "re", "ri", "BI"};
  for (const char* allowed : kAllowed)
    if (std::strcmp(op, allowed) == 0) return true;
  return false;
}

// What the walk through the cell found.
struct CellScan {
  PdfImage* image = nullptr;  // owned until handed over
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  bool refused = false;
};

void Scan(PdfDoc* doc, PdfRes* resources, FFs* in, CellScan& scan) {
  double numbers[6] = {};
  int count = 0;
  std::string name;
  for (;;) {
    int32_t integer = 0;
    double real = 0;
    char text[kPdfTokenBuffer] = {};
    const int token = PdfLex_NextToken(in, &integer, &real, text);
    switch (token) {
      case kTokEnd: return;
      case kTokInteger:
      case kTokReal:
        // The last six numbers are what "cm" takes.
        if (count == 6) std::memmove(numbers, numbers + 1, 5 * sizeof numbers[0]), --count;
        numbers[count++] = token == kTokInteger ? integer : real;
        continue;
      case kTokName: name = text; continue;
      case kTokString:
      case kTokHexString:
      case kTokDictStart:
      case kTokArrayStart: {
        PdfItem* operand = token == kTokString      ? PdfString_Parse(doc, nullptr, in)
                           : token == kTokHexString ? PdfHexString_Parse(doc, nullptr, in)
                           : token == kTokDictStart ? PdfDictionary_Parse(doc, nullptr, in)
                                                    : PdfArray_Parse(doc, nullptr, in);
        if (!operand) {
          scan.refused = true;
          return;
        }
        operand->Release();
        continue;
      }
      case kTokKeyword: break;
      default: continue;
    }
    if (!text[0] || !AllowedInSingleImageCell(text)) {
      scan.refused = true;
      return;
    }
    if (std::strcmp(text, "Do") == 0 || std::strcmp(text, "BI") == 0) {
      PdfStream* stream = nullptr;
      if (text[0] == 'D') {
        PdfDictionary* object = resources->LookupDict("/XObject", name.c_str());
        stream = object ? object->AsStream() : nullptr;
        const char* subtype = stream ? stream->GetName("/Subtype") : nullptr;
        if (!subtype || std::strcmp(subtype, "/Image") != 0) stream = nullptr;
      }
      if (scan.image || (text[0] == 'D' && !stream)) {
        scan.refused = true;
        return;
      }
      scan.image = stream ? PdfImage::New(stream, resources) : PdfImage::NewInline(doc, resources, in);
      if (!scan.image) {
        scan.refused = true;
        return;
      }
    } else if (std::strcmp(text, "cm") == 0 && count == 6) {
      std::memcpy(scan.matrix, numbers, sizeof numbers);
    } else if (std::strcmp(text, "gs") == 0) {
      PdfDictionary* state = resources->LookupDict("/ExtGState", name.c_str());
      if (state && state->Get("/SMask")) {
        scan.refused = true;
        return;
      }
    }
    count = 0;
  }
}

}  // namespace

int PdfTilePat::FindSingleImage() {
  if (fSingle >= 0) return fSingle;
  fSingle = 0;
  ReadCell();
  if (fCellLength < 0) return 0;
  PdfRes* resources = PdfRes::New(fDict->GetDict("/Resources"), nullptr);
  FFs* in = FFsBuf::New(fCell, fCellLength);
  CellScan scan;
  rt_ErrorValues error;
  // A cell whose content or image does not read is no single image: it is tiled as content.
  if (!rt_Protect(error, [&] { Scan(fDict->GetDoc(), resources, in, scan); })) scan.refused = true;
  in->Release();
  resources->Release();
  const MatrixRecord matrix{scan.matrix[0], scan.matrix[1], scan.matrix[2], scan.matrix[3], scan.matrix[4], scan.matrix[5]};
  if (scan.refused || !scan.image || !Matrix_IsInvertible(&matrix)) {
    gco_Release(scan.image);
    return 0;
  }
  fImage = scan.image;
  std::memcpy(fImageMatrix, scan.matrix, sizeof fImageMatrix);
  fSingle = 1;
  return 1;
}

ImageSource* PdfTilePat::GetSingleImage(const double base[6], double matrix[6]) {
  if (FindSingleImage() != 1) return nullptr;
  if (matrix) {
    const ImageInfo& info = fImage->Info;
    const MatrixRecord pixels{1.0 / info.Width, 0, 0, 1.0 / info.Height, 0, 0};
    const MatrixRecord image{fImageMatrix[0], fImageMatrix[1], fImageMatrix[2], fImageMatrix[3], fImageMatrix[4], fImageMatrix[5]};
    const MatrixRecord pattern{fMatrix[0], fMatrix[1], fMatrix[2], fMatrix[3], fMatrix[4], fMatrix[5]};
    const MatrixRecord device{base[0], base[1], base[2], base[3], base[4], base[5]};
    MatrixRecord out;
    Matrix_Multiply(&out, &pixels, &image);
    Matrix_Multiply(&out, &out, &pattern);
    Matrix_Multiply(&out, &out, &device);
    const double values[6] = {out.a, out.b, out.c, out.d, out.e, out.f};
    std::memcpy(matrix, values, sizeof values);
  }
  return fImage;
}

}  // namespace pdfengine
