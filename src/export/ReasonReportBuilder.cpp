/*
 * Builds the report in two steps: Collect first, then Render, which has LayOut turn the gathered
 * data into wrapped lines before it pages them. Collect groups redactions by their comment text,
 * sorts and numbers the groups, and writes those numbers back to the redactions. LayOut fills
 * lines_ section by section and returns each section's line count, which Render relies on to place
 * gaps and page breaks. The redactions are held as plain pointers and are not owned here.
 */
#include "export/ReasonReportBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <set>

#include "displaylist/elements/CDLUICallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {
namespace {

// The redactions that are not deleted, in position order.
ZODRedlineElementFilter LiveRedactions() {
  ZODRedlineElementFilter filter;
  filter.AddElementTypes(std::set<int32_t>{kRedlineBlockout});
  filter.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  return filter;
}

template <class Visit>
void ForEachRedaction(IRedlineableDocument& source, Visit visit) {
  // The tour gets the filter by address, so the filter is a local that lives as long as the loop.
  const ZODRedlineElementFilter filter = LiveRedactions();
  RedlineElementTour tour(source.GetPositionOrderManager(), &filter);
  for (CRedlineElement* element = tour.First(); element != nullptr; element = tour.Next())
    if (auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element)) visit(*blockout);
}

int PageOf(const CRedlineBlockoutElement& blockout) {
  return blockout.GetPage() != nullptr ? blockout.GetPage()->GetPageIndex() : -1;
}

// Names that differ only in case are one reason: "Privacy" and "PRIVACY" share an entry, spelled
// as first met.
bool SameName(const DLString& a, const DLString& b) {
  return a.GetLength() == b.GetLength() && a.EqualsNoCase(b);
}

DLString Text(CDisplayListApp& app, int id) { return DLString(app.GetText(id)); }

// A page holds this many lines and one more: the budget less the footer's room.
uint32_t LineBudget(float top, float bottom, float lineHeight) {
  // With top 36, bottom 756 and line height 12, 60 lines fit and the budget is 58. Render breaks
  // only once the count exceeds it, so a page without gaps takes 59 lines: the last baseline is
  // 744 and the footer stands at 756.
  const double lines = std::trunc((static_cast<double>(bottom) - top) / lineHeight);
  // The bounds are tested before the cast, since converting a double outside the range of uint32_t
  // is undefined.
  const uint32_t whole = lines >= 4294967295.0 ? UINT32_MAX : lines <= 0.0 ? 0u : static_cast<uint32_t>(lines);
  return whole - 2u;
}

}  // namespace

void ReasonReportEntry::AddToPage(int page) {
  ++total;
  if (page < 0) return;
  // Counts grow only as far as the highest page seen: page 4 in a new entry gives 0, 0, 0, 0, 1.
  // Entries thus differ in length, and readers must check the bound.
  if (static_cast<size_t>(page) >= pageCounts.size()) pageCounts.resize(static_cast<size_t>(page) + 1, 0);
  ++pageCounts[static_cast<size_t>(page)];
}

// An empty name sorts first, so redactions without a reason form number 1 when there are any.
bool ReasonNameLess(const ReasonReportEntry& a, const ReasonReportEntry& b) {
  return std::lexicographical_compare(a.name.GetData(), a.name.GetData() + a.name.GetLength(), b.name.GetData(),
                                      b.name.GetData() + b.name.GetLength());
}

// The returned reference stays valid while more reasons are added, because reasons_ is a list. The
// host is asked for descriptions only when a name is new.
ReasonReportEntry& ReasonReportBuilder::FindOrAddReason(const DLString& name, CDLUICallback* callback) {
  for (ReasonReportEntry& entry : reasons_)
    if (SameName(entry.name, name)) return entry;
  ReasonReportEntry& entry = reasons_.emplace_back();
  entry.name = name;
  if (callback != nullptr) {
    // The host writes into locals, so a failed lookup leaves the entry's descriptions empty.
    DLString shortDescription = name;
    DLString longDescription;
    bool found = false, spare = false;
    if (callback->GetRedactionReasonDescriptions(shortDescription, longDescription, found, spare) && found) {
      entry.shortDescription = shortDescription;
      entry.longDescription = longDescription;
    }
  }
  return entry;
}

