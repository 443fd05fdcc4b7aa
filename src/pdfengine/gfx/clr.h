// Colours and colour spaces in one object: a Clr is a colour space (its family and component
// count) holding one current colour of it. The device spaces convert among themselves with the
// engine's own formulas (no profiles); indirect spaces resolve their colours to a base space; an
// indexed space looks its colours up in a palette over its base.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

constexpr int MAX_COLOR_COMPONENTS = 32;

// Colour families (the engine's colour model numbers).
enum ClrFamily : int32_t {
  kClrGray = 1,
  kClrRgb = 3,
  kClrCmyk = 4,
  kClrCalGray = 10,
  kClrCalRgb = 11,
  kClrLab = 12,
  kClrIccBased = 13,
  kClrCmy = 14,
  kClrDeviceN = 18,
  kClrSeparation = 19,
  kClrIndexed = 21,
  kClrPattern = 22,
};

// Colour modes: what a colour is used for.
enum ClrMode : int32_t { kClrFill = 0, kClrStroke = 1, kClrImage = 2, kClrText = 3 };

// The class constants of a colour class: its family and default component count.
struct ClrClassData {
  int32_t family;
  int32_t count;
};

class Clr : public Generic {
  GCO_CLASS(Clr)

 public:
  static constexpr int kScratchSize = 40;

  // Class operation 5: a zeroed colour of the class's family and component count.
  static Clr* New(ClassRecord* c);

  Clr() = default;
  Clr(const Clr& source, int);

  virtual bool Equal(const Clr* other) const;                 // 4
  virtual int Family() const { return fFamily; }              // 5
  virtual Clr* BaseColor() { return this; }                   // 6: borrowed
  virtual int NComponents() const { return fNVals; }          // 7
  // 8: NComponents (minimum, maximum) pairs; true when they are not all (0, 1).
  virtual bool GetRanges(double* pairs) const;
  virtual int SetValues(int n, const double* values);         // 9: more than 32 raises RangeCheck
  virtual int GetValues(double* values) const;                // 10
  virtual int GetBaseValues(double* values) const;            // 11
  virtual int GetBaseValuesF(float* values) const;            // 12
  virtual void GetGray(double* gray) const;                   // 13
  virtual void GetRgb(double rgb[3]) const;                   // 14
  virtual void GetCmyk(double cmyk[4]) const;                 // 15
  int SetValuesF(int n, const float* values);                 // 16
  int GetValuesF(float* values) const;                        // 17
  void GetGrayF(float* gray) const;                           // 18
  void GetRgbF(float rgb[3]) const;                           // 19
  void GetCmykF(float cmyk[4]) const;                         // 20
  virtual int DeviceFamily() const;                           // 21: 1, 3, 4 or 0
  void GetWhite(double* values) const;                        // 22
  virtual void GetBlack(double* values) const;                // 23
  virtual bool IsSubtractive() const { return false; }        // 24
  virtual bool IsNone() const { return false; }               // 25
  virtual void SetRgb(const double rgb[3]);                   // 26
  virtual void SetMode(int mode) { fMode = mode; }            // 27
  int GetMode() const { return fMode; }                       // 28
  // 29: borrowed names into names[0..max); answers the colorant count.
  virtual int GetColorantNames(const char** names, int max) const;
  void* Scratch(int size) { return size <= kScratchSize ? fScratch : nullptr; }  // 30

  const double* Values() const { return fValues; }

 protected:
  void StoreValues(int n, const double* values);

  int32_t fFamily = kClrRgb;
  int32_t fMode = kClrFill;
  int32_t fNVals = 3;
  alignas(8) unsigned char fScratch[kScratchSize] = {};
  double fValues[MAX_COLOR_COMPONENTS] = {};
};

class ClrGray : public Clr {
  GCO_CLASS(ClrGray)

 public:
  using Clr::Clr;
  static ClrGray* New() { return static_cast<ClrGray*>(Clr::New(Class())); }
  void GetGray(double* gray) const override;
  void GetRgb(double rgb[3]) const override;
  void GetCmyk(double cmyk[4]) const override;
  void SetRgb(const double rgb[3]) override;
};

class ClrRgb : public Clr {
  GCO_CLASS(ClrRgb)

 public:
  using Clr::Clr;
  static ClrRgb* New() { return static_cast<ClrRgb*>(Clr::New(Class())); }
  void GetGray(double* gray) const override;
  void GetRgb(double rgb[3]) const override;
  void GetCmyk(double cmyk[4]) const override;
  void SetRgb(const double rgb[3]) override;
};

class ClrCmyk : public Clr {
  GCO_CLASS(ClrCmyk)

 public:
  ClrCmyk() = default;
  ClrCmyk(const ClrCmyk& source, int) : Clr(source, 0), fFastCmyk(source.fFastCmyk) {}
  // Reads the option FastCMYK.
  static ClrCmyk* New();
  void GetGray(double* gray) const override;
  void GetRgb(double rgb[3]) const override;
  void GetCmyk(double cmyk[4]) const override;
  void SetRgb(const double rgb[3]) override;
  void GetBlack(double* values) const override;
  bool IsSubtractive() const override { return true; }
  // Cyan, Magenta, Yellow, Black: max must leave room for the four.
  int GetColorantNames(const char** names, int max) const override;

