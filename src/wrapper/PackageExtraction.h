// Unpacking a component package, a zip archive, into the folder it is installed in. Only
// regular files and folders inside that folder are made: an entry whose name climbs out
// ("..", "/x", "C:x"), a link, more than kMostEntries entries or more than kMostInflatedBytes of
// content refuse the whole package before anything is written. Each file is written under a
// temporary name in its folder and renamed into place; the current directory is not changed.
#pragma once

#include <cstdint>
#include <string>

namespace wrapper {

inline constexpr size_t kMostEntries = 10000;
inline constexpr uint64_t kMostInflatedBytes = 1ull << 30;

enum class Unpacking { NotZip, Unpacked, Refused };

struct UnpackResult {
  Unpacking outcome = Unpacking::NotZip;
  std::u16string firstEntry;  // the first file's name as stored (Unpacked)
  std::u16string reason;      // why the package was refused (Refused)
};

UnpackResult UnzipPackage(const std::u16string& package, const std::u16string& folder);

// A stored entry name that stays inside the folder: relative, without drive, empty or ".."
// parts. '\' counts as a separator.
bool IsSafeEntryName(const std::string& name);

}  // namespace wrapper
