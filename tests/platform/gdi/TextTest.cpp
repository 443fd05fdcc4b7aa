/*
 * Tests text output, font measures, DrawText and font enumeration. Expected numbers come from
 * outside where they can: ArialReference runs a script on the font file itself and compares its
 * output, and the enumeration is held against fontconfig's own list. Tests of drawn text look at
 * which pixels differ from the background, mainly through InkBox. Tests that need a tool or font
 * the machine lacks are skipped rather than failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/crt16/code_pages.h"
#include "platform/gdi/DibCanvas.h"
#include "support/CommandOutput.h"

using oxu::test::DibCanvas;

namespace {

using testsupport::CommandOutput;

constexpr uint32_t kWhite = 0xFFFFFF;

// Numbers of one line of the reference script's output.
std::vector<long> Line(const std::string& output, const std::string& key) {
  // A line is a key followed by numbers. The whole first word has to match, and reading stops at
  // the first word that is not a number.
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word != key) continue;
    std::vector<long> numbers;
    long v;
    while (words >> v) numbers.push_back(v);
    return numbers;
  }
  // A missing key gives an empty list, which callers take as a sign that the script did not run.
  return {};
}

// A negative height asks for an em of that many pixels, a positive one for the height of the cell.
// Escapement is in tenths of a degree. The caller has to delete the font.
HFONT MakeFont(const char16_t* face, int height, int weight = FW_NORMAL, int escapement = 0) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfEscapement = escapement;
  // The name is cut to leave room for its ending zero, which the zeroed structure supplies.
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

// Holds a dc with Arial selected and the script's figures for the same font file, text and size.
// Tests may select another font but put font_ back, so that theirs can be deleted.
class ArialReference : public ::testing::Test {
 protected:
  // Given to the script and, negated, to MakeFont; the two must agree or no measure matches.
  static constexpr int kEm = 100;
  // The script's command line repeats this text, so both have to change together. The test of
  // widths also picks characters from it by position.
  static constexpr const char16_t* kText = u"Hello, World! jy";

  void SetUp() override {
    std::string path = CommandOutput("fc-match -f '%{file}' Arial");
    // The figures hold for one font file, so another face in Arial's place would compare unlike
    // things.
    if (path.find("LiberationSans") == std::string::npos) GTEST_SKIP() << "Arial does not resolve to Liberation Sans";
    // The environment variable wins over the path built in at compile time.
    std::string fixtures = std::getenv("OXU_FIXTURES") ? std::getenv("OXU_FIXTURES") : OXU_FIXTURES;
    reference_ = CommandOutput("/usr/bin/python3 " + fixtures + "/platform/gdi/font_reference.py '" + path + "' " +
                            std::to_string(kEm) + " 'Hello, World! jy' O 2>/dev/null");
    // The script's error output is discarded, so a failed run shows up here as a missing metrics
    // line.
    if (Line(reference_, "metrics").empty()) GTEST_SKIP() << "python3-fonttools is not installed";
    dc_ = CreateCompatibleDC(nullptr);
    font_ = MakeFont(u"Arial", -kEm);
    ASSERT_NE(font_, nullptr);
    previous_ = SelectObject(dc_, font_);
  }

  void TearDown() override {
    // GoogleTest calls this after a skipped SetUp too; dc_ is then still null and there is nothing
    // to release.
    if (!dc_) return;
    // The font has to leave the dc before it can be deleted.
    SelectObject(dc_, previous_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }

  std::string reference_;
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

TEST_F(ArialReference, AdvancesAreTheHorizontalMetricsAtTheEmSize) {
  std::u16string text(kText);
  std::vector<int> extents(text.size());
  SIZE size{};
  // extents receives running totals, not single widths. The limit of 0 has no effect because the
  // pointer for the number of characters that fit is null.
  ASSERT_TRUE(GetTextExtentExPointW(dc_, text.data(), static_cast<int>(text.size()), 0, nullptr, extents.data(), &size));
  std::vector<long> advances = Line(reference_, "advances");
  ASSERT_EQ(advances.size(), text.size());
  long sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Whole-pixel advances are added up, so an error at one character shows at that one and at
    // those after it.
    sum += advances[i];
    EXPECT_EQ(extents[i], sum) << "after character " << i;
  }
  EXPECT_EQ(size.cx, sum);

  // Character spacing adds to every character.
  SetTextCharacterExtra(dc_, 3);
  GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
  // The last character gets the extra space too: 16 characters add 48 pixels.
  EXPECT_EQ(size.cx, sum + 3 * static_cast<long>(text.size()));
}

TEST_F(ArialReference, MetricsFollowTheWindowsAscentAndDescent) {
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  // The order is ascent, descent, external leading and average character width.
  std::vector<long> m = Line(reference_, "metrics");
  EXPECT_EQ(tm.tmAscent, m[0]);
  EXPECT_EQ(tm.tmDescent, m[1]);
  EXPECT_EQ(tm.tmHeight, m[0] + m[1]);
  // Internal leading is what the cell has beyond the em.
  EXPECT_EQ(tm.tmInternalLeading, m[0] + m[1] - kEm);
  EXPECT_EQ(tm.tmExternalLeading, m[2]);
  EXPECT_EQ(tm.tmAveCharWidth, m[3]);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_TRUETYPE, TMPF_TRUETYPE);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH);  // set for proportional faces

  // A positive height asks for the cell: the same font.
  HFONT cell = MakeFont(u"Arial", m[0] + m[1]);
  SelectObject(dc_, cell);
  TEXTMETRICW byCell{};
  GetTextMetricsW(dc_, &byCell);
  EXPECT_EQ(byCell.tmHeight, tm.tmHeight);
  SelectObject(dc_, font_);
  DeleteObject(cell);

  char16_t face[LF_FACESIZE];
  // The count includes the ending zero, so 1 would mean an empty name. The name given is that of
  // the face in use, not of the one asked for.
  EXPECT_GT(GetTextFaceW(dc_, LF_FACESIZE, face), 1);
  EXPECT_EQ(std::u16string(face), u"Liberation Sans");
}

TEST_F(ArialReference, AbcWidthsSplitTheAdvanceAtTheBearings) {
  std::vector<long> bearings = Line(reference_, "bearings");
  std::vector<long> advances = Line(reference_, "advances");
  std::u16string text(kText);
  // Positions in kText, which also index the script's lists.
  for (size_t i : {size_t{0}, size_t{14}, size_t{15}}) {  // 'H', 'j', 'y'
    ABC abc{};
    ASSERT_TRUE(GetCharABCWidthsW(dc_, text[i], text[i], &abc));
    EXPECT_EQ(abc.abcA, bearings[i]) << char(text[i]);
    // abcB is unsigned. It is cast before adding, since the bearings on either side may be
    // negative.
    EXPECT_EQ(abc.abcA + static_cast<long>(abc.abcB) + abc.abcC, advances[i]) << char(text[i]);
  }
}

TEST_F(ArialReference, TextInAPathBracketIsTheGlyphOutline) {
  HFONT unitFont = MakeFont(u"Arial", -2048);  // one pixel per font unit
  SelectObject(dc_, unitFont);
  // Puts the baseline at y = 0, so the path's coordinates are the font's apart from the sign of y.
  SetTextAlign(dc_, TA_BASELINE);
  BeginPath(dc_);
  TextOutW(dc_, 0, 0, u"O", 1);
  EndPath(dc_);
  int count = GetPath(dc_, nullptr, nullptr, 0);
  ASSERT_GT(count, 0);
  std::vector<POINT> points(count);
  std::vector<BYTE> types(count);
  GetPath(dc_, points.data(), types.data(), count);
  std::set<std::pair<long, long>> ends;
  int bezier = 0;
  for (int i = 0; i < count; ++i) {
    // The close flag shares the byte with the point type and has to go before comparing.
    BYTE kind = types[i] & ~PT_CLOSEFIGURE;
    // Bezier points come in threes: two control points, then the point the curve ends at. Counting
    // the run shows which are ends, and another type of point starts the count again.
    bezier = kind == PT_BEZIERTO ? bezier + 1 : 0;
    // Only ends are kept. The path has cubic curves and a TrueType outline quadratic ones, so
    // their control points differ while the points on the curve agree. y is negated because the
    // font counts upwards.
    if (kind != PT_BEZIERTO || bezier % 3 == 0) ends.insert({points[i].x, -points[i].y});
  }
  std::vector<long> oncurve = Line(reference_, "oncurve");
  ASSERT_FALSE(oncurve.empty());
  // The numbers are pairs of x and y; the bound keeps a last number without a partner from being
  // read as one.
  for (size_t i = 0; i + 1 < oncurve.size(); i += 2)
    EXPECT_TRUE(ends.count({oncurve[i], oncurve[i + 1]})) << oncurve[i] << "," << oncurve[i + 1];
  SelectObject(dc_, font_);
  DeleteObject(unitFont);
}

TEST(Glyphs, MissingGlyphsAreMarkedOnRequest) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = MakeFont(u"Arial", -20);
  SelectObject(dc, font);
  const char16_t text[] = u"A\u4E2D";
  WORD glyphs[2];
  // The answer is the number of characters handled, missing ones included.
  EXPECT_EQ(GetGlyphIndicesW(dc, text, 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 2u);
  EXPECT_NE(glyphs[0], 0);
  EXPECT_NE(glyphs[0], 0xFFFF);
  EXPECT_EQ(glyphs[1], 0xFFFF);
  // Without the flag a missing character gives glyph 0, the font's own mark, instead of 0xFFFF.
  GetGlyphIndicesW(dc, text, 2, glyphs, 0);
  EXPECT_EQ(glyphs[1], 0);
  DeleteDC(dc);
  DeleteObject(font);
}

// The box of pixels differing from white.
RECT InkBox(const DibCanvas& canvas) {
  // Starts inside out, so the first inked pixel sets all four sides. A blank canvas keeps right
  // and bottom at -1, less than left and top. Right and bottom are exclusive, as in other
  // rectangles.
  RECT box{canvas.width(), canvas.height(), -1, -1};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) != kWhite) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

TEST(TextOutput, GlyphsStayInsideTheClipAndTheClipRectangle) {
  DibCanvas canvas(120, 40, 24);
  canvas.Clear(kWhite);
  HFONT font = MakeFont(u"Arial", -30);
  SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  HRGN clip = CreateRectRgn(10, 0, 60, 40);
  SelectClipRgn(canvas.dc(), clip);
  TextOutW(canvas.dc(), 0, 0, u"WWWWW", 5);
  RECT ink = InkBox(canvas);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 60);
  // A blank canvas would pass both checks above, with left at 120 and right at -1; this one
  // demands some ink.
  EXPECT_GT(ink.right, ink.left);

  canvas.Clear(kWhite);
  SelectClipRgn(canvas.dc(), nullptr);
  RECT box{0, 0, 25, 40};
  // ETO_CLIPPED limits the text to the box for this call alone. Without ETO_OPAQUE the box itself
  // is not painted.
  ExtTextOutW(canvas.dc(), 0, 0, ETO_CLIPPED, &box, u"WWWWW", 5, nullptr);
  EXPECT_LE(InkBox(canvas).right, 25);
  DeleteObject(clip);
  DeleteObject(font);
}

// A character the font has no glyph for is drawn from an installed face that has it, in the
// cell the advances give it: the characters around it keep their places and their pixels, and
// the cell shows the character, not the font's mark for a missing glyph.
TEST(TextOutput, CharactersTheFaceLacksComeFromAFaceThatHasThemInTheirCells) {
  if (CommandOutput("fc-list ':charset=4e2d' family").empty()) GTEST_SKIP() << "no installed face has U+4E2D";
  constexpr int kCell = 60;
  // Fixed advances put all three runs on the same grid of 60 pixel cells, so they can be compared
  // cell by cell whatever widths the glyphs have.
  const INT cells[3] = {kCell, kCell, kCell};
  HFONT font = MakeFont(u"Arial", -40);
  // Draws three characters on a canvas of their own. The options choose whether the text is read
  // as characters or as glyph numbers.
  const auto draw = [&](UINT options, const char16_t* text) {
    auto canvas = std::make_unique<DibCanvas>(3 * kCell, 60, 24);
    canvas->Clear(kWhite);
    SelectObject(canvas->dc(), font);
    SetBkMode(canvas->dc(), TRANSPARENT);
    ExtTextOutW(canvas->dc(), 0, 5, options, nullptr, text, 3, cells);
    return canvas;
  };
  // Compares columns from up to but not including to, over the full height.
  const auto sameColumns = [](const DibCanvas& a, const DibCanvas& b, int from, int to) {
    for (int y = 0; y < a.height(); ++y)
      for (int x = from; x < to; ++x)
        if (a.At(x, y) != b.At(x, y)) return false;
    return true;
  };
  const auto withMiddle = draw(0, u"A\u4E2DB");
  const auto withSpace = draw(0, u"A B");
  EXPECT_TRUE(sameColumns(*withMiddle, *withSpace, 0, kCell));
  EXPECT_TRUE(sameColumns(*withMiddle, *withSpace, 2 * kCell, 3 * kCell));
  // The middle cell has to differ from a blank one, which shows that something was drawn there.
  EXPECT_FALSE(sameColumns(*withMiddle, *withSpace, kCell, 2 * kCell));

  WORD glyphs[3] = {};
  // Takes the real glyph numbers of A and B, so that only the middle one is swapped for the mark.
  GetGlyphIndicesW(withSpace->dc(), u"A B", 3, glyphs, 0);
  glyphs[1] = 0;  // the font's mark for a missing glyph
  // With ETO_GLYPH_INDEX the string holds glyph numbers; both kinds are 16 bits wide, which the
  // cast relies on.
  const auto missingMark = draw(ETO_GLYPH_INDEX, reinterpret_cast<const char16_t*>(glyphs));
  EXPECT_TRUE(sameColumns(*withMiddle, *missingMark, 0, kCell));
  EXPECT_FALSE(sameColumns(*withMiddle, *missingMark, kCell, 2 * kCell));
  DeleteObject(font);
}

TEST(TextOutput, AlignmentAdvancesAndOpaqueBackground) {
  DibCanvas canvas(100, 30, 24);
  canvas.Clear(kWhite);
  HFONT font = MakeFont(u"Arial", -20);
  SelectObject(canvas.dc(), font);
  // The background mode is still the opaque default, so the whole cell is painted blue and InkBox
  // measures the cell rather than the letters.
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc(), u"Tx", 2, &size);
  SetTextAlign(canvas.dc(), TA_RIGHT | TA_TOP);
  TextOutW(canvas.dc(), 90, 2, u"Tx", 2);
  // The opaque cell spans the advance width and the cell height, ending at the reference point.
  RECT ink = InkBox(canvas);
  EXPECT_EQ(ink.right, 90);
  // With right alignment x = 90 is the right edge, so the cell starts one text width before it.
  EXPECT_EQ(ink.left, 90 - size.cx);
  EXPECT_EQ(ink.top, 2);
  EXPECT_EQ(ink.bottom, 2 + size.cy);

  // Given advances replace the font's.
  canvas.Clear(kWhite);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // TA_UPDATECP starts the text at the current position, ignores the coordinates passed, and moves
  // the position by the advances: 5 + 30 + 30 = 65.
  SetTextAlign(canvas.dc(), TA_LEFT | TA_TOP | TA_UPDATECP);
  MoveToEx(canvas.dc(), 5, 0, nullptr);
  INT dx[] = {30, 30};
  ExtTextOutW(canvas.dc(), 0, 0, 0, nullptr, u"II", 2, dx);
  POINT position{};
  GetCurrentPositionEx(canvas.dc(), &position);
  EXPECT_EQ(position.x, 65);
  // The second letter starts at 5 + 30 = 35, so ink beyond that shows it was moved by the given
  // advance.
  EXPECT_GT(InkBox(canvas).right, 35);
  DeleteObject(font);
}

// Small upright text is drawn from the font's hinted black-and-white glyphs: a stem thinner than
// a pixel still shows as a full column wherever the run starts.
TEST(TextOutput, SmallTextKeepsEveryStem) {
  for (int em : {5, 6, 7, 8, 9, 11}) {
    for (UINT align : {TA_LEFT, TA_CENTER}) {
      DibCanvas canvas(60, 30, 24);
      canvas.Clear(kWhite);
      HFONT font = MakeFont(u"Arial", -em);
      SelectObject(canvas.dc(), font);
      SetBkMode(canvas.dc(), TRANSPARENT);
      SetTextAlign(canvas.dc(), align | TA_BASELINE);
      // Centred on an odd width, the run starts half-way across a pixel.
      INT dx[] = {4, 4, 4, 5};
      ExtTextOutW(canvas.dc(), 20, 20, 0, nullptr, u"lIlI", 4, dx);
      int stems = 0;
      int tallest = 0;
      for (int x = 0; x < canvas.width(); ++x) {
        int column = 0;
        for (int y = 0; y < canvas.height(); ++y) column += canvas.At(x, y) != kWhite;
        // A column counts as a stem when its ink is at least six tenths of the em high: 3 pixels
        // at an em of 5, 7 at 11. Whole-number products avoid rounding. A stem smeared over two
        // full columns would count twice and a missing one not at all.
        if (column * 10 >= em * 6) ++stems;
        tallest = std::max(tallest, column);
      }
      EXPECT_EQ(stems, 4) << "em " << em << (align == TA_CENTER ? ", centred" : "") << "\n"
                          << canvas.Picture(kWhite);
      EXPECT_LE(tallest, em + 1);
      DeleteObject(font);
    }
  }
}

TEST(TextOutput, EscapementTurnsTheBaseline) {
  DibCanvas canvas(60, 120, 24);
  canvas.Clear(kWhite);
  // 900 tenths of a degree is a quarter turn counterclockwise, so the text runs up the page.
  HFONT font = MakeFont(u"Arial", -20, FW_NORMAL, 900);
  SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextAlign(canvas.dc(), TA_BASELINE);
  TextOutW(canvas.dc(), 30, 110, u"HHHHH", 5);
  RECT ink = InkBox(canvas);
  // Upwards from the reference point, to the left of it (ascent side).
  EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 111);
  EXPECT_LE(ink.right, 31);
  DeleteObject(font);
}

TEST(Fonts, WidthUnderlineAndMadeUpBold) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT normal = MakeFont(u"Arial", -40);
  SelectObject(dc, normal);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  LOGFONTW lf{};
  GetObject(normal, sizeof(lf), &lf);
  EXPECT_EQ(lf.lfHeight, -40);
  // lfWidth is the average character width wanted. Doubling it stretches the letters sideways and
  // leaves the height, which the last check confirms.
  lf.lfWidth = 2 * tm.tmAveCharWidth;
  HFONT wide = CreateFontIndirectW(&lf);
  SelectObject(dc, wide);
  TEXTMETRICW wideMetrics{};
  GetTextMetricsW(dc, &wideMetrics);
  // One pixel is allowed for rounding the stretched width.
  EXPECT_NEAR(wideMetrics.tmAveCharWidth, 2 * tm.tmAveCharWidth, 1);
  EXPECT_EQ(wideMetrics.tmHeight, tm.tmHeight);

  // A face without a bold design is made bold one pixel wider per character.
  if (CommandOutput("fc-list ':family=WenQuanYi Zen Hei' family").empty()) {
    DeleteDC(dc);
    GTEST_SKIP() << "no face without a bold design";
  }
  HFONT regular = MakeFont(u"WenQuanYi Zen Hei", -40, FW_NORMAL);
  HFONT bold = MakeFont(u"WenQuanYi Zen Hei", -40, FW_BOLD);
  SIZE regularSize{}, boldSize{};
  SelectObject(dc, regular);
  GetTextExtentPoint32W(dc, u"ABC", 3, &regularSize);
  SelectObject(dc, bold);
  GetTextExtentPoint32W(dc, u"ABC", 3, &boldSize);
  // Three characters, each one pixel wider.
  EXPECT_EQ(boldSize.cx, regularSize.cx + 3);
  // The dc still holds bold, and a selected font cannot be deleted, so a stock font takes its
  // place first.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {normal, wide, regular, bold}) DeleteObject(f);
  DeleteDC(dc);
}

TEST(TextOutput, UnderlinesRunBelowTheBaseline) {
  DibCanvas canvas(80, 40, 24);
  canvas.Clear(kWhite);
  LOGFONTW lf{};
  lf.lfHeight = -30;
  lf.lfUnderline = 1;
  std::u16string arial = u"Arial";
  // No ending zero is copied; the zeroed structure has it.
  std::copy(arial.begin(), arial.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextAlign(canvas.dc(), TA_BASELINE);
  TextOutW(canvas.dc(), 5, 28, u"HH", 2);
  // "H" has no descender: ink below the baseline is the underline, as wide as the text.
  int below = 0;
  // The baseline is at y = 28, so counting starts one row below it. Only pure black counts, which
  // a partly covered pixel is not.
  for (int x = 0; x < 80; ++x)
    for (int y = 29; y < 40; ++y) below += canvas.At(x, y) == 0;
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc(), u"HH", 2, &size);
  // One full row as wide as the text is the least an underline can have; a thicker one gives more.
  EXPECT_GE(below, size.cx);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(DrawText, CalcRectMeasuresAndAlignmentPlacesLines) {
  DibCanvas canvas(200, 60, 24);
  canvas.Clear(kWhite);
  HFONT font = MakeFont(u"Arial", -16);
  SelectObject(canvas.dc(), font);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc(), &tm);
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc(), u"Label", 5, &size);
  RECT r{10, 10, 10, 10};
  // DT_CALCRECT changes the rectangle instead of drawing and still answers the height. The & marks
  // the next letter for underlining and takes no room, so the width is that of "Label".
  EXPECT_EQ(DrawTextW(canvas.dc(), u"La&bel", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(r.right - r.left, size.cx);
  EXPECT_EQ(r.bottom - r.top, tm.tmHeight);
  RECT two{0, 0, 200, 60};
  // Without DT_SINGLELINE the line break counts, which gives two lines of text height.
  EXPECT_EQ(DrawTextW(canvas.dc(), u"one\ntwo", -1, &two, DT_CALCRECT), 2 * tm.tmHeight);

  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT box{0, 0, 200, 60};
  // DT_BOTTOM works together with DT_SINGLELINE only.
  DrawTextW(canvas.dc(), u"Label", -1, &box, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
  RECT ink = InkBox(canvas);
  // The text is centred by its advances, and the space beside the first and last letters can
  // differ, so the middle of the ink may be off by up to 3 pixels.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  EXPECT_LE(ink.bottom, 60);
  EXPECT_GT(ink.top, 60 - tm.tmHeight);
  DeleteObject(font);
}

}  // namespace

namespace {

// One enumerated font, with names and structures copied so that they outlive the callback.
struct Listed {
  std::u16string face, fullName, style, script;
  LOGFONTW logical;
  TEXTMETRICW metrics;
  DWORD type;
};

// Lists the fonts for a face name and character set; an empty name asks for all families. A
// stopAfter above 0 ends the listing at that many entries and needs at least that many to exist,
// or the check on the answer fails.
std::vector<Listed> Enumerate(const char16_t* face, BYTE charset, int stopAfter = 0) {
  // The callback is a plain function and cannot capture, so its state travels through the LPARAM.
  // The call returns before run goes out of scope.
  struct Run {
    std::vector<Listed> seen;
    int stopAfter;
  } run{{}, stopAfter};
  LOGFONTW query{};
  query.lfCharSet = charset;
  std::u16string_view name(face);
  std::copy(name.begin(), name.end(), query.lfFaceName);
  HDC dc = CreateCompatibleDC(nullptr);
  int answer = EnumFontFamiliesExW(
      dc, &query,
      [](const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
        auto& r = *reinterpret_cast<Run*>(data);
        // The LOGFONTW is the first member of the larger structure, which carries the full name,
        // style and script.
        const auto* e = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
        r.seen.push_back({e->elfLogFont.lfFaceName, e->elfFullName, e->elfStyle, e->elfScript, *font, *metrics, type});
        // The entry is stored before the test, so the size is at least 1 and a stopAfter of 0 is
        // never met.
        return static_cast<int>(r.seen.size()) == r.stopAfter ? 0 : 1;
      },
      reinterpret_cast<LPARAM>(&run), 0);
  DeleteDC(dc);
  // The call passes on the callback's last answer: 0 when stopped early, otherwise 1, also when no
  // font matched and the callback did not run.
  EXPECT_EQ(answer, stopAfter ? 0 : 1);
  return run.seen;
}

std::string Narrow(const std::u16string& s) {
  std::string out;
  // The first call measures and the second converts. With the length given, no ending zero is
  // counted or written.
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  out.resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

TEST(FontEnumeration, OneEntryAFamilyAndEveryFamilyThatFontconfigLists) {
  // fontconfig's own listing of the outline faces that write Western text (the script listed
  // here; a CJK-only face is not): each face's family names, comma-separated.
  const std::string listing = CommandOutput("fc-list -f '%{family}\\n' ':scalable=true:charset=e9'");
  if (listing.empty()) GTEST_SKIP() << "fc-list (Debian package fontconfig) is missing";
  // One set of names for each face, as a face may have several; anyName joins them all. The
  // comparison needs both, as it runs in two directions.
  std::vector<std::set<std::string>> faces;
  std::set<std::string> anyName;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::set<std::string> names;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, ',');) names.insert(part);
    anyName.insert(names.begin(), names.end());
    faces.push_back(names);
  }

  std::set<std::string> families;
  for (const Listed& l : Enumerate(u"", ANSI_CHARSET)) {
    // insert reports false for a name already there, so a family listed twice fails here.
    EXPECT_TRUE(families.insert(Narrow(l.face)).second) << Narrow(l.face) << " twice";
    EXPECT_EQ(l.logical.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(l.script, u"Western");
    EXPECT_EQ(l.type, TRUETYPE_FONTTYPE);
    // The em is a whole number of pixels (glyphs are hinted at it), so the cell can miss the
    // height asked by half an em pixel's share of the cell, besides ascent and descent rounding
    // apart: a math face's cell is over six ems, and at 16 pixels it comes out 13 or 20.
    const double emPixels = std::max<LONG>(1, l.metrics.tmHeight - l.metrics.tmInternalLeading);
    // For an ordinary cell of 18 pixels with an em of 16 the slack is about 1.6. For a cell of 20
    // with an em of 3 it is about 4.3, enough for being 4 above the 16 asked.
    const double slack = 1 + 0.5 * l.metrics.tmHeight / emPixels;
    EXPECT_NEAR(l.metrics.tmHeight, l.logical.lfHeight, slack) << "metrics of the listed logical font " << Narrow(l.face);
  }
  // What was listed must be installed, and each installed face must be listed under at least one
  // of its names; which one is left open.
  for (const std::string& family : families) EXPECT_TRUE(anyName.count(family)) << family << " is not installed";
  for (const auto& names : faces) {
    bool listed = false;
    for (const std::string& n : names) listed = listed || families.count(n);
    EXPECT_TRUE(listed) << *names.begin() << " was not listed";
  }
  ASSERT_TRUE(families.count("Liberation Sans"));
}

TEST(FontEnumeration, AFamilysFacesScriptsAndAnEarlyEnd) {
  std::vector<std::string> faces;
  // The name is in lower case: matching ignores case, while the names that come back are written
  // as the font has them.
  for (const Listed& l : Enumerate(u"liberation sans", ANSI_CHARSET)) {
    faces.push_back(Narrow(l.fullName) + "|" + Narrow(l.style) + "|" + std::to_string(l.logical.lfWeight) + "|" +
                    std::to_string(l.logical.lfItalic));
  }
  // Vectors are compared, so the order counts as well: regular before italic, then the bold pair.
  EXPECT_EQ(faces, (std::vector<std::string>{"Liberation Sans|Regular|400|0", "Liberation Sans Italic|Italic|400|1",
                                             "Liberation Sans Bold|Bold|700|0", "Liberation Sans Bold Italic|Bold Italic|700|1"}));

  // Liberation covers Cyrillic and Greek, not Thai; every script it covers comes with DEFAULT_CHARSET.
  std::set<std::u16string> scripts;
  for (const Listed& l : Enumerate(u"Liberation Sans", DEFAULT_CHARSET)) {
    // With DEFAULT_CHARSET an entry comes for each script of each style; one style is enough to
    // gather the scripts.
    if (l.style == u"Regular") scripts.insert(l.script);
  }
  EXPECT_TRUE(scripts.count(u"Cyrillic") && scripts.count(u"Greek") && scripts.count(u"Western"));
  EXPECT_FALSE(scripts.count(u"Thai"));
  for (const Listed& l : Enumerate(u"", RUSSIAN_CHARSET)) EXPECT_EQ(l.logical.lfCharSet, RUSSIAN_CHARSET);

  EXPECT_EQ(Enumerate(u"", DEFAULT_CHARSET, 1).size(), 1u) << "a callback answering 0 ends it";
  // An unknown name gives no entries instead of a substitute face.
  EXPECT_TRUE(Enumerate(u"No Such Face", DEFAULT_CHARSET).empty());
}

}  // namespace
