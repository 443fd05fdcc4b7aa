/*
 * Lists a folder as a sorted snapshot and steps through it by index. Open scans the folder and
 * starts the watch; MoveNext asks the watch for changes and, if there are some, has Rescan build a
 * new snapshot and find the old place in it through the comparator. Filters and comparator must
 * therefore be set before Open.
 */
#include "ui/customisation/options/FileEntryEnumerator.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

// The entry's kind comes with the folder listing where the file system gives it, so most
// entries cost no further look-up.
FileEntry EntryOf(const std::filesystem::directory_entry& found) {
  FileEntry entry;
  std::error_code error;
  // If the kind cannot be read, the entry counts as a file.
  if (found.is_directory(error)) entry.attributes |= kEntryIsFolder;
  const std::u16string name = kernel::FromUtf8(found.path().filename().string());
  entry.name = DLString(name.data(), static_cast<int>(name.size()));
  return entry;
}

}  // namespace

FileEntryEnumerator::~FileEntryEnumerator() = default;

void FileEntryEnumerator::AddFilter(std::unique_ptr<IFileDataFilter> filter) {
  if (filter) filters_.push_back(std::move(filter));
}

void FileEntryEnumerator::SetComparator(std::unique_ptr<IFileEntryComparator> comparator) {
  comparator_ = std::move(comparator);
}

bool FileEntryEnumerator::Open(const DLString& folder, const DLString& pattern) {
  folder_ = folder;
  // An empty folder name stays empty, and Scan then reads the current directory.
  if (folder_.GetLength() != 0 && folder_.EndsWith(u"/") == nullptr && folder_.EndsWith(u"\\") == nullptr) folder_ += u"/";
  pattern_ = pattern.GetLength() != 0 ? pattern : DLString(u"*");
  if (!comparator_) comparator_ = std::make_unique<FileNameComparator>();
  entries_.clear();
  const bool found = Scan();
  // Without a match there is no watch, and MoveNext then never scans again.
  if (found)
    watch_ = std::make_unique<kernel::FolderWatch>(
        folder_.GetData(), comparator_->GetChangeFlags() | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_FILE_NAME);
  position_ = 0;
  return found;
}

bool FileEntryEnumerator::Scan() {
  // "*.*" takes names without a dot too, as the find-file functions do.
  const std::string pattern = pattern_.Compare(u"*.*") == 0 ? std::string("*") : kernel::ToUtf8(
      std::u16string_view(pattern_.GetData(), static_cast<size_t>(pattern_.GetLength())));
  std::error_code error;
  std::filesystem::directory_iterator it(kernel::NativePath(folder_.GetLength() != 0 ? folder_.GetData() : u"./"), error);
  if (error) return false;
  bool matched = false;
  std::vector<FileEntry> kept;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    // FNM_PERIOD makes a leading dot need a dot in the pattern: "*" passes over ".profile", while
    // ".*" finds it.
    if (::fnmatch(pattern.c_str(), it->path().filename().c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
    // Set before the filters are asked, so that Open can report a match even if they reject every
    // entry.
    matched = true;
    FileEntry entry = EntryOf(*it);
    const bool wanted = filters_.empty() || std::any_of(filters_.begin(), filters_.end(), [&](const auto& filter) {
                          return filter->IsMatch(entry);
                        });
    if (wanted) kept.push_back(std::move(entry));
  }
  // Leaves entries_ as it was; both callers have emptied it beforehand.
  if (!matched) return false;
  std::sort(kept.begin(), kept.end(), [&](const FileEntry& a, const FileEntry& b) { return comparator_->Less(a, b); });
  entries_ = std::move(kept);
  return true;
}

// True tells MoveNext not to step, because the position is already on the next entry. With a, b, c
// and the walk on b: if b is deleted, the search lands on c and the result is true; if b is still
// there, it lands on b and the result is false, so MoveNext steps to c.
bool FileEntryEnumerator::Rescan() {
  const bool standing = position_ < entries_.size();
  const FileEntry remembered = standing ? entries_[position_] : FileEntry();
  entries_.clear();
  Scan();
  if (!standing) {
    position_ = entries_.size();
    return false;
  }
  // Binary search works only because Scan sorted with this same comparator.
  const auto next = std::lower_bound(entries_.begin(), entries_.end(), remembered,
                                     [&](const FileEntry& a, const FileEntry& b) { return comparator_->Less(a, b); });
  position_ = static_cast<size_t>(next - entries_.begin());
  if (next == entries_.end()) return true;
  // Past the remembered entry (it is gone): stand on its successor without stepping.
  return comparator_->Less(remembered, *next);
}

// The pointer leads into the snapshot, so a MoveNext that scans again makes it invalid.
const FileEntry* FileEntryEnumerator::Current() const {
  return position_ < entries_.size() ? &entries_[position_] : nullptr;
}

DLString FileEntryEnumerator::CurrentName() const {
  const FileEntry* entry = Current();
  return entry != nullptr ? entry->name : DLString();
}

bool FileEntryEnumerator::MoveNext() {
  bool stay = false;
  // The watch is asked only while the walk stands on an entry; once at the end, it stays there.
  if (position_ < entries_.size() && watch_ && watch_->Poll()) {
    // Every change that arrived meanwhile counts as one.
    while (watch_->Poll()) {
    }
    stay = Rescan();
  }
  if (position_ < entries_.size() && !stay) ++position_;
  return position_ < entries_.size();
}

}  // namespace OXU
