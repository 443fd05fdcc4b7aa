// Unpredictable bytes from the kernel's random source, for GUIDs and unguessable file names.
#pragma once

#include <cstddef>

namespace kernel {
void FillRandom(void* buffer, size_t size);
}
