// The colour-management module: ICC profiles and colour transforms on Little CMS 2. One shared
// module object makes profiles (from files, from memory, built from white points, primaries and
// gammas, or the library's built-in sRGB, gray and Lab profiles) and transforms between them. The
// library's memory comes from the engine allocator and its messages are discarded; library
// failures answer null.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class ColorProfile;
class ColorXform;

// Profile models (from the profile header's colour-space signature).
enum ColorModel : int32_t { kModelGray = 1, kModelRgb = 3, kModelCmyk = 4, kModelLab = 12, kModelXyz = 13, kModelCmy = 14 };

// Module flags passed to transforms.
constexpr uint32_t kCmmBlackPointCompensation = 0x2000;
constexpr uint32_t kCmmSoftProofing = 0x4000;

// 'GRAY' 1, 'RGB ' 3, 'CMYK' 4, 'Lab ' 12, 'XYZ ' 13, 'CMY ' 14, others 0.
int ColorModel_FromSignature(uint32_t signature);

class CMM : public Generic {
  GCO_CLASS(CMM)

 public:
  static void FactoryInit(ClassRecord* c);  // initialises CMMi

  virtual ColorProfile* ProfileFromFile(const char* path) = 0;                        // 4
  virtual ColorProfile* ProfileFromMemory(const void* data, int32_t size) = 0;        // 5
  virtual ColorProfile* LabProfile(const double whiteXyY[3]) = 0;                     // 6
  virtual ColorProfile* GrayProfile(const double whiteXyY[3], double gamma) = 0;      // 7
  // 8: primaries are three xyY triples (red, green, blue); gammas may be null (no curves).
  virtual ColorProfile* RgbProfile(const double whiteXyY[3], const double primaries[9], const double* gammas) = 0;
  virtual void WhitePointFromTemp(double kelvin, double xyY[3]) = 0;                  // 9
  virtual void XYZToxyY(const double xyz[3], double xyY[3]) = 0;                      // 10
  // 11: CIE 1976 L*a*b*; a null white point is D50.
  virtual void XYZToLab(const double xyz[3], double lab[3], const double* whiteXyz) = 0;
  // 12: primaries are three XYZ triples; null gives the built-in sRGB profile.
  virtual ColorProfile* RgbProfileFromXYZ(const double whiteXyY[3], const double* primaries, const double* gammas) = 0;
  virtual ColorXform* CreateTransform(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) = 0;  // 13
  virtual ColorXform* CreateProofingTransform(ColorProfile* src, ColorProfile* dst, ColorProfile* proof,
                                              int intent, int proofIntent, uint32_t flags) = 0;  // 14
};

class CMMi : public CMM {
  GCO_CLASS(CMMi)

 public:
  // Class initialisation installs the memory plug-in and the silent log handler and makes the
  // shared instance; termination releases it and gives the library its own allocator back.
  static void FactoryInit(ClassRecord* c);
  static void FactoryTerm(ClassRecord* c);

  ColorProfile* ProfileFromFile(const char* path) override;
  ColorProfile* ProfileFromMemory(const void* data, int32_t size) override;
  ColorProfile* LabProfile(const double whiteXyY[3]) override;
  ColorProfile* GrayProfile(const double whiteXyY[3], double gamma) override;
  ColorProfile* RgbProfile(const double whiteXyY[3], const double primaries[9], const double* gammas) override;
  void WhitePointFromTemp(double kelvin, double xyY[3]) override;
  void XYZToxyY(const double xyz[3], double xyY[3]) override;
  void XYZToLab(const double xyz[3], double lab[3], const double* whiteXyz) override;
  ColorProfile* RgbProfileFromXYZ(const double whiteXyY[3], const double* primaries, const double* gammas) override;
  ColorXform* CreateTransform(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) override;
  ColorXform* CreateProofingTransform(ColorProfile* src, ColorProfile* dst, ColorProfile* proof, int intent,
                                      int proofIntent, uint32_t flags) override;
};

// The shared module (a new reference), made on first use.
CMM* CMMi_Shared();

class ColorProfile : public Generic {
  GCO_CLASS(ColorProfile)

