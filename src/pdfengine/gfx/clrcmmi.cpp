/*
 * Connects the engine to the Little CMS library: it opens or builds colour profiles, links them
 * into transforms and runs pixels through them. Class initialisation installs the engine's
 * allocator in the library and creates one shared module object, from which profiles and
 * transforms are then requested. A profile object owns its library handle, and a transform object
 * owns its library transform. Float and double pixels are reduced to 16-bit samples and go through
 * the same path as 16-bit rows. The sample format is state kept in the transform and switched on
 * demand, so overlapping calls with different formats on one transform would disturb each other.
 */
#include "pdfengine/gfx/clrcmmi.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gfx/clrmgr.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CMM, Generic);
GCO_DEFINE_CLASS(CMMi, CMM);
GCO_DEFINE_CLASS(ColorProfile, Generic);
GCO_DEFINE_CLASS(ColorProfileI, ColorProfile);
GCO_DEFINE_CLASS(ColorXform, Generic);
GCO_DEFINE_CLASS(ColorXformPartial, ColorXform);
GCO_DEFINE_CLASS(ColorXformI, ColorXformPartial);

int ColorModel_FromSignature(uint32_t signature) {
  switch (signature) {
    case cmsSigGrayData:
      return kModelGray;
    case cmsSigRgbData:
      return kModelRgb;
    case cmsSigCmykData:
      return kModelCmyk;
    case cmsSigLabData:
      return kModelLab;
    case cmsSigXYZData:
      return kModelXyz;
    case cmsSigCmyData:
      return kModelCmy;
    // Zero stands for a space without a model here; ColorProfile::IsSubtractive counts it as
    // subtractive.
    default:
      return 0;
  }
}

// ---- the module and the library set-up

namespace {

// Holds the reference made in FactoryInit; CMMi_Shared adds one more for each caller.
CMMi* gShared = nullptr;

// The library's own ceiling for one block; a hostile profile asks for more and gets null.
constexpr cmsUInt32Number kMaxLibraryBlock = 512u * 1024 * 1024;

void* LibraryMalloc(cmsContext, cmsUInt32Number size) {
  // The limit also keeps the size within int32_t, so the cast below cannot turn negative. A
  // request for 0 bytes is raised to 1.
  if (size > kMaxLibraryBlock) return nullptr;
  return rt_alloc(static_cast<int32_t>(std::max<cmsUInt32Number>(size, 1)));
}

void LibraryFree(cmsContext, void* memory) {
  if (memory) rt_free(memory);
}

void* LibraryRealloc(cmsContext, void* memory, cmsUInt32Number size) {
  // Refusing leaves the old block allocated and still owned by the library. A null block is
  // treated as a new allocation.
  if (size > kMaxLibraryBlock) return nullptr;
  int32_t bytes = static_cast<int32_t>(std::max<cmsUInt32Number>(size, 1));
  return memory ? rt_realloc(memory, bytes) : rt_alloc(bytes);
}

// The trailing null entries are the optional functions, which the library then builds from the
// three given here.
cmsPluginMemHandler gMemoryPlugin = {
    {cmsPluginMagicNumber, 2000, cmsPluginMemHandlerSig, nullptr}, LibraryMalloc, LibraryFree, LibraryRealloc,
    nullptr, nullptr, nullptr};

// Failures are noticed through null handles and false results, so the message text is dropped.
void DiscardLibraryMessage(cmsContext, cmsUInt32Number, const char*) {}

// The curve of CIE Lab: a cube root with a straight line near zero, where the root would be too
// steep. Both pieces give about 0.2069 at the threshold, so there is no jump.
double CieF(double t) { return t > 0.008856451679035631 ? std::cbrt(t) : 7.787037037037037 * t + 0.13793103448275862; }

// Room for the components of any colour of the engine.
constexpr int kMaxChannels = 32;

cmsCIExyY XyY(const double v[3]) { return cmsCIExyY{v[0], v[1], v[2]}; }

}  // namespace

void CMM::FactoryInit(ClassRecord* c) {
  // Initialising the abstract class pulls in the implementation, whose own FactoryInit does the
  // set-up. The test ignores calls made for other class records.
  if (c == &CMM::gClass) CMMi::Class();
}

