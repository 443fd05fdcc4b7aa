// Filter chains as /Filter and /DecodeParms build them: the names of the stream filters and the
// parameters each is made with, with their defaults. The stream layer builds a stream object's
// chain one name at a time; oxu-pdffilter builds one from its command line.
#pragma once

#include <cstdint>

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

// The entries a filter is made from, as a PDF dictionary answers them. Keys come without the
// slash; each answer is false (or null) when the entry is missing or of another type.
class FFsFilterParams {
 public:
  virtual bool Integer(const char* key, int32_t* out) const = 0;
  virtual bool Boolean(const char* key, bool* out) const = 0;
  virtual const char* Name(const char* key) const = 0;  // the name without its slash
  // The decoded data of the stream the entry refers to, opened for reading (a new reference),
  // or null; /JBIG2Globals is one (the JBIG2 filter joins chains in the document layer).
  virtual FFs* Stream(const char* /*key*/) const { return nullptr; }

 protected:
  ~FFsFilterParams() = default;
};

enum class FFsFilterKind { AsciiHex, Ascii85, Lzw, Flate, RunLength, Ccitt, Dct, Jpx };

struct FFsFilterName {
  const char* name;          // without the slash
  const char* abbreviation;  // the inline-image form
  FFsFilterKind kind;
};

// The filter of a /Filter name, with or without its slash (exact case), or null.
const FFsFilterName* FFs_FilterNamed(const char* name);

// The most filters one list (a /Filter array) may name: far more than any producer writes, and
// few enough that reading, flushing and releasing through the chain (each filter calls the one
// below, a predictor adding one more) stays shallow. Lists are checked before they are built.
constexpr int32_t kFFsMaxFilters = 32;
// Refuses a list of `count` filters past the bound with LimitCheck (FFsError), naming the
// count and the bound; nothing happens within it.
void FFs_CheckChainLength(int64_t count);

// The named filter over chain, which it decodes (FFS_READ) or encodes into (FFS_WRITE); parms
// are the filter's /DecodeParms (null without), dict the stream dictionary (for what the
// parameters leave to it: an image's Height, Width and ColorSpace). Takes over the caller's
// reference to chain and answers a new reference to the top of the chain. An unknown name
// (/Crypt among them), a negative predictor parameter, a predictor from 3 to 9, writing with
// TIFF prediction or JPX, and a colour space a DCT encoder cannot take raise SyntaxError
// (PdfException).
FFs* FFs_AddFilter(FFs* chain, const char* name, const FFsFilterParams* parms, const FFsFilterParams& dict,
                   uint32_t mode);

}  // namespace pdfengine
