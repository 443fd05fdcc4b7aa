// Page list files: text, UTF-16 when they start with FF FE, else narrow text in the ANSI code
// page, of at most 1,024 characters a line: a "Total number of pages=" line, then a "[Page "
// entry per page with its "FileName" and "Orientation" lines.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loader/CFennickDocument.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr size_t kMaxLineLength = 1024;
constexpr int kTotalNumberOffset = 22;  // the number starts at the 23rd character
// More pages than any printed document has: the count is refused, not trusted.
constexpr long kMaxPages = 100000;
constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;
constexpr float kHalfPi = 1.5707964f;

bool ReadLines(const DLString& path, std::vector<std::u16string>& lines) {
  std::ifstream in(kernel::NativePath(path.GetData()), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) return false;
  in.seekg(0);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
  } else {
    // Windows-1252 is Latin-1 in the characters a page list holds.
    for (char c : bytes) text += static_cast<char16_t>(static_cast<uint8_t>(c));
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    if (line.size() > kMaxLineLength) return false;
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool Contains(const std::u16string& line, const char16_t* word) { return line.find(word) != std::u16string::npos; }

DLString SecondField(const std::u16string& line) {
  const size_t equals = line.find(u'=');
  DLString value(equals == std::u16string::npos ? u"" : line.substr(equals + 1).c_str());
  value.Trim();
  return value;
}

}  // namespace

float RotationOf(const DLString& orientation) {
  if (orientation.Find(u"Portrait") >= 0) return 0.0f;
  if (orientation.Find(u"Landscape") >= 0) return kHalfPi;
  return kUnknownRotation;
}

bool ParseGroupFile(CFennickDocument& document) {
  std::vector<std::u16string> lines;
  if (!ReadLines(document.groupFile, lines)) return false;
  size_t i = 0;
  while (i < lines.size() && !Contains(lines[i], u"Total number of pages=")) ++i;
  if (i == lines.size()) return false;
  const std::u16string& totalLine = lines[i++];
  if (totalLine.size() <= static_cast<size_t>(kTotalNumberOffset)) return false;
  const long total = DLString(totalLine.substr(kTotalNumberOffset).c_str()).ToInt();
  if (total <= 0 || total > kMaxPages) return false;
  // Room for the pages at once (each takes two lines at least): lists grown page by page would
  // hold their old and new room together each time they grow.
  const size_t expected = std::min(static_cast<size_t>(total), (lines.size() - i) / 2);
  document.pageFiles.reserve(document.pageFiles.size() + expected);
  document.pageRotations.reserve(document.pageRotations.size() + expected);

  bool found = false;
  while (i < lines.size()) {
    if (!Contains(lines[i++], u"[Page ")) continue;
    DLString file;
    DLString orientation;
    while (i < lines.size()) {
      const std::u16string& line = lines[i++];
      if (Contains(line, u"FileName")) {
        file = SecondField(line);
      } else if (Contains(line, u"Orientation")) {
        orientation = SecondField(line);
      } else {
        break;
      }
      if (file.GetLength() > 0 && orientation.GetLength() > 0) break;
    }
    if (file.GetLength() == 0) continue;
    if (!document.pageFiles.push_back(file)) break;
    document.pageRotations.push_back(RotationOf(orientation));
    found = true;
  }
  document.pageFiles.shrink_to_fit();
  return found;
}

}  // namespace OXU
