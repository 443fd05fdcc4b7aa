// What a layer and a block insert hand the renderer in the by-layer and by-insert colour modes.
// The display list's layer entries and block inserts implement them.
#pragma once

namespace OXU {

struct DLColor;
class DLLinestyle;

class DLRenderByLayerCallback {
 public:
  virtual void GetColor(DLColor* out) = 0;
  // Null when the layer has no dash pattern.
  virtual const DLLinestyle* GetLinestylePattern() = 0;
  // 0 when the layer has a dash pattern, else its negative style code (-1 solid).
  virtual int GetLinestyleIndex() = 0;
  virtual float GetWeight() = 0;

 protected:
  ~DLRenderByLayerCallback() = default;
};

class DLRenderByInsertCallback {
 public:
  virtual void GetColor(DLColor* out) = 0;
  virtual const DLLinestyle* GetLinestylePattern() = 0;
  virtual int GetLinestyleIndex() = 0;
  // The insert's layer, null when it has none.
  virtual DLRenderByLayerCallback* GetLayer() = 0;
  virtual float GetWeight() = 0;

 protected:
  ~DLRenderByInsertCallback() = default;
};

}  // namespace OXU
