// libFuzzer target for the PDF engine's decoding filters: the first byte chooses the filter,
// the next four its parameters, the rest is the coded data, decoded to its end. Engine errors
// are expected; nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>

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
    case 4: return FFsFlate::New(source, FFS_READ);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader || size > 1 << 20) return 0;
  static const bool started = [] {
    rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
    rt_WarnHook = [](const char*, const char*, int) {};
    gco_Initialize(1);
    return true;
  }();
  (void)started;
  FFsBuf* source = FFsBuf::New(data + kHeader, static_cast<int32_t>(size - kHeader));
  FFs* filter = nullptr;
  try {
    filter = MakeFilter(source, data);
    char chunk[4096];
    while (filter && filter->Read(chunk, sizeof chunk) > 0) {
    }
  } catch (const EngineException&) {
  }
  try {
    gco_Release(filter);
  } catch (const EngineException&) {
  }
  source->Release();
  return 0;
}
