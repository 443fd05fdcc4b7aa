// The numbers behind window, menu, cursor and hook handles: a table index in the low 16 bits and
// a generation in the next 15, so every handle stays below 0x7FFFFFFF (it fits the 32-bit fields
// hosts receive) and a handle whose object is gone, or of another kind, finds nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace oxu::win {

enum class HandleKind : uint8_t { Window = 1, Menu, Cursor, Hook, Accelerator };

// 0 when the table is full.
uint32_t AddHandle(HandleKind kind, std::shared_ptr<void> object);
std::shared_ptr<void> FindHandle(uint32_t handle, HandleKind kind);
bool RemoveHandle(uint32_t handle, HandleKind kind);

template <class T>
std::shared_ptr<T> FindObject(const void* handle, HandleKind kind) {
  return std::static_pointer_cast<T>(
      FindHandle(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)), kind));
}

template <class H>
H HandleFrom(uint32_t value) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(value));
}

inline uint32_t HandleValue(const void* handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

}  // namespace oxu::win
