/*
 * Decodes arithmetic-coded decisions and builds integers and symbol identifiers from them. InitDec
 * loads the registers from the reader and must run, after SetReader, before the first decision.
 * Decisions that DecodeBit cannot settle go to DecodeSlow, which adapts the context and
 * renormalises, fetching bytes through ByteIn. Jb2IA adds the context sets and a running count of
 * work that ends in a range error when it passes its allowance.
 */
#include "pdfengine/jbig2/jb2mq.h"

#include <algorithm>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/jbig2/bstream.h"
#include "pdfengine/jbig2/jb2seg.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Jb2Contexts, Generic);
GCO_DEFINE_CLASS(Jb2MQ, Generic);
GCO_DEFINE_CLASS(Jb2IA, Jb2MQ);

Jb2Contexts* Jb2Contexts::New(size_t size) {
  auto* c = gco_New<Jb2Contexts>();
  c->bytes.assign(size, 0);
  return c;
}

Jb2MQ* Jb2MQ::New() { return gco_New<Jb2MQ>(); }

// The register holds the complement of the coded bits. Past the end of the data the decoder
// reads 0xFF bytes, which it takes for a marker: it then stays put and adds nothing, as the
// coding's termination expects. A coder's last bytes take the decoder there a byte or two
// before its last decision; data that keeps it there for more describes nothing and ends.
void Jb2MQ::ByteIn() {
  if (fB == 0xFF) {
    const int next = fReader->PeekByte();
    // The marker is only peeked at, so it stays in the reader and later calls meet it again.
    if (next < 0 || next > 0x8F) {
      if (++fBytesPastEnd > kMaxBytesPastEnd) fReader->RaiseEnd();
      fCT = 8;
    } else {
      fB = fReader->ReadByteOrEnd();
      // After 0xFF a byte brings 7 new bits, its top bit overlapping the bits before as a carry.
      // For 0x80 to 0x8F the difference is negative and wraps, which takes the carry out of the
      // complemented register.
      fC += 0xFE00 - (static_cast<uint32_t>(fB) << 9);
      fCT = 7;
    }
  } else {
    const int next = fReader->ReadByteOrEnd();
    fB = next < 0 ? 0xFF : next;
    // 0xFF adds 0 here, so running out of data looks like a run of 1 bits.
    fC += 0xFF00 - (static_cast<uint32_t>(fB) << 8);
    fCT = 8;
  }
}

void Jb2MQ::InitDec() {
  fBytesPastEnd = 0;
  // Coded data starts on a byte boundary; bits left over from header fields are dropped.
  fReader->Align();
  const int first = fReader->ReadByteOrEnd();
  fB = first < 0 ? 0xFF : first;
  fC = static_cast<uint32_t>(fB ^ 0xFF) << 16;
  ByteIn();
  fC <<= 7;
  fCT -= 7;
  fA = 0x8000;
  fInited = true;
}

void Jb2MQ::Renormalise() {
  // One shift is always due, since A is below 0x8000 here. It is also above 0, so the loop ends:
  // 0x5601 needs one shift, 0x0001 fifteen.
  do {
    if (fCT == 0) ByteIn();
    fA <<= 1;
    fC <<= 1;
    --fCT;
  } while (!(fA & 0x8000));
}

// Expects fA already reduced by Qe, as DecodeBit leaves it. When the rest of A is smaller than Qe
// the two symbols trade intervals: in state 0, A = 0x8000 leaves 0x29FF, less than 0x5601, so a C
// below A means the less probable symbol.
int Jb2MQ::DecodeSlow(uint8_t& context, const Jb2QeState& state) {
  const uint32_t qe = state.qe;
  int mps = context >> 7;
  int d;
  if ((fC >> 16) < fA) {
    if (fA < qe) {
      d = 1 - mps;
      if (state.exchange) mps = 1 - mps;
      context = static_cast<uint8_t>(mps << 7 | state.nlps);
    } else {
      d = mps;
      context = static_cast<uint8_t>(mps << 7 | state.nmps);
    }
  } else {
    fC -= fA << 16;
    if (fA < qe) {
      d = mps;
      context = static_cast<uint8_t>(mps << 7 | state.nmps);
    } else {
      d = 1 - mps;
      if (state.exchange) mps = 1 - mps;
      context = static_cast<uint8_t>(mps << 7 | state.nlps);
    }
    fA = qe;
  }
  Renormalise();
  return d;
}

