// How the search results list draws a hit's cells itself: the page label centred, and the line
// of context with the hit on its own highlight colour, its text white or black by how dark that
// colour is.
#pragma once

#include "geometry/DLColor.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

class TextSearchHit;

// The column of a hit's page and the column of its line.
constexpr int kPageCell = 0, kLineCell = 1;

// White on dark highlight colours, black on light ones.
COLORREF HitTextColour(const DLColor& highlight);

// Draws the hit's cell of the column into `cell` with the DC's font; a selected hit's cell gets
// a frame in the window text colour.
void DrawResultCell(HDC dc, const RECT& cell, int column, const TextSearchHit& hit, bool selected);

}  // namespace OXU
