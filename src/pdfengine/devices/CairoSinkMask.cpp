// Soft masks on the cairo sink: a mask group is drawn into a group of the context, then turned
// into one coverage byte a device pixel (the luminosity of the group over its backdrop, or its
// alpha, through the transfer table); paints under a mask are drawn into a group and put down
// through the coverage, with the blend mode.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "pdfengine/devices/CairoSink.h"

namespace pdfengine {

namespace {

// A soft mask as the sink keeps it: an A8 surface the size of the device.
class CairoSoftMask : public Generic {
  GCO_CLASS(CairoSoftMask)

 public:
  static CairoSoftMask* New(cairo_surface_t* coverage) {
    auto* mask = gco_New<CairoSoftMask>();
    mask->fCoverage = coverage;
    return mask;
  }
  cairo_surface_t* Coverage() const { return fCoverage; }

  CairoSoftMask() = default;

 protected:
  ~CairoSoftMask() override { cairo_surface_destroy(fCoverage); }

 private:
  cairo_surface_t* fCoverage = nullptr;
};

GCO_DEFINE_CLASS(CairoSoftMask, Generic);

}  // namespace

void CairoSink::Composite(const std::function<void()>& paint) {
  auto* mask = gco_Cast<CairoSoftMask>(fSoftMask);
  // In a knockout group each shape replaces what the group holds under it.
  const cairo_operator_t op =
      fOperator == CAIRO_OPERATOR_OVER && !fKnockout.empty() && fKnockout.back() ? CAIRO_OPERATOR_SOURCE : fOperator;
  if (!mask) {
    cairo_set_operator(fContext, op);
    paint();
    cairo_set_operator(fContext, CAIRO_OPERATOR_OVER);
    return;
  }
  cairo_push_group(fContext);
  paint();
  cairo_pop_group_to_source(fContext);
  cairo_save(fContext);
  cairo_identity_matrix(fContext);
  cairo_set_operator(fContext, op);
  cairo_mask_surface(fContext, mask->Coverage(), 0, 0);
  cairo_restore(fContext);
}

void CairoSink::SetSoftMask(Generic* mask) {
  gco_AddRef(mask);
  gco_Release(fSoftMask);
  fSoftMask = mask;
}

int CairoSink::BeginMaskGroup(const RectRecord*, int, int luminosity, int backdrop, int) {
  MaskGroup group{};
  group.luminosity = luminosity;
  group.backdrop = backdrop;
  group.mapped = fTransferPending;
  std::copy(fTransfer, fTransfer + 256, group.transfer);
  fTransferPending = false;
  // The mask's own content is drawn unmasked.
  group.outerMask = fSoftMask;
  fSoftMask = nullptr;
  fMaskGroups.push_back(group);
  cairo_push_group_with_content(fContext, CAIRO_CONTENT_COLOR_ALPHA);
  return 1;
}

Generic* CairoSink::EndMaskGroup(int) {
  if (fMaskGroups.empty()) return nullptr;
  const MaskGroup group = fMaskGroups.back();
  fMaskGroups.pop_back();
  cairo_pattern_t* content = cairo_pop_group(fContext);
  gco_Release(fSoftMask);
  fSoftMask = group.outerMask;
  const int width = static_cast<int>(std::ceil(fWidth)), height = static_cast<int>(std::ceil(fHeight));
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(picture);
  if (group.luminosity) {
    const double level = group.backdrop < 0 ? 0 : group.backdrop / 65535.0;
    cairo_set_source_rgb(cr, level, level, level);
    cairo_paint(cr);
  }
  cairo_set_source(cr, content);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_pattern_destroy(content);
  cairo_surface_flush(picture);
  cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  const unsigned char* in = cairo_image_surface_get_data(picture);
  unsigned char* out = cairo_image_surface_get_data(coverage);
  const int inStride = cairo_image_surface_get_stride(picture), outStride = cairo_image_surface_get_stride(coverage);
  for (int y = 0; in && out && y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(y) * inStride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const double value = group.luminosity
                               ? 0.3 * (p >> 16 & 0xFF) + 0.59 * (p >> 8 & 0xFF) + 0.11 * (p & 0xFF)
                               : static_cast<double>(p >> 24);
      const auto level = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      out[static_cast<size_t>(y) * outStride + x] = group.mapped ? group.transfer[level] : level;
    }
  }
  cairo_surface_mark_dirty(coverage);
  cairo_surface_destroy(picture);
  CairoSoftMask* mask = CairoSoftMask::New(coverage);
  SetSoftMask(mask);
  return mask;
}

}  // namespace pdfengine
