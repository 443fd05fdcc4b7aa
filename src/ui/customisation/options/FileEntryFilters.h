// A folder's entries as a scan finds them, and the filters and orders a scan applies.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

constexpr uint32_t kEntryIsFolder = 0x10;

struct FileEntry {
  uint32_t attributes = 0;  // kEntryIsFolder for a folder
  DLString name;
};

class IFileDataFilter {
 public:
  virtual ~IFileDataFilter() = default;
  virtual bool IsMatch(const FileEntry& entry) const = 0;
};

// Files (never folders) whose extension, the text after the last '.' or the whole name without
// one, is in the set, in any letter case.
class FileExtensionFilter : public IFileDataFilter {
 public:
  explicit FileExtensionFilter(const DLString& extension);
  // One leading '.' is dropped.
  void AddExtension(const DLString& extension);
  bool IsMatch(const FileEntry& entry) const override;

 private:
  std::set<std::u16string> extensions_;
};

class IFileEntryComparator {
 public:
  virtual ~IFileEntryComparator() = default;
  virtual bool Less(const FileEntry& a, const FileEntry& b) const = 0;
  // The folder changes the order depends on.
  virtual DWORD GetChangeFlags() const { return 0; }
};

// By name, without regard to case.
class FileNameComparator : public IFileEntryComparator {
 public:
  bool Less(const FileEntry& a, const FileEntry& b) const override;
  DWORD GetChangeFlags() const override;
};

}  // namespace OXU
