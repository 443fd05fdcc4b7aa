// The axial shading (type 2): stripes across the clip perpendicular to the axis, each in one
// colour, merged where neighbouring colours agree within "ShaderConvergence2"; the regions beyond
// the ends are filled with the end colours when extended. The function is walked through its
// digitiser, so a linear piece costs no evaluations and a constant one fills one polygon.
#pragma once

#include <cstdint>

#include "pdfengine/shade/shader.h"

namespace pdfengine {

class FuncDig;
struct FuncSegment;

// Where the clip lies against the axis band.
enum AxialCoverage : int32_t { kAxialMeetsBand = 0, kAxialBeyondEnd = 1, kAxialBeforeStart = -1 };

// One segment's stripe: corners as the band's sides give them (first side start and end, second
// side start and end) and the colours at its two domain values.
struct AxialStripe {
  double corners[8] = {};
  double t0 = 0, t1 = 0;
  double c0[kShadeColourValues] = {};
  double c1[kShadeColourValues] = {};
  int32_t values = 0;
  bool nonLinear = false;
};

class Axial : public Shader {
  GCO_CLASS(Axial)

 public:
  ~Axial() override;

  void Shade(const double* r) override;                              // 5
  // 6: narrows the spec's clip by r and reads the shading; 0 when nothing is visible. The clip
  // must have been set.
  int Setup(const double* r, double clip[4]);
  void SetupForFamily(const double* r, double clip[4], int family);  // 7
  int HasNonLinearSegment();                                         // 8
  int CoverageStatus() const { return fStatus; }                     // 9
  int ExtendColor(int end, double* colour);                          // 10
  int ExtendColorConverted(int end, double* colour, int family);     // 11
  int SegmentRange(int32_t* first, int32_t* last);                   // 12: the segment count
  int GetSegment(int32_t index, AxialStripe* stripe);                // 13
  void StripeToDevice(AxialStripe* stripe, int family);              // 14
  int GetSegmentForFamily(int32_t index, AxialStripe* stripe, int family);  // 15
  // 16: the stripe of the segment at index in device space, joined with the following segments
  // while it is linear and shorter than length; index moves past them. 0 past the last segment.
  int MergeSegments(int32_t* index, AxialStripe* stripe, int family, double length);
  void DrawSegment(const AxialStripe& stripe);                       // 17
  int ExtendPolygon(int end, double* points, int* count);           // 18: at most 5 points
  void DrawExtend(int end);                                          // 19
  // 20: slot 18 in device space with the colour converted to the family; the point count.
  int ExtendPolygonDevice(int end, double* points, double* colour, int family);

 private:
  const FuncSegment* Segments(int32_t* count);

  double fCoords[4] = {};
  double fDomain[2] = {};
  double fQuad[8] = {};
  double fTmin = 0, fTmax = 0;
  double fClip[4] = {};
  int32_t fExtend[2] = {};
  int32_t fStatus = 0;
  int32_t fFamily = 0;
  FuncDig* fDigitizer = nullptr;  // owned
  int32_t fFirst = -1, fLast = -1;
};

}  // namespace pdfengine
