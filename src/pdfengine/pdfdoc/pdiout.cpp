/*
 * Turns drawing calls into PDF content-stream text, operands first and then the operator. The
 * helpers put a space after each number and name, so the drawing methods seldom add separators of
 * their own. Call order is content order, so the caller balances pairs such as q and Q or BT and
 * ET. SetMatrix alone changes the kept matrix, which it needs because cm can only multiply. Fonts
 * and colour spaces arrive with a reference that is given up here, as only their resource names
 * are written.
 */
#include "pdfengine/pdfdoc/pdiout.h"

#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PDiOut, PDiImpl);

namespace {

constexpr int kCoordinateDecimals = 3;  // path construction, text positioning, glyph metrics
// A matrix entry multiplies coordinates, so it gets a digit more: an error of 0.0001 in a scale
// shifts a point at 1000 by 0.1 unit.
constexpr int kValueDecimals = 4;       // matrices, colours, line and text state

MatrixRecord RecordOf(const double m[6]) { return MatrixRecord{m[0], m[1], m[2], m[3], m[4], m[5]}; }

}  // namespace

PDiOut* PDiOut::New(FFs* out, ClassRecord* c) {
  auto* writer = static_cast<PDiOut*>(Generic::New(c));
  gco_AddRef(out);
  writer->fOut = out;
  return writer;
}

PDiOut::~PDiOut() { gco_Release(fOut); }

void PDiOut::Byte(char c) { fOut->Write(&c, 1); }

void PDiOut::Text(const char* text) { fOut->PutString(text); }

// No space goes before the operator: the operand in front has left one, or ended in a delimiter
// such as ) or ].
void PDiOut::Operator(const char* op) {
  Text(op);
  Byte('\n');
}

void PDiOut::Number(double value, int decimals) {
  char text[64];
  rt_ftoa(decimals, text, value, sizeof text);
  Text(text);
  Byte(' ');
}

void PDiOut::Numbers(const double* values, int count, int decimals) {
  for (int i = 0; i < count; ++i) Number(values[i], decimals);
}

void PDiOut::Integer(int value) {
  char text[16];
  rt_snprintf(text, sizeof text, "%d", value);
  Text(text);
  Byte(' ');
}

void PDiOut::Name(const char* name) {
  Text(name);
  Byte(' ');
}

// Parentheses are escaped even when balanced, so no nesting has to be counted: a(b becomes (a\(b).
// A carriage return needs its escape because a reader takes a bare one in a literal string as a
// line feed. Other bytes, zero included, go out raw.
void PDiOut::String(const unsigned char* bytes, int length) {
  Byte('(');
  for (int i = 0; i < length; ++i) {
    const char c = static_cast<char>(bytes[i]);
    switch (c) {
      case '\b': Text("\\b"); break;
      case '\t': Text("\\t"); break;
      case '\n': Text("\\n"); break;
      case '\f': Text("\\f"); break;
      case '\r': Text("\\r"); break;
      case '(':
      case ')':
      case '\\':
        Byte('\\');
        Byte(c);
        break;
      default: Byte(c);
    }
  }
  Byte(')');
}

void PDiOut::StrokeOrFill(const char* fillOp, const char* strokeOp, int stroke) {
  Operator(stroke ? strokeOp : fillOp);
}

void PDiOut::Save() { Operator("q"); }
void PDiOut::Restore() { Operator("Q"); }
void PDiOut::SaveForImage() { Save(); }
void PDiOut::RestoreForImage() { RaiseError<Error>(Error::Unimplemented); }

void PDiOut::GetBaseMatrix(double out[6]) {
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(out, identity, sizeof identity);
}

void PDiOut::GetMatrix(double out[6]) {
  const double kept[6] = {fMatrix.a, fMatrix.b, fMatrix.c, fMatrix.d, fMatrix.e, fMatrix.f};
  std::memcpy(out, kept, sizeof kept);
}

// cm multiplies onto the matrix in force, so the kept one is cancelled first. Going from scale 2
// to scale 3 writes a cm of 0.5 and then a cm of 3, and 3 x 0.5 x 2 leaves 3. A Concat, Save or
// Restore by the caller does not change the kept matrix.
void PDiOut::SetMatrix(const double m[6]) {
  MatrixRecord inverse;
  Matrix_Invert(&fMatrix, &inverse);  // raises before anything is written
  const double undo[6] = {inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f};
  Concat(undo);
  Concat(m);
  fMatrix = RecordOf(m);
}

void PDiOut::Concat(const double m[6]) {
  Numbers(m, 6, kValueDecimals);
  Operator("cm");
}

void PDiOut::SetFlatness(double flatness) {
  Number(flatness, kValueDecimals);
  Operator("i");
}

void PDiOut::SetLineCap(int cap) {
  Integer(cap);
  Operator("J");
}

void PDiOut::SetDash(int count, const double* array, double phase) {
  Byte('[');
  Numbers(array, count, kValueDecimals);
  Byte(']');
  Number(phase, kValueDecimals);
  Operator("d");
}

