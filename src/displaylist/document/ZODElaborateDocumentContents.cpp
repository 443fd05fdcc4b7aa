// The table of contents of a document made of several sources: pages put in front that list
// the entries, each line leading to its page.
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/TextFontMapping.h"
#include "displaylist/elements/ZODElementRoles.h"

namespace OXU {

namespace {

// Letter pages in hundredths of an inch, with inch margins.
constexpr float kPageWidth = 850.0f;
constexpr float kPageHeight = 1100.0f;
constexpr float kInchesPerUnit = 0.01f;
constexpr float kMargin = 100.0f;
constexpr float kHeadingHeight = 36.0f;
constexpr float kEntryHeight = 18.0f;
constexpr float kLineStep = 28.0f;
// Between the heading's baseline and the first entry's.
constexpr float kHeadingGap = 60.0f;
// Between a title and its page number.
constexpr float kNumberGap = 20.0f;
constexpr float kNormalWeight = 1.0f;
constexpr float kBoldWeight = 2.0f;
constexpr const char16_t* kFace = u"Arial";
constexpr const char16_t* kPageName = u"TOC";
constexpr char16_t kEllipsis = u'\u2026';
// The text state's character set before a loader sets one.
constexpr int32_t kDefaultCharset = 3;
// What the bookmark panel shows and follows.
constexpr uint32_t kBookmarkFilter = 2;
constexpr int32_t kGoToPage = 1;

constexpr float kHeadingBaseline = kPageHeight - kMargin - kHeadingHeight;
constexpr float kFirstEntryBaseline = kHeadingBaseline - kHeadingGap;
constexpr int kEntriesPerPage = static_cast<int>((kFirstEntryBaseline - kMargin) / kLineStep) + 1;

std::vector<float> Advances(const DLString& text, float height, float weight) {
  std::vector<float> advances(static_cast<size_t>(text.GetLength()), 0.0f);
  MeasureTextWithFontLink(text.GetData(), advances.data(), height, text.GetLength(), 1.0f, weight, false, false, false,
                          kDefaultCharset, 0, DLString(kFace), false, false, nullptr);
  return advances;
}

float Width(const DLString& text, float height, float weight) {
  const std::vector<float> advances = Advances(text, height, weight);
  return std::accumulate(advances.begin(), advances.end(), 0.0f);
}

// The text as it fits the width, cut short with an ellipsis when it does not.
DLString FitToWidth(const DLString& text, float width) {
  const std::vector<float> advances = Advances(text, kEntryHeight, kNormalWeight);
  if (std::accumulate(advances.begin(), advances.end(), 0.0f) <= width) return text;
  const float room = width - Width(DLString(&kEllipsis, 1), kEntryHeight, kNormalWeight);
  float used = 0.0f;
  int kept = 0;
  while (kept < text.GetLength() && used + advances[static_cast<size_t>(kept)] <= room)
    used += advances[static_cast<size_t>(kept++)];
  DLString cut(text.GetData(), kept);
  cut += DLString(&kEllipsis, 1);
  return cut;
}

// One line: the title at the left margin, the page number against the right one, and a link
// over the whole line to the page.
void WriteEntry(PageRecordWriter& writer, const ZODContentsEntry& entry, int target, float baseline) {
  DLString number;
  if (target >= 0) number = DLString(target + 1);
  const float numberWidth = Width(number, kEntryHeight, kNormalWeight);
  const float right = kPageWidth - kMargin;
  const DLString title = FitToWidth(entry.title, right - kMargin - numberWidth - kNumberGap);
  writer.Text(title.GetData(), DLPoint(kMargin, baseline), 0.0f);
  if (target < 0) return;
  writer.Text(number.GetData(), DLPoint(right - numberWidth, baseline), 0.0f);
  const float bottom = baseline - kEntryHeight / 4.0f;
  const float top = baseline + kEntryHeight;
  const DLPoint outline[5] = {{kMargin, bottom}, {right, bottom}, {right, top}, {kMargin, top}, {kMargin, bottom}};
  const DLString link(target);
  writer.Hyperlink(outline, 5, title.GetData(), link.GetData(), kLinkTypeBookmark);
}

}  // namespace

int ZODElaborateDocument::BuildTableOfContents(const std::vector<ZODContentsEntry>& entries, const DLString& heading) {
  if (entries.empty()) return 0;
  const int pages = (static_cast<int>(entries.size()) + kEntriesPerPage - 1) / kEntriesPerPage;
  const int before = GetPageCount();
  if (pages > kMaxPackagePages - before) return 0;
  // The pages behind move up first, so that the lines lead to where their pages now stand.
  InsertPageSlots(0, pages);
  for (int page = 0; page < pages; ++page) {
    CreatePage(DLString(kPageName), DLString(), page);
    ZODPage* content = GetPage(page);
    PageRecordWriter writer(*content);
    writer.Header(kPageWidth, kPageHeight, kInchesPerUnit);
    writer.TextFont(kFace, kHeadingHeight, DLColor(0, 0, 0));
    writer.TextWeight(kBoldWeight);
    writer.Text(heading.GetData(), DLPoint(kMargin, kHeadingBaseline), 0.0f);
    writer.TextFont(kFace, kEntryHeight, DLColor(0, 0, 0));
    writer.TextWeight(kNormalWeight);
    const int first = page * kEntriesPerPage;
    const int last = std::min(first + kEntriesPerPage, static_cast<int>(entries.size()));
    for (int i = first; i < last; ++i) {
      const ZODContentsEntry& entry = entries[static_cast<size_t>(i)];
      // An entry that names no page of the document is listed without a number or a link.
      const int target = entry.page >= 0 && entry.page < before ? entry.page + pages : -1;
      WriteEntry(writer, entry, target, kFirstEntryBaseline - static_cast<float>(i - first) * kLineStep);
    }
    writer.End();
    content->FinishLoading();
  }
  auto bookmark = std::make_unique<ZODBookMark>();
  bookmark->SetProperties(heading, DLString(), DLString(), DLString(), bookmark->time, 0, {}, 0, kPageWidth / 2.0f,
                          kPageHeight / 2.0f, 0.0f, kPageWidth, kPageHeight, kBookmarkFilter, kGoToPage);
  GetBookMarkTree().AddFirst(std::move(bookmark));
  return pages;
}

}  // namespace OXU
