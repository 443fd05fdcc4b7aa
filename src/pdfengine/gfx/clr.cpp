/*
 * Creates, compares and converts colour objects whose components are kept as doubles in a fixed
 * array. Clr::New takes family and component count from the class record, so the constants below
 * decide what a new object is. The device classes convert straight from their own array, while
 * indirect classes answer from a base colour they hold a reference to. An indexed colour writes
 * its palette entry into that base on SetValues, and a later GetRgb or GetCmyk just reads the
 * base. The base is therefore shared state: whoever else holds it and sets it changes what the
 * indexed colour reports.
 */
#include "pdfengine/gfx/clr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clrrow.h"

namespace pdfengine {

namespace {

constexpr ClrClassData kRgbData{kClrRgb, 3};
constexpr ClrClassData kGrayData{kClrGray, 1};
constexpr ClrClassData kCmykData{kClrCmyk, 4};
constexpr ClrClassData kNoneData{kClrSeparation, 1};
constexpr ClrClassData kPatternData{kClrPattern, 1};
constexpr ClrClassData kIndirectData{kClrRgb, 1};
constexpr ClrClassData kIndexData{kClrIndexed, 1};

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

GCO_DEFINE_CLASS(Clr, Generic, 0, 0, &kRgbData);
GCO_DEFINE_CLASS(ClrGray, Clr, 0, 0, &kGrayData);
GCO_DEFINE_CLASS(ClrRgb, Clr, 0, 0, &kRgbData);
GCO_DEFINE_CLASS(ClrCmyk, Clr, 0, 0, &kCmykData);
GCO_DEFINE_CLASS(ClrNone, ClrGray, 0, 0, &kNoneData);
GCO_DEFINE_CLASS(ClrPat, Clr, 0, 0, &kPatternData);
GCO_DEFINE_CLASS(ClrIndirect, Clr, 0, 0, &kIndirectData);
GCO_DEFINE_CLASS(ClrIndex, ClrIndirect, 0, 0, &kIndexData);

// ---- Clr

Clr* Clr::New(ClassRecord* c) {
  auto* clr = static_cast<Clr*>(Generic::New(gco_InitClass(c)));
  // A class registered without its own data inherits that of its nearest ancestor. The walk ends
  // at Clr at the latest, because Clr has data; a record from outside the Clr hierarchy must not
  // be passed.
  const ClassRecord* walk = c;
  while (walk && !walk->data) walk = walk->parent;
  const auto* data = static_cast<const ClrClassData*>(walk->data);
  clr->fFamily = data->family;
  clr->fNVals = data->count;
  return clr;
}

Clr::Clr(const Clr& source, int) : Generic(source, 0), fFamily(source.fFamily), fMode(source.fMode), fNVals(source.fNVals) {
  std::memcpy(fScratch, source.fScratch, sizeof fScratch);
  std::memcpy(fValues, source.fValues, sizeof fValues);
}

// Within one family the stored components must match exactly. Gray and RGB may also equal each
// other, but only after both are reduced to 8 bits by truncation: gray 0.5 and RGB (0.501, 0.5,
// 0.5) all give 127 and count as equal. Any other mix of families is unequal.
bool Clr::Equal(const Clr* other) const {
  if (fFamily == other->Family()) {
    double theirs[MAX_COLOR_COMPONENTS];
    other->GetValues(theirs);
    return std::equal(fValues, fValues + fNVals, theirs);
  }
  auto grayOrRgb = [](int family) { return family == kClrGray || family == kClrRgb; };
  if (!grayOrRgb(fFamily) || !grayOrRgb(other->Family())) return false;
  double a[3], b[3];
  GetRgb(a);
  other->GetRgb(b);
  for (int c = 0; c < 3; ++c) {
    if (static_cast<int>(a[c] * 255) != static_cast<int>(b[c] * 255)) return false;
  }
  return true;
}

// The false result tells the caller that the pairs are the plain 0 to 1, so ClrIndex::New can skip
// scaling.
bool Clr::GetRanges(double* pairs) const {
  for (int i = 0; i < fNVals; ++i) {
    pairs[2 * i] = 0.0;
    pairs[2 * i + 1] = 1.0;
  }
  return false;
}

// Checks n before copying because fValues has a fixed size. fNVals is left alone, and with a
// smaller n the remaining components keep their old values.
void Clr::StoreValues(int n, const double* values) {
  if (n > MAX_COLOR_COMPONENTS) RaiseError<Error>(Error::RangeCheck);
  if (n > 0) std::copy(values, values + n, fValues);
}

int Clr::SetValues(int n, const double* values) {
  StoreValues(n, values);
  return n;
}

int Clr::GetValues(double* values) const {
  std::copy(fValues, fValues + fNVals, values);
  return fNVals;
}

// The qualified call bypasses overrides of GetValues, so the result is what this object itself
// stores.
int Clr::GetBaseValues(double* values) const { return Clr::GetValues(values); }

int Clr::GetBaseValuesF(float* values) const {
  double wide[MAX_COLOR_COMPONENTS];
  int n = GetBaseValues(wide);
  for (int i = 0; i < n; ++i) values[i] = static_cast<float>(wide[i]);
  return n;
}

// These defaults leave the output untouched, which is why the float variants below zero their
// buffers before calling them.
void Clr::GetGray(double*) const {}
void Clr::GetRgb(double*) const {}
void Clr::GetCmyk(double*) const {}
void Clr::SetRgb(const double*) {}

int Clr::SetValuesF(int n, const float* values) {
  // Has to be tested here as well as in StoreValues, since the widening loop fills a fixed array
  // before SetValues is reached.
  if (n > MAX_COLOR_COMPONENTS) RaiseError<Error>(Error::RangeCheck);
  double wide[MAX_COLOR_COMPONENTS];
  for (int i = 0; i < n; ++i) wide[i] = values[i];
  return SetValues(n, wide);
}

int Clr::GetValuesF(float* values) const {
  double wide[MAX_COLOR_COMPONENTS];
  int n = GetValues(wide);
  for (int i = 0; i < n; ++i) values[i] = static_cast<float>(wide[i]);
  return n;
}

void Clr::GetGrayF(float* gray) const {
  double g = 0;
  GetGray(&g);
  *gray = static_cast<float>(g);
}

void Clr::GetRgbF(float rgb[3]) const {
  double wide[3] = {};
  GetRgb(wide);
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<float>(wide[i]);
}

void Clr::GetCmykF(float cmyk[4]) const {
  double wide[4] = {};
  GetCmyk(wide);
  for (int i = 0; i < 4; ++i) cmyk[i] = static_cast<float>(wide[i]);
}

int Clr::DeviceFamily() const {
  return fFamily == kClrGray || fFamily == kClrRgb || fFamily == kClrCmyk ? fFamily : 0;
}

// In a subtractive space no ink is white, so white is all zeros there and all ones elsewhere.
void Clr::GetWhite(double* values) const { std::fill(values, values + fNVals, IsSubtractive() ? 0.0 : 1.0); }

void Clr::GetBlack(double* values) const { std::fill(values, values + fNVals, IsSubtractive() ? 1.0 : 0.0); }

int Clr::GetColorantNames(const char** names, int) const {
  if (names) names[0] = nullptr;
  return 0;
}

// ---- device spaces

void ClrGray::GetGray(double* gray) const { *gray = fValues[0]; }
void ClrGray::GetRgb(double rgb[3]) const { rgb[0] = rgb[1] = rgb[2] = fValues[0]; }
// All the darkness goes into black: gray 0.25 becomes (0, 0, 0, 0.75).
void ClrGray::GetCmyk(double cmyk[4]) const {
  cmyk[0] = cmyk[1] = cmyk[2] = 0;
  cmyk[3] = 1 - fValues[0];
}
// The weights add up to 1, so equal components keep their value and white stays 1.
void ClrGray::SetRgb(const double rgb[3]) { fValues[0] = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2]; }

void ClrRgb::GetGray(double* gray) const { *gray = 0.3 * fValues[0] + 0.59 * fValues[1] + 0.11 * fValues[2]; }
void ClrRgb::GetRgb(double rgb[3]) const { std::copy(fValues, fValues + 3, rgb); }
// No black is extracted: RGB black becomes (1, 1, 1, 0), not (0, 0, 0, 1).
void ClrRgb::GetCmyk(double cmyk[4]) const {
  for (int i = 0; i < 3; ++i) cmyk[i] = 1 - fValues[i];
  cmyk[3] = 0;
}
void ClrRgb::SetRgb(const double rgb[3]) { std::copy(rgb, rgb + 3, fValues); }

ClrCmyk* ClrCmyk::New() {
  auto* clr = static_cast<ClrCmyk*>(Clr::New(Class()));
  // The option is read once per object; clones copy the flag, so a later change of the option
  // affects only colours created after it.
  clr->fFastCmyk = Clr_FastCMYK();
  return clr;
}

// Takes the gray of the CMY part and subtracts black. The clamp is needed because heavy ink goes
// below zero: (1, 1, 1, 1) gives -1 and is returned as 0.
void ClrCmyk::GetGray(double* gray) const {
  const double* v = fValues;
  *gray = Clamp01(0.3 * (1 - v[0]) + 0.59 * (1 - v[1]) + 0.11 * (1 - v[2]) - v[3]);
}

void ClrCmyk::GetRgb(double rgb[3]) const {
  const double* v = fValues;
  // The fast way adds black to each ink: (0.2, 0, 0, 0.5) gives RGB (0.3, 0.5, 0.5). The other way
  // sends one pixel through the row converter, so a single colour gets the conversion that rows
  // get, at 16-bit precision.
  if (fFastCmyk) {
    for (int i = 0; i < 3; ++i) rgb[i] = Clamp01(1 - (v[i] + v[3]));
    return;
  }
  uint8_t in[8], out[6];
  // The clamp keeps each sample within 16 bits; the fraction is truncated, so 0.5 is written as
  // 32767.
  for (int i = 0; i < 4; ++i) Clr_Write16(in + 2 * i, static_cast<uint32_t>(Clamp01(v[i]) * 65535));
  Clr_RowCmykToRgb(in, out, 1, 1);
  for (int i = 0; i < 3; ++i) rgb[i] = Clr_Read16(out + 2 * i) / 65535.0;
}

void ClrCmyk::GetCmyk(double cmyk[4]) const { std::copy(fValues, fValues + 4, cmyk); }

void ClrCmyk::SetRgb(const double rgb[3]) {
  for (int i = 0; i < 3; ++i) fValues[i] = 1 - rgb[i];
  fValues[3] = 0;
}

// Black is the black ink alone; the inherited version would fill all four inks with 1.
void ClrCmyk::GetBlack(double* values) const {
  values[0] = values[1] = values[2] = 0;
  values[3] = 1;
}

int ClrCmyk::GetColorantNames(const char** names, int max) const {
  static const char* const kNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
  // The four names are copied without a further look at max, so the check has to come first. The
  // strings are static and must not be freed.
  rt_Check(max >= 4, "assert: maxNames >= numberof(cmyk)");
  std::copy(kNames, kNames + 4, names);
  return 4;
}

int ClrNone::GetColorantNames(const char** names, int max) const {
  if (names && max > 0) names[0] = "None";
  return 1;
}

void ClrPat::GetGray(double*) const { RaiseError<Error>(Error::AbstractMethod); }
void ClrPat::GetRgb(double*) const { RaiseError<Error>(Error::AbstractMethod); }
void ClrPat::GetCmyk(double*) const { RaiseError<Error>(Error::AbstractMethod); }
void ClrPat::SetRgb(const double*) { RaiseError<Error>(Error::AbstractMethod); }

// ---- ClrIndirect

ClrIndirect* ClrIndirect::New(ClassRecord* c, Clr* base) {
  auto* clr = static_cast<ClrIndirect*>(Clr::New(c));
  // This reference belongs to the new object and is given back in the destructor.
  gco_AddRef(base);
  clr->fBase = base;
  // Count and subtractive flag are cached here; they describe the base as it is at this moment.
  clr->fBaseCount = base->NComponents();
  clr->fBaseSubtractive = base->IsSubtractive();
  return clr;
}

// The base is cloned rather than shared because setting a colour writes into it; with a shared
// base, a change to the clone would show in the source.
ClrIndirect::ClrIndirect(const ClrIndirect& source, int)
    : Clr(source, 0),
      fBase(static_cast<Clr*>(source.fBase->Clone())),
      fBaseCount(source.fBaseCount),
      fBaseSubtractive(source.fBaseSubtractive) {}

ClrIndirect::~ClrIndirect() { gco_Release(fBase); }

// Swapping the sides peels off both wrappers: if other is indirect too, its Equal swaps again and
// the two bases end up being compared.
bool ClrIndirect::Equal(const Clr* other) const { return other->Equal(fBase); }

void ClrIndirect::SetMode(int mode) { ApplyMode(mode, false); }

// The values are read before anything changes, and the base gets its mode before they are set
// again, so the repeated conversion already runs under the new mode.
void ClrIndirect::ApplyMode(int mode, bool always) {
  double values[MAX_COLOR_COMPONENTS];
  int n = GetValues(values);
  int old = fMode;
  fMode = mode;
  fBase->SetMode(mode);
  if (always || mode != old) SetValues(n, values);
}

void ClrIndirect::ConvertRow8(const uint8_t*, uint8_t*, int32_t) {}
void ClrIndirect::ConvertRow16(const uint8_t*, uint8_t*, int32_t) {}

// ---- ClrIndex

ClrIndex* ClrIndex::New(ClassRecord* c, Clr* base, int32_t size, const uint8_t* table, int wide) {
  auto* clr = static_cast<ClrIndex*>(ClrIndirect::New(c, base));
  double ranges[2 * MAX_COLOR_COMPONENTS];
  // Bytes of the palette are later mapped to minimum + scale * byte / 255. For a component ranging
  // from -128 to 127 the scale is 255 and byte 128 gives 0.
  if (base->GetRanges(ranges)) {
    for (int i = 0; i < clr->fBaseCount; ++i) {
      clr->fMinimum[i] = ranges[2 * i];
      clr->fScale[i] = ranges[2 * i + 1] - ranges[2 * i];
    }
    clr->fHasRanges = 1;
  }
  clr->fWide = wide;
  clr->fSize = size;
  // With wide the block is twice as large, yet the table is still copied and read as one byte per
  // component.
  clr->fLookup = static_cast<uint8_t*>(rt_allocX(size, clr->fBaseCount * (wide ? 2 : 1)));
  if (table && clr->fLookup) std::memcpy(clr->fLookup, table, static_cast<size_t>(size) * clr->fBaseCount);
  return clr;
}

ClrIndex::ClrIndex(const ClrIndex& source, int)
    : ClrIndirect(source, 0), fWide(source.fWide), fSize(source.fSize), fHasRanges(source.fHasRanges) {
  std::memcpy(fScale, source.fScale, sizeof fScale);
  std::memcpy(fMinimum, source.fMinimum, sizeof fMinimum);
  // Copies the whole block, including the wide half, so that each object frees its own table.
  if (source.fLookup) fLookup = static_cast<uint8_t*>(rt_memdup(source.fLookup, source.TableBytes()));
}

ClrIndex::~ClrIndex() { rt_free(fLookup); }

void ClrIndex::SetBaseFromEntry(int64_t index) {
  // An index past either end uses the nearest entry. For an empty palette the index becomes 0 and
  // the loop below is skipped, so the base is set to zeros without touching the table.
  index = std::clamp<int64_t>(index, 0, std::max(0, fSize - 1));
  double components[MAX_COLOR_COMPONENTS] = {};
  for (int i = 0; i < fBaseCount && fSize > 0; ++i) {
    components[i] = fLookup[index * fBaseCount + i] / 255.0;
    if (fHasRanges) components[i] = fScale[i] * components[i] + fMinimum[i];
  }
  fBase->SetValues(fBaseCount, components);
}

int ClrIndex::SetValues(int n, const double* values) {
  double v = n > 0 ? values[0] : 0.0;
  fValues[0] = v;
  // Limited as a real first, so that no value from a file overflows the conversion.
  double index = std::trunc(std::clamp(v + 0.5, -1.0, static_cast<double>(fSize)));
  // NaN passes through the clamp and would have no defined integer value, so it selects entry 0.
  SetBaseFromEntry(std::isnan(index) ? 0 : static_cast<int64_t>(index));
  return n;
}

void ClrIndex::ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (fSize <= 0) return;
  for (int32_t i = 0; i < count; ++i, destination += fBaseCount) {
    // One byte cannot number more than 256 entries, so for larger palettes it is spread over the
    // whole table: with 512 entries 0 gives 0, 128 gives 257 and 255 gives 511. Smaller palettes
    // take the byte as the index, limited to the last entry by the next line.
    int entry = fSize <= 256 ? source[i] : (source[i] * fSize - 1) / 255;
    entry = std::min(entry, fSize - 1);
    std::memcpy(destination, fLookup + static_cast<size_t>(entry) * fBaseCount, fBaseCount);
  }
}