void CMMi::FactoryInit(ClassRecord* c) {
  if (c != &CMMi::gClass) return;
  // The allocator has to be in place before the library creates anything, because a block must be
  // freed by the same handler that allocated it.
  cmsPlugin(&gMemoryPlugin);
  cmsSetLogErrorHandler(DiscardLibraryMessage);
  gShared = static_cast<CMMi*>(Generic::New(c));
}

void CMMi::FactoryTerm(ClassRecord* c) {
  if (c != &CMMi::gClass) return;
  // The stopping thread's manager holds profiles and transforms of the library: they go while
  // the library still allocates from the engine.
  ColorMgr_ReleaseCurrent();
  // The global is cleared before the release, so it never points to a destroyed module.
  CMMi* shared = gShared;
  gShared = nullptr;
  gco_Release(shared);
  // Comes after the releases: what they free must still go through the engine's handler.
  cmsUnregisterPlugins();
  cmsSetLogErrorHandler(nullptr);
}

CMM* CMMi_Shared() {
  // gShared is filled in by the class initialisation, so that has to have run first. The caller
  // owns the reference added below.
  CMMi::Class();
  gco_AddRef(gShared);
  return gShared;
}

ColorProfile* CMMi::ProfileFromFile(const char* path) {
  // A file that cannot be opened or parsed yields a null handle, which New passes on as a null
  // profile; the other constructors rely on this too.
  return ColorProfileI::New(cmsOpenProfileFromFileTHR(nullptr, path, "r"), true);
}

ColorProfile* CMMi::ProfileFromMemory(const void* data, int32_t size) {
  if (!data || size <= 0) return nullptr;
  // The library copies the block when it opens it for reading, so data may be freed after the
  // call.
  return ColorProfileI::New(cmsOpenProfileFromMemTHR(nullptr, data, static_cast<cmsUInt32Number>(size)), true);
}

ColorProfile* CMMi::LabProfile(const double whiteXyY[3]) {
  cmsCIExyY white = XyY(whiteXyY);
  return ColorProfileI::New(cmsCreateLab2ProfileTHR(nullptr, &white), false);
}

ColorProfile* CMMi::GrayProfile(const double whiteXyY[3], double gamma) {
  cmsCIExyY white = XyY(whiteXyY);
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  if (!curve) return nullptr;
  cmsHPROFILE handle = cmsCreateGrayProfileTHR(nullptr, &white, curve);
  // The profile has its own copy of the curve, so the curve is freed whether or not the profile
  // was created.
  cmsFreeToneCurve(curve);
  return ColorProfileI::New(handle, false);
}

// The primaries are three xyY triples in the order red, green, blue. Without gammas the profile is
// written without tone curves.
ColorProfile* CMMi::RgbProfile(const double whiteXyY[3], const double primaries[9], const double* gammas) {
  cmsCIExyY white = XyY(whiteXyY);
  cmsCIExyYTRIPLE triple = {XyY(primaries), XyY(primaries + 3), XyY(primaries + 6)};
  cmsToneCurve* curves[3] = {};
  if (gammas) {
    for (int i = 0; i < 3; ++i) curves[i] = cmsBuildGamma(nullptr, gammas[i]);
  }
  cmsHPROFILE handle = nullptr;
  // If one of the requested curves could not be built, no profile is made and the result is null;
  // the loop below still frees those that were.
  if (!gammas || (curves[0] && curves[1] && curves[2])) {
    handle = cmsCreateRGBProfileTHR(nullptr, &white, &triple, gammas ? curves : nullptr);
  }
  for (cmsToneCurve* curve : curves) {
    if (curve) cmsFreeToneCurve(curve);
  }
  if (handle) cmsSetProfileVersion(handle, 4.3);
  return ColorProfileI::New(handle, false);
}

void CMMi::WhitePointFromTemp(double kelvin, double xyY[3]) {
  cmsCIExyY white{0.3457, 0.3585, 1.0};  // D50, kept when the temperature is out of the library's range
  cmsWhitePointFromTemp(&white, kelvin);
  xyY[0] = white.x;
  xyY[1] = white.y;
  xyY[2] = white.Y;
}

