// The pen, colour and line property records that carry their value inline, one class per
// type code: each names its value after construction, its default and its renderer call.
#pragma once

#include "displaylist/elements/ZODPropSetValues.h"

namespace OXU {

class ZODPropSetPenColor final : public ZODPropSetColorValue {
 public:
  ZODPropSetPenColor();
};

// Scaled to page units by the loader's matrix; widths too small to see become 0.
class ZODPropSetPenWidth final : public ZODPropSetRealValue {
 public:
  ZODPropSetPenWidth();
  virtual float GetWidth() const { return value_; }

 protected:
  float FromLoader(const float& width, const DLMatrix& matrix) const override;
};

// Scaled by the loader's matrix; a stored scale at or below 0 reads as 1.
class ZODPropSetLinestyleScale final : public ZODPropSetRealValue {
 public:
  ZODPropSetLinestyleScale();

 protected:
  float FromLoader(const float& scale, const DLMatrix& matrix) const override;
  float FromStream(const float& scale) const override;
};

class ZODPropSetLinestyleScaleMethod final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLinestyleScaleMethod();
};

class ZODPropSetLinestyleJustificationMethod final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLinestyleJustificationMethod();
};

// The older cap numbering is read, draws nothing, and is dropped: the record is never written again.
class ZODPropSetEndcapStyle final : public ZODPropSetEnumValue {
 public:
  ZODPropSetEndcapStyle();
  void Write(CDLIOOut& out) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
};

class ZODPropSetJointJoinStyle final : public ZODPropSetEnumValue {
 public:
  ZODPropSetJointJoinStyle();
};

class ZODPropSetMiterLimit final : public ZODPropSetRealValue {
 public:
  ZODPropSetMiterLimit();
};

class ZODPropSetPenWeight final : public ZODPropSetRealValue {
 public:
  ZODPropSetPenWeight();

 protected:
  float FromLoader(const float& weight, const DLMatrix& matrix) const override;
};

class ZODPropSetROPCode final : public ZODPropSetEnumValue {
 public:
  ZODPropSetROPCode();
  virtual int GetCode() const { return value_; }
};

class ZODPropSetPolyFillMode final : public ZODPropSetEnumValue {
 public:
  ZODPropSetPolyFillMode();
};

class ZODPropSetCCR final : public ZODPropSetFlagValue {
 public:
  ZODPropSetCCR();
};

class ZODPropSetHide final : public ZODPropSetFlagValue {
 public:
  ZODPropSetHide();
};

class ZODPropSetAternateProperties final : public ZODPropSetFlagValue {
 public:
  ZODPropSetAternateProperties();
};

class ZODPropSetColorBy final : public ZODPropSetEnumValue {
 public:
  ZODPropSetColorBy();
};

class ZODPropSetLinestyleBy final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLinestyleBy();
};

class ZODPropSetLineWeightBy final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLineWeightBy();
};

// A zero byte from a page file leaves the flag as it is.
class ZODPropEnableLineWeight final : public ZODPropSetFlagValue {
 public:
  ZODPropEnableLineWeight();

 protected:
  uint8_t FromStream(const uint8_t& byte) const override;
};

// Only renderers that draw take the alpha; those that follow the state keep theirs.
class ZODPropSetAlpha final : public ZODPropSetRealValue {
 public:
  ZODPropSetAlpha();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

// The start and end caps keep NOANCHOR as FLAT, from a loader and from a page file.
class ZODPropSetAnchorEndcap : public ZODPropSetEnumValue {
 protected:
  ZODPropSetAnchorEndcap(uint32_t typeCode, const char16_t* title, Setter setter);
  int32_t FromLoader(const int32_t& style, const DLMatrix& matrix) const override;
  int32_t FromStream(const int32_t& style) const override;
};

class ZODPropSetEndcapStyleStart final : public ZODPropSetAnchorEndcap {
 public:
  ZODPropSetEndcapStyleStart();
};

class ZODPropSetEndcapStyleEnd final : public ZODPropSetAnchorEndcap {
 public:
  ZODPropSetEndcapStyleEnd();
};

// Flips the renderer between its normal and its alternate property set.
class ZODPropToggleAternateProperties final : public ZODPropSetByValue {
 public:
  ZODPropToggleAternateProperties();
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut& out) override { WriteRecordHeader(out); }
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

}  // namespace OXU
