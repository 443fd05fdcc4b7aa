/*
 * Loads one face with HarfBuzz and keeps its scale at font units, leaving the conversion to device
 * pixels to a separate step.
 */
#include "platform/uniscribe/ShapingCache.h"

#include <cmath>

namespace oxu::uniscribe {

ShapingCache::ShapingCache(const std::string& path, int index, int emPixels)
    : path_(path), index_(index), em_(emPixels) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) return;
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  unitsPerEm_ = static_cast<int>(hb_face_get_upem(face));
  font_ = hb_font_create(face);
  hb_face_destroy(face);
  hb_font_set_scale(font_, unitsPerEm_, unitsPerEm_);
}

ShapingCache::~ShapingCache() {
  if (font_) hb_font_destroy(font_);
}

// With an em of 16 pixels and 2048 units, an advance of 1229 units is about 9.6 pixels and gives
// 10.
int ShapingCache::Pixels(hb_position_t units) const {
  return static_cast<int>(std::lround(static_cast<double>(units) * em_ / unitsPerEm_));
}

}  // namespace oxu::uniscribe