// Example: XYZ (0.9642, 1, 0.8249) has the sum 2.7891 and gives x 0.3457, y 0.3585, with Y kept as
// 1.
void CMMi::XYZToxyY(const double xyz[3], double xyY[3]) {
  double sum = xyz[0] + xyz[1] + xyz[2];
  xyY[0] = xyz[0] / sum;
  xyY[1] = xyz[1] / sum;
  xyY[2] = xyz[1];
}

void CMMi::XYZToLab(const double xyz[3], double lab[3], const double* whiteXyz) {
  static const double kD50[3] = {0.9642, 1.0, 0.8249};
  // A null white point means D50. The white itself always maps to Lab (100, 0, 0), since all three
  // ratios are 1.
  const double* white = whiteXyz ? whiteXyz : kD50;
  double fx = CieF(xyz[0] / white[0]), fy = CieF(xyz[1] / white[1]), fz = CieF(xyz[2] / white[2]);
  lab[0] = 116 * fy - 16;
  lab[1] = 500 * (fx - fy);
  lab[2] = 200 * (fy - fz);
}

ColorProfile* CMMi::RgbProfileFromXYZ(const double whiteXyY[3], const double* primaries, const double* gammas) {
  // Null primaries ask for sRGB, and the white point and gammas are then ignored. The description
  // is read for this profile so that Equal can recognise it as sRGB.
  if (!primaries) {
    cmsHPROFILE handle = cmsCreate_sRGBProfileTHR(nullptr);
    if (handle) cmsSetProfileVersion(handle, 2.1);
    return ColorProfileI::New(handle, true);
  }
  double xyY[9];
  for (int i = 0; i < 3; ++i) XYZToxyY(primaries + 3 * i, xyY + 3 * i);
  return RgbProfile(whiteXyY, xyY, gammas);
}

ColorXform* CMMi::CreateTransform(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) {
  return ColorXformI::Create(src, dst, intent, flags);
}

ColorXform* CMMi::CreateProofingTransform(ColorProfile* src, ColorProfile* dst, ColorProfile* proof, int intent,
                                          int proofIntent, uint32_t flags) {
  return ColorXformI::CreateProofing(src, dst, proof, intent, proofIntent, flags);
}

// ---- profiles

bool ColorProfile::IsSubtractive() const {
  int model = GetModel();
  // Tests for the additive models, so CMYK, CMY and any unrecognised model are reported as
  // subtractive.
  return !(model == kModelGray || model == kModelRgb || model == kModelLab || model == kModelXyz);
}

// Takes over the handle, which the destructor closes. Component count and model are read once
// here. Without withDescription the description stays null, and Equal then answers false for that
// profile.
ColorProfileI* ColorProfileI::New(void* handle, bool withDescription) {
  if (!handle) return nullptr;
  auto* profile = static_cast<ColorProfileI*>(Generic::New(Class()));
  profile->fHandle = handle;
  cmsColorSpaceSignature space = cmsGetColorSpace(handle);
  profile->fCount = static_cast<int32_t>(cmsChannelsOf(space));
  profile->fModel = ColorModel_FromSignature(space);
  if (withDescription) {
    auto* mlu = static_cast<cmsMLU*>(cmsReadTag(handle, cmsSigProfileDescriptionTag));
    char text[256];
    if (mlu && cmsMLUgetASCII(mlu, "en", "US", text, sizeof text) > 0) {
      // The text is cut to the buffer, and this guarantees the terminator that strlen needs.
      text[sizeof text - 1] = 0;
      profile->fDescription = static_cast<char*>(rt_memdup(text, static_cast<int32_t>(std::strlen(text) + 1)));
    }
  }
  return profile;
}

ColorProfileI::~ColorProfileI() {
  if (fHandle) cmsCloseProfile(fHandle);
  rt_free(fDescription);
}

bool ColorProfileI::Save(const char* path) {
  cmsIOHANDLER* io = cmsOpenIOhandlerFromFile(nullptr, path, "w");
  if (!io) return false;
  bool written = cmsSaveProfileToIOhandler(fHandle, io) != 0;
  // Closing can fail too, when buffered data does not reach the disk, so both results count. A
  // file that was only partly written is removed.
  bool closed = cmsCloseIOhandler(io) != 0;
  if (!(written && closed)) std::remove(path);
  return written && closed;
}

