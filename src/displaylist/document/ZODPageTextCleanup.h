// Making a page's text read as the page shows it: duplicated ("shadow") copies of text leave the
// page text, the characters of vertical columns are marked as such, and line ends and gaps
// between runs on one baseline become line feeds and spaces, so that copied, searched and
// indexed text keeps its words and lines apart. Lines are taken in reading order, whatever order
// the loader drew them in.
#pragma once

#include <vector>

namespace OXU {

class ZODElement;
class ZODPage;

// The text elements of each line of the page's own text, in reading order.
using PageTextLines = std::vector<std::vector<const ZODElement*>>;

// Runs once a page is loaded, before it is written, on text laid out as it arrived (a page built
// on a loading context): places and advances are what it compares. joinRuns: runs that continue
// one another exactly form one line. Tells how many runs were marked as shadows. Drawing is
// unchanged: shadows still draw, line feeds draw nothing, and appended spaces cover only the gap
// they fill.
PageTextLines CleanUpPageText(ZODPage& page, bool joinRuns, int* shadowsMarked = nullptr);

// The reading order of a page whose text is clean already (laid out, for its places).
PageTextLines ReadPageTextLines(ZODPage& page, bool joinRuns);

}  // namespace OXU
