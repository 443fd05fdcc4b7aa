/*
 * Builds a Type 1 font program in memory and writes it to a stream as clear text, an encrypted
 * part and a trailer of zeros. After New, each glyph is opened with BeginGlyph, drawn with
 * relative path calls and closed with EndGlyph, which encrypts its charstring and files it under
 * its code. The path calls share the program being built, the current point and the font's
 * bounding box. WriteFont comes last and assembles the stored names, settings and glyphs.
 */
#include "pdfengine/gfx/type1gen.h"

#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fonttables.h"

namespace pdfengine {

GCO_DEFINE_CLASS(T1Gen, Generic);

namespace {

constexpr size_t kMaxFullName = 255;
// This and the next value are the starting registers that Type 1 interpreters use for charstrings
// and for the eexec part; with others the font could not be read.
constexpr uint16_t kCharstringKey = 4330;
constexpr uint16_t kEExecKey = 55665;
// Number of lead bytes a reader drops after decrypting. It must match the /lenIV entry that
// WriteFont puts in the Private dictionary.
constexpr int kLenIV = 4;

// Charstring operators.
enum : int { kVMoveTo = 4, kRLineTo = 5, kHLineTo = 6, kVLineTo = 7, kRRCurveTo = 8, kClosePath = 9,
             kHsbw = 13, kEndChar = 14, kRMoveTo = 21, kHMoveTo = 22, kVHCurveTo = 30, kHVCurveTo = 31 };

// The Type 1 encryption: each byte enciphered with the running register.
void Encrypt(std::string& bytes, uint16_t key) {
  uint16_t r = key;
  for (char& b : bytes) {
    const uint8_t cipher = static_cast<uint8_t>(static_cast<uint8_t>(b) ^ (r >> 8));
    // The register is fed with the cipher byte, not the plain one, so the reader can follow it.
    // With key 4330 a first zero byte becomes 0x10 (4330 >> 8), the register becomes 48945, and a
    // second zero byte becomes 0xBF.
    r = static_cast<uint16_t>((cipher + r) * 52845u + 22719u);
    b = static_cast<char>(cipher);
  }
}

// The name as PostScript reads it: bytes outside "!" to "~" and the delimiters as "#xx".
std::string EscapedName(const char* name) {
  std::string out;
  for (const char* p = name; *p; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    // "#" is escaped as well, so that an escape cannot be confused with plain text: "My Font"
    // becomes "My#20Font".
    if (c < '!' || c > '~' || std::strchr("()<>[]{}/%#", c)) {
      // Stops before an escape that would not fit whole, so a long name is never cut in the middle
      // of "#xx".
      if (out.size() + 3 > kMaxFullName) break;
      char escape[4];
      std::snprintf(escape, sizeof escape, "#%02x", c);
      out += escape;
    } else {
      if (out.size() + 1 > kMaxFullName) break;
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

void Put(FFs* out, const std::string& text) { out->Write(text.data(), static_cast<int32_t>(text.size())); }

}  // namespace

T1Gen* T1Gen::New(const char* fontName) {
  auto* gen = static_cast<T1Gen*>(Generic::New(Class()));
  gen->fFontName = fontName;
  gen->fFullName = EscapedName(fontName);
  CharEnc* winAnsi = CharEnc::New(CharEnc::kWinAnsi);
  const char* const* names = winAnsi->GetNames();
  // Codes without a name get "bullet". The names are copied into the generator before the encoding
  // is released.
  for (int code = 0; code < 256; ++code) gen->fNames[code] = names[code] && *names[code] ? names[code] : "bullet";
  winAnsi->Release();
  return gen;
}

void T1Gen::AddComment(const char* text) {
  rt_Check(static_cast<int>(fComments.size()) < kMaxComments, "assert: self->nComments < 8");
  fComments.emplace_back(text);
}

// Replaces all 256 names; a null array or entry leaves the name empty, and WriteFont then skips
// that code, except for code 0.
void T1Gen::SetEncoding(const char* const* names) {
  for (int code = 0; code < 256; ++code) fNames[code] = names && names[code] ? names[code] : "";
}

void T1Gen::SetGlyphName(int code, const char* name) {
  rt_Check(code >= 0 && code < 256, "assert: code >= 0 && code < 256");
  // A null name keeps the current one, so BeginGlyph can be called without a name to use the
  // encoding's.
  if (name) fNames[code] = name;
}

// The pointer refers to the generator's own string and is good only until that name changes.
const char* T1Gen::GetGlyphName(int code) const {
  return code >= 0 && code < 256 && !fNames[code].empty() ? fNames[code].c_str() : nullptr;
}

// Zero widths count as unused codes: 600, 0, 600 is fixed pitch, 600, 500 is not, and no widths at
// all is. WriteFont does not call this, so call it after the last glyph and before writing.
int T1Gen::ComputeFixedPitch() {
  int32_t first = 0;
  fFixedPitch = 1;
  for (const int32_t width : fWidths) {
    if (width == 0) continue;
    if (first == 0) first = width;
    else if (width != first) fFixedPitch = 0;
  }
  return fFixedPitch;
}

int T1Gen::NamesAreStandard() const {
  // Code 0 is left out because its glyph is written as .notdef whatever its name.
  for (int code = 1; code < 256; ++code) {
    if (fNames[code].empty()) continue;
    bool standard = false;
    for (int32_t i = 0; i < fonttables::kFullStandardCount && !standard; ++i) {
      standard = fonttables::kFullStandardNames[i] && fNames[code] == fonttables::kFullStandardNames[i];
    }
    if (!standard) return 0;
  }
  return 1;
}

// Picks the shortest charstring form. 100 is the one byte 239; 1000 is 250, 124, since 892 = 3 *
// 256 + 124; -1000 is 254, 124; 2000 takes 255 and four bytes, high byte first.
void T1Gen::EncodeNumber(std::string& program, int32_t v) {
  if (v >= -107 && v <= 107) {
    program.push_back(static_cast<char>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    program.push_back(static_cast<char>(((v - 108) >> 8) + 247));
    program.push_back(static_cast<char>((v - 108) & 0xFF));
  } else if (v >= -1131 && v <= -108) {
    program.push_back(static_cast<char>(((-v - 108) >> 8) + 251));
    program.push_back(static_cast<char>((-v - 108) & 0xFF));
  } else {
    const auto u = static_cast<uint32_t>(v);
    program.push_back(static_cast<char>(255));
    for (int shift = 24; shift >= 0; shift -= 8) program.push_back(static_cast<char>((u >> shift) & 0xFF));
  }
}

void T1Gen::BeginGlyph(int code, const char* name, int32_t sideBearingX, int32_t sideBearingY, int32_t widthX,
                       int32_t widthY) {
  rt_Check(code >= 0 && code < 256, "assert: code >= 0 && code < 256");
  SetGlyphName(code, name);
  fCode = code;
  fWidths[code] = widthX;
  fX = sideBearingX;
  fY = sideBearingY;
  // The lead bytes are encrypted with the rest and dropped by the reader. Assigning here also
  // discards a glyph that was begun but not ended.
  fProgram.assign(kLenIV, '\0');
  // The short operator has no room for vertical values, so it serves only when both are 0.
  if (sideBearingY == 0 && widthY == 0) {
    Number(sideBearingX);
    Number(widthX);
    Operator(kHsbw);
  } else {
    Number(sideBearingX);
    Number(sideBearingY);
    Number(widthX);
    Number(widthY);
    // 12 is the escape byte: together with the 7 after it, it forms one operator.
    Operator(12);
    Operator(7);  // sbw
  }
}

void T1Gen::AddToBox(int32_t x, int32_t y) {
  if (fBBox[2] == 0 && fBBox[3] == 0) {
    fBBox[0] = fBBox[2] = x;
    fBBox[1] = fBBox[3] = y;
    return;
  }
  if (x < fBBox[0]) fBBox[0] = x;
  if (y < fBBox[1]) fBBox[1] = y;
  if (x > fBBox[2]) fBBox[2] = x;
  if (y > fBBox[3]) fBBox[3] = y;
}

// Writes the shortest operator for the step, so (50, 0) needs one number instead of two, and then
// moves the current point that the bounding box calls rely on.
void T1Gen::RelativeOperator(int32_t dx, int32_t dy, int both, int horizontal, int vertical) {
  if (dx != 0 && dy != 0) {
    Number(dx);
    Number(dy);
    Operator(both);
  } else if (dy == 0 && dx != 0) {
    Number(dx);
    Operator(horizontal);
  } else {
    Number(dy);  // both 0: the vertical form with 0
    Operator(vertical);
  }
  fX += dx;
  fY += dy;
}

// A move does not touch the bounding box; the line or curve that follows adds its own starting
// point.
void T1Gen::RMoveTo(int32_t dx, int32_t dy) { RelativeOperator(dx, dy, kRMoveTo, kHMoveTo, kVMoveTo); }

void T1Gen::RLineTo(int32_t dx, int32_t dy) {
  AddToBox(fX, fY);
  RelativeOperator(dx, dy, kRLineTo, kHLineTo, kVLineTo);
  AddToBox(fX, fY);
}

// The box takes in the control points too, so it encloses the curve but can be larger than its
// outline.
void T1Gen::RRCurveTo(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3, int32_t dy3) {
  AddToBox(fX, fY);
  AddToBox(fX + dx1, fY + dy1);
  AddToBox(fX + dx1 + dx2, fY + dy1 + dy2);
  AddToBox(fX + dx1 + dx2 + dx3, fY + dy1 + dy2 + dy3);
  // Curves that start horizontal and end vertical drop the two zero values, as the last branch
  // does for the opposite case: (0, 55, 45, 45, 55, 0) is written as 55 45 45 55.
  if (dy1 == 0 && dx3 == 0) {
    Number(dx1);
    Number(dx2);
    Number(dy2);
    Number(dy3);
    Operator(kHVCurveTo);
  } else if (dx1 != 0 || dy3 != 0) {
    for (const int32_t v : {dx1, dy1, dx2, dy2, dx3, dy3}) Number(v);
    Operator(kRRCurveTo);
  } else {
    Number(dy1);
    Number(dx2);
    Number(dy2);
    Number(dx3);
    Operator(kVHCurveTo);
  }
  fX += dx1 + dx2 + dx3;
  fY += dy1 + dy2 + dy3;
}

// The current point stays where it is, as in Type 1 itself, so the next move counts from the last
// point drawn and not from the start of the subpath.
void T1Gen::ClosePath() { Operator(kClosePath); }

void T1Gen::EndGlyph() {
  rt_Check(fCode >= 0, "assert: self->glyph");
  Operator(kEndChar);
  Encrypt(fProgram, kCharstringKey);
  fGlyphs[fCode] = fProgram;
  ++fGlyphCount;
  // Code 0 holds .notdef and does not belong to the range of encoded characters.
  if (fCode > 0) {
    if (fCode < fFirst) fFirst = fCode;
    if (fCode > fLast) fLast = fCode;
  }
  // Makes a second EndGlyph without a new BeginGlyph fail the check above.
  fCode = -1;
  fProgram.clear();
}

// The three lengths are filled in only when all three pointers are given; the result is their sum
// in any case.
int32_t T1Gen::WriteFont(FFs* out, int32_t* length1, int32_t* length2, int32_t* length3) {
  char line[600];
  std::string clear = "%!FontType1-1.0: " + fFullName + " 001.00\n";
  for (const std::string& comment : fComments) clear += "% " + comment + "\n";
  clear += "%%EndComments\n13 dict begin\n/FontInfo 9 dict begin\n/version (001.00) readonly def\n";
  if (!fNotice.empty()) clear += "/Notice (" + fNotice + ") readonly def\n";
  clear += "/FullName (" + fFullName + ") readonly def\n";
  // Without a family name, the part of the full name before its first hyphen is used: "Foo-Bold"
  // gives "Foo", and a name without a hyphen is taken whole.
  clear += "/FamilyName (" + (fFamilyName.empty() ? fFullName.substr(0, fFullName.find('-')) : fFamilyName) +
           ") readonly def\n";
  if (!fWeight.empty()) clear += "/Weight (" + fWeight + ") readonly def\n";
  if (fItalicAngle) clear += "/ItalicAngle " + std::to_string(fItalicAngle) + " def\n";
  clear += std::string("/isFixedPitch ") + (fFixedPitch ? "true" : "false") + " def\n";
  if (fUnderlinePosition || fUnderlineThickness) {
    clear += "/UnderlinePosition " + std::to_string(fUnderlinePosition) + " def\n";
    clear += "/UnderlineThickness " + std::to_string(fUnderlineThickness) + " def\n";
  }
  clear += "currentdict end readonly def\n/FontName /" + fFullName + " def\n";
  clear += "/Encoding 256 array 0 1 255 {1 index exch /.notdef put} for\n";
  // Starts at 1 because the loop in the line above has already set every entry, code 0 included,
  // to .notdef.
  for (int code = 1; code < 256; ++code) {
    if (fGlyphs[code].empty() || fNames[code].empty()) continue;
    clear += "dup " + std::to_string(code) + " /" + fNames[code] + " put\n";
  }
  // Only four integers vary here, so the text fits the buffer with room to spare. It must end
  // right after eexec and its newline, as the encrypted bytes follow directly.
  std::snprintf(line, sizeof line,
                "readonly def\n/PaintType 0 def\n/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
                "/FontBBox {%d %d %d %d} readonly def\ncurrentdict end\ncurrentfile eexec\n",
                fBBox[0], fBBox[1], fBBox[2], fBBox[3]);
  clear += line;

  // The private part, encrypted after four leading zero bytes.
  std::string hidden(kLenIV, '\0');
  hidden +=
      "dup /Private 8 dict dup begin\n/RD {string currentfile exch readstring pop} executeonly def\n"
      "/ND {noaccess def} executeonly def\n/NP {noaccess def} executeonly def\n/BlueValues [] noaccess def\n"
      "/MinFeature {16 16} def\n/password 5839 def\n/lenIV 4 def\n";
  hidden += "2 index /CharStrings " + std::to_string(fGlyphCount) + " dict dup begin\n";
  for (int code = 0; code < 256; ++code) {
    // Apart from code 0, the same test as for the encoding, so that each encoded name has a
    // charstring.
    if (fGlyphs[code].empty() || (code > 0 && fNames[code].empty())) continue;
    // The size counts the lead bytes as well. A single space must follow RD, since it reads
    // exactly that many binary bytes after it.
    hidden += "/" + (code == 0 ? std::string(".notdef") : fNames[code]) + " " +
              std::to_string(fGlyphs[code].size()) + " RD " + fGlyphs[code] + " ND\n";
  }
  hidden +=
      "end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\nmark currentfile closefile\n";
  // The charstrings are encrypted a second time here, along with the text around them.
  Encrypt(hidden, kEExecKey);

  std::string trailer;
  // Eight lines of 64 zeros make the 512 that end a Type 1 font; cleartomark then removes the mark
  // set before closefile. The trailer is 8 * 65 + 13 = 533 bytes.
  for (int i = 0; i < 8; ++i) trailer += "\n" + std::string(64, '0');
  trailer += "\ncleartomark\n";
  Put(out, clear);
  Put(out, hidden);
  Put(out, trailer);
  if (length1 && length2 && length3) {
    *length1 = static_cast<int32_t>(clear.size());
    *length2 = static_cast<int32_t>(hidden.size());
    *length3 = static_cast<int32_t>(trailer.size());
  }
  return static_cast<int32_t>(clear.size() + hidden.size() + trailer.size());
}

}  // namespace pdfengine
