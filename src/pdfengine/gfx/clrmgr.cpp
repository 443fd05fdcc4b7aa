/*
 * Keeps one colour manager per thread, which decides the profiles and transforms used for each
 * stage, colour model and mode. Setting a profile or changing the output model only marks the
 * setup dirty; the next query that depends on it runs Configure, which fills empty profile slots
 * and rebuilds the transform table. Profiles come by name from built-in recipes or from files and
 * are cached, and options supply the initial choices. Colour spaces draw on the result in two
 * ways: managed device spaces look up table entries, while profile-defined spaces have a transform
 * made for their own profile.
 */
#include "pdfengine/gfx/clrmgr.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/stringpool.h"
#include "pdfengine/gco/strmap.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrcms.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/gfx/clrxform.h"
#include "platform/kernel/user_folders.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ColorMgr, Generic);
GCO_DEFINE_CLASS(ColorSpaceFactory, Generic);
GCO_DEFINE_CLASS(ColorMgrI, ColorMgr);

namespace {

constexpr uint32_t kTraceColor = 0x40000000u;
// The inverse of ColorMgr_ModelIndex: gray, RGB and CMYK sit at 0, 1 and 2. Using both together
// reduces a model to one of the three, so Lab (12) gives index 1 and then RGB (3).
constexpr int kModelCodes[3] = {kModelGray, kModelRgb, kModelCmyk};
const char* const kModeNames[4] = {"Fill", "Stroke", "Image", "Text"};
const char* const kStageNames[3] = {"Input", "Output", "Proof"};

// The x and y chromaticities of red, green and blue, one gamma used for all three channels, and
// the white point as a temperature in kelvin.
struct RgbSpec {
  const char* name;
  const char* cmykName;
  double xr, yr, xg, yg, xb, yb, gamma, white;
};

const RgbSpec gRgbSpecs[] = {
    {"Adobe_RGB", "Adobe_CMYK", 0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 2.2, 6504},
    {"Apple_RGB", "Apple_CMYK", 0.625, 0.34, 0.28, 0.595, 0.155, 0.07, 1.8, 6504},
    {"CIE_RGB", "CIE_CMYK", 0.7355, 0.2645, 0.2658, 0.7243, 0.1669, 0.0085, 2.2, 6504},
    {"CMatch_RGB", "CMatch_CMYK", 0.63, 0.34, 0.295, 0.605, 0.155, 0.077, 1.8, 5003},
    {"EBU_RGB", "EBU_CMYK", 0.624, 0.339, 0.285, 0.604, 0.15, 0.065, 2.2, 5003},
    {"Ekta_RGB", "Ekta_CMYK", 0.696, 0.3, 0.215, 0.765, 0.13, 0.035, 2.2, 5003},
    {"Fuji_RGB", "Fuji_CMYK", 0.7347, 0.2653, 0.215, 0.775, 0.13, 0.035, 2.2, 5003},
    {"HDTV_RGB", "HDTV_CMYK", 0.67, 0.33, 0.21, 0.71, 0.15, 0.06, 2.2, 6504},
    {"IEC_RGB", "IEC_CMYK", 0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 2.2, 6504},
    {"NTSC_RGB", "NTSC_CMYK", 0.67, 0.33, 0.21, 0.71, 0.14, 0.08, 2.2, 6504},
    {"OPTI-50_RGB", "OPTI-50_CMYK", 0.734, 0.266, 0.10, 0.90, 0.12, 0.0001, 2.2, 5003},
    {"OPTI-65_RGB", "OPTI-65_CMYK", 0.64, 0.33, 0.28, 0.65, 0.15, 0.06, 2.2, 6504},
    {"ProPhoto_RGB", "ProPhoto_CMYK", 0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001, 1.8, 5003},
    {"ROMM_RGB", "ROMM_CMYK", 0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001, 2.2, 5003},
    {"SMPTE_RGB", "SMPTE_CMYK", 0.63, 0.34, 0.31, 0.595, 0.155, 0.07, 2.2, 6504},
    {"Wide_RGB", "Wide_CMYK", 0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177, 2.2, 5003},
};
constexpr int kRgbSpecCount = static_cast<int>(sizeof gRgbSpecs / sizeof gRgbSpecs[0]);

ThreadVar* gCurrentManager = nullptr;

void ReleaseManager(void* value) { gco_Release(static_cast<ColorMgr*>(value)); }

bool IsStd(ColorProfile* profile) { return gco_Cast<StdProfile>(profile) != nullptr; }

// Stricter than ColorMgr_ModelIndex, which finds a slot for every number: here CMY, Lab and
// unknown models are refused before anything is stored.
void CheckModelMode(int model, int mode) {
  rt_Check(mode >= kFirstColorMode && mode <= kLastColorMode,
           "assert: mode >= kFirstColorMode && mode <= kLastColorMode");
  rt_Check(model == kModelGray || model == kModelRgb || model == kModelCmyk, "assert: 0");
}

// Takes over the caller's reference to the new profile. Setting the profile a slot already holds
// is fine, because that handed-over reference keeps it alive through the release.
void Replace(ColorProfile*& slot, ColorProfile* profile) {
  gco_Release(slot);
  slot = profile;
}

bool FileExists(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Gives the row in the tables by model. CMY shares the CMYK row and everything else, Lab and
// unknown codes included, falls to RGB, so the result stays between 0 and 2.
int ColorMgr_ModelIndex(int model) {
  if (model == kModelGray) return 0;
  if (model == kModelCmyk || model == kModelCmy) return 2;
  return 1;
}

const char* ColorMgr_ModelName(int model) {
  switch (model) {
    case kModelGray:
      return "Gray";
    case kModelRgb:
      return "RGB";
    case kModelCmyk:
      return "CMYK";
    default:
      // Empty, not null, so callers can format it or test its first character;
      // ClrCms::ApplyBlockOptions stops on it.
      return "";
  }
}

bool ColorMgr_GetColorDirectory(char* buffer, int32_t size) {
  if (size <= 0) return false;
  buffer[0] = '\0';
  const std::string home = kernel::UserFolder(kernel::UserFolderKind::kData);
  // The user's own folder comes before the system's, and the first that exists is the answer. If
  // that one does not fit the buffer, the search ends with false and an empty string.
  for (std::string folder : {home.empty() ? std::string() : home + "/icc", std::string("/usr/share/color/icc")}) {
    if (folder.empty() || !FolderExists(folder)) continue;
    // ProfileFromFolders joins folder and file name without a separator, so the slash has to be
    // part of the folder.
    folder += '/';
    if (folder.size() >= static_cast<size_t>(size)) return false;
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return true;
  }
  return false;
}

// ---- creation

ColorMgrI* ColorMgrI::New(CMM* cmm) {
  auto* manager = static_cast<ColorMgrI*>(Generic::New(Class()));
  // CMMi_Shared already returns a new reference, so only a module given by the caller needs one
  // added; either way the manager owns one for its destructor to release.
  if (cmm) gco_AddRef(cmm);
  manager->fCmm = cmm ? cmm : CMMi_Shared();
  manager->fProfileCache = StrMap::NewOwning();
  char folder[256];
  if (ColorMgr_GetColorDirectory(folder, sizeof folder)) manager->AddProfileDir(folder);
  ColorMgr_ReadOptions(manager);
  for (int model : kModelCodes) {
    int m = ColorMgr_ModelIndex(model);
    for (int mode = 0; mode < kModes; ++mode) {
      // Input and output begin with standard profiles, which IsStd recognises as "nothing
      // configured", and proofing begins empty. Whatever profiles the slots held before this loop
      // are released.
      Replace(manager->fProfiles[kInputStage][m][mode], StdProfile::New(model));
      Replace(manager->fProfiles[kOutputStage][m][mode], StdProfile::New(model));
      Replace(manager->fProfiles[kProofStage][m][mode], nullptr);
    }
  }
  manager->fDirty = 1;
  return manager;
}

// The options are read after New because New ends by filling the input and output slots with
// standard profiles and emptying the proof slots; profiles named in options survive only if they
// are set afterwards.
ColorMgrI* ColorMgrI::Create(CMM* cmm) {
  ColorMgrI* manager = New(cmm);
  ColorMgr_ReadOptions(manager);
  return manager;
}

ColorMgrI::~ColorMgrI() {
  ReleaseTransforms();
  for (auto& stage : fProfiles) {
    for (auto& model : stage) {
      for (ColorProfile*& profile : model) Replace(profile, nullptr);
    }
  }
  for (auto& model : fDefaults) {
    for (ColorProfile*& profile : model) Replace(profile, nullptr);
  }
  gco_Release(fSpaceFactory);
  gco_Release(fProfileCache);
  gco_Release(fProfileDirs);
  gco_Release(fCmm);
}

// The result is borrowed: the thread variable holds the only reference made here, and
// ReleaseManager is handed over as its clean-up function.
ColorMgr* ColorMgr_Current() {
  auto* manager = static_cast<ColorMgr*>(ThreadVar_Access(&gCurrentManager, ReleaseManager));
  if (!manager) {
    manager = ColorMgrI::Create(nullptr);
    gCurrentManager->Set(manager);
  }
  return manager;
}

void ColorMgr_ReleaseCurrent() {
  // Read without creating: a thread that never had a manager has nothing to give back.
  auto* manager = gCurrentManager ? static_cast<ColorMgr*>(gCurrentManager->Get()) : nullptr;
  if (!manager) return;
  // The slot is cleared before the release, so the thread variable never points at a manager that
  // is being destroyed.
  gCurrentManager->Set(nullptr);
  manager->Release();
}

// ---- options

namespace {

// The option's boolean, or -1 when it is not set.
int OptionBool(const char* key) {
  // An unset option answers with the default it is asked with, so the two calls disagree exactly
  // when there is no setting.
  bool unsetFalse = rt_Options::GetBool(key, false);
  bool unsetTrue = rt_Options::GetBool(key, true);
  return unsetFalse == unsetTrue ? unsetFalse : -1;
}

int IntentFromOption(const char* text) {
  // The position is the intent's number as ICC profiles count it, so Relative gives 1. The match
  // is case-sensitive, and another word counts as unset.
  static const char* const kIntents[4] = {"Perceptual", "Relative", "Saturated", "Absolute"};
  if (!text) return -1;
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(text, kIntents[i]) == 0) return i;
  }
  return -1;
}

// The modes a mode part stands for: "All" the four, "Vector" fill, stroke and text.
template <class Apply>
void ForModePart(int part, Apply apply) {
  if (part == 0) {
    for (int mode = 0; mode < 4; ++mode) apply(mode);
  } else if (part == 1) {
    for (int mode : {kClrFill, kClrStroke, kClrText}) apply(mode);
  } else {
    // Parts 2 to 5 stand for the single modes 0 to 3.
    apply(part - 2);
  }
}

// Must number the parts as ForModePart does: part 4, for example, is named after mode 2, "Image".
const char* ModePartName(int part) { return part == 0 ? "All" : part == 1 ? "Vector" : kModeNames[part - 2]; }

}  // namespace

