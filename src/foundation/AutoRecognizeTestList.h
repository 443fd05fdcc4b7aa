// The list of recognition tests, read from the text file "autorecognize tests.txt" beside
// the module: per line, the extensions a test confirms, where a byte pattern may start, the
// pattern and the name of a content test.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/AutoRecognizeContent.h"

struct CTestListEntry {
  static constexpr int32_t kCompoundFileMarker = -1;
  static constexpr int32_t kZipArchiveMarker = -2;
  static constexpr size_t kLongestExtension = 255;
  static constexpr size_t kLongestPattern = 1024;

  std::string extension;  // upper case: the format name this entry gives
  int32_t startOffset = 0;
  int32_t endOffset = 0;
  std::string pattern;
  OXU::AutoRec::TestCode testCode = OXU::AutoRec::CT_NONE;
  bool tested = false;

  bool HasMarkers(int32_t marker) const {
    return startOffset == marker && endOffset == marker;
  }
};

class CAutoRecTests {
 public:
  static constexpr const char16_t* kFileName = u"autorecognize tests.txt";

  // The one list of the process.
  static CAutoRecTests& Get();

  // Reads the list file once: nothing happens while the list holds entries.
  void LoadIfEmpty(const std::u16string& path);
  void Clear();

  // One line of the list; nothing for a comment, an empty line or a rejected line. The
  // upper-cased extensions text ("JPG|JPEG") goes to extensionsOut.
  static std::optional<CTestListEntry> ParseLine(std::string_view line,
                                                 std::string* extensionsOut = nullptr);
  // The pattern text with its escapes (\XX hexadecimal byte, \\ backslash) resolved.
  static std::string DecodePattern(std::string_view text);

  const std::vector<std::unique_ptr<CTestListEntry>>& GetEntries() const { return m_entries; }
  // The entries that list an extension (upper case), in file order.
  const std::vector<CTestListEntry*>& EntriesFor(const std::u16string& extension) const;

 private:
  void Add(std::unique_ptr<CTestListEntry> entry, std::string_view upperExtensions);

  std::vector<std::unique_ptr<CTestListEntry>> m_entries;
  std::map<std::u16string, std::vector<CTestListEntry*>> m_byExtension;
  std::mutex m_lock;
};
