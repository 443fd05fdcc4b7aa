/*
 * Turns tints of named inks into colours of an alternate space, for a single colour through
 * SetValues and for rows of 8-bit or big-endian 16-bit pixels. Each space follows the same path:
 * tints come in, a tint transform, a sampled palette or a sum of inks gives alternate components,
 * and these go to the base colour or are scaled to samples in the row. Sums of ink treat additive
 * alternates as 1 minus the component, so that zero tint is white in both kinds. Objects are
 * reference counted, and error paths release what they hold before raising.
 */
#include "pdfengine/gfx/clrsep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/mbuf.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gco/stringpool.h"
#include "pdfengine/gfx/clrcms.h"
#include "pdfengine/gfx/clrrow.h"

namespace pdfengine {

namespace {

constexpr ClrClassData kDeviceNData{kClrDeviceN, 1};
constexpr ClrClassData kSeparationData{kClrSeparation, 1};
constexpr ClrClassData kSepTintData{kClrRgb, 1};

// NaN is turned into 0 first because std::clamp would hand it back, and callers cast the result to
// an integer sample.
double Clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Room for the outputs of any tint transform.
constexpr int kOutputRoom = 64;

// Drops one leading slash, so "/Gold" is stored as "Gold". A null name becomes empty, and a long
// one is cut to size - 1 characters plus the terminator.
void CopyName(char* destination, int size, const char* name) {
  if (!name) name = "";
  if (name[0] == '/') ++name;
  std::snprintf(destination, static_cast<size_t>(size), "%s", name);
}

}  // namespace

GCO_DEFINE_CLASS(ClrDev, ClrIndirect, 0, 0, &kDeviceNData);
GCO_DEFINE_CLASS(ClrSep, ClrIndex, 0, 0, &kSeparationData);
GCO_DEFINE_CLASS(ClrSepTint, ClrIndirect, 0, 0, &kSepTintData);
GCO_DEFINE_CLASS(ClrDevSeps, ClrDev);
GCO_DEFINE_CLASS(ClrDevJoin, ClrDevSeps);
GCO_DEFINE_CLASS(DropperFunc, Function);

// ---- ClrDev

ClrDev* ClrDev::New(ClassRecord* c, const char* const* names, int count, Clr* alternate, Function* tint) {
  // Refusing here, before the object exists, leaves nothing to release. The upper limit also keeps
  // the fixed arrays of MAX_COLOR_COMPONENTS large enough for subclasses that index them by
  // colorant.
  if (count < 1 || count > MAX_COLOR_COMPONENTS || !alternate) RaiseErrorMsg<Error>(Error::RangeCheck, "DeviceN colorant count");
  auto* clr = static_cast<ClrDev*>(ClrIndirect::New(c, alternate));
  gco_AddRef(tint);
  clr->fTint = tint;
  clr->fNVals = count;
  clr->fNames = names ? StringArray::NewFrom(names, count) : StringArray::New();
  double ranges[2 * MAX_COLOR_COMPONENTS];
  // Ranges are kept as minimum and extent for Normalised. A component running from -128 to 127
  // gets minimum -128 and extent 255; an alternate without ranges is taken to be 0 to 1 already.
  if (alternate->GetRanges(ranges)) {
    clr->fHasRanges = 1;
    for (int j = 0; j < clr->fBaseCount; ++j) {
      clr->fMinimum[j] = ranges[2 * j];
      clr->fExtent[j] = ranges[2 * j + 1] - ranges[2 * j];
    }
  }
  return clr;
}

// The shared objects each gain a reference, since both destructors will release them. A copy made
// before the lookup table exists builds its own later.
ClrDev::ClrDev(const ClrDev& source, int)
    : ClrIndirect(source, 0), fTint(source.fTint), fHasRanges(source.fHasRanges), fTable(source.fTable), fNames(source.fNames) {
  gco_AddRef(fTint);
  gco_AddRef(fTable);
  gco_AddRef(fNames);
  std::memcpy(fMinimum, source.fMinimum, sizeof fMinimum);
  std::memcpy(fExtent, source.fExtent, sizeof fExtent);
}

ClrDev::~ClrDev() {
  gco_Release(fTint);
  gco_Release(fTable);
  gco_Release(fNames);
}

// Works in zero-filled buffers of kOutputRoom values, so a transform may write more outputs than
// the base has components; the surplus is dropped. Without a tint transform the result is all
// zeros.
void ClrDev::TintToBase(const double* tints, double* base) {
  double in[kOutputRoom] = {}, out[kOutputRoom] = {};
  std::copy(tints, tints + fNVals, in);
  if (fTint) fTint->Evaluate(in, out);
  std::copy(out, out + fBaseCount, base);
}

int ClrDev::SetValues(int n, const double* values) {
  StoreValues(n, values);
  double base[kOutputRoom];
  TintToBase(fValues, base);
  fBase->SetValues(fBaseCount, base);
  return n;
}

// The return value is the colorant count, not the number of names written. With max 2 and five
// colorants, two names are stored and 5 is returned; a space made without names stores none.
int ClrDev::GetColorantNames(const char** names, int max) const {
  int n = std::min(max, fNames->Count());
  for (int i = 0; i < n; ++i) names[i] = fNames->Get(i);
  return fNVals;
}

double ClrDev::Normalised(int j, double x) const {
  if (fHasRanges) x = (x - fMinimum[j]) / fExtent[j];
  return Clamp01(x);
}

// With one colorant there are only 256 possible pixels, so the first row samples the tint
// transform into fTable and later rows copy from it. Over a three-component base, sample 128
// copies the 3 bytes at offset 384. The table is not rebuilt here, so fTint must not change once
// it exists.
void ClrDev::ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) {
  double tints[kOutputRoom] = {}, base[kOutputRoom];
  if (fNVals == 1 && count >= 0) {
    if (!fTable) {
      fTable = MBuf::NewSize(256 * fBaseCount);
      auto* table = static_cast<uint8_t*>(fTable->Data());
      for (int i = 0; i < 256; ++i) {
        tints[0] = i / 255.0;
        TintToBase(tints, base);
        // The cast cuts off the fraction: 0.5 becomes 127, and only a full 1.0 reaches 255.
        for (int j = 0; j < fBaseCount; ++j) table[i * fBaseCount + j] = static_cast<uint8_t>(Normalised(j, base[j]) * 255);
      }
    }
    const auto* table = static_cast<const uint8_t*>(fTable->Data());
    for (int32_t p = 0; p < count; ++p, destination += fBaseCount) std::memcpy(destination, table + source[p] * fBaseCount, fBaseCount);
    return;
  }
  // With two or more colorants the tint transform runs for every pixel.
  for (int32_t p = 0; p < count; ++p, source += fNVals, destination += fBaseCount) {
    for (int i = 0; i < fNVals; ++i) tints[i] = source[i] / 255.0;
    TintToBase(tints, base);
    for (int j = 0; j < fBaseCount; ++j) destination[j] = static_cast<uint8_t>(Normalised(j, base[j]) * 255);
  }
}

