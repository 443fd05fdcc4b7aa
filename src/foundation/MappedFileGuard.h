// Mapped files that another program cuts short while they are read. Touching a mapped page past
// a file's new end raises SIGBUS, which would end the process. Within a guarded range such a
// fault instead turns the range's pages from the faulting one on into zero pages and raises the
// range's flag; the read goes on and the owner of the mapping, seeing the flag, takes what it
// read as unreadable. A fault anywhere else goes to the handler that was there before (the
// default ends the process as it would have).
//
// Ranges may be guarded and read on any thread: the handler runs on the thread that faults.
#pragma once

#include <csignal>
#include <cstddef>

namespace OXU {

// Installs the process's SIGBUS handler, once; guarding a range installs it as well.
void InstallMappedFileGuard();

// Guards `length` bytes from `begin`, a mapping with the protection `protection` (PROT_READ, or
// PROT_READ | PROT_WRITE for private pages a reader may change): a fault in them sets *cutShort
// to 1. False when every slot is taken: the range is then unguarded and a fault in it ends the
// process as before.
bool GuardMappedRange(void* begin, size_t length, int protection, volatile sig_atomic_t* cutShort);
// Before the mapping from `begin` goes.
void UnguardMappedRange(void* begin);

}  // namespace OXU
