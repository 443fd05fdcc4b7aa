// oxu-pdfimage --jbig2 PAGE [GLOBALS] -o OUT.pbm
// Decodes a bare embedded JBIG2 stream (the data of a /JBIG2Decode stream, and its
// /JBIG2Globals stream when there is one) through the PDF engine's JBIG2Decode filter and writes
// its first page as a binary PBM (1 for black). Exit status 0 on success, 1 when the input
// cannot be read or decoded, 2 when the output cannot be written, 3 for wrong arguments.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/jbig2/ffsjbig2.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfimage";

void Usage() { std::fprintf(stderr, "usage: %s --jbig2 PAGE [GLOBALS] -o OUT.pbm\n", kProgram); }

bool ReadFile(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes->insert(bytes->end(), chunk, chunk + n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// The filter's rows (0 for black) as a PBM (1 for black).
bool WritePbm(const char* path, const uint8_t* rows, int32_t width, int32_t height) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  std::fprintf(file, "P4\n%d %d\n", width, height);
  const size_t stride = (static_cast<size_t>(width) + 7) / 8;
  std::vector<uint8_t> row(stride);
  bool ok = true;
  for (int32_t y = 0; y < height && ok; ++y) {
    for (size_t i = 0; i < stride; ++i) row[i] = static_cast<uint8_t>(~rows[y * stride + i]);
    ok = std::fwrite(row.data(), 1, stride, file) == stride;
  }
  return std::fclose(file) == 0 && ok;
}

int DecodeJbig2(const char* pagePath, const char* globalsPath, const char* outPath) {
  std::vector<uint8_t> page, globals;
  if (!ReadFile(pagePath, &page)) {
    std::fprintf(stderr, "%s: %s: cannot read: %s\n", kProgram, pagePath, std::strerror(errno));
    return 1;
  }
  if (globalsPath && !ReadFile(globalsPath, &globals)) {
    std::fprintf(stderr, "%s: %s: cannot read: %s\n", kProgram, globalsPath, std::strerror(errno));
    return 1;
  }
  gco_Initialize(1);
  int status = 0;
  FFsBuf* source = FFsBuf::New(page.data(), static_cast<int32_t>(page.size()));
  try {
    FFs* globalStream = globalsPath ? FFsBuf::New(globals.data(), static_cast<int32_t>(globals.size())) : nullptr;
    FFsJBig2* filter = FFsJBig2::New(source, globalStream);
    int32_t width = 0, height = 0;
    const uint8_t* rows = filter->GetImage(&width, &height);
    if (!rows) {
      std::fprintf(stderr, "%s: %s: the stream holds no page\n", kProgram, pagePath);
      status = 1;
    } else if (!WritePbm(outPath, rows, width, height)) {
      std::fprintf(stderr, "%s: %s: cannot write: %s\n", kProgram, outPath, std::strerror(errno));
      status = 2;
    }
    filter->Release();
  } catch (const EngineException& e) {
    std::fprintf(stderr, "%s: %s: %s%s%s\n", kProgram, pagePath, e.Name(), e.Message() ? ": " : "",
                 e.Message() ? e.Message() : "");
    status = 1;
  }
  source->Release();
  gco_Initialize(0);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> inputs;
  const char* out = nullptr;
  bool jbig2 = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--jbig2") == 0) jbig2 = true;
    else if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) out = argv[++i];
    else if (argv[i][0] == '-' && argv[i][1]) {
      Usage();
      return 3;
    } else inputs.push_back(argv[i]);
  }
  if (!jbig2 || !out || inputs.empty() || inputs.size() > 2) {
    Usage();
    return 3;
  }
  return DecodeJbig2(inputs[0], inputs.size() > 1 ? inputs[1] : nullptr, out);
}
