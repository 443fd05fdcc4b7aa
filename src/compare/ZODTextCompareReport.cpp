// The printable report of a comparison: a heading block with the two document names, the date,
// the counts of the differences and a colour legend, then the text of the documents with every
// added, deleted and changed run in its colour and every page end of the first document marked.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "compare/ZODCompareReportBuilder.h"
#include "compare/ZODTextCompareManager.h"
#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"

namespace OXU {
namespace {

// A document's text as the report shows it: its page texts, each ending with a line feed, and
// for every page the position just after its last character.
struct ReportText {
  std::u16string text;
  std::vector<int32_t> pageEnds;
};

// The comparison text without the terminator the comparison appends, in the page texts' form.
ReportText ReportTextOf(const ComparisonText& compared) {
  ComparisonText copy = compared;
  copy.UsePageTextForm();
  ReportText out;
  int32_t end = 0;
  for (int32_t length : copy.pageLengths) {
    end += length;
    out.pageEnds.push_back(end);
  }
  if (!out.pageEnds.empty()) --out.pageEnds.back();
  const size_t length = out.pageEnds.empty() ? 0 : static_cast<size_t>(std::max<int32_t>(out.pageEnds.back(), 0));
  out.text = copy.text.substr(0, std::min(length, copy.text.size()));
  return out;
}

// The width of every line of the text (line feeds and carriage returns after a line skipped).
std::vector<float> LineWidths(const std::u16string& text, const std::vector<float>& widths) {
  std::vector<float> lines;
  float width = 0.0f;
  bool inLine = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') {
      if (inLine) lines.push_back(width);
      width = 0.0f;
      inLine = false;
      continue;
    }
    width += widths[i];
    inLine = true;
  }
  if (inLine) lines.push_back(width);
  return lines;
}

// The width of a typical line: the widest of those left after nine rounds that each keep the
// lines close to the mean of the ones kept before; 0 when no line has a width.
float TypicalLineWidth(const std::u16string& text, const std::vector<float>& widths) {
  std::vector<float> kept;
  for (float width : LineWidths(text, widths))
    if (width > 0.0f) kept.push_back(width);
  float factor = 0.9f;
  for (int round = 0; round < 9 && !kept.empty(); ++round, factor -= 0.1f) {
    float sum = 0.0f;
    for (float width : kept) sum += width;
    const float mean = sum / static_cast<float>(kept.size());
    std::vector<float> close;
    for (float width : kept)
      if (std::abs(width - mean) < factor * mean) close.push_back(width);
    kept.swap(close);
  }
  return kept.empty() ? 0.0f : *std::max_element(kept.begin(), kept.end());
}

// A run in a style, with the style's rule: newer text underlined, older struck through.
ReportRun StyledRun(const char16_t* text, const float* widths, int32_t count, int32_t style) {
  ReportRun run;
  run.text = text;
  run.widths = widths;
  run.count = count;
  run.style = style;
  run.underline = style == kReportAdded || style == kReportChangedNewer;
  run.strikeThrough = style == kReportDeleted || style == kReportChangedOlder;
  return run;
}

// Per channel (7 × changed + other) / 8.
DLColor Tint(const DLColor& changed, const DLColor& other) {
  return DLColor(static_cast<uint8_t>((7 * changed.red + other.red) / 8),
                 static_cast<uint8_t>((7 * changed.green + other.green) / 8),
                 static_cast<uint8_t>((7 * changed.blue + other.blue) / 8));
}

class ReportComposer {
 public:
  ReportComposer(ZODCompareReportBuilder& builder, const ReportText& first, const ReportText& second,
                 const std::vector<float>& widths1, const std::vector<float>& widths2)
      : builder_(builder), first_(first), second_(second), widths1_(widths1), widths2_(widths2) {}

  void Heading(const DLString& text, int feeds) {
    DLString line = text;
    for (int i = 0; i < feeds; ++i) line += u"\n";
    Run(line, kReportHeading);
  }
  void Count(const DLString& label, size_t count, int feeds) {
    DLString line = label;
    line += DLString(static_cast<int>(count));
    Heading(line, feeds);
  }
  void Legend(const DLString& label, const DLString& sample, int32_t style) {
    Run(label, kReportHeading);
    DLString word = sample;
    word += u"\n";
    Run(word, style);
  }

  // The record's text of the second document, [b, c].
  void Second(int32_t b, int32_t c, int32_t style) { Range(second_, widths2_, b, c, style); }
  // The record's text of the first document, [b, c], with a page-end line at every page end
  // inside it.
  void First(int32_t b, int32_t c, int32_t style, const DLString& pageEndLabel) {
    for (size_t page = 0; page < first_.pageEnds.size(); ++page) {
      const int32_t e = first_.pageEnds[page];
      if (e <= b || e > c) continue;
      Range(first_, widths1_, b, e - 1, style);
      DLString line(u"  ");
      line += pageEndLabel;
      line += DLString(static_cast<int>(page + 1));
      line += u"  ";
      builder_.AddCenteredLine(line.GetData(), line.GetLength());
      b = e;
    }
    Range(first_, widths1_, b, c, style);
  }

