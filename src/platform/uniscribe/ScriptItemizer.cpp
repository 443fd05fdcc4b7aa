// Itemising and ordering with ICU: bidirectional levels from the Unicode algorithm, scripts from
// the character properties (common and inherited characters join the script around them).
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <memory>
#include <vector>

#include "platform/uniscribe/Uniscribe.h"
#include "platform/uniscribe/ScriptCodes.h"

namespace {

// Lets unique_ptr release the UBiDi through ubidi_close, so the error returns in ScriptItemize
// free it too.
struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};

// Right-to-left classes count as complex whatever the flags say; the flags add ASCII digits,
// neutrals and, with SIC_COMPLEX, scripts outside the list below. Inherited characters such as
// combining marks are not in that list, so they are complex then.
bool IsComplexCharacter(UChar32 c, DWORD flags) {
  UCharDirection direction = u_charDirection(c);
  switch (direction) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE:
      return true;
    default:
      break;
  }
  if ((flags & SIC_ASCIIDIGIT) && c >= '0' && c <= '9') return true;
  if ((flags & SIC_NEUTRAL) && (direction == U_WHITE_SPACE_NEUTRAL || direction == U_OTHER_NEUTRAL)) return true;
  if (!(flags & SIC_COMPLEX)) return false;
  UErrorCode status = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(c, &status);
  if (U_FAILURE(status)) return false;
  // Scripts whose glyphs never depend on their neighbours.
  switch (script) {
    case USCRIPT_COMMON:
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_ARMENIAN:
    case USCRIPT_GEORGIAN:
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
      return false;
    default:
      return true;
  }
}

// Moves i past the character it returns, by two units for a surrogate pair and one otherwise; i
// must be below count on entry.
UChar32 CodePointAt(const WCHAR* text, int count, int& i) {
  UChar32 c;
  U16_NEXT(reinterpret_cast<const UChar*>(text), i, count, c);
  return c;
}

}  // namespace

HRESULT ScriptIsComplex(const WCHAR* text, int count, DWORD flags) {
  if (!text || count <= 0) return E_INVALIDARG;
  for (int i = 0; i < count;)
    if (IsComplexCharacter(CodePointAt(text, count, i), flags)) return S_OK;
  return S_FALSE;
}

HRESULT ScriptItemize(const WCHAR* text, int count, int maxItems, const SCRIPT_CONTROL*,
                      const SCRIPT_STATE* state, SCRIPT_ITEM* items, int* itemCount) {
  if (!text || count <= 0 || !items || maxItems < 2) return E_INVALIDARG;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(count, 0, &status));
  if (U_FAILURE(status)) return E_OUTOFMEMORY;
  UBiDiLevel baseLevel = state ? static_cast<UBiDiLevel>(state->uBidiLevel) : 0;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text), count, baseLevel, nullptr, &status);
  if (U_FAILURE(status)) return E_FAIL;

  // Per unit: level and script.
  std::vector<UBiDiLevel> levels(static_cast<size_t>(count));
  std::vector<UScriptCode> scripts(static_cast<size_t>(count), USCRIPT_COMMON);
  for (int i = 0; i < count;) {
    int start = i;
    UChar32 c = CodePointAt(text, count, i);
    UErrorCode e = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &e);
    // Turned into common so that the two passes below give these characters a neighbour's script
    // instead of an item of their own.
    if (U_FAILURE(e) || script == USCRIPT_INHERITED) script = USCRIPT_COMMON;
    // Both halves of a surrogate pair get the same script, so that no item starts between them.
    for (int k = start; k < i; ++k) {
      scripts[static_cast<size_t>(k)] = script;
      levels[static_cast<size_t>(k)] = ubidi_getLevelAt(bidi.get(), k);
    }
  }
  // Within a run of one level, common characters join the script before them, or the one after
  // them at the run's start.
  UScriptCode carried = USCRIPT_COMMON;
  // In "(abc) 12" at one level, this pass makes ") 12" Latin and leaves the opening bracket
  // common, since nothing came before it.
  for (size_t k = 0; k < scripts.size(); ++k) {
    if (k > 0 && levels[k] != levels[k - 1]) carried = USCRIPT_COMMON;
    if (scripts[k] == USCRIPT_COMMON) scripts[k] = carried;
    else carried = scripts[k];
  }
  carried = USCRIPT_COMMON;
  // Only characters at the start of a level run are still common here, so going backwards gives
  // them the first script after them. A run without any script stays common, which ScriptNumber
  // turns into 1, not the undefined 0.
  for (size_t k = scripts.size(); k-- > 0;) {
    if (k + 1 < scripts.size() && levels[k] != levels[k + 1]) carried = USCRIPT_COMMON;
    if (scripts[k] == USCRIPT_COMMON) scripts[k] = carried;
    else carried = scripts[k];
  }

  int n = 0;
  for (int i = 0; i < count; ++i) {
    size_t k = static_cast<size_t>(i);
    bool starts = i == 0 || levels[k] != levels[k - 1] || scripts[k] != scripts[k - 1];
    if (!starts) continue;
    // One slot is kept for the closing item: with maxItems 2, a second item fails here because n
    // is 1. Items already written stay in the array, but itemCount is not set.
    if (n + 1 >= maxItems) return E_OUTOFMEMORY;
    SCRIPT_ITEM item{};
    item.iCharPos = i;
    item.a.eScript = ScriptNumber(scripts[k]);
    item.a.fRTL = levels[k] & 1;
    item.a.fLayoutRTL = levels[k] & 1;
    item.a.s.uBidiLevel = levels[k] & 0x1F;
    items[n++] = item;
  }
  // The closing item is not counted in itemCount; with it, an item's length is the next iCharPos
  // minus its own, for the last item too.
  items[n] = SCRIPT_ITEM{};
  items[n].iCharPos = count;
  if (itemCount) *itemCount = n;
  return S_OK;
}

// Takes one level per run in logical order and fills whichever maps are asked for. Levels 0, 1, 1,
// 0 give 0, 2, 1, 3 in both.
HRESULT ScriptLayout(int runs, const BYTE* levels, int* visualToLogical, int* logicalToVisual) {
  if (runs <= 0 || !levels) return E_INVALIDARG;
  if (visualToLogical) ubidi_reorderVisual(levels, runs, visualToLogical);
  if (logicalToVisual) ubidi_reorderLogical(levels, runs, logicalToVisual);
  return S_OK;
}