void ColorMgr_ReadOptions(ColorMgr* manager) {
  char key[128];
  for (int stage = 0; stage < 3; ++stage) {
    for (int model : kModelCodes) {
      // The parts run from broad to narrow, so a later one overrides an earlier one. With
      // ColorProfile[Input][RGB][All] and ColorProfile[Input][RGB][Image] both set, all modes get
      // the first profile and then images get the second.
      for (int part = 0; part < 6; ++part) {
        std::snprintf(key, sizeof key, "ColorProfile[%s][%s][%s]", kStageNames[stage], ColorMgr_ModelName(model),
                      ModePartName(part));
        const char* name = rt_Options::GetString(key, nullptr);
        if (!name) continue;
        ColorProfile* profile = manager->LoadProfile(name);
        // A name that cannot be loaded is passed over, leaving what a broader part has set.
        if (!profile) continue;
        ForModePart(part, [&](int mode) {
          // SetProfile takes over one reference per call, so each mode is given its own; the one
          // from LoadProfile is dropped after the loop.
          gco_AddRef(profile);
          manager->SetProfile(stage, model, mode, profile);
        });
        profile->Release();
      }
    }
  }
  for (int model : kModelCodes) {
    for (int part = 0; part < 6; ++part) {
      const char* modeName = ModePartName(part);
      std::snprintf(key, sizeof key, "Intent[%s][%s]", ColorMgr_ModelName(model), modeName);
      int intent = IntentFromOption(rt_Options::GetString(key, nullptr));
      std::snprintf(key, sizeof key, "ProofIntent[%s][%s]", ColorMgr_ModelName(model), modeName);
      int proofIntent = IntentFromOption(rt_Options::GetString(key, nullptr));
      std::snprintf(key, sizeof key, "BlackPointCompensation[%s][%s]", ColorMgr_ModelName(model), modeName);
      int compensation = OptionBool(key);
      std::snprintf(key, sizeof key, "SmarterTransform[%s][%s]", ColorMgr_ModelName(model), modeName);
      int smarter = OptionBool(key);
      // A value of -1 means the option is absent, and the setting from a broader part or the
      // initial value stays.
      ForModePart(part, [&](int mode) {
        if (intent >= 0) manager->SetIntent(model, mode, intent);
        if (proofIntent >= 0) manager->SetProofIntent(model, mode, proofIntent);
        if (compensation >= 0) manager->SetFlag(model, mode, kColorBlackPointCompensation, compensation);
        if (smarter >= 0) manager->SetFlag(model, mode, kColorSmarterTransform, smarter);
      });
    }
  }
}

