/*
 * Remembers which file a request URL was downloaded to and hands out names inside one folder.
 * Nothing here creates those files or checks that a recorded path still exists. One mutex guards
 * the map and the counter, and the destructor deletes the files and tries to remove the folder.
 */
#include "http/UrlCache.h"

#include <unistd.h>

#include <filesystem>

#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"

namespace http {

UrlCache& UrlCache::GetInstance() {
  static UrlCache cache(kernel::TempFolder());
  return cache;
}

UrlCache::UrlCache(const std::u16string& root) : folder_(kernel::CreateUniqueFolder(root, u"oxu-downloads-")) {}

UrlCache::~UrlCache() { Clear(); }

std::u16string UrlCache::Lookup(const std::u16string& key) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(key);
  return found == entries_.end() ? std::u16string() : found->second;
}

void UrlCache::Insert(const std::u16string& key, const std::u16string& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A second entry for the same URL replaces the first; the earlier file stays on disk until
  // Clear.
  entries_[key] = path;
}

bool UrlCache::IsPlainName(const std::u16string& name) {
  // The length 3 is given because the set contains a zero unit, at which a plain literal would
  // end. An empty name passes this test.
  return name != u"." && name != u".." && name.find_first_of(std::u16string(u"/\\\0", 3)) == std::u16string::npos;
}

std::u16string UrlCache::NewFileName(const std::u16string& extension) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (folder_.empty() || !IsPlainName(extension)) return std::u16string();
  // Taken under the lock, so two threads never get the same number: "pdf" twice gives 1.pdf and
  // 2.pdf.
  const std::string number = std::to_string(nextFileNumber_++);
  return folder_ + u"/" + std::u16string(number.begin(), number.end()) + u"." + extension;
}

// Needs no lock, since the folder is set in the constructor and not changed afterwards.
std::u16string UrlCache::NamedFileName(const std::u16string& name) const {
  if (folder_.empty() || name.empty() || !IsPlainName(name)) return std::u16string();
  return folder_ + u"/" + name;
}

void UrlCache::Clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!folder_.empty()) {
    // Files only: a folder inside belongs to someone else and keeps this one in place.
    const std::filesystem::path folder(kernel::NativePath(folder_.c_str()));
    // The error-code forms end the loop on failure instead of throwing, which matters because the
    // destructor runs this.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (!entry->is_directory(error)) ::unlink(entry->path().c_str());
    }
    ::rmdir(folder.c_str());
  }
  entries_.clear();
  nextFileNumber_ = 1;
}

}  // namespace http
