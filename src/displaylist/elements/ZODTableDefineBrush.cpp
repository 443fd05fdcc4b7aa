/*
 * Holds one brush definition, filled from a caller's record or from a stream, whose type decides
 * which of the fields count. The same switch on the type runs through reading, writing, sizing,
 * dumping, comparing and rendering, so a change to one type's fields has to be carried through all
 * of them. A pattern is kept as a 24-bit image but travels as width, height and packed rows, so
 * the image's stride never reaches the stream.
 */
#include "displaylist/elements/ZODTableDefineBrush.h"

#include <cstring>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kPatternBytesPerPixel = 3;

const char16_t* BrushTypeName(int32_t type) {
  static const char16_t* const kNames[] = {u"SOLID", u"PATTERN", u"HATCH", u"NULL", u"HIDE"};
  // Types come from a stream byte or a caller's record, so the range is tested before indexing; 5
  // is the first number to be named UNKNOWN.
  return type >= 0 && type < 5 ? kNames[type] : u"UNKNOWN";
}

const char16_t* HatchTypeName(int32_t type) {
  static const char16_t* const kNames[] = {u"BDIAGONAL",  u"CROSS",    u"DIAGCROSS",
                                           u"FDIAGONAL",  u"HORIZONTAL", u"VERTICAL"};
  return type >= 0 && type < 6 ? kNames[type] : u"UNKNOWN";
}

// The bytes of one pattern row that carry pixels (rows may be padded beyond them).
int PackedRow(const CColorRasterImage& image) { return image.GetWidth() * kPatternBytesPerPixel; }

}  // namespace

ZODTableDefineBrush::ZODTableDefineBrush() : ZODElementTableEntry(TypeCode::kDefineBrush) {}
ZODTableDefineBrush::~ZODTableDefineBrush() = default;

// Gives null when a side is below 1 or Create fails, so callers have to test the result.
std::unique_ptr<CColorRasterImage> ZODTableDefineBrush::MakePattern(int32_t width, int32_t height) {
  auto image = std::make_unique<CColorRasterImage>();
  image->SetColorDepth(24);
  if (width < 1 || height < 1 || !image->Create(width, height)) return nullptr;
  return image;
}

void ZODTableDefineBrush::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertBrush*>(record);
  brushType_ = insert.brushType;
  color_ = DLColor(insert.color[0], insert.color[1], insert.color[2]);
  hatchType_ = insert.hatchType;
  opaque_ = insert.opaque != 0;
  opaqueColor_ = DLColor(insert.opaqueColor[0], insert.opaqueColor[1], insert.opaqueColor[2]);
  handle_ = insert.handle;
  // The old image goes first, so that a brush initialised again as another type, or without usable
  // pixels, keeps no stale pattern.
  pattern_.reset();
  if (brushType_ != kPattern || !insert.patternPixels) return;
  // A row must hold at least its pixels: a width of 10 needs 30 bytes, so a row length of 28
  // leaves a pattern brush without an image.
  if (insert.patternRowLength < insert.patternWidth * kPatternBytesPerPixel) return;
  pattern_ = MakePattern(insert.patternWidth, insert.patternHeight);
  if (pattern_) pattern_->SetBits(insert.patternPixels, insert.patternRowLength, kPatternBytesPerPixel);
}

void ZODTableDefineBrush::ReadPattern(CDLIOIn& in) {
  int32_t width = 0;
  int32_t height = 0;
  in.ReadValue(width);
  in.ReadValue(height);
  // WritePattern stores a missing image as 0 by 0 with no rows, so there is nothing more to read
  // in that case.
  if (width < 1 || height < 1) return;
  const int64_t pixels = int64_t{width} * height;
  // The product is formed in 64 bits and limited to 715827882 pixels, so that the cast and the
  // byte count both fit in 32 bits. A pattern of 30000 by 30000 has 900000000 pixels and is
  // refused here, before any buffer is allocated.
  if (pixels > INT32_MAX / kPatternBytesPerPixel ||
      !in.CheckCount(static_cast<int32_t>(pixels), kPatternBytesPerPixel) || !in.ChargePixels(width, height))
    return;
  // An image that cannot be made still has its pixels read, and dropped.
  pattern_ = MakePattern(width, height);
  const int packed = width * kPatternBytesPerPixel;
  // Stream rows are packed while image rows start a stride apart. At a width of 5 a row has 15
  // bytes; if the stride is 16, row 2 is copied to offset 32. The buffer also lets the rows be
  // consumed when there is no image.
  std::vector<uint8_t> row(static_cast<size_t>(packed));
  for (int32_t y = 0; y < height && !in.IsBad(); ++y) {
    in.ReadBytes(row.data(), packed);
    if (pattern_) std::memcpy(pattern_->GetBits() + static_cast<size_t>(y) * pattern_->GetStride(), row.data(), row.size());
  }
}

