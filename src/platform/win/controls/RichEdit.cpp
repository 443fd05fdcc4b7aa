// RichEdit20W: an edit control whose characters carry formats (bold, italic, underline,
// strike-out, colour, background, size, face, link), with paragraphs ending in CR. It lays its
// text out in lines (wrapped when multi-line), shows links it finds when asked to, and tells the
// parent of link clicks (EN_LINK) and of changes (EN_CHANGE) as its event mask says.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/mul_div.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Keeps UTF-16 text with one format index per character, and lays out, paints and edits it as
// messages ask. text and formatOf must stay equally long, and each index must name an entry of
// formats, where entry 0 is the default. Edits mark the layout dirty through Invalidate, and Lay
// rebuilds links and lines when geometry is next needed, so code that reads lines has to call Lay
// first. Typing, deleting, pasting and EM_REPLACESEL all meet in ReplaceSelection. A line break is
// one CR inside, but CR LF on the clipboard and in WM_GETTEXT.
constexpr size_t kMaxLength = 1 << 20;
// Keeps indices well below UINT16_MAX, which SetFormat uses as its mark for "not mapped yet".
constexpr size_t kMaxFormats = 4096;
constexpr LONG kDefaultLimit = 32767;
constexpr int kMargin = 2;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

struct CharFormat {
  DWORD effects = 0;  // CFE_BOLD ... CFE_LINK
  COLORREF colour = CLR_DEFAULT;
  COLORREF back = CLR_NONE;
  LONG twips = 0;  // 0: the control's font size
  std::u16string face;
  // Intern relies on this comparison, so a new field takes part in telling formats apart without
  // further code.
  bool operator==(const CharFormat&) const = default;
};

// Positions are indices into the text. On a wrapped line, end equals the start of the next line,
// so that position belongs to both, and LineOf gives it to the later one.
struct Line {
  int start = 0;
  int end = 0;  // past the last character shown (the CR excluded)
  int top = 0;
  int height = 0;
  // Holds end - start + 1 entries, in client coordinates with the margin included, so an empty
  // line still has one edge for the caret.
  std::vector<int> x;  // left edge of each character, and one past the last
};

struct RichState {
  std::u16string text;
  // Changed in step with text, by the same start and count, in ReplaceSelection and SetText.
  std::vector<uint16_t> formatOf;  // by character
  std::vector<CharFormat> formats{CharFormat{}};
  std::vector<HFONT> fonts;        // by format, made on demand
  uint16_t typing = 0;             // the format of what is typed next
  // The fixed end of the selection; caret is the moving end and may lie before it. Use SelStart
  // and SelEnd where order matters.
  int anchor = 0;
  int caret = 0;
  DWORD events = 0;
  bool autoUrl = false;
  std::vector<CHARRANGE> links;
  COLORREF background = CLR_DEFAULT;
  LONG limit = kDefaultLimit;
  // The font given by WM_SETFONT. The control derives its own fonts from it and does not delete
  // it.
  HFONT font = nullptr;
  std::vector<Line> lines;
  bool dirty = true;
  int topLine = 0;
  bool focused = false;
  bool selecting = false;
};

RichState& State(HWND hwnd) { return *StateOf<RichState>(hwnd); }
int Length(HWND hwnd) { return static_cast<int>(State(hwnd).text.size()); }
int SelStart(const RichState& s) { return std::min(s.anchor, s.caret); }
int SelEnd(const RichState& s) { return std::max(s.anchor, s.caret); }

// Must run while none of these fonts is selected into a device context, since DeleteObject fails
// on a selected font; Lay and Paint put the old font back after each run. FontFor fills the
// emptied cache again.
void DropFonts(RichState& s) {
  for (HFONT f : s.fonts) {
    if (f) DeleteObject(f);
  }
  s.fonts.clear();
}

// Returns the index of an equal format, or adds one, so characters that look alike share an index
// and can be drawn as one run. Entries are not removed, and a full table answers 0, the default
// format.
uint16_t Intern(RichState& s, const CharFormat& format) {
  for (size_t i = 0; i < s.formats.size(); ++i) {
    if (s.formats[i] == format) return static_cast<uint16_t>(i);
  }
  if (s.formats.size() >= kMaxFormats) return 0;
  s.formats.push_back(format);
  return static_cast<uint16_t>(s.formats.size() - 1);
}