// ---- profiles

void ColorMgrI::AddProfileDir(const char* dir) {
  // The folder must end in a slash, because file names are appended to it directly.
  if (!fProfileDirs) fProfileDirs = StringArray::New();
  fProfileDirs->Append(dir);
}

ColorProfile* ColorMgrI::ProfileFromFolders(const char* name) {
  char path[1024];
  // An absolute name is opened as it is; a relative one only inside the profile folders and on
  // the search path, never against the current folder.
  if (name[0] == '/') return FileExists(name) ? fCmm->ProfileFromFile(name) : nullptr;
  for (int32_t i = 0; fProfileDirs && i < fProfileDirs->Count(); ++i) {
    int written = std::snprintf(path, sizeof path, "%s%s", fProfileDirs->Get(i), name);
    // A path cut short by the buffer could name a different file, so it is skipped like a missing
    // one. A file that exists but does not open as a profile does not end the search either; the
    // next folder is tried.
    if (written <= 0 || written >= static_cast<int>(sizeof path) || !FileExists(path)) continue;
    if (ColorProfile* profile = fCmm->ProfileFromFile(path)) return profile;
  }
  // After the profile folders comes the general search path, first with the plain name and then
  // with the name under a "color" subfolder.
  if (rt_FindFile(path, sizeof path, name) == 1) {
    if (ColorProfile* profile = fCmm->ProfileFromFile(path)) return profile;
  }
  char joined[1024] = "color";
  if (rt_JoinPath(joined, sizeof joined, name) == 1 && rt_FindFile(path, sizeof path, joined) == 1) {
    return fCmm->ProfileFromFile(path);
  }
  return nullptr;
}

