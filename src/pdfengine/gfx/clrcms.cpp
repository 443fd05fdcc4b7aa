/*
 * Turns colour values and rows of samples into those of a plain device space by way of the colour
 * manager's transforms. Profile-defined spaces get a transform per mode on demand and keep it in a
 * root object that their clones share, while managed device spaces ask the manager again at each
 * conversion. A blocked mode sends values, queries and rows to a substitute device space instead
 * of the base. Setting a colour first stores the caller's numbers and then pushes the converted
 * ones into whichever space stands behind.
 */
#include "pdfengine/gfx/clrcms.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrmgr.h"

namespace pdfengine {

namespace {

constexpr ClrClassData kCmsData{kClrDeviceN, 3};
constexpr ClrClassData kLabData{kClrLab, 3};
constexpr ClrClassData kCmsDevData{kClrRgb, 1};

// Indexed by colour mode; the words form the second bracket of the PdfBlockICC keys.
const char* const kModeNames[4] = {"Fill", "Stroke", "Image", "Text"};

}  // namespace

GCO_DEFINE_CLASS(ClrCms, ClrIndirect, 0, 0, &kCmsData);
GCO_DEFINE_CLASS(ClrIcc, ClrCms);
GCO_DEFINE_CLASS(ClrIccGray, ClrCms);
GCO_DEFINE_CLASS(ClrIccRgb, ClrCms);
GCO_DEFINE_CLASS(ClrIccLab, ClrCms, 0, 0, &kLabData);
GCO_DEFINE_CLASS(ClrCmsDev, ClrIndirect, 0, 0, &kCmsDevData);
GCO_DEFINE_CLASS(ClrDevGray, ClrCmsDev);
GCO_DEFINE_CLASS(ClrDevRgb, ClrCmsDev);
GCO_DEFINE_CLASS(ClrDevCmyk, ClrCmsDev);

// ---- ClrCms

ClrCms* ClrCms::New(ClassRecord* c, ColorMgr* manager, Clr* base, ColorProfile* profile, int count, int family) {
  if (!profile) return nullptr;
  if (count < 1 || count > MAX_COLOR_COMPONENTS) {
    profile->Release();
    gco_Release(base);
    return nullptr;
  }
  if (!manager) manager = ColorMgr_Current();
  if (!base) base = manager->OutputDeviceSpaceFor(profile);
  // The new object keeps its own hold on the base, so the reference is given back here whether it
  // came from the caller or from the manager.
  auto* clr = static_cast<ClrCms*>(ClrIndirect::New(c, base));
  base->Release();
  clr->fFamily = family;
  clr->fNVals = count;
  clr->fManager = manager;
  clr->fProfile = profile;
  // The fill transform is built at once to prove the profile usable, and it needs the manager and
  // profile fields set above. On failure, releasing the object also releases the profile, because
  // an object without an origin owns it.
  if (!clr->Transform(kClrFill)) {
    clr->Release();
    return nullptr;
  }
  return clr;
}

ClrCms* ClrCms::FromName(ClassRecord* c, const char* name) {
  ColorMgr* manager = ColorMgr_Current();
  ColorProfile* profile = manager->LoadProfile(name);
  if (!profile) return nullptr;
  return New(c, manager, nullptr, profile, profile->GetNComponents(), profile->GetModel());
}

// A clone of a clone points at the first object, not at its direct source, so there is never more
// than one step to the root. The copied profile and transform pointers are borrowed and stay valid
// only through the reference taken on fOrigin. The substitute is cloned because it carries colour
// values of its own.
ClrCms::ClrCms(const ClrCms& source, int)
    : ClrIndirect(source, 0),
      fManager(source.fManager),
      fOrigin(source.fOrigin ? source.fOrigin : const_cast<ClrCms*>(&source)),
      fProfile(source.fProfile),
      fSubstitute(source.fSubstitute ? static_cast<Clr*>(source.fSubstitute->Clone()) : nullptr) {
  fOrigin->AddRef();
  std::copy(source.fTransforms, source.fTransforms + 4, fTransforms);
  std::copy(source.fBlocked, source.fBlocked + 4, fBlocked);
}

ClrCms::~ClrCms() {
  if (fOrigin) {
    fOrigin->Release();
  } else {
    gco_Release(fProfile);
    for (ColorXform* xform : fTransforms) gco_Release(xform);
  }
  gco_Release(fSubstitute);
}

// Looks in this object, then in the root, and only then asks the manager. The root's slot owns the
// reference; a clone's slot merely repeats the pointer, which is why the destructor of a clone
// releases no transforms.
ColorXform* ClrCms::Transform(int mode) {
  if (mode < kFirstColorMode || mode > kLastColorMode) mode = kClrFill;
  if (fTransforms[mode]) return fTransforms[mode];
  ClrCms* root = fOrigin ? fOrigin : this;
  ColorXform* xform = root->fTransforms[mode];
  if (!xform) {
    xform = fManager->CreateTransform(mode, fProfile);
    if (!xform && mode != kClrFill) {
      rt_Warn("failed to create color transform");
      xform = Transform(kClrFill);
      // The fill transform now fills a second root slot, and the destructor releases slot by slot,
      // so it needs one more reference.
      gco_AddRef(xform);
    }
    root->fTransforms[mode] = xform;
  }
  fTransforms[mode] = xform;
  return xform;
}

Clr* ClrCms::Substitute() const {
  int mode = fMode >= 0 && fMode < 4 ? fMode : 0;
  return fBlocked[mode] ? fSubstitute : nullptr;
}

int ClrCms::SetValues(int n, const double* values) {
  if (n != fNVals || n > MAX_COLOR_COMPONENTS) RaiseErrorMsg<Error>(Error::RangeCheck, "wrong number of colour components");
  StoreValues(n, values);
  if (Clr* substitute = Substitute()) return substitute->SetValues(n, values);
  if (ColorXform* xform = Transform(fMode)) {
    double result[MAX_COLOR_COMPONENTS] = {};
    xform->TransformDoubles(values, result, 1);
    fBase->SetValues(fBaseCount, result);
  }
  return n;
}

// While a mode is blocked, SetValues leaves fBase untouched, so the base may hold an older colour.
// This getter and the three below must therefore ask the substitute first.
int ClrCms::GetBaseValues(double* values) const {
  if (Clr* substitute = Substitute()) return substitute->GetBaseValues(values);
  return ClrIndirect::GetBaseValues(values);
}

void ClrCms::GetGray(double* gray) const {
  if (Clr* substitute = Substitute()) return substitute->GetGray(gray);
  ClrIndirect::GetGray(gray);
}

void ClrCms::GetRgb(double rgb[3]) const {
  if (Clr* substitute = Substitute()) return substitute->GetRgb(rgb);
  ClrIndirect::GetRgb(rgb);
}

void ClrCms::GetCmyk(double cmyk[4]) const {
  if (Clr* substitute = Substitute()) return substitute->GetCmyk(cmyk);
  ClrIndirect::GetCmyk(cmyk);
}

void ClrCms::SetMode(int mode) {
  int index = mode >= 0 && mode < 4 ? mode : 0;
  // The flag is tested for the mode being set, since Substitute() goes by fMode. The substitute
  // needs the same mode because it picks the manager's transform by it.
  if (fBlocked[index] && fSubstitute) fSubstitute->SetMode(mode);
  ApplyMode(mode, true);
}

void ClrCms::ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) {
  // The cast holds because SetBlocked makes only ClrCmsDev objects, which derive from ClrIndirect.
  if (auto* substitute = static_cast<ClrIndirect*>(Substitute())) return substitute->ConvertRow8(source, destination, count);
  if (ColorXform* xform = Transform(fMode)) xform->TransformBytes(source, destination, count);
}