HFONT FontFor(HWND hwnd, uint16_t index) {
  RichState& s = State(hwnd);
  // formats may have grown since the last call; the new slots start as null and are filled below.
  if (s.fonts.size() < s.formats.size()) s.fonts.resize(s.formats.size(), nullptr);
  if (s.fonts[index]) return s.fonts[index];
  LOGFONTW logical{};
  GetObjectW(FontOrDefault(s.font), sizeof logical, &logical);
  const CharFormat& f = s.formats[index];
  if (f.effects & CFE_BOLD) logical.lfWeight = FW_BOLD;
  // Italic, underline and strike-out are set outright, so the control font's own are overridden,
  // whereas its weight is kept unless the format is bold.
  logical.lfItalic = (f.effects & CFE_ITALIC) ? 1 : 0;
  logical.lfUnderline = (f.effects & (CFE_UNDERLINE | CFE_LINK)) ? 1 : 0;
  logical.lfStrikeOut = (f.effects & CFE_STRIKEOUT) ? 1 : 0;
  // Twips are 1/1440 inch, taken at 96 dots per inch: 240 twips (12 points) gives -16. The
  // negative sign asks for character height rather than cell height.
  if (f.twips > 0) logical.lfHeight = -MulDiv(f.twips, 96, 1440);
  if (!f.face.empty()) {
    // The name is cut to leave room for the terminator that LOGFONTW requires.
    const size_t n = std::min<size_t>(f.face.size(), LF_FACESIZE - 1);
    std::copy_n(f.face.data(), n, logical.lfFaceName);
    logical.lfFaceName[n] = 0;
  }
  s.fonts[index] = CreateFontIndirectW(&logical);
  return s.fonts[index];
}

// ---- links ----

bool InLink(const RichState& s, int position) {
  // Out-of-range positions answer false, which lets LinkAround walk off either end and lets
  // TellLink take the -1 of CharUnder.
  if (position < 0 || position >= static_cast<int>(s.text.size())) return false;
  if (s.formats[s.formatOf[position]].effects & CFE_LINK) return true;
  return std::any_of(s.links.begin(), s.links.end(), [&](const CHARRANGE& r) { return position >= r.cpMin && position < r.cpMax; });
}

// Widens from the position while the neighbours are in a link. Two links that touch therefore come
// out as one range, and a position outside links with no link beside it gives an empty range.
CHARRANGE LinkAround(const RichState& s, int position) {
  CHARRANGE r{position, position};
  while (r.cpMin > 0 && InLink(s, r.cpMin - 1)) --r.cpMin;
  while (InLink(s, r.cpMax)) ++r.cpMax;
  return r;
}

