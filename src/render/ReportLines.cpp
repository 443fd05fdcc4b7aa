#include "render/ReportLines.h"

#include <vector>

#include "platform/crt16/crt16.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

namespace {

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The line's text from its source and length, without leading breaks and trailing breaks or
// zeros; the source then points to the text itself.
void FinishLine(ReportLine& line, int count) {
  line.length = count;
  while (line.length > 0 && IsBreak(*line.source)) {
    ++line.source;
    --line.length;
  }
  while (line.length > 0 && (IsBreak(line.source[line.length - 1]) || line.source[line.length - 1] == 0)) --line.length;
  if (line.text.GetLength() == 0) line.text = DLString(line.source, line.length);
  line.source = line.text.GetData();
}

}  // namespace

ReportLine::ReportLine(const ReportLine& other) { *this = other; }

ReportLine& ReportLine::operator=(const ReportLine& other) {
  if (this == &other) return *this;
  text = other.text;
  source = text.GetData();
  length = other.length;
  bold = other.bold;
  small = other.small;
  paragraphEnd = other.paragraphEnd;
  separator = other.separator;
  return *this;
}

ReportLine* AppendLine(ReportLines& lines) {
  lines.emplace_back();
  return &lines.back();
}

void AppendSeparator(ReportLines& lines) {
  ReportLine* line = AppendLine(lines);
  line->paragraphEnd = true;
  line->separator = true;
}

void WrapParagraph(const char16_t* text, int length, float textHeight, float width, bool bold, bool small,
                   ReportLines& lines) {
  ReportLine* line = AppendLine(lines);
  if (text == nullptr || length <= 0) return;
  const float limit = small ? width * 0.75f : width;
  ZODTextMeasureRequest request;
  request.font.name = u"Arial";
  request.font.weight = bold ? 2.0f : 1.0f;
  request.height = textHeight;
  std::vector<float> advances(static_cast<size_t>(length), 0.0f);
  MeasureSystemText(text, advances.data(), length, request);
  float total = 0.0f;
  for (float advance : advances) total += advance;
  const bool fits = total < limit;

  auto startLine = [&](int at) {
    line = AppendLine(lines);
    line->source = text + at;
    line->bold = bold;
    line->small = small;
  };
  line->source = text;
  line->bold = bold;
  line->small = small;
  int lineStart = 0;
  float lineWidth = 0.0f;
  int i = 0;
  while (i < length) {
    const char16_t c = text[i];
    if (IsBreak(c)) {
      FinishLine(*line, i - lineStart);
      int next = i + 1;
      // CR LF and LF CR are one break.
      if (next < length && IsBreak(text[next]) && text[next] != c) ++next;
      startLine(next);
      lineStart = i = next;
      lineWidth = 0.0f;
      continue;
    }
    if (!fits) {
      lineWidth += advances[static_cast<size_t>(i)];
      if (lineWidth >= limit) {
        // Cut after the last blank of the line; a word that alone is too wide is cut after the
        // character that reached the width.
        int cut = i;
        for (int k = i; k > lineStart; --k) {
          if (iswspace(text[k]) && !IsBreak(text[k])) {
            cut = k;
            break;
          }
        }
        FinishLine(*line, cut + 1 - lineStart);
        if (cut + 1 >= length) return;
        startLine(cut + 1);
        lineStart = i = cut + 1;
        lineWidth = 0.0f;
        continue;
      }
    }
    ++i;
  }
  FinishLine(*line, i - lineStart);
}

}  // namespace OXU
