#include "pdfengine/ffs/ffschain.h"

#include <cstring>
#include <string>

#include "pdfengine/ffs/ffs85.h"
#include "pdfengine/ffs/ffsccitt.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffshex.h"
#include "pdfengine/ffs/ffsjpeg.h"
#include "pdfengine/ffs/ffsjpx.h"
#include "pdfengine/ffs/ffslzw.h"
#include "pdfengine/ffs/ffspred.h"
#include "pdfengine/ffs/ffsrlc.h"
#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

namespace {

constexpr FFsFilterName kFilters[] = {
    {"ASCIIHexDecode", "AHx", FFsFilterKind::AsciiHex}, {"ASCII85Decode", "A85", FFsFilterKind::Ascii85},
    {"LZWDecode", "LZW", FFsFilterKind::Lzw},           {"FlateDecode", "Fl", FFsFilterKind::Flate},
    {"RunLengthDecode", "RL", FFsFilterKind::RunLength}, {"CCITTFaxDecode", "CCF", FFsFilterKind::Ccitt},
    {"DCTDecode", "DCT", FFsFilterKind::Dct},            {"JPXDecode", nullptr, FFsFilterKind::Jpx},
};

[[noreturn]] void Refuse() { RaiseError<PdfException>(PdfException::SyntaxError); }

int32_t IntegerOr(const FFsFilterParams* params, const char* key, int32_t fallback) {
  int32_t value = fallback;
  if (params) params->Integer(key, &value);
  return value;
}

bool BooleanOr(const FFsFilterParams* params, const char* key, bool fallback) {
  bool value = fallback;
  if (params) params->Boolean(key, &value);
  return value;
}

// A new filter over `below`, or the filter raised: `below` is released either way.
template <class Make>
FFs* Stack(FFs* below, Make&& make) {
  FFs* top = nullptr;
  try {
    top = make(below);
  } catch (...) {
    below->Release();
    throw;
  }
  below->Release();
  if (!top) Refuse();
  return top;
}

// The predictor /DecodeParms put above LZW and Flate, when they ask for one.
FFs* Predicted(FFs* codec, const FFsFilterParams* parms, uint32_t mode) {
  if (!parms) return codec;
  const int32_t predictor = IntegerOr(parms, "Predictor", -1);
  if (predictor <= 1) return codec;
  const int32_t colors = IntegerOr(parms, "Colors", 1), bits = IntegerOr(parms, "BitsPerComponent", 8),
                columns = IntegerOr(parms, "Columns", 1);
  return Stack(codec, [&](FFs* below) -> FFs* {
    if (colors < 0 || bits < 0 || columns < 0) Refuse();
    if (predictor >= 10) return FFsPngPre::New(below, columns, colors, bits, mode);
    if (predictor == 2 && mode == FFS_READ) return FFsTiffP2::New(below, columns, colors, bits, mode);
    Refuse();
  });
}

FFsCcittParams CcittParams(const FFsFilterParams* parms, const FFsFilterParams& dict) {
  FFsCcittParams p;
  p.Uncompressed = BooleanOr(parms, "Uncompressed", false);
  p.K = IntegerOr(parms, "K", 0);
  p.EndOfLine = BooleanOr(parms, "EndOfLine", false);
  p.EncodedByteAlign = BooleanOr(parms, "EncodedByteAlign", false);
  p.Columns = IntegerOr(parms, "Columns", 1728);
  p.Rows = IntegerOr(parms, "Rows", 0);
  p.EndOfBlock = BooleanOr(parms, "EndOfBlock", true);
  p.BlackIs1 = BooleanOr(parms, "BlackIs1", false);
  if (p.Rows == 0) p.Rows = IntegerOr(&dict, "Height", 0);
  return p;
}

FFs* Dct(FFs* below, const FFsFilterParams& dict, uint32_t mode) {
  if (mode == FFS_READ) return FFsJpeg::New(below, 0, 0, 0, mode);
  const char* space = dict.Name("ColorSpace");
  const int32_t components = !space                               ? 0
                             : std::strcmp(space, "DeviceRGB") == 0  ? 3
                             : std::strcmp(space, "DeviceCMYK") == 0 ? 4
                             : std::strcmp(space, "DeviceGray") == 0 ? 1
                                                                      : 0;
  if (components == 0) Refuse();
  return FFsJpeg::New(below, IntegerOr(&dict, "Width", 0), IntegerOr(&dict, "Height", 0), components, mode);
}

}  // namespace

const FFsFilterName* FFs_FilterNamed(const char* name) {
  if (!name) return nullptr;
  if (*name == '/') ++name;
  for (const FFsFilterName& filter : kFilters) {
    if (std::strcmp(name, filter.name) == 0 || (filter.abbreviation && std::strcmp(name, filter.abbreviation) == 0)) {
      return &filter;
    }
  }
  return nullptr;
}

void FFs_CheckChainLength(int64_t count) {
  if (count <= kFFsMaxFilters) return;
  const std::string why =
      "a chain of " + std::to_string(count) + " filters, more than " + std::to_string(kFFsMaxFilters);
  RaiseErrorMsg<FFsError>(FFsError::LimitCheck, why.c_str());
}

FFs* FFs_AddFilter(FFs* chain, const char* name, const FFsFilterParams* parms, const FFsFilterParams& dict,
                   uint32_t mode) {
  const FFsFilterName* filter = FFs_FilterNamed(name);
  if (!filter) {
    chain->Release();
    Refuse();
  }
  switch (filter->kind) {
    case FFsFilterKind::AsciiHex:
      return Stack(chain, [&](FFs* below) { return FFsHex::New(below, mode); });
    case FFsFilterKind::Ascii85:
      return Stack(chain, [&](FFs* below) { return FFs85::New(below, mode); });
    case FFsFilterKind::Lzw:
      return Predicted(
          Stack(chain, [&](FFs* below) { return FFsLzw::New(below, mode, IntegerOr(parms, "EarlyChange", 1)); }), parms,
          mode);
    case FFsFilterKind::Flate:
      return Predicted(Stack(chain, [&](FFs* below) { return FFsFlate::New(below, mode); }), parms, mode);
    case FFsFilterKind::RunLength:
      return Stack(chain, [&](FFs* below) { return FFsRlc::New(below, 0, mode); });
    case FFsFilterKind::Ccitt:
      return Stack(chain, [&](FFs* below) { return FFsCcitt::New(below, CcittParams(parms, dict), mode); });
    case FFsFilterKind::Dct:
      return Stack(chain, [&](FFs* below) { return Dct(below, dict, mode); });
    case FFsFilterKind::Jpx:
      return Stack(chain, [&](FFs* below) -> FFs* {
        if (mode != FFS_READ) Refuse();
        return FFsJpx::New(below, mode);
      });
  }
  chain->Release();
  Refuse();
}

}  // namespace pdfengine
