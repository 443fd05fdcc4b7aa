/*
 * Writes changemark text into a rich edit by appending runs at its end, and turns clicks on links
 * into calls to the owner. The Add methods compose a line, derive its look from the control's
 * default format and mostly pass it to AppendHighlighted, which cuts it at the search hits and
 * hands the pieces to AppendText. The highlight term must be set before the text is added, because
 * it is applied while appending and not to what is already shown.
 */
#include "ui/markup/CChangemarkDetailsWnd.h"

#include <vector>

#include "platform/crt16/wide_ctype.h"
#include "ui/markup/IChangemarkDetailsOwner.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

const DLString kLineEnd(u"\r\n");

char16_t Folded(char16_t unit, bool matchCase) { return matchCase ? unit : static_cast<char16_t>(towlower(unit)); }

DLString WithLineEnd(DLString text) {
  text += kLineEnd;
  return text;
}

bool IsWordUnit(char16_t unit) { return iswalnum(unit) != 0 || unit == u'_'; }

// The hits of the term in the text, in text order and without overlap: start and length.
std::vector<std::pair<int, int>> FindHits(const DLString& text, const DLString& term, bool matchCase, bool wholeWord) {
  std::vector<std::pair<int, int>> hits;
  const int length = text.GetLength(), size = term.GetLength();
  const char16_t* data = text.GetData();
  const char16_t* wanted = term.GetData();
  // An empty term must not enter the loop, as it would match without moving on. After a hit the
  // search goes on behind it, so "aa" in "aaa" gives only (0, 2).
  for (int at = 0; size > 0 && at + size <= length && hits.size() < CChangemarkDetailsWnd::kMaxHighlights;) {
    int i = 0;
    while (i < size && Folded(data[at + i], matchCase) == Folded(wanted[i], matchCase)) ++i;
    // Only the neighbours of the hit are tested, and the ends of the text count as boundaries. For
    // "art" in "part art", place 1 fails on the p before it and place 5 passes.
    const bool bounded = !wholeWord || ((at == 0 || !IsWordUnit(data[at - 1])) &&
                                        (at + size == length || !IsWordUnit(data[at + size])));
    if (i == size && bounded) {
      hits.emplace_back(at, size);
      at += size;
    } else {
      ++at;
    }
  }
  return hits;
}

}  // namespace

CChangemarkDetailsWnd::CChangemarkDetailsWnd(HWND richEdit, IChangemarkDetailsOwner* owner)
    : window_(richEdit), owner_(owner) {
  if (window_ == nullptr) return;
  SendMessageW(window_, EM_AUTOURLDETECT, 1, 0);
  // A rich edit sends EN_LINK only when its event mask asks for it; without this OnNotify would
  // see no clicks.
  SendMessageW(window_, EM_SETEVENTMASK, 0, ENM_LINK);
}

void CChangemarkDetailsWnd::SetHighlightTerm(const DLString& term, bool matchCase, bool wholeWord) {
  term_ = term;
  matchCase_ = matchCase;
  wholeWord_ = wholeWord;
}

void CChangemarkDetailsWnd::Clear() {
  if (window_ != nullptr) SetWindowTextW(window_, u"");
}

