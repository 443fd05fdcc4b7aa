#include "platform/print/PrintOutputFiles.h"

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
      default: out += c;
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

bool WriteDocumentList(const std::string& path, const std::string& name, const std::string& pageList,
                       size_t pageCount) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<DocumentList PrinterName=\"oxu print stand-in\" UnlinkFennickTempFiles=\"true\">\n"
      << "  <Document index=\"0\" Name=\"" << XmlEscaped(name) << "\" GroupFile=\"" << XmlEscaped(pageList)
      << "\">\n    <PageNameList>\n";
  for (size_t i = 0; i < pageCount; ++i)
    out << "      <PageName index=\"" << i << "\" value=\"Page " << i + 1 << "\"/>\n";
  out << "    </PageNameList>\n  </Document>\n</DocumentList>\n";
  return static_cast<bool>(out.flush());
}

}  // namespace oxu::print
