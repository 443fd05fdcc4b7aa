// The XML reader's file input: a file converted to wide text in windows of 1,000,000 bytes,
// so that large documents never need their whole text in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/FileIO.h"
#include "foundation/XMLInput.h"

namespace OXU {

// The encoding of an XML file from its byte-order mark and its declaration; EncNone when the
// file is empty or names an encoding the reader does not take.
DLString::Encoding DetectXMLEncoding(System::IFileIO& io, void* handle, int64_t fileSize,
                                     int& markLength);

class CXMLInFile final : public IXMLIn {
 public:
  static constexpr int64_t kWindowBytes = 1000000;

  CXMLInFile(System::IFileIO& io, void* handle) : m_handle(handle), m_io(io) {}
  virtual ~CXMLInFile() = default;

  void Advance(const char16_t*& position) override;
  void GetRange(const char16_t*& begin, const char16_t*& end) override;
  const char16_t* GetEnd() override { return m_text.GetData() + m_text.GetLength(); }
  const char16_t* GetRefillPoint() override { return m_lastWindow ? GetEnd() : m_refillMark; }

 private:
  // Reads the next window of at most kWindowBytes into the byte buffer, gives back to the file
  // the bytes of a character cut at its end, and appends the window converted to `text`.
  void ReadWindow(int64_t bytes, int skip, DLString& text);
  int64_t SplitTailLength(int64_t windowBytes) const;
  void SetRefillMark();

  // At most this many characters before the end of a window are left for the next one.
  static constexpr int kRefillReach = 1024;

  void* m_handle;
  System::IFileIO& m_io;
  int64_t m_fileSize = 0;
  std::vector<uint8_t> m_bytes;
  int64_t m_consumed = 0;  // bytes of the file taken by earlier windows
  bool m_lastWindow = true;
  DLString::Encoding m_encoding = DLString::EncNone;
  DLString m_text;
  const char16_t* m_refillMark = nullptr;
};

}  // namespace OXU
