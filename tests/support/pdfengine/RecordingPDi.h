// A drawing interface that writes every call as a line of text: content operators as operands
// then operator ("0 0 72 36.5 re", "q"), notifications as name then arguments ("BeginGroup ...").
// Queries answer what the test puts in the public fields.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>

#include "pdfengine/gco/pdi.h"

namespace testsupport {

// Turns each drawing call into one line of text in fText, so a test can run a scene and compare
// the whole sequence as a string. Overrides format their arguments with Number, Name and Bytes and
// append through Op, Line or Answer, which keeps lines in call order. Getters such as GetMatrix,
// GetClipBounds and GetTransparency write no line; they copy out the public fields, which a test
// sets before the code under test asks. Those fields also decide what drawing, group and
// optional-content calls return, and so which way the caller goes on.
class RecordingPDi : public pdfengine::PDi {
  GCO_CLASS(RecordingPDi)

 public:
  using PdfDictionary = pdfengine::PdfDictionary;
  using PdfItem = pdfengine::PdfItem;

  // Gives the shortest text that reads back as the same double, whatever the locale: 36.5 gives
  // "36.5" and 72.0 gives "72". The scientific form wins when it is shorter, so 100000 is written
  // "1e+05", and expected texts must say so. The shortest form of a double has at most 24
  // characters, so the buffer cannot run out.
  static std::string Number(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  }

  const std::string& Text() const { return fText; }
  // Drops the text only; the answer fields and a matrix stored by SetMatrix stay for the next part
  // of a test.
  void Clear() { fText.clear(); }

  // What the queries answer.
  double baseMatrix[6] = {1, 0, 0, 1, 0, 0};
  // Starts as the identity and is replaced by SetMatrix as well as by the test.
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  int groupAnswer = 0;
  int optionalAnswer = -1;  // -1: the visible argument
  int transparencyAnswer = 0;
  double strokeAlpha = 1, fillAlpha = 1;
  int softMaskActive = 0;
  // One value for all of these calls, handed out by Answer after the line is written.
  int drawAnswer = 0;  // DoImage, DoForm, DoShading, ShadeRegion, soft masks, annotations
  double clipBounds[4] = {0, 0, 0, 0};
  int clipAnswer = 0;

