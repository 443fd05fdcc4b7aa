/*
 * Lays out styled runs of text as positioned records on the pages of a document, then hands that
 * document to the PDF exporter. AddRun cuts a run into words; PlaceWord wraps them, breaks pages,
 * draws the marks and passes the word's area on for bookmarks. Pen position, lines left and
 * current style live in members and carry over from run to run. ApplySettings and SetTextHeight
 * have to come before the first run, because a page's geometry is worked out from them.
 * FinishReport comes last and closes the open page.
 */
#include "compare/ZODCompareReportBuilder.h"

#include <ctime>
#include <memory>
#include <numeric>

#include "displaylist/document/ZODBookMark.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/TextFontMapping.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "export/CExporterChain.h"
#include "export/CPDFExporter.h"
#include "generator/CDisplayListApp.h"
#include "platform/crt16/crt16.h"

namespace OXU {
namespace {

constexpr DLColor kPlainColor{128, 128, 128};
constexpr DLColor kHeadingColor{0, 0, 0};
// The export writes the report's pages, its bookmarks and its links, and nothing of a view.
constexpr uint32_t kReportExportFlags = kExportContentOnly | kExportBookmarks | kExportHyperlinks;
// Where rules and change bars sit, in text heights.
constexpr float kUnderlineDrop = 0.125f;
constexpr float kStrikeRise = 0.25f;
constexpr float kBarDrop = 0.125f;
constexpr float kPenWidthShare = 0.075f;
// A bookmark in link text mode covers this many text heights around its text on every side.
constexpr float kLinkMargin = 5.0f;
// The rules of a centred heading leave a little of the line free.
constexpr float kRuleShare = 0.95f;
constexpr int32_t kBookmarkFilter = 2;
constexpr int32_t kBookmarkAction = 1;

struct StyleLink {
  const char16_t* label;    // of a bookmark named after its text
  const char16_t* address;  // of one named after a link address
};
// Indexed by ReportStyle, so the rows have to keep the order of kReportAdded to
// kReportChangedOlder.
constexpr StyleLink kStyleLinks[4] = {
    {u"Added : ", u"add"},
    {u"Deleted : ", u"delete"},
    {u"Changed (new) : ", u"change-add"},
    {u"Changed (old) : ", u"change-delete"},
};
constexpr const char16_t* kLinkScheme = u"oxu:compare:";

// Also the bounds check for styleColors_ and kStyleLinks, which have four entries.
bool IsDifferenceStyle(int32_t style) { return style >= kReportAdded && style <= kReportChangedOlder; }

// A word's text for a bookmark name: a word longer than the name grows to is cut, with "...".
DLString LinkTextOf(const char16_t* text, int32_t count, int limit) {
  if (text == nullptr) return DLString();
  if (count <= limit) return DLString(text, count);
  DLString cut(text, limit);
  cut += u"...";
  return cut;
}

}  // namespace

ZODCompareReportBuilder::ZODCompareReportBuilder(CDisplayListApp* application) {
  SetApplication(application);
  GetUICallback().Bind(this);
}

ZODCompareReportBuilder::~ZODCompareReportBuilder() { GetUICallback().Bind(nullptr); }

void ZODCompareReportBuilder::ApplySettings(const TextCompareReportData& data) {
  data_ = data;
  if (data_.FontName.GetLength() > kMaxFontName) data_.FontName = data_.FontName.Left(kMaxFontName);
  // The indent is the strip left of the text that holds the change bars. On a page 8.5 by 11 with
  // margins of 1 and an IndentUnit of 0.1, text runs from x 1.3 to 7.5 and from y 1 to 10.
  indent_ = 3 * data_.IndentUnit;
  textArea_ = DLRect::FromBounds(data_.LeftMargin + indent_, data_.BottomMargin, data_.PageWidth - data_.RightMargin,
                                 data_.PageHeight - data_.TopMargin);
  // No lines left and no page yet: the first word placed finds this and opens page 0.
  linesLeft_ = 0;
  pageIndex_ = -1;
  style_ = kReportPlain;
  changeBarDrawn_ = false;
}

void ZODCompareReportBuilder::SetStyleColor(int32_t style, const DLColor& color) {
  if (IsDifferenceStyle(style)) styleColors_[style] = color;
}

std::vector<float> ZODCompareReportBuilder::Measure(const char16_t* text, int32_t count, float height) const {
  std::vector<float> widths(count > 0 ? static_cast<size_t>(count) : 0, 0.0f);
  MeasureInto(text, count, height, widths.data());
  return widths;
}

void ZODCompareReportBuilder::MeasureInto(const char16_t* text, int32_t count, float height, float* widths) const {
  if (count > 0)
    MeasureTextWithFontLink(text, widths, height, count, 1.0f, 0.0f, false, false, false, 0, 0, data_.FontName, false,
                            false, nullptr);
}

ZODPage* ZODCompareReportBuilder::GetPage(int index) {
  ZODElaborateDocument& document = GetDocument();
  if (index < 0) return nullptr;
  if (index >= document.GetPageCount() || document.GetPage(index) == nullptr)
    document.CreatePage(DLString(), DLString(), index);
  return document.GetPage(index);
}

ZODPage* ZODCompareReportBuilder::CurrentPage() {
  return pageIndex_ >= 0 && pageIndex_ < GetDocument().GetPageCount() ? GetDocument().GetPage(pageIndex_) : nullptr;
}

// A record is dropped without notice while no page has been started.
void ZODCompareReportBuilder::Insert(uint32_t code, const void* record) {
  if (ZODPage* page = CurrentPage()) page->InsertRecord(code, const_cast<void*>(record));
}

void ZODCompareReportBuilder::WriteStyleColors() {
  const DLColor color = IsDifferenceStyle(style_) ? styleColors_[style_]
                        : style_ == kReportPlain  ? kPlainColor
                                                  : kHeadingColor;
  const uint8_t bytes[3] = {color.red, color.green, color.blue};
  Insert(TypeCode::kTextColor, bytes);
  Insert(TypeCode::kPenColor, bytes);
}

// The height record is written here and not again on the page, so a height set in mid-page changes
// the spacing at once but the record only from the next page on.
void ZODCompareReportBuilder::BeginPage() {
  ++pageIndex_;
  ZODPage* page = GetPage(pageIndex_);
  if (page == nullptr) return;
  page->SetPageIndex(pageIndex_);
  page->CreateLoadingContext();
  const float corners[4] = {0, 0, data_.PageWidth, data_.PageHeight};
  // Inches, a white background given by the report, black ink; zoomed to the page's width,
  // its text selectable line by line, its extents framed.
  DLInsertHeader header{corners, 1.0f, nullptr, 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 1, 1, 1, 0, 0, 0}};
  Insert(TypeCode::kHeader, &header);
  Insert(TypeCode::kTextHeight, &textHeight_);
  Insert(TypeCode::kTextFontName, data_.FontName.GetData());
  const uint8_t off = 0;
  Insert(TypeCode::kTextHeightByCharHeight, &off);
  Insert(TypeCode::kTextMonospacing, &off);
  const float penWidth = textHeight_ * kPenWidthShare;
  Insert(TypeCode::kPenWidth, &penWidth);
  const int32_t flatCaps = 0, scaleWithPage = 1;
  Insert(TypeCode::kEndcapStyleStart, &flatCaps);
  Insert(TypeCode::kEndcapStyleEnd, &flatCaps);
  Insert(TypeCode::kLinestyleScaleMethod, &scaleWithPage);
  // AddRun writes colours only when the style changes, so a style that carries over a page break
  // needs them repeated here.
  WriteStyleColors();
}

