// The report pages a print job appends after its last page: the redaction reason report and the
// changemark notes, laid out on the printable area of the job's printer (its height divided in
// 64 lines) with fonts made for the printer.
#include <algorithm>
#include <ctime>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/SystemTime.h"
#include "generator/ZODPrinterWrapper.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "render/ChangemarkPrintReport.h"
#include "view/ZODPrintJob.h"

namespace OXU {
namespace {

constexpr int kLinesPerPage = 64;
constexpr int kFaceCharacters = 31;
constexpr int kDateCharacters = 256;

// The printable area of the job's printer and the fonts and pen of its report pages.
class ReportPageTools {
 public:
  // The measures build on each other: a printable height of 6400 gives a line of 100, small text
  // of 75, big text of 200 and a pen 18 wide. A height below 64 gives a line of 0.
  explicit ReportPageTools(ZODPrinterWrapper& printer)
      : height(printer.GetPrintableHeight()),
        width(printer.GetPrintableWidth()),
        left(printer.GetOffsetX()),
        top(printer.GetOffsetY()),
        line(height / kLinesPerPage),
        small(static_cast<int>(0.75 * line)) {
    CDisplayListApp* app = printer.GetOwner();
    const char16_t* text = app != nullptr ? app->GetText(6) : u"";
    // Arial stands in when there is no application or its text is null or empty.
    face = DLString(text != nullptr && text[0] != u'\0' ? text : u"Arial");
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEVICE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    // The structure starts zeroed and at most 31 characters are copied, so the 32-character face
    // name stays terminated.
    std::copy_n(face.GetData(), std::min(face.GetLength(), kFaceCharacters), font.lfFaceName);
    // The fonts share one description, and just height and weight change between the calls. A
    // positive height asks GDI for the cell height.
    const auto make = [&](int fontHeight, int weight) {
      font.lfHeight = fontHeight;
      font.lfWeight = weight;
      return CreateFontIndirectW(&font);
    };
    normal = make(line, 400);
    bold = make(line, 700);
    smallFont = make(small, 400);
    big = make(2 * line, 400);
    pen = CreatePen(PS_SOLID, small / 4, RGB(0, 0, 0));
  }
  // By now EndPage must have taken the font and pen out of the device context, since GDI does not
  // delete selected objects.
  ~ReportPageTools() {
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(normal), static_cast<HGDIOBJ>(bold), static_cast<HGDIOBJ>(smallFont),
                           static_cast<HGDIOBJ>(big), static_cast<HGDIOBJ>(pen)})
      DeleteObject(object);
  }
  // A copy would delete the same GDI handles a second time.
  ReportPageTools(const ReportPageTools&) = delete;
  ReportPageTools& operator=(const ReportPageTools&) = delete;

  // Starts a page: plain text mode, black baseline text on a transparent background, no clip.
  void BeginPage(HDC dc) {
    StartPage(dc);
    SetMapMode(dc, MM_TEXT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextCharacterExtra(dc, 0);
    SetTextAlign(dc, TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_COPYPEN);
    SelectClipRgn(dc, nullptr);
    previousFont_ = SelectObject(dc, normal);
    previousPen_ = SelectObject(dc, pen);
  }
  // Pairs with BeginPage: one previous font and pen are remembered, so pages cannot be nested.
  void EndPage(HDC dc) {
    SelectObject(dc, previousFont_);
    SelectObject(dc, previousPen_);
    ::EndPage(dc);
  }
  static void Text(HDC dc, float x, float y, const DLString& text) {
    if (text.GetLength() > 0) TextOutW(dc, static_cast<int>(x), static_cast<int>(y), text.GetData(), text.GetLength());
  }

  // Members are initialised in the order declared here, so height must stay before line, and line
  // before small.
  const int height;
  const int width;
  const int left;
  const int top;
  const int line;
  const int small;
  DLString face;
  HFONT normal, bold, smallFont, big;
  HPEN pen;

 private:
  HGDIOBJ previousFont_ = nullptr;
  HGDIOBJ previousPen_ = nullptr;
};

// The reason report onto the printer's pages.
class Print_ReasonReport_Callback final : public ReasonReport_Callback {
 public:
  Print_ReasonReport_Callback(HDC dc, ReportPageTools& tools) : dc_(dc), tools_(tools) {}
  void BeginPage(float, float, float, const DLString&, float) override { tools_.BeginPage(dc_); }
  void EndPage(float, float, float, const DLString&, float) override { tools_.EndPage(dc_); }
  // Takes just the position and the text; the font is the normal one that BeginPage selected.
  void DrawText(float, float x, float y, const ReportLine& line, bool) override {
    ReportPageTools::Text(dc_, x, y, line.text);
  }
  void DrawLine(const DLPoint& from, const DLPoint& to) override {
    MoveToEx(dc_, static_cast<int>(from.x), static_cast<int>(from.y), nullptr);
    LineTo(dc_, static_cast<int>(to.x), static_cast<int>(to.y));
  }