  void Begin(PdfDictionary*, double x1, double y1) override { Op("Begin", {x1, y1}); }
  void End() override { Op("End", {}); }
  void Save() override { Op("q", {}); }
  void Restore() override { Op("Q", {}); }
  void SaveForImage() override { Op("SaveForImage", {}); }
  void RestoreForImage() override { Op("RestoreForImage", {}); }
  void GetBaseMatrix(double out[6]) override { Copy(baseMatrix, out, 6); }
  void GetMatrix(double out[6]) override { Copy(matrix, out, 6); }
  // Stored as well as written, so that a later GetMatrix answers what was last set.
  void SetMatrix(const double m[6]) override {
    Copy(m, matrix, 6);
    Op("SetMatrix", {m[0], m[1], m[2], m[3], m[4], m[5]});
  }
  // Only written: matrix is not multiplied, so GetMatrix still answers the value from before the
  // cm. A test that needs the product must put it in matrix itself.
  void Concat(const double m[6]) override { Op("cm", {m[0], m[1], m[2], m[3], m[4], m[5]}, true); }
  void SetFlatness(double v) override { Op("i", {v}, true); }
  void SetLineCap(int v) override { Op("J", {double(v)}, true); }
  // Lengths 3 and 1.5 with phase 0 give "[3 1.5] 0 d". A count of 0 gives "[] 0 d" and array is
  // never read, so it may be null then.
  void SetDash(int count, const double* array, double phase) override {
    std::string line = "[";
    for (int i = 0; i < count; ++i) line += (i ? " " : "") + Number(array[i]);
    Line(line + "] " + Number(phase) + " d");
  }
  void SetLineJoin(int v) override { Op("j", {double(v)}, true); }
  void SetLineWidth(double v) override { Op("w", {v}, true); }
  void SetMiterLimit(double v) override { Op("M", {v}, true); }
  int SetExtGState(const char* name, PdfDictionary*) override {
    Line(Name(name) + " gs");
    return 0;
  }
  void SetOverprint(int s, int f, int mode) override { Op("SetOverprint", {double(s), double(f), double(mode)}); }
  void SetSmoothness(double v) override { Op("SetSmoothness", {v}); }
  void SetStrokeAdjust(int v) override { Op("SetStrokeAdjust", {double(v)}); }
  // As in PDF, the upper-case operator sets the stroke colour and the lower-case one the fill
  // colour; here and in the colour calls below, a nonzero stroke picks upper case.
  void SetGray(double g, int stroke) override { Op(stroke ? "G" : "g", {g}, true); }
  void SetRGB(const double c[3], int stroke) override { Op(stroke ? "RG" : "rg", {c[0], c[1], c[2]}, true); }
  void SetCMYK(const double c[4], int stroke) override { Op(stroke ? "K" : "k", {c[0], c[1], c[2], c[3]}, true); }
  void SetColorSpace(const char* name, pdfengine::Clr* space, int stroke) override {
    Line(Name(name) + (stroke ? " CS" : " cs"));
    // This call takes over a reference to the space and must give it back after writing the line;
    // without the release the space would stay alive and count as memory left after the run.
    pdfengine::gco_Release(reinterpret_cast<pdfengine::Generic*>(space));
  }
  void SetColor(int count, const double* c, int stroke) override { Components(count, c, stroke ? "SC" : "sc"); }
  // Components come first, then the pattern name if there is one: 0.5 and 0.25 with pattern P1 and
  // stroke 0 give "0.5 0.25 /P1 scn". Each operand brings its own trailing space, so with none of
  // them the line is just the operator.
  void SetColorN(int count, const double* c, const char* pattern, PdfItem*, int stroke) override {
    std::string line;
    for (int i = 0; i < count; ++i) line += Number(c[i]) + " ";
    if (pattern) line += Name(pattern) + " ";
    Line(line + (stroke ? "SCN" : "scn"));
  }
  void SetRenderingIntent(int v) override { Op("ri", {double(v)}, true); }
  void SetAlpha(double alpha, int stroke, int shape) override { Op("SetAlpha", {alpha, double(stroke), double(shape)}); }
  void SetBlendMode(int mode) override { Op("SetBlendMode", {double(mode)}); }
  void MoveTo(const double p[2]) override { Op("m", {p[0], p[1]}, true); }
  void LineTo(const double p[2]) override { Op("l", {p[0], p[1]}, true); }
  // The kind decides how many numbers may be read from p: six for 0 (c), but four for 1 (v) and
  // for any other value (y), where one control point coincides with an end of the curve.
  void CurveTo(const double* p, int kind) override {
    if (kind == 0) return Op("c", {p[0], p[1], p[2], p[3], p[4], p[5]}, true);
    Op(kind == 1 ? "v" : "y", {p[0], p[1], p[2], p[3]}, true);
  }
  void Rectangle(const double r[4]) override { Op("re", {r[0], r[1], r[2], r[3]}, true); }
  void ClosePath() override { Op("h", {}); }
  void EndPath() override { Op("n", {}); }
  void Stroke() override { Op("S", {}); }
  void CloseStroke() override { Op("s", {}); }
  void Fill(int evenOdd) override { Op(evenOdd ? "f*" : "f", {}); }
  void FillStroke(int evenOdd) override { Op(evenOdd ? "B*" : "B", {}); }
  void CloseFillStroke(int evenOdd) override { Op(evenOdd ? "b*" : "b", {}); }
  void Clip(int evenOdd) override { Op(evenOdd ? "W*" : "W", {}); }
  void ClipToPath(int evenOdd, pdfengine::Pth*) override { Op("ClipToPath", {double(evenOdd)}); }
  void SetCharSpacing(double v) override { Op("Tc", {v}, true); }
  void SetWordSpacing(double v) override { Op("Tw", {v}, true); }
  void SetHorizScaling(double v) override { Op("Tz", {v}, true); }
  void SetLeading(double v) override { Op("TL", {v}, true); }
  void SetFont(const char* name, pdfengine::Fnt*, double size) override { Line(Name(name) + " " + Number(size) + " Tf"); }
  void SetTextRender(int v) override { Op("Tr", {double(v)}, true); }
  void SetTextRise(double v) override { Op("Ts", {v}, true); }
  void SetTextMatrix(const double m[6]) override { Op("Tm", {m[0], m[1], m[2], m[3], m[4], m[5]}, true); }
  int SetCharWidth(const double w[2]) override {
    Op("d0", {w[0], w[1]}, true);
    return 1;
  }
  int SetCacheDevice(const double w[6]) override {
    Op("d1", {w[0], w[1], w[2], w[3], w[4], w[5]}, true);
    return 1;
  }
  void TextObject(int end) override { Op(end ? "ET" : "BT", {}); }
  void TextMove(const double t[2]) override { Op("Td", {t[0], t[1]}, true); }
  void TextMoveLeading(const double t[2]) override { Op("TD", {t[0], t[1]}, true); }
  void NextLine() override { Op("T*", {}); }
  void ShowText(const unsigned char* bytes, int length) override { Line(Bytes(bytes, length) + " Tj"); }
  void NextLineShowText(const unsigned char* bytes, int length) override { Line(Bytes(bytes, length) + " '"); }
  void SpacingShowText(const unsigned char* bytes, int length, const double s[2]) override {
    Line(Number(s[0]) + " " + Number(s[1]) + " " + Bytes(bytes, length) + " \"");
  }
  // Only the number of items is recorded, not their strings or offsets: three items give "3 TJ".
  int ShowTextArray(const pdfengine::PDiTextItem*, int count) override {
    Op("TJ", {double(count)}, true);
    return 0;
  }
  void Compatibility(int end) override { Op(end ? "EX" : "BX", {}); }
  // A property list shows as "<<>>" whatever it holds, so the line tells only whether one was
  // passed: "/Span <<>> BDC" against "/Span BMC".
  void BeginMarked(PdfDictionary*, const char* tag, PdfItem* properties) override {
    Line(Name(tag) + (properties ? " <<>> BDC" : " BMC"));
  }
  void EndMarked() override { Op("EMC", {}); }
  void MarkPoint(PdfDictionary*, const char* tag, PdfItem* properties) override {
    Line(Name(tag) + (properties ? " <<>> DP" : " MP"));
  }
  void DrawImage(pdfengine::ImageSource*) override { Op("DrawImage", {}); }
  int DoImage(const char* name, PdfItem*) override { return Answer(Name(name) + " Do"); }
  int DoForm(const char* name, PdfItem*) override { return Answer(Name(name) + " Do"); }
  int DoShading(const char* name, PdfItem*) override { return Answer(Name(name) + " sh"); }
  int ShadeRegion(const double b[4], int, int, pdfengine::ShaderData*) override {
    return Answer("ShadeRegion " + Numbers({b[0], b[1], b[2], b[3]}));
  }
  void EndShadeRegion() override { Op("EndShadeRegion", {}); }
  // The line shows the visible argument even when optionalAnswer overrides the result. With
  // optionalAnswer 0 and visible 1 it ends in 1 while the caller is told 0.
  int BeginOptional(const char* group, int visible, pdfengine::PdfLayer*) override {
    Line(std::string("BeginOptional ") + (group ? group : "") + " " + std::to_string(visible));
    return optionalAnswer < 0 ? visible : optionalAnswer;
  }
  void EndOptional(const char* group) override { Line(std::string("EndOptional ") + (group ? group : "")); }
  void ClearSoftMask() override { Op("ClearSoftMask", {}); }
  void Spare() override { Op("Spare", {}); }
  int BeginSoftMask(const double b[4], int components, const double*, int luminosity, pdfengine::Function*) override {
    return Answer("BeginSoftMask " + Numbers({b[0], b[1], b[2], b[3], double(components), double(luminosity)}));
  }
  int EndSoftMask(int*) override { return Answer("EndSoftMask"); }
  // Answers from groupAnswer rather than drawAnswer, so a test can set the result for groups apart
  // from that for images, forms and soft masks.
  int BeginGroup(const double b[4], int components, int flags) override {
    Op("BeginGroup", {b[0], b[1], b[2], b[3], double(components), double(flags)});
    return groupAnswer;
  }
  void EndGroup() override { Op("EndGroup", {}); }
  int BeginAnnotation(PdfDictionary*) override { return Answer("BeginAnnotation"); }
  void EndAnnotation() override { Op("EndAnnotation", {}); }
  int GetClipBounds(double out[4]) override {
    Copy(clipBounds, out, 4);
    return clipAnswer;
  }
  // A caller may pass null for a value it does not want.
  int GetTransparency(double* stroke, double* fill, int* softMask) override {
    if (stroke) *stroke = strokeAlpha;
    if (fill) *fill = fillAlpha;
    if (softMask) *softMask = softMaskActive;
    return transparencyAnswer;
  }
  int GetBlendFlag(int* out) override {
    if (out) *out = 0;
    return 0;
  }

