// The XML writer's file output: UTF-16LE or UTF-8 with a byte-order mark and CR LF line ends.
#pragma once

#include "foundation/DLString.h"
#include "foundation/FileIO.h"
#include "foundation/XMLOutput.h"

namespace OXU {

class CXMLOutFile final : public IXMLOut {
 public:
  CXMLOutFile(System::IFileIO& io, void* handle, bool utf16)
      : m_handle(handle), m_utf16(utf16), m_io(io) {}
  void Write(const char16_t* text) override;

 private:
  void* m_handle;
  bool m_utf16;
  System::IFileIO& m_io;
  bool m_markPending = true;
};

}  // namespace OXU
