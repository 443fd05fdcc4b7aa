/*
 * Decides which folder entries a scan keeps and how two of them are ordered. Extensions are stored
 * without their dot and in lower case, and an entry's extension gets the same lowering before the
 * lookup, so a plain set search ignores case.
 */
#include "ui/customisation/options/FileEntryFilters.h"

#include "platform/crt16/wide_ctype.h"
#include "platform/crt16/wide_string.h"
#include "platform/kernel/folder_watch.h"

namespace OXU {

namespace {

std::u16string Lower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) c = towlower(c);
  return lower;
}

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

FileExtensionFilter::FileExtensionFilter(const DLString& extension) { AddExtension(extension); }

void FileExtensionFilter::AddExtension(const DLString& extension) {
  std::u16string_view bare = View(extension);
  // ".dwg" and "dwg" are stored alike; of "..dwg" one dot remains.
  if (!bare.empty() && bare.front() == u'.') bare.remove_prefix(1);
  extensions_.insert(Lower(bare));
}

bool FileExtensionFilter::IsMatch(const FileEntry& entry) const {
  if ((entry.attributes & kEntryIsFolder) != 0) return false;
  const std::u16string_view name = View(entry.name);
  const size_t dot = name.rfind(u'.');
  // "Plan.DWG" is looked up as "dwg", "Makefile" as "makefile", and "a." as the empty extension.
  return extensions_.count(Lower(dot == std::u16string_view::npos ? name : name.substr(dot + 1))) != 0;
}

// Names that differ only in case rank as equal: neither is less than the other.
bool FileNameComparator::Less(const FileEntry& a, const FileEntry& b) const {
  return crt16::CompareIgnoringCase(View(a.name), View(b.name)) < 0;
}

DWORD FileNameComparator::GetChangeFlags() const { return FILE_NOTIFY_CHANGE_FILE_NAME; }

}  // namespace OXU
