// Reads the central directory of a zip archive: the names of its files and folders, without
// reading local headers or extracting data. Recognition uses the names to tell zip-based
// formats apart.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A central directory that the end record points at but that cannot be read whole: the
// archive is damaged (truncated or overwritten) and its entry list would be incomplete.
class ZipArchiveDamaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipEndOfCentralDirectory {
  static constexpr uint32_t kSignature = 0x06054B50;
  uint32_t signature = 0;
  uint16_t thisDisk = 0;
  uint16_t centralDirectoryDisk = 0;
  uint16_t entriesOnThisDisk = 0;
  uint16_t totalEntries = 0;
  uint32_t centralDirectorySize = 0;
  uint32_t centralDirectoryOffset = 0;
  uint16_t commentLength = 0;
  std::string comment;
};

struct ZipExtraField {
  uint16_t id = 0;
  std::string data;
};

struct ZipCentralFileHeader {
  static constexpr uint32_t kSignature = 0x02014B50;
  uint32_t signature = 0;
  uint16_t versionMadeBy = 0;
  uint16_t versionNeeded = 0;
  uint16_t flags = 0;
  uint16_t compressionMethod = 0;
  uint16_t modificationTime = 0;
  uint16_t modificationDate = 0;
  uint32_t crc32 = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint16_t nameLength = 0;
  uint16_t extraLength = 0;
  uint16_t commentLength = 0;
  uint16_t startingDisk = 0;
  uint16_t internalAttributes = 0;
  uint32_t externalAttributes = 0;
  uint32_t localHeaderOffset = 0;
  std::string name;
  std::vector<ZipExtraField> extraFields;
  std::string comment;
};

class ZipArchive;

class ZipArchiveEntry {
 public:
  static constexpr uint32_t kDirectory = 0x10;
  static constexpr uint32_t kArchive = 0x20;

  ZipArchiveEntry(const ZipArchive* archive, ZipCentralFileHeader header);

  const ZipArchive* GetArchive() const { return m_archive; }
  const ZipCentralFileHeader& GetHeader() const { return m_header; }
  // The stored name with '\' read as '/', no leading '/' and no repeated '/'.
  const std::string& GetFullName() const { return m_header.name; }
  const std::string& GetShortName() const { return m_shortName; }
  uint32_t GetAttributes() const { return m_attributes; }
  bool IsDirectory() const { return (m_attributes & kDirectory) != 0; }
  uint32_t GetCrc32() const { return IsDirectory() ? 0 : m_header.crc32; }
  uint32_t GetCompressedSize() const { return IsDirectory() ? 0 : m_header.compressedSize; }
  uint32_t GetUncompressedSize() const { return IsDirectory() ? 0 : m_header.uncompressedSize; }

  // True when the stored name names something once every '\' is read as '/'.
  static bool NameHasContent(const std::string& storedName);
  static std::string NormaliseName(const std::string& storedName);

 private:
  void SetAttributes(uint32_t requested);

  const ZipArchive* m_archive;
  ZipCentralFileHeader m_header;
  std::string m_shortName;
  uint32_t m_attributes = 0;
};

class ZipArchive {
 public:
  // Opens the archive for reading only; a path that cannot be opened throws
  // std::runtime_error "cannot open zip file" and leaves the file system as it was.
  // A central directory that cannot be read whole throws ZipArchiveDamaged. A file without
  // an end record is no archive: it gives an archive without entries.
  static std::shared_ptr<ZipArchive> Open(const std::u16string& path);

  explicit ZipArchive(std::unique_ptr<std::istream> stream);

  size_t GetEntryCount() const { return m_entries.size(); }
  std::shared_ptr<ZipArchiveEntry> GetEntry(size_t index) const;
  const ZipEndOfCentralDirectory& GetEndRecord() const { return m_end; }

 private:
  bool FindEndRecord();
  void ReadEndRecord();
  void ReadCentralDirectory();
  bool ReadFileHeader(ZipCentralFileHeader& header);

  std::unique_ptr<std::istream> m_stream;
  ZipEndOfCentralDirectory m_end;
  std::vector<std::shared_ptr<ZipArchiveEntry>> m_entries;
};
