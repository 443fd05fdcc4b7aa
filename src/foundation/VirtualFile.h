// The virtual file layer: the one way the display-list library reads and writes its files.
// A file is held whole in one memory buffer: opening a disk file reads all of it, reads and
// writes work on the buffer, and closing writes a file opened for writing back to disk (as a
// whole, replacing the old file only once the new one is complete). Three kinds of names never
// touch the disk:
//   ":TMPFIL:n"        an anonymous scratch file that lives from its creation to its close;
//   ":TMPQIV:n[.ext]"  a named memory file, reopenable by name on the thread that made it,
//                      alive until removed;
//   ":SCFQIV:path|entry"  an entry of a secure container, served by the container manager
//                      registered for that path on the calling thread.
// The functions follow the C library's stream functions; results are a null file, -1 or a count.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "platform/kernel/crt_files.h"

class IOXUSCFManagerInterface;

constexpr size_t kVFileNameSize = 1024;

// One open virtual file: a plain record from malloc, released with free. Users may read the
// buffer fields and move `position` directly. Invariant: start <= position;
// start + length == dataEnd <= limit == start + capacity.
struct OXU_FILE {
  uint8_t memoryFile;      // a registered ":TMPQIV:" file of the opening thread
  uint8_t containerEntry;  // the buffer belongs to the container manager
  uint8_t* start;          // null for a memory file that was never written
  uint8_t* position;
  uint8_t* limit;
  uint8_t* dataEnd;
  uint32_t length;
  uint32_t capacity;
  char16_t name[kVFileNameSize];  // as opened; empty without a name
  uint8_t writeBack;              // write the data to the disk file `name` at close
  uint8_t textMode;               // CR LF becomes LF on load, LF becomes CR LF on write-back
  uint8_t append;                 // every write first moves `position` to `dataEnd`
  uint8_t readOnly;               // the bytes are borrowed (a memory view or container entry)
  uint8_t mapped;                 // the bytes are a read-only mapping of the disk file
  // Another program cut the mapped disk file short while it was open: its bytes past the new end
  // read as zeros, and the file gives nothing more (foundation/MappedFileGuard.h).
  volatile sig_atomic_t cutShort;
};

// Opens by name with a C library mode: "r" read, "w" write, "a" append, "+" update, "t" text,
// "b" binary ("b" wins over "t"); other letters are ignored. Null on failure (the reason stays
// for GetLastError).
OXU_FILE* VFileOpen(const char16_t* name, const char16_t* mode);
// 0, or -1 when writing the file back failed (the disk file then keeps its old content and the
// new data are lost) or when the file was cut short while it was read (ERROR_READ_FAULT). A
// memory file stays registered and alive.
int VFileClose(OXU_FILE* file);
// Copies min(elementSize x count, bytes left) bytes and returns the whole elements among them
// (a trailing partial element is consumed but not counted). Null file: 0. A file cut short
// while it was read gives 0 from then on, with ERROR_READ_FAULT, as does the read it was cut in.
size_t VFileRead(void* buffer, size_t elementSize, size_t count, OXU_FILE* file);
// Copies the bytes to `position` and advances it, growing the buffer as needed; bytes between
// the old end of the data and a position set beyond it read as zeros. Returns the bytes
// written: 0 for a null or read-only file. Throws std::bad_alloc when the buffer cannot grow
// (also past the 4 GiB the 32-bit length can hold); the file then keeps its old buffer.
size_t VFileWrite(OXU_FILE* file, const void* data, size_t byteCount);
// Takes room for `byteCount` more bytes after the data at once, so that writing them neither
// moves nor regrows the buffer (only what is written is ever touched). False, with the buffer
// as it was, for a null or read-only file or when there is no memory for it.
bool VFileReserve(OXU_FILE* file, uint64_t byteCount);
// Reads at most 1023 bytes through the first LF (kept) or zero byte into a buffer of at least
// 1024 bytes, then a terminating zero. Null when no byte is left, or the file was cut short.
char* VFileReadLine(char* buffer, OXU_FILE* file);
// A read-only file over the caller's bytes. The caller keeps the bytes and releases the record
// alone with free(); VFileClose must not be called on it.
OXU_FILE* VFileOpenMemory(const void* data, uint32_t byteCount);
// `start`, with `length` in *length. Null file: null and 0; null out-parameter: null.
uint8_t* VFileGetBuffer(OXU_FILE* file, uint32_t* length);
// The buffer and length of the calling thread's memory file of that ":TMPQIV:" name; null and
// 0 when there is none.
uint8_t* VFileGetMemoryFileBuffer(const char16_t* name, uint32_t* length);
// A new anonymous scratch file ":TMPFIL:n", opened "wb+".
OXU_FILE* VFileCreateTempMemoryFile();
// Writes ":TMPQIV:n" (n from the process-wide counter) and, when given, "." and the extension
// (one dot whether or not the extension brings its own). A buffer too small gets "".
void VFileMakeTempMemoryName(char16_t* buffer, size_t bufferSize, const char16_t* extension);
// 0 or -1: disk names through _waccess with the mode; a memory file of the calling thread;
// a container entry by asking its manager; other ":" names are never there.
int VFileAccess(const char16_t* name, int mode);
// 0 or -1: releases the calling thread's memory file of that name, or deletes a disk file.
int VFileRemove(const char16_t* name);
// 0 or -1: the status of a disk file, or of a memory file (size only, all else zero).
int VFileStat(const char16_t* name, struct _stat32* status);
// Copies a whole file between any two names; true when every byte arrived.
bool VFileCopy(const char16_t* source, const char16_t* target);

// Container managers serve ":SCFQIV:" names for the calling thread; registrations stack in
// order and the first one whose path matches (ignoring case) answers.
void VFileRegisterContainerManager(IOXUSCFManagerInterface* manager, const char16_t* containerPath);
void VFileUnregisterContainerManager(IOXUSCFManagerInterface* manager);
