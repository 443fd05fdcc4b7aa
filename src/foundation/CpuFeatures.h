// Which instruction-set extensions this processor has, asked once, for the few loops that keep a
// wider form beside the one every x86-64 processor runs (the build targets plain x86-64).
#pragma once

namespace OXU {

inline bool HaveAvx2() {
#if defined(__x86_64__)
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
#else
  return false;
#endif
}

}  // namespace OXU
