// The one step every output of a document under redactions takes before anything is written,
// whatever its format. An output shows the document's pages with the markups over them, and a
// blockout over a page promises that what it covers is in no part of the output: so the shown
// blockouts are burned into the pages first, through the document's own burn, which takes what
// they cover out of the pages' content and text, and the burnt words out of the page names,
// bookmarks (names, metadata, links, authors), the index's texts and every page link. The
// output is then made from the burned pages and the burned texts beside them, as a package the
// redaction writes is, so that no output keeps what another removes.
//
// Markups that travel with the output (their notes, changemark notes and replies, text markups,
// stamps' texts) are searched for the burnt words by the same whole-word rule; a markup that
// holds one stops the output, named in the warning list (never with the text it holds).
#pragma once

#include <vector>

namespace OXU {

class IRedlineableDocument;
class ZODDocument;
class ZODRedlineDocument;

// The warning an output that cannot keep the redactions' promise is refused with.
constexpr int kWarningRedactedOutputRefused = 15;

// Which blockouts an output burns. One that shows the blockouts (a PDF, a TIFF, print) burns
// every shown blockout. A package that carries the
// pages as the document has them, without the markups, burns only the blockouts of layers whose
// redactions are applied already: the document claims those are out of its pages. Blockouts
// of other layers are proposals over unburned pages, which promise nothing of such a package.
enum class BlockoutsToBurn { kShown, kApplied };

// Takes back, when it goes, what burning for an output did to the open document: the markup
// documents the burn applied show their blockouts as proposals again, as editable and in the
// mode they had, and the pages are read unburnt again. A burn that someone else prepared before
// (the document has a checkpoint already) is theirs to take back.
class OutputBurnScope {
 public:
  OutputBurnScope(ZODDocument& document, IRedlineableDocument* markups);
  ~OutputBurnScope();
  OutputBurnScope(const OutputBurnScope&) = delete;
  OutputBurnScope& operator=(const OutputBurnScope&) = delete;
  // The document or its markups went away while the output was made: nothing is given back.
  void Abandon() {
    document_ = nullptr;
    shown_.clear();
  }

 private:
  struct Shown {
    ZODRedlineDocument* layer;
    bool editable;
    int mode;
  };
  ZODDocument* document_;
  IRedlineableDocument* markups_;
  std::vector<Shown> shown_;
};

// Burns the blockouts of every attached markup document into their pages (pages are loaded for
// it, and every page loaded later is burned as it loads), then checks the markups of `pages`
// (every page when empty) when they travel with the output. False, with the reason on the
// warning list, when a blockout could not take out exactly what it covers or a travelling
// markup holds a burnt word: nothing may be written then.
bool BurnRedactionsForOutput(ZODDocument& document, IRedlineableDocument* markups,
                             const std::vector<int>& pages, bool markupsTravel,
                             BlockoutsToBurn which = BlockoutsToBurn::kShown);

}  // namespace OXU
