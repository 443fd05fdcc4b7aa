// The name scheme of the virtual file layer: the three 8-character prefixes, the container path
// inside an entry name, and the process-wide counter that numbers temporary names.
#pragma once

#include <cstdint>
#include <string>

namespace vfile {

inline constexpr char16_t kScratchPrefix[] = u":TMPFIL:";
inline constexpr char16_t kMemoryPrefix[] = u":TMPQIV:";
inline constexpr char16_t kContainerPrefix[] = u":SCFQIV:";
constexpr size_t kPrefixLength = 8;
// A container path holds at most 259 characters.
constexpr size_t kContainerPathLimit = 260;

// Case-sensitive test of the first 8 characters.
bool HasPrefix(const char16_t* name, const char16_t* prefix);
// Names beginning with ':' are virtual; only other names reach the disk.
bool IsDiskName(const char16_t* name);
// The text between the prefix (when present) and the first "|". Empty when it is too long.
std::u16string ContainerPath(const char16_t* name);
// The prefix followed by the next number, in decimal, of the counter that ":TMPFIL:" and
// ":TMPQIV:" names share (the first is 1).
std::u16string MakeTempName(const char16_t* prefix);

}  // namespace vfile
