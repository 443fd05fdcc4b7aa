// The ToUnicode maps of PDF files written by cairo (Type 0 fonts over Identity-H) decode the
// page text as pdftotext reads it.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/CairoPdf.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using ToUnicodeTest = testsupport::EngineFixture;

// Text in the face's scripts: Latin, Greek and Cyrillic letters and signs.
const std::vector<std::string> kLines = {"Ελληνικό κείμενο", "Привет, мир", "Œuvre naïve №5 — ‰ ∑ ≠"};

// Writes one code point as one to four bytes, chosen by its size. The lead byte carries the length
// mark and the top bits, and each later byte carries six more. For U+041F, 0x41F >> 6 is 0x10,
// giving 0xD0, and the low six bits 0x1F give 0x9F.
void AppendUtf8(std::string* out, uint32_t c) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | c >> 6);
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | c >> 12);
    *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | c >> 18);
    *out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Turns UTF-16 units into UTF-8, joining surrogate pairs into one code point first.
std::string Utf8(const std::vector<char16_t>& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t c = units[i];
    // The ++i consumes the second half of the pair, which is expected to be a low surrogate. D83D
    // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high surrogate in last place has no partner
    // and is passed on by itself.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    AppendUtf8(&out, c);
  }
  return out;
}

// Spacing is removed from both texts before they are compared, since line breaks and gaps depend
// on how a reader lays out the page. The cast is needed because isspace is undefined for negative
// values, which UTF-8 bytes can be as plain char.
std::string WithoutSpace(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

// A literal string's bytes, its escapes resolved; `at` stands after its "(" and moves past its ")".
std::string Literal(const std::string& content, size_t* at) {
  std::string bytes;
  size_t i = *at;
  // Starts at 1 because the caller has already passed the opening parenthesis.
  for (int depth = 1; i < content.size(); ++i) {
    char c = content[i];
    if (c == '\\' && i + 1 < content.size()) {
      char e = content[++i];
      if (e >= '0' && e <= '7') {
        int value = 0;
        // Reads at most three octal digits: \101 goes 1, 8, 65, which is A. The loop ends one past
        // the last digit, so the step back below lets the outer ++i land on the next character.
        for (int n = 0; n < 3 && i < content.size() && content[i] >= '0' && content[i] <= '7'; ++n, ++i) value = value * 8 + content[i] - '0';
        --i;
        bytes += static_cast<char>(value);
      } else {
        const std::string from = "nrtbf", to = "\n\r\t\b\f";
        size_t k = from.find(e);
        bytes += k == std::string::npos ? e : to[k];
      }
      // Skips the depth count, so an escaped parenthesis neither opens nor closes a level.
      continue;
    }
    if (c == '(') ++depth;
    // Inner balanced parentheses fall through and are kept as text; only the one that brings the
    // depth to 0 ends the string, and it is not added.
    if (c == ')' && --depth == 0) break;
    bytes += c;
  }
  *at = i + 1;
  return bytes;
}

// The text shown on a page: every string of Tj and TJ decoded through the ToUnicode map of the
// font that Tf selected.
class PageText {
 public:
  // The font dictionary is borrowed from the page's resources, so the page has to outlive this
  // object.
  PageText(PdfPage* page) : fFonts(page->GetResources()->GetDict("/Font")) {}
  ~PageText() {
    for (auto& [name, map] : fMaps) gco_Release(map);
  }

  // Scans the content without a full parser: names and strings are remembered until an operator
  // arrives that uses them. Numbers, brackets and signs are stepped over, so the strings of a TJ
  // array are gathered just like the single one of Tj.
  std::string Read(const std::string& content) {
    std::string name, text;
    std::vector<std::string> strings;
    for (size_t i = 0; i < content.size();) {
      char c = content[i];
      if (c == '/') {
        size_t end = content.find_first_of(" \t\r\n/[]<>()", i + 1);
        // The slash stays in the name, because the font dictionary is asked with it.
        name = content.substr(i, end - i);
        i = end;
      } else if (c == '<') {
        size_t end = content.find('>', i);
        std::string bytes;
        // Two hex digits make a byte, so <0024> becomes 00 24, one two-byte code under Identity-H.
        for (size_t k = i + 1; k + 1 < end; k += 2) bytes += static_cast<char>(std::stoi(content.substr(k, 2), nullptr, 16));
        strings.push_back(bytes);
        i = end + 1;
      } else if (c == '(') {
        ++i;
        strings.push_back(Literal(content, &i));
      } else if (std::isalpha(static_cast<unsigned char>(c))) {
        size_t end = i;
        while (end < content.size() && std::isalpha(static_cast<unsigned char>(content[end]))) ++end;
        const std::string op = content.substr(i, end - i);
        if (op == "Tf") fMap = MapOf(name);
        if (op == "Tj" || op == "TJ") {
          for (const std::string& bytes : strings) text += Decode(bytes);
        }
        // Operands belong to the operator that follows them. Without the clearing, strings already
        // shown would be decoded again at the next Tj.
        if (op != "Tf") strings.clear();
        i = end;
      } else {
        ++i;
      }
    }
    return text;
  }

  int TypeZeroFonts() const { return fTypeZero; }

 private:
  // Looks a font up once per page and caches the result, null included, so a font selected
  // repeatedly is counted once in fTypeZero.
  WideCMap* MapOf(const std::string& name) {
    auto found = fMaps.find(name);
    if (found != fMaps.end()) return found->second;
    PdfDictionary* font = fFonts->GetDict(name.c_str());
    PdfStream* stream = font ? font->GetStream("/ToUnicode") : nullptr;
    if (font && font->GetName("/Subtype") && std::string(font->GetName("/Subtype")) == "/Type0" &&
        font->GetName("/Encoding") && std::string(font->GetName("/Encoding")) == "/Identity-H") {
      ++fTypeZero;
    }
    WideCMap* map = stream ? WideCMap::NewToUnicode(stream->OpenRead()) : nullptr;
    fMaps[name] = map;
    return map;
  }

  // Strings in a font without a ToUnicode map, or before the first Tf, add nothing.
  std::string Decode(const std::string& bytes) {
    if (!fMap) return "";
    std::vector<uint8_t> codes(bytes.begin(), bytes.end());
    // Leaves room for codes that map to several characters: ten units per input byte and two more,
    // so 4 bytes get 42 units. Map is given the capacity in bytes and reports bytes, hence the
    // doubling and the halving around the call.
    std::vector<char16_t> units(codes.size() * 10 + 2);
    int32_t written = 0;
    fMap->Map(codes.data(), static_cast<int32_t>(codes.size()), reinterpret_cast<uint8_t*>(units.data()),
              static_cast<int32_t>(units.size() * 2), &written);
    units.resize(static_cast<size_t>(written / 2));
    return Utf8(units);
  }

  PdfDictionary* fFonts;
  std::map<std::string, WideCMap*> fMaps;
  WideCMap* fMap = nullptr;
  int fTypeZero = 0;
};

TEST_F(ToUnicodeTest, CairoTextReadsAsPdftotextReadsIt) {
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("text.pdf");
  ASSERT_TRUE(pdftest::WriteCairoTextPdf(path, 2, 3, {"DejaVu Sans"}, kLines));
  const std::string reference = testsupport::CommandOutput("pdftotext -enc UTF-8 " + path + " -");
  if (reference.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
  ASSERT_NE(doc, nullptr);
  std::string ours;
  int typeZero = 0;
  for (int32_t i = 0; i < doc->GetPageCount(); ++i) {
    PdfPage* page = doc->GetPage(i);
    FFs* contents = page->OpenContents();
    int32_t length = 0;
    uint8_t* bytes = FFS_ReadAll(contents, &length);
    // A fresh reader for each page, since a font name has its meaning only within that page's
    // resources.
    PageText text(page);
    ours += text.Read(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(length)));
    typeZero += text.TypeZeroFonts();
    rt_free(bytes);
  }
  doc->Release();
  // Guards the test itself: without such a font the comparison would pass without touching the
  // two-byte codes.
  EXPECT_GT(typeZero, 0) << "cairo wrote no Type 0 font over Identity-H";
  EXPECT_EQ(WithoutSpace(ours), WithoutSpace(reference));
  // Checks a word known from the input, so the test does not rest on two readers agreeing alone.
  EXPECT_NE(ours.find("Привет"), std::string::npos);
}

}  // namespace