void ClrCms::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (auto* substitute = static_cast<ClrIndirect*>(Substitute())) return substitute->ConvertRow16(source, destination, count);
  // The order 1 on both sides means big-endian samples, whatever the host's own order.
  if (ColorXform* xform = Transform(fMode)) xform->Transform16(source, 1, destination, 1, count);
}

void ClrCms::SetBlocked(int mode, bool on) {
  // Only one, three or four components have a device space to stand in, so other counts stay
  // unblocked. One substitute serves all modes and is kept when a mode is unblocked again.
  if (mode < 0 || mode > 3 || !(fNVals == 1 || fNVals == 3 || fNVals == 4)) return;
  fBlocked[mode] = on;
  if (on && !fSubstitute) {
    fSubstitute = fNVals == 1 ? ClrDevGray::New() : fNVals == 3 ? ClrDevRgb::New() : ClrDevCmyk::New();
  }
}

void ClrCms::ApplyBlockOptions(int model) {
  const char* modelName = ColorMgr_ModelName(model);
  if (!*modelName) return;
  char keys[4][64];
  for (int mode = 0; mode < 4; ++mode) {
    std::snprintf(keys[0], sizeof keys[0], "PdfBlockICC[%s][%s]", modelName, kModeNames[mode]);
    std::snprintf(keys[1], sizeof keys[1], "PdfBlockICC[All][%s]", kModeNames[mode]);
    std::snprintf(keys[2], sizeof keys[2], "PdfBlockICC[%s][All]", modelName);
    std::snprintf(keys[3], sizeof keys[3], "PdfBlockICC[All][All]");
    // One true key is enough, so a false specific key does not override a true general one. For
    // RGB images the keys tried are PdfBlockICC[RGB][Image], [All][Image], [RGB][All] and
    // [All][All].
    for (const char* key : keys) {
      if (rt_Options::GetBool(key, false)) {
        SetBlocked(mode, true);
        break;
      }
    }
  }
}

