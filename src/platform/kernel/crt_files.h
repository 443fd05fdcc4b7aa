// The file functions of the wide C runtime: streams opened by wide name, access and status
// tests, deletion, and the default translation mode. POSIX streams make no difference between
// text and binary mode; the virtual file layer does the CR LF translation of text files itself.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/wintypes.h"

using errno_t = int;

constexpr int _O_TEXT = 0x4000;
constexpr int _O_BINARY = 0x8000;

// Opens a stream; 0 and the stream, or the errno value and a null stream. A mode beginning
// with "w" writes the file anew beside the old one and puts it in the old one's place when the
// stream is closed; fclose answers EOF when that failed, and the old file is then unchanged.
errno_t _wfopen_s(FILE** stream, LPCWSTR name, LPCWSTR mode);
// 0 when the name exists (mode 0) and is readable (4), writable (2) or both (6); else -1.
int _waccess(LPCWSTR name, int mode);
int _wunlink(LPCWSTR name);

// The runtime's status record with 32-bit size and times. The time fields carry a "32" suffix:
// the POSIX headers define st_atime, st_mtime and st_ctime as macros.
struct _stat32 {
  uint32_t st_dev;
  uint16_t st_ino;
  uint16_t st_mode;
  int16_t st_nlink;
  int16_t st_uid;
  int16_t st_gid;
  uint32_t st_rdev;
  int32_t st_size;
  int32_t st_atime32;
  int32_t st_mtime32;
  int32_t st_ctime32;
};
// 0 and the status, or -1. A file whose size does not fit the 32-bit field fails with
// EOVERFLOW rather than reporting a cut size.
int _wstat32(LPCWSTR name, struct _stat32* status);

// The translation mode of opens that name neither "t" nor "b": 0 (text) at start.
errno_t _get_fmode(int* mode);
errno_t _set_fmode(int mode);
