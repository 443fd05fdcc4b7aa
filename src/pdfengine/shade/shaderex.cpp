/*
 * Answers how finely a shading is stepped, from settings that Init loads from the options with the
 * defaults as fallback. StepsThrough turns a vector into inches, and GetSteps turns inches into a
 * step count by the type's setting.
 */
#include "pdfengine/shade/shaderex.h"

#include <cmath>
#include <cstdio>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_options.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ShaderEx, Generic);

namespace {

constexpr int kConvergenceTypes[5] = {2, 4, 5, 6, 7};

}  // namespace

void ShaderEx::Init() {
  char key[32];
  for (int type = 1; type <= 7; ++type) {
    std::snprintf(key, sizeof key, "ShaderPPI%d", type);
    fPixelsPerInch[type - 1] = rt_Options::GetInt(key, kShaderPpiDefaults[type - 1]);
  }
  for (int i = 0; i < 5; ++i) {
    std::snprintf(key, sizeof key, "ShaderConvergence%d", kConvergenceTypes[i]);
    fConvergence[i] = rt_Options::GetFloat(key, kShaderConvergenceDefaults[i]);
  }
}

double ShaderEx::GetConvergence(int type) const {
  for (int i = 0; i < 5; ++i) {
    if (kConvergenceTypes[i] == type) return fConvergence[i];
  }
  rt_Fatal("unexpected shade type");
}

int ShaderEx::GetSteps(int type, double inches) const {
  if (type < 1 || type > 7) rt_Fatal("unknown shade type");
  const double product = fPixelsPerInch[type - 1] * inches;
  if (product == 0) return 1;
  // The negated test also catches NaN, which yields 0, and keeps infinity and huge products away
  // from the int cast. At 48 steps per inch, 1.5 inches give 72.
  if (!(product < kMaxShadeSteps)) return product > 0 ? kMaxShadeSteps : 0;
  return product > 0 ? static_cast<int>(product) : 0;
}

int ShaderEx::StepsThrough(int type, const double ctm[6], const double base[6], double x0, double y0, double x1,
                           double y1) const {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx * ctm[0] + dy * ctm[2], dx * ctm[1] + dy * ctm[3]);
  const double unit = std::hypot(base[0], base[1]);
  // With ctm scaling by 2 and base by 1, a vector of length 36 gives 72 / 1 / 72 = 1 inch. A zero
  // unit gives 0 inches, hence one step.
  return GetSteps(type, unit > 0 ? length / unit / 72 : 0);
}

}  // namespace pdfengine
