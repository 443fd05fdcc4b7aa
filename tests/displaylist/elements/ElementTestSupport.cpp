/*
 * Implements the stream helpers shared by the element tests. Records travel through real temporary
 * files: they are written with the production writer and read back as bytes, or hand-made bytes
 * are stored and parsed by the production reader. The byte builder composes such streams in either
 * byte order, and the parser splits a written stream back into records by known payload sizes.
 */
#include "ElementTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <unistd.h>

#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODRecordReader.h"

namespace OXU::testing {

// The process id keeps test processes running side by side apart, but two live objects with the
// same name in one process share a file. The wide name is made by widening each byte, which is
// right only for an ASCII path.
TempPath::TempPath(const char* name)
    : path_(std::filesystem::temp_directory_path() /
            (std::string("oxu_elements_") + std::to_string(::getpid()) + "_" + name)) {
  const std::string narrow = path_.string();
  wide_.assign(narrow.begin(), narrow.end());
}

TempPath::~TempPath() {
  // Passing an error code keeps remove from throwing out of the destructor, for example when the
  // file was never created.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> WriteStream(const std::vector<ZODElement*>& records, int32_t interval) {
  TempPath temp("write.dl");
  {
    DLBinaryOutFile file(temp.Wide(), false);
    CDLIOOut out(file, interval);
    out.WriteHeader();
    for (ZODElement* record : records) record->Write(out);
    EXPECT_FALSE(out.IsBad());
  }
  return ReadAll(temp.Path());
}

bool ReadStream(const std::vector<uint8_t>& bytes, ZODDisplayList& into) {
  TempPath temp("read.dl");
  WriteAll(temp.Path(), bytes);
  DLBinaryInFile file(temp.Wide(), false);
  CDLIOIn in(file);
  in.ReadHeader();
  return ReadRecords(in, into);
}

// The reader is left at the payload after the record header, so an element must consume it
// straight away. Elements read this way get no page, and only suit records whose Read accepts
// null.
std::unique_ptr<ZODElement> ReadRecord(const std::vector<uint8_t>& bytes) {
  TempPath temp("record.dl");
  WriteAll(temp.Path(), bytes);
  DLBinaryInFile file(temp.Wide(), false);
  CDLIOIn in(file);
  in.ReadHeader();
  std::unique_ptr<ZODElement> element(CreateDLElement(in.ReadRecordHeader()));
  if (element) element->Read(in, in.GetRecordLength(), nullptr);
  return element;
}

// 0x1234 becomes 12 34 in big-endian order and 34 12 otherwise. The wider writers build on this
// one, so the byte order is decided the same way at each level.
StreamBytes& StreamBytes::U16(uint16_t v) {
  if (bigEndian_) return U8(v >> 8).U8(v & 0xFF);
  return U8(v & 0xFF).U8(v >> 8);
}

StreamBytes& StreamBytes::U32(uint32_t v) {
  if (bigEndian_) return U16(v >> 16).U16(v & 0xFFFF);
  return U16(v & 0xFFFF).U16(v >> 16);
}

StreamBytes& StreamBytes::F32(float v) {
  // Copies the bit pattern, so 1.0f goes out as 0x3F800000 in the chosen byte order, not as a
  // converted integer.
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return U32(bits);
}

StreamBytes& StreamBytes::Raw(const std::vector<uint8_t>& raw) {
  bytes_.insert(bytes_.end(), raw.begin(), raw.end());
  return *this;
}

// "ab" becomes 01 61 62 00 in a big-endian stream and 01 02 00 61 62 in a little-endian one. The
// big-endian form ends at the first zero and carries no length.
StreamBytes& StreamBytes::String(const char* text) {
  const size_t length = std::strlen(text);
  U8(1);
  if (!bigEndian_) U16(static_cast<uint16_t>(length));
  for (size_t i = 0; i < length; ++i) U8(static_cast<uint8_t>(text[i]));
  if (bigEndian_) U8(0);
  return *this;
}

// The payload must have been built in the byte order of the chosen format, because its bytes are
// appended unchanged.
std::vector<uint8_t> SingleRecordStream(bool format1, uint16_t type, const StreamBytes& payload) {
  StreamBytes s(format1);
  if (format1) {
    s.U8(1).U8(3).U8(0);
    s.Format1Record(type, payload);
  } else {
    s.U8(2).U8(17).U8(0).U32(0);
    s.U16(type).Raw(payload.Bytes());
  }
  return s.Bytes();
}

StreamBytes& StreamBytes::Format1Record(uint16_t type, const StreamBytes& payload) {
  // The length counts the whole record including its own type and length fields, so a 5-byte
  // payload gives 11.
  U16(type).U32(static_cast<uint32_t>(6 + payload.Size()));
  return Raw(payload.Bytes());
}

std::vector<ParsedRecord> ParseRecords(const std::vector<uint8_t>& stream,
                                       const std::map<uint16_t, int>& payloadSizes) {
  std::vector<ParsedRecord> records;
  size_t at = 7;  // version bytes and checkpoint interval
  // Format-2 records carry no length, so the table must name the size of each type that occurs;
  // one wrong size shifts everything behind it. An unknown type or a payload running past the end
  // records a test failure and returns the records split so far. A single leftover byte just ends
  // the loop.
  while (at + 2 <= stream.size()) {
    ParsedRecord record;
    record.type = static_cast<uint16_t>(stream[at] | (stream[at + 1] << 8));
    at += 2;
    auto size = payloadSizes.find(record.type);
    if (size == payloadSizes.end() || at + size->second > stream.size()) {
      ADD_FAILURE() << "unexpected record " << std::hex << record.type;
      break;
    }
    record.payload.assign(stream.begin() + at, stream.begin() + at + size->second);
    at += size->second;
    records.push_back(record);
  }
  return records;
}

}  // namespace OXU::testing
