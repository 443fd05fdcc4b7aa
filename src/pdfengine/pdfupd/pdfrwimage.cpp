// The writer's images: image XObjects by pixel format (CCITT for one bit, DCT for large 8-bit
// images, Flate otherwise), indexed images with their lookup, masks, colour-key masks and JPEG
// files copied as they are; and drawing an XObject onto a parallelogram.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsjpeg.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfdoc/pdfstruct.h"

namespace pdfengine {

namespace {

// Below this many pixels an 8-bit image is compressed losslessly.
constexpr int64_t kDctMinimumPixels = 2048;
// A JPEG file larger than this is not read into memory.
constexpr std::streamoff kMaxJpegBytes = 256 * 1024 * 1024;

// Being noreturn, it lets callers go on as if the argument were valid: after the switch in
// NewImage, space is set.
[[noreturn]] void Unsupported() { RaiseError<PdfException>(PdfException::SyntaxError); }

// A negative /K selects Group 4 coding. /Columns has to match the image width, because a decoder
// assumes 1728 when it is missing and would break the rows in the wrong places.
void PutCcittParams(PdfStream* image, int32_t width, int32_t height) {
  PdfDictionary* parms = PdfDictionary::New(image->GetDoc());
  parms->PutInt("/K", -1);
  parms->PutInt("/Columns", width);
  parms->PutInt("/Rows", height);
  image->PutName("/Filter", "/CCITTFaxDecode");
  image->Put("/DecodeParms", parms);
}

// Null for any other count, such as 2, so a caller with unchecked input must test the answer, as
// NewJpeg does.
const char* DeviceSpace(int components) {
  switch (components) {
    case 1: return "/DeviceGray";
    case 3: return "/DeviceRGB";
    case 4: return "/DeviceCMYK";
    default: return nullptr;
  }
}

}  // namespace

// Sets only what all images share. The caller adds colour space, depth and filter, and must do so
// before the data is opened for writing.
PdfStream* PdfRW::NewXObjectImage(int32_t width, int32_t height) {
  PdfDeferredStream* image = PdfDeferredStream::New(fDoc);
  image->PutName("/Type", "/XObject");
  image->PutName("/Subtype", "/Image");
  image->PutInt("/Width", width);
  image->PutInt("/Height", height);
  image->Release();  // the document holds the numbered stream
  return image;
}

PdfStream* PdfRW::NewImage(int format, int32_t width, int32_t height) {
  const char* space = nullptr;
  int bits = 8;
  switch (format) {
    case kBilevel: space = "/DeviceGray", bits = 1; break;
    case kGray8: space = "/DeviceGray"; break;
    case kGray16: space = "/DeviceGray", bits = 16; break;
    case kRGB24: space = "/DeviceRGB"; break;
    case kCMYK32: space = "/DeviceCMYK"; break;
    case kRGB48: space = "/DeviceRGB", bits = 16; break;
    case kCMYK64: space = "/DeviceCMYK", bits = 16; break;
    default: Unsupported();
  }
  PdfStream* image = NewXObjectImage(width, height);
  image->PutName("/ColorSpace", space);
  image->PutInt("/BitsPerComponent", bits);
  // The product is taken in 64 bits, since 50000 by 50000 would overflow 32. An image of 64 by 32
  // has exactly 2048 pixels and counts as large; one of 40 by 50 does not.
  const bool large = static_cast<int64_t>(width) * height >= kDctMinimumPixels;
  if (bits == 1) PutCcittParams(image, width, height);
  else if (bits == 8 && large) image->PutName("/Filter", "/DCTDecode");
  else image->PutName("/Filter", "/FlateDecode");
  return image;
}

PdfStream* PdfRW::NewIndexedImage(int32_t width, int32_t height, int bits, int components, const uint8_t* palette,
                                  int32_t paletteLength) {
  if (components != 3 && components != 4) Unsupported();
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) Unsupported();
  const int32_t entries = 1 << bits;
  // The palette must fill the whole index range: 4 bits with RGB means 16 entries and exactly 48
  // bytes.
  if (paletteLength != entries * components) Unsupported();
  PdfStream* image = NewXObjectImage(width, height);
  image->PutInt("/BitsPerComponent", bits);
  if (bits == 1) PutCcittParams(image, width, height);
  else image->PutName("/Filter", "/FlateDecode");
  PdfArray* space = PdfArray::New(fDoc);
  space->PutName(0, "/Indexed");
  space->PutName(1, DeviceSpace(components));
  // The PDF entry is the highest index, not the number of colours: 15 for 4 bits.
  space->PutInt(2, entries - 1);
  // Small palettes are stored as a string inside the colour space. From 8 bits on, 768 bytes for
  // RGB, the palette goes into a compressed stream of its own.
  if (entries < 256) {
    space->PutString(3, palette, paletteLength);
  } else {
    PdfDeferredStream* lookup = PdfDeferredStream::New(fDoc);
    lookup->PutName("/Filter", "/FlateDecode");
    FFs* data = lookup->Open(FFS_WRITE, 0, 0);
    data->Write(palette, paletteLength);
    data->Release();
    space->Put(3, lookup);
    lookup->Release();
  }
  space->MakeIndirect();
  image->Put("/ColorSpace", space);
  space->Release();
  return image;
}

