#include "foundation/ZipArchive.h"

#include <algorithm>
#include <fstream>

#include "foundation/ByteOrder.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr size_t kEndRecordSize = 22;
constexpr size_t kFileHeaderSize = 46;
// The end record carries a comment of at most 65535 bytes after it.
constexpr size_t kLongestEndSearch = kEndRecordSize + 0xFFFF;

bool ReadBytes(std::istream& in, std::string& out, size_t count) {
  out.assign(count, '\0');
  in.read(out.data(), static_cast<std::streamsize>(count));
  return static_cast<size_t>(in.gcount()) == count;
}

}  // namespace

ZipArchiveEntry::ZipArchiveEntry(const ZipArchive* archive, ZipCentralFileHeader header)
    : m_archive(archive), m_header(std::move(header)) {
  m_header.name = NormaliseName(m_header.name);
  const size_t slash = m_header.name.find_last_of('/');
  m_shortName = slash == std::string::npos ? m_header.name : m_header.name.substr(slash + 1);
  SetAttributes(!m_header.name.empty() && m_header.name.back() == '/' ? kDirectory : kArchive);
}

bool ZipArchiveEntry::NameHasContent(const std::string& storedName) {
  return std::any_of(storedName.begin(), storedName.end(),
                     [](char c) { return c != '/' && c != '\\'; });
}

std::string ZipArchiveEntry::NormaliseName(const std::string& storedName) {
  std::string name;
  name.reserve(storedName.size());
  for (char c : storedName) {
    if (c == '\\') c = '/';
    if (c == '/' && (name.empty() || name.back() == '/')) continue;
    name += c;
  }
  return name;
}

void ZipArchiveEntry::SetAttributes(uint32_t requested) {
  if ((requested & kArchive) && (m_attributes & kDirectory)) {
    m_attributes &= ~kDirectory;
    while (!m_header.name.empty() && m_header.name.back() == '/') m_header.name.pop_back();
  }
  if ((requested & kDirectory) && (m_attributes & kArchive)) {
    m_attributes &= ~kArchive;
    if (m_header.name.empty() || m_header.name.back() != '/') m_header.name += '/';
  }
  m_attributes |= requested;
}

std::shared_ptr<ZipArchive> ZipArchive::Open(const std::u16string& path) {
  auto stream = std::make_unique<std::ifstream>(kernel::NativePath(path.c_str()), std::ios::binary);
  if (!stream->is_open()) throw std::runtime_error("cannot open zip file");
  return std::make_shared<ZipArchive>(std::move(stream));
}

ZipArchive::ZipArchive(std::unique_ptr<std::istream> stream) : m_stream(std::move(stream)) {
  if (FindEndRecord()) {
    ReadEndRecord();
    ReadCentralDirectory();
  }
}

std::shared_ptr<ZipArchiveEntry> ZipArchive::GetEntry(size_t index) const {
  return index < m_entries.size() ? m_entries[index] : nullptr;
}

// Searches backwards from the end for the end record's signature; the stream is left at the
// record's start.
bool ZipArchive::FindEndRecord() {
  std::istream& in = *m_stream;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < static_cast<std::streamoff>(kEndRecordSize)) return false;
  const size_t tailSize = static_cast<size_t>(std::min<std::streamoff>(size, kLongestEndSearch));
  const std::streamoff tailStart = size - static_cast<std::streamoff>(tailSize);
  in.seekg(tailStart);
  std::string tail;
  if (!ReadBytes(in, tail, tailSize)) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(tail.data());
  for (size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
    if (OXU::ReadLE32(bytes + at) == ZipEndOfCentralDirectory::kSignature) {
      in.clear();
      in.seekg(tailStart + static_cast<std::streamoff>(at));
      return true;
    }
  }
  return false;
}

