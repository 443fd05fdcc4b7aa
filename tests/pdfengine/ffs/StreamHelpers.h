// What the stream tests share: reading a stream to its end, writing through a chain into
// memory, and byte texts written as hexadecimal.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"

namespace ffstest {

using pdfengine::FFs;
using pdfengine::FFsBuf;

// The rest of the stream, read in reads of `chunk` bytes.
inline std::string Drain(FFs* stream, int32_t chunk = 997) {
  std::string out;
  std::string buffer(static_cast<size_t>(chunk), '\0');
  for (int32_t n; (n = stream->Read(buffer.data(), chunk)) > 0;) out.append(buffer, 0, static_cast<size_t>(n));
  return out;
}

// A memory reader over the bytes where they are: they must outlive it (a literal does, a
// temporary string does not).
inline FFsBuf* Reader(std::string_view bytes) {
  return FFsBuf::New(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Reads through the filter made over a reader of the bytes, in reads of `chunk` bytes, releasing
// both (also when the filter raises).
template <class Make>
std::string DecodeWith(const std::string& bytes, Make&& make, int32_t chunk = 997) {
  FFsBuf* source = Reader(bytes);
  FFs* filter = nullptr;
  try {
    filter = make(source);
    source->Release();
    source = nullptr;
    std::string out = Drain(filter, chunk);
    filter->Release();
    return out;
  } catch (...) {
    if (source) source->Release();
    if (filter) filter->Release();
    throw;
  }
}

// Writes the bytes through the filter made over a memory writer and closes the chain; answers
// what reached the memory.
template <class Make>
std::string EncodeWith(const std::string& bytes, Make&& make) {
  FFsBuf* sink = FFsBuf::NewOwnedWriter();
  FFs* filter = nullptr;
  try {
    filter = make(sink);
    filter->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    FFs* done = filter;
    filter = nullptr;
    done->Release();
  } catch (...) {
    if (filter) filter->Release();
    sink->Release();
    throw;
  }
  int32_t length = 0;
  const uint8_t* data = sink->GetBuffer(&length, nullptr);
  std::string out(reinterpret_cast<const char*>(data), length);
  sink->Release();
  return out;
}

// The independent checkers: Debian tools run on files in a scratch folder.
inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}
inline bool Run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// "" when the two are equal, else where they first differ (long data is not printed whole).
inline std::string Difference(const std::string& got, const std::string& expected) {
  if (got == expected) return "";
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size()) + ", first difference at byte " +
         std::to_string(at);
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