PdfStream* PdfRW::NewImageMask(int32_t width, int32_t height) {
  PdfStream* image = NewImage(kBilevel, width, height);
  // An image mask may not have a colour space, so the one set by NewImage is taken out. The depth
  // of 1 stays, and MaskKey relies on it.
  image->Put("/ColorSpace", nullptr);
  image->PutBool("/ImageMask", 1);
  return image;
}

PdfStream* PdfRW::NewGrayImage(int32_t width, int32_t height) { return NewImage(kGray8, width, height); }

// A mask of 8 bits, as NewGrayImage makes, acts as graded opacity; one of 1 bit, as NewImageMask
// makes, shows or hides whole pixels. A null mask counts as depth 0 and is refused.
const char* PdfRW::MaskKey(PdfStream* mask) {
  const int32_t bits = mask ? mask->GetInt("/BitsPerComponent", 0) : 0;
  if (bits != 8 && bits != 1) Unsupported();
  return bits == 8 ? "/SMask" : "/Mask";
}

PdfStream* PdfRW::NewMaskedImage(int format, int32_t width, int32_t height, PdfStream* mask) {
  // Checked before the image is made, so a refused mask leaves no unused image in the document.
  const char* key = MaskKey(mask);
  PdfStream* image = NewImage(format, width, height);
  image->Put(key, mask);
  return image;
}

PdfStream* PdfRW::NewColorKeyImage(int format, int32_t width, int32_t height, const int32_t* minimum,
                                   const int32_t* maximum) {
  const int components = format == kGray8 ? 1 : format == kRGB24 ? 3 : format == kCMYK32 ? 4 : 0;
  if (!components) Unsupported();
  PdfStream* image = NewImage(format, width, height);
  // Replaces the DCT filter that NewImage picks for large images: lossy coding would shift samples
  // in or out of the key ranges.
  image->PutName("/Filter", "/FlateDecode");
  PdfArray* ranges = PdfArray::New(fDoc);
  for (int i = 0; i < components; ++i) {
    // Both arrays need one value per component. For RGB the result is six numbers, red minimum,
    // red maximum, then green and blue; a pixel is left unpainted when all its components lie
    // within their ranges.
    ranges->PutInt(2 * i, minimum[i]);
    ranges->PutInt(2 * i + 1, maximum[i]);
  }
  image->Put("/Mask", ranges);
  return image;
}

