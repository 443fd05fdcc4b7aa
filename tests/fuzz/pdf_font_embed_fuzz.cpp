// libFuzzer target for font embedding: the bytes after the first are a font file (TrueType or
// Type 1) that a writing document embeds, the first byte's low bit forcing past the licence
// bits. A file that cannot be embedded gives null with its status and raises nothing; nothing
// may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "EngineFuzz.h"
#include "pdfengine/gco/mthread.h"
#include "pdfengine/pdfupd/pdfupd.h"

using namespace pdfengine;

namespace {

// One file per process, removed at exit.
const std::string& FuzzFile() {
  static const std::string path = ProcessScratchFile("oxu-font-embed");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  StartEngineForFuzzing();
  const std::string& path = FuzzFile();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  // On a thread of its own, whose FreeType library goes when the thread ends, as the engine's
  // per-thread caches do; the process's main thread would keep its own until exit.
  std::thread([&] {
    // Never finished: the document writes nothing.
    PdfUpd* doc = PdfUpd::Create("/nonexistent/oxu-font-embed.pdf", 0);
    int32_t status = 0;
    try {
      doc->LoadFontFile(path.c_str(), (data[0] & 1) != 0, &status);
    } catch (const EngineException&) {
      std::abort();  // a font file that cannot be embedded is a status, never an error
    }
    doc->Release();
    rt_ThreadCleanup();
  }).join();
  return 0;
}