// Folds ASCII capitals in the text alone, so the prefix must be given in lower case. The caller
// keeps at within the text, or the subtraction would wrap.
bool StartsWithNoCase(const std::u16string& text, size_t at, std::u16string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[at + i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool Space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void FindLinks(RichState& s) {
  s.links.clear();
  if (!s.autoUrl) return;
  static constexpr std::u16string_view kStarts[] = {u"http://", u"https://", u"ftp://", u"mailto:", u"file:", u"www."};
  for (size_t i = 0; i < s.text.size(); ++i) {
    if (i > 0 && !Space(s.text[i - 1])) continue;
    for (std::u16string_view start : kStarts) {
      if (!StartsWithNoCase(s.text, i, start)) continue;
      size_t end = i + start.size();
      while (end < s.text.size() && !Space(s.text[end])) ++end;
      if (end > i + start.size()) s.links.push_back(CHARRANGE{static_cast<LONG>(i), static_cast<LONG>(end)});
      // end is at white space or at the end of the text, so the loop's own increment moves to the
      // next possible start.
      i = end;
      break;
    }
  }
}

// ---- layout ----

int Width(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // At least 1, so that a very narrow window still gives the wrapping a positive width.
  return std::max(1, static_cast<int>(client.right) - 2 * kMargin);
}

// Rebuilds the links and lines if anything changed. Each paragraph is measured in runs of one
// format and then cut into lines. Even empty text, or a CR at the very end, yields a line for the
// caret, so lines is not empty afterwards.
void Lay(HWND hwnd) {
  RichState& s = State(hwnd);
  if (!s.dirty) return;
  s.dirty = false;
  FindLinks(s);
  s.lines.clear();
  const bool wrap = StyleOf(hwnd) & ES_MULTILINE;
  const int width = Width(hwnd);
  HDC hdc = GetDC(hwnd);
  int top = kMargin;
  size_t start = 0;
  for (;;) {
    size_t end = s.text.find(u'\r', start);
    if (end == std::u16string::npos) end = s.text.size();
    // Character edges of the paragraph, a run of one format at a time.
    std::vector<int> x{0};
    std::vector<int> heights;
    for (size_t run = start; run < end;) {
      size_t stop = run;
      while (stop < end && s.formatOf[stop] == s.formatOf[run]) ++stop;
      HGDIOBJ old = SelectObject(hdc, FontFor(hwnd, s.formatOf[run]));
      std::vector<int> extents(stop - run);
      SIZE size{};
      // With no pointer for the fitting count, the maximum extent is ignored and all widths are
      // returned. They are running totals from the start of the run, so base is added to each.
      GetTextExtentExPointW(hdc, s.text.data() + run, static_cast<int>(stop - run), 0, nullptr, extents.data(), &size);
      TEXTMETRICW metrics{};
      GetTextMetricsW(hdc, &metrics);
      SelectObject(hdc, old);
      const int base = x.back();
      for (int e : extents) x.push_back(base + e);
      heights.insert(heights.end(), stop - run, metrics.tmHeight);
      run = stop;
    }
    // Gives a line without characters the height of the font that typing there would use.
    const int plainHeight = FontHeight(FontFor(hwnd, s.typing));
    size_t lineStart = start;
    // The test comes last so that an empty paragraph still produces one line.
    do {
      size_t lineEnd = end;
      if (wrap) {
        size_t fit = lineStart;
        while (fit < end && x[fit + 1 - start] - x[lineStart - start] <= width) ++fit;
        if (fit < end) {
          size_t space = fit;
          while (space > lineStart && !Space(s.text[space - 1])) --space;
          // A word too long for the line is cut where it stops fitting, but at least one character
          // is taken, or the loop would not advance.
          lineEnd = space > lineStart ? space : std::max(fit, lineStart + 1);
        }
      }
      Line line;
      line.start = static_cast<int>(lineStart);
      line.end = static_cast<int>(lineEnd);
      line.top = top;
      line.height = plainHeight;
      for (size_t i = lineStart; i < lineEnd; ++i) line.height = std::max(line.height, heights[i - start]);
      // Includes lineEnd itself, to store the edge after the last character.
      for (size_t i = lineStart; i <= lineEnd; ++i) line.x.push_back(kMargin + x[i - start] - x[lineStart - start]);
      top += line.height;
      s.lines.push_back(std::move(line));
      lineStart = lineEnd;
    } while (lineStart < end);
    // Leaves when no CR was found. After a CR that ends the text, start equals the size, and one
    // more pass adds the empty last line.
    if (end >= s.text.size()) break;
    start = end + 1;
  }
  ReleaseDC(hwnd, hdc);
}

int LineOf(HWND hwnd, int position) {
  Lay(hwnd);
  const auto& lines = State(hwnd).lines;
  // Searching from the end finds the last line starting at or before the position, which puts a
  // wrap boundary at the start of the lower line.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    if (position >= lines[i].start) return i;
  }
  return 0;
}

POINT PointOf(HWND hwnd, int position) {
  const Line& line = State(hwnd).lines[LineOf(hwnd, position)];
  // A position on the CR is past the shown characters and is clamped to the line's right edge.
  const int offset = std::clamp(position - line.start, 0, line.end - line.start);
  const int scroll = State(hwnd).lines[State(hwnd).topLine].top - kMargin;
  return POINT{line.x[offset], line.top - scroll};
}

// Takes client coordinates and answers the nearest character boundary. A point above the text
// falls to the first line and one below it to the last.
int PositionAt(HWND hwnd, POINT at) {
  Lay(hwnd);
  const RichState& s = State(hwnd);
  const int scroll = s.lines[s.topLine].top - kMargin;
  const Line* chosen = &s.lines.back();
  for (const Line& line : s.lines) {
    if (at.y + scroll < line.top + line.height) {
      chosen = &line;
      break;
    }
  }
  int best = chosen->start;
  for (int i = 0; i <= chosen->end - chosen->start; ++i) {
    // With edges at 10 and 20, a point at 14 picks the first and 17 the second; a tie keeps the
    // earlier one.
    if (std::abs(chosen->x[i] - at.x) < std::abs(chosen->x[best - chosen->start] - at.x)) best = chosen->start + i;
  }
  return best;
}

// ---- changes ----

void Invalidate(HWND hwnd) {
  State(hwnd).dirty = true;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void PlaceCaret(HWND hwnd) {
  RichState& s = State(hwnd);
  // The caret is shared by the windows of a thread, so a control without focus must leave it
  // alone.
  if (!s.focused) return;
  Lay(hwnd);
  const int line = LineOf(hwnd, s.caret);
  if (line < s.topLine) s.topLine = line;
  RECT client;
  // Scrolls down by whole lines until the caret's line fits. Stopping at that line itself covers a
  // window too low to show even one.
  GetClientRect(hwnd, &client);
  while (s.topLine < line && s.lines[line].top + s.lines[line].height - s.lines[s.topLine].top > client.bottom - kMargin) ++s.topLine;
  const POINT at = PointOf(hwnd, s.caret);
  // Made anew each time, because its height follows the line and an existing caret cannot be
  // resized.
  DestroyCaret();
  CreateCaret(hwnd, nullptr, 1, s.lines[line].height);
  SetCaretPos(at.x, at.y);
  ShowCaret(hwnd);
}

void Select(HWND hwnd, int anchor, int caret) {
  RichState& s = State(hwnd);
  s.anchor = std::clamp(anchor, 0, Length(hwnd));
  s.caret = std::clamp(caret, 0, Length(hwnd));
  // Typing carries on in the format of the character before the caret. At position 0, or with a
  // selection, the typing format stays as it was.
  if (s.anchor == s.caret && s.caret > 0) s.typing = s.formatOf[s.caret - 1];
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd);
}

// Turns CR LF and a lone LF into one CR, the form the layout searches for: "a\r\nb\nc" becomes
// "a\rb\rc". The result is cut at kMaxLength.
std::u16string Paragraphs(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size() && out.size() < kMaxLength; ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    out += text[i] == u'\n' ? u'\r' : text[i];
  }
  return out;
}

