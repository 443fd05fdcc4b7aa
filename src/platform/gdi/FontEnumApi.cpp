// Listing the installed fonts as programs' font lists and font dialogs ask for them.
#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/crt16/code_pages.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/Gdi.h"

using namespace oxu::gdi;

namespace {

// A script a logical font names by its character set, and a letter that shows a face covers it.
struct Script {
  BYTE charset;
  char32_t probe;
  const char16_t* name;
};

constexpr Script kScripts[] = {
    {ANSI_CHARSET, U'\u00E9', u"Western"},          {EASTEUROPE_CHARSET, U'\u0150', u"Central European"},
    {RUSSIAN_CHARSET, U'\u0416', u"Cyrillic"},      {GREEK_CHARSET, U'\u03A9', u"Greek"},
    {TURKISH_CHARSET, U'\u011F', u"Turkish"},       {HEBREW_CHARSET, U'\u05D0', u"Hebrew"},
    {ARABIC_CHARSET, U'\u0627', u"Arabic"},         {BALTIC_CHARSET, U'\u0172', u"Baltic"},
    {THAI_CHARSET, U'\u0E01', u"Thai"},             {SHIFTJIS_CHARSET, U'\u3042', u"Japanese"},
    {HANGUL_CHARSET, U'\uAC00', u"Hangul"},         {GB2312_CHARSET, U'\u4E2D', u"CHINESE_GB2312"},
    {CHINESEBIG5_CHARSET, U'\u570B', u"CHINESE_BIG5"}};

// The cell height of the logical fonts an enumeration hands out, and of the metrics beside them.
constexpr LONG kListedCellHeight = 16;

template <size_t N>
void CopyName(char16_t (&to)[N], const std::string& utf8) {
  std::memset(to, 0, sizeof to);
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), to, static_cast<int>(N - 1));
}

// The face a family is listed by when faces are listed one a family: the upright one nearest
// to normal weight.
bool Represents(const InstalledFace& candidate, const InstalledFace& current) {
  auto distance = [](const InstalledFace& f) { return (f.italic ? 10000 : 0) + std::abs(f.weight - FW_NORMAL); };
  return distance(candidate) < distance(current);
}

ENUMLOGFONTEXW Describe(const InstalledFace& face, const Script& script) {
  ENUMLOGFONTEXW e{};
  LOGFONTW& lf = e.elfLogFont;
  lf.lfHeight = kListedCellHeight;
  lf.lfWeight = face.weight;
  lf.lfItalic = face.italic;
  lf.lfCharSet = script.charset;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfPitchAndFamily = face.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
  CopyName(lf.lfFaceName, face.family);
  CopyName(e.elfFullName, face.fullName);
  CopyName(e.elfStyle, face.style);
  std::u16string_view scriptName(script.name);
  std::copy(scriptName.begin(), scriptName.end(), e.elfScript);
  return e;
}

}  // namespace

TEXTMETRICW oxu::gdi::MetricsOfLogicalFont(HDC hdc, const LOGFONTW& logical) {
  TEXTMETRICW metrics{};
  HFONT font = CreateFontIndirectW(&logical);
  HGDIOBJ old = SelectObject(hdc, font);
  GetTextMetricsW(hdc, &metrics);
  SelectObject(hdc, old);
  DeleteObject(font);
  return metrics;
}

int EnumFontFamiliesExW(HDC hdc, const LOGFONTW* logical, FONTENUMPROCW proc, LPARAM data, DWORD) {
  if (!hdc || !logical || !proc) return 0;
  std::vector<char32_t> probes;
  for (const Script& s : kScripts) probes.push_back(s.probe);
  std::vector<InstalledFace> faces = ListInstalledFaces(probes);

  const std::string wanted = FaceNameUtf8(logical->lfFaceName, LF_FACESIZE);
  std::vector<const InstalledFace*> listed;
  std::map<std::string, std::vector<char32_t>> familyCovers;
  if (wanted.empty()) {
    std::map<std::string, const InstalledFace*> byFamily;
    for (const InstalledFace& face : faces) {
      auto [at, fresh] = byFamily.emplace(face.family, &face);
      if (!fresh && Represents(face, *at->second)) at->second = &face;
    }
    for (const auto& [family, face] : byFamily) listed.push_back(face);
    // A family writes every script one of its faces writes (a Type 1 face and its OpenType
    // twin may cover different characters).
    for (const InstalledFace& face : faces) {
      std::vector<char32_t>& covered = familyCovers[face.family];
      covered.insert(covered.end(), face.covered.begin(), face.covered.end());
    }
  } else {
    for (const InstalledFace& face : faces) {
      if (strcasecmp(face.family.c_str(), wanted.c_str()) == 0) listed.push_back(&face);
    }
  }

  int answer = 1;
  for (const InstalledFace* face : listed) {
    bool measured = false;
    TEXTMETRICW metrics{};
    for (const Script& script : kScripts) {
      if (logical->lfCharSet != DEFAULT_CHARSET && logical->lfCharSet != script.charset) continue;
      const std::vector<char32_t>& covered = wanted.empty() ? familyCovers[face->family] : face->covered;
      if (std::find(covered.begin(), covered.end(), script.probe) == covered.end()) continue;
      ENUMLOGFONTEXW entry = Describe(*face, script);
      if (!measured) {
        metrics = MetricsOfLogicalFont(hdc, entry.elfLogFont);
        measured = true;
      }
      metrics.tmCharSet = script.charset;
      answer = proc(&entry.elfLogFont, &metrics, TRUETYPE_FONTTYPE, data);
      if (answer == 0) return 0;
    }
  }
  return answer;
}
