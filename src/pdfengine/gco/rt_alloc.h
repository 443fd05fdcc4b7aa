// All engine memory: sizes are 32-bit and checked, exhaustion asks the out-of-memory hook and is
// otherwise fatal, so no allocator answers null except for a size of 0. Each function reports its
// caller's place in its messages.
#pragma once

#include <cstdint>

#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

// Null after the warning "rt_alloc(0)" for size 0; a negative size is fatal "size < 0".
void* rt_alloc(int32_t size, rt_Where where = rt_Where::current());
void* rt_clalloc(int32_t size, rt_Where where = rt_Where::current());  // zero-filled
// count times size; a product beyond 32 bits is fatal "rt_allocX: count overflow".
void* rt_allocX(int32_t count, int32_t size, rt_Where where = rt_Where::current());
void* rt_clallocX(int32_t count, int32_t size, rt_Where where = rt_Where::current());
// A null memory is fatal; size 0 frees the memory after the warning "rt_realloc(0)" and gives null.
void* rt_realloc(void* memory, int32_t size, rt_Where where = rt_Where::current());
void* rt_reallocX(void* memory, int32_t count, int32_t size, rt_Where where = rt_Where::current());
void* rt_memdup(const void* source, int32_t length, rt_Where where = rt_Where::current());
void* rt_memdupX(const void* source, int32_t count, int32_t size, rt_Where where = rt_Where::current());
void rt_free(void* memory);

// Statistics: allocations now live and the highest number seen.
int32_t rt_AllocLiveCount();
int32_t rt_AllocPeakCount();

}  // namespace pdfengine
