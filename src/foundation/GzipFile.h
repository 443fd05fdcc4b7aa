// Gzip files (RFC 1952) read and written through the virtual file layer, so a gzip file may be
// a disk file, a memory file or a container entry; a written one reaches the disk at close.
// zlib does the deflate, inflate and CRC-32; the framing is ours. Reading passes data that is
// not gzip through unchanged, and reads members written one after another as one sequence.
#pragma once

#include <zlib.h>

#include <cstdint>

#include "foundation/VirtualFile.h"

constexpr unsigned kVGzBufferSize = 16384;

// One open gzip file.
struct VGzStream {
  z_stream stream;
  int z_err;          // the last zlib result
  int z_eof;          // the input is used up
  OXU_FILE* file;
  uint8_t* inbuf;     // reading
  uint8_t* outbuf;    // writing; reading: bytes inflated ahead of small reads
  unsigned aheadStart;  // reading: outbuf[aheadStart, aheadEnd) is inflated and not yet delivered
  unsigned aheadEnd;
  uLong crc;          // of the uncompressed bytes so far
  char* msg;          // never set
  char16_t* path;
  int transparent;    // the input is not gzip data and is passed through
  char mode;          // 'r' or 'w'
  long startpos;      // where the compressed data begins when writing (10)
};

// Opens for reading ("r") or writing ("w" or "a"); a digit sets the compression level, "f" the
// filtered and "h" the Huffman-only strategy; the other letters are passed to VFileOpen. With
// `file` given, that open file is used instead of opening the path. Null on failure.
VGzStream* VGzOpen(const char16_t* path, const char16_t* mode, OXU_FILE* file);
// The bytes delivered; 0 at the end of the data; -1 once the data proved corrupt or cut short
// (the read that meets the damage still returns what it delivered before it); -2 for a null
// stream or one not open for reading.
int VGzRead(VGzStream* stream, void* buffer, unsigned byteCount);
// The bytes consumed (all unless deflate failed); -2 for a null stream or one not open for
// writing. Throws std::bad_alloc when the file's buffer cannot grow.
int VGzWrite(VGzStream* stream, const void* data, unsigned byteCount);
// Finishes a written stream (data, CRC-32, length) and closes the file. 0, or the stream's
// last negative zlib result, or -1 when the file could not be written; -2 for a null stream.
int VGzClose(VGzStream* stream);
