// Walks the entries of one folder that match a name pattern and the filters, in the
// comparator's order, while watching the folder: when entries come or go during the walk, the
// folder is read again and the walk goes on from where it stood.
#pragma once

#include <memory>
#include <vector>

#include "platform/kernel/folder_watch.h"
#include "ui/customisation/options/FileEntryFilters.h"

namespace OXU {

class FileEntryEnumerator {
 public:
  FileEntryEnumerator() = default;
  ~FileEntryEnumerator();
  FileEntryEnumerator(const FileEntryEnumerator&) = delete;
  FileEntryEnumerator& operator=(const FileEntryEnumerator&) = delete;

  // Owned. An entry is listed when there are no filters or any filter matches it.
  void AddFilter(std::unique_ptr<IFileDataFilter> filter);
  // Owned; by name without regard to case when none is set before Open.
  void SetComparator(std::unique_ptr<IFileEntryComparator> comparator);

  // Reads the folder (`pattern` "*" when empty, matched without regard to case) and stands on
  // the first entry. True when the folder held any name matching the pattern, even when the
  // filters took none; false for a missing folder. Open once per enumerator.
  bool Open(const DLString& folder, const DLString& pattern);
  // Empty at the end.
  DLString CurrentName() const;
  const FileEntry* Current() const;
  // Steps to the next entry, first reading the folder again when it changed; false at the end.
  bool MoveNext();

  // The folder as searched, with its trailing separator.
  const DLString& GetFolder() const { return folder_; }

 private:
  bool Scan();
  bool Rescan();

  std::vector<FileEntry> entries_;
  size_t position_ = 0;
  std::unique_ptr<IFileEntryComparator> comparator_;
  DLString folder_;
  DLString pattern_;
  std::vector<std::unique_ptr<IFileDataFilter>> filters_;
  std::unique_ptr<kernel::FolderWatch> watch_;
};

}  // namespace OXU