int32_t Jb2MQ::DecodeInt(uint8_t* contexts, bool* oob) {
  rt_Check(fInited, "assert: self->inited");
  // The context index is a leading 1 followed by the bits so far. From the ninth bit on it keeps
  // the last eight with bit 8 set, so it stays within the 512 contexts.
  uint32_t prev = 1;
  auto bit = [&]() {
    const int d = DecodeBit(contexts[prev]);
    prev = prev < 256 ? (prev << 1 | d) : (((prev << 1 | d) & 511) | 256);
    return d;
  };
  const int sign = bit();
  int bits;
  uint32_t offset;
  // Each further 1 selects a wider range that starts where the last one ended: 4, 4 + 16 = 20, 20
  // + 64 = 84 and so on. Sign 0, prefix 10 and bits 0101 give 5 + 4 = 9.
  if (!bit()) {
    bits = 2, offset = 0;
  } else if (!bit()) {
    bits = 4, offset = 4;
  } else if (!bit()) {
    bits = 6, offset = 20;
  } else if (!bit()) {
    bits = 8, offset = 84;
  } else if (!bit()) {
    bits = 12, offset = 340;
  } else {
    bits = 32, offset = 4436;
  }
  uint32_t value = 0;
  for (int i = 0; i < bits; ++i) value = value << 1 | static_cast<uint32_t>(bit());
  value += offset;
  *oob = sign && value == 0;
  // Values beyond the 32-bit range wrap, as the coder's arithmetic does.
  return sign ? static_cast<int32_t>(0u - value) : static_cast<int32_t>(value);
}

Jb2IA* Jb2IA::New() {
  auto* ia = gco_New<Jb2IA>();
  ia->fGeneric = Jb2Contexts::New(1 << 16);
  ia->fRefinement = Jb2Contexts::New(1 << 13);
  ia->fId.assign(512, 0);
  return ia;
}

Jb2IA::~Jb2IA() {
  gco_Release(fGeneric);
  gco_Release(fRefinement);
}

int32_t Jb2IA::Value(Set set) {
  bool oob = false;
  const int32_t v = Integer(set, &oob);
  if (oob) Jb2_FormatError();
  return v;
}

uint32_t Jb2IA::IAID(int bits) {
  rt_Check(Inited(), "assert: self->inited");
  const size_t need = size_t{1} << bits;
  if (fId.size() < need) {
    // The contexts of a code as long as a stream may announce are work of the stream too.
    ChargeWork(static_cast<int64_t>(need - fId.size()));
    fId.resize(need, 0);
  }
  // The leading 1 gives each prefix its own context. For 3 bits, decisions 1, 0, 1 take prev
  // through 3, 6 and 13, and 13 - 8 = 5.
  uint32_t prev = 1;
  for (int i = 0; i < bits; ++i) prev = prev << 1 | static_cast<uint32_t>(DecodeBit(fId[prev]));
  return prev - (uint32_t{1} << bits);
}

void Jb2IA::ChargeWork(int64_t amount) {
  // Even an empty step costs 1, so endless steps of no size still reach the bound.
  fWork += std::max<int64_t>(amount, 1);
  if (fWork > fWorkAllowed) Jb2_RangeError();
}

void Jb2IA::ChargeArea(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return ChargeWork(0);
  if (width > kWorkLimit / height) Jb2_RangeError();
  ChargeWork(width * height);
}

// The work count is kept, so a new segment gets no fresh allowance from this.
void Jb2IA::Reset() {
  for (auto& set : fInt) std::fill(std::begin(set), std::end(set), 0);
  std::fill(fId.begin(), fId.end(), 0);
}

// The slot drops its block and takes over the retained one; a size mismatch clears it in place.
void Jb2IA::Size(Jb2Contexts*& slot, size_t size, Jb2Contexts* retained) {
  if (retained) {
    gco_Release(slot);
    slot = retained;
    if (slot->bytes.size() == size) return;
  }
  slot->bytes.assign(size, 0);
}

void Jb2IA::SetGenericTemplate(int templ, Jb2Contexts* retained) {
  static constexpr size_t kSizes[] = {1 << 16, 1 << 13, 1 << 10, 1 << 10};
  if (templ < 0 || templ > 3) {
    // The caller's reference has already passed to this method, so it is released before the error
    // is raised.
    gco_Release(retained);
    Jb2_RangeError();
  }
  Size(fGeneric, kSizes[templ], retained);
}

void Jb2IA::SetRefinementTemplate(int templ, Jb2Contexts* retained) {
  if (templ < 0 || templ > 1) {
    gco_Release(retained);
    Jb2_RangeError();
  }
  Size(fRefinement, templ == 0 ? 1 << 13 : 1 << 10, retained);
}

// Decoding changes the slot's bytes in place, so a dictionary gets a copy and not the live block.
Jb2Contexts* Jb2IA::GenericContexts() const { return static_cast<Jb2Contexts*>(fGeneric->Clone()); }
Jb2Contexts* Jb2IA::RefinementContexts() const { return static_cast<Jb2Contexts*>(fRefinement->Clone()); }

}  // namespace pdfengine
