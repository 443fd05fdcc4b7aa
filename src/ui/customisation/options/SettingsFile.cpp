/*
 * Reads settings files with checks on size and content, and writes them whole. Read loads the
 * bytes through ReadBounded and lets Refusal judge them; ReadXml adds the XML parse on top. What
 * either refuses goes to SetAside, which tries to copy the file and adds a warning, while the
 * caller learns that nothing usable was read. No state is kept between calls.
 */
#include "ui/customisation/options/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::SettingsFile {

namespace {

// A zero byte counts as control, so UTF-16 text without its byte-order mark is refused as binary:
// "A" is 41 00 there.
bool IsControl(uint32_t unit) { return unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r'; }

bool IsUtf16Le(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// Why the bytes are no settings text; null when they may be one.
const char16_t* Refusal(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) return u"it is larger than 16 MB";
  const bool wide = IsUtf16Le(bytes);
  if (wide && bytes.size() % 2 != 0) return u"it is cut short";
  const size_t step = wide ? 2 : 1;
  size_t lineStart = 0;
  for (size_t i = wide ? 2 : 0; i + step <= bytes.size(); i += step) {
    const uint32_t unit = wide ? static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8
                               : static_cast<unsigned char>(bytes[i]);
    if (unit == u'\n') {
      lineStart = i + step;
    } else if (IsControl(unit)) {
      return u"it holds binary data";
    } else if (i + step - lineStart > kMaxLineBytes) {
      // The length is counted in bytes, so a UTF-16 line may hold about half a million characters.
      return u"it has a line longer than 1 MB";
    }
  }
  if (!wide) {
    // A multi-byte UTF-8 sequence left open at the end: the file was cut.
    size_t lead = bytes.size();
    int continuation = 0;
    while (lead > 0 && continuation < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) {
      --lead;
      ++continuation;
    }
    if (lead > 0 && continuation < 4) {
      const unsigned char first = static_cast<unsigned char>(bytes[lead - 1]);
      const int wanted = first >= 0xF0 && first < 0xF8 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
      // Only a file with the UTF-8 mark is judged this way, since in an ANSI file a last byte such
      // as E9 can be a whole character. With the mark, a file ending in E2 82 has one continuation
      // byte where E2 wants two, so it is cut short.
      const bool hasUtf8Mark = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
      if (hasUtf8Mark && first >= 0xC0 && continuation < wanted) return u"it is cut short";
    }
  }
  return nullptr;
}

// Reads at most one byte past the bound, so an oversized file costs no more than that.
bool ReadBounded(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // A directory or a device is turned away here and is reported as missing.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  bytes.clear();
  char buffer[65536];
  // A file of exactly the bound passes; a larger one leaves more than the bound in bytes, which is
  // how Refusal can tell.
  while (bytes.size() <= kMaxFileBytes) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

}  // namespace

ReadResult Read(const DLString& path, std::string& bytes) {
  bytes.clear();
  if (path.GetLength() == 0 || !ReadBounded(kernel::NativePath(path.GetData()), bytes)) return ReadResult::kMissing;
  if (const char16_t* reason = Refusal(bytes)) {
    bytes.clear();
    SetAside(path, reason);
    return ReadResult::kUnreadable;
  }
  return ReadResult::kRead;
}

bool ReadXml(const DLString& path, CXMLTree& tree) {
  std::string bytes;
  // These bytes serve the checks only; the tree reads the file again by its path. A file refused
  // here was already set aside by Read.
  if (Read(path, bytes) != ReadResult::kRead) return false;
  System::FileIOStandard io;
  if (tree.ReadFile(path.GetData(), CXMLFileAccess{&io, true, true})) return true;
  SetAside(path, u"it is not well-formed XML");
  return false;
}

void SetAside(const DLString& path, const char16_t* reason) {
  const std::string native = kernel::NativePath(path.GetData());
  const std::string aside = native + ".unreadable";
  std::string bytes;
  bool kept = false;
  if (ReadBounded(native, bytes)) {
    // The copy is the user's data too: readable by the user alone, replaced whole.
    const std::u16string asideWide = kernel::FromUtf8(aside);
    kernel::AtomicFileWriter copy(asideWide.c_str(), 0600);
    // Commit runs only after a full write, and the warning names the copy only when all three
    // steps succeeded.
    kept = copy.IsOpen() && copy.Write(bytes.data(), bytes.size()) && copy.Commit();
  }
  DLString message;
  message.Format(kept ? u"The settings file \"%s\" cannot be read (%s); it is kept as \"%s\" and its defaults apply."
                      : u"The settings file \"%s\" cannot be read (%s); its defaults apply.",
                 path.GetData(), reason, kernel::FromUtf8(aside).c_str());
  GetWarningList().AddWarning(kWarningUnreadableSettings, message);
}

bool Write(const DLString& path, std::string_view bytes, int* error) {
  if (path.GetLength() == 0) return false;
  kernel::AtomicFileWriter file(path.GetData(), 0600);
  const bool written = file.IsOpen() && file.Write(bytes.data(), bytes.size()) && file.Commit();
  // errno is taken while file still exists, so its destructor cannot change the value first.
  if (!written && error != nullptr) *error = errno;
  return written;
}

}  // namespace OXU::SettingsFile
