// The arithmetic decoding of JBIG2: Jb2MQ, the MQ decoder of ITU-T T.88 Annex E.3, and Jb2IA,
// the contexts of one decoder: the integer and symbol-identifier procedures of Annex A and the
// generic and refinement bitmap contexts. A context is one byte: bit 7 the more probable
// symbol, bits 0 to 6 the state index into the probability table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/jbig2/jb2seg.h"

namespace pdfengine {

class Bio;

// The probability estimation table: Qe, the next state after a more and after a less probable
// symbol, and whether a less probable symbol exchanges the sense of the more probable one.
struct Jb2QeState {
  uint16_t qe;
  uint8_t nmps, nlps, exchange;
};
inline constexpr Jb2QeState kJb2Qe[47] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
    {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
    {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
    {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
    {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
    {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
    {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
    {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
};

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
  int Decode(uint32_t cx, uint8_t* contexts, size_t count) {
    rt_Check(fInited, "assert: self->inited");
    if (cx >= count) Jb2_RangeError();
    return DecodeBit(contexts[cx]);
  }
  // The integer procedure over a 512-byte set; *oob is set for the out-of-band value.
  int32_t DecodeInt(uint8_t* contexts, bool* oob);

  // One decision in a context the caller has checked is one of the decoder's, after InitDec:
  // the more probable symbol without renormalising, the most common case, is decided here; the
  // rest in DecodeSlow.
  int DecodeBit(uint8_t& context) {
    Registers r = TakeRegisters();
    const int d = DecodeBit(context, r);
    GiveRegisters(r);
    return d;
  }
  // The A and C registers, for loops that decide many times in a row: taken into a local, so
  // that the stores of the loop (bytes, which may alias anything) do not make every decision
  // reload them, and given back before the decoder is used otherwise.
  struct Registers {
    uint32_t a, c;
  };
  Registers TakeRegisters() const { return {fA, fC}; }
  void GiveRegisters(const Registers& r) {
    fA = r.a;
    fC = r.c;
  }
  int DecodeBit(uint8_t& context, Registers& r) {
    const Jb2QeState& state = kJb2Qe[context & 0x7F];
    r.a -= state.qe;
    if ((r.c >> 16) < r.a && (r.a & 0x8000)) return context >> 7;
    GiveRegisters(r);
    const int d = DecodeSlow(context, state);
    r = TakeRegisters();
    return d;
  }
  bool Inited() const { return fInited; }

 private:
  // The decision after A has been reduced by the state's Qe, with the renormalisation.
  int DecodeSlow(uint8_t& context, const Jb2QeState& state);
  void Renormalise();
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
  // The generic contexts, for loops that decide in them by DecodeBit.
  std::vector<uint8_t>& GenericContextBytes() { return fGeneric->bytes; }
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
  // Charges a width by height area; sides whose product passes the bound are refused before
  // they are multiplied.
  void ChargeArea(int64_t width, int64_t height);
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
