// Source-format recognition: decides the format name of a source document (an upper-case
// extension such as "DXF") from its extension, byte patterns of its head, the top-level names
// of a compound file or the entry names of a zip archive, and content tests, as the test list
// "autorecognize tests.txt" beside the module prescribes.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AutoRecognizeTestList.h"
#include "foundation/DLString.h"
#include "platform/wintypes.h"

class CAutoRecognize {
 public:
  static constexpr size_t kHeadBytes = 4095;

  // Loads the process-wide test list from the module's folder when it is still empty.
  explicit CAutoRecognize(HMODULE module);
  CAutoRecognize(const CAutoRecognize&) = delete;
  CAutoRecognize& operator=(const CAutoRecognize&) = delete;
  ~CAutoRecognize();

  // On true, format holds the result. On false, format holds the path's extension.
  bool RecognizeFile(const char16_t* path, OXU::DLString& format);
  // format holds, on entry, an extension to try first (may be empty) and, on true, the result.
  bool RecognizeBuffer(const uint8_t* bytes, size_t count, OXU::DLString& format);

 private:
  bool RecognizeContent(const char16_t* path, OXU::DLString& format);
  bool OpenSource(const char16_t* path);
  void CloseSource();
  bool RecognizeForExtension(const char16_t* path, OXU::DLString& extension);
  bool RecognizeAny(OXU::DLString& format);
  bool MatchPattern(const CTestListEntry& entry) const;
  bool MatchesElementNames(const std::u16string& pattern) const;
  bool MatchesEntryName(const std::u16string& pattern) const;
  bool FindBytes(const CTestListEntry& entry, const uint8_t* bytes, int64_t lastStart) const;
  bool RunContentTest(CTestListEntry& entry);
  void ClearTestedFlags();

  std::vector<uint8_t> m_head;
  size_t m_headCount = 0;
  std::unique_ptr<std::ifstream> m_file;
  uint64_t m_fileSize = 0;
  std::u16string m_path;
  bool m_memoryMode = false;
  const uint8_t* m_memory = nullptr;
  size_t m_memoryCount = 0;
  bool m_compoundFile = false;
  std::vector<std::u16string> m_elementNames;
  bool m_zipArchive = false;
  std::vector<OXU::DLString> m_entryNames;
  std::map<OXU::AutoRec::TestCode, bool> m_results;
};
