// The heap of a host that draws one picture and exits. cairo makes and frees a coverage mask the
// size of the clip for each shape it fills inside a clip; blocks that large come straight from
// the system by default and go back when freed, so a page of many clipped fills (the rings of
// a smooth shading) had every page of every mask faulted in afresh, most of its time spent in
// the kernel. Kept in the heap, a freed mask is the next one's memory.
#pragma once

#include <malloc.h>

namespace hosts {

inline void KeepFreedMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace hosts