// ---- ClrIccLab

bool ClrIccLab::GetRanges(double* pairs) const {
  const double ranges[6] = {0, 100, -128, 127, -128, 127};
  std::copy(ranges, ranges + 6, pairs);
  return true;
}

int ClrIccLab::SetValues(int n, const double* values) {
  if (n != fNVals) RaiseErrorMsg<Error>(Error::RangeCheck, "wrong number of colour components");
  double encoded[3] = {values[0] * 652.8 / 65535, (values[1] + 128) / 255, (values[2] + 128) / 255};
  ClrCms::SetValues(3, encoded);
  // The base call has stored the encoded numbers, so the caller's L*a*b* values are put back for
  // later queries.
  StoreValues(3, values);
  return n;
}

// ---- managed device spaces

ClrCmsDev* ClrCmsDev::New(ClassRecord* c, int model, int count) {
  ColorMgr* manager = ColorMgr_Current();
  Clr* base = manager->OutputDeviceSpace(model);
  auto* clr = static_cast<ClrCmsDev*>(ClrIndirect::New(c, base));
  base->Release();
  clr->fFamily = count;
  clr->fNVals = count;
  clr->fManager = manager;
  clr->fModel = model;
  double zeros[MAX_COLOR_COMPONENTS] = {};
  // Setting zeros brings the base into step with the new colour from the start. It must come after
  // the manager, model and count are set, as SetValues uses all three.
  clr->SetValues(count, zeros);
  return clr;
}

ClrCmsDev* ClrDevCmyk::New() {
  ClrCmsDev* clr = ClrCmsDev::New(Class(), 4, 4);
  static_cast<ClrDevCmyk*>(clr)->fBaseSubtractive = 1;
  return clr;
}

int ClrCmsDev::SetValues(int n, const double* values) {
  if (n != fNVals || n > MAX_COLOR_COMPONENTS) RaiseErrorMsg<Error>(Error::RangeCheck, "wrong number of colour components");
  StoreValues(n, values);
  // The transform is fetched at each call and not kept, so a colour made earlier follows a new
  // configuration of the manager.
  if (ColorXform* xform = fManager->GetTransform(fModel, fMode)) {
    double result[MAX_COLOR_COMPONENTS] = {};
    xform->TransformDoubles(values, result, 1);
    fBase->SetValues(fBaseCount, result);
  } else {
    fBase->SetValues(std::min(n, fBaseCount), values);
  }
  return n;
}

void ClrCmsDev::ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (ColorXform* xform = fManager->GetTransform(fModel, fMode)) return xform->TransformBytes(source, destination, count);
  // Without a transform the samples pass as they are: ten RGB pixels are 30 bytes here and 60 in
  // the 16-bit form. The rows may overlap, and the test on count keeps a negative number from
  // becoming a huge size.
  if (count > 0) std::memmove(destination, source, static_cast<size_t>(count) * fNVals);
}

void ClrCmsDev::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (ColorXform* xform = fManager->GetTransform(fModel, fMode)) return xform->Transform16(source, 1, destination, 1, count);
  if (count > 0) std::memmove(destination, source, static_cast<size_t>(count) * fNVals * 2);
}

}  // namespace pdfengine
