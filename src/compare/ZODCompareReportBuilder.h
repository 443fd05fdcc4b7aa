// Typesets the printable text compare report into the pages of its own headless document and
// writes them as a PDF file. Styled runs of text are cut into words, placed on lines, wrapped at
// the right margin and broken across pages; every line that shows a difference gets a change
// bar in the left margin; newer text is underlined and older text struck through; every run of
// differing text gets a bookmark that leads to it; headings are centred between two rules.
// Report coordinates are inches from the bottom left of a page, y growing upwards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "compare/TextCompareReportData.h"
#include "compare/ZODEnvironment.h"
#include "geometry/DLColor.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODPage;

// The styles of report runs.
enum ReportStyle : int32_t {
  kReportAdded = 0,
  kReportDeleted = 1,
  kReportChangedNewer = 2,
  kReportChangedOlder = 3,
  kReportPlain = 4,
  kReportHeading = 5,
};

struct ReportRun {
  const char16_t* text = nullptr;
  // One advance per character at the text height; null to have the builder measure them.
  const float* widths = nullptr;
  int32_t count = 0;
  int32_t style = kReportPlain;
  bool underline = false;
  bool strikeThrough = false;
};

class ZODCompareReportBuilder : public ZODEnvironment {
 public:
  // The font name record holds this many characters; longer names are cut.
  static constexpr int kMaxFontName = 249;
  // A bookmark's text grows while it is shorter than this, then ends with "...".
  static constexpr int kLinkTextLimit = 50;

  explicit ZODCompareReportBuilder(CDisplayListApp* application);
  ~ZODCompareReportBuilder() override;

  void ApplySettings(const TextCompareReportData& data);
  // Styles 0 to 3; others are ignored.
  void SetStyleColor(int32_t style, const DLColor& color);
  void SetTextHeight(float height) { textHeight_ = height; }
  float GetTextHeight() const { return textHeight_; }
  // The width a line of text may take.
  float GetLineWidth() const { return textArea_.GetWidth(); }
  void SetLinkTracking(bool on) { linkTracking_ = on; }
  // Bookmarks named after their text ("Added : ..."), else after a link address.
  void SetLinkTextMode(bool on) { linkTextMode_ = on; }

  void AddRun(const ReportRun& run);
  // The text centred on its own line between two rules of equal length.
  void AddCenteredLine(const char16_t* text, int32_t count);
  void NewPage();
  // Ends the last page and writes the PDF file; false when it could not be written.
  bool FinishReport();

  // One advance per character of the text in the report font at the height.
  std::vector<float> Measure(const char16_t* text, int32_t count, float height) const;
  void MeasureInto(const char16_t* text, int32_t count, float height, float* widths) const;
  int GetCurrentPageIndex() const { return pageIndex_; }
  const TextCompareReportData& GetSettings() const { return data_; }

 private:
  ZODPage* GetPage(int index);
  ZODPage* CurrentPage();
  void Insert(uint32_t code, const void* record);
  void BeginPage();
  void EndPage();
  void StartFreshPage();
  void NewLine();
  void WriteStyleColors();
  void PlaceWord(const char16_t* text, const float* widths, int32_t count, int32_t style, bool underline,
                 bool strikeThrough);
  void ExtendLinkArea(const DLRect& area, int32_t style, const char16_t* text, int32_t count);
  void AddDifferenceLink(const DLRect& area, int32_t style);

  std::array<DLColor, 4> styleColors_{};
  int pageIndex_ = -1;
  TextCompareReportData data_;
  float textHeight_ = 0.0f;
  float indent_ = 0.0f;
  DLRect textArea_;
  int32_t style_ = kReportPlain;
  int linesLeft_ = 0;
  float penX_ = 0.0f;
  float baseline_ = 0.0f;
  bool changeBarDrawn_ = false;
  bool linkTracking_ = false;
  int32_t pendingStyle_ = kReportPlain;
  DLRect pendingArea_;
  DLString pendingText_;
  bool linkTextMode_ = false;
};

}  // namespace OXU
