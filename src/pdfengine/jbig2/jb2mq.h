// The arithmetic decoding of JBIG2: Jb2MQ, the MQ decoder of ITU-T T.88 Annex E.3, and Jb2IA,
// the contexts of one decoder: the integer and symbol-identifier procedures of Annex A and the
// generic and refinement bitmap contexts. A context is one byte: bit 7 the more probable
// symbol, bits 0 to 6 the state index into the probability table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Bio;

// A block of contexts that a symbol dictionary can keep for a later one.
class Jb2Contexts : public Generic {
  GCO_CLASS(Jb2Contexts)

 public:
  static Jb2Contexts* New(size_t size);

  std::vector<uint8_t> bytes;

  Jb2Contexts() = default;
  Jb2Contexts(const Jb2Contexts& source, int) : Generic(source, 0), bytes(source.bytes) {}
};

class Jb2MQ : public Generic {
  GCO_CLASS(Jb2MQ)

 public:
  static Jb2MQ* New();  // class operation 5

  void SetReader(Bio* reader) { fReader = reader; }  // borrowed
  Bio* Reader() const { return fReader; }
  void InitDec();
  // One decision in the context at index cx of the array (cx below count, else RangeCheck).
  int Decode(uint32_t cx, uint8_t* contexts, size_t count);
  // The integer procedure over a 512-byte set; *oob is set for the out-of-band value.
  int32_t DecodeInt(uint8_t* contexts, bool* oob);

 protected:
  int DecodeBit(uint8_t& context);
  bool Inited() const { return fInited; }

 private:
  // The bytes of 1s the decoder may take past the end of its data (or its marker) before the
  // data is taken to have ended early.
  static constexpr int kMaxBytesPastEnd = 16;

  void ByteIn();

  Bio* fReader = nullptr;
  uint32_t fA = 0, fC = 0;
  int fCT = 0;
  int fB = 0;
  int fBytesPastEnd = 0;
  bool fInited = false;
};

class Jb2IA : public Jb2MQ {
  GCO_CLASS(Jb2IA)

 public:
  enum Set { IAAI, IADH, IADS, IADT, IADW, IAEX, IAFS, IAIT, IARDH, IARDW, IARDX, IARDY, IARI, kSets };

  static Jb2IA* New();  // class operation 5

  int32_t Integer(Set set, bool* oob) { return DecodeInt(fInt[set], oob); }
  // The value of any set that must not be out-of-band (a format error when it is).
  int32_t Value(Set set);
  uint32_t IAID(int bits);
  void Reset();  // the integer and identifier contexts to zero
  int GenericBit(uint32_t context) { return Decode(context, fGeneric->bytes.data(), fGeneric->bytes.size()); }
  int RefinementBit(uint32_t context) {
    return Decode(context, fRefinement->bytes.data(), fRefinement->bytes.size());
  }
  // Sizes the contexts for a template; retained contexts (taken over, the caller's reference
  // passes) keep their contents when they have the size the template needs.
  void SetGenericTemplate(int templ, Jb2Contexts* retained);
  void SetRefinementTemplate(int templ, Jb2Contexts* retained);
  Jb2Contexts* GenericContexts() const;     // a clone for a dictionary to keep
  Jb2Contexts* RefinementContexts() const;  // likewise

  // The work of one stream (pixels decoded or composed, symbols and cells placed) is bounded by
  // what its data can describe: a base that covers a page at 600 dpi, and a share for each byte
  // of segment data read, never more than kWorkLimit. Past the bound the segment is refused as
  // a range error, so that a small stream cannot keep the decoder busy for long.
  static constexpr int64_t kWorkLimit = int64_t{1} << 28;
  static constexpr int64_t kBaseWork = int64_t{1} << 26;
  static constexpr int64_t kWorkPerByte = 256;
  void ChargeWork(int64_t amount);
  // Raises the bound by the share of `bytes` bytes of data read.
  void AllowWork(int64_t bytes) { fWorkAllowed = std::min(kWorkLimit, fWorkAllowed + bytes * kWorkPerByte); }

  ~Jb2IA() override;

 private:
  static void Size(Jb2Contexts*& slot, size_t size, Jb2Contexts* retained);

  uint8_t fInt[kSets][512] = {};
  std::vector<uint8_t> fId;
  int64_t fWork = 0;
  int64_t fWorkAllowed = kBaseWork;
  Jb2Contexts* fGeneric = nullptr;
  Jb2Contexts* fRefinement = nullptr;
};

}  // namespace pdfengine