// No table is used at this depth, even for one colorant. Samples are read and written big-endian,
// and 65535 stands for a tint of 1.0.
void ClrDev::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  double tints[kOutputRoom] = {}, base[kOutputRoom];
  for (int32_t p = 0; p < count; ++p, source += 2 * fNVals, destination += 2 * fBaseCount) {
    for (int i = 0; i < fNVals; ++i) tints[i] = Clr_Read16(source + 2 * i) / 65535.0;
    TintToBase(tints, base);
    for (int j = 0; j < fBaseCount; ++j) {
      Clr_Write16(destination + 2 * j, static_cast<uint32_t>(Normalised(j, base[j]) * 65535));
    }
  }
}

// ---- ClrSep

Clr* ClrSep::New(ClassRecord* c, const char* name, Clr* alternate, Function* tint) {
  // Both "/None" and "none" match. The returned space then ignores the alternate and the tint
  // transform, and neither is touched.
  const char* bare = name && name[0] == '/' ? name + 1 : name;
  if (bare && rt_stricmp(bare, "None") == 0) return ClrNone::New();
  int n = alternate->NComponents();
  auto* table = static_cast<uint8_t*>(rt_allocX(256, std::max(n, 1)));
  double ranges[2 * MAX_COLOR_COMPONENTS];
  bool hasRanges = alternate->GetRanges(ranges);
  // Row i of the palette holds the alternate colour for tint i / 255, n bytes per row. A null tint
  // transform leaves the outputs at zero.
  for (int i = 0; i < 256; ++i) {
    double in[kOutputRoom] = {i / 255.0}, out[kOutputRoom] = {};
    try {
      if (tint) tint->Evaluate(in, out);
    } catch (...) {
      rt_free(table);  // a tint transform that fails makes no colour space
      throw;
    }
    for (int j = 0; j < n; ++j) {
      // Palette bytes span the component's own range: an output of 50 in a range of 0 to 100 gives
      // 0.5 and is stored as 127.
      double x = hasRanges ? (out[j] - ranges[2 * j]) / (ranges[2 * j + 1] - ranges[2 * j]) : out[j];
      table[i * n + j] = static_cast<uint8_t>(255 * Clamp01(x));
    }
  }
  auto* clr = static_cast<ClrSep*>(ClrIndex::New(c, alternate, 256, table, 0));
  rt_free(table);
  CopyName(clr->fName, kNameSize, name);
  return clr;
}

