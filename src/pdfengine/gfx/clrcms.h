// Colour spaces that convert through the colour manager into a plain device space (their base):
// ClrCms for spaces defined by a profile (ICC-based, CalGray, CalRGB, Lab), ClrCmsDev for the
// managed device spaces handed out for DeviceGray, DeviceRGB and DeviceCMYK when an input profile
// is configured. The option PdfBlockICC makes profile-defined gray, RGB and CMYK colours of chosen
// modes behave as managed device colours instead.
#pragma once

#include "pdfengine/gfx/clr.h"

namespace pdfengine {

class ColorMgr;
class ColorProfile;
class ColorXform;

class ClrCms : public ClrIndirect {
  GCO_CLASS(ClrCms)

 public:
  // Class operation 5: manager null is the thread's; base null is a new device space of the
  // output model. Takes over the references to base and profile. Null when no fill-mode transform
  // can be made.
  static ClrCms* New(ClassRecord* c, ColorMgr* manager, Clr* base, ColorProfile* profile, int count, int family);
  // 6: the profile loaded by name through the thread's manager.
  static ClrCms* FromName(ClassRecord* c, const char* name);

  ClrCms() = default;
  // A clone converts through its origin's profile and transforms and keeps the origin alive.
  ClrCms(const ClrCms& source, int);
  ~ClrCms() override;

  int SetValues(int n, const double* values) override;  // n must be the component count
  int GetBaseValues(double* values) const override;
  void GetGray(double* gray) const override;
  void GetRgb(double rgb[3]) const override;
  void GetCmyk(double cmyk[4]) const override;
  void SetMode(int mode) override;
  void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;
  ColorProfile* GetProfile() const { return fProfile; }  // 33: borrowed
  void SetBlocked(int mode, bool on);                    // 34
  // Blocks the modes the PdfBlockICC options name for the model (1, 3 or 4).
  void ApplyBlockOptions(int model);

 protected:
  ColorXform* Transform(int mode);
  // The substitute when the current mode is blocked, else null.
  Clr* Substitute() const;

 private:
  ColorMgr* fManager = nullptr;  // not owned
  ClrCms* fOrigin = nullptr;
  ColorProfile* fProfile = nullptr;  // owned by the root object
  ColorXform* fTransforms[4] = {};   // owned by the root object
  int32_t fBlocked[4] = {};
  Clr* fSubstitute = nullptr;
};

class ClrIcc : public ClrCms {
  GCO_CLASS(ClrIcc)

 public:
  using ClrCms::ClrCms;
};

class ClrIccGray : public ClrCms {
  GCO_CLASS(ClrIccGray)

 public:
  using ClrCms::ClrCms;
};

class ClrIccRgb : public ClrCms {
  GCO_CLASS(ClrIccRgb)

 public:
  using ClrCms::ClrCms;
};

// L* 0 to 100, a* and b* −128 to 127, passed to the profile in its 16-bit encoding.
class ClrIccLab : public ClrCms {
  GCO_CLASS(ClrIccLab)

 public:
  using ClrCms::ClrCms;
  bool GetRanges(double* pairs) const override;
  int SetValues(int n, const double* values) override;
};

class ClrCmsDev : public ClrIndirect {
  GCO_CLASS(ClrCmsDev)

 public:
  // Class operation 5: over a new plain device space of the output model.
  static ClrCmsDev* New(ClassRecord* c, int model, int count);

  ClrCmsDev() = default;
  ClrCmsDev(const ClrCmsDev& source, int) : ClrIndirect(source, 0), fManager(source.fManager), fModel(source.fModel) {}

  // The manager's current transform converts; without one the values pass unchanged.
  int SetValues(int n, const double* values) override;
  void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;

 private:
  ColorMgr* fManager = nullptr;  // not owned
  int32_t fModel = 0;
};

class ClrDevGray : public ClrCmsDev {
  GCO_CLASS(ClrDevGray)

 public:
  using ClrCmsDev::ClrCmsDev;
  static ClrCmsDev* New() { return ClrCmsDev::New(Class(), 1, 1); }
};

class ClrDevRgb : public ClrCmsDev {
  GCO_CLASS(ClrDevRgb)

 public:
  using ClrCmsDev::ClrCmsDev;
  static ClrCmsDev* New() { return ClrCmsDev::New(Class(), 3, 3); }
};

class ClrDevCmyk : public ClrCmsDev {
  GCO_CLASS(ClrDevCmyk)

 public:
  using ClrCmsDev::ClrCmsDev;
  static ClrCmsDev* New();  // also subtractive
};

}  // namespace pdfengine
