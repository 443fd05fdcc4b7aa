#include "hosts/PdfTextSample.h"

#include <cstdint>
#include <string>

#include "pdfengine/gfx/type1gen.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfhost {

namespace {

using pdfengine::PdfDictionary;
using pdfengine::PdfRW;

// Alpha, Beta, Gamma, Delta, Lambda, Pi, Sigma, Omega: drawn in a 1000-unit square.
constexpr char16_t kGreek[] = u"ΑΒΓΔΛΠΣΩ";
constexpr int kGreekCount = 8;

// Each capital as one polygon of six corners in a 700-unit square.
constexpr int kShapes[kGreekCount][12] = {
    {50, 0, 350, 700, 650, 0, 550, 0, 350, 450, 150, 0},         // Alpha, a caret
    {100, 0, 100, 700, 500, 600, 300, 350, 600, 150, 100, 0},    // Beta
    {100, 0, 100, 700, 600, 700, 600, 600, 200, 600, 200, 0},    // Gamma
    {50, 0, 350, 700, 650, 0, 50, 0, 50, 0, 50, 0},              // Delta
    {50, 0, 350, 700, 650, 0, 550, 0, 350, 500, 150, 0},         // Lambda
    {100, 0, 100, 700, 600, 700, 600, 0, 500, 0, 500, 600},      // Pi
    {600, 0, 100, 0, 400, 350, 100, 700, 600, 700, 600, 600},    // Sigma
    {100, 0, 300, 100, 150, 450, 350, 700, 550, 450, 400, 100},  // Omega
};

constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation2/";

// A standard font, or where every font must travel in the file, its metric-compatible
// Liberation face embedded; null when that face cannot be embedded.
PdfDictionary* LineFont(PdfRW* w, bool embedAll, const char* standard, const char* encoding, const char* face) {
  if (!embedAll) return w->FindFont(standard, encoding);
  int32_t status = 0;
  return w->LoadFontFile((std::string(kLiberationFolder) + face).c_str(), false, &status);
}

// The Type 3 glyph: the polygon filled with the writer's operations.
void GreekGlyph(void*, int index, char16_t* character, PdfRW* w) {
  *character = kGreek[index];
  w->SetCharWidthBBox(700, {0, 0, 700, 700});
  const int* corners = kShapes[index];
  w->MoveTo(corners[0], corners[1]);
  for (int i = 1; i < 6; ++i) w->LineTo(corners[2 * i], corners[2 * i + 1]);
  w->ClosePath();
  w->Fill();
}

// The generated Type 1 glyph: the same polygon as a charstring.
void GreekOutline(void*, int index, char16_t* character, pdfengine::T1Gen* gen) {
  *character = kGreek[index];
  gen->BeginGlyphWidth(index, 700);
  const int* corners = kShapes[index];
  gen->MoveTo(corners[0], corners[1]);
  for (int i = 1; i < 6; ++i) gen->LineTo(corners[2 * i], corners[2 * i + 1]);
  gen->ClosePath();
  gen->EndGlyph();
}

// The embedded faces of the sample: a TrueType file and a Type 1 file of the system.
constexpr const char* kTrueTypeFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kType1File = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

}  // namespace

bool TextPage(pdfengine::PdfRW* w, bool embedAll, std::string* problem) {
  using pdfengine::PdfDictionary;
  w->AddPage(612, 792);
  int32_t status = 0;
  PdfDictionary* dejavu = w->LoadFontFile(kTrueTypeFile, false, &status);
  PdfDictionary* nimbus = dejavu ? w->LoadFontFile(kType1File, false, &status) : nullptr;
  if (!nimbus) {
    *problem = std::string(dejavu ? kType1File : kTrueTypeFile) + ": not embedded (status " + std::to_string(status) + ")";
    return false;
  }
  PdfDictionary* helvetica = LineFont(w, embedAll, "Helvetica", nullptr, "LiberationSans-Regular.ttf");
  PdfDictionary* times = LineFont(w, embedAll, "Times-Roman", "WinAnsiEncoding", "LiberationSerif-Regular.ttf");
  PdfDictionary* courier = LineFont(w, embedAll, "Courier-Bold", nullptr, "LiberationMono-Bold.ttf");
  if (!helvetica || !times || !courier) {
    *problem = "a Liberation face in " + std::string(kLiberationFolder) + " could not be embedded";
    return false;
  }
  w->SetFont(helvetica, 24);
  w->TextMove(72, 720);
  w->ShowText("Text in written PDF");
  w->SetFont(times, 14);
  w->TextMove(72, 690);
  w->ShowText("A line in Times, placed by a text move.");
  w->SetTextMatrix({1, 0, 0.2, 1, 72, 660});
  w->ShowText("A slanted line in the same font.");
  const char* const words[] = {"Kerned", "text", "array"};
  const double gaps[] = {-250, -250, 0};
  w->SetTextMatrix({1, 0, 0, 1, 72, 630});
  w->ShowTextArray(words, gaps, 3);
  w->SetFont(courier, 12);
  w->TextMove(72, 600);
  w->ShowText("Courier-Bold 12: 0123456789");
  PdfDictionary* greek = w->NewType3Font("Greek", kGreekCount, true, true, GreekGlyph, nullptr);
  w->SetFillRGB(0.1, 0.2, 0.6);
  w->SetFont(greek, 36);
  w->TextMove(72, 540);
  w->ShowText(u"ΑΒΓΔΛΠΣΩ");
  PdfDictionary* outlines = w->MakeType1Font("EMBEDDED_Greek", kGreekCount, 0, 0x1 | 0x2, GreekOutline, nullptr);
  w->SetFont(outlines, 36);
  w->TextMove(72, 380);
  w->ShowText(u"ΩΣΠΛΔΓΒΑ");
  w->SetFillGray(0);
  w->SetFont(dejavu, 16);
  w->TextMove(72, 480);
  w->ShowText("Embedded TrueType: DejaVu Sans");
  w->SetFont(nimbus, 16);
  w->TextMove(72, 450);
  w->ShowText("Embedded Type 1: Nimbus Sans");
  w->ClosePage();
  return true;
}

}  // namespace pdfhost