// With no output handler the library writes nothing and only reports the size, which is what a
// buffer for SaveToMemory needs.
uint32_t ColorProfileI::SaveSize() { return cmsSaveProfileToIOhandler(fHandle, nullptr); }

bool ColorProfileI::SaveToMemory(void* buffer, uint32_t size) {
  cmsUInt32Number bytes = size;
  return cmsSaveProfileToMem(fHandle, buffer, &bytes) != 0;
}

// Computes the MD5 profile ID on first use and keeps it; after a failure the next call tries
// again. The returned 16 bytes belong to this object.
const uint8_t* ColorProfileI::Digest() {
  if (!fHasDigest) {
    fHasDigest = cmsMD5computeID(fHandle) != 0;
    if (fHasDigest) cmsGetHeaderProfileID(fHandle, fDigest);
  }
  return fHasDigest ? fDigest : nullptr;
}

bool ColorProfileI::Equal(ColorProfile* other) {
  auto* that = gco_Cast<ColorProfileI>(other);
  if (!that || !fDescription || !that->fDescription) return false;
  // Profiles whose descriptions both start with "sRGB " count as the same space without comparing
  // their contents, so differently worded or built sRGB profiles match.
  if (rt_strnicmp(fDescription, "sRGB ", 5) == 0 && rt_strnicmp(that->fDescription, "sRGB ", 5) == 0) return true;
  if (rt_stricmp(fDescription, that->fDescription) != 0) return false;
  // A description names a space only loosely: profiles of different contents may share it.
  const uint8_t* mine = Digest();
  const uint8_t* theirs = that->Digest();
  return mine && theirs && std::memcmp(mine, theirs, 16) == 0;
}

// ---- transforms

void ColorXformPartial::Init(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) {
  // Only numbers are copied from the profiles; no reference to them is kept.
  fCountIn = src->GetNComponents();
  fModelIn = src->GetModel();
  fCountOut = dst->GetNComponents();
  fModelOut = dst->GetModel();
  fIntent = intent;
  fFlags = flags;
}

void ColorXformPartial::TransformFloats(const float* source, float* destination, int32_t count) {
  double in[kMaxChannels], out[kMaxChannels];
  for (int32_t p = 0; p < count; ++p, source += fCountIn, destination += fCountOut) {
    for (int i = 0; i < fCountIn; ++i) in[i] = source[i];
    // Goes pixel by pixel through the virtual double version, so a subclass that overrides it
    // serves floats too. The local arrays limit a pixel to 32 components on each side.
    TransformDoubles(in, out, 1);
    for (int i = 0; i < fCountOut; ++i) destination[i] = static_cast<float>(out[i]);
  }
}

void ColorXformPartial::TransformDoubles(const double* source, double* destination, int32_t count) {
  uint16_t in[kMaxChannels], out[kMaxChannels];
  for (int32_t p = 0; p < count; ++p, source += fCountIn, destination += fCountOut) {
    for (int i = 0; i < fCountIn; ++i) {
      // Values outside 0 to 1 would not fit the 16-bit sample, and NaN would pass through the
      // clamp, so it becomes 0. The product is truncated: 0.5 turns into 32767 and, if the
      // transform left it as is, would come back as 0.49999.
      double v = std::isnan(source[i]) ? 0.0 : std::clamp(source[i], 0.0, 1.0);
      in[i] = static_cast<uint16_t>(v * 65535);
    }
    // Order 0 on both sides means the samples are in the host's own byte order, as the local
    // arrays are.
    Transform16(reinterpret_cast<const uint8_t*>(in), 0, reinterpret_cast<uint8_t*>(out), 0, 1);
    for (int i = 0; i < fCountOut; ++i) destination[i] = out[i] / 65535.0;
  }
}

uint32_t ColorXformI::Format(int count, int model, int bytes, bool swap) const {
  // Lab is named explicitly because the library encodes its samples differently; for other models
  // the colour space field stays 0 and is not checked against the profile.
  return CHANNELS_SH(count) | BYTES_SH(bytes) | (model == kModelLab ? COLORSPACE_SH(PT_Lab) : 0) |
         (swap ? ENDIAN16_SH(1) : 0);
}

