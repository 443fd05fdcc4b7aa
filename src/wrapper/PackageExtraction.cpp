/*
 * Unpacks a zip archive in two passes over its directory. The first, ListEntries, checks names,
 * kinds, count and sizes and writes nothing; the second makes folders and files from the list it
 * filled. Both passes walk the archive in the same order, so an index into the list always
 * describes the archive's current entry. Files arrive through a temporary file and a rename, so a
 * target name never shows half an entry.
 */
#include "wrapper/PackageExtraction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <memory>
#include <vector>

#include "platform/crt16/code_pages.h"
#include "platform/kernel/utf16_path.h"

namespace wrapper {

namespace {

// File type bits of a Unix mode, which a zip entry keeps in the upper 16 bits of its external
// attributes.
constexpr uint32_t kFileTypeMask = 0170000, kRegularFile = 0100000, kDirectoryType = 0040000;
constexpr uint16_t kMadeOnUnix = 3;

struct Entry {
  std::string name;  // with '/' separators
  bool directory = false;
  uint64_t size = 0;
};

struct ArchiveCloser {
  void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

// The buffer gets one unit per byte and is then cut to the converted length; a failed conversion
// gives an empty text. Used for messages and the reported name, not for paths.
std::u16string AnsiText(const std::string& bytes) {
  if (bytes.empty()) return {};
  std::u16string text(bytes.size(), u'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                         static_cast<int>(text.size()));
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

// Empty parts are kept so that IsSafeEntryName can see them: "a//b" gives "a", "", "b" and "a/b/"
// gives "a", "b", "".
std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/' || c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// The kind of entry its attributes give: a file, a folder, or something else (a link, a device).
bool IsLinkOrSpecial(const unz_file_info64& info) {
  // The upper byte of the version names the system that made the entry; only for Unix are the mode
  // bits read. A link with mode 0120777 gives type 0120000 and is refused, while type 0, no kind
  // recorded, passes.
  if ((info.version >> 8) != kMadeOnUnix) return false;
  const uint32_t type = static_cast<uint32_t>(info.external_fa >> 16) & kFileTypeMask;
  return type != 0 && type != kRegularFile && type != kDirectoryType;
}

// Every entry checked before anything is written; false with the reason for the first bad one.
bool ListEntries(void* archive, std::vector<Entry>& entries, std::u16string& reason) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) {
    reason = u"the archive's directory cannot be read";
    return false;
  }
  if (global.number_entry > kMostEntries) {
    reason = u"the archive holds more than " + kernel::FromUtf8(std::to_string(kMostEntries)) + u" entries";
    return false;
  }
  uint64_t total = 0;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    // The count checked above is only what the archive announces, so the entries really met are
    // counted as well.
    if (entries.size() >= kMostEntries) {
      reason = u"the archive holds more than " + kernel::FromUtf8(std::to_string(kMostEntries)) + u" entries";
      return false;
    }
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= sizeof name) {
      reason = u"an entry of the archive cannot be read";
      return false;
    }
    Entry entry;
    // Taken by length, not up to a zero byte, so that IsSafeEntryName sees a zero inside the name
    // and refuses it.
    entry.name.assign(name, info.size_filename);
    if (!IsSafeEntryName(entry.name)) {
      reason = u"the entry \"" + AnsiText(entry.name) + u"\" would be written outside the folder";
      return false;
    }
    if (IsLinkOrSpecial(info)) {
      reason = u"the entry \"" + AnsiText(entry.name) + u"\" is no regular file";
      return false;
    }
    // The name check has ruled out an empty name, which back() needs. Backslashes become '/' only
    // after it, and the later path code looks for '/' alone.
    const char last = entry.name.back();
    entry.directory = last == '/' || last == '\\';
    for (char& c : entry.name)
      if (c == '\\') c = '/';
    entry.size = info.uncompressed_size;
    total += entry.size;
    // Both tests are needed: the total is at most 1 << 30 before each addition, but an announced
    // size near 2^64 could wrap the sum to a small number, and then the entry's own size stops it.
    if (entry.size > kMostInflatedBytes || total > kMostInflatedBytes) {
      reason = u"the archive's content is larger than " +
               kernel::FromUtf8(std::to_string(kMostInflatedBytes >> 20)) + u" MB";
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

// The folder (relative to `root`) made part by part; none of its parts may be a link.
bool MakeFolders(const std::string& root, const std::string& relative) {
  std::string path = root;
  for (const std::string& part : Parts(relative)) {
    if (part.empty()) continue;
    path += "/" + part;
    struct stat status {};
    // lstat looks at the link itself where stat would follow it, so a link to a folder fails the
    // S_ISDIR test and nothing is written through it.
    if (::lstat(path.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return false;
      continue;
    }
    if (::mkdir(path.c_str(), 0755) != 0) return false;
  }
  return true;
}

// The current entry's bytes into a temporary file beside `target`, renamed over it; never more
// than the size the directory announced.
bool WriteEntry(void* archive, const std::string& target, uint64_t announced, std::u16string& reason) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) {
    reason = u"an entry of the archive cannot be opened";
    return false;
  }
  // The temporary file shares the target's folder, hence its file system, as rename cannot move a
  // file across two of them.
  std::string temporary = target + ".partXXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    unzCloseCurrentFile(archive);
    reason = u"a file cannot be made in the folder";
    return false;
  }
  std::vector<char> buffer(1 << 16);
  uint64_t written = 0;
  bool ok = true;
  for (;;) {
    const int read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (read == 0) break;
    if (read < 0) {
      reason = u"an entry of the archive is damaged";
      ok = false;
      break;
    }
    written += static_cast<uint64_t>(read);
    // Tested before the write, so the bytes on disk never exceed the announced size that
    // ListEntries counted against the limit.
    if (written > announced) {
      reason = u"an entry inflates beyond its announced size";
      ok = false;
      break;
    }
    if (::write(fd, buffer.data(), static_cast<size_t>(read)) != read) {
      reason = u"a file cannot be written in the folder";
      ok = false;
      break;
    }
  }
  // The check sum is compared when the entry is closed after its last byte, so this has to follow
  // the loop and come before the rename.
  if (ok && unzCloseCurrentFile(archive) == UNZ_CRCERROR) {
    reason = u"an entry of the archive fails its check sum";
    ok = false;
  }
  ok = ::fchmod(fd, 0644) == 0 && ::close(fd) == 0 && ok;
  struct stat status {};
  // A folder or link in the target's place is not replaced.
  if (ok && ::lstat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    reason = u"a folder or link stands where a file of the archive belongs";
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = u"a file cannot be renamed into place";
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

// Refuses "/x", "C:x", "a/../b" and "a//b"; accepts "a/b.txt", "a/" and "a..b", since only a whole
// part equal to ".." climbs. A zero byte is refused because the system calls would cut the path
// there.
bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  const std::vector<std::string> parts = Parts(name);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "..") return false;
    // Only a folder's name may end in a separator.
    if (parts[i].empty() && i + 1 != parts.size()) return false;
  }
  return true;
}

UnpackResult UnzipPackage(const std::u16string& package, const std::u16string& folder) {
  UnpackResult result;
  Archive archive(unzOpen64(kernel::ToUtf8(package).c_str()));
  if (!archive) return result;
  std::vector<Entry> entries;
  // Set once the archive has opened, so each early return from here on reports a refusal; before
  // this line the result still says NotZip.
  result.outcome = Unpacking::Refused;
  if (!ListEntries(archive.get(), entries, result.reason)) return result;
  const std::string root = kernel::ToUtf8(folder);
  size_t index = 0;
  for (int status = unzGoToFirstFile(archive.get()); status == UNZ_OK && index < entries.size();
       status = unzGoToNextFile(archive.get()), ++index) {
    const Entry& entry = entries[index];
    // A folder's search starts before its closing '/': "a/b/" has size 4, is searched from 2 and
    // gives "a". A checked folder name has at least two characters, so the subtraction cannot
    // wrap.
    const size_t slash = entry.name.rfind('/', entry.directory ? entry.name.size() - 2 : std::string::npos);
    const std::string parent = slash == std::string::npos ? std::string() : entry.name.substr(0, slash);
    if (!MakeFolders(root, entry.directory ? entry.name : parent)) {
      result.reason = u"a folder of the archive cannot be made in the folder";
      return result;
    }
    if (entry.directory) continue;
    // A failure here also reports Refused, though entries handled earlier are already in place and
    // stay there.
    if (!WriteEntry(archive.get(), root + "/" + entry.name, entry.size, result.reason)) return result;
    if (result.firstEntry.empty()) result.firstEntry = AnsiText(entry.name);
  }
  result.outcome = Unpacking::Unpacked;
  return result;
}

}  // namespace wrapper
