// oxu-pdfwrite OUT [--text] [--xref-stream] [--pdfa1b|--pdfa1a|--pdfa2b|--pdfe1] [--linearize] [--encrypt 40|128|aes --user-file PATH --owner-file PATH]
// Writes a two-page sample PDF file through the engine's PDF writer: paths, dashes, arcs and
// circles, colours in three spaces, an axial shading, DCT, Flate and CCITT images (one of them a
// tagged figure) on the first page; a form used
// twice, coloured and uncoloured tiling patterns, a triangle mesh, translucency, a layer and a
// square annotation with its appearance on the second; links
// from the first page, a named destination, outline items, a push button and a note. --text
// writes the one-page text sample instead (PdfTextSample.h). --xref-stream ends the file with a
// cross-reference stream (PDF 1.5) instead of a table; --pdfa1b, --pdfa1a, --pdfa2b and --pdfe1
// mark the text sample as conforming to that archive or engineering standard (PDF 1.4, PDF 1.7
// for --pdfa2b), its standard-font lines in embedded faces of the same metrics; they need --text
// (the two-page sample is translucent) and exclude --encrypt, which the standards forbid;
// --linearize rewrites the file for fast web view; --encrypt encrypts it with the standard
// handler, the passwords read from files (their first line; "-": a line of standard input),
// never from the command line. OUT is replaced only when the file is complete. Exit status 0
// written, 2 for wrong arguments, 3 for an unreadable password file, 4 when OUT cannot be written.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/HostSecrets.h"
#include "hosts/PdfEncryption.h"
#include "hosts/PdfHost.h"
#include "hosts/PdfTextSample.h"
#include "hosts/io/HostUsage.h"
#include "hosts/io/HostOutput.h"
#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfa1b.h"
#include "pdfengine/pdfupd/pdflinear.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfwrite";

constexpr const char* kUsage =
    "usage: oxu-pdfwrite OUT [--text] [--xref-stream] [--pdfa1b|--pdfa1a|--pdfa2b|--pdfe1] [--linearize] [--encrypt 40|128|aes --user-file PATH --owner-file PATH]\n"
    "exit status: 0 written, 2 usage, 3 password file, 4 not written\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// Samples of an image whose bytes follow from their place: each row of `channels` bytes per pixel.
void WriteSamples(PdfRW* w, PdfStream* image, int32_t width, int32_t height, int channels) {
  FFs* data = w->OpenImageData(image);
  std::vector<uint8_t> row(static_cast<size_t>(width * channels));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) row[static_cast<size_t>(x * channels + c)] = static_cast<uint8_t>((x * 4 + y * 2 + c * 85) & 0xFF);
    }
    data->Write(row.data(), static_cast<int32_t>(row.size()));
  }
  w->CloseImageData(data);
}

void WriteChecks(PdfRW* w, PdfStream* image, int32_t width, int32_t height) {
  FFs* data = w->OpenImageData(image);
  std::vector<uint8_t> row(static_cast<size_t>((width + 7) / 8));
  for (int32_t y = 0; y < height; ++y) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = ((y / 8) % 2) ? 0xF0 : 0x0F;
    data->Write(row.data(), static_cast<int32_t>(row.size()));
  }
  w->CloseImageData(data);
}

struct MarkingOption {
  const char* option;
  void (*mark)(PdfUpd*);
  int32_t version;
};
constexpr MarkingOption kMarkings[] = {
    {"--pdfa1b", PdfDoc_MarkPdfA1b, 0x104},
    {"--pdfa1a", PdfDoc_MarkPdfA1a, 0x104},
    {"--pdfa2b", PdfDoc_MarkPdfA2b, 0x107},
    {"--pdfe1", PdfDoc_MarkPdfE1, 0x104},
};

// The written file rewritten for fast web view in its own place; an encrypted one is opened
// with its user password.
void LinearizeInPlace(const char* path, const std::string& user) {
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path);
  if (!doc) RaiseError<PDE>(PDE::IOError);
  if (doc->IsEncrypted() && doc->SetPassword(user.c_str()) == 0) {
    doc->Release();
    RaiseError<PDE>(PDE::PasswordRequired);
  }
  PdfLinearizer* linearizer = PdfLinearizer::New(doc);
  rt_ErrorValues error;
  const bool done = rt_Protect(error, [&] {
    linearizer->Prepare();
    linearizer->Write(path);
  });
  linearizer->Release();
  doc->Release();
  if (!done) rt_RaiseErrorMsg(error.name, error.Message());
}