void ZODCompareReportBuilder::EndPage() {
  ZODPage* page = CurrentPage();
  if (page == nullptr) return;
  // A plain style with an empty area closes the pending bookmark. This has to happen before
  // BeginPage raises pageIndex_, or the bookmark would lead to the next page.
  if (linkTracking_) ExtendLinkArea(DLRect(), kReportPlain, nullptr, 0);
  page->ReleaseLoadingContext();
  page->FinishLoading();
}

void ZODCompareReportBuilder::StartFreshPage() {
  BeginPage();
  penX_ = textArea_.minX;
  baseline_ = textArea_.maxY - textHeight_;
  changeBarDrawn_ = false;
  // Part lines do not count: an area 9.1 high with text 0.125 high holds 72 lines, cut down from
  // 72.8.
  linesLeft_ = textHeight_ > 0 ? static_cast<int>(textArea_.GetHeight() / textHeight_) : 0;
}

void ZODCompareReportBuilder::NewPage() {
  EndPage();
  StartFreshPage();
}

// Does not break the page when linesLeft_ reaches zero; the next PlaceWord does. A line feed at
// the end of the text therefore leaves no blank page behind.
void ZODCompareReportBuilder::NewLine() {
  --linesLeft_;
  penX_ = textArea_.minX;
  baseline_ -= textHeight_;
  changeBarDrawn_ = false;
}

