// oxu-pdfimage FILE OBJ -o OUT.png [--mask MASK.png] [--size W H] [--crop X Y W H]
// oxu-pdfimage --jbig2 PAGE [GLOBALS] -o OUT.pbm
// Decodes image XObject OBJ of a PDF file through the engine's image pipeline (decode arrays,
// colour keys, conversion to RGB, cropping, resampling) into an RGB PNG, and its mask (stencil,
// colour key or soft mask) into MASK.png; or decodes a bare embedded JBIG2 stream (the data of a
// /JBIG2Decode stream, and its /JBIG2Globals) through the JBIG2Decode filter into a binary PBM.
// Exit status 0 on success, 1 when the input cannot be read or decoded, 2 when the output
// cannot be written or for wrong arguments, 10 when the output is written but the engine left
// part of the image out (the warnings say what).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "PdfHost.h"
#include "pdfengine/devices/ImageRows.h"
#include "hosts/EngineWarnings.h"
#include "hosts/io/HostUsage.h"
#include "hosts/io/HostOutput.h"
#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffspng.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/imageconv.h"
#include "pdfengine/gfx/imagesize.h"
#include "pdfengine/jbig2/ffsjbig2.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfimage";

const std::string kUsage = std::string("usage: oxu-pdfimage FILE OBJ -o OUT.png [--mask MASK.png] [--size W H] [--crop X Y W H]\n"
    "       oxu-pdfimage --jbig2 PAGE [GLOBALS] -o OUT.pbm\n"
    "exit status: 0 written, 1 input unreadable, 2 usage or output not written,\n") + hostio::kPartsLeftOutUsage + "\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

bool ReadFile(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes->insert(bytes->end(), chunk, chunk + n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// The filter's rows (0 for black) as a PBM (1 for black).
bool WritePbm(const char* path, const uint8_t* rows, int32_t width, int32_t height) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  std::fprintf(file, "P4\n%d %d\n", width, height);
  const size_t stride = (static_cast<size_t>(width) + 7) / 8;
  std::vector<uint8_t> row(stride);
  bool ok = true;
  for (int32_t y = 0; y < height && ok; ++y) {
    for (size_t i = 0; i < stride; ++i) row[i] = static_cast<uint8_t>(~rows[y * stride + i]);
    ok = std::fwrite(row.data(), 1, stride, file) == stride;
  }
  return std::fclose(file) == 0 && ok;
}

int DecodeJbig2(const char* pagePath, const char* globalsPath, const char* outPath) {
  std::vector<uint8_t> page, globals;
  for (const char* path : {pagePath, globalsPath}) {
    if (path && !kernel::CheckInput(kProgram, path)) return 1;
    if (path && !ReadFile(path, path == pagePath ? &page : &globals)) {
      kernel::Refuse(kProgram, path, std::string("cannot be read: ") + std::strerror(errno));
      return 1;
    }
  }
  kernel::SetFileAtWork(pagePath);
  hostio::OutputFile out(outPath);
  if (!out.IsReady()) {
    kernel::Refuse(kProgram, outPath, out.Problem());
    return 2;
  }
  pdfhost::StartEngine();
  pdfhost::PrintEngineWarnings(kProgram, pagePath);
  int status = 0;
  FFsBuf* source = FFsBuf::New(page.data(), static_cast<int32_t>(page.size()));
  rt_ErrorValues error;
  const bool decoded = rt_Protect(error, [&] {
    FFs* globalStream = globalsPath ? FFsBuf::New(globals.data(), static_cast<int32_t>(globals.size())) : nullptr;
    FFsJBig2* filter = FFsJBig2::New(source, globalStream);
    int32_t width = 0, height = 0;
    const uint8_t* rows = filter->GetImage(&width, &height);
    if (!rows) {
      std::fprintf(stderr, "%s: %s: the stream holds no page\n", kProgram, pagePath);
      status = 1;
    } else if (!WritePbm(out.Path().c_str(), rows, width, height) || !out.Commit()) {
      kernel::Refuse(kProgram, outPath, out.Problem().empty() ? std::string("cannot be written: ") + std::strerror(errno) : out.Problem());
      status = 2;
    }
    filter->Release();
  });
  source->Release();
  if (!decoded) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, pagePath, pdfhost::ErrorText(error).c_str());
    return 1;
  }
  return status;
}