void ReasonReportBuilder::Collect(IRedlineableDocument* source, CRedlineableDisplayListApp* app, const DLString& title,
                                  const std::vector<int>& pages, bool detailed) {
  pages_ = pages;
  redactions_.clear();
  reasons_.clear();
  source_ = source;
  detailed_ = detailed;
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  if (source == nullptr || callback == nullptr) return;

  // A page listed twice has its redactions counted once, though pages_ keeps both places and
  // LayOut reports each.
  const std::set<int> listed(pages.begin(), pages.end());
  ForEachRedaction(*source, [&](CRedlineBlockoutElement& blockout) {
    const int page = PageOf(blockout);
    if (listed.count(page) == 0) return;
    redactions_.push_back(&blockout);
    FindOrAddReason(blockout.GetComment(), callback).AddToPage(page);
  });
  // Numbers follow the sorted order, so numbering waits until all reasons are known.
  reasons_.sort(ReasonNameLess);
  int number = 0;
  for (ReasonReportEntry& entry : reasons_) entry.number = ++number;
  // This second pass visits the whole document, not just the listed pages: a redaction elsewhere
  // gets the number of its reason if the report has it, else 0, which replaces a number from an
  // earlier report.
  ForEachRedaction(*source, [&](CRedlineBlockoutElement& blockout) {
    int found = 0;
    for (const ReasonReportEntry& entry : reasons_)
      if (SameName(entry.name, blockout.GetComment())) found = entry.number;
    blockout.SetReasonNumber(found);
  });

  title_ = title;
  char16_t buffer[256] = {};
  callback->FormatTime(static_cast<int64_t>(std::time(nullptr)), buffer, 256, false);
  date_ = DLString(buffer);
  redactedOn_ = Text(*app, 33);
  summaryHead_ = Text(*app, 5);
  reasonsUsed_ = Text(*app, 36);
  reasonUsed_ = Text(*app, 40);
  instance_ = Text(*app, 15);
  instances_ = Text(*app, 16);
  descriptionsHead_ = Text(*app, 37);
  pagesHead_ = Text(*app, 38);
  pageLabel_ = Text(*app, 1);
  redactionsTail_ = Text(*app, 34);
  redactionTail_ = Text(*app, 35);
  noDescription_ = Text(*app, 39);
  noReason_ = Text(*app, 17);
}

void ReasonReportBuilder::Append(const DLString& text, float lineHeight, float width) {
  WrapParagraph(text.GetData(), text.GetLength(), lineHeight, width, false, false, lines_);
}

const DLString& ReasonReportBuilder::NameOrMissing(const ReasonReportEntry& entry) const {
  return entry.name.GetLength() == 0 ? noReason_ : entry.name;
}

const DLString& ReasonReportBuilder::Occurrences(int count) const { return count == 1 ? instance_ : instances_; }

ReasonReportBuilder::SectionSizes ReasonReportBuilder::LayOut(float lineHeight, float width) {
  lines_.clear();
  SectionSizes sizes;
  const auto append = [&](const DLString& text) { Append(text, lineHeight, width); };

  DLString line = title_;
  line += redactedOn_;
  line += date_;
  append(line);
  AppendLine(lines_);
  const int redactions = GetRedactionCount();
  line = summaryHead_;
  line += redactions;
  line += redactions == 1 ? redactionTail_ : redactionsTail_;
  append(line);
  AppendSeparator(lines_);
  const int reasons = static_cast<int>(reasons_.size());
  line = DLString(reasons);
  line += reasons > 1 ? reasonsUsed_ : reasonUsed_;
  append(line);
  if (detailed_) {
    AppendLine(lines_);
    for (const ReasonReportEntry& entry : reasons_) {
      line = DLString(entry.number);
      line += u" -- ";
      if (entry.name.GetLength() == 0) {
        line += noReason_;
      } else {
        line += u"\"";
        line += entry.name;
        line += u"\"";
      }
      line += u"  ";
      if (entry.shortDescription.GetLength() > 0) {
        line += u"- ";
        line += entry.shortDescription;
        line += u" ";
      }
      line += u"( ";
      line += entry.total;
      line += u" ";
      line += Occurrences(entry.total);
      line += u" )";
      append(line);
    }
  }
  sizes.summary = static_cast<int>(lines_.size());

  // When no reason has a description, the section is left out and its size stays 0, as it does in
  // the brief report.
  const bool described = std::any_of(reasons_.begin(), reasons_.end(), [](const ReasonReportEntry& entry) {
    return entry.shortDescription.GetLength() > 0 || entry.longDescription.GetLength() > 0;
  });
  if (detailed_ && described) {
    append(descriptionsHead_);
    for (const ReasonReportEntry& entry : reasons_) {
      line = NameOrMissing(entry);
      if (entry.shortDescription.GetLength() > 0) {
        line += u" - ";
        line += entry.shortDescription;
      } else if (entry.longDescription.GetLength() == 0) {
        line += u" - ";
        line += noDescription_;
      }
      append(line);
      if (entry.longDescription.GetLength() > 0) append(entry.longDescription);
    }
    sizes.descriptions = static_cast<int>(lines_.size()) - sizes.summary;
  }

  append(pagesHead_);
  AppendLine(lines_);
  for (size_t i = 0; i < pages_.size(); ++i) {
    // A negative page becomes SIZE_MAX, so the bound check in countAt yields 0.
    const size_t page = pages_[i] >= 0 ? static_cast<size_t>(pages_[i]) : SIZE_MAX;
    const auto countAt = [page](const ReasonReportEntry& entry) {
      return page < entry.pageCounts.size() ? entry.pageCounts[page] : 0;
    };
    const auto pageLine = [&](int count, const ReasonReportEntry* entry) {
      line = pageLabel_;
      // The page number is the place in the output, not in the document: for pages {4, 9}, a
      // redaction on index 9 is reported on page 2.
      line += static_cast<int>(i + 1);
      line += u", ";
      if (entry != nullptr) {
        line += NameOrMissing(*entry);
        if (entry->shortDescription.GetLength() > 0) {
          line += u" - ";
          line += entry->shortDescription;
        }
        line += u", ";
      }
      line += count;
      line += u" ";
      line += Occurrences(count);
      append(line);
    };
    if (detailed_) {
      for (const ReasonReportEntry& entry : reasons_)
        if (countAt(entry) != 0) pageLine(countAt(entry), &entry);
    } else {
      int sum = 0;
      for (const ReasonReportEntry& entry : reasons_) sum += countAt(entry);
      if (sum != 0) pageLine(sum, nullptr);
    }
  }
  sizes.pages = static_cast<int>(lines_.size()) - sizes.summary - sizes.descriptions;
  return sizes;
}