CHARFORMAT2W CChangemarkDetailsWnd::DefaultFormat(DWORD effects, DWORD mask) const {
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  SendMessageW(window_, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  // The bits in mask are taken from effects and the others stay the control's default. With
  // CFE_BOLD and a mask of bold and italic, bold is set, italic is cleared and underline stays as
  // it was.
  format.dwMask |= mask;
  format.dwEffects = (format.dwEffects & ~mask) | (effects & mask);
  return format;
}

bool CChangemarkDetailsWnd::HasText() const { return GetWindowTextLengthW(window_) > 0; }

void CChangemarkDetailsWnd::EnsureLinkDetection() {
  if (SendMessageW(window_, EM_GETAUTOURLDETECT, 0, 0) == 0) SendMessageW(window_, EM_AUTOURLDETECT, 1, 0);
}

void CChangemarkDetailsWnd::AddHeader(const DLString& author, int64_t time) {
  DLString header;
  // The entry before has ended its last line, so one more line end leaves a blank line between the
  // two.
  if (HasText()) header += kLineEnd;
  header += author;
  header += u" ";
  if (owner_ != nullptr) header += owner_->FormatEntryTime(time);
  header += kLineEnd;
  AppendHighlighted(header, DefaultFormat(CFE_BOLD, CFM_BOLD | CFM_ITALIC));
}

void CChangemarkDetailsWnd::AddEntry(const DLString& text, const DLString& author, int64_t time,
                                     const DLString& category, const DLString& state, const DLString& hyperlink) {
  if (window_ == nullptr) return;
  EnsureLinkDetection();
  AddHeader(author, time);
  if (category.GetLength() > 0 || state.GetLength() > 0) {
    DLString line = category;
    if (category.GetLength() > 0 && state.GetLength() > 0) line += u", ";
    line += state;
    line += kLineEnd;
    AppendHighlighted(line, DefaultFormat(CFE_ITALIC, CFM_BOLD | CFM_ITALIC));
  }
  const CHARFORMAT2W plain = DefaultFormat(0, CFM_BOLD | CFM_ITALIC);
  for (const DLString* part : {&text, &hyperlink}) {
    if (part->GetLength() == 0) continue;
    AppendHighlighted(*part, plain);
    AppendText(kLineEnd, plain);
  }
}

void CChangemarkDetailsWnd::AddCheckviewEntry(const DLString& text, const DLString& author, int64_t time,
                                              const DLString& status, const DLString& extraText) {
  if (window_ == nullptr) return;
  EnsureLinkDetection();
  AddHeader(author, time);
  if (status.GetLength() > 0) AppendHighlighted(WithLineEnd(status), DefaultFormat(CFE_ITALIC, CFM_BOLD | CFM_ITALIC));
  const CHARFORMAT2W plain = DefaultFormat(0, CFM_BOLD | CFM_ITALIC);
  for (const DLString* part : {&text, &extraText}) {
    if (part->GetLength() == 0) continue;
    AppendHighlighted(*part, plain);
    AppendText(kLineEnd, plain);
  }
}

void CChangemarkDetailsWnd::AddHeading(const DLString& heading, const DLString& text) {
  if (window_ == nullptr) return;
  EnsureLinkDetection();
  CHARFORMAT2W bold = DefaultFormat(CFE_BOLD, CFM_BOLD | CFM_ITALIC | CFM_SIZE);
  bold.yHeight = kHeadingHeight;
  CHARFORMAT2W plain = DefaultFormat(0, CFM_BOLD | CFM_ITALIC | CFM_SIZE);
  plain.yHeight = kHeadingHeight;
  if (heading.GetLength() > 0) AppendHighlighted(WithLineEnd(heading), bold);
  if (text.GetLength() > 0) AppendHighlighted(WithLineEnd(text), plain);
}

void CChangemarkDetailsWnd::AddReplySeparator(int count) {
  if (window_ == nullptr) return;
  DLString line;
  if (HasText()) line += kLineEnd;
  line += u"  --------- ";
  line += count;
  line += u" ";
  // A count of 0 takes the plural string too. The line goes straight to AppendText, so the search
  // term is not marked in it.
  line += ShellString(count == 1 ? kReplyString : kRepliesString);
  line += u" ---------";
  line += kLineEnd;
  AppendText(line, DefaultFormat(CFE_BOLD, CFM_BOLD | CFM_ITALIC));
}

void CChangemarkDetailsWnd::AppendText(const DLString& text, CHARFORMAT2W format) {
  const int end = GetWindowTextLengthW(window_);
  // The order matters: the empty selection at the end gets the format, and the inserted text then
  // takes it on. Moving the selection first also keeps text already shown from being replaced or
  // reformatted.
  SendMessageW(window_, EM_SETSEL, end, end);
  SendMessageW(window_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  SendMessageW(window_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.GetData()));
}

void CChangemarkDetailsWnd::AppendHighlighted(const DLString& text, const CHARFORMAT2W& format) {
  if (term_.GetLength() == 0) {
    AppendText(text, format);
    return;
  }
  CHARFORMAT2W highlight = format;
  highlight.dwMask |= CFM_BACKCOLOR;
  // While the automatic background effect is set, crBackColor is ignored.
  highlight.dwEffects &= ~CFE_AUTOBACKCOLOR;
  highlight.crBackColor = kHighlightColour;
  // Holds the end of what has been appended. For "abcab" and the term "ab" the runs are "ab"
  // marked, "c" plain and "ab" marked, and no tail is left.
  int done = 0;
  for (const auto& [start, length] : FindHits(text, term_, matchCase_, wholeWord_)) {
    if (start > done) AppendText(text.Mid(done, start - done), format);
    AppendText(text.Mid(start, length), highlight);
    done = start + length;
  }
  if (done < text.GetLength()) AppendText(text.Mid(done, text.GetLength() - done), format);
}

bool CChangemarkDetailsWnd::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != window_ || header.code != EN_LINK) return false;
  const auto& link = reinterpret_cast<const ENLINK&>(header);
  // Other link notices, such as a mouse move, are also reported as the view's own but open
  // nothing.
  if (link.msg != WM_LBUTTONUP) return true;
  const LONG length = link.chrg.cpMax - link.chrg.cpMin;
  if (length < 1 || owner_ == nullptr) return true;
  // One unit more than the range, for the null that EM_GETTEXTRANGE writes behind the text.
  std::vector<char16_t> buffer(static_cast<size_t>(length) + 1, u'\0');
  TEXTRANGEW range{link.chrg, buffer.data()};
  SendMessageW(window_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  owner_->OpenClickedLink(DLString(buffer.data()));
  return true;
}

}  // namespace OXU
