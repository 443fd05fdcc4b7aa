// The text of one document as the comparison sees it: every page's text in page order, each
// page ending with a line feed, every line of text on a page one line of the comparison text.
// The positions where gathering turned a line feed inside a text line into a blank, and a blank
// at the end of a text line into a line feed, are kept, so that the text can switch back to the
// page texts and forth without moving a character.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "displaylist/document/ZODPageTextOrder.h"

namespace OXU {

class CDLUICallback;
class ZODDocument;

// Comparison texts longer than this many code units are refused: positions are 32-bit.
constexpr int64_t kMaxComparisonText = 0x7FFFFFFF;

// Warnings of the gathering (on the process's warning list).
constexpr int kWarningPageTextLines = 61;   // a page's line spans do not fit its text
constexpr int kWarningCompareTooLarge = 62;  // the documents' texts are too long to compare

struct ComparisonText {
  std::u16string text;
  std::vector<int32_t> pageLengths;
  std::vector<int32_t> feedsMadeBlanks;
  std::vector<int32_t> blanksMadeFeeds;

  void Clear();
  // Writes the recorded positions: the line form (as gathered) or the page texts' own form.
  void UseLineForm();
  void UsePageTextForm();
};

// What the gathering reads of a document.
class ComparePageSource {
 public:
  virtual ~ComparePageSource() = default;
  virtual int GetPageCount() = 0;
  // The page's text and its text lines (first and end, exclusive, in reading order); an empty
  // text when the page has none.
  virtual void GetPageText(int page, std::u16string& text, std::vector<ZODPageTextSpan>& lines) = 0;
};

// The pages of a display-list document, through its text index; a null document has none.
class DocumentPageSource : public ComparePageSource {
 public:
  explicit DocumentPageSource(ZODDocument* document) : document_(document) {}
  int GetPageCount() override;
  void GetPageText(int page, std::u16string& text, std::vector<ZODPageTextSpan>& lines) override;

 private:
  ZODDocument* document_;
};

// Pages given as texts with their text lines: plain text files, and pages made by hand.
class TextPageSource : public ComparePageSource {
 public:
  struct Page {
    std::u16string text;
    std::vector<ZODPageTextSpan> lines;
  };
  TextPageSource(std::initializer_list<Page> pages) : pages_(pages) {}
  int GetPageCount() override { return static_cast<int>(pages_.size()); }
  void GetPageText(int page, std::u16string& text, std::vector<ZODPageTextSpan>& lines) override;

 private:
  std::vector<Page> pages_;
};

enum class GatherResult { kGathered, kCancelled, kTooLarge };

// Both documents' comparison texts, asking `progress` (when set) before each page. Cancelled or
// too large, both texts are left empty. `limit` bounds the two texts' total length.
GatherResult GatherComparisonTexts(ComparePageSource& first, ComparePageSource& second, CDLUICallback* progress,
                                   int64_t limit, ComparisonText& text1, ComparisonText& text2);

// The line form of one page's text appended to `out`. False, appending nothing, when a line
// lies outside the text or overlaps the one before.
bool AppendPageText(std::u16string page, const std::vector<ZODPageTextSpan>& lines, ComparisonText& out);

}  // namespace OXU
