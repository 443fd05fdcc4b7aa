/*
 * Reads the test list line by line and keeps its entries ready for lookup by extension.
 * LoadIfEmpty hands each line to ParseLine, which gives a whole entry or rejects the line, and Add
 * stores the result. m_entries owns the entries in file order and m_byExtension holds plain
 * pointers to them, so both are filled and cleared together. Loading and clearing hold m_lock;
 * lookups take no lock, so they belong after loading, and what they return must not be used after
 * Clear.
 */
#include "foundation/AutoRecognizeTestList.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/kernel/utf16_path.h"

namespace {

constexpr size_t kLongestLine = 1023;

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::u16string Widened(std::string_view text) { return std::u16string(text.begin(), text.end()); }

void SkipSpaces(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// The text up to the next comma, which is consumed; nothing when there is no comma.
std::optional<std::string_view> UpToComma(std::string_view& text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view field = text.substr(0, comma);
  text.remove_prefix(comma + 1);
  return field;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

CAutoRecTests& CAutoRecTests::Get() {
  static CAutoRecTests list;
  return list;
}

void CAutoRecTests::LoadIfEmpty(const std::u16string& path) {
  std::lock_guard<std::mutex> hold(m_lock);
  // Only stored entries count as loaded: after a file that could not be opened or had no usable
  // line, the next call reads again.
  if (!m_entries.empty()) return;
  std::ifstream file(kernel::NativePath(path.c_str()), std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    // The rest of an overlong line is dropped, not read as a further line. If the cut removes the
    // closing quote, ParseLine rejects what is left.
    if (line.size() > kLongestLine) line.resize(kLongestLine);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::string extensions;
    if (auto entry = ParseLine(line, &extensions))
      Add(std::make_unique<CTestListEntry>(std::move(*entry)), extensions);
  }
}

void CAutoRecTests::Clear() {
  std::lock_guard<std::mutex> hold(m_lock);
  // The index goes first, so that it never points to entries already destroyed.
  m_byExtension.clear();
  m_entries.clear();
}

const std::vector<CTestListEntry*>& CAutoRecTests::EntriesFor(
    const std::u16string& extension) const {
  // Static, so that the reference returned for an unknown extension stays valid after the call.
  static const std::vector<CTestListEntry*> none;
  const auto found = m_byExtension.find(extension);
  return found == m_byExtension.end() ? none : found->second;
}

void CAutoRecTests::Add(std::unique_ptr<CTestListEntry> entry,
                        std::string_view upperExtensions) {
  // "JPG|JPEG" gives [0, 3) and [4, 8), then start = 9 ends the loop. Empty names, as in "A||B",
  // are skipped.
  for (size_t start = 0; start <= upperExtensions.size();) {
    size_t end = upperExtensions.find('|', start);
    if (end == std::string_view::npos) end = upperExtensions.size();
    if (end > start)
      m_byExtension[Widened(upperExtensions.substr(start, end - start))].push_back(entry.get());
    start = end + 1;
  }
  // Moving the unique_ptr leaves the entry where it is, so the pointers just put in the index stay
  // good.
  m_entries.push_back(std::move(entry));
}

std::optional<CTestListEntry> CAutoRecTests::ParseLine(std::string_view line,
                                                       std::string* extensionsOut) {
  if (line.empty() || line.front() == '#' || line.front() == '/') return std::nullopt;
  SkipSpaces(line);
  const auto extensions = UpToComma(line);
  if (!extensions || extensions->empty() || extensions->find('"') != std::string_view::npos)
    return std::nullopt;
  CTestListEntry entry;
  const std::string upper = UpperCase(*extensions);
  if (extensionsOut) *extensionsOut = upper;
  // The first name alone becomes the format name: "JPG|JPEG" gives "JPG". Without a bar find
  // returns npos, and the length limit decides.
  entry.extension = upper.substr(0, std::min(upper.find('|'), CTestListEntry::kLongestExtension));

  // Both offsets are read alike. Text that is no number gives 0; "-1,-1," sets the compound file
  // marker in both.
  for (int32_t* offset : {&entry.startOffset, &entry.endOffset}) {
    SkipSpaces(line);
    const auto field = UpToComma(line);
    if (!field) return std::nullopt;
    *offset = std::atoi(std::string(*field).c_str());
  }

  SkipSpaces(line);
  // Whichever comes first decides: a comma before the opening quote means there is no pattern, and
  // the line is rejected.
  const size_t open = line.find_first_of(",\"");
  if (open == std::string_view::npos || line[open] == ',') return std::nullopt;
  line.remove_prefix(open + 1);
  const size_t close = line.find_first_of(",\"");
  if (close == std::string_view::npos || line[close] == ',') return std::nullopt;
  // The closing quote is found before escapes are resolved, so a pattern holds a quote as \22 and
  // a comma as \2C. The length limit then counts decoded bytes.
  entry.pattern = DecodePattern(line.substr(0, close));
  if (entry.pattern.size() > CTestListEntry::kLongestPattern)
    entry.pattern.resize(CTestListEntry::kLongestPattern);
  line.remove_prefix(close + 1);

  while (!line.empty() && (line.front() == ' ' || line.front() == ',')) line.remove_prefix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
    line.remove_suffix(1);
  if (line.find_first_of(",\"") != std::string_view::npos) return std::nullopt;
  // An unknown or empty test name does not reject the line; the entry keeps CT_NONE.
  entry.testCode = OXU::AutoRec::TestCodeFromName(UpperCase(line));
  return entry;
}

std::string CAutoRecTests::DecodePattern(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
      continue;
    }
    // A backslash that ends the text, or ends it after one digit, ends the pattern.
    if (i + 2 >= text.size()) break;
    // "\41" gives 4 * 16 + 1 = 65. A bad first digit counts as 0, so "\G4" gives 4; a bad second
    // digit makes the whole byte 0.
    const int high = std::max(HexDigit(text[i + 1]), 0);
    const int low = HexDigit(text[i + 2]);
    bytes += static_cast<char>(low < 0 ? 0 : high * 16 + low);
    i += 2;
  }
  return bytes;
}
