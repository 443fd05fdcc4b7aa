#include "ui/tasks/WordListFile.h"

#include "ui/tasks/EncodedTextFile.h"

namespace OXU {

namespace {

constexpr int kMaxWordListBytes = 64 << 20;

// The non-empty lines of the text: cut at line feeds, a carriage return before one dropped.
std::vector<DLString> NonEmptyLines(const DLString& text) {
  std::vector<DLString> lines;
  const char16_t* data = text.GetData();
  int start = 0;
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i < text.GetLength() && data[i] != u'\n') continue;
    int end = i;
    if (end > start && data[end - 1] == u'\r' && i < text.GetLength()) --end;
    if (end > start) lines.emplace_back(data + start, end - start);
    start = i + 1;
  }
  return lines;
}

}  // namespace

bool ReadWordListFile(const DLString& path, std::vector<DLString>& lines) {
  lines.clear();
  DLString text;
  if (ReadEncodedTextFile(path, kMaxWordListBytes, text) != TextFileRead::kRead) return false;
  lines = NonEmptyLines(text);
  return true;
}

}  // namespace OXU