PdfRWQuad At(double x, double y, double width, double height) { return {{x, y}, {x + width, y}, {x, y + height}}; }

void FirstPage(PdfRW* w) {
  w->AddPage(612, 792);
  w->SetFillRGB(0.92, 0.94, 1);
  w->Rectangle(36, 36, 540, 720);
  w->Fill();
  w->SetLineWidth(4);
  w->SetStrokeRGB(0.8, 0.1, 0.1);
  w->SetDash(12, 6);
  w->MoveTo(72, 720);
  w->LineTo(540, 720);
  w->Stroke();
  w->SetDash(0, 0);
  w->SetFillCMYK(0, 0.6, 0.9, 0);
  w->Circle(150, 600, 60);
  w->Fill();
  w->SetStrokeGray(0.2);
  w->SetLineWidth(2);
  w->Arc(150, 600, 75, 30, 240);
  w->Stroke();
  const double red[3] = {0.9, 0.1, 0.1}, blue[3] = {0.1, 0.2, 0.9};
  PdfDictionary* gradient = w->NewAxialShading(3, 300, 0, red, 1, 540, 0, blue, 1);
  w->GSave();
  w->Rectangle(300, 540, 240, 120);
  w->Clip();
  w->EndPath();
  w->PaintShading(gradient);
  w->GRestore();
  PdfStream* photo = w->NewImage(PdfRW::kRGB24, 64, 64);
  WriteSamples(w, photo, 64, 64, 3);
  w->DrawFigure(photo, At(72, 300, 192, 192), "A colour ramp");
  PdfStream* small = w->NewImage(PdfRW::kGray8, 32, 32);
  WriteSamples(w, small, 32, 32, 1);
  w->DrawXObject(small, At(300, 300, 96, 96));
  PdfStream* fax = w->NewImage(PdfRW::kBilevel, 64, 64);
  WriteChecks(w, fax, 64, 64);
  w->DrawXObject(fax, At(420, 300, 120, 120));
  w->ClosePage();
}

// Links from the first page, a named destination, outline items, a push button and a note with
// its pop-up on the second page, once both pages exist.
void Navigation(PdfRW* w) {
  w->AddURILink(0, {72, 200, 300, 230}, 1, 0, "https://example.com/oxu");
  w->AddGoToLink(0, {320, 200, 540, 230}, 2, 1, 1, 792);
  w->AddNamedDest("second", 1, 700);
  w->AddOutline("First page", 1, 1, 0, 792);
  w->AddOutline("Second page", 1, 0, 1, 792);
  w->AddPushButton(1, {72, 80, 200, 110}, "Back", "Back to the first page");
  const double yellow[3] = {1, 0.9, 0.2};
  w->AddPopupAnnotation(1, yellow, {230, 80, 250, 100}, {260, 40, 380, 120}, "Reviewer", "Note", "See the mesh", 0);
}