// Cuts the run where a line may break. A space or line feed stays with the word before it, and
// another character that is no letter or digit begins a new piece: "well-known fact" is placed as
// "well", "-known " and "fact".
void ZODCompareReportBuilder::AddRun(const ReportRun& run) {
  if (run.text == nullptr || run.count <= 0 || run.text[0] == 0) return;
  if (run.style != style_) {
    // The colour records need a page to go to. When the style does not change, PlaceWord opens the
    // first page instead.
    if (pageIndex_ < 0) StartFreshPage();
    style_ = run.style;
    WriteStyleColors();
  }
  std::vector<float> measured;
  const float* widths = run.widths;
  if (widths == nullptr) {
    measured = Measure(run.text, run.count, textHeight_);
    widths = measured.data();
  }
  int start = 0;
  for (int i = 0; i < run.count; ++i) {
    const char16_t c = run.text[i];
    if (c == u' ' || c == u'\n') {
      PlaceWord(run.text + start, widths + start, i + 1 - start, run.style, run.underline, run.strikeThrough);
      start = i + 1;
    } else if (!iswalnum(c) && i > start) {
      PlaceWord(run.text + start, widths + start, i - start, run.style, run.underline, run.strikeThrough);
      start = i;
    }
  }
  if (start < run.count)
    PlaceWord(run.text + start, widths + start, run.count - start, run.style, run.underline, run.strikeThrough);
}

// The wrap is tested before the page break, because it may use up the last line. With 0.4 left on
// the line, a word 0.5 wide moves down; if linesLeft_ is then zero, it goes to the top of a new
// page.
void ZODCompareReportBuilder::PlaceWord(const char16_t* text, const float* widths, int32_t count, int32_t style,
                                        bool underline, bool strikeThrough) {
  const float h = textHeight_;
  const float w = std::accumulate(widths, widths + count, 0.0f);
  if (w > textArea_.maxX - penX_) NewLine();
  if (linesLeft_ <= 0) {
    if (pageIndex_ >= 0) EndPage();
    StartFreshPage();
  }
  const float left = textArea_.minX;
  // Drawn with the first differing word of a line, then held back until NewLine or StartFreshPage
  // clears the flag. The bar is one text height tall, so bars on successive lines meet. With an
  // indent of 0.3 and text starting at 1.3, it spans x 1.0 to 1.075.
  if (IsDifferenceStyle(style) && !changeBarDrawn_) {
    const DLPoint bar[4] = {{left - indent_, baseline_ - h * kBarDrop},
                            {left - 0.75f * indent_, baseline_ - h * kBarDrop},
                            {left - 0.75f * indent_, baseline_ + h - h * kBarDrop},
                            {left - indent_, baseline_ + h - h * kBarDrop}};
    const DLInsertFlaggedPoints polygon{0, 4, bar};
    Insert(TypeCode::kPolygon, &polygon);
    changeBarDrawn_ = true;
  }
  const float x = penX_;
  const DLInsertTruetypeText record{count, text, x, baseline_, 0.0f, 0, {255, 255, 255}, 1, widths};
  Insert(TypeCode::kTruetypeText, &record);
  if (underline) {
    const DLInsertLineSegment line{{x, baseline_ - h * kUnderlineDrop}, {x + w, baseline_ - h * kUnderlineDrop}};
    Insert(TypeCode::kLineSegment, &line);
  }
  if (strikeThrough) {
    const DLInsertLineSegment line{{x, baseline_ + h * kStrikeRise}, {x + w, baseline_ + h * kStrikeRise}};
    Insert(TypeCode::kLineSegment, &line);
  }
  if (linkTracking_) {
    DLRect area = DLRect::FromBounds(x, baseline_, x + w, baseline_ + h);
    if (linkTextMode_) {
      const float margin = kLinkMargin * h;
      area = DLRect::FromBounds(area.minX - margin, area.minY - margin, area.maxX + margin, area.maxY + margin);
    }
    ExtendLinkArea(area, style, text, count);
  }
  if (text[count - 1] == u'\n')
    NewLine();
  else
    penX_ = x + w;
}

