// While it lives, the process's limits of a kind (foundation/LoadOptionLimits.h) are the given
// ones; the earlier ones come back after it.
#pragma once

#include "foundation/LoadOptionLimits.h"

namespace testsupport {

template <class Limits>
class ProcessLimitsScope {
 public:
  explicit ProcessLimitsScope(const Limits& limits) : saved_(OXU::ProcessLimits<Limits>::Get()) {
    OXU::ProcessLimits<Limits>::Set(limits);
  }
  ~ProcessLimitsScope() { OXU::ProcessLimits<Limits>::Set(saved_); }
  ProcessLimitsScope(const ProcessLimitsScope&) = delete;
  ProcessLimitsScope& operator=(const ProcessLimitsScope&) = delete;

 private:
  Limits saved_;
};

}  // namespace testsupport
