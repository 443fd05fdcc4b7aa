/*
 * Builds the text dump of display elements: titles and typed values become text lines with an
 * indent level and flags. Each Add call ends in AddDumpLine, which hands the line to the sink if
 * one is set and otherwise stores it. ToText therefore holds just the lines added while no sink
 * was set.
 */
#include "displaylist/elements/ZODDumpList.h"

namespace OXU {

namespace {

DLString Captioned(const char16_t* caption) {
  DLString line(caption);
  line += u" = ";
  return line;
}

}  // namespace

void ZODDumpList::AddDumpLine(int indent, uint32_t flags, const DLString& text) {
  if (sink_) {
    sink_(ZODDumpLine{indent, flags, text});
    return;
  }
  lines_.push_back(ZODDumpLine{indent, flags, text});
}

void ZODDumpList::AddTitle(const char16_t* title) { AddDumpLine(0, 0, DLString(title)); }

void ZODDumpList::AddField(const char16_t* caption, const DLString& value) {
  DLString line = Captioned(caption);
  line += value;
  AddDumpLine(1, 0, line);
}

void ZODDumpList::AddField(const char16_t* caption, int value) {
  DLString line = Captioned(caption);
  line += value;
  AddDumpLine(1, 0, line);
}

void ZODDumpList::AddField(const char16_t* caption, float value) {
  DLString line = Captioned(caption);
  line.AppendReal(value);
  AddDumpLine(1, 0, line);
}

void ZODDumpList::AddField(const char16_t* caption, bool value) {
  // The explicit DLString picks the text overload. A bare char16_t pointer would convert to bool
  // first and make this method call itself without end.
  AddField(caption, DLString(value ? u"TRUE" : u"FALSE"));
}

void ZODDumpList::AddField(const char16_t* caption, const DLColor& value) {
  DLString line = Captioned(caption);
  // The casts select the int form of +=, so the channels appear as numbers, such as 255, 0, 10.
  line += static_cast<int>(value.red);
  line += u", ";
  line += static_cast<int>(value.green);
  line += u", ";
  line += static_cast<int>(value.blue);
  AddDumpLine(1, 0, line);
}

void ZODDumpList::AddField(const char16_t* caption, const DLPoint& value) {
  DLString line = Captioned(caption);
  line.AppendReal(value.x);
  line += u", ";
  line.AppendReal(value.y);
  AddDumpLine(1, 0, line);
}

void ZODDumpList::AddField(const char16_t* caption, const DLRect& value) {
  DLString line = Captioned(caption);
  // Bounds go out in pairs per axis, not per corner: a rectangle from (0, 1) to (4, 3) lists 0 and
  // 4, then 1 and 3.
  const float bounds[4] = {value.minX, value.maxX, value.minY, value.maxY};
  for (int i = 0; i < 4; ++i) {
    if (i) line += u", ";
    line.AppendReal(bounds[i]);
  }
  AddDumpLine(1, 0, line);
}

DLString ZODDumpList::LineText(const ZODDumpLine& line) {
  DLString text;
  for (int i = 0; i < line.indent; ++i) text += u"  ";
  text += line.text;
  text += u"\n";
  return text;
}

DLString ZODDumpList::ToText() const {
  DLString text;
  for (const ZODDumpLine& line : lines_) text += LineText(line);
  return text;
}

}  // namespace OXU
