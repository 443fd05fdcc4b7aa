// How much of the machine's memory there is and how much this process holds: the measures by
// which large work decides whether to keep data in memory.
#pragma once

#include <cstdint>

namespace OXU::System {

// Total physical memory in bytes.
uint64_t GetTotalPhysicalMemory();
// The process's working set divided by min(total physical memory, 2 GiB); 1.0 when the
// process cannot be measured.
float GetProcessMemoryShare();
// Available physical memory over the total on machines of at most 2 GiB; above that,
// 1 - GetProcessMemoryShare().
float GetAvailableMemoryShare();

}  // namespace OXU::System
