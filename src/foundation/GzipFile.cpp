#include "foundation/GzipFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr uint8_t kMagic[2] = {0x1F, 0x8B};
// Method deflate, no flags, time 0, no extra flags, operating system 11.
constexpr uint8_t kHeader[10] = {0x1F, 0x8B, Z_DEFLATED, 0, 0, 0, 0, 0, 0, 0x0B};
constexpr int kHeaderCrc = 0x02;
constexpr int kExtraField = 0x04;
constexpr int kOriginalName = 0x08;
constexpr int kComment = 0x10;
constexpr int kReservedFlags = 0xE0;
constexpr size_t kModeLimit = 80;

int VGzDestroy(VGzStream* s) {
  int err = Z_OK;
  if (s->stream.state != nullptr) {
    err = s->mode == 'w' ? deflateEnd(&s->stream) : inflateEnd(&s->stream);
  }
  if (s->file != nullptr && VFileClose(s->file) != 0) err = Z_ERRNO;
  if (s->z_err < 0) err = s->z_err;
  std::free(s->inbuf);
  std::free(s->outbuf);
  std::free(s->path);
  std::free(s);
  return err;
}

int VGzGetByte(VGzStream* s) {
  if (s->z_eof) return EOF;
  if (s->stream.avail_in == 0) {
    s->stream.avail_in = static_cast<uInt>(VFileRead(s->inbuf, 1, kVGzBufferSize, s->file));
    if (s->stream.avail_in == 0) {
      s->z_eof = 1;
      return EOF;
    }
    s->stream.next_in = s->inbuf;
  }
  s->stream.avail_in--;
  return *s->stream.next_in++;
}

uLong VGzGetLong(VGzStream* s) {
  uLong x = static_cast<uLong>(VGzGetByte(s));
  x += static_cast<uLong>(VGzGetByte(s)) << 8;
  x += static_cast<uLong>(VGzGetByte(s)) << 16;
  const int c = VGzGetByte(s);
  if (c == EOF) s->z_err = Z_DATA_ERROR;
  x += static_cast<uLong>(c) << 24;
  return x & 0xFFFFFFFFu;
}

void VGzPutLong(OXU_FILE* file, uLong x) {
  for (int n = 0; n < 4; ++n) {
    const uint8_t byte = static_cast<uint8_t>(x & 0xFF);
    VFileWrite(file, &byte, 1);
    x >>= 8;
  }
}

// Reads a member header. Input that does not begin with the gzip magic is passed through as
// it is (transparent); the end of the input gives the stream end.
void VGzCheckHeader(VGzStream* s) {
  for (int len = 0; len < 2; ++len) {
    const int c = VGzGetByte(s);
    if (c != kMagic[len]) {
      if (len != 0) s->stream.avail_in++, s->stream.next_in--;
      if (c != EOF) {
        s->stream.avail_in++, s->stream.next_in--;
        s->transparent = 1;
      }
      s->z_err = s->stream.avail_in != 0 ? Z_OK : Z_STREAM_END;
      return;
    }
  }
  const int method = VGzGetByte(s);
  const int flags = VGzGetByte(s);
  if (method != Z_DEFLATED || (flags & kReservedFlags) != 0) {
    s->z_err = Z_DATA_ERROR;
    return;
  }
  for (int len = 0; len < 6; ++len) VGzGetByte(s);
  if (flags & kExtraField) {
    unsigned len = static_cast<unsigned>(VGzGetByte(s));
    len += static_cast<unsigned>(VGzGetByte(s)) << 8;
    while (len-- != 0 && VGzGetByte(s) != EOF) {
    }
  }
  if (flags & kOriginalName) {
    for (int c = VGzGetByte(s); c != 0 && c != EOF; c = VGzGetByte(s)) {
    }
  }
  if (flags & kComment) {
    for (int c = VGzGetByte(s); c != 0 && c != EOF; c = VGzGetByte(s)) {
    }
  }
  if (flags & kHeaderCrc) {
    VGzGetByte(s);
    VGzGetByte(s);
  }
  s->z_err = s->z_eof ? Z_DATA_ERROR : Z_OK;
}

// Writes out the output buffer and finishes the deflate stream.
int VGzFlush(VGzStream* s) {
  bool done = false;
  s->stream.avail_in = 0;
  for (;;) {
    const unsigned len = kVGzBufferSize - s->stream.avail_out;
    if (len != 0) {
      VFileWrite(s->file, s->outbuf, len);
      s->stream.next_out = s->outbuf;
      s->stream.avail_out = kVGzBufferSize;
    }
    if (done) break;
    s->z_err = deflate(&s->stream, Z_FINISH);
    // A full buffer right after an empty write-out is no error: there was nothing to finish.
    if (len == 0 && s->z_err == Z_BUF_ERROR) s->z_err = Z_OK;
    done = s->stream.avail_out != 0 || s->z_err == Z_STREAM_END;
    if (s->z_err != Z_OK && s->z_err != Z_STREAM_END) break;
  }
  return s->z_err == Z_STREAM_END ? Z_OK : s->z_err;
}

