/*
 * Walks a compound file's directory and returns the names found directly below its root.
 * ReadHeader must succeed first, because it sets the sector size, file size and table positions
 * that the later reads depend on. ReadDirectory then joins the directory's sectors into one block
 * in memory and asks NextSector for the links between them; that in turn uses FatSectorFor to find
 * the right part of the FAT. TopLevelNames works on this block alone and does not touch the
 * stream. A failure in the first two steps ends the call with nullopt.
 */
#include "foundation/CompoundFile.h"

#include <fstream>

#include "foundation/ByteOrder.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kHeaderDifatCount = 109;
constexpr uint32_t kDirectoryEntrySize = 128;
// Larger values are markers such as end of chain or free, not sector positions, so both the chain
// walk and ReadSector stop at them.
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr uint8_t kTypeStorage = 1;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;

}  // namespace

std::optional<std::vector<std::u16string>> CompoundFile::ReadTopLevelNames(std::istream& in) {
  CompoundFile file(in);
  // A readable file whose root has no children gives an empty list, which is distinct from
  // nullopt.
  if (!file.ReadHeader() || !file.ReadDirectory()) return std::nullopt;
  return file.TopLevelNames();
}

std::optional<std::vector<std::u16string>> CompoundFile::ReadTopLevelNames(
    const std::u16string& path) {
  std::ifstream in(kernel::NativePath(path.c_str()), std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  return ReadTopLevelNames(in);
}

bool CompoundFile::ReadHeader() {
  // The size is taken up front so that ReadSector can refuse positions past the end before it
  // allocates or seeks.
  m_in.seekg(0, std::ios::end);
  const std::streamoff size = m_in.tellg();
  if (size < static_cast<std::streamoff>(kHeaderSize)) return false;
  m_fileSize = static_cast<uint64_t>(size);
  m_in.seekg(0);
  uint8_t header[kHeaderSize];
  if (!m_in.read(reinterpret_cast<char*>(header), kHeaderSize)) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (header[i] != kSignature[i]) return false;
  if (ReadLE16(header + 0x1C) != 0xFFFE) return false;
  const uint16_t sectorShift = ReadLE16(header + 0x1E);
  if (sectorShift != 9 && sectorShift != 12) return false;
  m_sectorSize = 1u << sectorShift;
  m_fatSectorCount = ReadLE32(header + 0x2C);
  m_firstDirectorySector = ReadLE32(header + 0x30);
  m_firstDifatSector = ReadLE32(header + 0x44);
  m_difatSectorCount = ReadLE32(header + 0x48);
  // These 109 entries of 4 bytes start at 0x4C (76) and end exactly at byte 512, the end of the
  // header.
  for (uint32_t i = 0; i < kHeaderDifatCount; ++i)
    m_headerDifat.push_back(ReadLE32(header + 0x4C + 4 * i));
  return true;
}

// Sector n starts after the header, which occupies the first sector's room.
bool CompoundFile::ReadSector(uint32_t sector, std::vector<uint8_t>& out) {
  if (sector > kLastRegularSector) return false;
  // Widened first, as the product can exceed 32 bits. With 512-byte sectors, sector 0 begins at
  // byte 512 and sector 3 at 2048.
  const uint64_t offset = (static_cast<uint64_t>(sector) + 1) * m_sectorSize;
  if (offset + m_sectorSize > m_fileSize) return false;
  out.resize(m_sectorSize);
  // An earlier failed read or end of file leaves state bits set that would make the next read
  // fail.
  m_in.clear();
  m_in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(m_in.read(reinterpret_cast<char*>(out.data()), m_sectorSize));
}

// The FAT sector holding entry block fatIndex: the first 109 are listed in the header, the
// rest in the chain of DIFAT sectors (each lists sectorSize/4 - 1 and links to the next).
std::optional<uint32_t> CompoundFile::FatSectorFor(uint32_t fatIndex) {
  if (fatIndex >= m_fatSectorCount) return std::nullopt;
  if (fatIndex < kHeaderDifatCount) return m_headerDifat[fatIndex];
  // With 512-byte sectors a DIFAT sector lists 127 FAT sectors. Block 240 leaves 131 after the
  // header's 109, so the loop skips one DIFAT sector and reads entry 4 of the second.
  const uint32_t perDifat = m_sectorSize / 4 - 1;
  uint32_t remaining = fatIndex - kHeaderDifatCount;
  uint32_t difat = m_firstDifatSector;
  std::vector<uint8_t> sector;
  for (uint32_t hops = 0; hops <= m_difatSectorCount; ++hops) {
    if (!ReadSector(difat, sector)) return std::nullopt;
    if (remaining < perDifat) return ReadLE32(sector.data() + 4 * remaining);
    remaining -= perDifat;
    difat = ReadLE32(sector.data() + 4 * perDifat);
  }
  return std::nullopt;
}

std::optional<uint32_t> CompoundFile::NextSector(uint32_t sector) {
  const uint32_t perFat = m_sectorSize / 4;
  // With 512-byte sectors a FAT sector holds 128 links, so the link of sector 300 is entry 44 of
  // block 2.
  const uint32_t fatIndex = sector / perFat;
  if (fatIndex != m_cachedFatSector) {
    const auto fatSector = FatSectorFor(fatIndex);
    if (!fatSector || !ReadSector(*fatSector, m_cachedFat)) return std::nullopt;
    m_cachedFatSector = fatIndex;
  }
  return ReadLE32(m_cachedFat.data() + 4 * (sector % perFat));
}

// Follows the directory's sector chain; a chain longer than the file has sectors loops.
bool CompoundFile::ReadDirectory() {
  const uint64_t maxSectors = m_fileSize / m_sectorSize;
  std::vector<uint8_t> sector;
  uint32_t current = m_firstDirectorySector;
  for (uint64_t count = 0; current <= kLastRegularSector; ++count) {
    if (count >= maxSectors || !ReadSector(current, sector)) return false;
    m_directory.insert(m_directory.end(), sector.begin(), sector.end());
    const auto next = NextSector(current);
    if (!next) return false;
    current = *next;
  }
  // The first entry has to be the root, since TopLevelNames starts from its child link.
  return !m_directory.empty() && m_directory[0x42] == kTypeRoot;
}

// The root's children form a binary tree through the left and right sibling links; they are
// listed in tree order. Links out of range or back to a visited entry end that branch.
std::optional<std::vector<std::u16string>> CompoundFile::TopLevelNames() const {
  const uint32_t entryCount = static_cast<uint32_t>(m_directory.size() / kDirectoryEntrySize);
  auto entry = [&](uint32_t id) { return m_directory.data() + size_t{id} * kDirectoryEntrySize; };
  std::vector<bool> visited(entryCount, false);
  std::vector<std::u16string> names;
  std::vector<uint32_t> pending;
  uint32_t current = ReadLE32(entry(0) + 0x4C);
  // In-order walk without recursion: go left while stacking entries, take the top one, then
  // continue at its right link. An entry is stacked at most once, so links that form a circle
  // cannot keep the loop running.
  while (current < entryCount || !pending.empty()) {
    while (current < entryCount && !visited[current]) {
      visited[current] = true;
      pending.push_back(current);
      current = ReadLE32(entry(current) + 0x44);
    }
    if (pending.empty()) break;
    const uint8_t* e = entry(pending.back());
    pending.pop_back();
    const uint8_t type = e[0x42];
    const uint16_t nameBytes = ReadLE16(e + 0x40);
    // The name field has 64 bytes, so a longer length would run into the fields behind it. Entries
    // of other types are not listed, yet their links are still followed.
    if ((type == kTypeStorage || type == kTypeStream) && nameBytes >= 2 && nameBytes <= 64) {
      // The stored length counts the terminating zero.
      std::u16string name;
      // A stored length of 10 gives four characters, read at offsets 0, 2, 4 and 6.
      for (uint16_t i = 0; i + 2 < nameBytes; i += 2)
        name += static_cast<char16_t>(ReadLE16(e + i));
      names.push_back(std::move(name));
    }
    current = ReadLE32(e + 0x48);
  }
  return names;
}

}  // namespace OXU