ClrSep::ClrSep(const ClrSep& source, int) : ClrIndex(source, 0) { std::memcpy(fName, source.fName, sizeof fName); }

// The palette is addressed by index, so tint 0.5 is looked up as 127.5. The tint is stored after
// the lookup call so that fValues[0] holds the tint and not the index. With no values given the
// tint is 0.
int ClrSep::SetValues(int n, const double* values) {
  double t = n > 0 ? values[0] : 0.0;
  double index = t * (256 - 1);
  ClrIndex::SetValues(1, &index);
  fValues[0] = t;
  return n;
}

int ClrSep::GetColorantNames(const char** names, int max) const {
  rt_Check(max >= 1, "assert: maxNames >= 1");
  names[0] = fName;
  return 1;
}

void ClrSep::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t p = 0; p < count; ++p, source += 2) {
    // Scales 0..65535 to entries 0..255. The minus 1 keeps the top sample inside the table: 65535
    // gives 16776959 / 65535 = 255, and 32768 gives 128. Sample 0 gives -1 / 65535, which C++
    // truncates to 0.
    int entry = std::min((256 * static_cast<int>(Clr_Read16(source)) - 1) / 65535, 255);
    const uint8_t* bytes = fLookup + entry * fBaseCount;
    // Writing the byte twice multiplies it by 257, so 255 becomes exactly 65535. It also makes the
    // result the same in either byte order.
    for (int j = 0; j < fBaseCount; ++j, destination += 2) destination[0] = destination[1] = bytes[j];
  }
}

// ---- ClrSepTint

Clr* ClrSepTint::New(ClassRecord* c, Clr* alternate, const char* name, const double* values, int count) {
  const char* bare = name && name[0] == '/' ? name + 1 : name;
  if (bare && rt_stricmp(bare, "None") == 0) return ClrNone::New();
  // SetValues and the row converters go by this count when they write components, so it has to
  // match the alternate's.
  if (count < 1 || count > MAX_COLOR_COMPONENTS) RaiseErrorMsg<Error>(Error::RangeCheck, "alternate colour");
  auto* clr = static_cast<ClrSepTint*>(ClrIndirect::New(c, alternate));
  CopyName(clr->fName, kNameSize, name);
  clr->fCount = count;
  // Stores how much ink full tint lays down, in three scales. For an additive alternate a
  // component of 0.25 is ink 0.75, 255 - 63 = 192 in 8 bits and 65535 - 16383 = 49152 in 16 bits.
  // A subtractive alternate stores the component itself.
  for (int j = 0; j < count; ++j) {
    double v = Clamp01(values[j]);
    clr->fFullInk[j] = clr->fBaseSubtractive ? v : 1 - v;
    clr->fFullInk8[j] = static_cast<uint8_t>(clr->fBaseSubtractive ? v * 255 : 255 - static_cast<int>(v * 255));
    clr->fFullInk16[j] = static_cast<uint16_t>(clr->fBaseSubtractive ? v * 65535 : 65535 - static_cast<int>(v * 65535));
  }
  return clr;
}

ClrSepTint::ClrSepTint(const ClrSepTint& source, int) : ClrIndirect(source, 0), fCount(source.fCount) {
  std::memcpy(fName, source.fName, sizeof fName);
  std::memcpy(fFullInk, source.fFullInk, sizeof fFullInk);
  std::memcpy(fFullInk8, source.fFullInk8, sizeof fFullInk8);
  std::memcpy(fFullInk16, source.fFullInk16, sizeof fFullInk16);
}