void ZODTableDefineBrush::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadValue(handle_);
  uint8_t type = 0;
  in.ReadValue(type);
  brushType_ = type;
  switch (brushType_) {
    case kSolid: in.ReadColor(color_); break;
    case kPattern: ReadPattern(in); break;
    case kHatch: {
      in.ReadColor(color_);
      uint8_t hatch = 0;
      in.ReadValue(hatch);
      hatchType_ = hatch;
      in.ReadBool(opaque_);
      in.ReadColor(opaqueColor_);
      break;
    }
    // Null, hidden and unknown types have no data after the type byte.
    default: break;
  }
}

void ZODTableDefineBrush::WritePattern(CDLIOOut& out) const {
  const int32_t width = pattern_ ? pattern_->GetWidth() : 0;
  const int32_t height = pattern_ ? pattern_->GetHeight() : 0;
  out.WriteValue(width);
  out.WriteValue(height);
  // Padding between the packed row and the stride is left out, which is what ComputeRecordSize
  // counts on.
  for (int32_t y = 0; y < height; ++y)
    out.WriteBytes(pattern_->GetBits() + static_cast<size_t>(y) * pattern_->GetStride(), PackedRow(*pattern_));
}

// The fields must keep the order in which Read takes them and add up to the size from
// ComputeRecordSize.
void ZODTableDefineBrush::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(handle_);
  out.WriteValue(static_cast<uint8_t>(brushType_));
  switch (brushType_) {
    case kSolid: out.WriteColor(color_); break;
    case kPattern: WritePattern(out); break;
    case kHatch:
      out.WriteColor(color_);
      out.WriteValue(static_cast<uint8_t>(hatchType_));
      out.WriteBool(opaque_);
      out.WriteColor(opaqueColor_);
      break;
    default: break;
  }
}

void ZODTableDefineBrush::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Define Brush");
  dump.AddField(u"Table Handle", static_cast<int>(handle_));
  dump.AddField(u"Brush Type", DLString(BrushTypeName(brushType_)));
  switch (brushType_) {
    case kSolid: dump.AddField(u"Color", color_); break;
    case kPattern:
      dump.AddField(u"Width", pattern_ ? pattern_->GetWidth() : 0);
      dump.AddField(u"Height", pattern_ ? pattern_->GetHeight() : 0);
      break;
    case kHatch:
      dump.AddField(u"Color", color_);
      dump.AddField(u"Hatch Type", DLString(HatchTypeName(hatchType_)));
      dump.AddField(u"Opaque", opaque_);
      dump.AddField(u"Opaque Color", opaqueColor_);
      break;
    default: break;
  }
}

int ZODTableDefineBrush::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + (pattern_ ? pattern_->GetImageSize() : 0);
}

void ZODTableDefineBrush::ReportTableHandle(void* record, int32_t handle) const {
  static_cast<DLInsertBrush*>(record)->handle = handle;
}

// Both images must exist. Height, width and stride are settled first, so memcmp runs over two
// blocks of the same size; it covers whole strides, so padding bytes take part in the result.
int ZODTableDefineBrush::ComparePatterns(const ZODTableDefineBrush& other) const {
  const CColorRasterImage& a = *pattern_;
  const CColorRasterImage& b = *other.pattern_;
  if (a.GetHeight() != b.GetHeight()) return a.GetHeight() < b.GetHeight() ? -1 : 1;
  if (a.GetWidth() != b.GetWidth()) return a.GetWidth() < b.GetWidth() ? -1 : 1;
  if (a.GetStride() != b.GetStride()) return a.GetStride() < b.GetStride() ? -1 : 1;
  return std::memcmp(a.GetBits(), b.GetBits(), static_cast<size_t>(a.GetStride()) * a.GetHeight());
}

bool ZODTableDefineBrush::IsEqual(const ZODElement* other) const {
  // The cast below relies on this comparison to turn away null and elements of another type.
  if (!ZODElement::IsEqual(other)) return false;
  const auto& brush = *static_cast<const ZODTableDefineBrush*>(other);
  if (brush.brushType_ != brushType_) return false;
  switch (brushType_) {
    case kSolid: return brush.color_ == color_;
    // Both images are required before ComparePatterns may dereference them.
    case kPattern: return pattern_ && brush.pattern_ && ComparePatterns(brush) == 0;
    case kHatch:
      return brush.color_ == color_ && brush.hatchType_ == hatchType_ && brush.opaque_ == opaque_ &&
             brush.opaqueColor_ == opaqueColor_;
    default: return true;
  }
}

