/*
 * Builds and queries a two-way map between the order in which text elements are drawn and the
 * order in which they are read. Build numbers the list's text elements, then lays them out as
 * pieces that hold a running start, a reading start and a length. The queries find the pieces a
 * range touches and shift its ends by the difference of the two starts. Pieces keep bare element
 * pointers and lengths taken at build time, so the map holds only while those elements live and
 * their text keeps its length.
 */
#include "displaylist/document/ZODPageTextOrder.h"

#include <algorithm>
#include <map>

#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

// Where each text element of the list starts in the running character index: the elements that
// number their characters, as the running-index operations walk them.
std::map<const ZODElement*, std::pair<int, ZODDrawTruetypeText*>> RunningStarts(
    ZODDisplayList& list, std::vector<const ZODDrawTruetypeText*>& inOrder) {
  std::map<const ZODElement*, std::pair<int, ZODDrawTruetypeText*>> starts;
  int running = 0;
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
    ZODElement* element = *it;
    if (!element || element->GetTypeCode() != TypeCode::kTruetypeText) continue;
    auto* text = static_cast<ZODDrawTruetypeText*>(element);
    // Shadow copies and empty elements take no numbers and get no entry, so they stay out of the
    // page text even when a line names them.
    if (text->IsShadow() || text->IsEmpty()) continue;
    starts.emplace(element, std::make_pair(running, text));
    inOrder.push_back(text);
    running += text->GetText().GetLength();
  }
  return starts;
}

}  // namespace

void ZODPageTextOrder::Clear() {
  pieces_.clear();
  byRunning_.clear();
  lines_.clear();
  length_ = 0;
  // ZODPage::GetTextOrder rebuilds the map on its next call when it finds this false.
  built_ = false;
}

void ZODPageTextOrder::Build(ZODDisplayList& list, const std::vector<std::vector<const ZODElement*>>& lines) {
  Clear();
  std::vector<const ZODDrawTruetypeText*> inOrder;
  auto starts = RunningStarts(list, inOrder);
  auto place = [&](const ZODElement* element) {
    auto found = starts.find(element);
    if (found == starts.end()) return;  // not numbered, or placed already
    const auto [running, text] = found->second;
    const int length = text->GetText().GetLength();
    pieces_.push_back({text, running, length_, length});
    length_ += length;
    // Erasing the entry lets an element be placed only once, so the later sweep over inOrder adds
    // just the elements no line held.
    starts.erase(found);
  };
  auto closeLine = [this](int first) {
    // A line from which nothing was placed leaves no empty span.
    if (length_ > first) lines_.push_back({first, length_});
  };
  for (const auto& line : lines) {
    const int first = length_;
    for (const ZODElement* element : line) place(element);
    closeLine(first);
  }
  for (const ZODDrawTruetypeText* text : inOrder) {
    const int first = length_;
    place(text);
    closeLine(first);
  }
  // A second order over the same pieces lets ToReading search by running index, while pieces_
  // itself stays sorted by reading offset.
  byRunning_.resize(pieces_.size());
  for (size_t i = 0; i < pieces_.size(); ++i) byRunning_[i] = i;
  std::sort(byRunning_.begin(), byRunning_.end(),
            [this](size_t a, size_t b) { return pieces_[a].running < pieces_[b].running; });
  built_ = true;
}

void ZODPageTextOrder::AppendText(DLString& out) const {
  for (const Piece& piece : pieces_) out += piece.text->GetText();
}

void ZODPageTextOrder::AppendToTextIndex(ZODTextIndexBuilder& builder) const {
  for (const Piece& piece : pieces_) piece.text->AppendToTextIndex(builder);
}

std::vector<std::pair<int, int>> ZODPageTextOrder::ToRunning(int first, int last) const {
  if (first > last) std::swap(first, last);
  std::vector<std::pair<int, int>> ranges;
  // The search skips the pieces that end before `first`. With A (running 5, reading 0, length 3)
  // and B (running 0, reading 3, length 5), characters 1..4 give 6..7 from A and 0..1 from B.
  auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), first,
                                [](int offset, const Piece& p) { return offset < p.reading + p.length; });
  for (; piece != pieces_.end() && piece->reading <= last; ++piece) {
    const int from = piece->running + std::max(first, piece->reading) - piece->reading;
    const int to = piece->running + std::min(last, piece->reading + piece->length - 1) - piece->reading;
    if (!ranges.empty() && ranges.back().second + 1 == from)
      ranges.back().second = to;
    else
      ranges.emplace_back(from, to);
  }
  return ranges;
}

int ZODPageTextOrder::ToReading(int running) const {
  auto at = std::upper_bound(byRunning_.begin(), byRunning_.end(), running,
                             [this](int index, size_t p) { return index < pieces_[p].running + pieces_[p].length; });
  // An index past the last character finds no piece; a negative one finds the first piece, which
  // starts after it.
  if (at == byRunning_.end() || pieces_[*at].running > running) return -1;
  return pieces_[*at].reading + running - pieces_[*at].running;
}

std::vector<std::pair<int, int>> ZODPageTextOrder::ToReadingRanges(int first, int last) const {
  if (first > last) std::swap(first, last);
  std::vector<std::pair<int, int>> pieces;
  for (const Piece& piece : pieces_) {
    // The range is clipped to each piece, and from > to means they do not meet. With the same A
    // and B, running 3..6 gives reading 0..1 from A and 6..7 from B.
    const int from = std::max(first, piece.running);
    const int to = std::min(last, piece.running + piece.length - 1);
    if (from <= to) pieces.emplace_back(piece.reading + from - piece.running, piece.reading + to - piece.running);
  }
  // Pieces are held in reading order, so the ranges ascend already.
  std::vector<std::pair<int, int>> ranges;
  for (const auto& range : pieces) {
    if (!ranges.empty() && ranges.back().second + 1 == range.first)
      ranges.back().second = range.second;
    else
      ranges.push_back(range);
  }
  return ranges;
}

}  // namespace OXU