// Scales the full ink by the tint. With ink 0.75 on an additive alternate, tint 0.5 gives 1 -
// 0.375 = 0.625. The tint is not limited here.
int ClrSepTint::SetValues(int n, const double* values) {
  if (n != 1) RaiseErrorMsg<Error>(Error::RangeCheck, "wrong number of colour components");
  double t = values[0];
  fValues[0] = t;
  double base[MAX_COLOR_COMPONENTS];
  for (int j = 0; j < fCount; ++j) base[j] = fBaseSubtractive ? fFullInk[j] * t : 1 - fFullInk[j] * t;
  fBase->SetValues(fCount, base);
  return n;
}

int ClrSepTint::GetColorantNames(const char** names, int max) const {
  rt_Check(max >= 1, "assert: maxNames >= 1");
  names[0] = fName;
  return 1;
}

void ClrSepTint::ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t p = 0; p < count; ++p) {
    for (int j = 0; j < fCount; ++j, ++destination) {
      // Adding 255 before the shift makes both ends exact without a division: 255 * 255 + 255 =
      // 65280 gives 255, and a zero tint gives 0. Ink 192 at sample 128 gives 96, written as 159
      // on an additive alternate.
      int x = (fFullInk8[j] * source[p] + 255) >> 8;
      *destination = static_cast<uint8_t>(fBaseSubtractive ? x : 255 - x);
    }
  }
}

void ClrSepTint::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t p = 0; p < count; ++p, source += 2) {
    uint32_t a = Clr_Read16(source);
    for (int j = 0; j < fCount; ++j, destination += 2) {
      // The same rounding in 16 bits: 65535 * 65535 + 65535 equals 65535 * 65536, so full ink at
      // full tint comes out as exactly 65535.
      uint32_t x = static_cast<uint32_t>((uint64_t{fFullInk16[j]} * a + 65535) >> 16);
      Clr_Write16(destination, fBaseSubtractive ? x : 65535 - x);
    }
  }
}

// ---- ClrDevSeps

ClrDevSeps* ClrDevSeps::New(ClassRecord* c, const char* const* names, Clr* const* separations, int count, Clr* alternate) {
  // No tint transform is passed, because Mix takes its place. This call also checks count, so the
  // loop below stays inside the arrays.
  auto* clr = static_cast<ClrDevSeps*>(ClrDev::New(c, names, count, alternate, nullptr));
  int baseType = alternate->Family();
  for (int i = 0; i < count; ++i) {
    Clr* separation = separations[i];
    // The reference is taken before the family check, so releasing the new space on failure gives
    // back those taken so far; slots not yet reached are still null.
    gco_AddRef(separation);
    clr->fSeparations[i] = separation;
    clr->fNone[i] = !separation || separation->IsNone();
    // Mix adds components by position, which has a meaning only when all the inks share one kind
    // of alternate.
    if (!clr->fNone[i] && separation->BaseColor()->Family() != baseType) {
      clr->Release();
      RaiseErrorMsg<Error>(Error::TypeError, "colorant over another alternate space");
    }
  }
  // Read once at creation, so a later change of the option does not affect this space.
  clr->fLinear = rt_Options::GetBool("DeviceNLinearColorants", true);
  return clr;
}

ClrDevSeps::ClrDevSeps(const ClrDevSeps& source, int) : ClrDev(source, 0), fLinear(source.fLinear) {
  for (int i = 0; i < MAX_COLOR_COMPONENTS; ++i) {
    // Cloned and not shared, because Mix sets values on the separations and a copy must not
    // disturb the original's.
    fSeparations[i] = source.fSeparations[i] ? static_cast<Clr*>(source.fSeparations[i]->Clone()) : nullptr;
    fNone[i] = source.fNone[i];
  }
}

ClrDevSeps::~ClrDevSeps() {
  for (Clr* separation : fSeparations) gco_Release(separation);
}

// Adds up the inks of all colorants. In linear mode each separation is set to full tint and its
// ink scaled by the tint; otherwise it is set to the tint itself, so its own curve applies. On an
// additive alternate, components 0.2 and 0.6 at tints of 0.5 give 0.4 + 0.2 = 0.6 of ink, hence
// 0.4. The separations are left at the values set here.
void ClrDevSeps::Mix(const double* tints, double* alternate) {
  double acc[MAX_COLOR_COMPONENTS] = {};
  for (int i = 0; i < fNVals; ++i) {
    if (fNone[i]) continue;
    double t = fLinear ? 1.0 : tints[i];
    fSeparations[i]->SetValues(1, &t);
    double c[MAX_COLOR_COMPONENTS] = {};
    fSeparations[i]->BaseColor()->GetValues(c);
    for (int j = 0; j < fBaseCount; ++j) {
      double ink = fBaseSubtractive ? c[j] : 1 - c[j];
      acc[j] += fLinear ? ink * tints[i] : ink;
    }
  }
  // Overlapping inks can sum past 1, so the result is limited: ink of 1.3 on an additive alternate
  // gives 0.
  for (int j = 0; j < fBaseCount; ++j) alternate[j] = Clamp01(fBaseSubtractive ? acc[j] : 1 - acc[j]);
}