bool ZODTableDefineBrush::IsLessThan(const ZODElement* other) const {
  if (!other || other == this) return false;
  // Elements of different types are ordered by type code alone, since the cast below holds only
  // for another brush.
  if (GetTypeCode() != other->GetTypeCode()) return GetTypeCode() < other->GetTypeCode();
  const auto& brush = *static_cast<const ZODTableDefineBrush*>(other);
  if (brushType_ != brush.brushType_) return brushType_ < brush.brushType_;
  switch (brushType_) {
    case kSolid: return color_.Compare(brush.color_) < 0;
    case kPattern:
      // A missing image sorts before an existing one. If the other brush has none, this one cannot
      // be less; if only this one has none, it is less. ComparePatterns is reached only with both
      // present.
      if (!brush.pattern_) return false;
      return !pattern_ || ComparePatterns(brush) < 0;
    case kHatch: {
      // Each field decides only when those before it are equal, and a transparent hatch sorts
      // before an opaque one.
      if (const int c = color_.Compare(brush.color_)) return c < 0;
      if (hatchType_ != brush.hatchType_) return hatchType_ < brush.hatchType_;
      if (opaque_ != brush.opaque_) return opaque_ < brush.opaque_;
      return opaqueColor_.Compare(brush.opaqueColor_) < 0;
    }
    default: return false;
  }
}

bool ZODTableDefineBrush::IsGreaterThan(const ZODElement* other) const {
  // Swapping the operands keeps both orders in step: this is greater exactly when the other is
  // less.
  return other && other != this && other->IsLessThan(this);
}

bool ZODTableDefineBrush::AddToPage(ZODPageContext* page) {
  if (page) page->GetPropTable().AddEntry(this);
  return false;
}

// The cases mirror Write. A pattern of 10 by 4 adds two four-byte values and 3 * 10 * 4 = 120
// bytes of pixels, one without an image just the two values.
int ZODTableDefineBrush::ComputeRecordSize(const CDLIOSizes& sizes) {
  int payload = 0;
  switch (brushType_) {
    case kSolid: payload = sizes.SizeOfColor(); break;
    case kPattern:
      payload = 2 * sizes.SizeOfValue(4) +
                (pattern_ ? kPatternBytesPerPixel * pattern_->GetWidth() * pattern_->GetHeight() : 0);
      break;
    case kHatch: payload = 2 * sizes.SizeOfColor() + sizes.SizeOfValue(1) + sizes.SizeOfBool(); break;
    default: break;
  }
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(4) + sizes.SizeOfValue(1) + payload);
}

void ZODTableDefineBrush::Render(ZODRenderer& renderer, const ZODElement*) {
  switch (brushType_) {
    case kSolid: renderer.SetBrushColor(&color_); break;
    // The renderer is handed null when the brush has no image.
    case kPattern: renderer.SetBrushPattern(pattern_.get()); break;
    case kHatch: renderer.SetBrushHatch(&color_, hatchType_, opaque_, &opaqueColor_); break;
    case kNull: renderer.SetBrushNull(); break;
    case kHide: renderer.SetBrushHide(); break;
    default: break;
  }
}

// A hidden brush has no case here, so it leaves the renderer's pen as it was.
void ZODTableDefineBrush::ApplyAsPen(ZODRenderer& renderer) const {
  switch (brushType_) {
    case kSolid: renderer.SetPenColor(&color_); break;
    case kPattern: renderer.SetPenPattern(pattern_.get()); break;
    case kHatch: renderer.SetPenHatch(&color_, hatchType_, opaque_, &opaqueColor_); break;
    case kNull: renderer.SetLinestyleIndex(-6); break;
    default: break;
  }
}

bool ZODTableDefineBrush::CollectColors(ZODColorSet& colors) {
  switch (brushType_) {
    case kSolid: colors.insert(color_); return false;
    case kHatch:
      colors.insert(color_);
      // The second colour of a hatch is listed only when the hatch is opaque.
      if (opaque_) colors.insert(opaqueColor_);
      return false;
    case kPattern: {
      const int entries = pattern_ ? pattern_->GetPaletteSize() : 0;
      const uint8_t* palette = pattern_ ? pattern_->GetPalette() : nullptr;
      // A missing image has no palette and ends here too. Entries take 3 bytes each, so entry 2
      // lies at bytes 6 to 8.
      if (!palette || entries < 1 || entries > 256) return true;
      for (int i = 0; i < entries; ++i)
        colors.insert(DLColor(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]));
      return false;
    }
    default: return false;
  }
}

}  // namespace OXU