void TellChange(HWND hwnd) {
  if (State(hwnd).events & ENM_CHANGE) NotifyParent(hwnd, EN_CHANGE);
}

// Puts text in place of the selection in the typing format; false when the limit refuses all.
bool ReplaceSelection(HWND hwnd, std::u16string_view given, bool byUser) {
  RichState& s = State(hwnd);
  std::u16string text = Paragraphs(given);
  const int start = SelStart(s), end = SelEnd(s);
  // The selection's length counts as free, since it is about to go. With limit 10, length 8 and 3
  // selected, the user has room for 5. Text set by the program is held to kMaxLength rather than
  // the limit, so the user's room can come out negative and is raised to 0.
  const size_t room = byUser ? static_cast<size_t>(std::max<LONG>(0, s.limit - (Length(hwnd) - (end - start)))) : kMaxLength - (Length(hwnd) - (end - start));
  if (text.size() > room) text.resize(room);
  // Nothing to insert and nothing to remove: this counts as a refusal just when the caller did
  // give text.
  if (text.empty() && start == end) return !given.empty() ? false : true;
  const uint16_t format = s.typing;
  s.text.replace(start, end - start, text);
  s.formatOf.erase(s.formatOf.begin() + start, s.formatOf.begin() + end);
  s.formatOf.insert(s.formatOf.begin() + start, text.size(), format);
  s.anchor = s.caret = start + static_cast<int>(text.size());
  s.typing = format;
  Invalidate(hwnd);
  PlaceCaret(hwnd);
  // Told last, when text, formats and caret agree, because the parent may call back into the
  // control from the notification.
  TellChange(hwnd);
  return true;
}

void SetText(HWND hwnd, LPCWSTR text) {
  RichState& s = State(hwnd);
  s.text = Paragraphs(text ? std::u16string_view(text) : std::u16string_view());
  s.formatOf.assign(s.text.size(), 0);
  s.typing = 0;
  s.anchor = s.caret = 0;
  s.topLine = 0;
  Invalidate(hwnd);
  PlaceCaret(hwnd);
  TellChange(hwnd);
}

// ---- character formats ----

CharFormat Apply(CharFormat f, const CHARFORMAT2W& given) {
  const DWORD effects = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK;
  // Bits outside the mask keep their old value. On a bold format, a mask of CFM_ITALIC with
  // CFE_ITALIC set gives bold italic; a mask of CFM_BOLD with no effects removes the bold.
  f.effects = (f.effects & ~(given.dwMask & effects)) | (given.dwEffects & given.dwMask & effects);
  if (given.dwMask & CFM_COLOR) f.colour = (given.dwEffects & CFE_AUTOCOLOR) ? CLR_DEFAULT : given.crTextColor;
  // The upper bound is 1638 points at 20 twips each; 0 goes back to the control's own size.
  if (given.dwMask & CFM_SIZE) f.twips = std::clamp<LONG>(given.yHeight, 0, 1638 * 20);
  if (given.dwMask & CFM_FACE) {
    size_t n = 0;
    while (n < LF_FACESIZE && given.szFaceName[n]) ++n;
    f.face.assign(given.szFaceName, n);
  }
  // The shorter CHARFORMATW has no background field, so the mask bit counts only with the full
  // record.
  if (given.cbSize >= sizeof(CHARFORMAT2W) && (given.dwMask & CFM_BACKCOLOR)) {
    f.back = (given.dwEffects & CFE_AUTOBACKCOLOR) ? CLR_NONE : given.crBackColor;
  }
  return f;
}