 private:
  int32_t fFastCmyk = 0;
};

// The colorant None of Separation and DeviceN spaces: a gray that paints nothing.
class ClrNone : public ClrGray {
  GCO_CLASS(ClrNone)

 public:
  using ClrGray::ClrGray;
  static ClrNone* New() { return static_cast<ClrNone*>(Clr::New(Class())); }
  bool IsNone() const override { return true; }
  int GetColorantNames(const char** names, int max) const override;
};

// The colour space of patterns: the content layer's pattern space derives from it. It has no
// device colour of its own.
class ClrPat : public Clr {
  GCO_CLASS(ClrPat)

 public:
  using Clr::Clr;
  void GetGray(double* gray) const override;         // each raises AbstractMethod
  void GetRgb(double rgb[3]) const override;
  void GetCmyk(double cmyk[4]) const override;
  void SetRgb(const double rgb[3]) override;
};

// A space whose colours resolve to colours of a base space (owned).
class ClrIndirect : public Clr {
  GCO_CLASS(ClrIndirect)

 public:
  // Class operation 5: takes a reference to base.
  static ClrIndirect* New(ClassRecord* c, Clr* base);

  ClrIndirect() = default;
  // A clone holds a clone of the base.
  ClrIndirect(const ClrIndirect& source, int);
  ~ClrIndirect() override;

  bool Equal(const Clr* other) const override;
  Clr* BaseColor() override { return fBase; }
  const Clr* Base() const { return fBase; }
  int GetBaseValues(double* values) const override { return fBase->GetBaseValues(values); }
  int GetBaseValuesF(float* values) const override { return fBase->GetBaseValuesF(values); }
  void GetGray(double* gray) const override { fBase->GetGray(gray); }
  void GetRgb(double rgb[3]) const override { fBase->GetRgb(rgb); }
  void GetCmyk(double cmyk[4]) const override { fBase->GetCmyk(cmyk); }
  int DeviceFamily() const override { return fBase->DeviceFamily(); }
  bool IsSubtractive() const override { return fBaseSubtractive; }
  void SetRgb(const double rgb[3]) override { fBase->SetRgb(rgb); }
  // Passes the mode to the base and, when it changed, sets the current values again so that the
  // base holds them converted for the new mode.
  void SetMode(int mode) override;
  // 31, 32: count pixels of this space's components (bytes, or 16-bit big-endian samples) into
  // components of the base.
  virtual void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count);
  virtual void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count);

 protected:
  // Re-applies the values after a mode change; ClrCms re-applies them on every SetMode.
  void ApplyMode(int mode, bool always);

  Clr* fBase = nullptr;
  int32_t fBaseCount = 0;
  int32_t fBaseSubtractive = 0;
};

// An indexed space: one component, the index into a palette of base colours (one byte a base
// component).
class ClrIndex : public ClrIndirect {
  GCO_CLASS(ClrIndex)

 public:
  // Class operation 5: table (size × base-count bytes) is copied when not null; wide doubles the
  // storage only.
  static ClrIndex* New(ClassRecord* c, Clr* base, int32_t size, const uint8_t* table, int wide);

  ClrIndex() = default;
  ClrIndex(const ClrIndex& source, int);
  ~ClrIndex() override;

  int SetValues(int n, const double* values) override;
  void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;
  int GetEntry(int32_t index, uint8_t* bytes) const;   // 33: base-count bytes, 0 past the end
  int32_t GetSize() const { return fSize; }            // 34
  const uint8_t* GetLookup() const { return fLookup; } // 35
  // 36: over an indirect base, re-expresses the palette in the base's own base.
  ClrIndex* FlattenBase();

 protected:
  // Sets the base from palette entry index (limited to the palette).
  void SetBaseFromEntry(int64_t index);

  int32_t fWide = 0;
  int32_t fSize = 0;
  uint8_t* fLookup = nullptr;
  int32_t fHasRanges = 0;
  double fScale[MAX_COLOR_COMPONENTS] = {};
  double fMinimum[MAX_COLOR_COMPONENTS] = {};

 private:
  int32_t TableBytes() const { return fSize * fBaseCount * (fWide ? 2 : 1); }
};

// A new plain device space of 1 (gray), 3 (RGB) or 4 (CMYK) components; any other count raises
// RangeCheck (a component count may come from a file).
Clr* Clr_DeviceSpace(int n);
// 0-3 for "Perceptual", "RelativeColorimetric", "Saturation", "AbsoluteColorimetric" (one leading
// "/" allowed, case matters); 0 for any other name.
int Clr_IntentFromName(const char* name);
// 0-15 for the PDF blend mode names; 0 (Normal) for any other name.
int Clr_BlendModeFromName(const char* name);
// The option FastCMYK.
bool Clr_FastCMYK();

}  // namespace pdfengine