// Built-in names are tried first, so a file cannot replace them unless it is asked for with its
// extension: "Apple_RGB" is computed from the table, "Apple_RGB.icc" is looked up on disk.
ColorProfile* ColorMgrI::MakeProfile(const char* name) {
  for (int i = 0; i < kRgbSpecCount; ++i) {
    if (std::strcmp(name, gRgbSpecs[i].name) == 0) return StandardRgbProfile(i);
  }
  double white[3];
  if (std::strcmp(name, "sRGB") == 0) {
    fCmm->WhitePointFromTemp(6504, white);
    return fCmm->RgbProfileFromXYZ(white, nullptr, nullptr);
  }
  if (std::strncmp(name, "Gray ", 5) == 0) {
    long temperature = 5003;
    float gamma = 2.2f;
    char words[2][64] = {};
    // The words after "Gray " are a temperature and a gamma, both optional. "Gray 5000 2.2" gives
    // 5000 K and 2.2, "Gray 6504" keeps the gamma of 2.2, and "Gray " alone also keeps 5003 K. The
    // limit of 63 characters leaves room for the closing zero in each word.
    int count = std::sscanf(name + 5, "%63s %63s", words[0], words[1]);
    if (count >= 1) temperature = std::strtol(words[0], nullptr, 10);
    if (count >= 2) gamma = static_cast<float>(std::strtod(words[1], nullptr));
    fCmm->WhitePointFromTemp(static_cast<double>(temperature), white);
    return fCmm->GrayProfile(white, gamma);
  }
  if (std::strcmp(name, "CIELAB D50") == 0 || std::strcmp(name, "CIELAB") == 0 || std::strcmp(name, "CIELAB D65") == 0) {
    fCmm->WhitePointFromTemp(std::strcmp(name, "CIELAB D65") == 0 ? 6504 : 5003, white);
    return fCmm->LabProfile(white);
  }
  std::string file = name;
  // A name without a dot gets the usual extension, so "USWebCoatedSWOP" is looked up as
  // "USWebCoatedSWOP.icc".
  if (file.find('.') == std::string::npos) file += ".icc";
  return ProfileFromFolders(file.c_str());
}

// Returns a new reference, or null for a null name or a profile that cannot be made. Failures are
// not cached, so a later call with the same name searches again.
ColorProfile* ColorMgrI::LoadProfile(const char* name) {
  if (!name) return nullptr;
  if (auto* cached = static_cast<ColorProfile*>(fProfileCache->Get(name))) {
    cached->AddRef();
    return cached;
  }
  char copy[256];
  std::snprintf(copy, sizeof copy, "%s", name);
  ColorProfile* profile = MakeProfile(copy);
  if (!profile) {
    rt_Trace(kTraceColor, "ColorMgr: failed to load profile %s", name);
    return nullptr;
  }
  // The cache takes the reference the profile was made with, and the one added below is the
  // caller's.
  fProfileCache->Set(name, profile);
  rt_Trace(kTraceColor, "ColorMgr: loaded profile %s", name);
  profile->AddRef();
  return profile;
}

ColorProfile* ColorMgrI::ProfileFromMemory(const void* data, int32_t size) { return fCmm->ProfileFromMemory(data, size); }

// This and the two makers below accept the white point as XYZ, while the module wants xyY. A white
// of (0.9642, 1, 0.8249) becomes x ≈ 0.3457, y ≈ 0.3585 with Y = 1.
ColorProfile* ColorMgrI::LabProfile(const double whiteXyz[3]) {
  double white[3];
  fCmm->XYZToxyY(whiteXyz, white);
  return fCmm->LabProfile(white);
}

ColorProfile* ColorMgrI::RgbProfile(const double whiteXyz[3], const double* primaries, const double* gammas) {
  double white[3];
  fCmm->XYZToxyY(whiteXyz, white);
  return fCmm->RgbProfileFromXYZ(white, primaries, gammas);
}

