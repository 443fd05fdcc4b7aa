#include "ui/tasks/WordListFile.h"

#include "foundation/TextEncodings.h"
#include "foundation/VirtualFile.h"

namespace OXU {

namespace {

constexpr int kMaxWordListBytes = 64 << 20;

// The text of a word list: by its byte-order mark (UTF-8, UTF-16 or UTF-32), else in the ANSI
// code page. False when the file cannot be read.
bool ReadWordList(const DLString& path, DLString& text) {
  struct _stat32 status {};
  if (VFileStat(path.GetData(), &status) != 0 || status.st_size < 0 || status.st_size > kMaxWordListBytes)
    return false;
  OXU_FILE* file = VFileOpen(path.GetData(), u"rb");
  if (file == nullptr) return false;
  std::vector<unsigned char> bytes(static_cast<size_t>(status.st_size));
  const size_t read = VFileRead(bytes.data(), 1, bytes.size(), file);
  VFileClose(file);
  if (read != bytes.size()) return false;
  int markLength = 0;
  DLString::Encoding encoding = DetectByteOrderMark(bytes.data(), static_cast<int>(read), &markLength);
  if (encoding == DLString::EncNone) encoding = DLString::EncANSI;
  // Whole code units only: a cut last one is dropped.
  const int units = static_cast<int>((read - static_cast<size_t>(markLength)) /
                                     static_cast<size_t>(TextEncodings::CodeUnitBytes(encoding)));
  text.Empty();
  text.AppendMultiByte(reinterpret_cast<const char*>(bytes.data() + markLength), units, encoding);
  return true;
}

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
  if (!ReadWordList(path, text)) return false;
  lines = NonEmptyLines(text);
  return true;
}

}  // namespace OXU
