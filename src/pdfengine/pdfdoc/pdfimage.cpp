#include "pdfengine/pdfdoc/pdfimage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsjpx.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfImage, FFsImageSource);

namespace {

// The longest row an image may have: far beyond any real page, well below what cannot be had.
constexpr int64_t kMaxRowBytes = 0x8000000;
// The most sample bytes an image may have, whatever its filters make of its data.
constexpr int64_t kMaxImageBytes = int64_t{1} << 30;
// The most pixels an image may have unless the option of that name says otherwise: the bound
// the page budget puts on the raster pixels of a page.
constexpr const char* kMaxPixelsOption = "PageMaxRasterPixels";
constexpr int32_t kDefaultMaxPixels = 100000000;

[[noreturn]] void Refuse(const char* why) { RaiseErrorMsg<PDE>(PDE::invalidresource, why); }

// Refuses an image of more pixels than the budget, before anything of its data is read. As in
// the settings, a bound below 1 keeps the default.
void CheckPixels(int32_t width, int32_t height) {
  int32_t budget = rt_Options::GetInt(kMaxPixelsOption, kDefaultMaxPixels);
  if (budget < 1) budget = kDefaultMaxPixels;
  if (int64_t{width} * height <= budget) return;
  const std::string why = "image of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels, more than the page budget of " + std::to_string(budget);
  RaiseErrorMsg<PDE>(PDE::LimitCheck, why.c_str());
}

// The entry under its name or its inline-image abbreviation.
PdfItem* Entry(PdfStream* stream, const char* name, const char* abbreviation) {
  PdfItem* item = stream->Get(name);
  return item ? item : stream->Get(abbreviation);
}

int32_t IntegerEntry(PdfStream* stream, const char* name, const char* abbreviation, int32_t fallback) {
  PdfItem* item = Entry(stream, name, abbreviation);
  PdfInteger* value = item ? item->AsInteger() : nullptr;
  return value ? value->Get() : fallback;
}

// The data of an inline image, read from the content into memory: the bytes the image needs
// when it is not filtered, else the bytes up to its "EI". The content is left after the "EI"
// (an "E" and an "I" followed by white space or the end of the content).
FFs* CaptureInlineData(FFs* content, int64_t needed) {
  const int64_t limit = std::min<int64_t>(needed >= 0 ? needed : kMaxImageBytes, kMaxImageBytes);
  std::string data;
  if (needed >= 0) {
    uint8_t chunk[4096];
    while (static_cast<int64_t>(data.size()) < limit) {
      const int32_t want = static_cast<int32_t>(std::min<int64_t>(sizeof chunk, limit - static_cast<int64_t>(data.size())));
      const int32_t n = content->Read(chunk, want);
      if (n <= 0) break;
      data.append(reinterpret_cast<char*>(chunk), static_cast<size_t>(n));
    }
  }
  // Up to the end of the image: what lies between is kept only when the data is scanned for.
  for (int previous = -1;;) {
    const int c = FFS_GetC(content);
    if (c < 0) RaiseErrorMsg<PDE>(PDE::IOError, "inline image without EI");
    if (previous == 'E' && c == 'I') {
      const int next = FFS_PeekC(content);
      if (next < 0 || next == ' ' || next == '\r' || next == '\n') {
        if (needed < 0 && !data.empty()) data.pop_back();  // the "E"
        break;
      }
    }
    if (needed < 0) {
      if (static_cast<int64_t>(data.size()) >= limit) RaiseErrorMsg<PDE>(PDE::LimitCheck, "inline image too large");
      data.push_back(static_cast<char>(c));
    }
    previous = c;
  }
  if (data.empty()) return FFsBuf::New(nullptr, 0);
  auto* copy = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(data.size())));
  std::memcpy(copy, data.data(), data.size());
  return FFsBuf::NewOwned(copy, static_cast<int32_t>(data.size()));
}

}  // namespace

PdfImage* PdfImage::New(PdfStream* stream, PdfRes* resources) { return Read(stream, resources, false, nullptr); }

PdfImage* PdfImage::NewInline(PdfDoc* doc, PdfRes* resources, FFs* content) {
  PdfStream* stream = PdfStream::NewInline(doc, content);
  PdfImage* image = nullptr;
  try {
    image = Read(stream, resources, false, content);
    if (image) {
      // The dictionary and its captured data stay for writers that put the image back.
      image->fInline = stream;
      image->fInlineData = stream->Source();
      gco_AddRef(image->fInline);
      gco_AddRef(image->fInlineData);
    }
  } catch (...) {
    stream->Release();
    throw;
  }
  stream->Release();
  return image;
}

