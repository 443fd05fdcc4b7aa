#include "platform/print/PrintOutputFiles.h"

#include <algorithm>
#include <fstream>

namespace oxu::print {

namespace {

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // XML holds no control characters: a title's line breaks and tabs become spaces.
      default: out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return out;
}

}  // namespace

bool WritePageList(const std::string& path, const std::vector<std::string>& pageFiles) {
  std::ofstream out(path, std::ios::binary);
  out << "[Document]\r\nTotal number of pages=" << pageFiles.size() << "\r\n";
  for (size_t i = 0; i < pageFiles.size(); ++i)
    out << "[Page " << i + 1 << "]\r\nFileName=" << pageFiles[i] << "\r\nOrientation=Portrait\r\n";
  return static_cast<bool>(out.flush());
}

// The list names the first page only: the loader serves a document's pages itself only when its
// list names some, and it names every page that is not listed "Page N", as these are. Naming
// each page would have the loader keep a name for every page of a long print.
bool WriteDocumentList(const std::string& path, const std::string& name, const std::string& pageList,
                       const std::string& bookmarkList) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<DocumentList PrinterName=\"oxu print stand-in\" UnlinkFennickTempFiles=\"true\">\n"
      << "  <Document index=\"0\" Name=\"" << XmlEscaped(name) << "\" GroupFile=\"" << XmlEscaped(pageList) << "\"";
  if (!bookmarkList.empty()) out << " BookmarkListFile=\"" << XmlEscaped(bookmarkList) << "\"";
  out << ">\n    <PageNameList>\n      <PageName index=\"0\" value=\"Page 1\"/>\n    </PageNameList>\n"
      << "  </Document>\n</DocumentList>\n";
  return static_cast<bool>(out.flush());
}

// Each item an element inside its parent's, so that the nesting is the file's own.
bool WriteBookmarkList(const std::string& path, const std::vector<BookmarkLine>& lines) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BookmarkList>\n";
  int open = 0;
  for (const BookmarkLine& line : lines) {
    const int depth = std::clamp(line.depth, 0, open);
    for (; open > depth; --open) out << std::string(2 * open, ' ') << "</Bookmark>\n";
    out << std::string(2 * open + 2, ' ') << "<Bookmark Title=\"" << XmlEscaped(line.title) << "\" Page=\"" << line.page
        << "\" X=\"" << line.x << "\" Y=\"" << line.y << "\" Width=\"" << line.pageWidth << "\" Height=\""
        << line.pageHeight << "\" Open=\"" << (line.open ? 1 : 0) << "\">\n";
    ++open;
  }
  for (; open > 0; --open) out << std::string(2 * open, ' ') << "</Bookmark>\n";
  out << "</BookmarkList>\n";
  return static_cast<bool>(out.flush());
}

}  // namespace oxu::print
