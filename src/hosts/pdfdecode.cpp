// oxu-pdfdecode FILE OBJ [--raw] [-o OUT]
// Prints object OBJ of the PDF file in PDF syntax or, for a stream, its data: decoded through
// its filters, or as stored (decrypted) with --raw. Exit status 0 on success, 1 when the file
// or the object cannot be read, 2 when the output cannot be written or for wrong arguments, 10
// when the data is written but the engine left part of it out (damage it stopped at; the
// warnings say what).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "hosts/EngineWarnings.h"
#include "hosts/PdfHost.h"
#include "hosts/io/HostUsage.h"
#include "hosts/io/HostOutput.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfdecode";

const std::string kUsage = std::string("usage: oxu-pdfdecode FILE OBJ [--raw] [-o OUT]\n"
    "exit status: 0 written, 1 input unreadable, 2 usage or output not written,\n") + hostio::kPartsLeftOutUsage + "\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// The object's bytes: its data for a stream, else its text in PDF syntax.
std::string Render(PdfItem* object, bool raw) {
  std::string out;
  if (PdfStream* stream = object->AsStream()) {
    FFs* data = stream->Open(FFS_READ, raw ? 1 : 0, 0);
    int32_t length = 0;
    uint8_t* bytes = FFS_ReadAll(data, &length);
    out.assign(reinterpret_cast<char*>(bytes), static_cast<size_t>(length));
    rt_free(bytes);
    return out;
  }
  FFsBuf* text = FFsBuf::NewOwnedWriter();
  try {
    object->WriteValue(text);
  } catch (...) {
    text->Release();
    throw;
  }
  int32_t length = 0;
  const uint8_t* bytes = text->GetBuffer(&length, nullptr);
  out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  out += "\n";
  text->Release();
  return out;
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string file, output;
  long number = -1;
  bool raw = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--raw") {
      raw = true;
    } else if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage();
    } else if (file.empty()) {
      file = args[i];
    } else if (number < 0) {
      char* end = nullptr;
      number = std::strtol(args[i].c_str(), &end, 10);
      if (*end || number <= 0 || number > kPdfMaxObjNum) return Usage();
    } else {
      return Usage();
    }
  }
  if (file.empty() || number < 0) return Usage();
  pdfhost::StartEngine();
  pdfhost::PrintEngineWarnings(kProgram, file.c_str());
  PdfDoc* doc = nullptr;
  std::string why;
  if (pdfhost::OpenDocument(file.c_str(), nullptr, &doc, &why) != pdfhost::kOpened) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), why.c_str());
    return 1;
  }
  std::string bytes;
  rt_ErrorValues error;
  bool found = true;
  const bool read = rt_Protect(error, [&] {
    PdfItem* object = doc->Get(static_cast<int32_t>(number));
    if (!object) found = false;
    else bytes = Render(object, raw);
  });
  doc->Release();
  if (!read || !found) {
    std::fprintf(stderr, "%s: %s: object %ld: %s\n", kProgram, file.c_str(), number,
                 read ? "no such object" : pdfhost::ErrorText(error).c_str());
    return 1;
  }
  std::optional<hostio::OutputFile> target;
  if (!output.empty()) target.emplace(output);
  if (target && !target->IsReady()) {
    kernel::Refuse(kProgram, output, target->Problem());
    return 2;
  }
  FILE* out = target ? std::fopen(target->Path().c_str(), "wb") : stdout;
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const bool closed = out && (out == stdout ? std::fflush(out) == 0 : std::fclose(out) == 0);
  if (!written || !closed || (target && !target->Commit())) {
    kernel::Refuse(kProgram, output.empty() ? "standard output" : output,
                   target && !target->Problem().empty() ? target->Problem() : "cannot be written");
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return pdfhost::StatusAfterWarnings(Run(argc, argv)); });
}
