// The colour manager: for each device model (gray, RGB, CMYK) and colour mode (fill, stroke,
// image, text) an input, output and proofing profile, intents and flags, and the transform built
// from them. It loads profiles by name, makes the managed device spaces and the Separation and
// DeviceN spaces, and is configured from the option store. Each thread has its own manager
// (ColorMgr_Current).
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class CMM;
class Clr;
class ColorProfile;
class ColorXform;
class Function;
class StrMap;
class StringArray;

enum ColorStage : int32_t { kInputStage = 0, kOutputStage = 1, kProofStage = 2 };
constexpr int kFirstColorMode = 0;
constexpr int kLastColorMode = 3;
constexpr int kAllColorModes = -1;

// Engine flags of a model and mode.
constexpr uint32_t kColorSmarterTransform = 4;
constexpr uint32_t kColorBlackPointCompensation = 8;

class ColorSpaceFactory;

class ColorMgr : public Generic {
  GCO_CLASS(ColorMgr)

 public:
  virtual CMM* GetCMM() = 0;                                                       // 4: borrowed
  virtual void AddProfileDir(const char* dir) = 0;                                 // 5
  virtual ColorProfile* LoadProfile(const char* name) = 0;                         // 6: new reference or null
  virtual ColorProfile* ProfileFromMemory(const void* data, int32_t size) = 0;     // 7
  virtual ColorProfile* LabProfile(const double whiteXyz[3]) = 0;                  // 8
  // 9: primaries are the XYZ of red, green and blue (null: the built-in sRGB profile).
  virtual ColorProfile* RgbProfile(const double whiteXyz[3], const double* primaries, const double* gammas) = 0;
  virtual ColorProfile* GrayProfile(const double whiteXyz[3], double gamma) = 0;   // 10
  virtual void XYZToLab(const double xyz[3], double lab[3], const double* whiteXyz) = 0;  // 11
  virtual void SetOutputModel(int model) = 0;                                      // 12
  // 13: takes over the reference; mode −1 sets all four modes.
  virtual void SetProfile(int stage, int model, int mode, ColorProfile* profile) = 0;
  virtual ColorProfile* SetProfileByName(int stage, int model, int mode, const char* name) = 0;  // 14: borrowed
  virtual void SetIntent(int model, int mode, int intent) = 0;                     // 15
  virtual void SetProofIntent(int model, int mode, int intent) = 0;                // 16
  virtual void SetFlag(int model, int mode, uint32_t flag, bool on) = 0;           // 17
  virtual bool IsInputUnmanaged(int model) = 0;                                    // 18
  virtual int GetOutputModel(int model) = 0;                                       // 19
  virtual ColorProfile* GetProfile(int stage, int model, int mode) = 0;            // 20: borrowed
  virtual ColorProfile* GetDefaultProfile(int model, int mode) = 0;                // 21: new reference
  virtual ColorProfile* StandardRgbProfile(int index) = 0;                         // 22
  virtual ColorXform* CreateTransformBetween(ColorProfile* src, ColorProfile* dst, int mode, int intent,
                                             uint32_t flags) = 0;                  // 23
  virtual ColorXform* GetTransform(int model, int mode) = 0;                       // 25: borrowed
  virtual ColorXform* CreateTransform(int mode, ColorProfile* profile) = 0;        // 26: new reference
  virtual Clr* OutputDeviceSpace(int model) = 0;                                   // 27
  virtual Clr* OutputDeviceSpaceFor(ColorProfile* profile) = 0;                    // 28
  virtual Clr* DeviceSpace(int model) = 0;                                         // 29: new reference
  virtual Clr* SwapDeviceSpace(int model, Clr* space) = 0;                         // 30: answers the old one
  virtual Clr* NewDeviceN(const char* const* names, int count, Clr* alternate, Function* tint) = 0;  // 31
  virtual Clr* NewSeparation(const char* name, Clr* alternate, Function* tint) = 0;                  // 32
  virtual void SetSpaceFactory(ColorSpaceFactory* factory) = 0;                    // 33
  virtual ColorSpaceFactory* GetSpaceFactory() = 0;                                         // 34
};

// A space factory may build Separation and DeviceN spaces in place of the defaults; null answers
// leave the choice to the manager.
class ColorSpaceFactory : public Generic {
  GCO_CLASS(ColorSpaceFactory)

 public:
  virtual Clr* NewDeviceN(const char* const* names, int count, Clr* alternate, Function* tint) = 0;
  virtual Clr* NewSeparation(const char* name, Clr* alternate, Function* tint) = 0;
};

class ColorMgrI : public ColorMgr {
  GCO_CLASS(ColorMgrI)

 public:
  static constexpr int kModels = 3;
  static constexpr int kModes = 4;
  static constexpr int kStages = 3;

