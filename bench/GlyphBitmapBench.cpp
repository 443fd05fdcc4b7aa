// Glyph bitmaps of the fourteen standard fonts: 10,000 glyphs rendered by the engine's FreeType
// fonts (grey, 16 pixels per em) and copied into an A8 image, beside cairo's own FreeType font
// face showing the same glyphs of the same files on an A8 image surface, in interleaved runs.
// Both must draw the same number of glyphs; the run fails when they do not.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <vector>

#include "PairedRuns.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/stdfonts.h"

namespace {

using namespace pdfengine;

constexpr int kGlyphs = 10000;
constexpr int kPixels = 16;
constexpr int kSide = 1024;

struct Face {
  FntFT* font = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  FT_Face ftFace = nullptr;
  std::vector<int> codes;  // codes with a glyph
};

// Ours: every glyph rendered and its rows copied into the image at its pen position.
int DrawOurs(std::vector<Face>& faces, std::vector<uint8_t>& image) {
  int drawn = 0;
  const double m[6] = {kPixels, 0, 0, kPixels, 0, 0};
  for (int i = 0; drawn < kGlyphs; ++i) {
    Face& face = faces[i % faces.size()];
    face.font->SetMatrix(m);
    const int code = face.codes[(i / faces.size()) % face.codes.size()];
    FntGlyphBitmap* glyph = face.font->RenderGlyph(code, 8);
    if (!glyph) continue;
    const int x = (drawn * 13) % (kSide - 64), y = 32 + (drawn / 64 * 17) % (kSide - 64);
    for (int row = 0; row < glyph->height; ++row) {
      const int ty = y - glyph->top + row;
      if (ty < 0 || ty >= kSide) continue;
      for (int col = 0; col < glyph->width; ++col) {
        const int tx = x + glyph->left + col;
        if (tx >= 0 && tx < kSide) image[ty * kSide + tx] |= glyph->buffer[row * glyph->rowBytes + col];
      }
    }
    face.font->FreeGlyphRecord(glyph);
    ++drawn;
  }
  return drawn;
}

// Peer: the same glyphs, one cairo_show_glyphs per glyph on an A8 surface.
int DrawPeer(std::vector<Face>& faces, cairo_t* context) {
  int drawn = 0;
  for (int i = 0; drawn < kGlyphs; ++i) {
    Face& face = faces[i % faces.size()];
    const int code = face.codes[(i / faces.size()) % face.codes.size()];
    cairo_set_font_face(context, face.cairoFace);
    cairo_set_font_size(context, kPixels);
    const cairo_glyph_t glyph = {static_cast<unsigned long>(face.font->GlyphIndex(code)),
                                 static_cast<double>((drawn * 13) % (kSide - 64)),
                                 static_cast<double>(32 + (drawn / 64 * 17) % (kSide - 64))};
    cairo_show_glyphs(context, &glyph, 1);
    ++drawn;
  }
  return drawn;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gco_Initialize(1);
  FT_Library library = FntFT::Library();
  std::vector<Face> faces;
  CharEnc* winAnsi = CharEnc::New(CharEnc::kWinAnsi);
  for (int i = 0; i < kStdFontCount; ++i) {
    const char* name = StdFont_Records()[i].name;
    const bool symbolic = !std::strcmp(name, "Symbol") || !std::strcmp(name, "ZapfDingbats");
    Face face;
    face.font = FntFiles::FindEx(name, symbolic ? nullptr : winAnsi);
    if (!face.font) {
      std::printf("\nno font file for %s\n", name);
      return 1;
    }
    for (int code = 33; code < 127; ++code) {
      if (face.font->GlyphIndex(code) > 0) face.codes.push_back(code);
    }
    if (face.codes.empty() || FT_New_Face(library, face.font->GetPath(), 0, &face.ftFace) != 0) {
      std::printf("\n%s has no glyphs to draw\n", name);
      return 1;
    }
    face.cairoFace = cairo_ft_font_face_create_for_ft_face(face.ftFace, 0);
    faces.push_back(face);
  }
  winAnsi->Release();

  std::vector<uint8_t> image(kSide * kSide);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
  cairo_t* context = cairo_create(surface);
  int ours = 0, peer = 0;
  bench::KeepFreesWithTheirSide();
  const bench::PairedTimes t = bench::TimePairs(
      15, [&] { ours = DrawOurs(faces, image); }, [&] { peer = DrawPeer(faces, context); });
  if (ours != kGlyphs || peer != kGlyphs) {
    std::printf("\nthe glyph counts differ: ours drew %d, cairo %d\n", ours, peer);
    return 1;
  }
  std::printf("\n%d glyphs of the %d standard fonts at %d pixels: engine glyph bitmaps (ours) beside cairo's FreeType "
              "font face; 15 interleaved pairs\n",
              kGlyphs, kStdFontCount, kPixels);
  std::printf("%-24s %s\n%-24s %s\n", "", bench::PairHeader("ours", "cairo").c_str(), "", bench::PairUnits().c_str());
  std::printf("%-24s %s\n", "glyph bitmaps", bench::PairColumns(t).c_str());

  cairo_destroy(context);
  cairo_surface_destroy(surface);
  for (Face& face : faces) {
    cairo_font_face_destroy(face.cairoFace);
    face.font->Release();
  }
  cairo_debug_reset_static_data();
  gco_Initialize(0);
  return 0;
}