ColorProfile* ColorMgrI::GrayProfile(const double whiteXyz[3], double gamma) {
  double white[3];
  fCmm->XYZToxyY(whiteXyz, white);
  return fCmm->GrayProfile(white, gamma);
}

void ColorMgrI::XYZToLab(const double xyz[3], double lab[3], const double* whiteXyz) {
  fCmm->XYZToLab(xyz, lab, whiteXyz);
}

ColorProfile* ColorMgrI::StandardRgbProfile(int index) {
  rt_Check(index >= 0 && index < kRgbSpecCount, "assert: whichRgb >= 0 && whichRgb < numberof(gRgbSpecs)");
  const RgbSpec& spec = gRgbSpecs[index];
  double white[3];
  fCmm->WhitePointFromTemp(spec.white, white);
  // Each primary is an xyY triple whose Y is set to 1. For Apple_RGB, red is (0.625, 0.34, 1), and
  // the gamma 1.8 is repeated for the three channels.
  double primaries[9] = {spec.xr, spec.yr, 1.0, spec.xg, spec.yg, 1.0, spec.xb, spec.yb, 1.0};
  double gammas[3] = {spec.gamma, spec.gamma, spec.gamma};
  return fCmm->RgbProfile(white, primaries, gammas);
}

// Returns a new reference or null. The profile found also goes into every empty mode slot of its
// model, each with a reference of its own, so the search by name is not repeated for the other
// modes.
ColorProfile* ColorMgrI::GetDefaultProfile(int model, int mode) {
  CheckModelMode(model, mode);
  int m = ColorMgr_ModelIndex(model);
  if (fDefaults[m][mode]) {
    fDefaults[m][mode]->AddRef();
    return fDefaults[m][mode];
  }
  ColorProfile* profile = nullptr;
  if (model == kModelGray) {
    profile = LoadProfile("Gray 5000 2.2");
  } else if (model == kModelRgb) {
    // The candidates go from a profile file to the library's built-in sRGB and last to the
    // computed table entry. CMYK has no such fallback: without its file the result is null, which
    // CreateTransform has to handle.
    for (const char* name : {"sRGB Color Space Profile.icm", "sRGB", "IEC_RGB"}) {
      if ((profile = LoadProfile(name))) break;
    }
  } else {
    profile = LoadProfile("USWebCoatedSWOP.icc");
  }
  if (!profile) return nullptr;
  for (ColorProfile*& slot : fDefaults[m]) {
    if (!slot) {
      profile->AddRef();
      slot = profile;
    }
  }
  return profile;
}

// ---- settings

void ColorMgrI::SetOutputModel(int model) {
  // Zero means no choice; Configure then picks a model from the output profiles present.
  if (model != fOutputModel) fDirty = 1;
  fOutputModel = model;
}

void ColorMgrI::SetProfile(int stage, int model, int mode, ColorProfile* profile) {
  // The comparison works because the codes for gray, RGB and CMYK (1, 3 and 4) equal their
  // component counts. The reference is taken over even on failure, hence the release before the
  // error is raised.
  if (profile && profile->GetNComponents() != model) {
    profile->Release();
    RaiseError<Error>(Error::TypeError);
  }
  if (mode == kAllColorModes) {
    for (int m = kFirstColorMode; m <= kLastColorMode; ++m) {
      // The caller's reference serves the first mode, and each further slot needs another.
      if (m > kFirstColorMode) gco_AddRef(profile);
      SetProfile(stage, model, m, profile);
    }
    return;
  }
  rt_Check(stage >= kInputStage && stage <= kProofStage, "assert: stage >= kInputStage && stage <= kProofStage");
  CheckModelMode(model, mode);
  fDirty = 1;
  Replace(fProfiles[stage][ColorMgr_ModelIndex(model)][mode], profile);
}

ColorProfile* ColorMgrI::SetProfileByName(int stage, int model, int mode, const char* name) {
  ColorProfile* profile = LoadProfile(name);
  SetProfile(stage, model, mode, profile);
  // The returned pointer is borrowed, since its reference has gone to the slot. An unknown name
  // empties the slot and gives null.
  return profile;
}

void ColorMgrI::SetIntent(int model, int mode, int intent) {
  CheckModelMode(model, mode);
  fIntents[ColorMgr_ModelIndex(model)][mode] = intent;
}

void ColorMgrI::SetProofIntent(int model, int mode, int intent) {
  CheckModelMode(model, mode);
  fProofIntents[ColorMgr_ModelIndex(model)][mode] = intent;
}

void ColorMgrI::SetFlag(int model, int mode, uint32_t flag, bool on) {
  CheckModelMode(model, mode);
  int m = ColorMgr_ModelIndex(model);
  auto apply = [on](uint32_t& flags, uint32_t bit) { flags = on ? flags | bit : flags & ~bit; };
  apply(fEngineFlags[m][mode], flag);
  // The engine keeps its own copy of the flag, but the library sees only the module flags, so this
  // bit is set or cleared in both.
  if (flag & kColorBlackPointCompensation) apply(fModuleFlags[m][mode], kCmmBlackPointCompensation);
}

