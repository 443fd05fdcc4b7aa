// Complex-script text: splitting text into items of one script and one bidirectional level
// (ICU), ordering items for display, shaping items into glyphs and placing them (HarfBuzz).
#pragma once

#include "platform/gdi/GdiTypes.h"

// Script numbers of analyses are this layer's own: 0 is "undefined" (glyphs straight from the
// character map, no shaping); others name a writing system.
constexpr WORD SCRIPT_UNDEFINED = 0;

constexpr DWORD SIC_COMPLEX = 1;
constexpr DWORD SIC_ASCIIDIGIT = 2;
constexpr DWORD SIC_NEUTRAL = 4;

constexpr HRESULT USP_E_SCRIPT_NOT_IN_FONT = static_cast<HRESULT>(0x80040200u);

constexpr WORD SCRIPT_JUSTIFY_NONE = 0;
constexpr WORD SCRIPT_JUSTIFY_CHARACTER = 2;
constexpr WORD SCRIPT_JUSTIFY_BLANK = 4;

struct SCRIPT_STATE {
  WORD uBidiLevel : 5;
  WORD fOverrideDirection : 1;
  WORD fInhibitSymSwap : 1;
  WORD fCharShape : 1;
  WORD fDigitSubstitute : 1;
  WORD fInhibitLigate : 1;
  WORD fDisplayZWG : 1;
  WORD fArabicNumContext : 1;
  WORD fGcpClusters : 1;
  WORD fReserved : 1;
  WORD fEngineReserved : 2;
};

struct SCRIPT_ANALYSIS {
  WORD eScript : 10;
  WORD fRTL : 1;
  WORD fLayoutRTL : 1;
  WORD fLinkBefore : 1;
  WORD fLinkAfter : 1;
  WORD fLogicalOrder : 1;
  WORD fNoGlyphIndex : 1;
  SCRIPT_STATE s;
};

struct SCRIPT_ITEM {
  int iCharPos;
  SCRIPT_ANALYSIS a;
};

struct SCRIPT_CONTROL {
  DWORD uDefaultLanguage : 16;
  DWORD fContextDigits : 1;
  DWORD fInvertPreBoundDir : 1;
  DWORD fInvertPostBoundDir : 1;
  DWORD fLinkStringBefore : 1;
  DWORD fLinkStringAfter : 1;
  DWORD fNeutralOverride : 1;
  DWORD fNumericOverride : 1;
  DWORD fLegacyBidiClass : 1;
  DWORD fMergeNeutralItems : 1;
  DWORD fReserved : 7;
};

struct SCRIPT_VISATTR {
  WORD uJustification : 4;
  WORD fClusterStart : 1;
  WORD fDiacritic : 1;
  WORD fZeroWidth : 1;
  WORD fReserved : 1;
  WORD fShapeReserved : 8;
};

struct GOFFSET {
  LONG du;
  LONG dv;
};

// Per-font shaping state kept by the caller between calls; ScriptFreeCache releases it.
using SCRIPT_CACHE = void*;

// S_OK when the text needs complex-script processing, S_FALSE when not.
HRESULT ScriptIsComplex(const WCHAR* text, int count, DWORD flags);

// Items of one script and level; a closing item at the text's end follows them, so `maxItems`
// must leave room for it (E_OUTOFMEMORY otherwise).
HRESULT ScriptItemize(const WCHAR* text, int count, int maxItems, const SCRIPT_CONTROL* control,
                      const SCRIPT_STATE* state, SCRIPT_ITEM* items, int* itemCount);

HRESULT ScriptLayout(int runs, const BYTE* levels, int* visualToLogical, int* logicalToVisual);

// Glyphs in display order (right-to-left items reversed) and for each character the glyph its
// cluster starts at. Without a device context the cache must already hold the font (E_PENDING).
HRESULT ScriptShape(HDC hdc, SCRIPT_CACHE* cache, const WCHAR* text, int count, int maxGlyphs,
                    SCRIPT_ANALYSIS* analysis, WORD* glyphs, WORD* clusters, SCRIPT_VISATTR* attributes,
                    int* glyphCount);

// Advances and offsets in device pixels of glyphs shaped by ScriptShape.
HRESULT ScriptPlace(HDC hdc, SCRIPT_CACHE* cache, const WORD* glyphs, int glyphCount,
                    const SCRIPT_VISATTR* attributes, SCRIPT_ANALYSIS* analysis, int* advances,
                    GOFFSET* offsets, ABC* abc);

HRESULT ScriptFreeCache(SCRIPT_CACHE* cache);
