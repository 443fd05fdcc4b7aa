#include "foundation/ComplexScriptAdvances.h"

#include <vector>

#include "platform/uniscribe/Uniscribe.h"

namespace OXU::System {

namespace {

char16_t MirroredBracket(char16_t c) {
  switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return c;
  }
}

// The items of the text, the closing item included; empty when itemising fails or does not
// account for every character.
std::vector<SCRIPT_ITEM> Itemize(const char16_t* text, int count) {
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  for (int maxItems = 2;; ++maxItems) {
    std::vector<SCRIPT_ITEM> items(static_cast<size_t>(maxItems) + 1);
    int itemCount = 0;
    const HRESULT hr = ScriptItemize(reinterpret_cast<const WCHAR*>(text), count, maxItems, &control, &state,
                                     items.data(), &itemCount);
    if (hr == E_OUTOFMEMORY) {
      if (maxItems > count + 1) return {};  // more items than characters: give up
      continue;
    }
    if (FAILED(hr) || itemCount <= 0 || items[itemCount].iCharPos != count) return {};
    items.resize(static_cast<size_t>(itemCount) + 1);
    return items;
  }
}

}  // namespace

void GetComplexScriptAdvances(HDC dc, char16_t* text, float fontSize, std::vector<uint16_t>& glyphs, float* widths,
                              int count) {
  if (count < 2 || ScriptIsComplex(reinterpret_cast<const WCHAR*>(text), count, SIC_COMPLEX) != S_OK) return;
  std::vector<SCRIPT_ITEM> items = Itemize(text, count);
  if (items.empty()) return;
  const int itemCount = static_cast<int>(items.size()) - 1;

  std::vector<BYTE> levels(static_cast<size_t>(itemCount));
  for (int i = 0; i < itemCount; ++i) levels[i] = static_cast<BYTE>(items[i].a.s.uBidiLevel);
  std::vector<int> visualToLogical(static_cast<size_t>(itemCount));
  if (FAILED(ScriptLayout(itemCount, levels.data(), visualToLogical.data(), nullptr))) return;

  std::vector<char16_t> reordered;
  reordered.reserve(static_cast<size_t>(count));
  std::vector<float> placed(static_cast<size_t>(count), 0.0f);
  SCRIPT_CACHE cache = nullptr;
  bool missing = false;
  for (int k = 0; k < itemCount; ++k) {
    SCRIPT_ITEM& item = items[visualToLogical[k]];
    const int start = item.iCharPos;
    const int length = items[visualToLogical[k] + 1].iCharPos - start;
    const bool rightToLeft = item.a.fRTL;
    const int slot = static_cast<int>(reordered.size());

    const int maxGlyphs = length + length / 2 + 16;
    std::vector<WORD> shaped(static_cast<size_t>(maxGlyphs));
    std::vector<WORD> clusters(static_cast<size_t>(length));
    std::vector<SCRIPT_VISATTR> attributes(static_cast<size_t>(maxGlyphs));
    int glyphCount = 0;
    bool measured = false;
    if (SUCCEEDED(ScriptShape(dc, &cache, reinterpret_cast<const WCHAR*>(text + start), length, maxGlyphs, &item.a,
                              shaped.data(), clusters.data(), attributes.data(), &glyphCount))) {
      for (int g = 0; g < glyphCount; ++g) {
        if (shaped[g] == 0) missing = true;
        else glyphs.push_back(shaped[g]);
      }
      std::vector<int> advances(static_cast<size_t>(glyphCount));
      std::vector<GOFFSET> offsets(static_cast<size_t>(glyphCount));
      ABC abc{};
      if (SUCCEEDED(ScriptPlace(dc, &cache, shaped.data(), glyphCount, attributes.data(), &item.a, advances.data(),
                                offsets.data(), &abc))) {
        measured = true;
        for (int g = 0; g < glyphCount && g < length; ++g)
          placed[slot + g] = static_cast<float>(advances[g] / 100.0 * fontSize);
      }
    }
    for (int i = 0; i < length; ++i) {
      const int from = rightToLeft ? start + length - 1 - i : start + i;
      reordered.push_back(rightToLeft ? MirroredBracket(text[from]) : text[from]);
      if (!measured) placed[slot + i] = widths[from];
    }
  }
  ScriptFreeCache(&cache);

  if (missing) {
    glyphs.clear();
    return;
  }
  for (int i = 0; i < count; ++i) {
    text[i] = reordered[i];
    widths[i] = placed[i];
  }
}

}  // namespace OXU::System
