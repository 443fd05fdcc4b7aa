// An XML document: the tree object is itself the root element, with the document's optional
// xml-stylesheet instruction. Reads files in UTF-7, UTF-8, the ANSI code page, UTF-16 and
// UTF-32 (told by byte-order mark and declaration) and writes UTF-16LE or UTF-8.
#pragma once

#include "foundation/DLString.h"
#include "foundation/XMLElement.h"
#include "foundation/XMLInput.h"
#include "foundation/XMLNodeArena.h"
#include "foundation/XMLReadGuard.h"

#include <memory>

namespace OXU {

namespace System {
class IFileIO;
}

// How much of XML's form a reading asks for. The tolerant reading takes what it can of a document
// (a missing or unmatched end tag, a document cut inside its elements, text after the root); the
// well-formed one refuses all of those with the parse error, and reads values in either quote.
// A reader whose document must be whole, or is to be refused, asks for the well-formed reading.
enum class XMLReading { kTolerant, kWellFormed };

struct CXMLFileAccess {
  System::IFileIO* io = nullptr;
  bool utf16 = true;  // UTF-16LE output, else UTF-8
  bool indent = true;
  IXMLReadGuard* guard = nullptr;  // reading: told of each element, may end the reading (not owned)
  XMLReading reading = XMLReading::kTolerant;
};

class CXMLTree : public CXMLElement {
 public:
  CXMLTree() = default;
  // The nodes go before the arena that holds them.
  ~CXMLTree() override { Clear(); }

  static constexpr const char16_t* kUtf16Header =
      u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
  static constexpr const char16_t* kUtf8Header =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

  // Parse errors add warning kind 31 and make the read answer false; what was read stays.
  bool ReadFile(const char16_t* path, const CXMLFileAccess& access);
  bool ReadString(const DLString& text);
  bool Read(IXMLIn& input, IXMLReadGuard* guard = nullptr, XMLReading reading = XMLReading::kTolerant);

  bool WriteFile(const char16_t* path, const CXMLFileAccess& access) const;
  void WriteString(DLString& out) const;
  void WriteStringUTF8(DLString& out) const;
  void WriteStylesheet(DLString& out) const;

  bool HasStylesheet() const { return m_stylesheetPresent; }
  const DLString& GetStylesheetType() const { return m_stylesheetType; }
  const DLString& GetStylesheetHref() const { return m_stylesheetHref; }
  void SetStylesheet(const char16_t* type, const char16_t* href);
  void ClearStylesheet();
  int GetLineCount() const { return m_line; }

 private:
  friend class XMLParser;
  friend class CXMLElement;

  // Where the reader makes the nodes; emptied when the tree is read afresh.
  XMLNodeArena& Arena();

  // The path being read (for messages) and the line feeds seen.
  DLString m_fileName;
  int32_t m_line = 0;
  bool m_stylesheetPresent = false;
  DLString m_stylesheetType;
  DLString m_stylesheetHref;
  std::unique_ptr<XMLNodeArena> m_arena;
};

}  // namespace OXU
