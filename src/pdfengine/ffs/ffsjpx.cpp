/*
 * Decodes a whole JPEG 2000 image in one go, then hands it out a row at a time. Decode reads File
 * to its end, lets OpenJPEG pull from that memory through the callbacks below, checks the header
 * before any pixel is decoded, and sizes Buffer to one output row. Fill then interleaves the
 * chosen component planes, counting rows in fNextRow. A null fImage means there is no decoded
 * image: New normally fills it, or the first Fill when decoding is deferred.
 */
#include "pdfengine/ffs/ffsjpx.h"

#include <openjpeg.h>

#include <atomic>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsJpx, FFswEOD);

namespace {

// Shared by all filters but read only in New, so a change affects only filters made afterwards.
std::atomic<bool> gDeferDecode{false};

// The coded data in memory, read by the library through a stream of its own.
struct Memory {
  const uint8_t* data;
  OPJ_SIZE_T size;
  OPJ_SIZE_T at = 0;
};

OPJ_SIZE_T ReadMemory(void* buffer, OPJ_SIZE_T count, void* user) {
  auto* m = static_cast<Memory*>(user);
  // OpenJPEG takes this value, not 0, as the end of the stream; a shorter last read is answered
  // with its real count.
  if (m->at >= m->size) return static_cast<OPJ_SIZE_T>(-1);
  const OPJ_SIZE_T n = std::min(count, m->size - m->at);
  std::memcpy(buffer, m->data + m->at, n);
  m->at += n;
  return n;
}

OPJ_OFF_T SkipMemory(OPJ_OFF_T count, void* user) {
  auto* m = static_cast<Memory*>(user);
  const OPJ_OFF_T room = static_cast<OPJ_OFF_T>(m->size - m->at);
  // Skips are clamped to the data in both directions: with 100 bytes and at = 90, a skip of 20
  // moves 10 and one of -95 moves -90.
  const OPJ_OFF_T n = count < 0 ? std::max<OPJ_OFF_T>(count, -static_cast<OPJ_OFF_T>(m->at)) : std::min(count, room);
  m->at = static_cast<OPJ_SIZE_T>(static_cast<OPJ_OFF_T>(m->at) + n);
  return n;
}

OPJ_BOOL SeekMemory(OPJ_OFF_T to, void* user) {
  auto* m = static_cast<Memory*>(user);
  if (to < 0 || static_cast<OPJ_SIZE_T>(to) > m->size) return OPJ_FALSE;
  m->at = static_cast<OPJ_SIZE_T>(to);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

[[noreturn]] void Refuse(const char* message) { RaiseErrorMsg<Error>(Error::IOError, message); }

// The colour family as the components it needs: 1 grey, 3 RGB, 4 CMYK; 0 for any other. A
// file without a colour space (a bare codestream) is RGB with three components or more.
int ComponentsOfColourSpace(const opj_image_t* image) {
  switch (image->color_space) {
    case OPJ_CLRSPC_GRAY: return 1;
    case OPJ_CLRSPC_SRGB: return 3;
    case OPJ_CLRSPC_CMYK: return 4;
    case OPJ_CLRSPC_SYCC:
    case OPJ_CLRSPC_EYCC: return 0;
    default: break;
  }
  // Reached only when the library names no usable colour space. An ICC header holds its colour
  // space signature in bytes 16 to 19, hence the minimum of 20.
  if (image->icc_profile_buf && image->icc_profile_len >= 20) {
    const char* space = reinterpret_cast<const char*>(image->icc_profile_buf) + 16;
    if (std::memcmp(space, "GRAY", 4) == 0) return 1;
    if (std::memcmp(space, "RGB ", 4) == 0) return 3;
    if (std::memcmp(space, "CMYK", 4) == 0) return 4;
    return 0;
  }
  // Unknown is refused, while an unspecified space goes by the count: two components count as
  // grey, four as RGB.
  if (image->color_space == OPJ_CLRSPC_UNKNOWN) return 0;
  return image->numcomps >= 3 ? 3 : 1;
}

}  // namespace

FFsJpx* FFsJpx::New(FFs* file, uint32_t mode) {
  rt_Check(mode == FFS_READ, "assert: mode == FFS_READ");
  auto* s = FFsFilter_Make<FFsJpx>(file, mode);
  if (!gDeferDecode) {
    try {
      s->Decode();
    } catch (...) {
      s->Release();
      throw;
    }
  }
  return s;
}

bool FFsJpx::GetDeferDecode() { return gDeferDecode; }
void FFsJpx::SetDeferDecode(bool defer) { gDeferDecode = defer; }

FFsJpx::~FFsJpx() { FreeImage(); }

void FFsJpx::FreeImage() {
  opj_image_destroy(static_cast<opj_image_t*>(fImage));
  fImage = nullptr;
}

void FFsJpx::Decode() {
  File->AddRef();
  int32_t length = 0;
  uint8_t* data = FFS_ReadAll(File, &length);
  Memory memory{data, static_cast<OPJ_SIZE_T>(length)};
  static const uint8_t kJp2[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  const bool jp2 = length >= 12 && std::memcmp(data, kJp2, 12) == 0;
  const bool codestream = length >= 2 && data[0] == 0xFF && data[1] == 0x4F;
  // The leading bytes choose the codec. Anything else leaves it null, which ends below as "JPX
  // decode failed" without the library seeing the data.
  opj_codec_t* codec = jp2 || codestream ? opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K) : nullptr;
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  opj_stream_set_user_data(stream, &memory, nullptr);
  opj_stream_set_user_data_length(stream, memory.size);
  opj_stream_set_read_function(stream, ReadMemory);
  opj_stream_set_skip_function(stream, SkipMemory);
  opj_stream_set_seek_function(stream, SeekMemory);
  opj_image_t* image = nullptr;
  // Failures are only noted here and raised after the stream, the codec and the data have been
  // released, since raising earlier would leak them.
  const char* refusal = nullptr;
  bool tooLarge = false;
  if (codec) {
    opj_set_info_handler(codec, Quiet, nullptr);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_set_error_handler(codec, Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec, &parameters) || !opj_read_header(stream, codec, &image)) {
      refusal = "JPX decode failed";
    } else {
      // Every component is checked before any pixel is decoded.
      const int64_t width = image->x1 - image->x0, height = image->y1 - image->y0;
      for (OPJ_UINT32 i = 0; i < image->numcomps && !refusal; ++i) {
        const opj_image_comp_t& c = image->comps[i];
        // Fill uses one index for every plane, so each must match the image grid exactly. A plane
        // with dx = 2 in an image 100 wide holds only 50 samples a row. Alpha planes are checked
        // too.
        if (c.dx != 1 || c.dy != 1 || c.x0 != image->x0 || c.y0 != image->y0 || c.w != width || c.h != height ||
            c.prec != 8 || c.sgnd) {
          refusal = "invalid image attributes";
        }
      }
      // The limit itself is allowed: 8192 x 8192 with two components is exactly 2^27 samples and
      // passes, with three it is refused.
      tooLarge = !refusal && width * height * image->numcomps > kMaxSamples;
      if (!refusal && !tooLarge && (!opj_decode(codec, stream, image) || !opj_end_decompress(codec, stream))) {
        refusal = "JPX decode failed";
      }
    }
  } else {
    refusal = "JPX decode failed";
  }
  opj_stream_destroy(stream);
  if (codec) opj_destroy_codec(codec);
  // Freed only after the stream, whose callbacks read from it.
  rt_free(data);
  if (refusal || tooLarge) {
    opj_image_destroy(image);
    if (tooLarge) RaiseError<FFsError>(FFsError::LimitCheck);
    Refuse(refusal);
  }
  // The filter owns the image from here, so a refusal below leaves it to FreeImage.
  fImage = image;
  const int needed = ComponentsOfColourSpace(image);
  if (needed == 0) Refuse("unexpected color space");
  // The colour components in their order; alpha channels are left out.
  int used = 0;
  // With alpha as component 0 of four and RGB needed, fComponent becomes 1, 2, 3. Surplus colour
  // components are ignored.
  for (OPJ_UINT32 i = 0; i < image->numcomps && used < needed; ++i) {
    if (!image->comps[i].alpha) fComponent[used++] = static_cast<int>(i);
  }
  if (used < needed) Refuse("missing component");
  fUsed = used;
  fWidth = static_cast<int32_t>(image->x1 - image->x0);
  fHeight = static_cast<int32_t>(image->y1 - image->y0);
  if (OwnsBuffer) rt_free(Buffer);
  // One row exactly: 640 pixels of RGB make 1920 bytes. An empty row still gets a one-byte
  // allocation.
  BufferSize = fWidth * fUsed;
  Buffer = static_cast<uint8_t*>(rt_alloc(std::max(BufferSize, 1)));
  OwnsBuffer = 1;
  ReadPtr = ReadLimit = WritePtr = Buffer;
  WriteLimit = Buffer + BufferSize;
}