// At the end of a member: checks its CRC (its length is not compared) and looks for a member
// that follows.
void VGzEndMember(VGzStream* s) {
  if (VGzGetLong(s) != s->crc) {
    s->z_err = Z_DATA_ERROR;
    return;
  }
  VGzGetLong(s);
  // A member cut off inside its length field is damaged even though its data arrived whole.
  if (s->z_err == Z_DATA_ERROR) return;
  VGzCheckHeader(s);
  if (s->z_err == Z_OK) {
    const uLong totalIn = s->stream.total_in;
    const uLong totalOut = s->stream.total_out;
    inflateReset(&s->stream);
    s->stream.total_in = totalIn;
    s->stream.total_out = totalOut;
    s->crc = crc32(0L, Z_NULL, 0);
  }
}

int VGzReadTransparent(VGzStream* s, uint8_t* out, unsigned len) {
  const unsigned buffered = s->stream.avail_in < len ? s->stream.avail_in : len;
  if (buffered > 0) {
    std::memcpy(out, s->stream.next_in, buffered);
    s->stream.next_in += buffered;
    s->stream.avail_in -= buffered;
  }
  const size_t direct = VFileRead(out + buffered, 1, len - buffered, s->file);
  const auto delivered = static_cast<unsigned>(buffered + direct);
  s->stream.total_in += delivered;
  s->stream.total_out += delivered;
  if (delivered == 0) s->z_eof = 1;
  return static_cast<int>(delivered);
}

}  // namespace

VGzStream* VGzOpen(const char16_t* path, const char16_t* mode, OXU_FILE* file) {
  if (path == nullptr || mode == nullptr) return nullptr;
  auto* s = static_cast<VGzStream*>(std::calloc(1, sizeof(VGzStream)));
  if (s == nullptr) return nullptr;
  s->crc = crc32(0L, Z_NULL, 0);
  const std::u16string_view pathText(path);
  s->path = static_cast<char16_t*>(std::calloc(pathText.size() + 1, sizeof(char16_t)));
  if (s->path == nullptr) return VGzDestroy(s), nullptr;
  pathText.copy(s->path, pathText.size());

  int level = Z_DEFAULT_COMPRESSION;
  int strategy = Z_DEFAULT_STRATEGY;
  // The mode letters, without the level and strategy, are the mode of the file's open.
  char16_t fileMode[kModeLimit] = {};
  size_t copied = 0;
  bool terminated = false;
  for (const char16_t* p = mode; !terminated && copied < kModeLimit; ++p) {
    if (*p == u'r') s->mode = 'r';
    if (*p == u'w' || *p == u'a') s->mode = 'w';
    if (*p >= u'0' && *p <= u'9') {
      level = *p - u'0';
    } else if (*p == u'f') {
      strategy = Z_FILTERED;
    } else if (*p == u'h') {
      strategy = Z_HUFFMAN_ONLY;
    } else {
      fileMode[copied++] = *p;
    }
    terminated = *p == u'\0';
  }
  if (!terminated || s->mode == '\0') return VGzDestroy(s), nullptr;

  if (s->mode == 'w') {
    s->outbuf = static_cast<uint8_t*>(std::malloc(kVGzBufferSize));
    if (s->outbuf == nullptr ||
        deflateInit2(&s->stream, level, Z_DEFLATED, -MAX_WBITS, 8, strategy) != Z_OK) {
      return VGzDestroy(s), nullptr;
    }
    s->stream.next_out = s->outbuf;
    s->stream.avail_out = kVGzBufferSize;
  } else {
    s->inbuf = static_cast<uint8_t*>(std::malloc(kVGzBufferSize));
    s->outbuf = static_cast<uint8_t*>(std::malloc(kVGzBufferSize));
    if (s->inbuf == nullptr || s->outbuf == nullptr || inflateInit2(&s->stream, -MAX_WBITS) != Z_OK) {
      return VGzDestroy(s), nullptr;
    }
    s->stream.next_in = s->inbuf;
  }

  s->file = file != nullptr ? file : VFileOpen(path, fileMode);
  if (s->file == nullptr) return VGzDestroy(s), nullptr;
  if (s->mode == 'w') {
    VFileWrite(s->file, kHeader, sizeof kHeader);
    s->startpos = sizeof kHeader;
  } else {
    VGzCheckHeader(s);
  }
  return s;
}

