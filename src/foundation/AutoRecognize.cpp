/*
 * Names the format of a file or memory buffer by running it against the entries of the
 * process-wide test list. A file is first reduced to what the entries can look at: compound file
 * element names, zip entry names, or the first bytes. Entries for the extension in hand are tried
 * first, then the whole list in its order, where the first full match wins. Results of content
 * tests are cached for one source in m_results, and the tested flags in the shared entries have to
 * be cleared before the next one.
 */
#include "foundation/AutoRecognize.h"

#include <algorithm>
#include <ctime>

#include "foundation/CompoundFile.h"
#include "foundation/ZipArchive.h"
#include "platform/crt16/crt16.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

using OXU::DLString;
using namespace OXU::AutoRec;

namespace {

// Works on a copy, so the caller's text keeps its case.
DLString UpperCased(const DLString& text) {
  DLString upper(text);
  char16_t* p = upper.GetData();
  for (int i = 0; i < upper.GetLength(); ++i) p[i] = towupper(p[i]);
  return upper;
}

std::u16string AsText(const DLString& text) {
  return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

// A name of a stream fetched from a server: such names are trusted to be what they say.
bool IsRemoteStreamName(const char16_t* path) {
  const DLString upper = UpperCased(DLString(path));
  // Both parts are required: a local file with the .ISF extension has no scheme in its path and is
  // examined like other files.
  return upper.Find(u".ISF") >= 0 && (upper.Find(u"FTP:") >= 0 || upper.Find(u"HTTP:") >= 0);
}

DLString TestListPath(HMODULE module) {
  char16_t modulePath[1024] = {};
  GetModuleFileNameW(module, modulePath, 1024);
  DLString path(modulePath);
  DLString folder(path.GetFolder());
  folder += CAutoRecTests::kFileName;
  return folder;
}

}  // namespace

// The buffer has one byte more than is ever read into it, so a zero follows even a full head.
CAutoRecognize::CAutoRecognize(HMODULE module) : m_head(kHeadBytes + 1, 0) {
  // The list is shared by all recognisers, so once it has entries, a later module's folder is not
  // consulted.
  CAutoRecTests::Get().LoadIfEmpty(AsText(TestListPath(module)));
}

CAutoRecognize::~CAutoRecognize() = default;

// An entry without a pattern and with CT_DEFAULT_EXT accepts the extension by name alone, and then
// the file is not even opened. For "plan.abc" the format becomes "ABC" before the list is asked,
// which is why it holds the extension on failure too. A null path leaves format as it was.
bool CAutoRecognize::RecognizeFile(const char16_t* path, DLString& format) {
  m_results.clear();
  if (!path) return false;
  DLString pathText(path);
  DLString extension(pathText.GetExtension());
  if (extension.GetLength() > 0) extension.DeleteLeft(1);
  format = UpperCased(extension);
  if (format.GetLength() > 0) {
    for (const CTestListEntry* entry : CAutoRecTests::Get().EntriesFor(AsText(format))) {
      if (entry->pattern.empty() && entry->testCode == CT_DEFAULT_EXT &&
          format.EqualsNoCase(DLString(entry->extension.c_str())))
        return true;
    }
  }
  return RecognizeContent(path, format);
}

bool CAutoRecognize::RecognizeContent(const char16_t* path, DLString& format) {
  m_results.clear();
  m_memoryMode = false;
  if (!OpenSource(path)) return false;
  bool recognised = format.GetLength() > 0 && RecognizeForExtension(path, format);
  // A remote stream name never goes through the whole list; with an empty format it ends as not
  // recognised.
  if (!recognised && !IsRemoteStreamName(path)) recognised = RecognizeAny(format);
  CloseSource();
  return recognised;
}

bool CAutoRecognize::OpenSource(const char16_t* path) {
  CloseSource();
  m_path = path;
  m_compoundFile = m_zipArchive = false;
  m_elementNames.clear();
  m_entryNames.clear();
  // A compound file is judged by its element names alone, so the head count is set to zero and
  // content tests see no bytes. One without names falls through to the plain byte path.
  if (auto names = OXU::CompoundFile::ReadTopLevelNames(m_path); names && !names->empty()) {
    m_elementNames = std::move(*names);
    m_compoundFile = true;
    m_headCount = 0;
    return true;
  }
  m_file = std::make_unique<std::ifstream>(kernel::NativePath(path), std::ios::binary);
  if (!m_file->is_open()) {
    m_file.reset();
    return false;
  }
  m_file->seekg(0, std::ios::end);
  m_fileSize = static_cast<uint64_t>(std::max<std::streamoff>(m_file->tellg(), 0));
  m_file->seekg(0);
  // Clears what a longer, earlier file left behind.
  std::fill(m_head.begin(), m_head.end(), 0);
  m_file->read(reinterpret_cast<char*>(m_head.data()), kHeadBytes);
  m_headCount = static_cast<size_t>(m_file->gcount());
  // A file shorter than the head sets the fail state although gcount is right, and the seek on the
  // next line would then fail.
  m_file->clear();
  m_file->seekg(0);
  if (m_headCount >= 2 && m_head[0] == 'P' && m_head[1] == 'K') {
    try {
      const auto archive = ZipArchive::Open(m_path);
      for (size_t i = 0; i < archive->GetEntryCount(); ++i) {
        const std::string& name = archive->GetEntry(i)->GetFullName();
        m_entryNames.emplace_back(name.c_str(), static_cast<int>(name.size()));
      }
      // Set after the last name has been read, so names gathered before an exception are ignored
      // by MatchPattern.
      m_zipArchive = true;
    } catch (const ZipArchiveDamaged&) {
      // A damaged archive is looked at as plain bytes.
    }
  }
  return true;
}

void CAutoRecognize::CloseSource() { m_file.reset(); }

bool CAutoRecognize::RecognizeForExtension(const char16_t* path, DLString& extension) {
  // In memory mode the path is null, so the mode has to be tested first.
  if (!m_memoryMode && IsRemoteStreamName(path)) return true;
  const DLString upper = UpperCased(extension);
  for (CTestListEntry* entry : CAutoRecTests::Get().EntriesFor(AsText(upper))) {
    if (!MatchPattern(*entry)) continue;
    bool passed = entry->testCode == CT_NONE ||
                  (entry->testCode == CT_DEFAULT_EXT &&
                   upper.EqualsNoCase(DLString(entry->extension.c_str())));
    if (!passed) {
      passed = RunContentTest(*entry);
      // Lets RecognizeAny ask this entry again; the answer then comes from m_results without
      // repeating the test.
      entry->tested = false;
    }
    if (passed) {
      extension = upper;
      return true;
    }
  }
  return false;
}

bool CAutoRecognize::RecognizeAny(DLString& format) {
  const auto& entries = CAutoRecTests::Get().GetEntries();
  const CTestListEntry* winner = nullptr;
  bool recognised = false;
  // List order is priority here. An entry whose content test fails keeps its tested flag, so the
  // second loop passes over it.
  for (const auto& entry : entries) {
    if (!MatchPattern(*entry)) continue;
    if (entry->testCode == CT_NONE ||
        (entry->testCode == CT_DEFAULT_EXT &&
         format.EqualsNoCase(DLString(entry->extension.c_str()))) ||
        (entry->testCode != CT_DEFAULT_EXT && RunContentTest(*entry))) {
      winner = entry.get();
      break;
    }
  }
  // Without a pattern match, the content tests alone decide; an entry that confirms the
  // extension in hand makes the answer true unless a test names another format.
  if (!winner) {
    // Patterns are ignored in this loop, so CT_NONE entries are left out: they would have nothing
    // to prove. If format is "DXF" and a CT_DEFAULT_EXT entry confirms it, the loop still goes on,
    // and a later passing content test replaces the answer.
    for (const auto& entry : entries) {
      if (entry->testCode == CT_DEFAULT_EXT) {
        if (format.EqualsNoCase(DLString(entry->extension.c_str()))) recognised = true;
      } else if (entry->testCode != CT_NONE && RunContentTest(*entry)) {
        winner = entry.get();
        break;
      }
    }
  }
  if (winner) {
    format = DLString(winner->extension.c_str());
    recognised = true;
  }
  ClearTestedFlags();
  return recognised;
}

bool CAutoRecognize::RecognizeBuffer(const uint8_t* bytes, size_t count, DLString& format) {
  m_results.clear();
  CloseSource();
  m_memoryMode = true;
  // The bytes are not copied, so they must stay valid during the call. The work is done on a copy
  // of format, which therefore keeps its value on failure.
  m_memory = bytes;
  m_memoryCount = bytes ? count : 0;
  m_compoundFile = m_zipArchive = false;
  m_headCount = 0;
  DLString result(format);
  const bool recognised = (result.GetLength() > 0 && RecognizeForExtension(nullptr, result)) ||
                          RecognizeAny(result);
  if (recognised) format = result;
  return recognised;
}

bool CAutoRecognize::FindBytes(const CTestListEntry& entry, const uint8_t* bytes,
                               int64_t lastStart) const {
  const auto* pattern = reinterpret_cast<const uint8_t*>(entry.pattern.data());
  // lastStart is inclusive and may be negative, in which case nothing is compared. The callers
  // must keep it low enough for the whole pattern to fit.
  for (int64_t at = entry.startOffset; at <= lastStart; ++at)
    if (std::equal(pattern, pattern + entry.pattern.size(), bytes + at)) return true;
  return false;
}

bool CAutoRecognize::MatchPattern(const CTestListEntry& entry) const {
  if (entry.pattern.empty()) return true;
  const int64_t length = static_cast<int64_t>(entry.pattern.size());
  // A negative start offset marks a pattern that is compared with names inside a container, not
  // with bytes.
  if (entry.startOffset < 0) {
    const std::u16string text =
        AsText(DLString(entry.pattern.c_str(), static_cast<int>(entry.pattern.size())));
    if (m_memoryMode && m_memoryCount > 0) return false;
    if (entry.HasMarkers(CTestListEntry::kCompoundFileMarker))
      return m_compoundFile && MatchesElementNames(text);
    if (entry.HasMarkers(CTestListEntry::kZipArchiveMarker))
      return m_zipArchive && MatchesEntryName(text);
    return false;
  }
  if (m_memoryMode && m_memoryCount > 0) {
    const int64_t last = std::min<int64_t>(entry.endOffset,
                                           static_cast<int64_t>(m_memoryCount) - length - 1);
    return FindBytes(entry, m_memory, last);
  }
  // Containers match through their names alone; a byte pattern never applies to them.
  if (m_compoundFile || m_zipArchive) return false;
  // A pattern of 4 bytes in a head of 100 can start at 96 at the latest.
  const int64_t last =
      std::min<int64_t>(entry.endOffset, static_cast<int64_t>(m_headCount) - length);
  return FindBytes(entry, m_head.data(), last);
}

// Every element name found in the pattern is blanked once; the pattern matches when only
// spaces remain.
bool CAutoRecognize::MatchesElementNames(const std::u16string& pattern) const {
  // With the pattern "Alpha Beta", the names "Beta" and "Alpha" together match, while "Alpha"
  // alone leaves "Beta" standing. Case counts, and further names in the file do no harm.
  std::u16string rest = pattern;
  for (const std::u16string& name : m_elementNames) {
    if (name.empty()) continue;
    const size_t at = rest.find(name);
    if (at == std::u16string::npos) continue;
    rest.replace(at, name.size(), name.size(), u' ');
    if (name.size() == pattern.size()) break;
  }
  return rest.find_first_not_of(u' ') == std::u16string::npos;
}

bool CAutoRecognize::MatchesEntryName(const std::u16string& pattern) const {
  return std::any_of(m_entryNames.begin(), m_entryNames.end(),
                     [&](const DLString& name) { return name.EqualsNoCase(pattern.c_str()); });
}

bool CAutoRecognize::RunContentTest(CTestListEntry& entry) {
  // An entry already asked had failed, since a pass ends the search, so false is the right answer.
  // The cache below works per test code: a second entry with the same code reuses the first one's
  // result.
  if (entry.tested) return false;
  entry.tested = true;
  const auto cached = m_results.find(entry.testCode);
  if (cached != m_results.end()) return cached->second;
  ContentSource source;
  if (m_memoryMode) {
    source.bytes = m_memory;
    source.count = m_memoryCount;
  } else {
    source.bytes = m_head.data();
    source.count = m_headCount;
    source.file = m_file.get();
    source.fileSize = m_fileSize;
  }
  source.today = TodayForExpiry(std::time(nullptr));
  const bool passed = OXU::AutoRec::RunContentTest(entry.testCode, source);
  m_results[entry.testCode] = passed;
  return passed;
}

void CAutoRecognize::ClearTestedFlags() {
  for (const auto& entry : CAutoRecTests::Get().GetEntries()) entry->tested = false;
}
