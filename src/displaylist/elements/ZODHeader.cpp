/*
 * Takes a page's header values from a loader record or a stream, passes scale and extents to the
 * page context, and gives the values out again as a record, a dump or renderer settings.
 * Initialize and Read both end in Register, so the page learns them whichever way the header
 * arrived. AddToPage puts the header at the front of the display list and may replace a zero
 * scale. Read and Write share one field order and ComputeRecordSize counts the same fields, so a
 * change to one belongs in all three.
 */
#include "displaylist/elements/ZODHeader.h"

#include <algorithm>
#include <cmath>

#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/GeometryTolerance.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Dump pairs caption i with flags_[i], so the order must follow ZODHeader::Flag. A flag added
// there without a caption here would leave a null pointer at the end.
constexpr const char16_t* kFlagCaptions[ZODHeader::kFlagCount] = {
    u"Monochrome",
    u"Print with Line Weights",
    u"Open in Zoom Width Mode",
    u"Allow Progressive Text Selection",
    u"Draw Extents Border",
    u"Document Has No Text",
    u"Snap On By Default",
    u"Has Raster Worldspace",
};

// Before asking the host for its paper size; a host that does not answer leaves these.
constexpr float kUnansweredPageSize = 1.5f;

}  // namespace

ZODHeader::ZODHeader() : ZODElement(TypeCode::kHeader) {}

void ZODHeader::SetColors(bool loaderSpecified, const DLColor& background,
                          const DLColor& foreground) {
  loaderSpecifiedBackground_ = loaderSpecified;
  background_ = background;
  foreground_ = foreground;
}

void ZODHeader::Initialize(const void* record, const DLMatrix&, ZODPageContext* page) {
  // The loader may give any two opposite corners: (8, 10) and (0, 0) become the bounds 0, 0, 8,
  // 10.
  const auto& insert = *static_cast<const DLInsertHeader*>(record);
  // The extents are page units already: the loader's matrix does not apply to them.
  extents_ = DLRect::FromBounds(std::min(insert.corners[0], insert.corners[2]),
                                std::min(insert.corners[1], insert.corners[3]),
                                std::max(insert.corners[0], insert.corners[2]),
                                std::max(insert.corners[1], insert.corners[3]));
  scale_ = insert.scale;
  units_ = DLString(insert.units);
  SetColors(insert.loaderSpecifiedBackground != 0,
            DLColor(insert.background[0], insert.background[1], insert.background[2]),
            DLColor(insert.foreground[0], insert.foreground[1], insert.foreground[2]));
  // The loop runs to kFlagCount over the record's own array of eight, so the two lengths must
  // change together.
  for (int i = 0; i < kFlagCount; ++i) flags_[i] = insert.flags[i] != 0;
  Register(page);
}

void ZODHeader::Read(CDLIOIn& in, int32_t, ZODPageContext* page) {
  in.ReadRect(extents_);
  in.ReadValue(scale_);
  in.ReadString(units_);
  in.ReadBool(loaderSpecifiedBackground_);
  in.ReadColor(background_);
  in.ReadColor(foreground_);
  for (bool& flag : flags_) in.ReadBool(flag);
  Register(page);
}

void ZODHeader::Register(ZODPageContext* page) {
  if (!page) return;
  page->SetScale(scale_);
  page->SetExtents(extents_);
}

void ZODHeader::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteRect(extents_);
  out.WriteValue(scale_);
  out.WriteString(units_);
  out.WriteBool(loaderSpecifiedBackground_);
  out.WriteColor(background_);
  out.WriteColor(foreground_);
  for (bool flag : flags_) out.WriteBool(flag);
}

int ZODHeader::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfRect() + sizes.SizeOfValue(4) +
                         sizes.SizeOfString(units_) + sizes.SizeOfBool() +
                         2 * sizes.SizeOfColor() + kFlagCount * sizes.SizeOfBool());
}

void ZODHeader::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Header");
  dump.AddField(u"DL Extents", extents_);
  dump.AddField(u"DL to Inches scale", scale_);
  dump.AddField(u"Type of units", units_);
  dump.AddField(u"Loader Specifed Background Color", loaderSpecifiedBackground_);
  dump.AddField(u"Background Color", background_);
  dump.AddField(u"Foreground Color", foreground_);
  for (int i = 0; i < kFlagCount; ++i) dump.AddField(kFlagCaptions[i], flags_[i]);
}

