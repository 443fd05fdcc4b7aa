// How much freed memory the process keeps for its next requests rather than giving back to the
// system. Work that frees and asks again for the same large blocks on every call (the polygon
// Booleans, the page texts of a search) would otherwise have the kernel map those pages afresh
// each time, which costs more than the work itself. The settings are the process's: a request
// only ever raises them, so what one part needs is never undone by a later, smaller request.
#pragma once

#include <cstddef>

namespace OXU {

// Blocks of at least `mappedFrom` bytes are mapped on their own and given back when freed;
// smaller ones come from the heap, whose free top is trimmed once it exceeds `keptTop` bytes.
// Either value is raised to the one asked, never lowered (mappedFrom is capped at 32 MB, the
// most the C library accepts).
void KeepFreedHeap(size_t mappedFrom, size_t keptTop);

}  // namespace OXU
