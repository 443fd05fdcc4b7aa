// oxu-pdfinfo FILE [--password-file PATH] [--layers] [--multi] [--annots] [--outline] [--fonts]
//             [--attachments [--extract NAME -o OUT]]
// Prints what the PDF document reader finds in FILE: the header version, the trailer, whether
// the file had to be repaired, the encryption (V, R, key length, permissions), the page count
// and each page's boxes and rotation. --layers lists the optional content's display order (each
// layer with its visibility, and the labels); --multi reads several PDF files stored one after
// another in FILE as one document and lists its parts and pages; --annots, --outline and
// --attachments print the annotations, the outline and the embedded files instead, --fonts each
// page's fonts (kind, base name, standard-font match, encoding, ToUnicode entries), and --extract
// writes the embedded file NAME to OUT (and nowhere else). The password, when one is needed,
// comes from the first line of PATH ("-": standard input). Exit status 0 on success, 1 when the file cannot be
// read, 2 for a wrong or missing password or wrong arguments, 3 when the password file cannot
// be read.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/HostSecrets.h"
#include "hosts/PdfHost.h"
#include "hosts/PdfInfoFonts.h"
#include "hosts/PdfInfoMarks.h"
#include "hosts/io/HostUsage.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfmulti.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfinfo";

constexpr const char* kUsage =
    "usage: oxu-pdfinfo FILE [--password-file PATH] [--layers] [--multi] [--annots] [--outline] [--fonts] "
    "[--attachments [--extract NAME -o OUT]]\n"
    "exit status: 0 done, 1 unreadable, 2 usage or wrong or missing password, 3 password file\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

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

// A text of the document as UTF-8: a marked 16-bit text converts, other bytes are taken as
// Latin-1 (PDFDocEncoding agrees with it on the characters names use).
std::string Utf8(const char* text) {
  if (!text) return "";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
    int32_t length = 2;
    while (bytes[length] || bytes[length + 1]) length += 2;
    std::vector<uint8_t> copy(bytes, bytes + length), out(static_cast<size_t>(rt_utf16_utf8size(copy.data(), length)) + 1);
    rt_utf16_to_utf8(copy.data(), length, out.data(), static_cast<int32_t>(out.size()));
    return reinterpret_cast<const char*>(out.data());
  }
  std::string out;
  for (; *bytes; ++bytes) {
    if (*bytes < 0x80) {
      out += static_cast<char>(*bytes);
    } else {
      out += static_cast<char>(0xC0 | (*bytes >> 6));
      out += static_cast<char>(0x80 | (*bytes & 0x3F));
    }
  }
  return out;
}

// The display order of the optional content: "layer N: NAME (on|off)" or "label N: TEXT".
void DescribeLayers(PdfDoc* doc) {
  PdfLayers* layers = doc->GetLayers();
  const int32_t count = layers->Count();
  std::printf("layers: %d\n", count);
  for (int32_t i = 0; i < count; ++i) {
    PdfLayer* layer = nullptr;
    const std::string text = Utf8(layers->GetOrderEntry(i, &layer));
    if (layer) std::printf("layer %d: %s (%s)\n", i + 1, text.c_str(), layer->IsVisible() ? "on" : "off");
    else std::printf("label %d: %s\n", i + 1, text.c_str());
  }
}

// The parts of a file of several PDF files and the pages they give together.
void DescribeMulti(Pdf* pdf) {
  auto* multi = gco_Cast<PdfMulti>(pdf);
  std::printf("parts: %d\n", multi ? multi->PartCount() : 1);
  for (int32_t i = 0; multi && i < multi->PartCount(); ++i) {
    PdfDoc* part = multi->PartDoc(i);
    std::printf("part %d: bytes %d-%d, version %d.%d, pages %d\n", i + 1, multi->PartStart(i), multi->PartEnd(i),
                part->HeaderVersion() >> 8, part->HeaderVersion() & 0xFF, part->GetPageCount());
  }
  const int32_t pages = pdf->GetPageCount();
  std::printf("pages: %d\n", pages);
  for (int32_t i = 0; i < pages; ++i) {
    double box[4];
    pdf->GetPageBox(i, kMediaBox, box);
    std::printf("page %d: rotation %d, MediaBox [%g %g %g %g]\n", i + 1, pdf->GetPageRotate(i), box[0], box[1], box[2],
                box[3]);
  }
}

// --multi: the file opened with multi-file reading on: a file that reads as one document stays
// one; one that needs repair is read as the PDF files stored in it, when there are several.
int RunMulti(const std::string& file) {
  const std::string problem = pdfhost::PdfInputProblem(file.c_str());
  if (!problem.empty()) {
    kernel::Refuse(kProgram, file, problem);
    return 1;
  }
  pdfhost::StartEngine();
  Pdf::SetMultiFile(1);
  Pdf* pdf = nullptr;
  rt_ErrorValues error;
  bool described = rt_Protect(error, [&] { pdf = Pdf::Open(file.c_str()); });
  if (described && !pdf) {
    std::fprintf(stderr, "%s: %s: no PDF file could be read from it\n", kProgram, file.c_str());
    return 1;
  }
  if (described) described = rt_Protect(error, [&] { DescribeMulti(pdf); });
  gco_Release(pdf);
  std::fflush(stdout);
  if (!described) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), pdfhost::ErrorText(error).c_str());
    return 1;
  }
  return 0;
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string file, passwordFile, extract, output;
  bool layers = false, multi = false, annots = false, outline = false, attachments = false, fonts = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password-file" && i + 1 < args.size()) passwordFile = args[++i];
    else if (args[i] == "--layers") layers = true;
    else if (args[i] == "--multi") multi = true;
    else if (args[i] == "--annots") annots = true;
    else if (args[i] == "--outline") outline = true;
    else if (args[i] == "--fonts") fonts = true;
    else if (args[i] == "--attachments") attachments = true;
    else if (args[i] == "--extract" && i + 1 < args.size()) extract = args[++i];
    else if (args[i] == "-o" && i + 1 < args.size()) output = args[++i];
    else if (!args[i].empty() && args[i][0] == '-') return Usage();
    else if (file.empty()) file = args[i];
    else return Usage();
  }
  if (file.empty() || (multi && (layers || fonts || !passwordFile.empty()))) return Usage();
  if (extract.empty() != output.empty() || (!extract.empty() && !attachments)) return Usage();
  if (multi) return RunMulti(file);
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
    if (layers) DescribeLayers(doc);
    else if (!annots && !outline && !attachments && !fonts) Describe(doc);
    if (annots) pdfhost::PrintAnnotations(doc);
    if (outline) pdfhost::PrintOutline(doc);
    if (fonts) pdfhost::PrintFonts(doc);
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

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  const int status = kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
  // The engine ends with the program: what its classes keep (the font files each thread has
  // opened among them) goes with it.
  pdfengine::gco_Initialize(0);
  return status;
}