PdfStream* PdfRW::NewJpeg(const char* path, int32_t* width, int32_t* height) {
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!file) return nullptr;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // The upper limit of 268435456 bytes also keeps the later casts of the size to int32_t in range.
  if (size <= 0 || size > kMaxJpegBytes) return nullptr;
  file.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!file.read(bytes.data(), size)) return nullptr;
  int32_t w = 0, h = 0, components = 0;
  FFsBuf* memory = FFsBuf::New(bytes.data(), static_cast<int32_t>(bytes.size()));
  FFsJpeg* header = FFsJpeg::New(memory, 0, 0, 0, FFS_READ);
  memory->Release();  // the decoder holds it
  rt_ErrorValues ignored;  // a file the JPEG library refuses is no JPEG image
  const bool known = rt_Protect(ignored, [&] {
    // A header that cannot be read leaves the width at 0, so the test below turns it into a null
    // answer, just like an error raised by the decoder.
    if (header->GetImageInfo(&w, &h, &components) == 0) w = 0;
  });
  header->Release();
  if (!known || w <= 0 || h <= 0) return nullptr;
  const char* space = DeviceSpace(components);
  // A readable JPEG with an unsupported number of components, such as 2, is a fatal condition here
  // and not a null answer. The check comes before the image is made.
  rt_Check(space != nullptr, "JPEG ColorSpace");
  PdfStream* image = NewXObjectImage(w, h);
  image->PutName("/Filter", "/DCTDecode");
  image->PutName("/ColorSpace", space);
  image->PutInt("/BitsPerComponent", 8);
  // The 1, where OpenImageData passes 0, stores the bytes as they are: they are already DCT data
  // and must not be encoded a second time.
  FFs* data = image->Open(FFS_WRITE, 1, 0);
  data->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  data->Release();
  if (width) *width = w;
  if (height) *height = h;
  return image;
}

PdfStream* PdfRW::NewJpegImage(const char* path, int32_t* width, int32_t* height) {
  return NewJpeg(path, width, height);
}

PdfStream* PdfRW::NewJpegImageMasked(const char* path, PdfStream* mask, int32_t* width, int32_t* height) {
  const char* key = MaskKey(mask);
  PdfStream* image = NewJpeg(path, width, height);
  // The mask is attached only when the file could be read; otherwise the null answer is passed on.
  if (image) image->Put(key, mask);
  return image;
}

// The image's filter decides how the samples are encoded, so it has to be final before this call.
FFs* PdfRW::OpenImageData(PdfStream* image) { return image->Open(FFS_WRITE, 0, 0); }

void PdfRW::CloseImageData(FFs* data) { data->Release(); }

void PdfRW::DrawXObject(PdfStream* xobject, const PdfRWQuad& where) {
  EndText();
  char name[64];
  AddResource("/XObject", xobject, name, sizeof name);
  const PointRecord& p0 = where.p0;
  const PointRecord& p1 = where.p1;
  const PointRecord& p2 = where.p2;
  AddToBox(p0.x, p0.y);
  AddToBox(p1.x, p1.y);
  AddToBox(p2.x, p2.y);
  // The fourth corner, the image of (1,1), follows from the other three. With p0 (10,10), p1
  // (110,10) and p2 (10,60) it is (110,60).
  AddToBox(p1.x + p2.x - p0.x, p1.y + p2.y - p0.y);
  // An image fills the unit square, so the edge vectors and p0 are the matrix itself; for the same
  // points it is 100 0 0 50 10 10. DrawForm must also divide by the size of the form's box.
  const double m[6] = {p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, p0.x, p0.y};
  PDiOut* out = Out();
  // Save and Restore confine the matrix to this one drawing; without them, later content would be
  // scaled too.
  out->Save();
  out->Concat(m);
  out->DoImage(name, xobject);
  out->Restore();
}

void PdfRW::DrawFigure(PdfStream* xobject, const PdfRWQuad& where, const char* alternateText) {
  const PdfStructElemSpec spec{kStructFigure, "Figure", alternateText, nullptr, nullptr};
  PdfStructElem* figure = NewStructElem(nullptr, spec);
  // The drawing has to fall between the begin and end marks, as these tie it to the figure element
  // and its alternate text. A page must be current, because the mark's number belongs to that
  // page.
  BeginMarkedContent(figure);
  DrawXObject(xobject, where);
  EndMarkedContent();
}

}  // namespace pdfengine