void ClrIndex::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  if (fSize <= 0) return;
  for (int32_t i = 0; i < count; ++i, source += 2) {
    int entry = std::min(static_cast<int>(Clr_Read16(source)), fSize - 1);
    const uint8_t* bytes = fLookup + static_cast<size_t>(entry) * fBaseCount;
    // Writing the byte twice multiplies it by 257, so 255 becomes exactly 65535, and the sample
    // reads the same in either byte order.
    for (int c = 0; c < fBaseCount; ++c, destination += 2) destination[0] = destination[1] = bytes[c];
  }
}

int ClrIndex::GetEntry(int32_t index, uint8_t* bytes) const {
  // Unlike the conversions, this does not fall back to a nearby entry: bytes stays untouched and 0
  // is returned.
  if (index < 0 || index >= fSize) return 0;
  std::memcpy(bytes, fLookup + static_cast<size_t>(index) * fBaseCount, fBaseCount);
  return fBaseCount;
}

// Removes one level of indirection per call and returns this object, unchanged if the base is not
// indirect.
ClrIndex* ClrIndex::FlattenBase() {
  auto* indirect = gco_Cast<ClrIndirect>(fBase);
  if (!indirect) return this;
  Clr* newBase = indirect->BaseColor();
  // The new base is owned by the old one, so it needs its own reference before the old base is
  // released further down.
  gco_AddRef(newBase);
  int32_t newCount = newBase->NComponents();
  auto* table = static_cast<uint8_t*>(rt_allocX(std::max(fSize, 1), newCount));
  // Must run while the old table and old base still exist, since it reads the one through the
  // other.
  indirect->ConvertRow8(fLookup, table, fSize);
  rt_free(fLookup);
  fLookup = table;
  fWide = 0;
  gco_Release(fBase);
  fBase = newBase;
  fBaseCount = newCount;
  return this;
}

