/*
 * Puts a line of complex-script text into display order in place, with a width for each character
 * slot, and collects its glyph indices. Itemize cuts the text into items, ScriptLayout orders
 * them, and each item is then shaped and placed by Uniscribe. `text` and `widths` are replaced
 * only at the end, once no glyph turned out missing, while `glyphs` grows along the way.
 */
#include "foundation/ComplexScriptAdvances.h"

#include <vector>

#include "platform/uniscribe/Uniscribe.h"

namespace OXU::System {

namespace {

// Reversing a right-to-left item would leave its brackets facing the wrong way, so each is
// exchanged for its partner.
char16_t Mirrored(char16_t c) {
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

// The items of the text and their closing item; empty when itemising fails.
std::vector<SCRIPT_ITEM> Itemize(const char16_t* text, int count) {
  // Room grows one item at a time, as itemising asks for it; a text never has more items than
  // characters.
  for (int maxItems = 2; maxItems <= count + 1; ++maxItems) {
    // One element more than maxItems, for the closing item that ScriptItemize writes after the
    // last one.
    std::vector<SCRIPT_ITEM> items(static_cast<size_t>(maxItems) + 1);
    int itemCount = 0;
    const HRESULT result = ScriptItemize(text, count, maxItems, nullptr, nullptr, items.data(), &itemCount);
    // This result means too few items were allowed, so the next round offers one more.
    if (result == E_OUTOFMEMORY) continue;
    // The closing item must stand at the end of the text, because item lengths are taken from the
    // start of the next item.
    if (result != S_OK || itemCount <= 0 || items[static_cast<size_t>(itemCount)].iCharPos != count) return {};
    items.resize(static_cast<size_t>(itemCount) + 1);
    return items;
  }
  return {};
}

}  // namespace

void GetComplexScriptAdvances(HDC dc, char16_t* text, float fontSize, DLString& glyphs, float* widths, int count) {
  // ScriptIsComplex gives S_OK only for text that needs complex handling; other text returns with
  // all arguments untouched.
  if (text == nullptr || widths == nullptr || count < 2 || ScriptIsComplex(text, count, SIC_COMPLEX) != S_OK) return;
  std::vector<SCRIPT_ITEM> items = Itemize(text, count);
  if (items.empty()) return;
  const int itemCount = static_cast<int>(items.size()) - 1;
  std::vector<BYTE> levels(static_cast<size_t>(itemCount));
  for (int i = 0; i < itemCount; ++i) levels[static_cast<size_t>(i)] = static_cast<BYTE>(items[static_cast<size_t>(i)].a.s.uBidiLevel);
  // Items are taken in display order: entry k names the item shown k-th.
  std::vector<int> displayOrder(static_cast<size_t>(itemCount));
  std::vector<int> logicalToVisual(static_cast<size_t>(itemCount));
  if (ScriptLayout(itemCount, levels.data(), displayOrder.data(), logicalToVisual.data()) != S_OK) return;

  std::vector<char16_t> reordered;
  std::vector<float> slotWidths(static_cast<size_t>(count), 0.0f);
  reordered.reserve(static_cast<size_t>(count));
  // One cache serves all items, as the device context's font stays the same. It starts null and is
  // freed after the loop.
  SCRIPT_CACHE cache = nullptr;
  bool missingGlyph = false;
  for (int k = 0; k < itemCount; ++k) {
    SCRIPT_ITEM& item = items[static_cast<size_t>(displayOrder[static_cast<size_t>(k)])];
    const int start = item.iCharPos;
    // The next item in text order, not in display order, gives the end; `items` itself must
    // therefore stay unsorted. The closing item serves the last one.
    const int length = (&item + 1)->iCharPos - start;
    const bool rightToLeft = item.a.fRTL;
    const size_t firstSlot = reordered.size();

    // Room for more glyphs than characters: 10 characters allow 31. If shaping still fails, the
    // item keeps its old widths.
    const int maxGlyphs = length * 3 / 2 + 16;
    std::vector<WORD> itemGlyphs(static_cast<size_t>(maxGlyphs));
    std::vector<WORD> clusters(static_cast<size_t>(length));
    std::vector<SCRIPT_VISATTR> attributes(static_cast<size_t>(maxGlyphs));
    int glyphCount = 0;
    bool measured = false;
    if (ScriptShape(dc, &cache, text + start, length, maxGlyphs, &item.a, itemGlyphs.data(), clusters.data(),
                    attributes.data(), &glyphCount) == S_OK) {
      // ScriptShape gives the glyphs of a right-to-left item in visual order unless fLogicalOrder
      // is set, so appending item by item keeps display order.
      for (int g = 0; g < glyphCount; ++g) {
        if (itemGlyphs[static_cast<size_t>(g)] == 0) {
          missingGlyph = true;
        } else {
          const char16_t glyph = static_cast<char16_t>(itemGlyphs[static_cast<size_t>(g)]);
          glyphs.Append(&glyph, 1);
        }
      }
      std::vector<int> advances(static_cast<size_t>(glyphCount));
      std::vector<GOFFSET> offsets(static_cast<size_t>(glyphCount));
      ABC abc{};
      if (ScriptPlace(dc, &cache, itemGlyphs.data(), glyphCount, attributes.data(), &item.a, advances.data(),
                      offsets.data(), &abc) == S_OK) {
        measured = true;
        // Glyph and character counts may differ. Advances beyond the item's slots are dropped and
        // slots without a glyph stay 0. An advance of 50 at fontSize 12 gives 6.
        for (int g = 0; g < glyphCount && g < length; ++g)
          slotWidths[firstSlot + static_cast<size_t>(g)] =
              static_cast<float>(advances[static_cast<size_t>(g)] / 100.0 * fontSize);
      }
    }
    for (int i = 0; i < length; ++i) {
      // A right-to-left item with start 3 and length 4 is read as 6, 5, 4, 3. An unmeasured
      // character takes its own old width along.
      const int source = rightToLeft ? start + length - 1 - i : start + i;
      reordered.push_back(rightToLeft ? Mirrored(text[source]) : text[source]);
      if (!measured) slotWidths[firstSlot + static_cast<size_t>(i)] = widths[source];
    }
  }
  ScriptFreeCache(&cache);

  // One missing glyph gives up the whole result: `glyphs` is emptied, including anything the
  // caller had in it, and `text` and `widths` stay as they were.
  if (missingGlyph) {
    glyphs.Empty();
    return;
  }
  // The items cover the text exactly, so both vectors hold `count` elements and fit the caller's
  // buffers.
  std::copy(reordered.begin(), reordered.end(), text);
  std::copy(slotWidths.begin(), slotWidths.end(), widths);
}

}  // namespace OXU::System