 public:
  virtual int GetModel() const = 0;                                // 4
  virtual bool IsSubtractive() const;                              // 5: all but gray, RGB, Lab, XYZ
  virtual int GetNComponents() const = 0;                          // 6
  virtual bool Save(const char* path) = 0;                         // 7
  virtual uint32_t SaveSize() = 0;                                 // 8
  virtual bool SaveToMemory(void* buffer, uint32_t size) = 0;      // 9
  virtual bool Equal(ColorProfile* other) = 0;                     // 10
};

class ColorProfileI : public ColorProfile {
  GCO_CLASS(ColorProfileI)

 public:
  // Class operation 5: takes over the library handle (null gives null).
  static ColorProfileI* New(void* handle, bool withDescription);
  ~ColorProfileI() override;

  int GetModel() const override { return fModel; }
  int GetNComponents() const override { return fCount; }
  bool Save(const char* path) override;
  uint32_t SaveSize() override;
  bool SaveToMemory(void* buffer, uint32_t size) override;
  // Equal descriptions, case-insensitive, and equal contents; any two profiles whose descriptions
  // start with "sRGB " stand for the same space.
  bool Equal(ColorProfile* other) override;

  void* Handle() const { return fHandle; }
  const char* Description() const { return fDescription; }

 private:
  const uint8_t* Digest();

  void* fHandle = nullptr;
  int32_t fCount = 0;
  int32_t fModel = 0;
  char* fDescription = nullptr;
  bool fHasDigest = false;
  uint8_t fDigest[16] = {};
};

class ColorXform : public Generic {
  GCO_CLASS(ColorXform)

 public:
  virtual int GetModelIn() const = 0;         // 4
  virtual int GetNComponentsIn() const = 0;   // 5
  virtual int GetModelOut() const = 0;        // 6
  virtual int GetNComponentsOut() const = 0;  // 7
  virtual int GetIntent() const = 0;          // 8
  virtual void TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) = 0;  // 9
  // 10: 16-bit samples; order > 0 big-endian, < 0 little-endian, 0 the host's order.
  virtual void Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                           int32_t count) = 0;
  virtual void TransformFloats(const float* source, float* destination, int32_t count) = 0;     // 11
  virtual void TransformDoubles(const double* source, double* destination, int32_t count) = 0;  // 12
};

// The fields and operations every transform shares: counts and models from the two profiles.
class ColorXformPartial : public ColorXform {
  GCO_CLASS(ColorXformPartial)

 public:
  int GetModelIn() const override { return fModelIn; }
  int GetNComponentsIn() const override { return fCountIn; }
  int GetModelOut() const override { return fModelOut; }
  int GetNComponentsOut() const override { return fCountOut; }
  int GetIntent() const override { return fIntent; }
  void TransformBytes(const uint8_t*, uint8_t*, int32_t) override {}
  void Transform16(const uint8_t*, int, uint8_t*, int, int32_t) override {}
  void TransformFloats(const float* source, float* destination, int32_t count) override;
  // One pixel at a time through 16-bit host-order samples: v becomes trunc(v × 65535) (v limited
  // to [0, 1]), and each output sample s becomes s / 65535.
  void TransformDoubles(const double* source, double* destination, int32_t count) override;

 protected:
  // Counts and models from the profiles.
  void Init(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags);

  int32_t fCountIn = 0;
  int32_t fCountOut = 0;
  int32_t fModelIn = 0;
  int32_t fModelOut = 0;
  int32_t fIntent = 0;
  uint32_t fFlags = 0;
};

// A transform of the library.
class ColorXformI : public ColorXformPartial {
  GCO_CLASS(ColorXformI)

 public:
  // Both profiles must be ColorProfileI; null when the library cannot make the transform.
  static ColorXformI* Create(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags);
  static ColorXformI* CreateProofing(ColorProfile* src, ColorProfile* dst, ColorProfile* proof, int intent,
                                     int proofIntent, uint32_t flags);
  ~ColorXformI() override;

  void TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                   int32_t count) override;

 private:
  static ColorXformI* Make(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags);
  uint32_t Format(int count, int model, int bytes, bool swap) const;
  // Switches the library transform to the formats when they differ from the current ones.
  bool UseFormats(uint32_t in, uint32_t out);

  void* fTransform = nullptr;
  uint32_t fFormatIn = 0;
  uint32_t fFormatOut = 0;
};

}  // namespace pdfengine
