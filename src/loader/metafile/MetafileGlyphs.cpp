/*
 * Decodes the metafile comment that carries glyph outlines for a following text record.
 * ReadGlyphComment reads the data front to back through a Fields cursor, tests each count against
 * the bytes left before it allocates, and has SoundFigures check the point types of each glyph. A
 * comment without the tag leaves the output untouched, but a damaged one can leave it partly
 * filled, so only kRead makes it usable.
 */
#include "loader/metafile/MetafileGlyphs.h"

#include <cmath>

#include "loader/metafile/MetafileRecords.h"
#include "pdfengine/devices/EmfGlyphComment.h"

namespace OXU::emf {

namespace {

using namespace pdfengine::glyphcomment;

// Reads fields in order, failing from the first that does not fit.
class Fields {
 public:
  Fields(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}
  bool Has(uint64_t bytes) const { return ok_ && at_ + bytes <= size_; }
  uint32_t U32() { return Take(4) ? U32At(data_ + at_ - 4) : 0; }
  uint16_t U16() { return Take(2) ? static_cast<uint16_t>(data_[at_ - 2] | (data_[at_ - 1] << 8)) : 0; }
  uint8_t U8() { return Take(1) ? data_[at_ - 1] : 0; }
  float F32() { return Take(4) ? F32At(data_ + at_ - 4) : 0.0f; }
  void Align() {
    while (ok_ && at_ % 4 != 0) Take(1);
  }
  bool Ok() const { return ok_; }

 private:
  // A failure sticks: later reads fail too, even smaller ones, and yield zero, so a caller may
  // read several fields and test Ok once.
  bool Take(uint64_t bytes) {
    ok_ = Has(bytes);
    if (ok_) at_ += bytes;
    return ok_;
  }
  const uint8_t* data_;
  uint64_t size_;
  uint64_t at_ = 0;
  bool ok_ = true;
};

// A curve takes three curve points in a row: move, curve, curve, curve passes, move, curve, curve
// does not. A glyph without points passes.
bool SoundFigures(const std::vector<uint8_t>& types) {
  for (size_t i = 0; i < types.size(); ++i) {
    const uint8_t kind = types[i] & ~kGlyphClose;
    if (i == 0 && kind != kGlyphMove) return false;
    if (kind == kGlyphCurve) {
      if (i + 2 >= types.size() || (types[i + 1] & ~kGlyphClose) != kGlyphCurve ||
          (types[i + 2] & ~kGlyphClose) != kGlyphCurve)
        return false;
      i += 2;
    } else if (kind != kGlyphMove && kind != kGlyphLine) {
      return false;
    }
  }
  return true;
}

}  // namespace

GlyphCommentRead ReadGlyphComment(const uint8_t* record, uint32_t size, GlyphComment& out) {
  // Type, size, the data's size, then the data.
  if (size < 16) return GlyphCommentRead::kOther;
  const uint32_t dataSize = U32At(record + 8);
  // The size is at least 16 here, so the subtraction cannot wrap.
  if (dataSize > size - 12) return GlyphCommentRead::kOther;
  Fields in(record + 12, dataSize);
  if (in.U32() != kGlyphCommentTag) return GlyphCommentRead::kOther;
  out = GlyphComment{};
  out.em = in.F32();
  const uint16_t nameUnits = in.U16();
  if (nameUnits == 0 || nameUnits > kMaxNameUnits || !in.Has(2ull * nameUnits)) return GlyphCommentRead::kDamaged;
  for (uint16_t i = 0; i < nameUnits; ++i) out.font += static_cast<char16_t>(in.U16());
  in.Align();
  const uint32_t count = in.U32();
  // Each glyph takes at least twelve bytes.
  if (!in.Ok() || !std::isfinite(out.em) || out.em <= 0 || !in.Has(12ull * count)) return GlyphCommentRead::kDamaged;
  out.glyphs.reserve(count);
  for (uint32_t g = 0; g < count; ++g) {
    CommentGlyph glyph;
    glyph.character = static_cast<char16_t>(in.U16());
    in.U16();
    glyph.advance = in.F32();
    const uint32_t points = in.U32();
    // Nine bytes a point: two floats and one type byte.
    if (points > kMaxGlyphPoints || !in.Has(9ull * points)) return GlyphCommentRead::kDamaged;
    glyph.points.resize(2 * static_cast<size_t>(points));
    for (float& value : glyph.points) {
      value = in.F32();
      // Negated so that NaN, which fails every ordered comparison, is refused along with values
      // out of range.
      if (!(std::fabs(value) <= kMaxGlyphReach)) return GlyphCommentRead::kDamaged;
    }
    glyph.types.resize(points);
    for (uint8_t& type : glyph.types) type = in.U8();
    in.Align();
    if (!in.Ok() || !(std::fabs(glyph.advance) <= kMaxGlyphReach) || !SoundFigures(glyph.types)) return GlyphCommentRead::kDamaged;
    out.glyphs.push_back(std::move(glyph));
  }
  return GlyphCommentRead::kRead;
}

}  // namespace OXU::emf
