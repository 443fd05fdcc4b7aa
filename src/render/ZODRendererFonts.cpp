#include "render/ZODRendererFonts.h"

#include <atomic>

namespace OXU {
namespace {

std::atomic<ZODSystemTextMeasurer> systemMeasurer{nullptr};

}  // namespace

bool IsEmbeddedFontName(const DLString& name) { return name.StartsWith(kEmbeddedFontPrefix) != nullptr; }

bool ZODFontDescription::Matches(const ZODFontDescription& other) const {
  return name.EqualsNoCase(other.name) && charsetIndex == other.charsetIndex &&
         pitchAndFamily == other.pitchAndFamily && weight == other.weight && italic == other.italic &&
         underline == other.underline && strikeOut == other.strikeOut && glyphIndexFont == other.glyphIndexFont;
}

void SetSystemTextMeasurer(ZODSystemTextMeasurer measurer) { systemMeasurer.store(measurer); }

void MeasureSystemText(const char16_t* text, float* advances, int count, const ZODTextMeasureRequest& request) {
  if (count <= 0) return;
  if (ZODSystemTextMeasurer measurer = systemMeasurer.load()) {
    measurer(text, advances, count, request);
    return;
  }
  for (int i = 0; i < count; ++i) advances[i] = 0.5f * request.height * request.widthFactor;
}

}  // namespace OXU