PdfImage* PdfImage::Read(PdfStream* stream, PdfRes* resources, bool isMask, FFs* content) {
  ImageInfo info;
  info.Width = IntegerEntry(stream, "/Width", "/W", 0);
  info.Height = IntegerEntry(stream, "/Height", "/H", 0);
  PdfItem* stencil = Entry(stream, "/ImageMask", "/IM");
  const bool imageMask = stencil && stencil->AsBoolean() && stencil->AsBoolean()->Get();
  info.BitsPerComponent = IntegerEntry(stream, "/BitsPerComponent", "/BPC", 0);
  if (imageMask) {
    info.MaskKind = kImageStencil;
    info.BitsPerComponent = 1;
    info.NComponents = 1;
  }
  if (info.Width <= 0 || info.Height <= 0) Refuse("image without a size");
  CheckPixels(info.Width, info.Height);
  Clr* space = nullptr;
  if (PdfItem* spaceItem = imageMask ? nullptr : Entry(stream, "/ColorSpace", "/CS")) {
    space = PdfRes::GetColorSpace(resources, spaceItem);
    info.NComponents = space->NComponents();
    if (space->Family() == kClrPattern) {
      space->Release();
      Refuse("image in a pattern colour space");
    }
  }
  FFs* data = nullptr;
  try {
    if (content) {
      const bool filtered = Entry(stream, "/Filter", "/F") != nullptr;
      const int64_t needed = filtered || info.NComponents == 0 || info.BitsPerComponent == 0
                                 ? -1
                                 : IMAGE_DATABYTES_PERROW(&info) * info.Height;
      FFs* captured = CaptureInlineData(content, needed);
      stream->SetSource(captured, 0, static_cast<int32_t>(captured->Length()));
      try {
        data = stream->OpenRead();
      } catch (...) {
        captured->Release();
        throw;
      }
      captured->Release();
    } else {
      data = stream->OpenRead();
    }
  } catch (const EngineException&) {
    gco_Release(space);
    if (content) throw;  // the content cannot be followed past a broken inline image
    rt_Warn("Image stream failed to open");
    return nullptr;
  }
  if (!data) {
    gco_Release(space);
    rt_Warn("Image stream failed to open");
    return nullptr;
  }
  // A JPEG 2000 image may leave its depth and colour space to its codestream.
  if (info.NComponents == 0 || info.BitsPerComponent == 0) {
    int32_t w = 0, h = 0, components = 0, bits = 0;
    auto* jpx = gco_Cast<FFsJpx>(data);
    if (jpx && jpx->GetImageInfo(&w, &h, &components, &bits)) {
      if (info.NComponents == 0) info.NComponents = components >= 4 ? 4 : components >= 3 ? 3 : 1;
      if (info.BitsPerComponent == 0) info.BitsPerComponent = 8;
    }
  }
  auto* image = static_cast<PdfImage*>(FFsImageSource::New(Class(), nullptr, data));
  image->Info.ColorSpace = space;  // owned by the image from here on
  try {
    if (info.NComponents < 1 || info.NComponents > MAX_COLOR_COMPONENTS) Refuse("image without a colour space");
    const int32_t bits = info.BitsPerComponent;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) Refuse("unsupported image depth");
    // Rows are counted in 64 bits before anything is allocated for them.
    if (IMAGE_DATABYTES_PERROW(&info) > kMaxRowBytes) Refuse("image rows too long");
    if (IMAGE_DATABYTES_PERROW(&info) * info.Height > kMaxImageBytes) {
      RaiseErrorMsg<PDE>(PDE::LimitCheck, "image larger than the engine reads");
    }
    info.ColorSpace = imageMask ? nullptr : space ? space : Clr_ManagedDeviceSpace(info.NComponents);
    image->Info = info;
    const int32_t n = info.NComponents;
    if (PdfItem* decodeItem = Entry(stream, "/Decode", "/D")) {
      PdfArray* decode = decodeItem->AsArray();
      const int32_t count = decode ? std::min({decode->Count(), int32_t{2 * MAX_COLOR_COMPONENTS}, 2 * n}) : 0;
      if (count < 2 * n) RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "decode array shorter than the components");
      bool identity = true;
      for (int32_t i = 0; i < 2 * n; ++i) {
        image->Info.Decode[i / 2][i % 2] = decode->GetReal(i);
        identity = identity && image->Info.Decode[i / 2][i % 2] == (i % 2 ? 1.0 : 0.0);
      }
      image->Info.DecodeCount = identity ? 0 : n;
    }
    // Masks have no masks of their own: a mask naming one is read without it.
    if (!isMask && !imageMask) {
      PdfItem* mask = stream->Get("/Mask");
      if (PdfStream* maskStream = mask ? mask->AsStream() : nullptr) {
        if (PdfImage* maskImage = Read(maskStream, resources, true, nullptr)) {
          image->Info.MaskKind = kImageMaskImage;
          image->Info.Mask = maskImage;
        }
      } else if (PdfArray* key = mask ? mask->AsArray() : nullptr) {
        // A colour key names a range for every component, or it is not one.
        if (key->Count() == 2 * n) {
          image->Info.MaskKind = kImageColorKey;
          for (int32_t i = 0; i < 2 * n; ++i) image->Info.ColorKey[i] = key->GetInt(i);
        }
      }
      PdfItem* soft = stream->Get("/SMask");
      PdfImage* softMask = nullptr;
      if (PdfStream* softStream = soft ? soft->AsStream() : nullptr) softMask = Read(softStream, resources, true, nullptr);
      if (softMask) {
        gco_Release(image->Info.Mask);
        image->Info.Mask = softMask;
        image->Info.MaskKind = kImageSoftMask;
        ImageInfo& m = softMask->Info;
        if (m.BitsPerComponent == 1 && m.NComponents == 1) {
          // A one-bit soft mask is a stencil whose 1 bits paint.
          image->Info.MaskKind = kImageMaskImage;
          if (m.DecodeCount == 0) {
            m.Decode[0][0] = 1, m.Decode[0][1] = 0;
            m.DecodeCount = 1;
          } else if (m.Decode[0][0] == 1 && m.Decode[0][1] == 0) {
            m.DecodeCount = 0;
          }
        }
      }
    }
    Image::InitInfo(&image->Info);
  } catch (...) {
    image->Release();
    throw;
  }
  return image;
}

PdfImage::~PdfImage() {
  gco_Release(Info.ColorSpace);
  gco_Release(Info.Mask);
  gco_Release(fInline);
  gco_Release(fInlineData);
}

}  // namespace pdfengine