int ZODHeader::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 2 * units_.GetLength();
}

// The base comparison runs first because the cast below relies on it. Scales must match exactly,
// while units that differ in case alone count as equal.
bool ZODHeader::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& h = *static_cast<const ZODHeader*>(other);
  if (!extents_.IsEqual(h.extents_) || scale_ != h.scale_ || !SameTextNoCase(units_, h.units_) ||
      loaderSpecifiedBackground_ != h.loaderSpecifiedBackground_ ||
      !(background_ == h.background_) || !(foreground_ == h.foreground_))
    return false;
  return std::equal(std::begin(flags_), std::end(flags_), std::begin(h.flags_));
}

bool ZODHeader::AddToPage(ZODPageContext* page) {
  if (!page) return false;
  page->GetDisplayList().Prepend(this);
  CDLUICallback* host = page->GetUICallback();
  // A scale that is already set, or a page without a host, is left alone; the header is in the
  // list by then either way.
  if (!NearlyZero(scale_) || !host) return false;
  // No scale given: fit the extents on the host's paper with half an inch of margin.
  scale_ = 1.0f;
  float width = kUnansweredPageSize;
  float height = kUnansweredPageSize;
  host->GetDefaultSizes(width, height);
  if (width > 1.0f && height > 1.0f) {
    // Short side is matched with short side, so orientation does not matter. Extents of 20 by 10
    // on paper of 8.5 by 11 give min(7.5 / 10, 10 / 20) = 0.5.
    const float shortSide = std::min(width, height) - 1.0f;
    const float longSide = std::max(width, height) - 1.0f;
    const float extentsShort = std::min(extents_.GetWidth(), extents_.GetHeight());
    const float extentsLong = std::max(extents_.GetWidth(), extents_.GetHeight());
    // A positive short side implies a positive long one, so this test guards both divisions. Flat
    // extents keep the scale of 1.
    if (extentsShort > 0.0f) scale_ = std::min(shortSide / extentsShort, longSide / extentsLong);
  }
  return false;
}

void ZODHeader::Render(ZODRenderer& renderer, const ZODElement*) {
  if (loaderSpecifiedBackground_) {
    renderer.SetCollisionColor(&foreground_);
    renderer.SetBackgroundColor(&background_);
  } else {
    const DLColor black(0, 0, 0);
    const DLColor white(255, 255, 255);
    renderer.SetCollisionColor(&black);
    renderer.SetBackgroundColor(&white);
  }
  // The colours are set before this call so that the erase runs with this page's background.
  renderer.EraseBackground(flags_[kDrawExtentsBorder], &extents_);
  renderer.EnableLineWeight(flags_[kPrintWithLineWeights]);
}

bool ZODHeader::WriteFitted(CDLIOOut& out, float width, float height) {
  const double w = extents_.GetWidth();
  const double h = extents_.GetHeight();
  const double s = scale_;
  if (w * s <= 0.0 || h * s <= 0.0) return false;  // nothing to fit a size to
  const double sx = width / (w * s);
  const double sy = height / (h * s);
  if (std::fabs(sx - 1.0) < kGeometryTolerance && std::fabs(sy - 1.0) < kGeometryTolerance)
    return false;
  const DLRect savedExtents = extents_;
  const float savedScale = scale_;
  // The tighter axis decides the scale; the other then falls short of the target and is widened
  // below, half on each side.
  const double fitted = std::min(sx, sy) * s;
  if (width > w * fitted) {
    const float grow = static_cast<float>((w * width / (w * fitted) - w) / 2.0);
    extents_.minX -= grow;
    extents_.maxX += grow;
  }
  // With extents of 10 by 5, scale 1 and a target of 20 by 20, fitted is 2 and the height reaches
  // 10. It grows by 2.5 at top and bottom, and 10 units times 2 give the 20.
  if (height > h * fitted) {
    const float grow = static_cast<float>((h * height / (h * fitted) - h) / 2.0);
    extents_.minY -= grow;
    extents_.maxY += grow;
  }
  scale_ = static_cast<float>(fitted);
  // The size is recomputed after the fields change and before the record is written, then again
  // once the saved values are back, so it follows the values held at each moment.
  RecomputeRecordSize(out);
  Write(out);
  extents_ = savedExtents;
  scale_ = savedScale;
  RecomputeRecordSize(out);
  return true;
}

}  // namespace OXU
