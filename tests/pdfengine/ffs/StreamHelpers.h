// What the stream tests share: reading a stream to its end, writing through a chain into
// memory, and byte texts written as hexadecimal.
#pragma once

#include <cstdint>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"

namespace ffstest {

using pdfengine::FFs;
using pdfengine::FFsBuf;

inline std::string Drain(FFs* stream) {
  std::string out;
  char chunk[997];
  for (int32_t n; (n = stream->Read(chunk, sizeof chunk)) > 0;) out.append(chunk, n);
  return out;
}

// A memory reader over the text (which must outlive it).
inline FFsBuf* Reader(const std::string& bytes) {
  return FFsBuf::New(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Reads through the filter made over a reader of the bytes, releasing both.
template <class Make>
std::string DecodeWith(const std::string& bytes, Make&& make) {
  FFsBuf* source = Reader(bytes);
  FFs* filter = make(source);
  source->Release();
  std::string out = Drain(filter);
  filter->Release();
  return out;
}

// Writes the bytes through the filter made over a memory writer and closes the chain; answers
// what reached the memory.
template <class Make>
std::string EncodeWith(const std::string& bytes, Make&& make) {
  FFsBuf* sink = FFsBuf::NewOwnedWriter();
  FFs* filter = make(sink);
  filter->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  filter->Release();
  int32_t length = 0;
  const uint8_t* data = sink->GetBuffer(&length, nullptr);
  std::string out(reinterpret_cast<const char*>(data), length);
  sink->Release();
  return out;
}

inline std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

inline std::string FromHex(const std::string& text) {
  std::string out;
  int high = -1;
  for (char c : text) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out += static_cast<char>(high << 4 | v);
      high = -1;
    }
  }
  return out;
}

}  // namespace ffstest
