#include "generator/RtfWriter.h"

#include <cstdio>

namespace OXU {

namespace {

bool IsPlainLetterOrDigit(unsigned c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The colour table's entries after its empty first one; a line break follows the marked ones.
struct TableColor {
  int red, green, blue;
  bool lineBreak;
};
constexpr TableColor kColorTable[] = {
    {0, 0, 0, false},       {0, 0, 255, false},     {0, 255, 255, false},   {0, 255, 0, true},
    {255, 0, 255, false},   {255, 0, 0, false},     {255, 255, 0, true},    {255, 255, 255, false},
    {0, 0, 128, false},     {0, 128, 128, true},    {0, 128, 0, false},     {128, 0, 128, false},
    {128, 0, 0, true},      {128, 128, 0, false},   {128, 128, 128, false}, {192, 192, 192, true},
    {96, 100, 32, false},   {0, 153, 153, false},
};

constexpr const char* kCrLf = "\r\n";

int32_t PixelsTo(int32_t pixels, double perInch) { return static_cast<int32_t>(pixels / 96.0 * perInch + 0.5); }

// A link target: printable ASCII as it is, so readers see the address they expect; a quote
// (which would end the target and let the rest act as field switches) as its URL form; every
// other character as a code; then the specials.
std::string LinkTarget(const DLString& url) {
  std::string target;
  const char16_t* text = url.GetData();
  for (int i = 0; i < url.GetLength(); ++i) {
    const unsigned c = text[i];
    if (c == '"') {
      target += "%22";
    } else if (c > 0x20 && c < 0x7F) {
      target += static_cast<char>(c);
    } else {
      target += "\\u" + std::to_string(c) + "_";
    }
  }
  RtfEscapeSpecials(target);
  return target;
}

}  // namespace

std::string RtfEscapeText(const DLString& text) {
  std::string out;
  const char16_t* chars = text.GetData();
  out.reserve(static_cast<size_t>(text.GetLength()));
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned c = chars[i];
    if (IsPlainLetterOrDigit(c) || c == ' ' || c == '\r' || c == '\n') {
      out += static_cast<char>(c);
    } else {
      out += "\\u";
      out += std::to_string(c);
      out += '_';
    }
  }
  return out;
}

void RtfEscapeSpecials(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && (i + 1 >= text.size() || text[i + 1] != 'u')) {
      out += "\\\\";
    } else if (c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  text.swap(out);
}

void RtfLineBreaksToPar(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\par\r\n";
    } else {
      out += text[i];
    }
  }
  text.swap(out);
}

void RtfHeader(std::string& out) { out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"; }

void RtfFontTable(std::string& out, const std::string& fontName, int32_t charSet) {
  if (fontName == "Microsoft Sans Serif") {
    out += "{\\fonttbl{\\f0\\fnil\\fcharset0 Microsoft Sans Serif;}}";
    return;
  }
  out += "{\\fonttbl{\\f0\\fnil\\fcharset" + std::to_string(charSet) + " " + fontName + ";}}";
}

void RtfColorTable(std::string& out) {
  out += "{{\\colortbl;";
  for (const TableColor& color : kColorTable) {
    out += "\\red" + std::to_string(color.red) + "\\green" + std::to_string(color.green) + "\\blue" +
           std::to_string(color.blue) + ";";
    if (color.lineBreak) out += kCrLf;
  }
  out += "}}";
}

void RtfBodyStart(std::string& out, int32_t points) {
  out += "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs" + std::to_string(int64_t{points} * 2);
}

void RtfDocumentEnd(std::string& out) { out += "\\cf1\\fs20}"; }
void RtfTab(std::string& out) { out += "\\tab"; }
void RtfPar(std::string& out) { out += "\\par\r\n"; }
void RtfPage(std::string& out) { out += "\r\n\\page\r\n"; }

void RtfRun(std::string& out, const std::string& text, int color, bool bold, bool underline) {
  std::string run(text);
  RtfEscapeSpecials(run);
  RtfLineBreaksToPar(run);
  const bool colored = color > 11;
  if (colored) out += "\\cf" + std::to_string(color);
  if (bold) out += "\\b ";
  if (underline) out += "\\ul ";
  out += run;
  if (bold) out += "\\b0";
  if (underline) out += "\\ul0";
  if (colored) out += "\\cf1";
}

void RtfExternalLink(std::string& out, const DLString& url) {
  out += "{\\field{\\*\\fldinst{HYPERLINK \"" + LinkTarget(url) + "\" }";
  out += "}{\\fldrslt {\\ul\\cf2 " + RtfEscapeText(url) + "}}}";
}

std::string RtfBookmarkName(const std::string& base, int32_t index) {
  std::string cut = base.substr(0, 16);
  const size_t underscore = cut.rfind('_');
  if (underscore != std::string::npos) cut.resize(underscore + 1);
  std::string name = "bkmk";
  if (index != -1) name += std::to_string(index);
  name += cut;
  for (char& c : name)
    if (!IsPlainLetterOrDigit(static_cast<unsigned char>(c)) && c != ' ' && c != '\n') c = '_';
  return name;
}

void RtfInternalLink(std::string& out, const std::string& shown, const std::string& base, int32_t index) {
  out += "{\\field{\\*\\fldinst{HYPERLINK  \\\\l \"" + RtfBookmarkName(base, index) + "\" }";
  out += "}{\\fldrslt {\\ul\\cf2 " + shown + "}}}";
}

void RtfBookmark(std::string& out, const std::string& base, int32_t index) {
  const std::string name = RtfBookmarkName(base, index);
  out += "{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + "}";
}

void RtfPictureSize(std::string& out, int32_t width, int32_t height) {
  out += "\\picw" + std::to_string(PixelsTo(width, 2540)) + "\\pich" + std::to_string(PixelsTo(height, 2540));
}

void RtfPictureGoal(std::string& out, int32_t width, int32_t height) {
  out += "\\picwgoal" + std::to_string(PixelsTo(width, 1440)) + "\\pichgoal" + std::to_string(PixelsTo(height, 1440));
}

void RtfHexLines(std::string& out, const std::vector<uint8_t>& bytes) {
  constexpr size_t kBytesPerLine = 38;
  static constexpr char kDigits[] = "0123456789abcdef";
  out.reserve(out.size() + bytes.size() * 2 + (bytes.size() / kBytesPerLine + 1) * 2);
  size_t i = 0;
  for (; i + kBytesPerLine <= bytes.size(); i += kBytesPerLine) {
    for (size_t k = i; k < i + kBytesPerLine; ++k) {
      out += kDigits[bytes[k] >> 4];
      out += kDigits[bytes[k] & 15];
    }
    out += kCrLf;
  }
  for (; i < bytes.size(); ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  out += kCrLf;
}

void RtfPicture(std::string& out, const std::vector<uint8_t>& metafile, int32_t width, int32_t height) {
  out += "\\viewkind4\\uc1\\pard\\f0{\\pict\\brdrth\\brdrcf15\\wmetafile8";
  RtfPictureSize(out, width, height);
  RtfPictureGoal(out, width, height);
  out += " ";
  out += kCrLf;
  RtfHexLines(out, metafile);
  out += "}";
}

}  // namespace OXU
