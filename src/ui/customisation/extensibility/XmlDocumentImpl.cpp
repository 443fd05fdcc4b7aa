/*
 * Moves customisation documents between files, strings and XML trees. On reading, the text passes
 * RefuseDocumentText before the parser sees it, and failures become XmlExceptions whose message
 * joins what was attempted with the reason. That reason comes from the global warning list, so its
 * length is noted before each parse and compared afterwards. On writing, the tree is turned into
 * text, encoded in memory and passed to an AtomicFileWriter, which takes effect only with Commit.
 */
#include "ui/customisation/extensibility/XmlDocumentImpl.h"

#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"
#include "ui/customisation/extensibility/DocumentText.h"

namespace OXU::Extensibility {

namespace {

// The parser's own words for why the text is no XML, from the warning it just added.
std::u16string ParseFailureReason(size_t warningsBefore) {
  // Without a new entry the last warning belongs to some earlier operation, so only the general
  // wording is used. With 3 entries before and 4 now, the fourth is quoted.
  const auto entries = GetWarningList().GetEntries();
  if (entries.size() <= warningsBefore) return u"not well-formed XML";
  return std::u16string(u"not well-formed XML (") + entries.back().message.GetData() + u")";
}

void ParseChecked(const std::u16string& where, const std::u16string& failure,
                  const std::u16string& text, CXMLTree& tree) {
  if (const auto refused = RefuseDocumentText(text))
    throw System::XmlException(where, failure + u": " + *refused);
  const size_t warningsBefore = GetWarningList().GetEntries().size();
  if (!tree.ReadString(DLString(text.c_str(), static_cast<int>(text.size()))))
    throw System::XmlException(where, failure + u": " + ParseFailureReason(warningsBefore));
}

}  // namespace

// The path must not be null, as the failure text is built from it first. A reason from
// ReadDocumentFile ends the read; decoded text goes through ParseChecked.
void ParseDocumentFile(const std::u16string& where, const char16_t* path, CXMLTree& tree) {
  const std::u16string failure = u"Unable to read file '" + std::u16string(path) + u"'";
  DocumentFileText file = ReadDocumentFile(path);
  if (!file.reason.empty()) throw System::XmlException(where, failure + u": " + file.reason);
  if (file.decoded) {
    ParseChecked(where, failure, file.text, tree);
    return;
  }
  // Another declared encoding: the XML reader decodes it, and the decoded tree's text was
  // bounded by the file's size.
  System::FileIOStandard io;
  const size_t warningsBefore = GetWarningList().GetEntries().size();
  if (!tree.ReadFile(path, CXMLFileAccess{&io, true, true}))
    throw System::XmlException(where, failure + u": " + ParseFailureReason(warningsBefore));
}

// A null text must be stopped by the caller, as ReadFromString does, because it is converted to a
// std::u16string here.
void ParseDocumentText(const std::u16string& where, const char16_t* text, CXMLTree& tree) {
  ParseChecked(where, u"Failed to read buffer contents", text, tree);
}

void ReadTextIntoTree(const std::u16string& where, const char16_t* text, CXMLTree& tree) {
  if (!text) return;
  const std::u16string content(text);
  if (const auto refused = RefuseDocumentText(content))
    throw System::XmlException(where, u"Failed to read buffer contents: " + *refused);
  // The result is dropped on purpose; the caller judges the tree by its root.
  tree.ReadString(DLString(content.c_str(), static_cast<int>(content.size())));
}

std::u16string WriteDocumentToString(const CXMLTree& tree) {
  DLString text;
  tree.WriteString(text);
  return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

bool WriteDocumentFile(const CXMLTree& tree, const char16_t* path, bool utf16) {
  DLString text;
  // This choice must agree with the byte encoding chosen further down, since the text and its
  // bytes are produced in separate steps.
  if (utf16) {
    tree.WriteString(text);
  } else {
    tree.WriteStringUTF8(text);
  }
  const std::u16string_view view(text.GetData(), static_cast<size_t>(text.GetLength()));
  kernel::AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return false;
  if (utf16) {
    std::string bytes;
    bytes.reserve(view.size() * 2 + 2);
    // The byte-order mark for little-endian UTF-16, matched by the low byte going first in the
    // loop: '<', 0x003C, becomes 3C 00. Ten code units make 22 bytes, the size reserved above.
    bytes += "\xFF\xFE";
    for (char16_t c : view) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    if (!writer.Write(bytes.data(), bytes.size())) return false;
  } else {
    const std::string bytes = kernel::ToUtf8(view);
    if (!writer.Write(bytes.data(), bytes.size())) return false;
  }
  // Each earlier return leaves without this call, so a failed write is not put in place of the
  // target file.
  return writer.Commit();
}

}  // namespace OXU::Extensibility