 private:
  HDC dc_;
  ReportPageTools& tools_;
};

}  // namespace

// The left and top offsets are also taken off the width and height, so a width of 5000 with an
// offset of 100 is passed on as 4900.
void ZODPrintJob::PrintReasonReport(HDC dc) {
  ReportPageTools tools(printer_);
  Print_ReasonReport_Callback callback(dc, tools);
  const auto f = [](int value) { return static_cast<float>(value); };
  reasonReport_->Render(callback, 96.0f, tools.face, f(tools.line), f(tools.left), f(tools.width - tools.left),
                        f(tools.top), f(tools.height - tools.top), f(tools.width), f(tools.height));
}

void ZODPrintJob::PrintNotes(HDC dc) {
  CDisplayListApp* app = printer_.GetOwner();
  ReportPageTools tools(printer_);
  // A line of 0 would divide by zero in the slot count below.
  if (app == nullptr || tools.line <= 0) return;
  // Ten lines are held back on each page: 6400 / 100 - 10 leaves 54 slots.
  const int slots = tools.height / tools.line - 10;
  const int indent = tools.left + static_cast<int>(0.1 * tools.width);
  const float textWidth = static_cast<float>(tools.width - 4 * tools.left);
  int pageNumber = 1;
  int used = 0;

  const auto beginPage = [&] {
    tools.BeginPage(dc);
    HGDIOBJ previous = SelectObject(dc, tools.smallFont);
    char16_t date[kDateCharacters] = {};
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The host's time format wins when there is a callback.
    if (CDLUICallback* callback = app->GetUICallback()) {
      callback->FormatTime(now, date, kDateCharacters, true);
    } else {
      System::FormatLocalTime(now, date);
    }
    ReportPageTools::Text(dc, static_cast<float>(tools.left), static_cast<float>(tools.top + tools.small), DLString(date));
    DLString footer(app->GetText(1));
    footer += pageNumber;
    // The alignment is centred for the footer alone and then put back, because the note lines are
    // placed by their left end.
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    ReportPageTools::Text(dc, static_cast<float>(tools.width / 2), static_cast<float>(tools.height - tools.small), footer);
    SetTextAlign(dc, TA_BASELINE);
    SelectObject(dc, previous);
    if (pageNumber == 1) {
      DLString title = name_;
      title += app->GetText(2);
      app->FormatNoteCount(static_cast<int32_t>(notes_.size()), title);
      previous = SelectObject(dc, tools.big);
      ReportPageTools::Text(dc, static_cast<float>(tools.left),
                            static_cast<float>(tools.top + 2 * tools.line + tools.small + tools.line), title);
      SelectObject(dc, previous);
      const int rule = tools.top + 2 * tools.small + 3 * tools.line;
      MoveToEx(dc, tools.left, rule, nullptr);
      LineTo(dc, tools.width + tools.left, rule);
    }
    // Slots are counted from the top of the page. With a line of 100 the rule under the title lies
    // 450 below the top, so notes start at slot 6, which is 600. With 54 slots the first page
    // holds 48 lines and later ones 52.
    used = pageNumber == 1 ? 6 : 2;
  };
  const auto endPage = [&] {
    tools.EndPage(dc);
    ++pageNumber;
  };

  // The first page opens before the loop, so an empty list still gives one page with the heading.
  beginPage();
  for (const std::unique_ptr<CChangemarkPrintReport>& note : notes_) {
    if (!note) continue;
    const ReportLines& lines = note->BuildLines(static_cast<float>(tools.line), textWidth, nullptr);
    // A report without lines acts as a page break.
    if (lines.empty()) {
      endPage();
      beginPage();
      continue;
    }
    for (const ReportLine& line : lines) {
      if (used >= slots) {
        endPage();
        beginPage();
      }
      // An empty line draws nothing but still uses up a slot, which leaves a gap.
      if (line.text.GetLength() > 0) {
        SelectObject(dc, line.bold ? tools.bold : tools.normal);
        ReportPageTools::Text(dc, static_cast<float>(line.small ? indent : tools.left),
                              static_cast<float>(tools.top + used * tools.line), line.text);
      }
      ++used;
    }
  }
  // Closes the page that the loop left open.
  tools.EndPage(dc);
}

}  // namespace OXU