// ---- free functions

Clr* Clr_DeviceSpace(int n) {
  switch (n) {
    case 1:
      return ClrGray::New();
    case 3:
      return ClrRgb::New();
    case 4:
      return ClrCmyk::New();
    default:
      RaiseErrorMsg<Error>(Error::RangeCheck, "device colour space of 1, 3 or 4 components expected");
  }
}

namespace {

// The position in the table is the result, so the order of the names is part of the interface. A
// null or unknown name gives 0 and thus means the same as the first entry; "/Screen" in the blend
// mode table gives 2.
int IndexOfName(const char* name, const char* const* names, int count) {
  if (!name) return 0;
  if (name[0] == '/') ++name;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(name, names[i]) == 0) return i;
  }
  return 0;
}

}  // namespace

int Clr_IntentFromName(const char* name) {
  static const char* const kIntents[] = {"Perceptual", "RelativeColorimetric", "Saturation", "AbsoluteColorimetric"};
  return IndexOfName(name, kIntents, 4);
}

int Clr_BlendModeFromName(const char* name) {
  static const char* const kModes[] = {"Normal",    "Multiply",  "Screen",    "Overlay", "Darken",     "Lighten",
                                       "ColorDodge", "ColorBurn", "HardLight", "SoftLight", "Difference", "Exclusion",
                                       "Hue",       "Saturation", "Color",    "Luminosity"};
  return IndexOfName(name, kModes, 16);
}

bool Clr_FastCMYK() { return rt_Options::GetBool("FastCMYK", false); }

}  // namespace pdfengine
