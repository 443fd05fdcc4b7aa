// The read-only rich-text view of the changemark and checkview panels: one changemark with its
// replies, or one checkview, as formatted entries (a bold header of author and time, an italic
// line of type and state, the text and the link), the hits of a search term on yellow, and
// detected links that open when clicked. The panel that holds the rich edit hands its WM_NOTIFY
// messages to OnNotify.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"

namespace OXU {

class IChangemarkDetailsOwner;

class CChangemarkDetailsWnd {
 public:
  static constexpr unsigned kReplyString = 3605;
  static constexpr unsigned kRepliesString = 3604;
  static constexpr LONG kHeadingHeight = 230;  // twips
  static constexpr COLORREF kHighlightColour = 0x0000FFFF;
  // The hits of one appended text that are highlighted: each is a change of format, and a
  // comment full of hits stays quick to show with its first ones marked.
  static constexpr size_t kMaxHighlights = 200;

  // Turns link detection and link notices on in the rich edit.
  CChangemarkDetailsWnd(HWND richEdit, IChangemarkDetailsOwner* owner);

  HWND GetWindow() const { return window_; }
  // An empty term highlights nothing.
  void SetHighlightTerm(const DLString& term, bool matchCase, bool wholeWord);
  // Empties the view.
  void Clear();

  // A changemark or a reply: header, the type and state line when either is given, the text and
  // the link, each only when not empty.
  void AddEntry(const DLString& text, const DLString& author, int64_t time, const DLString& category,
                const DLString& state, const DLString& hyperlink);
  void AddCheckviewEntry(const DLString& text, const DLString& author, int64_t time, const DLString& status,
                         const DLString& extraText);
  void AddHeading(const DLString& heading, const DLString& text);
  void AddReplySeparator(int count);

  void AppendText(const DLString& text, CHARFORMAT2W format);
  // As AppendText, with every hit of the highlight term on yellow.
  void AppendHighlighted(const DLString& text, const CHARFORMAT2W& format);

  // A left-button release on a detected link opens it; true when the notice was the view's.
  bool OnNotify(const NMHDR& header);

 private:
  CHARFORMAT2W DefaultFormat(DWORD effects, DWORD mask) const;
  bool HasText() const;
  void EnsureLinkDetection();
  void AddHeader(const DLString& author, int64_t time);

  HWND window_;
  IChangemarkDetailsOwner* owner_;
  DLString term_;
  bool matchCase_ = false;
  bool wholeWord_ = false;
};

}  // namespace OXU