int ClrDevSeps::SetValues(int n, const double* values) {
  StoreValues(n, values);
  double alternate[MAX_COLOR_COMPONENTS];
  Mix(fValues, alternate);
  fBase->SetValues(fBaseCount, alternate);
  return n;
}

// Mixes afresh for each pixel, even with one colorant; the inherited lookup table is not used.
void ClrDevSeps::ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) {
  double tints[MAX_COLOR_COMPONENTS], alternate[MAX_COLOR_COMPONENTS];
  for (int32_t p = 0; p < count; ++p, source += fNVals, destination += fBaseCount) {
    for (int i = 0; i < fNVals; ++i) tints[i] = source[i] / 255.0;
    Mix(tints, alternate);
    for (int j = 0; j < fBaseCount; ++j) destination[j] = static_cast<uint8_t>(Normalised(j, alternate[j]) * 255);
  }
}

void ClrDevSeps::ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) {
  double tints[MAX_COLOR_COMPONENTS], alternate[MAX_COLOR_COMPONENTS];
  for (int32_t p = 0; p < count; ++p, source += 2 * fNVals, destination += 2 * fBaseCount) {
    for (int i = 0; i < fNVals; ++i) tints[i] = Clr_Read16(source + 2 * i) / 65535.0;
    Mix(tints, alternate);
    for (int j = 0; j < fBaseCount; ++j) {
      Clr_Write16(destination + 2 * j, static_cast<uint32_t>(Normalised(j, alternate[j]) * 65535));
    }
  }
}

// The procedure puts four zero sums above the tints and adds one colorant per pass. Each pass
// takes the tint just below the sums, multiplies it by that ink's full-strength CMYK, adds the old
// sums, then rolls the new ones under the tint and old sums, and pops those five.
void ClrDevSeps::WritePostScript(FFs* stream) {
  if (fBaseCount != 4) RaiseErrorMsg<Error>(Error::TypeError, "tint procedure needs a CMYK alternate");
  auto number = [](double v) {
    char text[32];
    rt_ftoa(4, text, v, sizeof text);
    return std::string(text);
  };
  stream->PutString("{0 0 0 0\n");
  // Runs from the last colorant down because the last tint lies nearest the top of the stack. A
  // None colorant still gets its pass, with zero factors, since its tint has to be popped.
  for (int i = fNVals - 1; i >= 0; --i) {
    double cmyk[4] = {};
    if (!fNone[i]) {
      double full = 1.0;
      fSeparations[i]->SetValues(1, &full);
      fSeparations[i]->BaseColor()->GetValues(cmyk);
    }
    std::string text = "4 index\ndup " + number(cmyk[0]) + " mul exch\ndup " + number(cmyk[1]) + " mul exch\ndup " +
                       number(cmyk[2]) + " mul exch\n" + number(cmyk[3]) + " mul\n" +
                       "4 index add\n4 1 roll\n5 index add\n4 1 roll\n" + "6 index add\n4 1 roll\n7 index add\n4 1 roll\n" +
                       "9 4 roll pop pop pop pop pop\n";
    stream->PutString(text.c_str());
  }
  stream->PutString("}\n");
}

// ---- ClrDevJoin

