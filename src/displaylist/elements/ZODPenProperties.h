// The pen, colour and line property records that carry their value inline, one class per
// type code: each names its value after construction, its default test and its renderer call.
#pragma once

#include "displaylist/elements/ZODPropSetValues.h"

namespace OXU {

class ZODPropSetPenColor final : public ZODPropSetColorValue {
 public:
  ZODPropSetPenColor();
  bool IsDefaultValue() const override;
  bool CollectColors(ZODColorSet& colors) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetPenWidth final : public ZODPropSetRealValue {
 public:
  ZODPropSetPenWidth();
  bool IsDefaultValue() const override;
  // Scaled to page units by the loader's matrix.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  virtual float GetWidth() const { return value_; }

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetLinestyleScale final : public ZODPropSetRealValue {
 public:
  ZODPropSetLinestyleScale();
  bool IsDefaultValue() const override;
  // Scaled by the loader's matrix; a stored scale at or below 0 reads as 1.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetLinestyleScaleMethod final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLinestyleScaleMethod();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetLinestyleJustificationMethod final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLinestyleJustificationMethod();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetEndcapStyle final : public ZODPropSetEnumValue {
 public:
  ZODPropSetEndcapStyle();
  bool IsDefaultValue() const override;
  // The older cap numbering is read and dropped: the record is never written again.
  void Write(CDLIOOut& out) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetJointJoinStyle final : public ZODPropSetEnumValue {
 public:
  ZODPropSetJointJoinStyle();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetMiterLimit final : public ZODPropSetRealValue {
 public:
  ZODPropSetMiterLimit();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetPenWeight final : public ZODPropSetRealValue {
 public:
  ZODPropSetPenWeight();
  bool IsDefaultValue() const override;
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetROPCode final : public ZODPropSetEnumValue {
 public:
  ZODPropSetROPCode();
  bool IsDefaultValue() const override;
  virtual int GetCode() const { return value_; }

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetPolyFillMode final : public ZODPropSetEnumValue {
 public:
  ZODPropSetPolyFillMode();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetCCR final : public ZODPropSetFlagValue {
 public:
  ZODPropSetCCR();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetHide final : public ZODPropSetFlagValue {
 public:
  ZODPropSetHide();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetAternateProperties final : public ZODPropSetFlagValue {
 public:
  ZODPropSetAternateProperties();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetColorBy final : public ZODPropSetEnumValue {
 public:
  ZODPropSetColorBy();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetLinestyleBy final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLinestyleBy();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetLineWeightBy final : public ZODPropSetEnumValue {
 public:
  ZODPropSetLineWeightBy();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropEnableLineWeight final : public ZODPropSetFlagValue {
 public:
  ZODPropEnableLineWeight();
  bool IsDefaultValue() const override;
  // A zero byte leaves the flag as it is.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetAlpha final : public ZODPropSetRealValue {
 public:
  ZODPropSetAlpha();
  bool IsDefaultValue() const override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetEndcapStyleStart final : public ZODPropSetEnumValue {
 public:
  ZODPropSetEndcapStyleStart();
  bool IsDefaultValue() const override;
  // NOANCHOR is kept as FLAT.
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetEndcapStyleEnd final : public ZODPropSetEnumValue {
 public:
  ZODPropSetEndcapStyleEnd();
  bool IsDefaultValue() const override;
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;

 protected:
  void Apply(ZODRenderer& renderer) const override;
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