int FFsJpx::Fill() {
  if (EndReached()) return 0;
  if (!fImage) Decode();
  // After the last row nothing is written, so an empty window is delivered.
  if (fNextRow >= fHeight) return Deliver(Buffer);
  const auto* image = static_cast<const opj_image_t*>(fImage);
  uint8_t* out = Buffer;
  const size_t at = static_cast<size_t>(fNextRow) * fWidth;
  for (int32_t x = 0; x < fWidth; ++x) {
    // Decode has admitted only unsigned 8-bit components, so the narrowing fits.
    for (int k = 0; k < fUsed; ++k) *out++ = static_cast<uint8_t>(image->comps[fComponent[k]].data[at + x]);
  }
  ++fNextRow;
  return Deliver(out);
}

int FFsJpx::FlushBuffer() { rt_Fatal("unimplemented"); }

int FFsJpx::GetImageInfo(int32_t* width, int32_t* height, int32_t* components, int32_t* bits) const {
  const auto* image = static_cast<const opj_image_t*>(fImage);
  // Close frees the image as well, so these defaults come back after it.
  if (!image) {
    *width = *height = 0;
    *components = 3;
    *bits = 8;
    return 0;
  }
  *width = fWidth;
  *height = fHeight;
  *components = static_cast<int32_t>(image->numcomps);
  *bits = static_cast<int32_t>(image->comps[0].prec);
  return 1;
}

void FFsJpx::Close() {
  if (Closed) return;
  FreeImage();
  FFswEOD::Close();
}

}  // namespace pdfengine