ColorProfile* ColorMgrI::GetProfile(int stage, int model, int mode) {
  rt_Check(stage >= kInputStage && stage <= kProofStage, "assert: stage >= kInputStage && stage <= kProofStage");
  rt_Check(mode >= kFirstColorMode && mode <= kLastColorMode, "assert: mode >= kFirstColorMode && mode <= kLastColorMode");
  // Borrowed, and read without configuring: after a change the slot may still be null or not yet
  // filled in.
  return fProfiles[stage][ColorMgr_ModelIndex(model)][mode];
}

// ---- configuration

void ColorMgrI::ConfigureIfDirty() {
  if (fDirty) Configure();
}

// Judged by the fill mode alone. DeviceSpace uses the answer to choose between a plain and a
// managed space.
bool ColorMgrI::IsInputUnmanaged(int model) {
  ConfigureIfDirty();
  ColorProfile* input = fProfiles[kInputStage][ColorMgr_ModelIndex(model)][kClrFill];
  return !input || IsStd(input);
}

int ColorMgrI::GetOutputModel(int model) {
  ConfigureIfDirty();
  // Testing the fill mode is enough, because Configure fills all modes of a model as soon as one
  // is given.
  auto hasOutput = [this](int code) { return fProfiles[kOutputStage][ColorMgr_ModelIndex(code)][kClrFill] != nullptr; };
  // The chosen output model wins if it has a profile, then the colour's own model, then CMYK, RGB
  // and gray in turn. With CMYK chosen but only an RGB output profile present, a gray colour ends
  // up with RGB (3).
  if (fOutputModel && hasOutput(fOutputModel)) return fOutputModel;
  int given = kModelCodes[ColorMgr_ModelIndex(model)];
  if (hasOutput(given)) return given;
  for (int code : {kModelCmyk, kModelRgb, kModelGray}) {
    if (hasOutput(code)) return code;
  }
  return fOutputModel ? fOutputModel : kModelRgb;
}

// Pointers are cleared as well as released because Configure fills the same tables again and skips
// occupied slots. The cached device spaces go too, including one put in by SwapDeviceSpace.
// Transforms already held by a ClrCms are not affected.
void ColorMgrI::ReleaseTransforms() {
  for (auto& model : fTransforms) {
    for (ColorXform*& xform : model) {
      gco_Release(xform);
      xform = nullptr;
    }
  }
  for (Clr*& space : fDeviceSpaces) {
    gco_Release(space);
    space = nullptr;
  }
}

void ColorMgrI::Configure() {
  // Cleared first, because MakeTransform calls GetOutputModel, which would otherwise enter
  // Configure again without end.
  fDirty = 0;
  // Gives every empty mode the first profile found among the model's modes, with a reference for
  // each slot. False means the model has no profile at all.
  auto fillFromFirst = [](ColorProfile* (&modes)[kModes]) {
    ColorProfile* first = nullptr;
    for (ColorProfile* p : modes) {
      if (p && !first) first = p;
    }
    if (!first) return false;
    for (ColorProfile*& p : modes) {
      if (!p) {
        first->AddRef();
        p = first;
      }
    }
    return true;
  };
  int lastOutput = -1, lastProof = -1;
  for (int m = 0; m < kModels; ++m) {
    if (fillFromFirst(fProfiles[kOutputStage][m])) lastOutput = m;
    if (fillFromFirst(fProfiles[kProofStage][m])) lastProof = m;
  }
  if (!fOutputModel && lastOutput >= 0) {
    // RGB is preferred when it has an output profile; otherwise the last model with one is taken,
    // so gray and CMYK outputs give CMYK.
    fOutputModel = fProfiles[kOutputStage][1][kClrFill] ? kModelRgb : kModelCodes[lastOutput];
  }
  fProofModel = kModelCodes[lastProof >= 0 ? lastProof : 0];
  if (lastOutput >= 0) {
    for (int m = 0; m < kModels; ++m) {
      // A model with no input profile takes its own output profile. When that model is also the
      // output, both ends are the same object and MakeTransform leaves out the conversion. A model
      // without an output profile gets its default, which may be null.
      if (fillFromFirst(fProfiles[kInputStage][m])) continue;
      for (int mode = 0; mode < kModes; ++mode) {
        ColorProfile* output = fProfiles[kOutputStage][m][mode];
        gco_AddRef(output);
        fProfiles[kInputStage][m][mode] = output ? output : GetDefaultProfile(kModelCodes[m], mode);
      }
    }
  }
  ReleaseTransforms();
  for (int m = 0; m < kModels; ++m) {
    for (int mode = 0; mode < kModes; ++mode) {
      if (!fTransforms[m][mode]) MakeTransform(m, mode);
    }
  }
}