ClrDevJoin* ClrDevJoin::New(ClassRecord* c, const char* const* names, Clr* const* separations, int total, Clr* alternate,
                            int spots) {
  if (spots < 0 || spots > total) RaiseErrorMsg<Error>(Error::RangeCheck, "spot colorant count");
  Clr* all[MAX_COLOR_COMPONENTS] = {};
  // Spot slots borrow the caller's separations, while the process slots get ClrNone objects owned
  // here. ClrDevSeps::New takes its own references, so the owned ones are released on success and
  // on failure alike.
  for (int i = 0; i < total && i < MAX_COLOR_COMPONENTS; ++i) all[i] = i < spots ? separations[i] : ClrNone::New();
  ClrDevJoin* clr = nullptr;
  try {
    clr = static_cast<ClrDevJoin*>(ClrDevSeps::New(c, names, all, total, alternate));
  } catch (...) {
    // total may be what was refused, so this loop also stops at the array's end; after success the
    // limit is already proven.
    for (int i = spots; i < total && i < MAX_COLOR_COMPONENTS; ++i) gco_Release(all[i]);
    throw;
  }
  for (int i = spots; i < total; ++i) gco_Release(all[i]);
  clr->fSpots = spots;
  // The row and value overrides go through ClrDev and thus through this function: the spot tints
  // are dropped and the process components pass unchanged.
  clr->fTint = DropperFunc::New(spots, total);
  return clr;
}

Clr* ClrDevJoin::Join(ClrIndex* indexed, Clr* other, Clr* alternate) {
  // Every exit calls this, since the arguments' references are consumed whatever the outcome.
  auto releaseAll = [&]() {
    gco_Release(indexed);
    gco_Release(other);
    gco_Release(alternate);
  };
  // Filled in before the checks so that releaseAll covers the default too.
  if (!alternate) alternate = ClrCms::FromName(ClrCms::Class(), "IEC_RGB");
  auto* dev = indexed ? gco_Cast<ClrDevSeps>(indexed->BaseColor()) : nullptr;
  if (!dev || !other || !alternate || gco_Cast<ClrDevJoin>(dev)) {
    releaseAll();
    return nullptr;
  }
  if (indexed->GetSize() < 256) {
    releaseAll();
    RaiseErrorMsg<Error>(Error::RangeCheck, "joined palette of fewer than 256 entries");
  }
  int k = dev->NComponents();
  int process = alternate->NComponents();
  int total = k + process;
  // Only RGB-like and CMYK-like alternates can be filled below. 30 spots with 4 process components
  // make 34, over the limit of 32, and give null.
  if (total > MAX_COLOR_COMPONENTS || (process != 3 && process != 4)) {
    releaseAll();
    return nullptr;
  }
  const char* names[MAX_COLOR_COMPONENTS] = {};
  dev->GetColorantNames(names, k);
  for (int i = k; i < total; ++i) names[i] = "/None";
  auto* palette = static_cast<uint8_t*>(rt_allocX(256, total));
  // Each row holds the k spot tints followed by the process colour of the same index. With two
  // spots and RGB a row is 5 bytes, so entry 10 has its tints at 50 and 51 and its RGB at 52 to
  // 54.
  for (int b = 0; b < 256; ++b) {
    double index = b, values[4] = {};
    other->SetValues(1, &index);
    if (process == 3) other->GetRgb(values);
    else other->GetCmyk(values);
    indexed->GetEntry(b, palette + b * total);
    for (int j = 0; j < process; ++j) palette[b * total + k + j] = static_cast<uint8_t>(255 * Clamp01(values[j]));
  }
  Clr* separations[MAX_COLOR_COMPONENTS] = {};
  for (int i = 0; i < k; ++i) separations[i] = dev->GetSeparation(i);
  Clr* result = nullptr;
  try {
    ClrDevJoin* joined = ClrDevJoin::New(ClrDevJoin::Class(), names, separations, total, alternate, k);
    result = ClrIndex::New(ClrIndex::Class(), joined, 256, palette, 0);
    joined->Release();
  } catch (...) {
    rt_free(palette);
    releaseAll();
    throw;
  }
  rt_free(palette);
  releaseAll();
  return result;
}

// Rolls the spot tints to the top and pops them. With two spots and RGB, "5 -2 roll" turns s1 s2 r
// g b into r g b s1 s2, and two pops leave r g b.
void ClrDevJoin::WritePostScript(FFs* stream) {
  FFS_Printf(stream, "{\n%d -%d roll\n", fNVals, fSpots);
  for (int i = 0; i < fSpots; ++i) stream->PutString("pop\n");
  stream->PutString("}\n");
}

// ---- DropperFunc

DropperFunc* DropperFunc::New(int first, int total) {
  auto* function = static_cast<DropperFunc*>(Generic::New(Class()));
  function->fFirst = first;
  function->fTotal = total;
  return function;
}

// With first 2 and total 5, inputs 2 to 4 become outputs 0 to 2.
void DropperFunc::Evaluate(const double* in, double* out) { std::copy(in + fFirst, in + fTotal, out); }

}  // namespace pdfengine