ColorXformI* ColorXformI::Make(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) {
  auto* xform = static_cast<ColorXformI*>(Generic::New(Class()));
  xform->Init(src, dst, intent, flags);
  // Init must have run, as it supplies the counts and models. Starting with 16-bit samples
  // matters: the library lets the buffer format of a transform be changed later only if it was
  // created with at least 16 bits.
  xform->fFormatIn = xform->Format(xform->fCountIn, xform->fModelIn, 2, false);
  xform->fFormatOut = xform->Format(xform->fCountOut, xform->fModelOut, 2, false);
  return xform;
}

ColorXformI* ColorXformI::Create(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags) {
  auto* in = gco_Cast<ColorProfileI>(src);
  auto* out = gco_Cast<ColorProfileI>(dst);
  if (!in || !out) return nullptr;
  ColorXformI* xform = Make(src, dst, intent, flags);
  cmsHPROFILE profiles[2] = {in->Handle(), out->Handle()};
  // With no output handle the chain consists of the input profile alone.
  xform->fTransform = cmsCreateMultiprofileTransformTHR(cmsGetProfileContextID(in->Handle()), profiles,
                                                        out->Handle() ? 2 : 1, xform->fFormatIn, xform->fFormatOut,
                                                        static_cast<cmsUInt32Number>(intent), flags);
  // The half-built object is released on failure; its destructor accepts the missing transform.
  if (!xform->fTransform) {
    xform->Release();
    return nullptr;
  }
  return xform;
}

ColorXformI* ColorXformI::CreateProofing(ColorProfile* src, ColorProfile* dst, ColorProfile* proof, int intent,
                                         int proofIntent, uint32_t flags) {
  auto* in = gco_Cast<ColorProfileI>(src);
  auto* out = gco_Cast<ColorProfileI>(dst);
  auto* proofing = gco_Cast<ColorProfileI>(proof);
  rt_Check(in && out, "assert: input && output");
  // A null proof profile is accepted, but one of a foreign class is not, as it would otherwise be
  // dropped silently.
  rt_Check((proof != nullptr) == (proofing != nullptr), "assert: (proofing != 0) == (iProofing != 0)");
  ColorXformI* xform = Make(src, dst, intent, flags);
  // The soft-proofing flag is added whatever the caller passed, since the library ignores the
  // proof profile without a proofing flag.
  xform->fTransform = cmsCreateProofingTransformTHR(
      cmsGetProfileContextID(in->Handle()), in->Handle(), xform->fFormatIn, out->Handle(), xform->fFormatOut,
      proofing ? proofing->Handle() : nullptr, static_cast<cmsUInt32Number>(intent),
      static_cast<cmsUInt32Number>(proofIntent), flags | kCmmSoftProofing);
  if (!xform->fTransform) {
    xform->Release();
    return nullptr;
  }
  return xform;
}

ColorXformI::~ColorXformI() {
  if (fTransform) cmsDeleteTransform(fTransform);
}

bool ColorXformI::UseFormats(uint32_t in, uint32_t out) {
  // Rows usually repeat the same format, so the library is called only on a change. If it refuses,
  // the recorded formats stay as they were and still match the transform.
  if (in == fFormatIn && out == fFormatOut) return true;
  if (!cmsChangeBuffersFormat(fTransform, in, out)) return false;
  fFormatIn = in;
  fFormatOut = out;
  return true;
}

void ColorXformI::TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (count <= 0) return;
  // If the format cannot be set, the destination is left unwritten and no error is reported;
  // Transform16 behaves the same way.
  if (UseFormats(Format(fCountIn, fModelIn, 1, false), Format(fCountOut, fModelOut, 1, false))) {
    cmsDoTransform(fTransform, source, destination, static_cast<cmsUInt32Number>(count));
  }
}

void ColorXformI::Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                              int32_t count) {
  if (count <= 0) return;
  // The host is little-endian: big-endian samples are swapped by the library.
  if (UseFormats(Format(fCountIn, fModelIn, 2, sourceOrder > 0), Format(fCountOut, fModelOut, 2, destinationOrder > 0))) {
    cmsDoTransform(fTransform, source, destination, static_cast<cmsUInt32Number>(count));
  }
}

}  // namespace pdfengine