void ColorMgrI::MakeTransform(int m, int mode) {
  int model = kModelCodes[m];
  int p = ColorMgr_ModelIndex(fProofModel);
  auto proofOf = [this, p](int md) {
    ColorProfile* proof = fProfiles[kProofStage][p][md];
    for (int i = 0; !proof && i < kModes; ++i) proof = fProfiles[kProofStage][p][i];
    return proof;
  };
  int out = ColorMgr_ModelIndex(GetOutputModel(model));
  ColorProfile* input = fProfiles[kInputStage][m][mode];
  ColorProfile* output = fProfiles[kOutputStage][out][mode];
  ColorProfile* proof = proofOf(mode);
  if (!input || !output) return;
  // No table entry means no conversion is needed, and ClrCmsDev then passes the samples through
  // unchanged.
  if (input == output && !proof) return;
  // Proofing is the library's: it needs real profiles at every end.
  if (IsStd(output) || IsStd(input)) proof = nullptr;
  ColorXform* xform = proof ? fCmm->CreateProofingTransform(input, output, proof, fIntents[m][mode],
                                                             fProofIntents[p][mode], fModuleFlags[m][mode])
                            : CreateTransformBetween(input, output, mode, fIntents[m][mode], fModuleFlags[m][mode]);
  if (!xform) {
    rt_Warn("Color Manager Configuration Failed");
    RaiseErrorMsg<Error>(Error::DataError, "Color Manager Configuration Failed");
  }
  if ((fEngineFlags[m][mode] & kColorSmarterTransform) && !gco_Cast<StdXform>(xform)) xform = SmartXform::Create(xform);
  fTransforms[m][mode] = xform;
  // Later modes with the same profiles, intents and flags share this transform, each slot holding
  // its own reference, and Configure skips the slots filled here. If all four modes agree, one
  // transform is made with four references.
  for (int later = mode + 1; later < kModes; ++later) {
    if (fTransforms[m][later] || fProfiles[kInputStage][m][later] != input ||
        fProfiles[kOutputStage][out][later] != output || (IsStd(output) || IsStd(input) ? nullptr : proofOf(later)) != proof ||
        fIntents[m][later] != fIntents[m][mode] || fModuleFlags[m][later] != fModuleFlags[m][mode] ||
        fEngineFlags[m][later] != fEngineFlags[m][mode] ||
        (proof && fProofIntents[p][later] != fProofIntents[p][mode])) {
      continue;
    }
    xform->AddRef();
    fTransforms[m][later] = xform;
  }
}

ColorXform* ColorMgrI::GetTransform(int model, int mode) {
  ConfigureIfDirty();
  if (mode < kFirstColorMode || mode > kLastColorMode) mode = kClrFill;  // a colour's mode is its caller's
  // Borrowed, and null when the model needs no conversion. It is valid only until the next
  // Configure, so callers should fetch it again for each use.
  return fTransforms[ColorMgr_ModelIndex(model)][mode];
}

ColorXform* ColorMgrI::CreateTransformBetween(ColorProfile* src, ColorProfile* dst, int, int intent, uint32_t flags) {
  if (!src || !dst) return nullptr;
  // The library's transforms need a ColorProfileI at both ends, so a standard profile at either
  // end goes to StdXform. Equal profiles go there as well.
  if (src == dst || src->Equal(dst) || IsStd(src) || IsStd(dst)) return StdXform::Create(src, dst, intent, flags);
  return fCmm->CreateTransform(src, dst, intent, flags);
}