BOOL SetFormat(HWND hwnd, WPARAM which, const CHARFORMAT2W* given) {
  if (!given || given->cbSize < CHARFORMATW_SIZE) return FALSE;
  CHARFORMAT2W format{};
  // Copies as much as the caller's record holds; for a short one the remaining fields stay zero.
  std::memcpy(&format, given, std::min<size_t>(given->cbSize, sizeof format));
  RichState& s = State(hwnd);
  if (which == SCF_DEFAULT) {
    // Changed in place, so characters with index 0 follow at once, while other formats are full
    // copies and do not.
    s.formats[0] = Apply(s.formats[0], format);
  } else {
    const bool all = which & SCF_ALL;
    const int start = all ? 0 : SelStart(s), end = all ? Length(hwnd) : SelEnd(s);
    // Remembers the new index for each old one, so Apply and Intern run once per distinct format
    // rather than once per character.
    std::vector<uint16_t> mapped(s.formats.size(), UINT16_MAX);
    auto remap = [&](uint16_t index) {
      if (mapped[index] == UINT16_MAX) mapped[index] = Intern(s, Apply(s.formats[index], format));
      // Intern may have added an entry, and mapped has to cover its index too.
      mapped.resize(s.formats.size(), UINT16_MAX);
      return mapped[index];
    };
    for (int i = start; i < end; ++i) s.formatOf[i] = remap(s.formatOf[i]);
    // With nothing selected, no character changes and the format is kept for what is typed next.
    if (start == end || all) s.typing = remap(s.typing);
  }
  // Needed for the default format above all: its index stays the same, so its cached font would be
  // out of date.
  DropFonts(s);
  Invalidate(hwnd);
  PlaceCaret(hwnd);
  return TRUE;
}

// Fills what the caller's record holds room for; the mask keeps what the range agrees on.
void GetFormat(HWND hwnd, WPARAM which, CHARFORMAT2W* out) {
  if (!out || out->cbSize < CHARFORMATW_SIZE) return;
  const RichState& s = State(hwnd);
  std::vector<uint16_t> used;
  if (which == SCF_DEFAULT) used.push_back(0);
  else if (SelStart(s) == SelEnd(s)) used.push_back(s.typing);
  else used.assign(s.formatOf.begin() + SelStart(s), s.formatOf.begin() + SelEnd(s));
  // used has at least one entry in each of the three cases, so front() is valid.
  const CharFormat& first = s.formats[used.front()];
  DWORD mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK | CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_BACKCOLOR;
  for (uint16_t index : used) {
    const CharFormat& f = s.formats[index];
    for (DWORD effect : {CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT, CFE_LINK}) {
      // Works because the CFE_ and CFM_ constants of these five effects share their bit values.
      // With bold and plain text selected, CFM_BOLD is dropped from the mask.
      if ((f.effects & effect) != (first.effects & effect)) mask &= ~effect;
    }
    if (f.colour != first.colour) mask &= ~CFM_COLOR;
    if (f.twips != first.twips) mask &= ~CFM_SIZE;
    if (f.face != first.face) mask &= ~CFM_FACE;
    if (f.back != first.back) mask &= ~CFM_BACKCOLOR;
  }
  const UINT size = std::min<UINT>(out->cbSize, sizeof(CHARFORMAT2W));
  CHARFORMAT2W made{};
  made.cbSize = size;
  made.dwMask = size >= sizeof(CHARFORMAT2W) ? mask : mask & ~CFM_BACKCOLOR;
  made.dwEffects = first.effects | (first.colour == CLR_DEFAULT ? CFE_AUTOCOLOR : 0) | (first.back == CLR_NONE ? CFE_AUTOBACKCOLOR : 0);
  made.crTextColor = first.colour == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : first.colour;
  made.crBackColor = first.back == CLR_NONE ? GetSysColor(COLOR_WINDOW) : first.back;
  LOGFONTW logical{};
  GetObjectW(FontOrDefault(s.font), sizeof logical, &logical);
  // The reverse of the sum in FontFor: a font height of -12 is reported as 180 twips, or 9 points.
  made.yHeight = first.twips ? first.twips : std::abs(logical.lfHeight) * 1440 / 96;
  const std::u16string face = first.face.empty() ? std::u16string(logical.lfFaceName) : first.face;
  std::copy_n(face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1), made.szFaceName);
  made.wWeight = (first.effects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  // Writes no more than the caller's cbSize announced.
  std::memcpy(out, &made, size);
}

// Copies characters with their bare CR, so offsets match selection positions. The caller's buffer
// must hold the range plus a terminator; a negative cpMax means the end of the text.
LRESULT TextRange(HWND hwnd, TEXTRANGEW* range) {
  if (!range || !range->lpstrText) return 0;
  const int length = Length(hwnd);
  const int start = std::clamp<LONG>(range->chrg.cpMin, 0, length);
  const int end = range->chrg.cpMax < 0 ? length : std::clamp<LONG>(range->chrg.cpMax, start, length);
  std::copy_n(State(hwnd).text.data() + start, end - start, range->lpstrText);
  range->lpstrText[end - start] = 0;
  return end - start;
}