void PDiOut::SetLineJoin(int join) {
  Integer(join);
  Operator("j");
}

void PDiOut::SetLineWidth(double width) {
  Number(width, kValueDecimals);
  Operator("w");
}

void PDiOut::SetMiterLimit(double limit) {
  Number(limit, kValueDecimals);
  Operator("M");
}

int PDiOut::SetExtGState(const char* resourceName, PdfDictionary*) {
  Name(resourceName);
  Operator("gs");
  return 1;
}

void PDiOut::SetGray(double gray, int stroke) {
  Number(gray, kValueDecimals);
  StrokeOrFill("g", "G", stroke);
}

void PDiOut::SetRGB(const double rgb[3], int stroke) {
  Numbers(rgb, 3, kValueDecimals);
  StrokeOrFill("rg", "RG", stroke);
}

void PDiOut::SetCMYK(const double cmyk[4], int stroke) {
  Numbers(cmyk, 4, kValueDecimals);
  StrokeOrFill("k", "K", stroke);
}

// The caller's reference is consumed, and released before any output so that an error from the
// stream cannot leak it.
void PDiOut::SetColorSpace(const char* resourceName, Clr* space, int stroke) {
  gco_Release(reinterpret_cast<Generic*>(space));
  Name(resourceName);
  StrokeOrFill("cs", "CS", stroke);
}

void PDiOut::SetColor(int count, const double* components, int stroke) {
  Numbers(components, count, kValueDecimals);
  StrokeOrFill("sc", "SC", stroke);
}

// The pattern name must follow the components. An uncoloured tiling pattern has both, while a
// coloured one comes with count 0.
void PDiOut::SetColorN(int count, const double* components, const char* patternName, PdfItem*, int stroke) {
  Numbers(components, count, kValueDecimals);
  if (patternName) Name(patternName);
  StrokeOrFill("scn", "SCN", stroke);
}

void PDiOut::SetRenderingIntent(int intent) {
  static const char* const kIntents[] = {"/Perceptual", "/RelativeColorimetric", "/Saturation",
                                         "/AbsoluteColorimetric"};
  // An intent outside 0 to 3 falls back to entry 0, so 7 is written as /Perceptual.
  Name(kIntents[intent >= 0 && intent < 4 ? intent : 0]);
  Operator("ri");
}

void PDiOut::MoveTo(const double p[2]) {
  Numbers(p, 2, kCoordinateDecimals);
  Operator("m");
}

void PDiOut::LineTo(const double p[2]) {
  Numbers(p, 2, kCoordinateDecimals);
  Operator("l");
}

// Kind 0 carries three points, six numbers. Kinds 1 and 2 carry two, as v takes the current point
// for its first control point and y the end point for its second. An unknown kind returns before
// any number is written, so no stray operands reach the next operator.
void PDiOut::CurveTo(const double* points, int kind) {
  static const char* const kOperators[] = {"c", "v", "y"};
  if (kind < 0 || kind > 2) return;
  Numbers(points, kind == 0 ? 6 : 4, kCoordinateDecimals);
  Operator(kOperators[kind]);
}

void PDiOut::Rectangle(const double r[4]) {
  Numbers(r, 4, kCoordinateDecimals);
  Operator("re");
}

void PDiOut::ClosePath() { Operator("h"); }
void PDiOut::EndPath() { Operator("n"); }
void PDiOut::Stroke() { Operator("S"); }
void PDiOut::CloseStroke() { Operator("s"); }
void PDiOut::Fill(int evenOdd) { Operator(evenOdd ? "f*" : "f"); }
void PDiOut::FillStroke(int evenOdd) { Operator(evenOdd ? "B*" : "B"); }
void PDiOut::CloseFillStroke(int evenOdd) { Operator(evenOdd ? "b*" : "b"); }
// Only marks the path; the clip takes effect with the painting operator that follows, or with
// EndPath when nothing is painted.
void PDiOut::Clip(int evenOdd) { Operator(evenOdd ? "W*" : "W"); }
void PDiOut::ClipToPath(int, Pth*) { RaiseError<Error>(Error::Unimplemented); }

void PDiOut::SetCharSpacing(double spacing) {
  Number(spacing, kValueDecimals);
  Operator("Tc");
}

void PDiOut::SetWordSpacing(double spacing) {
  Number(spacing, kValueDecimals);
  Operator("Tw");
}

void PDiOut::SetHorizScaling(double scaling) {
  Number(scaling, kValueDecimals);
  Operator("Tz");
}

void PDiOut::SetLeading(double leading) {
  Number(leading, kValueDecimals);
  Operator("TL");
}

// The font's reference is handed over, as with a colour space; the content names it only.
void PDiOut::SetFont(const char* resourceName, Fnt* font, double size) {
  gco_Release(reinterpret_cast<Generic*>(font));
  Name(resourceName);
  Number(size, kValueDecimals);
  Operator("Tf");
}

void PDiOut::SetTextRender(int mode) {
  Integer(mode);
  Operator("Tr");
}

