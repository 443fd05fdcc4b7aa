// Layer definitions of a page: a named layer with its default visibility and the index under
// which renderers and layer tables know it; the advanced layer adds what a renderer draws with
// in by-layer mode (colour, line style and line weight).
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "geometry/DLColor.h"
#include "render/DLRenderByCallbacks.h"

namespace OXU {

class DLLinestyle;

struct DLInsertLayer {
  const char16_t* name;
  int32_t handle;  // in: the loader's; out: the handle the page keeps
  uint8_t onByDefault;
};

struct DLInsertAdvLayer {
  const char16_t* name;
  int32_t handle;
  uint8_t onByDefault;
  uint8_t color[3];
  int32_t linestyleHandle;
  float weight;
};

class ZODTableDefineLayer : public ZODElementTableEntry, public ZODLayerDefinitionRole {
 public:
  ZODTableDefineLayer();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  // The layer index exists from format 2 on; older pages number their layers in order.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  void ReportTableHandle(void* record, int32_t handle) const override;
  // Names equal ignoring case and the same default visibility; handle and index do not count.
  bool IsEqual(const ZODElement* other) const override;
  bool IsLessThan(const ZODElement* other) const override;
  bool IsGreaterThan(const ZODElement* other) const override;
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  int32_t GetLayerIndex() const override { return layerIndex_; }
  bool IsOnByDefault() const override { return onByDefault_; }
  void SetOnByDefault(bool on) override { onByDefault_ = on; }
  const DLString& GetName() const { return name_; }

 protected:
  explicit ZODTableDefineLayer(uint32_t typeCode);
  // A negative index becomes the page's next layer number; the page's map then names this.
  void EnterLayerMap(ZODPageContext& page);
  void ReadLayer(CDLIOIn& in);
  void WriteLayer(CDLIOOut& out) const;
  void DumpLayer(ZODDumpList& dump) const;
  int LayerPayloadSize(const CDLIOSizes& sizes) const;

  DLString name_;
  bool onByDefault_ = true;
  int32_t layerIndex_ = -1;
};

class ZODTableDefineAdvLayer final : public ZODTableDefineLayer, public DLRenderByLayerCallback {
 public:
  ZODTableDefineAdvLayer();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  // As the layer, plus equal colours and exactly equal weights.
  bool IsEqual(const ZODElement* other) const override;
  // Resolves the line-style handle among the page's definitions.
  bool AddToPage(ZODPageContext* page) override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;

  // What a renderer in by-layer mode draws with.
  void GetColor(DLColor* out) override { *out = color_; }
  // The resolved definition's dash pattern, or none.
  const DLLinestyle* GetLinestylePattern() override;
  // 0 with a resolved definition, else a negative built-in code, else -1.
  int GetLinestyleIndex() override;
  float GetWeight() override { return weight_; }

 private:
  DLColor color_;
  int32_t linestyleHandle_ = -1;
  ZODElement* linestyle_ = nullptr;  // resolved line-style definition; not owned
  float weight_ = 0.0f;
};

}  // namespace OXU
