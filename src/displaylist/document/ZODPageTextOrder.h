// The page text in reading order and where each of its characters lies in the running character
// index. Text elements number their characters in the order they were drawn; the page text,
// its lines, the text index and every range a caller hands over (selections, search hits,
// highlights) count in reading order. This map turns one into the other.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class ZODDisplayList;
class ZODDrawTruetypeText;
class ZODElement;
class ZODTextIndexBuilder;

// A line of page text: characters first..end-1 (end exclusive).
struct ZODPageTextSpan {
  int first = 0;
  int end = 0;
};

class ZODPageTextOrder {
 public:
  // The page text from `list` (its own text elements, not those of block definitions): `lines`
  // hold the elements of each line in reading order. Elements of the list that no line holds
  // follow at the end, each as a line of its own.
  void Build(ZODDisplayList& list, const std::vector<std::vector<const ZODElement*>>& lines);
  void Clear();
  bool IsBuilt() const { return built_; }

  void AppendText(DLString& out) const;
  // The text elements append their characters in reading order.
  void AppendToTextIndex(ZODTextIndexBuilder& builder) const;
  int GetLength() const { return length_; }
  const std::vector<ZODPageTextSpan>& GetLines() const { return lines_; }

  // The stretches of running index (first and last, inclusive) that the page-text characters
  // first..last (either order) lie at, in page-text order; adjacent stretches are joined.
  std::vector<std::pair<int, int>> ToRunning(int first, int last) const;
  // The page-text offset of a running index; -1 when no text lies there.
  int ToReading(int running) const;
  // The page-text ranges (first and last, inclusive, ascending; adjacent ones joined) that the
  // running indexes first..last (either order) lie at.
  std::vector<std::pair<int, int>> ToReadingRanges(int first, int last) const;

 private:
  struct Piece {
    ZODDrawTruetypeText* text;
    int running;
    int reading;
    int length;
  };

  std::vector<Piece> pieces_;        // reading order
  std::vector<size_t> byRunning_;    // piece indexes in running order
  std::vector<ZODPageTextSpan> lines_;
  int length_ = 0;
  bool built_ = false;
};

}  // namespace OXU
