// The dictionaries of JBIG2: Jb2SymDict, the symbols a symbol dictionary segment exports, and
// Jb2PatDict, the patterns of a pattern dictionary segment (views into one collective bitmap).
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/jbig2/jb2seg.h"

namespace pdfengine {

class JBig2Decoder;
class Jb2Bitmap;
class Jb2Contexts;
struct Jb2SegmentHeader;

class Jb2SymDict : public Jb2Segment {
  GCO_CLASS(Jb2SymDict)

 public:
  static Jb2SymDict* New(int64_t capacity);  // 5
  static Jb2SymDict* FromSegment(JBig2Decoder* decoder, const Jb2SegmentHeader& header);  // 6

  Jb2SymDict* AsSymbolDict() override { return this; }
  // 8: takes the caller's reference; more symbols than the capacity refuse the segment.
  void Push(Jb2Bitmap* symbol);
  int32_t Count() const { return static_cast<int32_t>(fSymbols.size()); }  // 9
  Jb2Bitmap* Symbol(int32_t i) const { return fSymbols[i]; }             // borrowed
  Jb2Contexts* RetainedGeneric() const { return fGeneric; }                // 11
  Jb2Contexts* RetainedRefinement() const { return fRefinement; }          // 12

  ~Jb2SymDict() override;

 private:
  int64_t fCapacity = 0;
  std::vector<Jb2Bitmap*> fSymbols;
  Jb2Contexts* fGeneric = nullptr;
  Jb2Contexts* fRefinement = nullptr;
};

class Jb2PatDict : public Jb2Segment {
  GCO_CLASS(Jb2PatDict)

 public:
  static Jb2PatDict* FromSegment(JBig2Decoder* decoder, const Jb2SegmentHeader& header);  // 5

  Jb2PatDict* AsPatternDict() override { return this; }
  int32_t Count() const { return static_cast<int32_t>(fPatterns.size()); }  // 8
  Jb2Bitmap* const* Patterns(int32_t* width, int32_t* height) const {     // 9
    *width = fWidth;
    *height = fHeight;
    return fPatterns.data();
  }

  ~Jb2PatDict() override;

 private:
  int32_t fWidth = 0, fHeight = 0;
  std::vector<Jb2Bitmap*> fPatterns;
};

}  // namespace pdfengine
