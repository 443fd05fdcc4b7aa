// Reads the directory of an OLE compound file (structured storage): the names of the storages
// and streams at its top level. Recognition tells compound-file formats apart by them.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace OXU {

class CompoundFile {
 public:
  // The names of the root storage's children, in directory order; nothing when the stream
  // is not a compound file or its directory cannot be read.
  static std::optional<std::vector<std::u16string>> ReadTopLevelNames(std::istream& in);
  static std::optional<std::vector<std::u16string>> ReadTopLevelNames(const std::u16string& path);

 private:
  explicit CompoundFile(std::istream& in) : m_in(in) {}

  bool ReadHeader();
  bool ReadSector(uint32_t sector, std::vector<uint8_t>& out);
  std::optional<uint32_t> NextSector(uint32_t sector);
  std::optional<uint32_t> FatSectorFor(uint32_t fatIndex);
  bool ReadDirectory();
  std::optional<std::vector<std::u16string>> TopLevelNames() const;

  std::istream& m_in;
  uint64_t m_fileSize = 0;
  uint32_t m_sectorSize = 512;
  uint32_t m_fatSectorCount = 0;
  uint32_t m_firstDirectorySector = 0;
  uint32_t m_firstDifatSector = 0;
  uint32_t m_difatSectorCount = 0;
  std::vector<uint32_t> m_headerDifat;
  std::vector<uint8_t> m_directory;
  // One FAT sector kept, as directory chains mostly run through the same one.
  uint32_t m_cachedFatSector = 0xFFFFFFFF;
  std::vector<uint8_t> m_cachedFat;
};

}  // namespace OXU