 private:
  static void Copy(const double* from, double* to, int n) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
  }
  static std::string Numbers(std::initializer_list<double> values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : " ") + Number(v);
    return text;
  }
  // Adds the slash only when it is not there yet, so "F1" and "/F1" both give "/F1"; null and the
  // empty name give a lone "/".
  static std::string Name(const char* name) {
    if (!name) return "/";
    return *name == '/' ? name : std::string("/") + name;
  }
  // The length rules, not a terminator, so zero bytes are kept. Nothing is escaped: a parenthesis
  // or line feed in the string appears in the text as it is.
  static std::string Bytes(const unsigned char* bytes, int length) {
    return "(" + std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)) + ")";
  }
  void Line(const std::string& line) { fText += line + "\n"; }
  // Content operators take their operands first; notifications their name first.
  void Op(const char* name, std::initializer_list<double> values, bool operandsFirst = false) {
    std::string numbers = Numbers(values);
    // A call without values is its bare name; otherwise "q" would come out with a stray space
    // beside it.
    if (numbers.empty()) return Line(name);
    Line(operandsFirst ? numbers + " " + name : std::string(name) + " " + numbers);
  }
  void Components(int count, const double* c, const char* op) {
    std::string line;
    for (int i = 0; i < count; ++i) line += Number(c[i]) + " ";
    Line(line + op);
  }
  // Writes before answering, so the call is on record whatever result the test chose.
  int Answer(const std::string& line) {
    Line(line);
    return drawAnswer;
  }

  std::string fText;
};

// Defined after the class because the template is given the complete type. Being inline, it can
// sit in a header that several sources include, and constinit has it ready before any code runs.
inline constinit pdfengine::ClassRecord RecordingPDi::gClass =
    pdfengine::gco_MakeClass<RecordingPDi>("RecordingPDi", &pdfengine::PDi::gClass);

}  // namespace testsupport