void ZipArchive::ReadEndRecord() {
  std::string raw;
  if (!ReadBytes(*m_stream, raw, kEndRecordSize)) return;
  const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
  m_end.signature = OXU::ReadLE32(p);
  m_end.thisDisk = OXU::ReadLE16(p + 4);
  m_end.centralDirectoryDisk = OXU::ReadLE16(p + 6);
  m_end.entriesOnThisDisk = OXU::ReadLE16(p + 8);
  m_end.totalEntries = OXU::ReadLE16(p + 10);
  m_end.centralDirectorySize = OXU::ReadLE32(p + 12);
  m_end.centralDirectoryOffset = OXU::ReadLE32(p + 16);
  m_end.commentLength = OXU::ReadLE16(p + 20);
  // The comment may run past the end of a damaged file; keep what is there.
  m_end.comment.assign(m_end.commentLength, '\0');
  m_stream->read(m_end.comment.data(), m_end.commentLength);
  m_end.comment.resize(static_cast<size_t>(m_stream->gcount()));
  m_stream->clear();
}

// Headers follow one another until one does not start with their signature (normally the
// end record itself). Fewer headers than the end record counts means the directory is damaged.
void ZipArchive::ReadCentralDirectory() {
  std::istream& in = *m_stream;
  in.clear();
  in.seekg(m_end.centralDirectoryOffset);
  uint32_t headersRead = 0;
  for (;;) {
    const std::streampos start = in.tellg();
    ZipCentralFileHeader header;
    if (!in || !ReadFileHeader(header)) {
      in.clear();
      in.seekg(start);
      break;
    }
    ++headersRead;
    if (ZipArchiveEntry::NameHasContent(header.name))
      m_entries.push_back(std::make_shared<ZipArchiveEntry>(this, std::move(header)));
  }
  if (headersRead < m_end.totalEntries)
    throw ZipArchiveDamaged("damaged zip archive: " + std::to_string(headersRead) + " of " +
                            std::to_string(m_end.totalEntries) +
                            " central directory entries could be read");
}

bool ZipArchive::ReadFileHeader(ZipCentralFileHeader& header) {
  std::istream& in = *m_stream;
  std::string raw;
  if (!ReadBytes(in, raw, kFileHeaderSize)) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
  header.signature = OXU::ReadLE32(p);
  if (header.signature != ZipCentralFileHeader::kSignature) return false;
  header.versionMadeBy = OXU::ReadLE16(p + 4);
  header.versionNeeded = OXU::ReadLE16(p + 6);
  header.flags = OXU::ReadLE16(p + 8);
  header.compressionMethod = OXU::ReadLE16(p + 10);
  header.modificationTime = OXU::ReadLE16(p + 12);
  header.modificationDate = OXU::ReadLE16(p + 14);
  header.crc32 = OXU::ReadLE32(p + 16);
  header.compressedSize = OXU::ReadLE32(p + 20);
  header.uncompressedSize = OXU::ReadLE32(p + 24);
  header.nameLength = OXU::ReadLE16(p + 28);
  header.extraLength = OXU::ReadLE16(p + 30);
  header.commentLength = OXU::ReadLE16(p + 32);
  header.startingDisk = OXU::ReadLE16(p + 34);
  header.internalAttributes = OXU::ReadLE16(p + 36);
  header.externalAttributes = OXU::ReadLE32(p + 38);
  header.localHeaderOffset = OXU::ReadLE32(p + 42);
  if (!ReadBytes(in, header.name, header.nameLength)) return false;
  std::string extra;
  if (!ReadBytes(in, extra, header.extraLength)) return false;
  // Extra-field records follow one another; one whose data does not fit ends the list.
  for (size_t at = 0; extra.size() - at >= 4;) {
    const auto* record = reinterpret_cast<const uint8_t*>(extra.data() + at);
    const uint16_t size = OXU::ReadLE16(record + 2);
    if (size > extra.size() - at - 4) break;
    header.extraFields.push_back({OXU::ReadLE16(record), extra.substr(at + 4, size)});
    at += 4 + size;
  }
  return ReadBytes(in, header.comment, header.commentLength);
}
