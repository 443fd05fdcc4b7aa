// The one step every output of a document under redactions takes before anything is written,
// whatever its format. An output shows the document's pages with the markups over them, and a
// blockout over a page promises that what it covers is in no part of the output: so the shown
// blockouts are burned into the pages first, through the document's own burn, which takes what
// they cover out of the pages' content and text, and the burnt words out of the page names,
// bookmarks (names, metadata, links, authors), the index's texts and every page link. The
// output is then made from the burned pages and the burned texts beside them, as a package the
// redaction writes is, so that no output keeps what another removes.
//
// The texts of the markups (their notes, changemark titles, notes and replies, text markups,
// stamps' texts, hyperlinks) lose the burnt words too, by the same whole-word rule, wherever
// they lie: whatever shows or saves the markups with the output has nothing burnt to show.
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
// mode they had, every markup gets back the texts the burn took from it, and the pages are read
// unburnt again. A burn that someone else prepared before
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
// it, and every page loaded later is burned as it loads), then the markups' texts. False, with
// the reason on the warning list, when a blockout could not take out exactly what it covers:
// nothing may be written then.
bool BurnRedactionsForOutput(ZODDocument& document, IRedlineableDocument* markups,
                             BlockoutsToBurn which = BlockoutsToBurn::kShown);

// The same for an output that reads every page once, writes it and lets it go (a package
// written page by page), so that no burned page waits in memory for the others: the blockouts
// are burned into each page as it is read. Once every page was read, FinishRedactionBurn tells
// whether every blockout took out exactly what it covers (false, with the reason on the warning
// list: the output must not be kept) and burns the markups' texts.
void BurnRedactionsAsPagesLoad(ZODDocument& document, IRedlineableDocument* markups,
                               BlockoutsToBurn which = BlockoutsToBurn::kShown);
bool FinishRedactionBurn(ZODDocument& document, IRedlineableDocument* markups);

}  // namespace OXU