// Makes a transform from a space's own profile to the output, as a new reference that may be null.
// The mode is used as an index unchecked; ClrCms::Transform limits it beforehand.
ColorXform* ColorMgrI::CreateTransform(int mode, ColorProfile* profile) {
  rt_Check(profile != nullptr, "assert: profile");
  int model = profile->GetModel();
  // Lab and other models outside the range borrow the intents and flags of RGB.
  if (model < 1 || model > 4) model = kModelRgb;
  bool smart = model == kModelGray || model == kModelRgb || model == kModelCmyk;
  int m = ColorMgr_ModelIndex(model);
  int intent = fIntents[m][mode];
  uint32_t flags = fModuleFlags[m][mode];
  // This call configures a dirty manager, so it has to precede the reads of the profile tables and
  // the proof model below.
  int outModel = GetOutputModel(model);
  int out = ColorMgr_ModelIndex(outModel);
  ColorProfile* dst = fProfiles[kOutputStage][out][mode];
  ColorProfile* proof = fProofModel ? fProfiles[kProofStage][ColorMgr_ModelIndex(fProofModel)][mode] : nullptr;
  // A standard output profile says nothing about the real device, so the input profile of the
  // output model is used in its place, and failing that the default profile.
  if (IsStd(dst)) dst = fProfiles[kInputStage][out][mode];
  ColorXform* xform = nullptr;
  if (!dst || IsStd(dst)) {
    dst = GetDefaultProfile(outModel, mode);
    gco_Release(dst);  // the cache keeps it
  }
  // No real profile describes the output, as with CMYK when its default file is absent. The colour
  // then goes in two steps, from the profile to the default RGB and from there through StdXform to
  // the output. If either step cannot be made, a single StdXform does the whole conversion.
  if (!dst) {
    ColorProfile* rgb = GetDefaultProfile(kModelRgb, mode);
    gco_Release(rgb);
    ColorProfile* output = fProfiles[kOutputStage][out][mode];
    ColorXform* first = CreateTransformBetween(profile, rgb, mode, intent, flags);
    ColorXform* second = rgb && output ? StdXform::Create(rgb, output, intent, flags) : nullptr;
    if (first && second) {
      xform = ChainXform::New(first, second, intent, flags);
    } else {
      gco_Release(first);
      gco_Release(second);
      xform = output ? StdXform::Create(profile, output, intent, flags) : nullptr;
    }
  } else if (proof && !IsStd(proof) && gco_Cast<ColorProfileI>(profile) && gco_Cast<ColorProfileI>(dst)) {
    xform = fCmm->CreateProofingTransform(profile, dst, proof, intent, fProofIntents[m][mode], flags);
  } else {
    xform = CreateTransformBetween(profile, dst, mode, intent, flags);
  }
  if (xform && smart && (fEngineFlags[m][mode] & kColorSmarterTransform) && !gco_Cast<StdXform>(xform)) {
    xform = SmartXform::Create(xform);
  }
  return xform;
}

// ---- spaces

Clr* ColorMgrI::OutputDeviceSpace(int model) { return Clr_DeviceSpace(GetOutputModel(model)); }

Clr* ColorMgrI::OutputDeviceSpaceFor(ColorProfile* profile) { return OutputDeviceSpace(profile->GetModel()); }

Clr* ColorMgrI::DeviceSpace(int model) {
  // Only 1, 3 and 4 pass, and the cache is indexed by the code itself, not by the table row.
  if (model != kModelGray && model != kModelRgb && model != kModelCmyk) RaiseError<Error>(Error::RangeCheck);
  if (IsInputUnmanaged(model)) return Clr_DeviceSpace(model);
  Clr*& cached = fDeviceSpaces[model];
  if (!cached) {
    cached = model == kModelGray  ? static_cast<Clr*>(ClrDevGray::New())
             : model == kModelRgb ? static_cast<Clr*>(ClrDevRgb::New())
                                  : static_cast<Clr*>(ClrDevCmyk::New());
  }
  // The caller gets a clone, so setting its colour or mode leaves the cached space as it was.
  return static_cast<Clr*>(cached->Clone());
}

// References change hands both ways: the manager takes over the new space, and the caller owns the
// one returned, which may be null.
Clr* ColorMgrI::SwapDeviceSpace(int model, Clr* space) {
  if (model < 0 || model > 4) RaiseError<Error>(Error::RangeCheck);
  Clr* old = fDeviceSpaces[model];
  fDeviceSpaces[model] = space;
  return old;
}

Clr* ColorMgrI::NewDeviceN(const char* const* names, int count, Clr* alternate, Function* tint) {
  // An installed factory is asked first, and its null answer means that the ordinary space is
  // made. NewSeparation follows the same rule.
  if (fSpaceFactory) {
    if (Clr* space = fSpaceFactory->NewDeviceN(names, count, alternate, tint)) return space;
  }
  return ClrDev::New(ClrDev::Class(), names, count, alternate, tint);
}

Clr* ColorMgrI::NewSeparation(const char* name, Clr* alternate, Function* tint) {
  if (fSpaceFactory) {
    if (Clr* space = fSpaceFactory->NewSeparation(name, alternate, tint)) return space;
  }
  return ClrSep::New(ClrSep::Class(), name, alternate, tint);
}

void ColorMgrI::SetSpaceFactory(ColorSpaceFactory* factory) {
  // The old factory is released only when another takes its place; releasing it for the same
  // pointer could destroy the object about to be stored.
  if (factory != fSpaceFactory) gco_Release(fSpaceFactory);
  fSpaceFactory = factory;
}

// ---- the free functions of the colour objects that reach the manager

Clr* Clr_ManagedDeviceSpace(int n) { return ColorMgr_Current()->DeviceSpace(n); }

// Uses the calling thread's manager, so a factory installed on another thread's manager has no
// effect here.
Clr* Clr_NewDeviceN(const char* const* names, int count, Clr* alternate, Function* tint) {
  return ColorMgr_Current()->NewDeviceN(names, count, alternate, tint);
}

Clr* Clr_NewSeparation(const char* name, Clr* alternate, Function* tint) {
  return ColorMgr_Current()->NewSeparation(name, alternate, tint);
}

}  // namespace pdfengine