namespace {

// Inflates up to len bytes into out: the bytes delivered, 0 at the end, -1 once the data proved
// damaged and nothing was delivered.
int Inflate(VGzStream* s, uint8_t* out, unsigned len) {
  if (s->z_err == Z_DATA_ERROR || s->z_err == Z_ERRNO) return -1;
  if (s->z_err == Z_STREAM_END) return 0;

  const uint8_t* crcStart = out;
  s->stream.next_out = out;
  s->stream.avail_out = len;
  while (s->stream.avail_out != 0) {
    if (s->transparent) {
      const unsigned done = len - s->stream.avail_out;
      return static_cast<int>(done) + VGzReadTransparent(s, s->stream.next_out, s->stream.avail_out);
    }
    if (s->stream.avail_in == 0 && !s->z_eof) {
      s->stream.avail_in = static_cast<uInt>(VFileRead(s->inbuf, 1, kVGzBufferSize, s->file));
      if (s->stream.avail_in == 0) s->z_eof = 1;
      s->stream.next_in = s->inbuf;
    }
    s->z_err = inflate(&s->stream, Z_NO_FLUSH);
    if (s->z_err == Z_STREAM_END) {
      s->crc = crc32(s->crc, crcStart, static_cast<uInt>(s->stream.next_out - crcStart));
      crcStart = s->stream.next_out;
      VGzEndMember(s);
    } else if (s->z_err == Z_NEED_DICT || (s->z_err == Z_BUF_ERROR && s->z_eof)) {
      // Raw deflate needs no dictionary, and a member whose input ran out before its end is
      // cut short: both are damaged data.
      s->z_err = Z_DATA_ERROR;
    }
    if (s->z_err != Z_OK || s->z_eof) break;
  }
  s->crc = crc32(s->crc, crcStart, static_cast<uInt>(s->stream.next_out - crcStart));
  const auto delivered = static_cast<int>(len - s->stream.avail_out);
  return delivered == 0 && s->z_err == Z_DATA_ERROR ? -1 : delivered;
}

// Moves up to len bytes inflated ahead to out: how many.
unsigned TakeAhead(VGzStream* s, uint8_t* out, unsigned len) {
  const unsigned taken = std::min(len, s->aheadEnd - s->aheadStart);
  if (taken > 0) std::memcpy(out, s->outbuf + s->aheadStart, taken);
  s->aheadStart += taken;
  return taken;
}

}  // namespace

// Page records are read a few bytes at a time, and each call of inflate costs far more than
// copying bytes: small reads are served from a buffer inflated ahead, large ones inflate
// straight into the caller's memory.
int VGzRead(VGzStream* s, void* buffer, unsigned len) {
  if (s == nullptr || s->mode != 'r') return Z_STREAM_ERROR;
  auto* out = static_cast<uint8_t*>(buffer);
  unsigned delivered = TakeAhead(s, out, len);
  if (delivered == len) return static_cast<int>(delivered);
  int got = 0;
  if (len - delivered < kVGzBufferSize / 4) {
    got = Inflate(s, s->outbuf, kVGzBufferSize);
    s->aheadStart = 0;
    s->aheadEnd = static_cast<unsigned>(std::max(got, 0));
    if (got > 0) got = static_cast<int>(TakeAhead(s, out + delivered, len - delivered));
  } else {
    got = Inflate(s, out + delivered, len - delivered);
  }
  if (got < 0) return delivered > 0 ? static_cast<int>(delivered) : got;
  return static_cast<int>(delivered) + got;
}

int VGzWrite(VGzStream* s, const void* data, unsigned len) {
  if (s == nullptr || s->mode != 'w') return Z_STREAM_ERROR;
  s->stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  s->stream.avail_in = len;
  while (s->stream.avail_in != 0) {
    if (s->stream.avail_out == 0) {
      s->stream.next_out = s->outbuf;
      VFileWrite(s->file, s->outbuf, kVGzBufferSize);
      s->stream.avail_out = kVGzBufferSize;
    }
    s->z_err = deflate(&s->stream, Z_NO_FLUSH);
    if (s->z_err != Z_OK) break;
  }
  const unsigned consumed = len - s->stream.avail_in;
  s->crc = crc32(s->crc, static_cast<const Bytef*>(data), consumed);
  return static_cast<int>(consumed);
}

int VGzClose(VGzStream* s) {
  if (s == nullptr) return Z_STREAM_ERROR;
  if (s->mode == 'w' && VGzFlush(s) == Z_OK) {
    VGzPutLong(s->file, s->crc);
    VGzPutLong(s->file, s->stream.total_in);
  }
  return VGzDestroy(s);
}