void SecondPage(PdfRW* w) {
  w->AddPage(612, 792);
  PdfStream* badge = w->BeginForm(100, 50);
  w->SetFillRGB(0.2, 0.6, 0.3);
  w->Rectangle(0, 0, 100, 50);
  w->Fill();
  w->SetFillGray(1);
  w->Circle(50, 25, 15);
  w->Fill();
  w->EndFormDefault();
  w->DrawForm(badge, At(72, 650, 100, 50));
  w->DrawForm(badge, {{300, 620}, {500, 660}, {280, 720}});
  PdfStream* tile = w->BeginTilingPattern(20, 20, 20, 20);
  w->SetFillRGB(0.9, 0.7, 0.1);
  w->Rectangle(0, 0, 10, 10);
  w->Fill();
  w->EndPattern();
  w->SetFillPattern(tile);
  w->Rectangle(72, 450, 200, 150);
  w->Fill();
  PdfStream* stencil = w->BeginStencilPattern(12, 12, 12, 12);
  w->Circle(6, 6, 4);
  w->Fill();
  w->EndPattern();
  w->SetFillRGB(0.1, 0.3, 0.8);
  w->SetFillPattern(stencil);
  w->Rectangle(320, 450, 200, 150);
  w->Fill();
  PdfDictionary* mesh = w->BeginMeshShading({72, 200, 272, 400}, 3);
  const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3] = {0, 0, 1}, d[3] = {1, 1, 0};
  const PointRecord first[3] = {{72, 200}, {272, 200}, {72, 400}};
  const PointRecord second[3] = {{272, 200}, {72, 400}, {272, 400}};
  const double* firstColours[3] = {a, b, c};
  const double* secondColours[3] = {b, c, d};
  w->AddMeshTriangle(first, firstColours);
  w->AddMeshTriangle(second, secondColours);
  w->EndMeshShading();
  w->PaintShading(mesh);
  w->GSave();
  w->SetOpacity(nullptr, 0.5, 0.5);
  w->SetFillRGB(0.8, 0, 0.4);
  w->Rectangle(200, 300, 200, 150);
  w->Fill();
  w->GRestore();
  PdfLayer* notes = w->AddLayer("Notes", 1);
  w->BeginLayer(notes);
  w->SetStrokeRGB(0, 0, 0);
  w->Rectangle(320, 200, 200, 100);
  w->Stroke();
  w->EndLayer(notes);
  const RectRecord square{400, 80, 520, 160};
  PdfDictionary* note = w->AddAnnotation(5, &square, "Reviewer", "Checked");
  w->BeginAppearance(note);
  w->SetStrokeRGB(0.9, 0.1, 0.1);
  w->SetLineWidth(3);
  w->Rectangle(402, 82, 116, 76);  // an appearance is drawn where the annotation lies
  w->Stroke();
  w->EndAppearance(&square);
  w->ClosePage();
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, userFile, ownerFile, encrypt;
  bool xrefStream = false, text = false, linearize = false;
  const MarkingOption* marking = nullptr;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    const auto named = std::find_if(std::begin(kMarkings), std::end(kMarkings),
                                    [&](const MarkingOption& m) { return args[i] == m.option; });
    if (named != std::end(kMarkings)) {
      if (marking) return Usage();
      marking = named;
      continue;
    }
    if (args[i] == "--user-file" && value) userFile = args[++i];
    else if (args[i] == "--owner-file" && value) ownerFile = args[++i];
    else if (args[i] == "--encrypt" && value) encrypt = args[++i];
    else if (args[i] == "--xref-stream") xrefStream = true;
    else if (args[i] == "--text") text = true;
    else if (args[i] == "--linearize") linearize = true;
    else if (!args[i].empty() && args[i][0] == '-') return Usage();
    else if (out.empty()) out = args[i];
    else return Usage();
  }
  const int32_t encryption = encrypt.empty() ? 0 : pdfhost::EncryptionVersion(encrypt);
  if (out.empty() || (!encrypt.empty() && !encryption) || (encryption && (userFile.empty() || ownerFile.empty())) ||
      (!encryption && (!userFile.empty() || !ownerFile.empty())) || (marking && (encryption || !text))) {
    return Usage();
  }
  std::string user, owner;
  if (!pdfhost::ReadSecrets(kProgram, {{&userFile, &user}, {&ownerFile, &owner}})) return 3;
  hostio::OutputFile output(out);
  if (!output.IsReady()) {
    kernel::Refuse(kProgram, out, output.Problem());
    return 4;
  }
  pdfhost::StartEngine();
  const int32_t version = std::max({encryption, xrefStream ? 0x105 : 0x104, marking ? marking->version : 0});
  PdfRW* writer = PdfRW::Create(output.Path().c_str(), version);
  if (!writer) {
    kernel::Refuse(kProgram, out, "path longer than 255 characters");
    return 4;
  }
  rt_ErrorValues error;
  bool written = false;
  std::string problem;
  rt_Protect(error, [&] {
    if (xrefStream) writer->Doc()->UseXrefStream();
    if (encryption) writer->SetSecurity(encryption, owner.c_str(), user.c_str(), -4);
    if (text) {
      if (!pdfhost::TextPage(writer, marking != nullptr, &problem)) return;
    } else {
      FirstPage(writer);
      SecondPage(writer);
      Navigation(writer);
    }
    writer->Doc()->MakeFileId();
    // Last: the metadata repeats the document information's dates, which must not change after.
    if (marking) marking->mark(writer->Doc());
    written = writer->Finish();
  });
  writer->Release();
  if (written && linearize) written = rt_Protect(error, [&] { LinearizeInPlace(output.Path().c_str(), user); });
  OXU::WipeSecret(user);
  OXU::WipeSecret(owner);
  pdfhost::EndEngine();
  if (!written || !output.Commit()) {
    const std::string why = error.name ? pdfhost::ErrorText(error) : !problem.empty() ? problem : output.Problem();
    kernel::Refuse(kProgram, out, why.empty() ? "cannot be written" : why);
    return 4;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