struct Geometry {
  bool crop = false, size = false;
  int32_t x = 0, y = 0, cropWidth = 0, cropHeight = 0, width = 0, height = 0;
};

// The rows of source (taken over) as RGB samples of its depth (8, or 16 for 16-bit images),
// cropped and resized as asked. Null when the crop is refused.
ImageSource* AsRgb(ImageSource* source, const Geometry& g) {
  source = pdfengine::ImageRows_AsRgb(source, true);
  if (g.crop) {
    ImageSource* cropped = CropImageSource::New(source, g.x, g.y, g.cropWidth, g.cropHeight);
    if (!cropped) {
      source->Release();
      return nullptr;
    }
    source = cropped;
  }
  if (g.size) {
    ImageInfo target = *source->GetInfo();
    target.Width = g.width;
    target.Height = g.height;
    target.BytesPerRow = 0;
    source = SizeImageSource::New(source, &target);
  }
  return source;
}

// A PNG writer for the rows of source.
FFs* PngFor(const char* path, const ImageInfo* info) {
  FFs* file = FFsOS::Open(path, FFS_WRITE);
  if (!file) return nullptr;
  FFs* png = nullptr;
  try {
    png = FFsPngFile::New(file, info->Width, info->Height, 3, info->BitsPerComponent, true, FFS_WRITE);
  } catch (...) {
    file->Release();
    throw;
  }
  file->Release();
  return png;
}

int DecodeImage(const std::string& file, long number, const char* outPath, const char* maskPath, const Geometry& g) {
  // Written whole or not at all: a failure part way leaves neither picture behind.
  hostio::OutputFile out(outPath);
  std::optional<hostio::OutputFile> maskOut;
  if (maskPath) maskOut.emplace(maskPath);
  for (const hostio::OutputFile* target : {&out, maskOut ? &*maskOut : nullptr}) {
    if (target && !target->IsReady()) {
      kernel::Refuse(kProgram, target->Target(), target->Problem());
      return 2;
    }
  }
  pdfhost::StartEngine();
  pdfhost::PrintEngineWarnings(kProgram, file.c_str());
  PdfDoc* doc = nullptr;
  std::string why;
  if (pdfhost::OpenDocument(file.c_str(), nullptr, &doc, &why) != pdfhost::kOpened) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), why.c_str());
    return 1;
  }
  int status = 0;
  rt_ErrorValues error;
  const bool decoded = rt_Protect(error, [&] {
    PdfItem* object = doc->Get(static_cast<int32_t>(number));
    PdfStream* stream = object ? object->AsStream() : nullptr;
    if (!stream) {
      std::fprintf(stderr, "%s: %s: object %ld: not a stream\n", kProgram, file.c_str(), number);
      status = 1;
      return;
    }
    PdfImage* image = PdfImage::New(stream);
    if (!image) {
      // Opening the data again names what is wrong with it.
      gco_Release(stream->OpenRead());
      std::fprintf(stderr, "%s: %s: object %ld: the image data cannot be opened\n", kProgram, file.c_str(), number);
      status = 1;
      return;
    }
    const int32_t kind = image->Info.MaskKind;
    // The colour key's stencil comes out of the colour rows; the other masks are images.
    ImageSource* colour = image;
    ImageSource* mask = nullptr;
    if (kind == kImageColorKey) {
      auto* keyed = ImageExplicitFromChromaKey::New(colour);
      colour = keyed;
      if (maskPath) {
        mask = static_cast<ImageSource*>(keyed->Info.Mask);
        mask->AddRef();
      }
    } else if ((kind == kImageMaskImage || kind == kImageSoftMask) && maskPath) {
      mask = static_cast<ImageSource*>(image->Info.Mask);
      mask->AddRef();
    }
    colour = AsRgb(colour, g);
    if (mask) mask = AsRgb(mask, g);
    if (!colour || (maskPath && !mask)) {
      std::fprintf(stderr, "%s: %s: object %ld: %s\n", kProgram, file.c_str(), number,
                   colour ? "the image has no mask" : "the crop lies outside the image");
      gco_Release(colour);
      gco_Release(mask);
      status = 1;
      return;
    }
    FFs* png = PngFor(out.Path().c_str(), colour->GetInfo());
    FFs* maskPng = mask ? PngFor(maskOut->Path().c_str(), mask->GetInfo()) : nullptr;
    bool ok = png && (!mask || maskPng);
    // Colour and mask rows are read in step: a colour key's stencil follows its colour rows.
    const ImageInfo* info = colour->GetInfo();
    std::vector<uint8_t> row(static_cast<size_t>(IMAGE_DATABYTES_PERROW(info)) + 1);
    std::vector<uint8_t> maskRow(mask ? static_cast<size_t>(IMAGE_DATABYTES_PERROW(mask->GetInfo())) + 1 : 1);
    for (int32_t y = 0; ok && y < info->Height; ++y) {
      const int32_t n = static_cast<int32_t>(row.size() - 1), m = static_cast<int32_t>(maskRow.size() - 1);
      ok = colour->ReadRows(row.data(), 1) == 1 && png->Write(row.data(), n) == n;
      if (ok && mask) ok = mask->ReadRows(maskRow.data(), 1) == 1 && maskPng->Write(maskRow.data(), m) == m;
    }
    gco_Release(png);
    gco_Release(maskPng);
    gco_Release(colour);
    gco_Release(mask);
    if (!ok) {
      kernel::Refuse(kProgram, outPath, "cannot be written: the image's rows could not all be read or written");
      status = 2;
    }
  });
  doc->Release();
  // Converting through the image's colour space made the process's colour manager; it goes
  // with the document, so that the program ends holding nothing of the engine.
  ColorMgr_ReleaseCurrent();
  if (!decoded) {
    std::fprintf(stderr, "%s: %s: object %ld: %s\n", kProgram, file.c_str(), number, pdfhost::ErrorText(error).c_str());
    return 1;
  }
  for (hostio::OutputFile* target : {&out, maskOut ? &*maskOut : nullptr}) {
    if (status == 0 && target && !target->Commit()) {
      kernel::Refuse(kProgram, target->Target(), target->Problem());
      status = 2;
    }
  }
  return status;
}