// Gathers successive words of one style into a single bookmark; a word in another style writes it
// out and, if it differs too, starts the next. As EndPage closes the pending one, a run that
// crosses a page break gets a bookmark on both pages.
void ZODCompareReportBuilder::ExtendLinkArea(const DLRect& area, int32_t style, const char16_t* text, int32_t count) {
  if (style == pendingStyle_) {
    pendingArea_.Union(area);
    // The limit is tested before a word is added, so the text can outgrow it: 48 characters and a
    // word of 10 make 58, and the following word adds just the points.
    if (linkTextMode_ && text != nullptr) {
      if (pendingText_.GetLength() < kLinkTextLimit)
        pendingText_ += LinkTextOf(text, count, kLinkTextLimit);
      else if (pendingText_.Find(u"...") < 0)
        pendingText_ += u"...";
    }
    return;
  }
  if (IsDifferenceStyle(pendingStyle_)) AddDifferenceLink(pendingArea_, pendingStyle_);
  if (IsDifferenceStyle(style)) {
    pendingArea_ = area;
    if (linkTextMode_) pendingText_ = LinkTextOf(text, count, kLinkTextLimit);
  }
  pendingStyle_ = style;
}

void ZODCompareReportBuilder::AddDifferenceLink(const DLRect& area, int32_t style) {
  if (!IsDifferenceStyle(style)) return;
  DLString name;
  if (linkTextMode_) {
    name = kStyleLinks[style].label;
    name += pendingText_;
  } else {
    name = kLinkScheme;
    name += kStyleLinks[style].address;
  }
  auto bookmark = std::make_unique<ZODBookMark>();
  bookmark->SetProperties(name, DLString(), DLString(), DLString(), static_cast<int64_t>(std::time(nullptr)),
                          pageIndex_, {}, 0, (area.minX + area.maxX) * 0.5f, (area.minY + area.maxY) * 0.5f, 0.0f,
                          area.GetWidth(), area.GetHeight(), kBookmarkFilter, kBookmarkAction);
  ZODBookMarkTree& tree = GetDocument().GetBookMarkTree();
  // The tree tells its listener itself; a read-only tree takes nothing.
  tree.AddChild(nullptr, std::move(bookmark));
}

// A rule is a single struck-through space whose advance is set to pad. In an area 6 wide, text 2
// wide leaves 4, so a rule is 1.9 and the line takes 5.8; the spare 0.2 keeps rounding from
// wrapping the second rule.
void ZODCompareReportBuilder::AddCenteredLine(const char16_t* text, int32_t count) {
  if (text == nullptr || count <= 0) return;
  std::vector<float> widths = Measure(text, count, textHeight_);
  const float w = std::accumulate(widths.begin(), widths.end(), 0.0f);
  const float pad = (textArea_.GetWidth() - w) * 0.5f * kRuleShare;
  const float none = 0.0f;
  const ReportRun feed{u"\n", &none, 1, kReportHeading, false, false};
  const ReportRun rule{u" ", &pad, 1, kReportHeading, false, true};
  // This feed ends the line in progress. Of the two after the heading, one ends its line and the
  // other leaves a blank line.
  AddRun(feed);
  AddRun(rule);
  AddRun(ReportRun{text, widths.data(), count, kReportHeading, false, false});
  AddRun(rule);
  AddRun(feed);
  AddRun(feed);
}

bool ZODCompareReportBuilder::FinishReport() {
  EndPage();
  if (GetDocument().GetPageCount() == 0) return false;
  DocumentExportController controller = MakeExportController();
  // The exporter is given the controller's address and the chain the exporter's, so they are
  // declared in this order and destroyed in reverse.
  auto exporter = std::make_unique<CPDFExporter>(&controller, kReportExportFlags);
  exporter->SetFixedPageSize(data_.PageWidth, data_.PageHeight);
  exporter->SetOutputPath(data_.OutputFile);
  CExporterChain chain;
  chain.Add(exporter.get());
  try {
    return chain.Run({}) == kExportDone;
  } catch (ZODBaseExporter::ExportExceptionCode) {
    return false;
  }
}

}  // namespace OXU
