// libFuzzer target for the PDF engine's decoding filters: the first byte chooses the filter,
// the next four its parameters, the rest is the coded data, decoded to its end. Engine errors
// are expected; nothing may crash, reach a fatal stop or leak. The Flate filter must also read
// the data as zlib's own inflate does: the same bytes, damage where zlib finds it (in zlib's
// words), and as much of the data taken.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "pdfengine/ffs/ffs85.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsccitt.h"
#include "pdfengine/ffs/ffscrypt.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffshex.h"
#include "pdfengine/ffs/ffsjpeg.h"
#include "pdfengine/ffs/ffsjpx.h"
#include "pdfengine/ffs/ffslzw.h"
#include "pdfengine/ffs/ffspred.h"
#include "pdfengine/ffs/ffsrlc.h"
#include "pdfengine/gco/rt_except.h"

using namespace pdfengine;

namespace {

constexpr size_t kHeader = 5;
constexpr int kFlate = 4;
const uint8_t kKey[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// A filter over `source` and a predictor above it when asked (the codec is released here).
FFs* Predicted(FFs* codec, int kind, const uint8_t* p) {
  if (kind == 0) return codec;
  static constexpr int32_t kBits[] = {1, 2, 4, 8, 16, 8, 8, 8};
  const int32_t columns = 1 + (p[1] | (p[2] & 0x0F) << 8), colors = 1 + (p[3] & 3), bits = kBits[p[3] >> 5];
  FFs* predictor = nullptr;
  try {
    predictor = kind == 1 ? static_cast<FFs*>(FFsPngPre::New(codec, columns, colors, bits, FFS_READ))
                          : static_cast<FFs*>(FFsTiffP2::New(codec, columns, colors, bits, FFS_READ));
  } catch (...) {
    codec->Release();
    throw;
  }
  codec->Release();
  return predictor;
}

FFs* MakeFilter(FFs* source, const uint8_t* p) {
  switch (p[0] % 14) {
    case 0: return FFsHex::New(source, FFS_READ);
    case 1: return FFs85::New(source, FFS_READ);
    case 2: return FFsLzw::New(source, FFS_READ, 1);
    case 3: return FFsLzw::New(source, FFS_READ, 0);
    case kFlate: return FFsFlate::New(source, FFS_READ);
    case 5: return Predicted(FFsFlate::New(source, FFS_READ), 1, p);
    case 6: return Predicted(FFsFlate::New(source, FFS_READ), 2, p);
    case 7: return FFsRlc::New(source, 0, FFS_READ);
    case 8: {
      FFsCcittParams params;
      params.K = static_cast<int8_t>(p[1]) % 4;
      params.EndOfLine = p[2] & 1;
      params.EncodedByteAlign = p[2] >> 1 & 1;
      params.EndOfBlock = p[2] >> 2 & 1;
      params.BlackIs1 = p[2] >> 3 & 1;
      params.Rows = p[2] >> 4;
      params.Columns = 1 + (p[3] | (p[4] & 0x0F) << 8);
      return FFsCcitt::New(source, params, FFS_READ);
    }
    case 9: return FFsJpeg::New(source, 0, 0, 0, FFS_READ);
    case 10: return FFsJpx::New(source, FFS_READ);
    case 11: return FFsAES::New(source, kKey, p[1] & 1 ? 256 : 128, FFS_READ);
    case 12: {
      RC4_STATE state;
      RC4_SetKey(kKey, 5 + p[1] % 12, &state);
      return FFsRC4::New(source, state, FFS_READ);
    }
    default: return Predicted(FFsLzw::New(source, FFS_READ, 1), 2, p);
  }
}

// What a reading made of the data: its length and CRC-32, the damage it reported, what it took.
struct Reading {
  uint64_t length = 0;
  uLong crc = crc32(0, nullptr, 0);
  std::string damage;
  size_t taken = 0;

  void Add(const void* bytes, size_t count) {
    length += count;
    crc = crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(count));
  }
  bool operator==(const Reading&) const = default;
};

std::string gDamage;  // the Flate filter's warning, in zlib's words

Reading ZlibReads(const uint8_t* data, size_t size) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) std::abort();
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  Reading reading;
  int result = Z_OK;
  for (Bytef out[4096]; result == Z_OK;) {
    z.next_out = out;
    z.avail_out = sizeof out;
    result = inflate(&z, Z_NO_FLUSH);
    reading.Add(out, sizeof out - z.avail_out);
  }
  if (result == Z_DATA_ERROR) reading.damage = z.msg;
  reading.taken = size - z.avail_in;
  inflateEnd(&z);
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader || size > 1 << 20) return 0;
  static const bool started = [] {
    rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
    rt_WarnHook = [](const char* text, const char*, int) {
      const std::string warning = text;
      if (warning.rfind("Flate data damaged: ", 0) == 0) gDamage = warning.substr(20);
    };
    gco_Initialize(1);
    return true;
  }();
  (void)started;
  FFsBuf* source = FFsBuf::New(data + kHeader, static_cast<int32_t>(size - kHeader));
  FFs* filter = nullptr;
  const bool flate = data[0] % 14 == kFlate;
  Reading ours;
  bool whole = false;
  gDamage.clear();
  try {
    filter = MakeFilter(source, data);
    char chunk[4096];
    for (int32_t n; filter && (n = filter->Read(chunk, sizeof chunk)) > 0;) ours.Add(chunk, static_cast<size_t>(n));
    whole = filter != nullptr;
  } catch (const EngineException&) {
  }
  if (flate && whole) {
    ours.damage = gDamage;
    ours.taken = static_cast<size_t>(source->Tell());
    if (!(ours == ZlibReads(data + kHeader, size - kHeader))) std::abort();
  }
  try {
    gco_Release(filter);
  } catch (const EngineException&) {
  }
  source->Release();
  return 0;
}