 private:
  void Run(const DLString& text, int32_t style) {
    builder_.AddRun(StyledRun(text.GetData(), nullptr, text.GetLength(), style));
  }
  void Range(const ReportText& text, const std::vector<float>& widths, int32_t b, int32_t c, int32_t style) {
    const int32_t size = static_cast<int32_t>(text.text.size());
    b = std::max(b, 0);
    c = std::min(c, size - 1);
    if (c < b) return;
    builder_.AddRun(StyledRun(text.text.data() + b, widths.data() + b, c - b + 1, style));
  }

  ZODCompareReportBuilder& builder_;
  const ReportText& first_;
  const ReportText& second_;
  const std::vector<float>& widths1_;
  const std::vector<float>& widths2_;
};

}  // namespace

bool ZODTextCompareManager::CreateReport(const TextCompareReportData& data) {
  if (data.application == nullptr || !(data.PageWidth > 1.0f) || !(data.PageHeight > 1.0f) ||
      data.FontName.GetLength() == 0 || data.OutputFile.GetLength() == 0)
    return false;
  // Progress goes to the viewer's callback, not to the environment's that replaces it while
  // the report is built.
  CDLUICallback* progress = data.application->GetUICallback();
  const auto report = [progress](int percent) {
    if (progress != nullptr) progress->ReportTextCompareProgress(percent);
  };
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(reporting_);

  report(0);
  bool written = false;
  {
    ZODCompareReportBuilder builder(data.application);
    builder.Attach();
    builder.ApplySettings(data);
    const DLColor added = data.application->GetColorB();
    const DLColor deleted = data.application->GetColorC();
    const DLColor changed = data.application->GetColorD();
    builder.SetStyleColor(kReportAdded, added);
    builder.SetStyleColor(kReportDeleted, deleted);
    builder.SetStyleColor(kReportChangedNewer, Tint(changed, added));
    builder.SetStyleColor(kReportChangedOlder, Tint(changed, deleted));

    const ReportText first = ReportTextOf(text1_);
    const ReportText second = ReportTextOf(text2_);
    // One width per character and room for three more.
    std::vector<float> widths1, widths2;
    bool allocated = true;
    try {
      widths1.resize(first.text.size() + 3);
      widths2.resize(second.text.size() + 3);
    } catch (const std::bad_alloc&) {
      allocated = false;
    }
    if (allocated) {
      report(25);
      const TextCompareReportData& settings = builder.GetSettings();
      builder.MeasureInto(first.text.data(), static_cast<int32_t>(first.text.size()), 1.0f, widths1.data());
      builder.MeasureInto(second.text.data(), static_cast<int32_t>(second.text.size()), 1.0f, widths2.data());
      const float typical = TypicalLineWidth(first.text, widths1);
      const float height = typical > 0.0f ? std::min(std::max(builder.GetLineWidth() / typical, settings.MinTextHeight),
                                                     settings.MaxTextHeight)
                                          : settings.MaxTextHeight;
      builder.SetTextHeight(height);
      for (float& w : widths1) w *= height;
      for (float& w : widths2) w *= height;

      size_t additions = 0, deletions = 0, changes = 0;
      for (const TextDifference& r : differences_) {
        additions += r.kind == DifferenceKind::kAdded;
        deletions += r.kind == DifferenceKind::kDeleted;
        changes += r.kind == DifferenceKind::kChanged;
      }
      ReportComposer compose(builder, first, second, widths1, widths2);
      compose.Heading(settings.filesComparedLabel, 2);
      compose.Heading(settings.firstDocumentName, 2);
      compose.Heading(settings.secondDocumentName, 2);
      compose.Heading(settings.generatedOnLine, 2);
      compose.Count(settings.additionsLabel, additions, 1);
      compose.Count(settings.deletionsLabel, deletions, 1);
      compose.Count(settings.olderChangesLabel, changes, 1);
      compose.Count(settings.newerChangesLabel, changes, 2);
      compose.Legend(settings.unchangedLabel, settings.sampleWord, kReportPlain);
      compose.Legend(settings.addedLabel, settings.sampleWord, kReportAdded);
      compose.Legend(settings.deletedLabel, settings.sampleWord, kReportDeleted);
      compose.Legend(settings.changedNewerLabel, settings.sampleWord, kReportChangedNewer);
      compose.Legend(settings.changedOlderLabel, settings.sampleWord, kReportChangedOlder);

      report(50);
      if (settings.newPage)
        builder.NewPage();
      else
        compose.Heading(DLString(), 2);
      builder.SetLinkTracking(true);
      builder.SetLinkTextMode(true);
      for (const TextDifference& r : differences_) {
        switch (r.kind) {
          case DifferenceKind::kAdded: compose.Second(r.first2, r.last2, kReportAdded); break;
          case DifferenceKind::kChanged:
            compose.Second(r.first2, r.last2, kReportChangedNewer);
            compose.First(r.first1, r.last1, kReportChangedOlder, settings.pageEndLabel);
            break;
          case DifferenceKind::kDeleted: compose.First(r.first1, r.last1, kReportDeleted, settings.pageEndLabel); break;
          case DifferenceKind::kUnchanged: compose.First(r.first1, r.last1, kReportPlain, settings.pageEndLabel); break;
        }
      }
      report(75);
      written = builder.FinishReport();
    }
  }
  report(100);
  return written;
}

}  // namespace OXU