bool Number(const char* text, long min, long max, long* out) {
  char* end = nullptr;
  errno = 0;
  *out = std::strtol(text, &end, 10);
  return *text && !*end && errno == 0 && *out >= min && *out <= max;
}

int Run(int argc, char** argv) {
  std::vector<const char*> inputs;
  const char *out = nullptr, *maskOut = nullptr;
  bool jbig2 = false;
  Geometry g;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long v[4];
    if (arg == "--jbig2") {
      jbig2 = true;
    } else if (arg == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--mask" && i + 1 < argc) {
      maskOut = argv[++i];
    } else if (arg == "--size" && i + 2 < argc) {
      if (!Number(argv[i + 1], 1, 65535, &v[0]) || !Number(argv[i + 2], 1, 65535, &v[1])) return Usage();
      g.size = true, g.width = static_cast<int32_t>(v[0]), g.height = static_cast<int32_t>(v[1]);
      i += 2;
    } else if (arg == "--crop" && i + 4 < argc) {
      for (int k = 0; k < 4; ++k) {
        if (!Number(argv[i + 1 + k], 0, INT32_MAX, &v[k])) return Usage();
      }
      g.crop = true;
      g.x = static_cast<int32_t>(v[0]), g.y = static_cast<int32_t>(v[1]);
      g.cropWidth = static_cast<int32_t>(v[2]), g.cropHeight = static_cast<int32_t>(v[3]);
      i += 4;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (!out || inputs.empty() || inputs.size() > 2) return Usage();
  if (jbig2) {
    if (maskOut || g.crop || g.size) return Usage();
    return DecodeJbig2(inputs[0], inputs.size() > 1 ? inputs[1] : nullptr, out);
  }
  long number = 0;
  if (inputs.size() != 2 || !Number(inputs[1], 1, kPdfMaxObjNum, &number)) return Usage();
  return DecodeImage(inputs[0], number, out, maskOut, g);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return pdfhost::StatusAfterWarnings(Run(argc, argv)); });
}
