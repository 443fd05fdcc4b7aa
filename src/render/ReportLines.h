// Printed reports (a changemark's notes and replies, the redaction reason report) are laid out
// as text lines before they are drawn: paragraphs wrapped at a width in Arial.
#pragma once

#include <list>

#include "foundation/DLString.h"

namespace OXU {

struct ReportLine {
  ReportLine() = default;
  // A copy's source points into its own text.
  ReportLine(const ReportLine& other);
  ReportLine& operator=(const ReportLine& other);

  DLString text;
  // While wrapping: the line's start in the paragraph; once filled: the line's own text.
  const char16_t* source = nullptr;
  int length = 0;
  bool bold = false;
  bool small = false;  // wrapped at three quarters of the width
  bool paragraphEnd = false;
  bool separator = false;
};

// A list keeps every line where it is, so the sources stay valid as lines are added.
using ReportLines = std::list<ReportLine>;

ReportLine* AppendLine(ReportLines& lines);
void AppendSeparator(ReportLines& lines);
// Wraps the paragraph into new lines at white space (or inside a word longer than the width)
// and at its line breaks.
void WrapParagraph(const char16_t* text, int length, float textHeight, float width, bool bold, bool small,
                   ReportLines& lines);

}  // namespace OXU
