// libFuzzer target for the image dictionary reader and the row pipeline behind it: the bytes,
// split at zero bytes, are an image's dictionary and data and a mask's dictionary and data,
// written into a small PDF file; the image and its mask are read through decoding, colour-key
// masking, conversion to RGB, cropping and resizing. Engine errors are expected; nothing may
// crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/imageconv.h"
#include "pdfengine/gfx/imagesize.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdstream.h"

using namespace pdfengine;

namespace {

std::string MakePdf(const std::vector<std::string>& parts) {
  auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 4 0 R >>",
      "<< " + part(0) + " /Length " + std::to_string(part(1).size()) + " >>\nstream\n" + part(1) + "\nendstream",
      "<< " + part(2) + " /Length " + std::to_string(part(3).size()) + " >>\nstream\n" + part(3) + "\nendstream",
      "<< /Type /Pages /Kids [] /Count 0 >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < 4; ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// Reads every row of the chain over source (taken over).
void Drain(ImageSource* source, const uint8_t* shape) {
  const ImageInfo* info = source->GetInfo();
  const int32_t components = info->NComponents;
  source = ImageDecoder::New(source, info->BitsPerComponent == 16 ? 16 : 8, shape[0] & 1,
                             info->DecodeCount ? &info->Decode[0][0] : nullptr, nullptr);
  if (!source) return;
  if (components == 1 || components == 4) {
    if (ImageSource* rgb = ImageColorConverter::New(source, components == 4 ? kLayoutCmyk : kLayoutGray, kLayoutRgb)) {
      source = rgb;
    }
  }
  if (shape[0] & 2) {
    if (ImageSource* crop = CropImageSource::New(source, shape[1] % 8, shape[2] % 8, 1 + shape[3] % 16, 1 + shape[3] / 16)) {
      source = crop;
    }
  }
  if (shape[0] & 4) {
    ImageInfo target = *source->GetInfo();
    target.Width = 1 + shape[1] % 64;
    target.Height = 1 + shape[2] % 64;
    target.BytesPerRow = 0;
    source = SizeImageSource::New(source, &target);
  }
  std::vector<uint8_t> row(static_cast<size_t>(IMAGE_DATABYTES_PERROW(source->GetInfo())) + 1);
  for (int32_t y = 0; y < source->GetInfo()->Height && y < 4096; ++y) {
    if (source->ReadRows(row.data(), 1) != 1) break;
  }
  source->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 1 << 16) return 0;
  static const bool started = [] {
    rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
    rt_WarnHook = [](const char*, const char*, int) {};
    gco_Initialize(1);
    return true;
  }();
  (void)started;
  const uint8_t* shape = data;
  std::vector<std::string> parts(1);
  for (size_t i = 4; i < size; ++i) {
    if (data[i] == 0 && parts.size() < 4) parts.emplace_back();
    else parts.back() += static_cast<char>(data[i]);
  }
  // The image's /Mask and /SMask may name the mask object.
  const std::string pdf = MakePdf(parts);
  void* copy = rt_memdup(pdf.data(), static_cast<int32_t>(pdf.size()));
  FFsBuf* file = FFsBuf::NewOwned(copy, static_cast<int32_t>(pdf.size()));
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, file, nullptr);
  if (!doc) return 0;
  try {
    PdfItem* object = doc->Get(2);
    PdfStream* stream = object ? object->AsStream() : nullptr;
    if (PdfImage* image = stream ? PdfImage::New(stream) : nullptr) {
      ImageSource* colour = image;
      ImageSource* mask = nullptr;
      if (image->Info.MaskKind == kImageColorKey) {
        colour = ImageExplicitFromChromaKey::New(image);
      } else if (image->Info.Mask) {
        mask = static_cast<ImageSource*>(image->Info.Mask);
        mask->AddRef();
      }
      Drain(colour, shape);
      if (mask) Drain(mask, shape);
    }
  } catch (const EngineException&) {
  }
  doc->Release();
  // Converting rows made the process's colour manager; it goes with each run, so that a leak
  // report names only what a run lost.
  ColorMgr_ReleaseCurrent();
  return 0;
}
