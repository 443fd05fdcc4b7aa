// A pen mapping: how one output device draws lines and colours. It can scale line weights into
// a band, give every pen colour its own weight, map weights through a table, substitute pen and
// fill colours, and fix the colour of one-bit rasters. Mappings are read from the XML files that
// "PrinterMap.xml" names; weights are in millimetres.
#pragma once

#include <map>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

class CXMLElement;

// low..high as a "(low-high)" field gives it, or one value for both; the smaller becomes low.
struct IntRange {
  uint32_t low = 0;
  uint32_t high = 0;
};
struct RealRange {
  float low = 0.0f;
  float high = 0.0f;
};
IntRange ParseIntRange(const DLString& field);
RealRange ParseRealRange(const DLString& field);

// The n-th child that is an element (comments and CDATA sections do not count); null past the end.
const CXMLElement* ChildElement(const CXMLElement& parent, int n);

class ZODPenMapping {
 public:
  enum Mode : int { kNone = 0, kScaled = 1, kPenTable = 2, kWeightTable = 3 };

  // Everything back to passing weights and colours unchanged; the one-bit raster colour stays
  // but is no longer defined.
  void Reset();
  // Resets, then reads a mapping file's root element "OXUPenMappings". True when the file held
  // a weight mode setting, a table entry or a colour substitution.
  bool ReadXml(const CXMLElement& root);

  float MapWeight(float millimetres, const DLColor& penColor) const;
  // Each replaces the colour when a range of its table holds it.
  void MapPenColor(DLColor& color) const { Substitute(penColors_, color); }
  void MapFillColor(DLColor& color) const { Substitute(fillColors_, color); }
  // Writes the one-bit raster colour when the mapping defines one.
  void GetMonoRasterForegroundColor(DLColor& color) const {
    if (monoRasterColorDefined_) color = monoRasterColor_;
  }
  int GetMode() const { return mode_; }

 private:
  // Weight ranges that overlap are the same key, so that a single weight finds its range.
  struct WeightRangeLess {
    bool operator()(const RealRange& a, const RealRange& b) const { return a.high < b.low; }
  };
  using ColorTable = std::map<DLColorRange, DLColor>;

  static void Substitute(const ColorTable& table, DLColor& color);
  // Each answers whether it met read content.
  bool ReadLineWeights(const CXMLElement& element);
  bool ReadWeightTable(const CXMLElement& table, bool byColor);
  static bool ReadColorTable(const CXMLElement& element, ColorTable& pen, ColorTable& fill);

  int mode_ = kNone;
  float minWidth_ = 0.0f;
  float maxWidth_ = 1000.0f;
  float scale_ = 1.0f;
  float defaultWeight_ = -1.0f;
  std::map<DLColorRange, float> penWeights_;
  ColorTable penColors_;
  ColorTable fillColors_;
  std::map<RealRange, float, WeightRangeLess> weightTable_;
  DLColor monoRasterColor_;
  bool monoRasterColorDefined_ = false;
};

}  // namespace OXU
