// The reduction level that every drawing of an image reads, and the coverage boost that keeps
// thin one-bit lines visible when an image is drawn much smaller than its pixel size.
#include <algorithm>

#include "raster/RasterImage.h"

namespace OXU {

namespace {

// The boost of one dimension at a level of the given size: 10 when half the drawn size equals
// the level's size, falling toward 0 as the drawn size grows toward twice that.
float BoostScore(float half, int levelSize) {
  const float quotient = (half - static_cast<float>(levelSize)) / static_cast<float>(levelSize);
  return static_cast<float>(10.0 - static_cast<double>(quotient) * 10.0);
}

}  // namespace

void CRasterImage::PrepareLevelsForDrawing() {
  if (!HasPixels()) return;
  if (!m_levels[0].Exists()) {
    PrepareColumnTable();
    SetLevelZero(0);
  }
  if (!m_levelsBuilt) BuildReductionLevels();
}

int CRasterImage::ChooseDrawLevel(float drawnWidth, float drawnHeight, bool coarser) {
  const int w = m_width;
  const int h = m_height;
  const float hw = static_cast<float>(drawnWidth * 0.5);
  const float hh = static_cast<float>(drawnHeight * 0.5);
  const float imageRatio = static_cast<float>(w) / static_cast<float>(h);
  const float drawnRatio = drawnWidth / drawnHeight;
  const bool anisotropic = drawnRatio > 2 * imageRatio || imageRatio > 2 * drawnRatio;

  float sw = 0.0f, sh = 0.0f;
  auto score = [&](int level) {
    if ((w >> level) == 0 || (h >> level) == 0) return;
    sw = BoostScore(hw, w >> level);
    sh = BoostScore(hh, h >> level);
  };
  score(1);

  int code = 1;
  const bool fitsFullSize = anisotropic ? (w <= hw || h <= hh) : (w <= hw && h <= hh);
  if (!fitsFullSize) {
    code = coarser ? 2 : 1;
    for (int k = 1; k <= 9; ++k) {
      const bool wider = (w >> k) > hw;
      const bool taller = (h >> k) > hh;
      if (anisotropic ? !(wider && taller) : !(wider || taller)) break;
      ++code;
      if (k <= 8) score(k + 1);
    }
  }
  m_coverageBoost = sw > sh ? sw : sh;

  auto present = [this](int level) { return m_levels[level].Exists(); };
  if (m_bitsPerPixel != 1) {
    code = std::min(code, 8);
    while (code >= 2 && !present(code - 1)) --code;
  } else if (IsRunStorage()) {
    code = std::min(code, 8);
  } else if (coarser) {
    code = std::min(code, 11);
    if (code == 11) code = 10;
    while (code >= 3 && !present(code == 10 ? 7 : code - 2)) --code;
  } else {
    code = std::min(code, 11);
    while (code >= 4 && !present(code == 11 ? 7 : code - 3)) --code;
  }
  return code;
}

}  // namespace OXU
