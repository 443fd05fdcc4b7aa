#include "foundation/XMLInputFile.h"
#include "foundation/XMLOutputFile.h"
#include "foundation/XMLTree.h"

namespace OXU {

bool CXMLTree::ReadFile(const char16_t* path, const CXMLFileAccess& access) {
  Clear();
  m_arena.reset();
  if (!access.io) return false;
  void* handle = access.io->Open(path, u"rb");
  if (!handle) return false;
  m_fileName = path;
  bool read = false;
  {
    CXMLInFile input(*access.io, handle);
    read = Read(input, access.guard, access.reading);
  }
  access.io->Close(handle);
  m_fileName.Empty();
  return read;
}

bool CXMLTree::WriteFile(const char16_t* path, const CXMLFileAccess& access) const {
  if (!access.io) return false;
  void* handle = access.io->Open(path, u"wb");
  if (!handle) return false;
  {
    CXMLOutFile output(*access.io, handle, access.utf16);
    DLString head(access.utf16 ? kUtf16Header : kUtf8Header);
    WriteStylesheet(head);
    output.Write(head.GetData());
    Write(output, access.indent, 0);
  }
  // Closing writes the data out: a failed close is a failed write.
  return access.io->Close(handle) == 0;
}

}  // namespace OXU