void PDiOut::SetTextRise(double rise) {
  Number(rise, kValueDecimals);
  Operator("Ts");
}

// Tm replaces the text matrix, so unlike in SetMatrix nothing has to be undone first.
void PDiOut::SetTextMatrix(const double m[6]) {
  Numbers(m, 6, kValueDecimals);
  Operator("Tm");
}

// Answers 1 to let the glyph's procedure go on; 0 would end it before its drawing is written.
int PDiOut::SetCharWidth(const double w[2]) {
  Numbers(w, 2, kCoordinateDecimals);
  Operator("d0");
  return 1;
}

int PDiOut::SetCacheDevice(const double w[6]) {
  Numbers(w, 6, kCoordinateDecimals);
  Operator("d1");
  return 1;
}

void PDiOut::TextObject(int end) { Operator(end ? "ET" : "BT"); }

void PDiOut::TextMove(const double t[2]) {
  Numbers(t, 2, kCoordinateDecimals);
  Operator("Td");
}

// TD moves and also sets the leading to the negated y: a move by (0, -12) makes it 12 for a later
// NextLine. The reader of the content keeps that leading; nothing is stored here.
void PDiOut::TextMoveLeading(const double t[2]) {
  Numbers(t, 2, kCoordinateDecimals);
  Operator("TD");
}

void PDiOut::NextLine() { Operator("T*"); }

void PDiOut::ShowText(const unsigned char* bytes, int length) {
  String(bytes, length);
  Operator("Tj");
}

void PDiOut::NextLineShowText(const unsigned char* bytes, int length) {
  String(bytes, length);
  Operator("'");
}

void PDiOut::SpacingShowText(const unsigned char* bytes, int length, const double s[2]) {
  Numbers(s, 2, kCoordinateDecimals);
  String(bytes, length);
  Operator("\"");
}

int PDiOut::ShowTextArray(const PDiTextItem* items, int count) {
  Byte('[');
  for (int i = 0; i < count; ++i) {
    // The pointer decides, not the length: an empty string needs a non-null pointer to come out as
    // (). A string A, a number n and a string B give [(A)n (B)].
    if (items[i].bytes) String(items[i].bytes, items[i].length);
    else Number(items[i].adjustment, kValueDecimals);
  }
  Byte(']');
  Operator("TJ");
  return 1;
}

void PDiOut::Compatibility(int end) { Operator(end ? "EX" : "BX"); }

void PDiOut::BeginMarked(PdfDictionary*, const char* tag, PdfItem* properties) {
  if (tag[0] != '/') Byte('/');
  Name(tag);
  if (!properties) {
    Operator("BMC");
    return;
  }
  if (properties->AsDictionary()) {
    properties->WriteValue(fOut);
  } else if (PdfName* name = properties->AsName()) {
    Name(name->GetText());
  }
  Operator("BDC");
}

void PDiOut::EndMarked() { Operator("EMC"); }

// A point has no end operator. The tag must bring its own slash, which only BeginMarked adds.
void PDiOut::MarkPoint(PdfDictionary*, const char* tag, PdfItem* properties) {
  Name(tag);
  if (!properties) {
    Operator("MP");
    return;
  }
  properties->WriteValue(fOut);
  Operator("DP");
}

void PDiOut::DrawImage(ImageSource* image) {
  auto* read = gco_Cast<PdfImage>(image);
  PdfStream* inlined = read ? read->GetInlineStream() : nullptr;
  if (!inlined) {
    Operator("% /Image");
    return;
  }
  // An inline image goes back as the content gave it: its entries, then its data still encoded,
  // so that nothing of it is decoded and coded again.
  Operator("BI");
  PdfDiterator* it = inlined->NewIterator();
  try {
    for (; it->Key(); it->Next()) {
      Name(it->Key());
      if (PdfItem* value = it->RawValue()) value->WriteValue(fOut);
      Byte('\n');
    }
  } catch (...) {
    it->Release();
    throw;
  }
  it->Release();
  // One white-space byte stands between ID and the data, hence the space and no line feed.
  Text("ID ");
  FFs* data = inlined->OpenReadRaw();
  int32_t length = 0;
  uint8_t* bytes = FFS_ReadAll(data, &length);
  try {
    fOut->Write(bytes, length);
  } catch (...) {
    rt_free(bytes);
    throw;
  }
  rt_free(bytes);
  // White space before EI keeps it apart from the last data byte.
  Byte('\n');
  Operator("EI");
}

// Images and forms share Do; a reader tells them apart by the XObject's /Subtype.
int PDiOut::DoImage(const char* resourceName, PdfItem*) {
  Name(resourceName);
  Operator("Do");
  return 1;
}

int PDiOut::DoForm(const char* resourceName, PdfItem*) {
  Name(resourceName);
  Operator("Do");
  return 1;
}

// sh paints the shading over the current clip region and needs no path.
int PDiOut::DoShading(const char* resourceName, PdfItem*) {
  Name(resourceName);
  Operator("sh");
  return 1;
}

}  // namespace pdfengine