std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'\r') out += u'\n';
  }
  return out;
}

// ---- painting ----

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  Lay(hwnd);
  RichState& s = State(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH background = s.background == CLR_DEFAULT ? GetSysColorBrush(COLOR_WINDOW) : CreateSolidBrush(s.background);
  FillRect(hdc, &client, background);
  // A system colour brush belongs to the system and must not be deleted, unlike one made by
  // CreateSolidBrush.
  if (s.background != CLR_DEFAULT) DeleteObject(background);
  SetBkMode(hdc, TRANSPARENT);
  const int scroll = s.lines[s.topLine].top - kMargin;
  const int selStart = SelStart(s), selEnd = SelEnd(s);
  // The selection is hidden without focus unless the style asks to keep it.
  const bool showSelection = s.focused || (StyleOf(hwnd) & ES_NOHIDESEL);
  for (size_t l = s.topLine; l < s.lines.size(); ++l) {
    const Line& line = s.lines[l];
    const int y = line.top - scroll;
    if (y > client.bottom) break;
    for (int run = line.start; run < line.end;) {
      const bool selected = showSelection && run >= selStart && run < selEnd;
      const bool link = InLink(s, run);
      int stop = run;
      // A run ends where the format, the selected state or the link state changes, so one font and
      // one colour serve all of it.
      while (stop < line.end && s.formatOf[stop] == s.formatOf[run] && (showSelection && stop >= selStart && stop < selEnd) == selected &&
             InLink(s, stop) == link) {
        ++stop;
      }
      const CharFormat& f = s.formats[s.formatOf[run]];
      RECT box{line.x[run - line.start], y, line.x[stop - line.start], y + line.height};
      if (selected || f.back != CLR_NONE) {
        HBRUSH fill = selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : CreateSolidBrush(f.back);
        FillRect(hdc, &box, fill);
        if (!selected) DeleteObject(fill);
      }
      HGDIOBJ old = SelectObject(hdc, FontFor(hwnd, link ? Intern(s, [&] { CharFormat u = f; u.effects |= CFE_LINK; return u; }()) : s.formatOf[run]));
      TEXTMETRICW metrics{};
      GetTextMetricsW(hdc, &metrics);
      SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : link ? kLinkColour
                                 : f.colour == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : f.colour);
      ExtTextOutW(hdc, box.left, y + line.height - metrics.tmHeight, 0, nullptr, s.text.data() + run, static_cast<UINT>(stop - run), nullptr);
      SelectObject(hdc, old);
      run = stop;
    }
  }
  EndPaint(hwnd, &paint);
}

// ---- input ----

bool TellLink(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int position) {
  RichState& s = State(hwnd);
  if (!(s.events & ENM_LINK) || !InLink(s, position)) return false;
  ENLINK link{};
  link.msg = message;
  link.wParam = wParam;
  link.lParam = lParam;
  link.chrg = LinkAround(s, position);
  return NotifyParent(hwnd, link.nmhdr, EN_LINK) != 0;
}

int CharAtPointer(HWND hwnd, LPARAM lParam) { return PositionAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); }

// The character under the pointer itself (not the nearest boundary), or -1.
int CharUnder(HWND hwnd, LPARAM lParam) {
  const int at = CharAtPointer(hwnd, lParam);
  const RichState& s = State(hwnd);
  // The nearest boundary may be the character's right edge. For one spanning 10 to 20, a pointer
  // at 17 gives the position after it, so the one before is tried as well. A CR has no width and
  // cannot match.
  for (int candidate : {at, at - 1}) {
    if (candidate < 0 || candidate >= Length(hwnd)) continue;
    const POINT left = PointOf(hwnd, candidate);
    const Line& line = s.lines[LineOf(hwnd, candidate)];
    const int right = line.x[std::min(candidate + 1 - line.start, line.end - line.start)];
    if (GET_X_LPARAM(lParam) >= left.x && GET_X_LPARAM(lParam) < right) return candidate;
  }
  return -1;
}

