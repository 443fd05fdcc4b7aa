// The writer's patterns: tiling patterns drawn through their own content writer, coloured or
// uncoloured (painted in the colour recorded before they are used), axial and radial shadings,
// and free-form triangle meshes whose adjacent triangles share vertices.
#include <cmath>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfrwmesh.h"

namespace pdfengine {

namespace {

// Vertices closer than this in position and every component are the same vertex.
constexpr double kSameVertex = 0.001;

// The kind is also the number of colour components, and callers use it as an array length. The
// gradient and mesh builders ask for the name before they create an object, so a bad kind stops
// them with nothing half built.
const char* ColorSpaceOfKind(int kind) {
  switch (kind) {
    case 1: return "/DeviceGray";
    case 3: return "/DeviceRGB";
    case 4: return "/DeviceCMYK";
    default: rt_Fatal("invalid colorspace");
  }
}

// A new indirect pattern dictionary of the shading (borrowed from the document).
PdfDictionary* ShadingPattern(PdfDoc* doc, PdfDictionary* shading) {
  PdfDictionary* pattern = PdfDictionary::New(doc);
  pattern->PutName("/Type", "/Pattern");
  pattern->PutInt("/PatternType", 2);
  pattern->Put("/Shading", shading);
  // The pattern must be numbered before it is released, since from then on the document's hold is
  // what keeps the returned pointer valid.
  pattern->MakeIndirect();
  pattern->Release();
  return pattern;
}

// Builds function, shading and pattern, each inside the next. The function is an exponential one
// with exponent 1, so the colour runs in a straight line from color0 to color1: grey 0.2 to 0.8 is
// 0.5 halfway. Both colour arrays must hold as many values as the kind says.
PdfDictionary* NewGradient(PdfDoc* doc, int type, int kind, const double* coords, int coordCount,
                           const double* color0, const double* color1, int extend0, int extend1) {
  const char* space = ColorSpaceOfKind(kind);
  PdfDictionary* function = PdfDictionary::New(doc);
  function->PutInt("/FunctionType", 2);
  const double domain[2] = {0, 1};
  function->PutReals("/Domain", domain, 2);
  function->PutReals("/C0", color0, kind);
  function->PutReals("/C1", color1, kind);
  function->PutInt("/N", 1);
  function->MakeIndirect();
  PdfDictionary* shading = PdfDictionary::New(doc);
  shading->PutInt("/ShadingType", type);
  shading->PutName("/ColorSpace", space);
  shading->PutReals("/Coords", coords, coordCount);
  shading->Put("/Function", function);
  function->Release();
  PdfArray* extend = PdfArray::New(doc);
  extend->PutBool(0, extend0 != 0);
  extend->PutBool(1, extend1 != 0);
  shading->Put("/Extend", extend);
  shading->MakeIndirect();
  PdfDictionary* pattern = ShadingPattern(doc, shading);
  shading->Release();
  return pattern;
}

// Maps low..high to 0..65535 and drops the fraction: 25 in a box from 0 to 100 is 16383.75 and
// becomes 16383.
int32_t Scaled(double value, double low, double high) {
  const double t = std::trunc((value - low) / (high - low) * 65535);
  return static_cast<int32_t>(std::fmin(std::fmax(t, 0), 65535));  // a point outside the box stays on it
}

}  // namespace

// Text is ended in the content drawn so far, before output is switched to the pattern's own. From
// here on the drawing methods write into the pattern, until EndPattern switches back; each begin
// needs its end.
PdfStream* PdfRW::BeginPattern(int paintType, double width, double height, double xStep, double yStep) {
  EndText();
  PdfDeferredStream* pattern = PdfDeferredStream::New(fDoc);
  pattern->PutName("/Type", "/Pattern");
  pattern->PutInt("/PatternType", 1);
  pattern->PutInt("/PaintType", paintType);
  pattern->PutInt("/TilingType", 1);
  pattern->PutReal("/XStep", xStep);
  pattern->PutReal("/YStep", yStep);
  PushOwnContent(pattern, width, height);
  fPattern = pattern;
  return pattern;
}

PdfStream* PdfRW::BeginTilingPattern(double width, double height, double xStep, double yStep) {
  return BeginPattern(1, width, height, xStep, yStep);
}

PdfStream* PdfRW::BeginStencilPattern(double width, double height, double xStep, double yStep) {
  return BeginPattern(2, width, height, xStep, yStep);
}

void PdfRW::EndPattern() {
  // This has to come before Pop, while the pattern's content is still the one being written, so
  // that its text object is closed there.
  EndText();
  rt_Check(fPattern != nullptr, "assert: self->pattern");
  Pop();  // the pattern drawn before it, if any, is current again
}

// What comes back is the pattern wrapped around the shading. SetFillPattern and SetStrokePattern
// take it as it is, and PaintShading looks up the shading inside it.
PdfDictionary* PdfRW::NewAxialShading(int colorKind, double x0, double y0, const double* color0, int extend0,
                                      double x1, double y1, const double* color1, int extend1) {
  const double coords[4] = {x0, y0, x1, y1};
  return NewGradient(fDoc, 2, colorKind, coords, 4, color0, color1, extend0, extend1);
}

PdfDictionary* PdfRW::NewRadialShading(int colorKind, double x0, double y0, double r0, const double* color0,
                                       int extend0, double x1, double y1, double r1, const double* color1,
                                       int extend1) {
  const double coords[6] = {x0, y0, r0, x1, y1, r1};
  return NewGradient(fDoc, 3, colorKind, coords, 6, color0, color1, extend0, extend1);
}

void PdfRW::SetPattern(PdfDictionary* pattern, bool stroke) {
  char patternName[64];
  AddResource("/Pattern", pattern, patternName, sizeof patternName);
  // Shading patterns have no /PaintType, read as 0 here, and so go the same way as coloured tiling
  // patterns: the pattern name alone is the colour.
  if (pattern->GetInt("/PaintType", 0) != 2) {
    Out()->SetColorSpace("/Pattern", nullptr, stroke);
    Out()->SetColorN(0, nullptr, patternName, pattern, stroke);
    return;
  }
  const PdfRWColor& color = stroke ? fStroke : fFill;
  // A stencil pattern has no colour of its own. It takes the last one recorded for filling or
  // stroking, so that must be set before the pattern is.
  rt_Check(color.kind != 0, "stencil pattern requires set color space");
  // Kinds 1, 3 and 4 use slots 0, 1 and 2. Each slot keeps one array of /Pattern and the base
  // colour space, made at first use and then shared by fills and strokes.
  const int slot = color.kind == 1 ? 0 : color.kind == 3 ? 1 : 2;
  if (!fStencilSpaces[slot]) {
    PdfArray* space = PdfArray::New(fDoc);
    space->PutName(0, "/Pattern");
    space->PutName(1, ColorSpaceOfKind(color.kind));
    space->MakeIndirect();
    space->Release();  // the document holds it
    fStencilSpaces[slot] = space;
  }
  char spaceName[64];
  AddResource("/ColorSpace", fStencilSpaces[slot], spaceName, sizeof spaceName);
  Out()->SetColorSpace(spaceName, nullptr, stroke);
  Out()->SetColorN(color.kind, color.components, patternName, pattern, stroke);
}

void PdfRW::SetFillPattern(PdfDictionary* pattern) { SetPattern(pattern, false); }
void PdfRW::SetStrokePattern(PdfDictionary* pattern) { SetPattern(pattern, true); }

// Paints the shading straight onto the page without a path: it covers the current clipping area,
// so the caller clips first to limit it. A tiling pattern has no /Shading and fails the check.
void PdfRW::PaintShading(PdfDictionary* pattern) {
  EndText();
  char patternName[64], shadingName[64];
  AddResource("/Pattern", pattern, patternName, sizeof patternName);
  PdfDictionary* shading = pattern->GetDict("/Shading");
  rt_Check(shading != nullptr, "assert: shading");
  AddResource("/Shading", shading, shadingName, sizeof shadingName);
  Out()->DoShading(shadingName, shading);
}

// ---------------------------------------------------------------- meshes

PdfDictionary* PdfRW::BeginMeshShading(const RectRecord& box, int colorKind) {
  const char* space = ColorSpaceOfKind(colorKind);
  PdfDeferredStream* shading = PdfDeferredStream::New(fDoc);
  // Type 4 is the free-form triangle mesh. With the sizes below a vertex is one flag byte, two
  // bytes each for x and y, and one byte per component, just as AddMeshTriangle writes it.
  shading->PutInt("/ShadingType", 4);
  shading->PutName("/ColorSpace", space);
  const double bbox[4] = {box.x0, box.y0, box.x1, box.y1};
  shading->PutReals("/BBox", bbox, 4);
  shading->PutInt("/BitsPerCoordinate", 16);
  shading->PutInt("/BitsPerComponent", 8);
  shading->PutInt("/BitsPerFlag", 8);
  // The box limits come first, then a pair 0, 1 for each component. The array starts out zeroed,
  // so the loop sets just the upper limits; RGB uses 10 of the 12 places.
  double decode[12] = {box.x0, box.x1, box.y0, box.y1};
  for (int i = 0; i < colorKind; ++i) decode[4 + 2 * i + 1] = 1;
  shading->PutReals("/Decode", decode, 4 + 2 * colorKind);
  shading->PutName("/Filter", "/FlateDecode");
  PdfDictionary* pattern = ShadingPattern(fDoc, shading);
  shading->Release();  // the document holds the numbered stream
  delete fMeshState;
  // The new state has no data stream yet, which tells AddMeshTriangle that there is no earlier
  // triangle to continue.
  fMeshState = new MeshState;
  fMeshState->shading = shading;
  fMeshState->box = box;
  fMeshState->components = colorKind;
  fMesh = pattern;
  return pattern;
}

// Continues the previous triangle where two vertices match, which costs one vertex record instead
// of three. It may be called between BeginMeshShading and EndMeshShading only, and each colour
// must hold as many values as the mesh has components.
void PdfRW::AddMeshTriangle(const PointRecord points[3], const double* const colors[3]) {
  rt_Check(fMesh != nullptr, "assert: pattern");
  rt_Check(fMeshState != nullptr, "assert: mbuf");
  MeshState& mesh = *fMeshState;
  const int n = mesh.components;
  MeshState::Vertex v[3];
  for (int i = 0; i < 3; ++i) {
    v[i].x = points[i].x;
    v[i].y = points[i].y;
    for (int k = 0; k < n; ++k) v[i].c[k] = colors[i][k];
  }
  // The colours must agree as well as the positions: a shared vertex is stored once, so an edge
  // where the colour jumps cannot be shared.
  auto same = [n](const MeshState::Vertex& p, const MeshState::Vertex& q) {
    if (std::fabs(p.x - q.x) >= kSameVertex || std::fabs(p.y - q.y) >= kSameVertex) return false;
    for (int k = 0; k < n; ++k) {
      if (std::fabs(p.c[k] - q.c[k]) >= kSameVertex) return false;
    }
    return true;
  };
  auto write = [&](int flag, const MeshState::Vertex& p) {
    const int32_t x = Scaled(p.x, mesh.box.x0, mesh.box.x1), y = Scaled(p.y, mesh.box.y0, mesh.box.y1);
    // Coordinates are written high byte first. Four components fill the nine bytes exactly;
    // colours are held to 0..1 and cut to a byte, so 0.5 becomes 127.
    uint8_t bytes[9] = {static_cast<uint8_t>(flag), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x),
                        static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(y)};
    for (int k = 0; k < n; ++k) bytes[5 + k] = static_cast<uint8_t>(std::trunc(std::fmin(std::fmax(p.c[k], 0), 1) * 255));
    mesh.data->Write(bytes, 5 + n);
  };
  // The vertex of the new triangle that is neither of two shared ones, or -1 when it does not
  // hold both.
  auto third = [&](const MeshState::Vertex& p, const MeshState::Vertex& q) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // The three indices add up to 3, so the one left over is 3 - i - j: with 0 and 2 matched
        // it is 1.
        if (i != j && same(v[i], p) && same(v[j], q)) return 3 - i - j;
      }
    }
    return -1;
  };
  if (mesh.data) {
    // Flag 1 continues from the edge b-c. The kept vertices must shift in this order, as each
    // takes the value of the next before that is overwritten, and they must end up as a reader of
    // the mesh will hold them.
    if (const int t = third(mesh.c, mesh.b); t >= 0) {
      mesh.a = mesh.b;
      mesh.b = mesh.c;
      mesh.c = v[t];
      write(1, mesh.c);
      return;
    }
    // Flag 2 continues from the edge a-c, so a stays in place. The format has no flag for the edge
    // a-b; a triangle sharing just that one is written in full.
    if (const int t = third(mesh.c, mesh.a); t >= 0) {
      mesh.b = mesh.c;
      mesh.c = v[t];
      write(2, mesh.c);
      return;
    }
  } else {
    mesh.data = mesh.shading->Open(FFS_WRITE, 0, 0);
  }
  // A triangle on its own is three records with flag 0, and its vertices become the ones the next
  // triangle is compared with.
  mesh.a = v[0];
  mesh.b = v[1];
  mesh.c = v[2];
  for (const auto& vertex : v) write(0, vertex);
}

void PdfRW::EndMeshShading() {
  rt_Check(fMesh != nullptr, "assert: pattern");
  rt_Check(fMeshState != nullptr, "assert: mbuf");
  // A mesh without triangles is written with no data: it paints nothing.
  FFs* data = fMeshState->data ? fMeshState->data : fMeshState->shading->Open(FFS_WRITE, 0, 0);
  // The data is released by hand because deleting the state does not do it. Clearing both pointers
  // afterwards makes a late AddMeshTriangle fail its check.
  data->Release();
  delete fMeshState;
  fMeshState = nullptr;
  fMesh = nullptr;
}

}  // namespace pdfengine
