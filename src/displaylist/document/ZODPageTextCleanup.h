// Making a page's text read as the page shows it: duplicated ("shadow") copies of text leave the
// page text, the characters of vertical columns are marked as such, and line ends and gaps
// between runs on one baseline become line feeds and spaces, so that copied, searched and
// indexed text keeps its words and lines apart.
#pragma once

namespace OXU {

class ZODPage;

// Runs once a page is loaded, before it is written, on text laid out as it arrived (a page built
// on a loading context): places and advances are what it compares. joinRuns: runs that continue one another
// exactly form one line. Answers how many runs were marked as shadows. Drawing is unchanged:
// shadows still draw, line feeds draw nothing, and appended spaces cover only the gap they fill.
int CleanUpPageText(ZODPage& page, bool joinRuns);

}  // namespace OXU