void Key(HWND hwnd, WPARAM vk) {
  RichState& s = State(hwnd);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  Lay(hwnd);
  int to = s.caret;
  const int line = LineOf(hwnd, s.caret);
  switch (vk) {
    // Without Shift, an arrow key collapses a selection to its near end instead of moving. The -1
    // possible here, like one past the end for VK_RIGHT, is clamped by Select.
    case VK_LEFT: to = (!shift && s.anchor != s.caret) ? SelStart(s) : s.caret - 1; break;
    case VK_RIGHT: to = (!shift && s.anchor != s.caret) ? SelEnd(s) : s.caret + 1; break;
    case VK_HOME: to = control ? 0 : s.lines[line].start; break;
    case VK_END: to = control ? Length(hwnd) : s.lines[line].end; break;
    case VK_UP:
    case VK_DOWN: {
      const int next = line + (vk == VK_UP ? -1 : 1);
      if (next < 0 || next >= static_cast<int>(s.lines.size())) return;
      const POINT at = PointOf(hwnd, s.caret);
      // PositionAt adds the scroll offset again, so the line's top is first turned into a client
      // coordinate. It then finds the boundary nearest the caret's x on that line.
      to = PositionAt(hwnd, POINT{at.x, s.lines[next].top - (s.lines[s.topLine].top - kMargin)});
      break;
    }
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) return;
      if (s.anchor == s.caret) {
        if (s.caret >= Length(hwnd)) return;
        // Selects the character after the caret, so that deleting it is an ordinary replacement
        // with nothing.
        s.anchor = s.caret + 1;
      }
      ReplaceSelection(hwnd, u"", true);
      return;
    default: return;
  }
  Select(hwnd, shift ? s.anchor : to, to);
}

void Char(HWND hwnd, char16_t c) {
  RichState& s = State(hwnd);
  const bool readOnly = StyleOf(hwnd) & ES_READONLY;
  switch (c) {
    case 1: Select(hwnd, 0, Length(hwnd)); return;  // Ctrl+A
    // Sent as messages rather than handled here, so keys and programs take the same path.
    case 3: SendMessageW(hwnd, WM_COPY, 0, 0); return;
    case 22: SendMessageW(hwnd, WM_PASTE, 0, 0); return;
    case 24: SendMessageW(hwnd, WM_CUT, 0, 0); return;
    case u'\b':
      if (readOnly) return;
      if (s.anchor == s.caret) {
        if (s.caret == 0) return;
        // The same device as for VK_DELETE, with the character before the caret.
        s.anchor = s.caret - 1;
      }
      ReplaceSelection(hwnd, u"", true);
      return;
    case u'\r':
      if (readOnly || !(StyleOf(hwnd) & ES_MULTILINE)) return;
      ReplaceSelection(hwnd, u"\r", true);
      return;
    default:
      // Drops control characters other than tab, such as the one Escape produces.
      if (readOnly || (c < 0x20 && c != u'\t')) return;
      // Beeps when the limit leaves no room.
      if (!ReplaceSelection(hwnd, std::u16string_view(&c, 1), true)) MessageBeep(0);
  }
}

}  // namespace

LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<RichState>(hwnd); break;
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (create && create->lpszName) SetText(hwnd, create->lpszName);
      return 0;
    }
    case WM_NCDESTROY:
      // The fonts must go first, as their handles are lost with the state.
      DropFonts(State(hwnd));
      DestroyState<RichState>(hwnd);
      break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    // The wrapping width comes from the client area, so the lines must be laid out again.
    case WM_SIZE: Invalidate(hwnd); return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
      if ((StyleOf(hwnd) & ES_MULTILINE) && (StyleOf(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      DropFonts(State(hwnd));
      if (lParam) Invalidate(hwnd);
      else State(hwnd).dirty = true;
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_SETTEXT: SetText(hwnd, reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    // Counts each CR as two, to match WM_GETTEXT: "a\rb" is 3 characters inside and 4 here.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(WithCrLf(State(hwnd).text).size());
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      const std::u16string text = WithCrLf(State(hwnd).text);
      // wParam counts the terminator, hence one less for the text; the zero case was turned away
      // above.
      const size_t n = std::min(text.size(), wParam - 1);
      std::copy_n(text.data(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_SETFOCUS:
      State(hwnd).focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      State(hwnd).focused = false;
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      // Taking the focus notifies the parent, which may destroy this window; its state would be
      // gone. The check after TellLink has the same reason.
      if (!IsWindow(hwnd)) return 0;
      const int under = CharUnder(hwnd, lParam);
      if (TellLink(hwnd, message, wParam, lParam, under) || !IsWindow(hwnd)) return 0;
      const int at = CharAtPointer(hwnd, lParam);
      // With Shift the old anchor stays and the selection extends to the click.
      Select(hwnd, (wParam & MK_SHIFT) ? State(hwnd).anchor : at, at);
      State(hwnd).selecting = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (State(hwnd).selecting) Select(hwnd, State(hwnd).anchor, CharAtPointer(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      StopTracking(State(hwnd).selecting);
      // Skipped when the drag left a selection, so selecting across a link does not count as a
      // click on it.
      if (State(hwnd).anchor == State(hwnd).caret) TellLink(hwnd, message, wParam, lParam, CharUnder(hwnd, lParam));
      return 0;
    }
    // Ends the drag also when another window takes the capture and no button-up arrives.
    case WM_CAPTURECHANGED: State(hwnd).selecting = false; return 0;
    case WM_KEYDOWN: Key(hwnd, wParam); return 0;
    case WM_CHAR: Char(hwnd, static_cast<char16_t>(wParam)); return 0;
    case WM_COPY:
    case WM_CUT: {
      RichState& s = State(hwnd);
      if (SelStart(s) == SelEnd(s)) return 0;
      // The clipboard is filled before a cut removes the text. In a read-only control a cut acts
      // as a copy.
      PutClipboardText(hwnd, WithCrLf(s.text.substr(SelStart(s), SelEnd(s) - SelStart(s))));
      if (message == WM_CUT && !(StyleOf(hwnd) & ES_READONLY)) ReplaceSelection(hwnd, u"", true);
      return 0;
    }
    case WM_PASTE:
      if (!(StyleOf(hwnd) & ES_READONLY)) ReplaceSelection(hwnd, ClipboardText(hwnd), true);
      return 0;
    case EM_GETSEL: {
      const RichState& s = State(hwnd);
      if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = static_cast<DWORD>(SelStart(s));
      if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(SelEnd(s));
      // The packed result is capped at 65535 for each end; the two pointers, where given, receive
      // the full values.
      return MAKELONG(std::min(SelStart(s), 0xFFFF), std::min(SelEnd(s), 0xFFFF));
    }
    case EM_SETSEL: {
      const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      if (start < 0) Select(hwnd, State(hwnd).caret, State(hwnd).caret);  // only removes the selection
      else Select(hwnd, start, end < 0 ? Length(hwnd) : end);
      return 0;
    }
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) *range = CHARRANGE{SelStart(State(hwnd)), SelEnd(State(hwnd))};
      return 0;
    case EM_EXSETSEL: {
      auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
      if (!range) return SelEnd(State(hwnd));
      if (range->cpMin < 0) Select(hwnd, State(hwnd).caret, State(hwnd).caret);
      else Select(hwnd, range->cpMin, range->cpMax < 0 ? Length(hwnd) : range->cpMax);
      return SelEnd(State(hwnd));
    }
    case EM_REPLACESEL: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      // Passing false puts the text under kMaxLength instead of the user's limit, and the
      // read-only style is not consulted.
      ReplaceSelection(hwnd, text ? std::u16string_view(text) : std::u16string_view(), false);
      return 0;
    }
    case EM_POSFROMCHAR: {
      // The rich edit's form: the point goes to the caller's record.
      auto* out = reinterpret_cast<POINT*>(wParam);
      // A position equal to the length is accepted: it is the place after the last character.
      if (!out || lParam < 0 || lParam > Length(hwnd)) return 0;
      Lay(hwnd);
      *out = PointOf(hwnd, static_cast<int>(lParam));
      return 0;
    }
    case EM_GETTEXTRANGE: return TextRange(hwnd, reinterpret_cast<TEXTRANGEW*>(lParam));
    case EM_SETCHARFORMAT: return SetFormat(hwnd, wParam, reinterpret_cast<const CHARFORMAT2W*>(lParam));
    case EM_GETCHARFORMAT: {
      auto* out = reinterpret_cast<CHARFORMAT2W*>(lParam);
      GetFormat(hwnd, wParam, out);
      return out ? out->dwMask : 0;
    }
    case EM_SETEVENTMASK: return std::exchange(State(hwnd).events, static_cast<DWORD>(lParam));
    case EM_GETEVENTMASK: return State(hwnd).events;
    case EM_AUTOURLDETECT:
      State(hwnd).autoUrl = wParam != 0;
      // Links are found during layout, so switching detection needs a new one, not just a repaint.
      Invalidate(hwnd);
      return 0;
    case EM_GETAUTOURLDETECT: return State(hwnd).autoUrl;
    case EM_SETBKGNDCOLOR: {
      const COLORREF old = State(hwnd).background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : State(hwnd).background;
      State(hwnd).background = wParam ? CLR_DEFAULT : static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case EM_SETREADONLY:
      // The style bit is the one record of this setting; the key, paste and cut handlers read it
      // on each use.
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? StyleOf(hwnd) | ES_READONLY : StyleOf(hwnd) & ~ES_READONLY));
      return TRUE;
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
      const LPARAM limit = message == EM_LIMITTEXT ? static_cast<LPARAM>(wParam) : lParam;
      // Zero or less restores the default limit, and larger values are capped. Text already longer
      // is left alone; the user just cannot add to it.
      State(hwnd).limit = limit > 0 ? static_cast<LONG>(std::min<LPARAM>(limit, kMaxLength)) : kDefaultLimit;
      return 0;
    }
    case EM_GETLIMITTEXT: return State(hwnd).limit;
    // Wrapped lines count too, so the layout has to be current first.
    case EM_GETLINECOUNT: Lay(hwnd); return static_cast<LRESULT>(State(hwnd).lines.size());
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
