// T1Gen: a Type 1 font program built from glyph outlines given as integer path commands, and
// written as a PDF /FontFile stream carries it: the clear part, the eexec-encrypted private
// part with the charstrings, and the trailer of zeros, with the three section lengths. Glyphs
// are defined one code at a time, in any order, between BeginGlyph and EndGlyph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class Pth;

class T1Gen : public Generic {
  GCO_CLASS(T1Gen)

 public:
  static constexpr int kMaxComments = 8;
  static constexpr int kTrailerLength = 533;

  // A generator for the font name; the encoding starts as WinAnsiEncoding's names.
  static T1Gen* New(const char* fontName);

  void SetFamilyName(const char* text) { fFamilyName = text; }
  void SetNotice(const char* text) { fNotice = text; }
  void AddComment(const char* text);  // fatal after kMaxComments
  void SetWeight(const char* text) { fWeight = text; }
  void SetItalicAngle(int32_t angle) { fItalicAngle = angle; }
  void SetFixedPitch(int32_t flag) { fFixedPitch = flag; }
  void SetUnderlinePosition(int32_t position) { fUnderlinePosition = position; }
  void SetUnderlineThickness(int32_t thickness) { fUnderlineThickness = thickness; }
  void SetSerif(int32_t flag) { fSerif = flag; }
  // The 256 names by code; null clears every name.
  void SetEncoding(const char* const* names);
  void SetGlyphName(int code, const char* name);  // null leaves the name

  const char* GetName() const { return fFontName.c_str(); }
  const char* GetFullName() const { return fFullName.c_str(); }
  void GetCodeRange(int* first, int* last) const {
    *first = fFirst;
    *last = fLast;
  }
  const char* GetGlyphName(int code) const;  // null when the code has none
  const int32_t* GetWidths() const { return fWidths; }
  const int32_t* GetBBox() const { return fBBox; }
  const char* GetWeight() const { return fWeight.c_str(); }
  int32_t GetItalicAngle() const { return fItalicAngle; }
  int32_t GetSerif() const { return fSerif; }
  // 1 when every nonzero width equals the first nonzero one (also when there is none); kept as
  // the fixed-pitch flag.
  int ComputeFixedPitch();
  // 1 when every named code from 1 to 255 names a glyph of the full standard Latin set.
  int NamesAreStandard() const;

  void BeginGlyphWidth(int code, int32_t width) { BeginGlyph(code, nullptr, 0, 0, width, 0); }
  void BeginGlyph(int code, const char* name, int32_t sideBearingX, int32_t sideBearingY, int32_t widthX,
                  int32_t widthY);
  void MoveTo(int32_t x, int32_t y) { RMoveTo(x - fX, y - fY); }
  void LineTo(int32_t x, int32_t y) { RLineTo(x - fX, y - fY); }
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    RRCurveTo(x1 - fX, y1 - fY, x2 - x1, y2 - y1, x3 - x2, y3 - y2);
  }
  void RMoveTo(int32_t dx, int32_t dy);
  void RLineTo(int32_t dx, int32_t dy);
  // Three points each relative to the current point.
  void RCurveTo(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3, int32_t dy3) {
    RRCurveTo(dx1, dy1, dx2 - dx1, dy2 - dy1, dx3 - dx2, dy3 - dy2);
  }
  // Each point relative to the one before.
  void RRCurveTo(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3, int32_t dy3);
  void ClosePath();
  void EndGlyph();

  // The path's elements into the glyph being defined (type1genpath.cpp), each coordinate cut
  // toward zero to an integer: moves, lines, curves of three points, closes. A curve without its
  // two further points is fatal.
  void AddPath(const Pth* path);
  // The outline of the path's stroke: width, cap (0 butt, 1 round, 2 square) and join (0 miter,
  // 1 round, 2 bevel) as in PDF; a miter longer than |miterLimit| is cut to a bevel, and a
  // negative limit reverses the outline's direction.
  void AddStrokedPath(const Pth* path, double width, int cap, int join, double miterLimit);

  // Writes the program; the lengths are filled when all three are given. Answers the bytes
  // written.
  int32_t WriteFont(FFs* out, int32_t* length1, int32_t* length2, int32_t* length3);

  // The charstring number encoding (appended to the program).
  static void EncodeNumber(std::string& program, int32_t value);

  T1Gen() = default;

 private:
  void Operator(int op) { fProgram.push_back(static_cast<char>(op)); }
  void Number(int32_t value) { EncodeNumber(fProgram, value); }
  void AddToBox(int32_t x, int32_t y);
  // dx dy and the operator, or the one nonzero value with its horizontal or vertical operator;
  // the current point moves.
  void RelativeOperator(int32_t dx, int32_t dy, int both, int horizontal, int vertical);

  std::string fFontName, fFullName, fFamilyName, fNotice, fWeight;
  std::vector<std::string> fComments;
  int32_t fItalicAngle = 0, fFixedPitch = 0, fUnderlinePosition = 0, fUnderlineThickness = 0, fSerif = 0;
  int32_t fBBox[4] = {};
  std::string fNames[256];
  std::string fGlyphs[256];  // encrypted charstrings, empty when the code has none
  int32_t fWidths[256] = {};
  int fFirst = 255, fLast = 0;
  int32_t fGlyphCount = 0;
  int fCode = -1;  // the glyph being defined
  std::string fProgram;
  int32_t fX = 0, fY = 0;
};

}  // namespace pdfengine
