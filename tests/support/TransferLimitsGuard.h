// Restores the process's transfer limits when a test changed them.
#pragma once

#include "platform/net/Net.h"

namespace testsupport {

class TransferLimitsGuard {
 public:
  TransferLimitsGuard() : saved_(net::GetTransferLimits()) {}
  ~TransferLimitsGuard() { net::SetTransferLimits(saved_); }
  TransferLimitsGuard(const TransferLimitsGuard&) = delete;
  TransferLimitsGuard& operator=(const TransferLimitsGuard&) = delete;

 private:
  net::TransferLimits saved_;
};

}  // namespace testsupport
