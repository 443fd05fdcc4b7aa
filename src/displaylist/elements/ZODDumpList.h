// The text dump of a record stream: human-readable lines, each with an indent level and
// flags, that elements append with their title and one caption-and-value line per field.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

struct ZODDumpLine {
  int indent = 0;
  uint32_t flags = 0;
  DLString text;
};

class ZODDumpList {
 public:
  void AddDumpLine(int indent, uint32_t flags, const DLString& text);

  // An element's title line, then its fields one level deeper.
  void AddTitle(const char16_t* title);
  void AddField(const char16_t* caption, const DLString& value);
  void AddField(const char16_t* caption, int value);
  void AddField(const char16_t* caption, float value);
  void AddField(const char16_t* caption, bool value);
  void AddField(const char16_t* caption, const DLColor& value);
  void AddField(const char16_t* caption, const DLPoint& value);
  void AddField(const char16_t* caption, const DLRect& value);

  const std::vector<ZODDumpLine>& GetLines() const { return lines_; }
  // The whole dump as text, two blanks per indent level, one line each.
  DLString ToText() const;
  // One line as ToText writes it, with its line end.
  static DLString LineText(const ZODDumpLine& line);

  // With a sink, each line goes to it as it is added and the list keeps none: a dump of a large
  // stream is written out as it is read instead of being held whole.
  void SetSink(std::function<void(const ZODDumpLine&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<ZODDumpLine> lines_;
  std::function<void(const ZODDumpLine&)> sink_;
};

}  // namespace OXU
