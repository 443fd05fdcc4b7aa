// oxu-pdfinfo FILE [--password-file PATH] [--annots] [--outline] [--attachments [--extract NAME -o OUT]]
// Prints what the PDF document reader finds in FILE: the header version, the trailer, whether
// the file had to be repaired, the encryption (V, R, key length, permissions), the page count
// and each page's boxes and rotation; --annots, --outline and --attachments print those parts
// instead, and --extract writes the embedded file NAME to OUT (and nowhere else). The password, when one is needed, comes from the first
// line of PATH ("-": standard input). Exit status 0 on success, 1 when the file cannot be
// read, 2 for a wrong or missing password, 3 for wrong arguments.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/HostSecrets.h"
#include "hosts/PdfHost.h"
#include "hosts/PdfInfoMarks.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfinfo";

int Usage() {
  std::fprintf(stderr,
               "usage: %s FILE [--password-file PATH] [--annots] [--outline] [--attachments [--extract NAME -o OUT]]\n",
               kProgram);
  return 3;
}

std::string Text(PdfItem* item) {
  FFsBuf* out = FFsBuf::NewOwnedWriter();
  std::string text;
  try {
    item->WriteValue(out);
    int32_t length = 0;
    const uint8_t* bytes = out->GetBuffer(&length, nullptr);
    text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  } catch (...) {
    out->Release();
    throw;
  }
  out->Release();
  return text;
}

// A box as the page has it: the media and crop boxes as the reader settles them, the others
// only where the page names them.
void PrintBox(const char* name, PdfPage* page, int type) {
  double box[4];
  if (!page->GetRawBox(type <= kCropBox ? kMediaBox : type, box)) {
    if (type == kMediaBox) std::printf("  %s: none\n", name);
    return;
  }
  page->GetBox(type, box);
  std::printf("  %s: [%g %g %g %g]\n", name, box[0], box[1], box[2], box[3]);
}

void Describe(PdfDoc* doc) {
  const int32_t version = doc->HeaderVersion();
  std::printf("version: %d.%d\n", version >> 8, version & 0xFF);
  std::printf("repaired: %s\n", doc->Repaired() ? "yes" : "no");
  std::printf("cross-reference: %s\n", doc->Hybrid() ? "hybrid" : "as found");
  std::printf("trailer: %s\n", Text(doc->GetTrailer()).c_str());
  if (PdfSec* sec = doc->GetSecurity()) {
    std::printf("encryption: V %d, R %d, %d-bit key, permissions %d (P %d)\n", sec->Version(), sec->Revision(),
                sec->KeyBits(), sec->GetPermissions(), sec->GetP());
  } else {
    std::printf("encryption: none\n");
  }
  const int32_t pages = doc->GetPageCount();
  std::printf("pages: %d\n", pages);
  for (int32_t i = 0; i < pages; ++i) {
    PdfPage* page = doc->GetPage(i);
    if (!page) {
      std::printf("page %d: missing\n", i + 1);
      continue;
    }
    std::printf("page %d: rotation %d\n", i + 1, page->GetRotate());
    PrintBox("MediaBox", page, kMediaBox);
    PrintBox("CropBox", page, kCropBox);
    PrintBox("BleedBox", page, kBleedBox);
    PrintBox("ArtBox", page, kArtBox);
    PrintBox("TrimBox", page, kTrimBox);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string file, passwordFile, extract, output;
  bool annots = false, outline = false, attachments = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password-file" && i + 1 < args.size()) passwordFile = args[++i];
    else if (args[i] == "--annots") annots = true;
    else if (args[i] == "--outline") outline = true;
    else if (args[i] == "--attachments") attachments = true;
    else if (args[i] == "--extract" && i + 1 < args.size()) extract = args[++i];
    else if (args[i] == "-o" && i + 1 < args.size()) output = args[++i];
    else if (!args[i].empty() && args[i][0] == '-') return Usage();
    else if (file.empty()) file = args[i];
    else return Usage();
  }
  if (file.empty() || extract.empty() != output.empty() || (!extract.empty() && !attachments)) return Usage();
  std::string password;
  if (!passwordFile.empty()) {
    std::string error;
    std::optional<std::string> secret = OXU::ReadSecretFile(passwordFile, error);
    if (!secret) {
      std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
      return 3;
    }
    password = std::move(*secret);
  }
  pdfhost::StartEngine();
  PdfDoc* doc = nullptr;
  std::string why;
  const pdfhost::OpenStatus status =
      pdfhost::OpenDocument(file.c_str(), passwordFile.empty() ? nullptr : &password, &doc, &why);
  OXU::WipeSecret(password);
  if (status != pdfhost::kOpened) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), why.c_str());
    return status == pdfhost::kWrongPassword ? 2 : 1;
  }
  rt_ErrorValues error;
  std::string reason;
  bool extracted = true;
  const bool described = rt_Protect(error, [&] {
    if (!annots && !outline && !attachments) Describe(doc);
    if (annots) pdfhost::PrintAnnotations(doc);
    if (outline) pdfhost::PrintOutline(doc);
    if (attachments) pdfhost::PrintAttachments(doc);
    if (!extract.empty()) extracted = pdfhost::ExtractAttachment(doc, extract, output, &reason);
  });
  doc->Release();
  std::fflush(stdout);
  if (!described) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), pdfhost::ErrorText(error).c_str());
    return 1;
  }
  if (!extracted) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
