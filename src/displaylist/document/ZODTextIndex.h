// The document's text index: the text of every page whose text is known, addressed by page and
// character offset (the running character index of the page), with the word, line and run
// boundaries that selection and search work with. Stored in a package as "Text.idx", so that
// a package can be searched without loading its pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/PageBytes.h"

namespace OXU {

// Where the index gets a page's text it does not hold yet (the document loads the page).
class ITextIndexSource {
 public:
  virtual bool ProvidePageText(int page, DLString& text) = 0;

  // A source whose pages are UTF-8 files, each page's text its bytes as
  // DLString::AppendMultiByte decodes UTF-8, hands out the bytes themselves: a search over many
  // pages then reads them on several threads at once and decodes only the pages where a match
  // can start. ReadPageUtf8 is called from several threads at once; it reads the page's bytes
  // into `bytes` or lends them there (the holder serves page after page). False when the page
  // cannot be read, whose text is then empty, as when ProvidePageText fails; so is a page whose
  // lent bytes turn out spoiled once searched.
  virtual bool ReadsUtf8Pages() const { return false; }
  virtual bool ReadPageUtf8(int page, PageBytes& bytes) {
    (void)page;
    (void)bytes;
    return false;
  }
  // A page whose lent bytes were spoiled while they were searched (its file cut short): its hits
  // are dropped, and the source may say so.
  virtual void ReportSpoiledPage(int page) { (void)page; }

 protected:
  ~ITextIndexSource() = default;
};

// Stretches of one page's text, and of the start of the next one's, kept apart from the
// pages' texts: the hits a search found on a page it read without the index holding it, so
// that their texts are at hand without reading the page again.
class PageStretches {
 public:
  // Stretches come in order of page and start.
  void Add(int page, int start, std::u16string_view text);
  // Forgets the stretches, keeping the memory for new ones.
  void Clear();
  // The text of start..end-1 of the page, when a stretch starting at `start` covers it.
  bool Find(int page, int start, int end, std::u16string_view& text) const;

 private:
  struct Stretch {
    int32_t page;
    int32_t start;
    int32_t length;
    uint32_t at;  // in chars_
  };
  std::vector<Stretch> stretches_;  // by page and start
  std::u16string chars_;
};

class ZODTextIndex {
 public:
  static constexpr int kWriteCompressed = 1;

  void SetSource(ITextIndexSource* source) { source_ = source; }
  ITextIndexSource* GetSource() const { return source_; }
  // Texts the source provided are held this many pages at most: providing one more lets the
  // one provided longest ago go (asked for again, the source provides it anew), so that a
  // search over a long document needs the memory of a few pages only. A text returned by
  // GetPageText then stays valid until `pages` further pages were provided. Two at least, all
  // by default; texts set with SetPageText always stay.
  void SetProvidedPagesHeld(size_t pages) { providedPagesHeld_ = pages; }

  // Grows (never shrinks) the index to n pages.
  void SetPageCount(int n);
  int GetPageCount() const {
    ReadDeferred();
    return pageCount_;
  }
  // Sets the page's bit and text, growing the index to the page.
  void SetPageText(int page, DLString text);
  bool HasPageText(int page) const;
  // The page's text when the index holds it, without asking the source: several threads may
  // ask at once while nothing changes the index.
  const DLString* HeldPageText(int page) const;
  // Keeps the stretches of pages firstPage, firstPage + 1... (replacing those kept before):
  // GetText serves a range of a page the index does not hold from the stretch that starts
  // where it starts. Dropped when the pages change.
  void KeepStretches(int firstPage, std::vector<PageStretches> pages);
  // Forgets every page (the document's pages changed).
  void Clear();
  // Lets the page's text go, however it came (set or provided), with the stretches kept: asked
  // for again, the source provides it anew. For a page whose text the source gives as it is
  // held here (a page just written where it is read from).
  void ForgetPageText(int page);
  // Makes room for `count` pages without text before page `at`: the texts from there on move up.
  void InsertPages(int at, int count);
  // Asks the source for the page's text when the index lacks it; true when the text is held.
  bool EnsurePageText(int page);
  // The page's text, made available first; null out of range or when there is none.
  const DLString* GetPageText(int page);
  int GetPageTextLength(int page);
  // Appends the characters start..end-1 (clipped to the text) to out.
  void GetText(int page, int start, int end, DLString& out);
  // The character at the offset, or null.
  const char16_t* GetCharPointer(int page, int offset);
  // The offset in the text of all pages joined in order (pages without text count empty).
  int PageToGlobalOffset(int page, int offset);
  // Cuts a global range [start, end) into per-page ranges [starts[i], ends[i]) of pages[i].
  void SplitRangeByPage(int globalStart, int globalEnd, std::vector<int>& pages, std::vector<int>& starts,
                        std::vector<int>& ends);

  // The word (letters and digits) or line around the position: first and last offsets,
  // inclusive. False outside the text.
  bool GetWordBounds(int position, int page, int& first, int& last);
  bool GetLineBounds(int position, int page, int& first, int& last);
  // Whether first..last (inclusive) is exactly a word or a line of the page.
  bool IsWordRange(int first, int last, int page);
  bool IsLineRange(int first, int last, int page);
  // The boundary of the run (letters and digits, spaces, or other characters) that holds the
  // position: the offset after its last character going forward, of its first going back.
  int FindRunBoundary(int position, int page, bool forward);
  // The hit with up to `wordsBefore` words before it and `wordsAfter` after it, appended to
  // the texts; false (nothing appended) outside the page's text.
  bool GetHitContext(int page, int first, int last, int wordsBefore, int wordsAfter, DLString& before, DLString& hit,
                     DLString& after);

  // "Text.idx": false when the file cannot be written. Bit 0 of the options: gzip.
  bool Write(const DLString& path, int options = 0) const;
  // Replaces the index with a "Text.idx"; false (the index left empty) for a damaged file or
  // an unknown version, whose texts are then built again on demand.
  bool Read(const DLString& path);
  // Forgets every page and takes the "Text.idx" as the index from the first call that looks at
  // a text or the page count, as Read would have at once: opening a package then reads nothing
  // of its text. That call reads the file on its own thread; a search on several threads has
  // asked for the page count before they start.
  void ReadOnDemand(const DLString& path);

 private:
  bool IsHeld(int page) const;
  // Reads the file ReadOnDemand named, keeping the pages grown since and the provided pages
  // held; nothing when there is none. The index looks the same before and after, which is
  // why its const members may call it.
  void ReadDeferred() const;

  int pageCount_ = 0;
  std::vector<uint32_t> bits_;  // bit i of word i / 32: page i's text is held
  std::vector<DLString> texts_;
  ITextIndexSource* source_ = nullptr;
  size_t providedPagesHeld_ = SIZE_MAX;
  std::deque<int> provided_;  // the pages whose held text the source provided, oldest first
  int keptFirstPage_ = 0;
  std::vector<PageStretches> kept_;
  DLString deferredFile_;
};

}  // namespace OXU
