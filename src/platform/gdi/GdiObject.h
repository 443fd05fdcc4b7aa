// The object model behind drawing handles. A handle is the address of a live object held by the
// handle table; every call looks its handle up first, so a stale or foreign handle fails the
// call instead of reaching freed memory. Device contexts keep shared ownership of what is
// selected into them: deleting a selected object retires its handle at once, and the object
// itself lives until it is deselected.
#pragma once

#include <memory>

#include "platform/gdi/GdiTypes.h"

namespace oxu::gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Palette, DeviceContext };

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind) : kind_(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind Kind() const { return kind_; }
  bool IsStock() const { return stock_; }
  void MarkStock() { stock_ = true; }

 private:
  ObjectKind kind_;
  bool stock_ = false;
};

// Registers an object and answers its handle.
void* RegisterObject(std::shared_ptr<GdiObject> object);

// The live object behind a handle, or null.
std::shared_ptr<GdiObject> FindObject(const void* handle);

// Retires a handle; the object lives on while others hold it. False for an unknown handle.
bool ReleaseObject(const void* handle);

template <class T>
std::shared_ptr<T> Find(const void* handle) {
  auto object = FindObject(handle);
  if (!object || object->Kind() != T::kKind) return nullptr;
  return std::static_pointer_cast<T>(object);
}

template <class H, class T>
H Register(std::shared_ptr<T> object) {
  return static_cast<H>(RegisterObject(std::move(object)));
}

}  // namespace oxu::gdi