  // Class operation 5: cmm null means the shared module. Every model starts with placeholder
  // (plain device) Input and Output profiles.
  static ColorMgrI* New(CMM* cmm);
  // 6: New, then the options once more so that profiles they name replace the placeholders.
  static ColorMgrI* Create(CMM* cmm);
  ~ColorMgrI() override;

  CMM* GetCMM() override { return fCmm; }
  void AddProfileDir(const char* dir) override;
  ColorProfile* LoadProfile(const char* name) override;
  ColorProfile* ProfileFromMemory(const void* data, int32_t size) override;
  ColorProfile* LabProfile(const double whiteXyz[3]) override;
  ColorProfile* RgbProfile(const double whiteXyz[3], const double* primaries, const double* gammas) override;
  ColorProfile* GrayProfile(const double whiteXyz[3], double gamma) override;
  void XYZToLab(const double xyz[3], double lab[3], const double* whiteXyz) override;
  void SetOutputModel(int model) override;
  void SetProfile(int stage, int model, int mode, ColorProfile* profile) override;
  ColorProfile* SetProfileByName(int stage, int model, int mode, const char* name) override;
  void SetIntent(int model, int mode, int intent) override;
  void SetProofIntent(int model, int mode, int intent) override;
  void SetFlag(int model, int mode, uint32_t flag, bool on) override;
  bool IsInputUnmanaged(int model) override;
  int GetOutputModel(int model) override;
  ColorProfile* GetProfile(int stage, int model, int mode) override;
  ColorProfile* GetDefaultProfile(int model, int mode) override;
  ColorProfile* StandardRgbProfile(int index) override;
  ColorXform* CreateTransformBetween(ColorProfile* src, ColorProfile* dst, int mode, int intent,
                                     uint32_t flags) override;
  ColorXform* GetTransform(int model, int mode) override;
  ColorXform* CreateTransform(int mode, ColorProfile* profile) override;
  Clr* OutputDeviceSpace(int model) override;
  Clr* OutputDeviceSpaceFor(ColorProfile* profile) override;
  Clr* DeviceSpace(int model) override;
  Clr* SwapDeviceSpace(int model, Clr* space) override;
  Clr* NewDeviceN(const char* const* names, int count, Clr* alternate, Function* tint) override;
  Clr* NewSeparation(const char* name, Clr* alternate, Function* tint) override;
  void SetSpaceFactory(ColorSpaceFactory* factory) override;
  ColorSpaceFactory* GetSpaceFactory() override { return fSpaceFactory; }
  void Configure();  // 35

 private:
  void ConfigureIfDirty();
  ColorProfile* MakeProfile(const char* name);
  ColorProfile* ProfileFromFolders(const char* name);
  void ReleaseTransforms();
  void MakeTransform(int model, int mode);

  CMM* fCmm = nullptr;
  StringArray* fProfileDirs = nullptr;
  StrMap* fProfileCache = nullptr;
  ColorProfile* fDefaults[kModels][kModes] = {};
  int32_t fDirty = 1;
  ColorProfile* fProfiles[kStages][kModels][kModes] = {};
  int32_t fIntents[kModels][kModes] = {};
  uint32_t fModuleFlags[kModels][kModes] = {};
  uint32_t fEngineFlags[kModels][kModes] = {};
  int32_t fProofIntents[kModels][kModes] = {};
  ColorXform* fTransforms[kModels][kModes] = {};
  int32_t fOutputModel = 0;
  int32_t fProofModel = 0;
  Clr* fDeviceSpaces[5] = {};
  ColorSpaceFactory* fSpaceFactory = nullptr;
};

// The calling thread's manager (borrowed), made on the thread's first call.
ColorMgr* ColorMgr_Current();
// Detaches the calling thread's manager and releases it. The engine does this for the thread
// that stops it; other threads' managers go when their threads end.
void ColorMgr_ReleaseCurrent();
// The folder of the system's colour profiles, with a trailing "/": the first that exists of
// $XDG_DATA_HOME/icc and /usr/share/color/icc. False (and an empty text) when neither does.
bool ColorMgr_GetColorDirectory(char* buffer, int32_t size);
// Applies the colour options (profiles, intents, flags) to the manager.
void ColorMgr_ReadOptions(ColorMgr* manager);
// "Gray", "RGB", "CMYK" for 1, 3, 4.
const char* ColorMgr_ModelName(int model);
// Model index: gray 0, RGB 1, CMYK (and CMY) 2; any other model is RGB.
int ColorMgr_ModelIndex(int model);

// A new plain or managed device space through the calling thread's manager.
Clr* Clr_ManagedDeviceSpace(int n);
Clr* Clr_NewDeviceN(const char* const* names, int count, Clr* alternate, Function* tint);
Clr* Clr_NewSeparation(const char* name, Clr* alternate, Function* tint);

}  // namespace pdfengine
