// The clip records that carry one flag: saving and restoring the clip region, and setting or
// clearing the global clip region. Both are always written and never count as default.
#pragma once

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

class ZODPropSetClipFlag : public ZODPropSetByValue {
 public:
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  bool GetFlag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }

 protected:
  ZODPropSetClipFlag(uint32_t typeCode, const char16_t* title);
  virtual void Apply(ZODRenderer& renderer) const = 0;

 private:
  const char16_t* title_;
  bool flag_ = true;
};

// Set: the renderer saves its clip region; clear: it restores the last saved one.
class ZODPropSetPushPopClipRegion : public ZODPropSetClipFlag {
 public:
  ZODPropSetPushPopClipRegion();
  bool IsPush() const { return GetFlag(); }

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

class ZODPropSetGlobalClipRegion : public ZODPropSetClipFlag {
 public:
  ZODPropSetGlobalClipRegion();

 protected:
  void Apply(ZODRenderer& renderer) const override;
};

}  // namespace OXU