void ReasonReportBuilder::Render(ReasonReport_Callback& callback, float resolution, const DLString& face,
                                 float lineHeight, float left, float right, float top, float bottom, float pageWidth,
                                 float pageHeight) {
  const float h = lineHeight;
  const uint32_t budget = LineBudget(top, bottom, h);
  const SectionSizes sizes = LayOut(h, right - left);
  int page = 1;
  float y = top + h;
  uint32_t used = 0;
  bool open = true;
  const auto begin = [&] {
    callback.BeginPage(pageWidth, pageHeight, resolution, face, h);
    y = top + h;
    used = 0;
    open = true;
  };
  const auto finish = [&] {
    ReportLine footer;
    footer.text = pageLabel_;
    footer.text += page;
    // Taken after the number is appended, because appending may move the text's buffer.
    footer.source = footer.text.GetData();
    footer.length = footer.text.GetLength();
    // The footer starts two line heights left of the middle: left 36, right 576 and line height 12
    // give x = 282.
    callback.DrawText(h, (left + right) * 0.5f - 2 * h, bottom, footer, true);
    callback.EndPage(pageWidth, pageHeight, resolution, face, h);
    ++page;
    open = false;
  };
  const auto output = [&](const ReportLine& line) {
    if (line.separator) {
      callback.DrawLine(DLPoint(left, y - 0.5f * h), DLPoint(right, y - 0.5f * h));
    } else {
      callback.DrawText(h, left, y, line, false);
    }
    y += h;
    ++used;
  };
  const auto gapOrBreak = [&](int count) {
    // The section moves to a new page when it and the two-line gap do not fit: with a budget of 58
    // and 40 lines used, 16 more stay and 17 move. The loop below breaks the page as soon as used
    // exceeds the budget, so this unsigned subtraction does not wrap.
    if (budget - used < static_cast<uint32_t>(count) + 2u) {
      finish();
      begin();
      return;
    }
    ReportLine gap;
    gap.text = DLString(u"\r\n");
    gap.source = gap.text.GetData();
    gap.length = gap.text.GetLength();
    callback.DrawText(h, left, y, gap, false);
    y += 2 * h;
  };

  begin();
  auto line = lines_.begin();
  for (int i = 0; i < sizes.summary + sizes.descriptions; ++i, ++line) {
    // Not reached when there are no descriptions, since the loop then ends at sizes.summary.
    if (i == sizes.summary) gapOrBreak(sizes.descriptions);
    output(*line);
    if (used > budget) {
      finish();
      begin();
    }
  }
  gapOrBreak(sizes.pages);
  for (int i = 0; i < sizes.pages; ++i, ++line) {
    // Here the next page opens only when a line is waiting, so a report that ends on a full page
    // gets no empty page after it.
    if (!open) begin();
    output(*line);
    if (used > budget) finish();
  }
  if (open) finish();
}

}  // namespace OXU
