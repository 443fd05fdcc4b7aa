/*
 * Builds the two texts to compare by joining each document's pages, so that line feeds mark the
 * ends of text lines. GatherComparisonTexts reads the first source, then the second, against one
 * shared limit; each page goes through AppendPageText, which swaps feeds and blanks in place and
 * records where. UseLineForm and UsePageTextForm replay those records to switch between the two
 * forms, and since no swap changes a length, offsets and page lengths hold in both.
 */
#include "compare/ComparisonText.h"

#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/WarningList.h"

namespace OXU {

void ComparisonText::Clear() {
  text.clear();
  pageLengths.clear();
  feedsMadeBlanks.clear();
  blanksMadeFeeds.clear();
}

// The order matters because one position can be in both lists: a feed that is the last unit of a
// line is first made a blank, then a feed again. Here the feeds must be written last.
void ComparisonText::UseLineForm() {
  for (int32_t at : feedsMadeBlanks) text[static_cast<size_t>(at)] = u' ';
  for (int32_t at : blanksMadeFeeds) text[static_cast<size_t>(at)] = u'\n';
}

// Runs the lists the other way round, so a position in both ends as the page's own feed.
void ComparisonText::UsePageTextForm() {
  for (int32_t at : blanksMadeFeeds) text[static_cast<size_t>(at)] = u' ';
  for (int32_t at : feedsMadeBlanks) text[static_cast<size_t>(at)] = u'\n';
}

int DocumentPageSource::GetPageCount() { return document_ ? document_->GetPageCount() : 0; }

void DocumentPageSource::GetPageText(int page, std::u16string& text, std::vector<ZODPageTextSpan>& lines) {
  // Cleared first because the gathering loop reuses both buffers: an early return then yields an
  // empty page, not the previous one's text.
  text.clear();
  lines.clear();
  if (!document_ || page < 0 || page >= document_->GetPageCount()) return;
  ZODTextIndex* index = document_->GetTextIndex();
  if (!index) return;
  if (!index->HasPageText(page)) {
    if (!document_->IsPageResident(page)) document_->EnsurePageLoaded(page);
    if (ZODPage* content = document_->GetPage(page)) content->BuildTextIndex(*index);
  }
  const DLString* held = index->GetPageText(page);
  if (!held || held->GetLength() == 0) return;
  text.assign(held->GetData(), static_cast<size_t>(held->GetLength()));
  if (const std::vector<ZODPageTextSpan>* spans = document_->GetPageTextLines(page)) lines = *spans;
}

void TextPageSource::GetPageText(int page, std::u16string& text, std::vector<ZODPageTextSpan>& lines) {
  text = pages_[static_cast<size_t>(page)].text;
  lines = pages_[static_cast<size_t>(page)].lines;
}

bool AppendPageText(std::u16string page, const std::vector<ZODPageTextSpan>& lines, ComparisonText& out) {
  const int32_t size = static_cast<int32_t>(page.size());
  int32_t previousEnd = 0;
  for (const ZODPageTextSpan& line : lines) {
    if (line.first < previousEnd || line.end < line.first || line.end > size) return false;
    previousEnd = line.end;
  }
  const int32_t offset = static_cast<int32_t>(out.text.size());
  for (const ZODPageTextSpan& line : lines) {
    for (int32_t i = line.first; i < line.end; ++i) {
      if (page[static_cast<size_t>(i)] != u'\n') continue;
      page[static_cast<size_t>(i)] = u' ';
      out.feedsMadeBlanks.push_back(offset + i);
    }
    // A blank inside the line's end is preferred to the one just after it; with neither, the line
    // gets no feed of its own.
    int32_t blank = -1;
    if (line.end != 0 && page[static_cast<size_t>(line.end - 1)] == u' ') blank = line.end - 1;
    else if (line.end < size && page[static_cast<size_t>(line.end)] == u' ') blank = line.end;
    if (blank >= 0) {
      page[static_cast<size_t>(blank)] = u'\n';
      out.blanksMadeFeeds.push_back(offset + blank);
    }
  }
  if (!page.empty() && page.back() != u'\n') page += u'\n';
  out.text += page;
  // An empty page gets no feed but still an entry of 0, which keeps the entries in step with page
  // numbers.
  out.pageLengths.push_back(static_cast<int32_t>(page.size()));
  return true;
}

namespace {

DLString PageName(int page, bool firstDocument) {
  DLString name;
  name.Format(u"page %d of the %s document", page + 1, firstDocument ? u"first" : u"second");
  return name;
}

GatherResult GatherDocument(ComparePageSource& source, bool firstDocument, CDLUICallback* progress, int64_t& room,
                            ComparisonText& out) {
  const int count = source.GetPageCount();
  std::u16string page;
  std::vector<ZODPageTextSpan> lines;
  for (int i = 0; i < count; ++i) {
    if (progress && !progress->ReportTextComparePageProgress(i, count, firstDocument, false, -1, -1))
      return GatherResult::kCancelled;
    source.GetPageText(i, page, lines);
    // The page, its closing line feed and the text's terminator must fit.
    if (static_cast<int64_t>(page.size()) + 2 > room) {
      GetWarningList().AddWarning(kWarningCompareTooLarge, PageName(i, firstDocument));
      return GatherResult::kTooLarge;
    }
    const size_t before = out.text.size();
    if (!AppendPageText(page, lines, out)) {
      GetWarningList().AddWarning(kWarningPageTextLines, PageName(i, firstDocument));
      // Stands in for the refused page as an empty one, so later pages keep their index.
      AppendPageText(std::u16string(), {}, out);
    }
    room -= static_cast<int64_t>(out.text.size() - before);
  }
  return GatherResult::kGathered;
}

}  // namespace

GatherResult GatherComparisonTexts(ComparePageSource& first, ComparePageSource& second, CDLUICallback* progress,
                                   int64_t limit, ComparisonText& text1, ComparisonText& text2) {
  text1.Clear();
  text2.Clear();
  // With a limit of 10 the room is 6: a first page of 4 units fits, one of 5 does not.
  int64_t room = limit - 4;  // the line feeds of empty texts and the terminators
  GatherResult result = GatherDocument(first, true, progress, room, text1);
  if (result == GatherResult::kGathered) {
    if (text1.text.empty()) text1.text = u"\n";
    result = GatherDocument(second, false, progress, room, text2);
  }
  if (result != GatherResult::kGathered) {
    text1.Clear();
    text2.Clear();
    return result;
  }
  if (text2.text.empty()) text2.text = u"\n";
  // The extra feed counts towards the last page: a sole page "ab" is stored as "ab\n" and ends as
  // "ab\n\n" with length 4.
  for (ComparisonText* text : {&text1, &text2}) {
    text->text += u'\n';
    if (!text->pageLengths.empty()) ++text->pageLengths.back();
  }
  return GatherResult::kGathered;
}

}  // namespace OXU
