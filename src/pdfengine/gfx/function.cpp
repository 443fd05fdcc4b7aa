/*
 * Reads PDF functions from dictionaries, evaluates them and cuts one-input functions into
 * segments. FromDict picks a reader by FunctionType; the reader runs Init first, since the later
 * array checks depend on the input and output counts it sets, and a stitching reader comes back to
 * FromDict for its parts. Evaluation clamps the input to Domain and clips the result to Range
 * where there is one. FuncDig::Get samples a function through Evaluate, merges or splits the
 * segments and caches them in the function; ComboFuncDig::New overlays several such lists on
 * common cuts.
 */
#include "pdfengine/gfx/function.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Function, Generic);
GCO_DEFINE_CLASS(UniDict, Generic);
GCO_DEFINE_CLASS(UniFunc, Function);
GCO_DEFINE_CLASS(UniFunc0, UniFunc);
GCO_DEFINE_CLASS(UniFunc2, UniFunc);
GCO_DEFINE_CLASS(UniFunc3, UniFunc);
GCO_DEFINE_CLASS(FunctionAdapterNiM, Function);
GCO_DEFINE_CLASS(FuncDig, Generic);
GCO_DEFINE_CLASS(ComboFuncDig, FuncDig);

namespace {

[[noreturn]] void Invalid() { RaiseErrorMsg<FunctionError>(FunctionError::invalidobject, "invalidobject"); }

// The most sampled-function dimensions that interpolate (Size above 1): each evaluation visits
// 2^k grid points.
constexpr int kMaxInterpolatedDimensions = 16;
// The most functions one dictionary tree may make: shared sub-dictionaries would otherwise
// multiply at every level.
constexpr int kMaxFunctionsPerTree = 4096;
// Shared by all levels of one tree on this thread. FromDict resets it at depth 0, so the nested
// calls must pass a depth above 0 for the limit to cover the whole tree.
thread_local int tFunctionsMade = 0;

// Builds the object with its class's reader; a reader that raises frees the half-made object.
template <class T, class Read>
T* Construct(Read read) {
  auto* object = static_cast<T*>(Generic::New(T::Class()));
  try {
    read(object);
  } catch (...) {
    // The destructors free what the reader has stored so far, which is why readers put each
    // allocation into a field before the next step that can raise.
    object->Release();
    throw;
  }
  return object;
}

// A NaN passes through unchanged because both comparisons are false, so callers that can produce
// one test for it themselves.
double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// ---- UniFunc

Function* UniFunc::FromDict(UniDict* dict, int depth) {
  if (depth == 0) tFunctionsMade = 0;
  // The top function has depth 0 and depth 8 is still accepted, which allows nine levels. The
  // count rises before anything is read.
  if (!dict || depth > kMaxFunctionDepth || ++tFunctionsMade > kMaxFunctionsPerTree) Invalid();
  switch (dict->GetInt("FunctionType", -1)) {
    case 0:
      return UniFunc0::New(dict);
    case 2:
      return UniFunc2::New(dict);
    case 3:
      return UniFunc3::New(dict, depth);
    default:
      Invalid();
  }
}

UniFunc::~UniFunc() {
  gco_Release(fDict);
  // This is the reference FuncDig::Get added when it cached the digitiser.
  gco_Release(fDigitizer);
  rt_free(fDomain);
  rt_free(fRange);
  rt_free(fEncode);
  rt_free(fDecode);
}

// Asks for the element count first, then allocates and fills. A key that is present but empty is
// not treated as absent: it fails the count test even when the array is optional. With two inputs,
// an Encode of 4 numbers is read and one of 3 raises. The caller owns the result.
double* UniFunc::ReadArray(const char* key, int32_t count, bool required) {
  int32_t present = fDict->GetRealArray(key, nullptr, 0);
  if (present == 0 && !fDict->Has(key)) {
    if (required) Invalid();
    return nullptr;
  }
  if (present != count || count <= 0) Invalid();
  auto* values = static_cast<double*>(rt_allocX(count, sizeof(double)));
  try {
    fDict->GetRealArray(key, values, count);
  } catch (...) {
    rt_free(values);  // an element that is not a number
    throw;
  }
  return values;
}

void UniFunc::Init(UniDict* dict, int type) {
  dict->AddRef();
  // ReadArray reads through fDict, so it has to be set before the first array.
  fDict = dict;
  fType = type;
  int32_t domain = dict->GetRealArray("Domain", nullptr, 0);
  // Domain holds a pair for each input, so 2 to 64 numbers stand for 1 to 32 inputs.
  if (domain < 2 || domain % 2 || domain > 2 * MAX_SAMPLE_DIMENSIONS) Invalid();
  fNIn = domain / 2;
  fDomain = ReadArray("Domain", domain, true);
  int32_t range = dict->GetRealArray("Range", nullptr, 0);
  // Without Range the output count is not known yet. 1 is provisional, and the exponential and
  // stitching readers replace it with the count their own entries give. Types 0 and 4 fall through
  // to the test below, which raises on the missing array.
  if (range == 0 && !dict->Has("Range") && type != 0 && type != 4) {
    fNOut = 1;
    return;
  }
  if (range < 2 || range % 2 || range > 2 * kMaxFunctionOutputs) Invalid();
  fNOut = range / 2;
  fRange = ReadArray("Range", range, true);
}

void UniFunc::ClipToRange(double* out) const {
  if (!fRange) return;
  for (int k = 0; k < fNOut; ++k) out[k] = Clamp(out[k], fRange[2 * k], fRange[2 * k + 1]);
}

// ---- sampled

UniFunc0* UniFunc0::New(UniDict* dict) {
  return Construct<UniFunc0>([dict](UniFunc0* f) {
    f->Init(dict, 0);
    int m = f->fNIn;
    // Stricter than Init: a sampled function has at most 31 inputs, and Size needs exactly one
    // entry for each.
    if (m >= MAX_SAMPLE_DIMENSIONS || dict->GetIntArray("Size", nullptr, 0) != m) Invalid();
    f->fSize = static_cast<int32_t*>(rt_allocX(m, sizeof(int32_t)));
    dict->GetIntArray("Size", f->fSize, m);
    int64_t samples = 1;
    int interpolated = 0;
    for (int j = 0; j < m; ++j) {
      if (f->fSize[j] < 1) Invalid();
      // A dimension of one sample has no neighbour to blend with, so it does not add to the cost
      // of an evaluation.
      interpolated += f->fSize[j] > 1;
      samples *= f->fSize[j];
      // Testing after each factor keeps the product within 64 bits: at most 2^32 is multiplied by
      // a size below 2^31.
      if (samples > (int64_t{1} << 32)) Invalid();
    }
    if (interpolated > kMaxInterpolatedDimensions) Invalid();
    f->fBitsPerSample = dict->GetInt("BitsPerSample", 0);
    if (f->fBitsPerSample < 1 || f->fBitsPerSample > 32) Invalid();
    f->fOrder = dict->GetInt("Order", 1) == 3 ? 3 : 1;
    if (!(f->fEncode = f->ReadArray("Encode", 2 * m, false))) {
      f->fEncode = static_cast<double*>(rt_allocX(2 * m, sizeof(double)));
      for (int j = 0; j < m; ++j) {
        f->fEncode[2 * j] = 0;
        // By default the domain is spread over the whole grid, from index 0 to the last.
        f->fEncode[2 * j + 1] = f->fSize[j] - 1;
      }
    }
    if (!(f->fDecode = f->ReadArray("Decode", 2 * f->fNOut, false))) {
      // Init has insisted on Range for type 0, so there is an array to copy.
      f->fDecode = static_cast<double*>(rt_memdupX(f->fRange, 2 * f->fNOut, sizeof(double)));
    }
    // Samples are packed without padding between them. A 4 by 4 grid with 3 outputs of 8 bits
    // needs 16 * 3 * 8 = 384 bits, or 48 bytes.
    int64_t bits = samples * f->fNOut * f->fBitsPerSample;
    int64_t needed = (bits + 7) / 8;
    constexpr int64_t kCeiling = 256 << 20;
    if (needed > kCeiling) Invalid();
    int32_t length = 0;
    f->fSamples = dict->ReadStream(&length, static_cast<int32_t>(needed));
    // Sample does no bounds check of its own and relies on this test.
    if (!f->fSamples || length < needed) Invalid();
    f->fSampleBytes = length;
  });
}

UniFunc0::~UniFunc0() {
  rt_free(fSize);
  rt_free(fSamples);
}

int64_t UniFunc0::SampleCount() const {
  int64_t count = 1;
  for (int j = 0; j < fNIn; ++j) count *= fSize[j];
  return count;
}

// Gathers the sample from high bits to low, one byte's share at a time. With 12 bits per sample,
// index 1 starts at bit 12: the low half of byte 1 comes first, then all of byte 2.
uint32_t UniFunc0::Sample(int64_t index) const {
  int64_t bit = index * fBitsPerSample;
  uint64_t value = 0;
  for (int taken = 0; taken < fBitsPerSample;) {
    int64_t byte = bit >> 3;
    int offset = static_cast<int>(bit & 7);
    int available = 8 - offset;
    int take = std::min(available, fBitsPerSample - taken);
    // The shift drops bits of the next sample and the mask drops those of the previous one.
    uint32_t chunk = (fSamples[byte] >> (available - take)) & ((1u << take) - 1);
    value = (value << take) | chunk;
    taken += take;
    bit += take;
  }
  return static_cast<uint32_t>(value);
}

void UniFunc0::Evaluate(const double* in, double* out) {
  int m = fNIn;
  int32_t index[MAX_SAMPLE_DIMENSIONS];
  double fraction[MAX_SAMPLE_DIMENSIONS];
  int64_t stride[MAX_SAMPLE_DIMENSIONS];
  // The outputs of one grid point lie side by side and the first input varies fastest. Size [4 3]
  // with 2 outputs gives strides 2 and 8.
  int64_t step = fNOut;
  for (int j = 0; j < m; ++j) {
    double d0 = fDomain[2 * j], d1 = fDomain[2 * j + 1];
    double x = Clamp(in[j], d0, d1);
    double e = fEncode[2 * j] + (x - d0) * (fEncode[2 * j + 1] - fEncode[2 * j]) / (d1 - d0);
    // A Domain of zero width makes e 0/0, which becomes grid position 0. The clamp keeps e on the
    // grid: Domain [0 1] with Encode [0 3] turns 0.5 into 1.5, so index 1 and fraction 0.5.
    e = Clamp(std::isnan(e) ? 0.0 : e, 0.0, fSize[j] - 1.0);
    index[j] = static_cast<int32_t>(std::floor(e));
    fraction[j] = e - index[j];
    stride[j] = step;
    step *= fSize[j];
  }
  double maxValue = fBitsPerSample == 32 ? 4294967295.0 : static_cast<double>((uint64_t{1} << fBitsPerSample) - 1);
  for (int k = 0; k < fNOut; ++k) {
    // Dimension by dimension, the last outermost: the value at i_j and, when the fraction is not
    // zero, at i_j + 1, combined as r + (r' − r) f_j.
    auto interpolate = [&](auto&& self, int j, int64_t offset) -> double {
      // All dimensions are fixed here, and k selects the output within the grid point.
      if (j < 0) return Sample(offset + k);
      int64_t here = offset + index[j] * stride[j];
      double r = self(self, j - 1, here);
      // Leaving out neighbours of zero weight saves half the visits for that dimension and keeps
      // the index inside the grid at its last point.
      if (fraction[j] > 0 && index[j] + 1 < fSize[j]) {
        double next = self(self, j - 1, here + stride[j]);
        r += (next - r) * fraction[j];
      }
      return r;
    };
    double raw = interpolate(interpolate, m - 1, 0);
    out[k] = fDecode[2 * k] + raw * (fDecode[2 * k + 1] - fDecode[2 * k]) / maxValue;
  }
  ClipToRange(out);
}

// Positions and counts are in grid points, so out must hold count * fNOut numbers. A start at the
// very end fails the check even for a count of 0.
void UniFunc0::GetSamples(int64_t from, int64_t count, double* out) const {
  int64_t total = SampleCount();
  rt_Check(from < total && from + count <= total, "assert: from < c && from+n <= c");
  double maxValue = fBitsPerSample == 32 ? 4294967295.0 : static_cast<double>((uint64_t{1} << fBitsPerSample) - 1);
  for (int64_t s = from; s < from + count; ++s) {
    for (int k = 0; k < fNOut; ++k) {
      *out++ = fDecode[2 * k] + Sample(s * fNOut + k) * (fDecode[2 * k + 1] - fDecode[2 * k]) / maxValue;
    }
  }
}

// ---- exponential

UniFunc2* UniFunc2::New(UniDict* dict) {
  return Construct<UniFunc2>([dict](UniFunc2* f) {
    f->Init(dict, 2);
    if (f->fNIn != 1) Invalid();
    int32_t c0 = dict->GetRealArray("C0", nullptr, 0), c1 = dict->GetRealArray("C1", nullptr, 0);
    bool has0 = dict->Has("C0"), has1 = dict->Has("C1");
    if ((has0 && has1 && c0 != c1) || c0 > kMaxFunctionOutputs || c1 > kMaxFunctionOutputs) Invalid();
    // The output count comes from C0, else C1, else Range, and is 1 when none is given. An
    // explicit Range has to agree with it. C0 with three numbers and no C1 gives three outputs,
    // each running towards the default 1.
    int32_t n = has0 ? c0 : has1 ? c1 : f->fNOut;
    if (n < 1) Invalid();
    if (f->fRange && f->fNOut != n) Invalid();
    f->fNOut = n;
    if (has0) f->fC0 = f->ReadArray("C0", n, true);
    if (has1) f->fC1 = f->ReadArray("C1", n, true);
    f->fN = dict->GetReal("N", 1.0);
    // The span between C0 and C1 then serves as Range, and ClipToRange holds results to it: 0.8
    // and 0.2 give [0.2 0.8]. When both arrays are absent too, fRange stays null and outputs are
    // not limited.
    if (!f->fRange && (has0 || has1)) {
      f->fRange = static_cast<double*>(rt_allocX(2 * n, sizeof(double)));
      for (int i = 0; i < n; ++i) {
        double a = f->fC0 ? f->fC0[i] : 0.0, b = f->fC1 ? f->fC1[i] : 1.0;
        f->fRange[2 * i] = std::min(a, b);
        f->fRange[2 * i + 1] = std::max(a, b);
      }
    }
  });
}

UniFunc2::~UniFunc2() {
  rt_free(fC0);
  rt_free(fC1);
}

// An absent C0 counts as 0 and an absent C1 as 1 in each output. With N = 2, C0 = 0 and C1 = 10,
// an input of 0.5 gives 0.25 and then 2.5.
void UniFunc2::Evaluate(const double* in, double* out) {
  double x = Clamp(in[0], fDomain[0], fDomain[1]);
  if (fN != 1.0) x = std::pow(x, fN);
  for (int i = 0; i < fNOut; ++i) {
    double c0 = fC0 ? fC0[i] : 0.0, c1 = fC1 ? fC1[i] : 1.0;
    out[i] = c0 + x * (c1 - c0);
  }
  ClipToRange(out);
}

// ---- stitching

UniFunc3* UniFunc3::New(UniDict* dict, int depth) {
  return Construct<UniFunc3>([dict, depth](UniFunc3* f) {
    f->Init(dict, 3);
    if (f->fNIn != 1) Invalid();
    int32_t encode = dict->GetRealArray("Encode", nullptr, 0);
    // The number of parts is taken from Encode, two numbers each; Bounds and Functions are then
    // held to it. Three parts need 6 Encode numbers, 2 Bounds and 3 Functions.
    int32_t k = encode / 2;
    if (k < 1 || encode % 2 || k > kMaxFunctionsPerTree) Invalid();
    f->fEncode = f->ReadArray("Encode", encode, true);
    if (k > 1) f->fBounds = f->ReadArray("Bounds", k - 1, true);
    else if (dict->GetRealArray("Bounds", nullptr, 0) != 0) Invalid();
    if (dict->ArrayLength("Functions") != k) Invalid();
    f->fFunctions = static_cast<Function**>(rt_clallocX(k, sizeof(Function*)));
    for (int i = 0; i < k; ++i) {
      UniDict* item = dict->ArrayItem("Functions", i);
      if (!item) RaiseErrorMsg<Error>(Error::SyntaxError, "stitched function is not a dictionary");
      try {
        f->fFunctions[i] = UniFunc::FromDict(item, depth + 1);
      } catch (...) {
        // ArrayItem hands over a reference, which has to be given back on both paths.
        item->Release();
        throw;
      }
      item->Release();
      // Raised once the slot is filled and before the next test can raise, so the destructor
      // releases exactly the functions that were stored.
      f->fNFuncs = i + 1;
      Function* sub = f->fFunctions[i];
      if (sub->NInput() != 1 || (i > 0 && sub->NOutput() != f->fFunctions[0]->NOutput())) Invalid();
    }
    int n = f->fFunctions[0]->NOutput();
    if (f->fRange && f->fNOut != n) Invalid();
    f->fNOut = n;
    if (!f->fRange) {
      bool all = true;
      // The cast holds because FromDict makes UniFunc objects. One part without a Range leaves the
      // whole without one.
      for (int i = 0; i < k; ++i) all = all && static_cast<UniFunc*>(f->fFunctions[i])->GetRange();
      if (all) {
        f->fRange = static_cast<double*>(rt_allocX(2 * n, sizeof(double)));
        // The derived Range covers those of all parts: [0 0.5] and [0.2 1] give [0 1]. Starting
        // from reversed infinities lets the first part set both ends.
        for (int o = 0; o < n; ++o) {
          f->fRange[2 * o] = HUGE_VAL;
          f->fRange[2 * o + 1] = -HUGE_VAL;
          for (int i = 0; i < k; ++i) {
            const double* r = static_cast<UniFunc*>(f->fFunctions[i])->GetRange();
            f->fRange[2 * o] = std::min(f->fRange[2 * o], r[2 * o]);
            f->fRange[2 * o + 1] = std::max(f->fRange[2 * o + 1], r[2 * o + 1]);
          }
        }
      }
    }
  });
}

UniFunc3::~UniFunc3() {
  for (int i = 0; i < fNFuncs; ++i) gco_Release(fFunctions[i]);
  rt_free(fFunctions);
  rt_free(fBounds);
}

Function* UniFunc3::GetFunction(int i) const {
  rt_Check(i >= 0 && i < fNFuncs, "assert: i >= 0 && i < self->NFuncs");
  return fFunctions[i];
}

// The outer limits come from Domain and the inner ones from Bounds. With Domain [0 1] and Bounds
// [0.3 0.7], the parts cover 0 to 0.3, 0.3 to 0.7 and 0.7 to 1.
void UniFunc3::GetSubdomain(int i, double* lo, double* hi) const {
  rt_Check(i >= 0 && i < fNFuncs, "assert: i >= 0 && i < self->NFuncs");
  *lo = i == 0 ? fDomain[0] : fBounds[i - 1];
  *hi = i == fNFuncs - 1 ? fDomain[1] : fBounds[i];
}

void UniFunc3::GetEncodePair(int i, double* e0, double* e1) const {
  rt_Check(i >= 0 && i < fNFuncs, "assert: i >= 0 && i < self->NFuncs");
  *e0 = fEncode[2 * i];
  *e1 = fEncode[2 * i + 1];
}

void UniFunc3::Evaluate(const double* in, double* out) {
  double x = Clamp(in[0], fDomain[0], fDomain[1]);
  // An input equal to a bound belongs to the part after it: with one bound at 0.5, an input of 0.5
  // selects part 1.
  int i = 0;
  while (i < fNFuncs - 1 && !(x < fBounds[i])) ++i;
  double lo, hi;
  GetSubdomain(i, &lo, &hi);
  double e0 = fEncode[2 * i], e1 = fEncode[2 * i + 1];
  // Encode may run backwards: over 0.5 to 1 with Encode [1 0], an input of 0.6 becomes 0.8. A part
  // of zero width gives 0/0, and its first Encode value is used instead.
  double mapped = e0 + (x - lo) * (e1 - e0) / (hi - lo);
  if (std::isnan(mapped)) mapped = e0;
  fFunctions[i]->Evaluate(&mapped, out);
  ClipToRange(out);
}

// ---- adapter

FunctionAdapterNiM* FunctionAdapterNiM::New(Function* toWrap) {
  auto* adapter = static_cast<FunctionAdapterNiM*>(Generic::New(Class()));
  // No reference is taken, so the wrapped function has to outlive the adapter.
  adapter->fToWrap = toWrap;
  return adapter;
}

void FunctionAdapterNiM::SetInput(int n) {
  rt_Check(n >= 0 && n < fToWrap->NInput(), "assert: n < (unsigned)Function_NInput(self->toWrap)");
  fInput = n;
}

void FunctionAdapterNiM::Evaluate(const double* in, double* out) {
  double inputs[2 * MAX_SAMPLE_DIMENSIONS] = {};
  inputs[fInput] = in[0];
  fToWrap->Evaluate(inputs, out);
}

// ---- digitising

namespace {

using Segments = std::vector<FuncSegment>;

// Foretells how many raw segments Digitise makes, so that FuncDig::Get can refuse a function
// before doing the work. The two must stay in step.
int64_t SegmentCount(Function* function) {
  if (function->IsCalculator()) return 1;
  auto* uni = gco_Cast<UniFunc>(function);
  if (!uni) return 1;
  switch (uni->GetType()) {
    case 0:
      // A grid of n points has n - 1 linear stretches; a single point still gives one segment.
      return std::max(1, static_cast<UniFunc0*>(uni)->GetSize()[0] - 1);
    case 2: {
      double n = std::fabs(static_cast<UniFunc2*>(uni)->GetN());
      // The negated test also catches NaN.
      if (!(n > 0) || std::isinf(n)) RaiseErrorMsg<Error>(Error::RangeCheck, "exponent cannot be digitised");
      // The further the exponent is from 1, the more segments: 3 gives 3, 0.25 gives 4, and 1.5
      // gives 1.
      double count = n <= 0.5 ? std::floor(1 / n) : std::floor(n);
      // The cap lies one above the limit, so the cast stays in range and the caller still sees
      // that there are too many.
      return static_cast<int64_t>(std::clamp(count, 1.0, double{FuncDig::kMaxSegments} + 1));
    }
    case 3: {
      int64_t sum = 0;
      auto* stitched = static_cast<UniFunc3*>(uni);
      // Stopping once the limit is passed keeps the sum small and the verdict unchanged.
      for (int i = 0; i < stitched->GetNFuncs() && sum <= FuncDig::kMaxSegments; ++i) {
        sum += SegmentCount(stitched->GetFunction(i));
      }
      return sum;
    }
    default:
      return 1;
  }
}

FuncSegment Ends(Function* function, double t0, double t1) {
  FuncSegment segment;
  segment.t0 = t0;
  segment.t1 = t1;
  function->Evaluate(&t0, segment.v0);
  function->Evaluate(&t1, segment.v1);
  return segment;
}

// Appends the raw segments of the function over [t0, t1].
void Digitise(Function* function, double t0, double t1, Segments& out) {
  auto* uni = gco_Cast<UniFunc>(function);
  if (function->IsCalculator() || !uni || (uni->GetType() != 0 && uni->GetType() != 2 && uni->GetType() != 3)) {
    FuncSegment segment = Ends(function, t0, t1);
    // The address is kept as a plain integer without a reference, so the function must outlive the
    // segment.
    segment.function = reinterpret_cast<intptr_t>(function);
    out.push_back(segment);
    return;
  }
  int64_t count = SegmentCount(function);
  if (uni->GetType() == 0) {
    double width = (t1 - t0) / count;
    // The last segment ends at t1 itself, so rounding in the widths leaves no gap.
    for (int64_t i = 0; i < count; ++i) out.push_back(Ends(function, t0 + i * width, i + 1 == count ? t1 : t0 + (i + 1) * width));
  } else if (uni->GetType() == 2) {
    double w = t1 - t0;
    bool fromEnd = std::fabs(static_cast<UniFunc2*>(uni)->GetN()) <= 0.5;
    std::vector<double> widths;
    // Widths halve from one segment to the next and the last two are equal, so they add up to w:
    // three segments take w/2, w/4 and w/4. For exponents up to 0.5 the order is reversed, which
    // puts the narrow segments at the start, where such a curve is steepest.
    for (int64_t i = 0; i < count; ++i) widths.push_back(w / std::ldexp(1.0, static_cast<int>(std::min<int64_t>(i + 1, count - 1))));
    if (count == 1) widths[0] = w;
    if (fromEnd) std::reverse(widths.begin(), widths.end());
    double t = t0;
    for (int64_t i = 0; i < count; ++i) {
      double next = i + 1 == count ? t1 : t + widths[i];
      out.push_back(Ends(function, t, next));
      t = next;
    }
  } else {
    auto* stitched = static_cast<UniFunc3*>(uni);
    for (int i = 0; i < stitched->GetNFuncs(); ++i) {
      Function* sub = stitched->GetFunction(i);
      auto* subUni = gco_Cast<UniFunc>(sub);
      const double* domain = subUni ? subUni->GetDomain() : nullptr;
      Segments run;
      Digitise(sub, domain ? domain[0] : 0.0, domain ? domain[1] : 1.0, run);
      double e0, e1, lo, hi;
      stitched->GetEncodePair(i, &e0, &e1);
      stitched->GetSubdomain(i, &lo, &hi);
      // A falling Encode pair runs the part backwards, so the order of the segments, their ends
      // and their values are all turned round. Segments 0 to 0.25 and 0.25 to 1 become 0 to 0.75
      // and 0.75 to 1. The reflection need only keep order and relative widths, since map rescales
      // the run below.
      if (e0 > e1) {
        std::reverse(run.begin(), run.end());
        for (FuncSegment& s : run) {
          std::swap(s.t0, s.t1);
          s.t0 = 1 - s.t0;
          s.t1 = 1 - s.t1;
          std::swap(s.v0, s.v1);
        }
      }
      // The run has at least one segment, as each kind of function yields one or more.
      double first = run.front().t0, last = run.back().t1;
      for (FuncSegment& s : run) {
        // Stretches the run over the part's subdomain; a run of zero width collapses to lo.
        auto map = [&](double t) { return last == first ? lo : lo + (t - first) * (hi - lo) / (last - first); };
        s.t0 = map(s.t0);
        s.t1 = map(s.t1);
        out.push_back(s);
      }
    }
  }
}

bool Near(double a, double b) { return std::fabs(a - b) <= 0.001953125; }

// Joins runs of segments of equal width and equal change.
Segments Merge(const Segments& raw, int outputs) {
  Segments merged;
  const FuncSegment* first = nullptr;
  for (const FuncSegment& s : raw) {
    // Each candidate is compared with the first segment of the run, not the one before it, so
    // small differences cannot add up along a run. Four segments of width 0.25 that each rise by
    // 0.1 become one of width 1 that rises by 0.4. A segment that refers to a function is not
    // joined.
    bool joins = first && !s.function && !first->function && Near(s.t1 - s.t0, first->t1 - first->t0);
    for (int k = 0; joins && k < outputs; ++k) joins = Near(s.v1[k] - s.v0[k], first->v1[k] - first->v0[k]);
    if (joins) {
      merged.back().t1 = s.t1;
      std::copy(s.v1, s.v1 + outputs, merged.back().v1);
    } else {
      merged.push_back(s);
      // Points into raw, which stays unchanged, and not into merged, whose storage can move as it
      // grows.
      first = &s;
    }
  }
  return merged;
}

// The pieces are interpolated from the ends without evaluating the function again. In two parts, 0
// to 1 with values 0 to 10 becomes 0 to 0.5 with 0 to 5 and 0.5 to 1 with 5 to 10. The last piece
// copies the end exactly.
Segments Split(const Segments& raw, int outputs, int parts) {
  Segments split;
  for (const FuncSegment& s : raw) {
    for (int p = 0; p < parts; ++p) {
      FuncSegment piece = s;
      double a = static_cast<double>(p) / parts, b = static_cast<double>(p + 1) / parts;
      piece.t0 = s.t0 + (s.t1 - s.t0) * a;
      piece.t1 = p + 1 == parts ? s.t1 : s.t0 + (s.t1 - s.t0) * b;
      for (int k = 0; k < outputs; ++k) {
        piece.v0[k] = s.v0[k] + (s.v1[k] - s.v0[k]) * a;
        piece.v1[k] = p + 1 == parts ? s.v1[k] : s.v0[k] + (s.v1[k] - s.v0[k]) * b;
      }
      split.push_back(piece);
    }
  }
  return split;
}

}  // namespace

void FuncDig::Allocate(int32_t count, int32_t outputs) {
  fCount = count;
  fNOut = outputs;
  fSegments = static_cast<FuncSegment*>(rt_clallocX(std::max(count, 1), sizeof(FuncSegment)));
}

FuncDig::~FuncDig() { rt_free(fSegments); }

FuncDig* FuncDig::Get(Function* function, int refinement) {
  auto* uni = gco_Cast<UniFunc>(function);
  // The cached digitiser is returned whatever refinement is asked for, so the first call settles
  // it for this function.
  if (uni && uni->GetDigitizer()) {
    uni->GetDigitizer()->AddRef();
    return uni->GetDigitizer();
  }
  if (refinement < 1 || refinement > 7) refinement = 1;
  if (function->NInput() != 1) RaiseErrorMsg<Error>(Error::RangeCheck, "function of one input expected");
  int outputs = function->NOutput();
  if (outputs > kMaxFunctionOutputs) RaiseErrorMsg<Error>(Error::RangeCheck, "too many function outputs");
  // Done in 64 bits and before any segment is made.
  if (SegmentCount(function) * refinement > kMaxSegments) RaiseErrorMsg<Error>(Error::RangeCheck, "too many segments");
  double t0 = 0, t1 = 1;
  if (uni) {
    t0 = uni->GetDomain()[0];
    t1 = uni->GetDomain()[1];
  }
  Segments raw;
  Digitise(function, t0, t1, raw);
  Segments segments = refinement == 1 ? Merge(raw, outputs) : Split(raw, outputs, refinement);
  auto* digitizer = static_cast<FuncDig*>(Generic::New(Class()));
  digitizer->Allocate(static_cast<int32_t>(segments.size()), outputs);
  std::copy(segments.begin(), segments.end(), digitizer->fSegments);
  if (uni) {
    // One reference stays with the function as its cache and the other goes to the caller.
    // SetDigitizer stores the bare pointer, so the count is raised first. A function that is not a
    // UniFunc has no cache and is digitised on each call.
    digitizer->AddRef();
    uni->SetDigitizer(digitizer);
  }
  return digitizer;
}

ComboFuncDig* ComboFuncDig::New(Function* const* functions, int count, int refinement) {
  if (count < 1 || count > MAX_SAMPLE_DIMENSIONS) RaiseErrorMsg<Error>(Error::RangeCheck, "function count");
  std::vector<FuncDig*> digitizers;
  try {
    for (int f = 0; f < count; ++f) digitizers.push_back(FuncDig::Get(functions[f], refinement));
  } catch (...) {
    // Gives back the digitisers already obtained when a later function is refused.
    for (FuncDig* d : digitizers) d->Release();
    throw;
  }
  Segments combined;
  constexpr double kSame = 0.00001;
  struct Cursor {
    int32_t index = 0;
    double t0 = 0, v0 = 0;  // the start of the rest of the current segment
  };
  std::vector<Cursor> cursors(count);
  for (int f = 0; f < count; ++f) {
    if (digitizers[f]->GetCount() > 0) {
      cursors[f].t0 = digitizers[f]->GetSegments()[0].t0;
      cursors[f].v0 = digitizers[f]->GetSegments()[0].v0[0];
    }
  }
  // The sweep ends as soon as one list is used up.
  auto left = [&]() {
    for (int f = 0; f < count; ++f) {
      if (cursors[f].index >= digitizers[f]->GetCount()) return false;
    }
    return true;
  };
  while (left()) {
    double cut = HUGE_VAL;
    // The nearest end among the current segments closes the next combined one. If one list has
    // segments 0 to 0.5 and 0.5 to 1 and another has 0 to 1, the result is cut at 0.5 and at 1.
    for (int f = 0; f < count; ++f) cut = std::min(cut, digitizers[f]->GetSegments()[cursors[f].index].t1);
    FuncSegment out;
    out.t0 = cursors[0].t0;
    out.t1 = cut;
    for (int f = 0; f < count; ++f) {
      const FuncSegment& s = digitizers[f]->GetSegments()[cursors[f].index];
      Cursor& c = cursors[f];
      out.v0[f] = c.v0;
      // Ends that differ by rounding count as the same cut, which avoids slivers between them. The
      // segment that set the cut passes this test, so at least one cursor moves on in each turn
      // and the loop ends.
      if (std::fabs(s.t1 - cut) <= kSame) {
        out.v1[f] = s.v1[0];
        if (s.function) out.function = -1;
        if (++c.index < digitizers[f]->GetCount()) {
          c.t0 = digitizers[f]->GetSegments()[c.index].t0;
          // Taking the next segment's own start value keeps a jump between two segments.
          c.v0 = digitizers[f]->GetSegments()[c.index].v0[0];
        }
      } else {
        double value;
        if (s.function) {
          double t = cut, values[kMaxFunctionOutputs + 31] = {};
          reinterpret_cast<Function*>(s.function)->Evaluate(&t, values);
          value = values[0];
          out.function = -1;
        } else {
          // Interpolates over the rest of the segment: from 0 at 0 to 10 at 1, a cut at 0.5 gives
          // 5. The cursor then starts from that point. A rest of zero length takes the end value,
          // which avoids dividing by zero.
          value = s.t1 == c.t0 ? s.v1[0] : c.v0 + (s.v1[0] - c.v0) * (cut - c.t0) / (s.t1 - c.t0);
        }
        out.v1[f] = value;
        c.t0 = cut;
        c.v0 = value;
      }
    }
    combined.push_back(out);
  }
  auto* digitizer = static_cast<ComboFuncDig*>(Generic::New(Class()));
  digitizer->Allocate(static_cast<int32_t>(combined.size()), count);
  std::copy(combined.begin(), combined.end(), digitizer->fSegments);
  // The combined list holds copies of the values, so the separate digitisers can go.
  for (FuncDig* d : digitizers) d->Release();
  return digitizer;
}

}  // namespace pdfengine
